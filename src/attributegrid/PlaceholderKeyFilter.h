#pragma once
// The keyboard rule of fields that show a placeholder ("(Default: ..." or the
// mixed-value marker "..."): the first key typed replaces the placeholder instead
// of adding to it. Key codes and shift states are those of KeyCodes.h.

#include "desktop/KeyCodes.h"

#include <QObject>

class QWidget;

// Key down in a field: when the field shows a placeholder ("(Default: ..." or
// "...") and the key starts an entry (Delete, digits, letters, keypad, Backspace,
// Space, punctuation) and is not a letter with Ctrl or Alt held, the field is
// emptied and gets the window text colour. The key then goes on as usual, so
// the typed character becomes the new text.
void ClearPlaceholderOnKey(QWidget *control, int keyCode, ShiftState shiftState);

// An event filter that runs ClearPlaceholderOnKey on a text field's key presses
// (QLineEdit, QPlainTextEdit, QTextEdit, editable QComboBox).
class PlaceholderKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit PlaceholderKeyFilter(QObject *parent = nullptr) : QObject(parent) { }
    // Installs a filter owned by the field.
    static void install(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
