#pragma once
// The checks of an object about to be added to the list, for the window and a
// script alike: room in the list for one more (ObjectList::Capacity), and a name
// that no object has. They know no kind of object: the caller names the kind
// ("Communication Channel") and says which names are taken. A check reports
// what it found; whoever runs it decides how to tell it (the window in a notice,
// or in the question that proposes another name; a script on standard error).

#include <QString>
#include <functional>
#include <optional>

enum class NewObjectFindingCode {
    ListFull,   // the list holds as many objects as it can
    NameTaken,   // an object of that name exists
};

struct NewObjectFinding {
    NewObjectFindingCode code = NewObjectFindingCode::ListFull;
    // The message, in the words the user reads.
    QString message;
    // The name checked; empty for a full list.
    QString name;
};

// Whether a name is taken, as the caller compares names (letter case ignored).
using NameIsTaken = std::function<bool(const QString &name)>;

// Room for one more in a list that holds `count` objects of the kind.
[[nodiscard]] std::optional<NewObjectFinding> checkRoomForObject(int count, const QString &kind);
// No object of the kind has the name yet.
[[nodiscard]] std::optional<NewObjectFinding> checkNameIsFree(const QString &name, const QString &kind,
                                                              const NameIsTaken &isTaken);
// Both, in this order: what an object passes before it is added under a name.
[[nodiscard]] std::optional<NewObjectFinding> checkNewObject(int count, const QString &name,
                                                             const QString &kind, const NameIsTaken &isTaken);
