// The single-line input box.
#include "desktop/messages/TextPrompt.h"

#include "desktop/Twips.h"
#include "desktop/messages/MessageSeam.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>

int promptWidthForTitle(const QString &title)
{
    // The title bar shows the title in the desktop's font, often in bold; its
    // icon, buttons and margins take room on either side of it.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + twipsToPixels(TitleBarRoomTwips);
}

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
    // Wide enough for the whole title beside the title bar's buttons: the text
    // field, which spans the box, is made wide enough (the box's layout keeps the
    // box to its contents).
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(
            std::max(field->minimumWidth(), promptWidthForTitle(title) - margins.left() - margins.right()));
    }
    if (owner) {
        const QPoint corner = owner->window()->frameGeometry().topLeft();
        dialog.move(corner + QPoint(twipsToPixels(200), twipsToPixels(400)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}
