// Message boxes and the information box. No icon is shown for questions and
// notices; the application's title is the caption of every box.
#include "MessageBoxes.h"

#include "ApplicationRegistration.h"
#include "MessageSeam.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons;   // in the order shown
};

ButtonSet buttonsForStyle(int style)
{
    switch (style & 0xF) {
    case 1: return {{QMessageBox::Ok, QMessageBox::Cancel}};
    case 3: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
    case 4: return {{QMessageBox::Yes, QMessageBox::No}};
    case 5: return {{QMessageBox::Retry, QMessageBox::Cancel}};
    default: return {{QMessageBox::Ok}};
    }
}

int codeOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return ButtonOk;
    case QMessageBox::Cancel: return ButtonCancel;
    case QMessageBox::Retry: return ButtonRetry;
    case QMessageBox::Yes: return ButtonYes;
    case QMessageBox::No: return ButtonNo;
    default: return ButtonCancel;
    }
}

// What a box answers when it is closed without a button, or met unexpectedly in a
// test: the cautious choice of its button set.
int cautiousCode(int style)
{
    switch (style & 0xF) {
    case 0: return ButtonOk;
    case 4: return ButtonNo;
    default: return ButtonCancel;
    }
}

}   // namespace

QString messageCaption()
{
    const QString title = applicationTitle();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

int showMessageBox(const QString &text, int style)
{
    int answer = 0;
    const QString caption = messageCaption();
    if (MessageSeam::takeAnswer(MessageSeam::Kind::MessageBox, text, cautiousCode(style), answer, caption))
        return answer;

    const ButtonSet set = buttonsForStyle(style);
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    for (QMessageBox::StandardButton b : set.buttons)
        box.addButton(b);
    const int defaultIndex = (style & 0x100) && set.buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(set.buttons.at(defaultIndex));
    if (set.buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (set.buttons.contains(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    const int result = box.exec();
    const auto pressed = static_cast<QMessageBox::StandardButton>(result);
    return set.buttons.contains(pressed) ? codeOf(pressed) : cautiousCode(style);
}

void showInformation(const QString &title, const QString &text)
{
    showInformation(title, text, QIcon(), QApplication::activeWindow());
}

void showInformation(const QString &title, const QString &text, const QIcon &icon, QWidget *owner)
{
    int answer = 0;
    const QString caption = title.isEmpty() ? messageCaption() : title;
    if (MessageSeam::takeAnswer(MessageSeam::Kind::MessageBox, text, ButtonOk, answer, caption))
        return;
    QMessageBox box(QMessageBox::Information, caption,
                    QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), QMessageBox::Ok,
                    owner);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(32, 32));
    box.exec();
}
