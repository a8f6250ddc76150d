// The list-only key rules and the placeholder-clearing key rule, and the event
// filters that apply them to any control.
#include "grid/VEZeziSpreadKeys.h"
#include "grid/VEZeziSpreadFields.h"
#include "lib/KeyCodes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr int CtrlC = 3;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;

bool ctrlOrAlt(int shiftState)
{
    return shiftState >= ShiftState::Ctrl;
}

bool isLetter(int keyCode)
{
    return keyCode >= KeyCode::LetterA && keyCode <= KeyCode::LetterA + 25;
}

// Keys that can begin typing a new value.
bool startsEntry(int keyCode)
{
    constexpr int LastKeypadKey = 111;     // keypad "/"
    constexpr int LastLockKey = 144;       // Num Lock; punctuation keys lie above
    return keyCode == KeyCode::Delete || (keyCode >= KeyCode::Digit0 && keyCode <= LastKeypadKey)
        || keyCode == KeyCode::Back || keyCode == KeyCode::Space || keyCode > LastLockKey;
}

// Selects all of a text control's text, so that the key on its way replaces it in
// one edit. False for a control without editable text.
bool selectAllForReplace(QWidget *control)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(control);
    if (auto combo = qobject_cast<QComboBox *>(control))
        line = combo->lineEdit();
    if (line) {
        line->selectAll();
        return true;
    }
    if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
        return true;
    }
    if (auto rich = qobject_cast<QTextEdit *>(control)) {
        rich->selectAll();
        return true;
    }
    return false;
}

} // namespace

void ListOnlyKeyDown(int &keyCode, int shiftState)
{
    const bool navigation = keyCode >= KeyCode::PageUp && keyCode <= KeyCode::Down;
    if (keyCode == KeyCode::Tab || keyCode == KeyCode::Return || navigation || ctrlOrAlt(shiftState))
        return;
    keyCode = KeyCode::None;
}

void ListOnlyKeyPress(int &character)
{
    if (character == CtrlC || character == CtrlV || character == CtrlX || character == KeyCode::Tab)
        return;
    character = 0;
}

void ClearPlaceholderOnKey(QWidget *control, int keyCode, int shiftState)
{
    if (!ShowsPlaceholder(FieldText(control)) || !startsEntry(keyCode))
        return;
    if (isLetter(keyCode) && ctrlOrAlt(shiftState))
        return;   // Ctrl+C and the like leave the placeholder in place
    SetFieldTextGrey(control, false);
    // A key that types (or deletes) replaces the selected placeholder: the field
    // then changes once, with the typed text, instead of once when it is emptied and
    // again when the character arrives.
    if (!ctrlOrAlt(shiftState) && selectAllForReplace(control))
        return;
    SetFieldText(control, QString());
}

std::optional<int> DesignCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int keyCode = DesignKeyCode(event.key(), modifiers);
    if (modifiers.testFlag(Qt::AltModifier))
        return std::nullopt;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (isLetter(keyCode))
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

bool ListOnlyDiscards(const QKeyEvent &event)
{
    int keyCode = DesignKeyCode(event.key(), event.modifiers());
    ListOnlyKeyDown(keyCode, DesignShiftState(event.modifiers()));
    if (keyCode == KeyCode::None)
        return true;
    if (auto character = DesignCharacter(event)) {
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
    if (event->type() == QEvent::KeyPress && ListOnlyDiscards(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

void PlaceholderKeyFilter::install(QWidget *field)
{
    if (field)
        field->installEventFilter(new PlaceholderKeyFilter(field));
}

bool PlaceholderKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        ClearPlaceholderOnKey(qobject_cast<QWidget *>(watched), DesignKeyCode(key->key(), key->modifiers()),
                              DesignShiftState(key->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}
