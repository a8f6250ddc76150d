// The focus and text selection of a pane field, whatever control it is.
#include "desktop/FocusHelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The line edit that holds the text of a control that offers a selection through one.
QLineEdit *lineEditOf(const QWidget *control)
{
    auto widget = const_cast<QWidget *>(control);
    if (auto edit = qobject_cast<QLineEdit *>(widget))
        return edit;
    if (auto combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(widget))
        return widget->findChild<QLineEdit *>();
    return nullptr;
}

// The text document of a multi-line field that may be typed into.
QTextDocument *typedDocument(const QWidget *control)
{
    if (auto rich = qobject_cast<const QTextEdit *>(control))
        return rich->isReadOnly() ? nullptr : rich->document();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->isReadOnly() ? nullptr : plain->document();
    return nullptr;
}

// A field's own Undo (Back) or Redo (Again) of typing.
enum class TypingStep { Back, Again };

bool typingAvailable(const QWidget *control, TypingStep step)
{
    const bool back = step == TypingStep::Back;
    if (const QLineEdit *edit = lineEditOf(control))
        return back ? edit->isUndoAvailable() : edit->isRedoAvailable();
    const QTextDocument *document = typedDocument(control);
    return document && (back ? document->isUndoAvailable() : document->isRedoAvailable());
}

void stepTyping(QWidget *control, TypingStep step)
{
    if (!typingAvailable(control, step))
        return;
    const bool back = step == TypingStep::Back;
    if (QLineEdit *edit = lineEditOf(control))
        back ? edit->undo() : edit->redo();
    else if (auto rich = qobject_cast<QTextEdit *>(control))
        back ? rich->undo() : rich->redo();
    else if (auto plain = qobject_cast<QPlainTextEdit *>(control))
        back ? plain->undo() : plain->redo();
}

}   // namespace

bool HasSelText(const QWidget *control)
{
    if (!control)
        return false;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
        || qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control))
        return true;
    if (auto combo = qobject_cast<const QComboBox *>(control))
        return combo->isEditable();
    return false;
}

QString selText(const QWidget *control)
{
    if (const QLineEdit *edit = lineEditOf(control))
        return edit->selectedText();
    if (auto text = qobject_cast<const QTextEdit *>(control))
        return text->textCursor().selection().toPlainText();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->textCursor().selection().toPlainText();
    return {};
}

void replaceSelText(QWidget *control, const QString &text)
{
    // A null control passes through every cast as null, so no branch runs and nothing happens.
    if (QLineEdit *edit = lineEditOf(control)) {
        edit->insert(text);
    } else if (auto rich = qobject_cast<QTextEdit *>(control)) {
        rich->textCursor().insertText(text);
    } else if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        // textCursor() gives a copy, so the cursor is set back after the insertion to put the
        // control's caret behind the new text.
        QTextCursor cursor = plain->textCursor();
        cursor.insertText(text);
        plain->setTextCursor(cursor);
    }
}

void FocusSelectAll(QWidget *control)
{
    if (!control)
        return;
    // A disabled or hidden control is not given the focus, but its text is still selected below.
    if (control->isEnabled() && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    if (auto edit = qobject_cast<QLineEdit *>(control)) {
        edit->selectAll();
    } else if (auto combo = qobject_cast<QComboBox *>(control)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (auto text = qobject_cast<QTextEdit *>(control)) {
        text->selectAll();
    } else if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
    }
}

bool typingToUndo(const QWidget *control)
{
    return typingAvailable(control, TypingStep::Back);
}

bool typingToRedo(const QWidget *control)
{
    return typingAvailable(control, TypingStep::Again);
}

void undoTyping(QWidget *control)
{
    stepTyping(control, TypingStep::Back);
}

void redoTyping(QWidget *control)
{
    stepTyping(control, TypingStep::Again);
}
