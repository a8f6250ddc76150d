// The placeholder-clearing key rule and the event filter that applies it to a
// text field.
#include "attributegrid/PlaceholderKeyFilter.h"

#include "attributegrid/PaneFieldText.h"
#include "desktop/KeyCodes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Keys that can begin typing a new value.
bool startsEntry(int keyCode)
{
    constexpr int LastKeypadKey = 111;   // keypad "/"
    constexpr int LastLockKey = 144;   // Num Lock; punctuation keys lie above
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

}   // namespace

void ClearPlaceholderOnKey(QWidget *control, int keyCode, ShiftState shiftState)
{
    if (!showsPlaceholder(fieldText(control)) || !startsEntry(keyCode))
        return;
    if (isLetterKey(keyCode) && ctrlOrAltHeld(shiftState))
        return;   // Ctrl+C and the like leave the placeholder in place
    setFieldTextGrey(control, false);
    // A key that types (or deletes) replaces the selected placeholder: the field
    // then changes once, with the typed text, instead of once when it is emptied and
    // again when the character arrives.
    if (!ctrlOrAltHeld(shiftState) && selectAllForReplace(control))
        return;
    setFieldText(control, QString());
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
        ClearPlaceholderOnKey(qobject_cast<QWidget *>(watched), designKeyCode(key->key(), key->modifiers()),
                              designShiftState(key->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}
