// set, add, rename, delete and default: a change checked by the editor's rules,
// refused with the editor's words, and written as the editor saves it.
#include "cli/ChannelFields.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "config/NameCounting.h"

#include <functional>

namespace {

const QString ForceHint =
    QStringLiteral("The editor asks this as a question; give --force to answer OK and go on.");

// Tells a finding; true when the change may go on (a question answered by --force).
bool goesOn(const ChannelFinding &finding, bool force)
{
    if (finding.mayAccept && force)
        return true;
    Console::errLines(finding.message);
    if (finding.mayAccept)
        Console::err(ForceHint);
    return false;
}

// The checks the editor runs on the pane before a channel is stored, in its
// order, stopping at the first refusal or question not accepted: control
// characters, the channel's values, then the characters the file cannot hold.
// The record takes the canonical forms of its values.
bool passesChecks(ObjectRecord &record, const ConfigSession &session, bool force)
{
    const QList<ChannelFinding> refused = controlCharacterFields(record, session.catalogue());
    if (!refused.isEmpty())
        return goesOn(refused.first(), false);
    const ChannelCheck check = checkChannel(record, session.catalogue());
    for (const ChannelFinding &finding : check.findings) {
        if (!goesOn(finding, force))
            return false;
    }
    check.apply(record);
    for (const ChannelFinding &finding : unencodableFields(record, session.catalogue(), session.encoding())) {
        if (!goesOn(finding, force))
            return false;
    }
    return true;
}

// The framework's checks of a name about to be taken: room for another channel,
// and no channel of that name (letter case ignored) but the one renamed.
bool nameIsFree(ConfigSession &session, const QString &name)
{
    const QString &kind = Channels::KindSingular;
    if (session.objects().count >= ObjectList::Capacity) {
        Console::err(QStringLiteral("Can not add more ") + kind + QStringLiteral("s. The maximum number of ")
                     + kind + QStringLiteral("s is ") + QString::number(ObjectList::Capacity)
                     + QStringLiteral("."));
        return false;
    }
    if (session.findChannel(name) != 0) {
        Console::err(QStringLiteral("The ") + kind + QStringLiteral(" ") + name
                     + QStringLiteral(" already exists."));
        return false;
    }
    return true;
}

// Puts KEY=VALUE operands into the record; a usage error names what is wrong.
bool assign(ObjectRecord &record, const ConfigSession &session, const QStringList &assignments,
            QString &error)
{
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            error = QStringLiteral("'") + assignment + QStringLiteral("' is no KEY=VALUE");
            return false;
        }
        const QString key = assignment.left(eq);
        const QString value = assignment.mid(eq + 1);
        const int field = ChannelFields::fieldOf(session.catalogue(), record, key);
        if (field == ObjectRecord::Name || field == ObjectRecord::Type) {
            error = key
                    + QStringLiteral(" is not set here: a channel is renamed by rename, and its type is "
                                     "given when it is added");
            return false;
        }
        if (field == 0) {
            error = QStringLiteral("a channel of type ") + record[ObjectRecord::Type]
                    + QStringLiteral(" has no key ") + key + QStringLiteral("; its keys are ")
                    + ChannelFields::settableKeys(session.catalogue(), record).join(QStringLiteral(", "));
            return false;
        }
        // A list-only attribute takes one of its list's entries, as its cell does.
        if (const int slot = ObjectRecord::attributeSlot(field); slot > 0 && !value.isEmpty()) {
            const AttrDef &attr = ChannelFields::attributeOf(session.catalogue(), record, slot);
            if (attr.listOnly) {
                const QStringList entries = ChannelFields::choicesOf(attr);
                const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString &entry) {
                    return entry.compare(value, Qt::CaseInsensitive) == 0;
                });
                if (match == entries.end()) {
                    error = attr.key + QStringLiteral(" takes one of ") + entries.join(QStringLiteral(", "));
                    return false;
                }
                record[field] = *match;
                continue;
            }
        }
        record[field] = value;
    }
    return true;
}

// Reads the file under its lock, runs the change and saves what it left.
ExitStatus change(const ToolArguments &args, const std::function<ExitStatus(ConfigSession &)> &apply)
{
    ConfigSession session(args);
    if (const ExitStatus status = session.readToChange(args.waitMs); status != ExitStatus::Done)
        return status;
    if (const ExitStatus status = apply(session); status != ExitStatus::Done)
        return status;
    return session.save();
}

}   // namespace

ExitStatus setCommand(const ToolArguments &args)
{
    if (args.operands.size() < 2)
        return usageError(args, QStringLiteral("set takes a channel name and one or more KEY=VALUE"));
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        ObjectRecord record = session.objects()[index];
        QString error;
        if (!assign(record, session, args.operands.mid(1), error))
            return usageError(args, error);
        if (!passesChecks(record, session, args.has(QStringLiteral("force"))))
            return ExitStatus::Refused;
        session.objects()[index] = record;
        return ExitStatus::Done;
    });
}

ExitStatus addCommand(const ToolArguments &args)
{
    if (args.operands.size() < 2)
        return usageError(args, QStringLiteral("add takes a channel name, a type and any KEY=VALUE"));
    return change(args, [&](ConfigSession &session) {
        const TypeCatalogue &catalogue = session.catalogue();
        const ChannelType type = channelTypeOf(catalogue, args.operands.at(1));
        if (type == ChannelType::Unknown)
            return usageError(args, QStringLiteral("the type is one of ")
                                        + QStringList{Channels::SerialPortType, Channels::NetworkType,
                                                      Channels::DirectPortType}
                                              .join(QStringLiteral(", ")));
        ObjectRecord record;
        // No name given: the name the editor proposes for a new channel.
        record[ObjectRecord::Name] = args.operands.first();
        if (record[ObjectRecord::Name].trimmed().isEmpty())
            record[ObjectRecord::Name] = freeName(Channels::NameFallback, [&](const QString &candidate) {
                return session.findChannel(candidate) != 0;
            });
        record[ObjectRecord::Type] = typeDef(catalogue, type).key;
        QString error;
        if (!assign(record, session, args.operands.mid(2), error))
            return usageError(args, error);
        if (!passesChecks(record, session, args.has(QStringLiteral("force")))
            || !nameIsFree(session, record[ObjectRecord::Name]))
            return ExitStatus::Refused;
        session.objects().insert(1, record);
        return ExitStatus::Done;
    });
}

ExitStatus renameCommand(const ToolArguments &args)
{
    if (args.operands.size() != 2)
        return usageError(args, QStringLiteral("rename takes the old and the new name"));
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        ObjectRecord record = session.objects()[index];
        const QString oldName = record[ObjectRecord::Name];
        record[ObjectRecord::Name] = args.operands.at(1);
        if (!passesChecks(record, session, args.has(QStringLiteral("force"))))
            return ExitStatus::Refused;
        // A new name, not only new letter case, is taken as a new channel's is.
        if (oldName.compare(record[ObjectRecord::Name], Qt::CaseInsensitive) != 0
            && !nameIsFree(session, record[ObjectRecord::Name]))
            return ExitStatus::Refused;
        QString &defaultChannel = settingValue(session.settings(), DriverSetting::DefaultChannel);
        if (oldName.compare(defaultChannel, Qt::CaseInsensitive) == 0)
            defaultChannel = record[ObjectRecord::Name];
        session.objects()[index] = record;
        return ExitStatus::Done;
    });
}

ExitStatus deleteCommand(const ToolArguments &args)
{
    if (args.operands.isEmpty())
        return usageError(args, QStringLiteral("delete takes one or more channel names"));
    return change(args, [&](ConfigSession &session) {
        ObjectList &objects = session.objects();
        for (const QString &name : args.operands) {
            const int index = session.channelIndex(name);
            if (index == 0)
                return ExitStatus::Refused;
            QString &defaultChannel = settingValue(session.settings(), DriverSetting::DefaultChannel);
            if (objects[index][ObjectRecord::Name].compare(defaultChannel, Qt::CaseInsensitive) == 0)
                defaultChannel.clear();
            objects.remove(index);
        }
        return ExitStatus::Done;
    });
}

ExitStatus defaultCommand(const ToolArguments &args)
{
    if (args.operands.size() != 1)
        return usageError(args, QStringLiteral("default takes one channel name"));
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        settingValue(session.settings(), DriverSetting::DefaultChannel) =
            session.objects()[index][ObjectRecord::Name];
        return ExitStatus::Done;
    });
}
