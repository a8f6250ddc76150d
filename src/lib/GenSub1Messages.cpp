// Message wrappers: each fixes its button set, default button and the meaning of
// the answer, so that a call reads as a plain question or notice.
#include "lib/GenSub1.h"
#include "lib/MessageSeam.h"
#include "lib/TAVlibDLL.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextCursor>

namespace {
// The 0x100 part makes Cancel the default: 0x101 is button set 1 plus 0x100, and 0x105 below is
// set 5 plus 0x100.
constexpr int StyleOkCancelDefCancel = 0x101;
constexpr int StyleRetryCancelDefCancel = 0x105;
constexpr int StyleYesNo = 4;
constexpr int StyleYesNoCancel = 3;
} // namespace

void MsgNotice(const QString &text)
{
    TAVlibNotice(text);
}

bool MsgOkCancelDefCancel(const QString &text)
{
    // Any answer other than OK counts as a refusal.
    return TAVlibMessageBox(text, StyleOkCancelDefCancel) == ButtonOk;
}

bool MsgRetryCancel(const QString &text)
{
    return TAVlibMessageBox(text, StyleRetryCancelDefCancel) == ButtonRetry;
}

bool MsgYesNo(const QString &text)
{
    return TAVlibMessageBox(text, StyleYesNo) == ButtonYes;
}

int MsgYesNoCancel(const QString &text)
{
    // The button number goes back as it is. All three answers are non-zero, so callers must
    // compare it with 6, 7 or 2 and not test it as true or false.
    return TAVlibMessageBox(text, StyleYesNoCancel);
}

QString PromptText(const QString &prompt, const QString &title, const QString &defaultText, QWidget *owner)
{
    QString answer;
    // An answer taken here returns before a dialog is built, so title, default text and owner play
    // no part.
    if (MessageSeam::takeText(prompt, answer))
        return answer;

    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (owner) {
        // Measured from the outer frame of the owner's top-level window, even when the owner is a
        // control inside it. At 96 DPI, 200 and 400 twips are about 13 and 27 pixels.
        const QPoint corner = owner->window()->frameGeometry().topLeft();
        dialog.move(corner + QPoint(TwipsToPixels(200), TwipsToPixels(400)));
    }
    // Callers that test for empty text cannot tell Cancel from OK on an emptied field.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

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
    // isVisible() is also false while a parent is hidden. Skipping the focus does not skip the
    // selection below.
    if (control->isEnabled() && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    if (auto edit = qobject_cast<QLineEdit *>(control)) {
        edit->selectAll();
    } else if (auto combo = qobject_cast<QComboBox *>(control)) {
        // A combo box that is not editable has no line edit, and lineEdit() is then null.
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (auto text = qobject_cast<QTextEdit *>(control)) {
        text->selectAll();
    } else if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
    }
}
