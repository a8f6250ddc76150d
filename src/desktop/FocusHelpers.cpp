// The focus and text selection of a pane field, whatever control it is.
#include "FocusHelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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
