// The words of the server flag and the log mode.
#include "cli/DriverSettingChoices.h"

#include "model/ObjectRecord.h"

std::optional<QString> DriverSettingChoices::storedFor(const QString &word) const
{
    const qsizetype choice = words.indexOf(word.toLower());
    if (choice < 0)
        return std::nullopt;
    return stored.at(choice);
}

QString DriverSettingChoices::shown(const QString &value) const
{
    if (slot == DriverSetting::Server) {
        if (value.compare(stored.first(), Qt::CaseInsensitive) == 0)
            return words.first();
        return value == MixedValue ? MixedValue : words.last();
    }
    // A stored mode shows as its word, as a script gives it (no mode stored is the
    // first); a value that is none of them shows as stored.
    if (value.isEmpty())
        return words.first();
    for (qsizetype choice = 0; choice < stored.size(); ++choice) {
        if (value.compare(stored.at(choice), Qt::CaseInsensitive) == 0)
            return words.at(choice);
    }
    return value;
}

DriverSettingChoices DriverSettingChoices::server()
{
    return {DriverSetting::Server,
            {QStringLiteral("on"), QStringLiteral("off")},
            {QStringLiteral("Yes"), QStringLiteral("No")}};
}

DriverSettingChoices DriverSettingChoices::log()
{
    return {DriverSetting::LogMode,
            {QStringLiteral("off"), QStringLiteral("fails"), QStringLiteral("on")},
            {QStringLiteral("Off"), QStringLiteral("Fails"), QStringLiteral("On")}};
}
