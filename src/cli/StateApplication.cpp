// Bringing the records to the desired state.
#include "cli/StateApplication.h"

#include "cli/ChannelChangeRules.h"
#include "cli/ChannelFields.h"
#include "cli/Console.h"
#include "cli/DriverSettingChoices.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelValidation.h"
#include "config/ConfigurationText.h"

#include <QList>
#include <algorithm>

namespace {

using ChannelChangeRules::passesChecks;

QString kindAndName(const QString &name)
{
    return QStringLiteral("The ") + Channels::KindSingular + QLatin1Char(' ') + name;
}

QString shownValue(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("(default)") : value;
}

class StateApplier {
public:
    StateApplier(ConfigSession &session, bool force) : m_session(session), m_force(force) { }

    StateOutcome run(const DesiredState &state)
    {
        for (const DesiredState::Channel &channel : state.channels) {
            if (!applyChannel(channel))
                return m_outcome;
        }
        if (state.defaultChannel && !applyDefault(*state.defaultChannel))
            return m_outcome;
        for (const DesiredState::Channel &channel : state.channels) {
            if (channel.isDefault.has_value() && !*channel.isDefault && !keepsOtherDefault(channel.name))
                return m_outcome;
        }
        if (state.server)
            applySetting(DriverSettingChoices::server(), *state.server, QStringLiteral("server"));
        if (state.log)
            applySetting(DriverSettingChoices::log(), *state.log, QStringLiteral("log"));
        return m_outcome;
    }

private:
    bool refused()
    {
        m_outcome.status = ExitStatus::Refused;
        return false;
    }

    bool usage(const QString &name, const QString &what)
    {
        m_outcome.status = ExitStatus::Usage;
        m_outcome.usage = QStringLiteral("channel ") + name + QStringLiteral(": ") + what;
        return false;
    }

    const TypeCatalogue &catalogue() const { return m_session.catalogue(); }

    // A channel as the file gives it back once written: its values as composing
    // writes them (on one line, blanks around them trimmed, in the file's
    // encoding) and reading takes them.
    ObjectRecord writtenChannel(const ObjectRecord &channel) const
    {
        ObjectList one;
        one[++one.count] = channel;
        DriverSettings settings;
        const QByteArray bytes =
            composeConfigurationText(settings, one, catalogue(), m_session.encoding(), UnmodeledContent());
        (void)readConfigurationText(bytes, catalogue(), settings, one);
        return one[1];
    }

    // A channel in the canonical forms of the checks, as the file gives it back
    // once written.
    ObjectRecord canonicalChannel(const ObjectRecord &channel) const
    {
        ObjectRecord canonical = channel;
        checkChannel(channel, catalogue()).apply(canonical);
        return writtenChannel(canonical);
    }

    // The type a channel of that type key is stored with once checked.
    QString checkedType(const QString &type) const
    {
        ObjectRecord record;
        record[ObjectRecord::Type] = type;
        return checkChannel(record, catalogue()).record[ObjectRecord::Type];
    }

    bool sameType(const QString &a, const QString &b) const
    {
        if (a.compare(b, Qt::CaseInsensitive) == 0)
            return true;
        const QString first = checkedType(a);
        const QString second = checkedType(b);
        const ChannelType kind = channelTypeOf(catalogue(), first);
        if (kind != ChannelType::Unknown || channelTypeOf(catalogue(), second) != ChannelType::Unknown)
            return kind == channelTypeOf(catalogue(), second);
        return first.compare(second, Qt::CaseInsensitive) == 0;
    }

    // Puts the desired values into the record: the fields given, or nothing after
    // a usage error.
    std::optional<QList<int>> assignAll(ObjectRecord &record, const DesiredState::Channel &desired)
    {
        QList<int> fields;
        for (const auto &[key, value] : desired.values) {
            QString error;
            if (!ChannelChangeRules::assignValue(record, catalogue(), key, value, error)) {
                usage(desired.name, error);
                return std::nullopt;
            }
            fields << ChannelFields::fieldOf(catalogue(), record, key);
        }
        return fields;
    }

    // The channel with the file's own values of the keys given put in as the
    // desired ones are: a list-only value takes its entry's spelling.
    ObjectRecord reassigned(const ObjectRecord &existing, const DesiredState::Channel &desired) const
    {
        ObjectRecord record = existing;
        for (const auto &given : desired.values) {
            const int field = ChannelFields::fieldOf(catalogue(), existing, given.first);
            QString notAnEntry;
            (void)ChannelChangeRules::assignValue(record, catalogue(), given.first, existing[field],
                                                  notAnEntry);
        }
        return record;
    }

    bool applyChannel(const DesiredState::Channel &desired)
    {
        const int index = m_session.findChannel(desired.name);
        if (desired.absent) {
            if (index != 0) {
                m_outcome.changes << m_session.objects()[index][ObjectRecord::Name]
                                         + QStringLiteral(": deleted");
                m_session.removeChannel(index);
            }
            return true;
        }
        return index == 0 ? addChannel(desired) : changeChannel(desired, index);
    }

    // A new channel goes to the top of the list, as add puts it there; several
    // stand in the order given.
    bool addChannel(const DesiredState::Channel &desired)
    {
        if (!desired.type) {
            Console::err(kindAndName(desired.name)
                         + QStringLiteral(" does not exist; its Type is needed to add it."));
            return refused();
        }
        const ChannelType type = channelTypeOf(catalogue(), *desired.type);
        if (type == ChannelType::Unknown)
            return usage(desired.name, ChannelChangeRules::typeChoicesText());
        ObjectRecord record;
        record[ObjectRecord::Name] = desired.name;
        record[ObjectRecord::Type] = typeDef(catalogue(), type).key;
        if (!assignAll(record, desired))
            return false;
        if (!passesChecks(record, m_session, m_force)
            || !ChannelChangeRules::nameIsFree(m_session, record[ObjectRecord::Name]))
            return refused();
        m_session.objects().insert(++m_added, record);
        m_outcome.changes << record[ObjectRecord::Name] + QStringLiteral(": added, ")
                                 + record[ObjectRecord::Type];
        return true;
    }

    bool changeChannel(const DesiredState::Channel &desired, int index)
    {
        const ObjectRecord &existing = m_session.objects()[index];
        const QString &name = existing[ObjectRecord::Name];
        if (desired.type && !sameType(*desired.type, existing[ObjectRecord::Type])) {
            Console::err(kindAndName(name) + QStringLiteral(" is of type ") + existing[ObjectRecord::Type]
                         + QStringLiteral(", not ") + *desired.type
                         + QStringLiteral(": a channel's type is not changed. Make it absent first."));
            return refused();
        }
        ObjectRecord record = existing;
        std::optional<QList<int>> fields = assignAll(record, desired);
        if (!fields)
            return false;
        // The fields given, as text they are what the file holds already: what
        // export prints applies back at no cost.
        const auto sameText = [&](int field) { return record[field] == existing[field]; };
        if (std::all_of(fields->cbegin(), fields->cend(), sameText))
            return true;
        // The changes are told in the file's order of the keys.
        std::sort(fields->begin(), fields->end());
        // The fields given, compared as the file would hold them: the canonical
        // forms of the checks, written, on both sides, so that a file holding
        // "HardWare" holds "Hardware" too. The fields not given are no concern here.
        const ObjectRecord written = canonicalChannel(record);
        const ObjectRecord held = canonicalChannel(reassigned(existing, desired));
        QStringList changes;
        for (const int field : *fields) {
            if (written[field] != held[field])
                changes << name + QStringLiteral(": ") + ChannelFields::keyOf(catalogue(), existing, field)
                               + QLatin1Char(' ') + shownValue(existing[field]) + QStringLiteral(" -> ")
                               + shownValue(written[field]);
        }
        if (changes.isEmpty())
            return true;
        if (!passesChecks(record, m_session, m_force, &existing))
            return refused();
        m_outcome.changes += changes;
        m_session.objects()[index] = record;
        return true;
    }

    QString defaultName() const
    {
        const int index = m_session.defaultChannelIndex();
        return index == 0 ? QStringLiteral("(none)") : m_session.objects()[index][ObjectRecord::Name];
    }

    bool applyDefault(const QString &name)
    {
        const int index = m_session.channelIndex(name);
        if (index == 0)
            return refused();
        if (m_session.defaultChannelIndex() == index)
            return true;
        const QString before = defaultName();
        m_session.makeDefault(index);
        m_outcome.changes << QStringLiteral("default channel: ") + before + QStringLiteral(" -> ")
                                 + m_session.objects()[index][ObjectRecord::Name];
        return true;
    }

    // A channel that is not to be the default channel cannot be made so by
    // naming it: another channel has to be named.
    bool keepsOtherDefault(const QString &name)
    {
        const int index = m_session.findChannel(name);
        if (index == 0 || index != m_session.defaultChannelIndex())
            return true;
        Console::err(kindAndName(m_session.objects()[index][ObjectRecord::Name])
                     + QStringLiteral(" is the default channel; make another channel the default channel "
                                      "instead."));
        return refused();
    }

    void applySetting(const DriverSettingChoices &choices, const QString &word, const QString &label)
    {
        QString &value = settingValue(m_session.settings(), choices.slot);
        if (choices.holds(value, word))
            return;
        const QString stored = choices.storedFor(word).value_or(QString());
        m_outcome.changes << label + QStringLiteral(": ") + choices.shown(value) + QStringLiteral(" -> ")
                                 + choices.shown(stored);
        value = stored;
    }

    ConfigSession &m_session;
    const bool m_force;
    StateOutcome m_outcome;
    // The channels added so far, at the top of the list.
    int m_added = 0;
};

}   // namespace

StateOutcome bringToState(ConfigSession &session, const DesiredState &state, bool force)
{
    return StateApplier(session, force).run(state);
}
