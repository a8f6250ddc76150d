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
    // No log mode stored is the first; a stored mode shows as stored.
    return value.isEmpty() ? stored.first() : value;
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
