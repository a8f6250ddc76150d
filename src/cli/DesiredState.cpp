// Reading the desired state from its JSON.
#include "cli/DesiredState.h"

#include "cli/DriverSettingChoices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace {

// The largest whole number a JSON number holds exactly.
constexpr double WholeLimit = 9007199254740992.0;

// Reads the desired state; the first thing wrong ends it with `error` set.
class StateReader {
public:
    // Returns either a state or an error, never both. The members start empty and are not reset
    // here, so one reader serves one read.
    DesiredStateRead read(const QByteArray &json)
    {
        // Text of nothing but white space gets a message that says what to give, ahead of the
        // parser's own error.
        if (json.trimmed().isEmpty())
            return failed(QStringLiteral("the desired state is empty: give a list of channels or an object"));
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return failed(QStringLiteral("the desired state is no JSON: ") + parseError.errorString()
                          + QStringLiteral(" at character ") + QString::number(parseError.offset));
        // A JSON document is a list or an object.
        if (document.isArray())
            readChannels(document.array());
        else
            readObject(document.object());
        // The default channel is checked only after everything has been read, because "default"
        // and the channels may come in either order: "Default" sorts before "channels", "default"
        // after it.
        if (m_error.isEmpty())
            checkDefault();
        // Whatever was read into m_state before the error is dropped, so a caller never sees half
        // a state.
        if (!m_error.isEmpty())
            return failed(m_error);
        return DesiredStateRead{m_state, QString()};
    }

private:
    static DesiredStateRead failed(const QString &error) { return DesiredStateRead{std::nullopt, error}; }

    // The keys of an object by their lower-case form; false after saying which
    // key is given twice.
    bool uniqueKeys(const QJsonObject &object, const QString &where)
    {
        // Keys of a QJsonObject already differ as spelled, so what is found here are keys that
        // differ only in letter case, such as "Type" and "type". Without this check both would
        // reach the same branch and the later one would win.
        QSet<QString> seen;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!seen.contains(it.key().toLower())) {
                seen.insert(it.key().toLower());
                continue;
            }
            // `where` is empty for the outer object and "channel NAME: " for a channel, so the
            // message tells which object holds the key.
            m_error = where + it.key() + QStringLiteral(" is given twice");
            return false;
        }
        return true;
    }

    void readObject(const QJsonObject &object)
    {
        if (!uniqueKeys(object, QString()))
            return;
        // The readers called from here report through m_error instead of a return value, so the
        // loop condition is what stops at the first error.
        for (auto it = object.begin(); it != object.end() && m_error.isEmpty(); ++it) {
            const QString key = it.key().toLower();
            const QJsonValue value = it.value();
            if (key == QLatin1String("channels")) {
                if (value.isArray())
                    readChannels(value.toArray());
                else
                    m_error = QStringLiteral("channels takes a list of channels");
            } else if (key == QLatin1String("default")) {
                if (value.isString() && !value.toString().trimmed().isEmpty())
                    m_state.defaultChannel = value.toString().trimmed();
                else
                    m_error = QStringLiteral("default takes the name of a channel");
            } else if (key == QLatin1String("server")) {
                // On a wrong word this assigns nothing and m_error is set, which ends the loop.
                m_state.server = settingWord(value, DriverSettingChoices::server(), true);
            } else if (key == QLatin1String("log")) {
                m_state.log = settingWord(value, DriverSettingChoices::log(), false);
            } else {
                m_error = QStringLiteral("'") + it.key()
                          + QStringLiteral("' is no member of a desired state; its members are channels, "
                                           "default, server and log");
            }
        }
    }

    // The word given for a driver-wide setting; true and false stand for on and off.
    std::optional<QString> settingWord(const QJsonValue &value, const DriverSettingChoices &choices,
                                       bool takesBool)
    {
        if (takesBool && value.isBool())
            return value.toBool() ? QStringLiteral("on") : QStringLiteral("off");
        // storedFor only tests whether the word is known. The word itself is kept, in lower case,
        // and not the value the file stores: "ON" for the server gives "on", not "Yes".
        if (value.isString() && choices.storedFor(value.toString()))
            return value.toString().toLower();
        // The key is worked out from the slot, since only the choices are passed in.
        const QString key =
            choices.slot == DriverSetting::Server ? QStringLiteral("server") : QStringLiteral("log");
        m_error = key + QStringLiteral(" takes one of ") + choices.words.join(QStringLiteral(", "))
                  + (takesBool ? QStringLiteral(" (or true, false)") : QString());
        return std::nullopt;
    }

    void readChannels(const QJsonArray &array)
    {
        // Messages count channels from 1, so the first element is "channel 1".
        for (int i = 0; i < array.size() && m_error.isEmpty(); ++i) {
            if (!array.at(i).isObject()) {
                m_error =
                    QStringLiteral("channel ") + QString::number(i + 1) + QStringLiteral(" is no object");
                return;
            }
            readChannel(array.at(i).toObject(), i + 1);
        }
    }

    // The name is settled first because the later messages are built with it. The channel joins
    // m_state only at the end, once every key has passed.
    void readChannel(const QJsonObject &object, int number)
    {
        // A missing name comes back as Undefined, which is no string, so the next test covers it
        // together with null, numbers and blank text.
        const QJsonValue name = nameValue(object);
        if (!name.isString() || name.toString().trimmed().isEmpty()) {
            m_error = QStringLiteral("channel ") + QString::number(number)
                      + QStringLiteral(" has no Name; a channel is found by its name");
            return;
        }
        DesiredState::Channel channel;
        channel.name = name.toString().trimmed();
        // Folding follows the trimming, so "Sales" and " sales " count as the same channel.
        const QString folded = channel.name.toCaseFolded();
        if (m_names.contains(folded)) {
            m_error = QStringLiteral("channel ") + channel.name + QStringLiteral(" is given twice");
            return;
        }
        m_names.insert(folded);
        const QString where = QStringLiteral("channel ") + channel.name + QStringLiteral(": ");
        if (!uniqueKeys(object, where))
            return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key().toLower();
            const QJsonValue value = it.value();
            if (key == QLatin1String("name"))
                continue;
            if (key == QLatin1String("state")) {
                // A value that is no string reads as empty text here, so null, true or a number is
                // refused like an unknown word.
                const QString state = value.toString().toLower();
                if (state != QLatin1String("present") && state != QLatin1String("absent")) {
                    m_error = where + QStringLiteral("State takes present or absent");
                    return;
                }
                channel.absent = state == QLatin1String("absent");
            } else if (key == QLatin1String("default")) {
                if (!value.isBool()) {
                    m_error = where + QStringLiteral("Default takes true or false");
                    return;
                }
                // Stays unset when the key is left out. checkDefault relies on the difference
                // between unset and false.
                channel.isDefault = value.toBool();
            } else if (key == QLatin1String("type")) {
                // Null is refused here, unlike for the attribute keys, where it stands for empty
                // text.
                if (!value.isString() || value.toString().trimmed().isEmpty()) {
                    m_error = where + QStringLiteral("Type takes the channel's type");
                    return;
                }
                channel.type = value.toString().trimmed();
            } else if (const std::optional<QString> text = valueText(value)) {
                // Reached only by keys that none of the branches above took. The key keeps its
                // spelling and the text is not trimmed. Null passes too, as valueText then returns
                // an optional that holds an empty string.
                channel.values.append({it.key(), *text});
            } else {
                m_error = where + it.key() + QStringLiteral(" takes text, a whole number or null, not ")
                          + shownJson(value);
                return;
            }
        }
        // Tested after the loop because State and Default may come in either order. An absent
        // channel with "Default": false is accepted.
        if (channel.absent && channel.isDefault.value_or(false)) {
            m_error = where + QStringLiteral("a channel that is to be absent cannot be the default channel");
            return;
        }
        m_state.channels.append(channel);
    }

    static QJsonValue nameValue(const QJsonObject &object)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QJsonValue(QJsonValue::Undefined);
    }

    // The text of a value: text as it is, a whole number in decimal digits, null as
    // empty; nothing for any other value.
    static std::optional<QString> valueText(const QJsonValue &value)
    {
        if (value.isNull())
            return QString();
        if (value.isString())
            return value.toString();
        if (value.isDouble()) {
            const double number = value.toDouble();
            // 1433 and 1433.0 both give "1433", while 0.5 is refused. The limit also keeps the
            // cast within the range of qint64.
            if (std::trunc(number) == number && std::fabs(number) <= WholeLimit)
                return QString::number(qint64(number));
        }
        return std::nullopt;
    }

    // Called only for values that valueText refused: true or false, a number that is fractional or
    // too large, a list or an object. Text and null never get here.
    static QString shownJson(const QJsonValue &value)
    {
        if (value.isBool())
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (value.isDouble())
            return QString::number(value.toDouble());
        return value.isArray() ? QStringLiteral("a list") : QStringLiteral("an object");
    }

    // The default channel is named once: by "default", or by one channel's
    // "Default": true.
    void checkDefault()
    {
        // The first channel with "Default": true fills defaultChannel if it is still unset, and
        // later ones are compared with it: A and B both true ends with "given twice: A and B".
        for (const DesiredState::Channel &channel : qAsConst(m_state.channels)) {
            if (!channel.isDefault.value_or(false))
                continue;
            if (m_state.defaultChannel
                && m_state.defaultChannel->compare(channel.name, Qt::CaseInsensitive) != 0) {
                m_error = QStringLiteral("the default channel is given twice: ") + *m_state.defaultChannel
                          + QStringLiteral(" and ") + channel.name;
                return;
            }
            // When "default" says "sales" and the channel is named "Sales", the two agree and the
            // channel's spelling replaces the other.
            m_state.defaultChannel = channel.name;
        }
        // Names are unique by now, so a match here means that the outer "default" names a channel
        // whose own "Default" is false. An unset isDefault does not compare equal to false, so a
        // channel that leaves the key out passes.
        for (const DesiredState::Channel &channel : qAsConst(m_state.channels)) {
            if (m_state.defaultChannel && channel.isDefault == false
                && m_state.defaultChannel->compare(channel.name, Qt::CaseInsensitive) == 0) {
                m_error = QStringLiteral("channel ") + channel.name
                          + QStringLiteral(" is given as the default channel and as not the default channel");
                return;
            }
        }
    }

    DesiredState m_state;
    // The names of the channels read so far, case-folded: names are compared
    // without regard to letter case.
    QSet<QString> m_names;
    // Empty while nothing is wrong. The loops test it to stop, so code that sets it must return
    // without going on to another check, or the first message would be overwritten.
    QString m_error;
};

}   // namespace

// Each call makes a fresh reader, so no names or errors carry over from an earlier read.
DesiredStateRead readDesiredState(const QByteArray &json)
{
    return StateReader().read(json);
}
