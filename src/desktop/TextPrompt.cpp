// The single-line input box.
#include "TextPrompt.h"

#include "MessageSeam.h"
#include "Twips.h"

#include <QInputDialog>

// The caller can't tell a cancel from an accepted empty line: both return an empty string.
QString PromptText(const QString &prompt, const QString &title, const QString &defaultText, QWidget *owner)
{
    QString answer;
    if (MessageSeam::takeText(prompt, answer))
        return answer;

    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (owner) {
        // The offset starts at the window's outer frame, title bar included; at 96 DPI it is 13
        // pixels right and 27 down.
        const QPoint corner = owner->window()->frameGeometry().topLeft();
        dialog.move(corner + QPoint(twipsToPixels(200), twipsToPixels(400)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}
