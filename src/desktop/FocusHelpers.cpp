// The focus and text selection of a pane field, whatever control it is.
#include "desktop/FocusHelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The line edit that holds the text of a control that offers a selection through one.
QLineEdit *lineEditOf(QWidget *control)
{
    if (auto edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(control))
        return control->findChild<QLineEdit *>();
    return nullptr;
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
    auto widget = const_cast<QWidget *>(control);
    if (const QLineEdit *edit = lineEditOf(widget))
        return edit->selectedText();
    if (auto text = qobject_cast<const QTextEdit *>(control))
        return text->textCursor().selection().toPlainText();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->textCursor().selection().toPlainText();
    return {};
}

void replaceSelText(QWidget *control, const QString &text)
{
    if (QLineEdit *edit = lineEditOf(control)) {
        edit->insert(text);
    } else if (auto rich = qobject_cast<QTextEdit *>(control)) {
        rich->textCursor().insertText(text);
    } else if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = plain->textCursor();
        cursor.insertText(text);
        plain->setTextCursor(cursor);
    }
}

void FocusSelectAll(QWidget *control)
{
    if (!control)
        return;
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
