// The list-only key rules and the event filter that applies them to a drop-down list.
#include "attributegrid/ListOnlyKeyFilter.h"

#include "desktop/KeyCodes.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

// Swallows key presses that a drop-down list should not act on. Each press meets two rules in
// turn: ListOnlyKeyDown judges the key code and, if that survives, ListOnlyKeyPress judges the
// character it types. Both answer through their reference argument, where KeyCode::None or zero
// means discard.
constexpr int CtrlC = 3;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;

}   // namespace

void ListOnlyKeyDown(int &keyCode, ShiftState shiftState)
{
    // A range test, so it relies on the codes from PageUp to Down holding navigation keys only.
    const bool navigation = keyCode >= KeyCode::PageUp && keyCode <= KeyCode::Down;
    // F4 opens the list, as Alt+Down does.
    if (keyCode == KeyCode::F4 || keyCode == KeyCode::Tab || keyCode == KeyCode::Return || navigation
        || ctrlOrAltHeld(shiftState))
        return;
    keyCode = KeyCode::None;
}

void ListOnlyKeyPress(int &character)
{
    if (character == CtrlC || character == CtrlV || character == CtrlX || character == KeyCode::Tab)
        return;
    character = 0;
}

std::optional<int> typedCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int keyCode = designKeyCode(event.key(), modifiers);
    // Tested before Ctrl, so Ctrl+Alt with a letter yields no character instead of a control code.
    if (modifiers.testFlag(Qt::AltModifier))
        return std::nullopt;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (isLetterKey(keyCode))
            return keyCode - KeyCode::LetterA + 1;   // Ctrl+A is 1 ... Ctrl+Z 26
        return std::nullopt;
    }
    if (keyCode == KeyCode::Tab)
        return KeyCode::Tab;
    // Enter and Escape act as keys (default and cancel buttons), not as typing.
    if (keyCode == KeyCode::Return || keyCode == KeyCode::Escape || keyCode == KeyCode::Back)
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return std::nullopt;
    return int(text.at(0).unicode());
}

bool listOnlyDiscards(const QKeyEvent &event)
{
    int keyCode = designKeyCode(event.key(), event.modifiers());
    ListOnlyKeyDown(keyCode, designShiftState(event.modifiers()));
    if (keyCode == KeyCode::None)
        return true;
    // Ctrl with a letter passes the first rule and is decided here: Ctrl+V gives 22 and is kept,
    // Ctrl+B gives 2, is zeroed and discarded. A key without a character, such as F4, goes
    // through.
    if (auto character = typedCharacter(event)) {
        int kept = *character;
        ListOnlyKeyPress(kept);
        return kept == 0;
    }
    return false;
}

void ListOnlyKeyFilter::install(QComboBox *list)
{
    if (list)
        list->installEventFilter(new ListOnlyKeyFilter(list));
}

bool ListOnlyKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event before the list sees it; key releases and other events pass.
    if (event->type() == QEvent::KeyPress && listOnlyDiscards(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
