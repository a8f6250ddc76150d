#pragma once
// The driver-wide settings a script sets by name, "Act as server" and the log
// mode: the words a script gives, the values the file stores for them, and the
// word a stored value shows as.

#include "config/ChannelCatalogue.h"

#include <QString>
#include <QStringList>
#include <optional>

struct DriverSettingChoices {
    DriverSetting slot = DriverSetting::Server;
    // The words a script gives, in the order of `stored`.
    QStringList words;
    // What the file stores for each word.
    QStringList stored;

    // The stored value for a word (letter case ignored), or nothing when the word
    // is none of them.
    std::optional<QString> storedFor(const QString &word) const;
    // What a stored value shows as: its word, as a script gives it (the log mode
    // off when none is stored); a value that is none of them as it stands.
    QString shown(const QString &value) const;
    // True when the stored value shows as the word (letter case ignored).
    bool holds(const QString &value, const QString &word) const
    {
        return shown(value).compare(word, Qt::CaseInsensitive) == 0;
    }

    // The server box: "on" checked for "Yes", "off"; "..." for a file that holds "...".
    static DriverSettingChoices server();
    // The log modes, as the log dialog lists and stores them: off, fails, on.
    static DriverSettingChoices log();
};
