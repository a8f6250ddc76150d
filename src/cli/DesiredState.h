#pragma once
// The state `vezuzi apply` makes the configuration hold, as read from its JSON.
//
// The JSON is either a list of channels, as `vezuzi export --json` prints them,
// or an object:
//
//   {"channels": [CHANNEL...], "default": NAME, "server": "on"|"off"|true|false,
//    "log": "off"|"fails"|"on"}
//
// every member optional. A CHANNEL is an object of the file's keys (Name, Type,
// Description and the attribute keys of its type; letter case ignored) with text,
// a whole number or null as value, and two keys of its own: "State" ("present",
// the default, or "absent") and "Default" (true or false). Name is needed. A key
// left out stays as the file holds it; null (or empty text) returns a key to its
// default. Which keys a channel has is the type's to say: that is checked when
// the state is applied, not here.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct DesiredState {
    // One channel as it should stand.
    struct Channel {
        QString name;
        bool absent = false;
        std::optional<QString> type;
        // The other keys given, each with its value (empty for null), in the
        // order of their keys.
        QList<std::pair<QString, QString>> values;
        // True: the channel is to be the default channel; false: it is not to be.
        std::optional<bool> isDefault;
    };

    QList<Channel> channels;
    std::optional<QString> defaultChannel;
    // The words of DriverSettingChoices: "on" or "off"; "off", "fails" or "on".
    std::optional<QString> server;
    std::optional<QString> log;
};

struct DesiredStateRead {
    std::optional<DesiredState> state;
    // Why the JSON is no desired state; empty when it is one.
    QString error;
};

[[nodiscard]] DesiredStateRead readDesiredState(const QByteArray &json);
