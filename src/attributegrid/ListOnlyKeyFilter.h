#pragma once
// The keyboard rule of list-only drop-down lists, where the value can only be
// picked: the attribute grid's list-only cells, the type field, the log mode list.
// Key codes and shift states are those of KeyCodes.h.

#include "desktop/KeyCodes.h"

#include <QObject>
#include <optional>

class QComboBox;
class QKeyEvent;

// Key down in a list-only list: keeps Tab, Enter, Page Up/Down, End, Home and
// the arrow keys, and any key with Ctrl or Alt held; sets every other key code
// to 0 (discarded).
void ListOnlyKeyDown(int &keyCode, ShiftState shiftState);
// Character typed in a list-only list: keeps Ctrl+C (3), Ctrl+V (22), Ctrl+X (24)
// and Tab (9); sets every other character to 0 (discarded).
void ListOnlyKeyPress(int &character);

// The character a key press types, in the form the list-only rule reads it
// (Ctrl+letter as its control character, Tab as 9); none for keys that type
// nothing, including Enter and Alt combinations.
std::optional<int> typedCharacter(const QKeyEvent &event);

// True when the list-only rules discard this key press (key down, then the
// character it types).
bool listOnlyDiscards(const QKeyEvent &event);

// An event filter that applies the list-only rules to a drop-down list
// (the type field, the log mode list). One filter may serve several lists.
class ListOnlyKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit ListOnlyKeyFilter(QObject *parent = nullptr) : QObject(parent) { }
    // Installs a filter owned by the list.
    static void install(QComboBox *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
