// Message boxes and the information box, with the desktop's standard icon of
// their kind; the application's title is the caption of every box.
#include "desktop/messages/MessageBoxes.h"

#include "desktop/ApplicationRegistration.h"
#include "desktop/messages/MessageSeam.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons;   // in the order shown
};

ButtonSet buttonSet(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}};
    case MessageButtons::YesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
    case MessageButtons::YesNo: return {{QMessageBox::Yes, QMessageBox::No}};
    case MessageButtons::RetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}};
    case MessageButtons::Ok: break;
    }
    return {{QMessageBox::Ok}};
}

MessageButton answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageButton::Ok;
    case QMessageBox::Retry: return MessageButton::Retry;
    case QMessageBox::Yes: return MessageButton::Yes;
    case QMessageBox::No: return MessageButton::No;
    default: return MessageButton::Cancel;
    }
}

// The icon of a box by what it asks: a notice informs, a choice between yes and
// no is a question, a box that offers to cancel or retry something doubtful or
// failed warns.
QMessageBox::Icon iconOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return QMessageBox::Question;
    case MessageButtons::OkCancel:
    case MessageButtons::RetryCancel: return QMessageBox::Warning;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Information;
}

// What a box answers when it is closed without a button, or met unexpectedly in a
// test: the cautious choice of its button set.
MessageButton cautiousAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageButton::Ok;
    case MessageButtons::YesNo: return MessageButton::No;
    default: return MessageButton::Cancel;
    }
}

}   // namespace

QString messageCaption()
{
    const QString title = applicationTitle();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

MessageButton showMessageBox(const QString &text, MessageButtons buttons, DefaultButton defaultButton)
{
    MessageButton answer = MessageButton::Ok;
    const QString caption = messageCaption();
    if (MessageSeam::takeAnswer(MessageSeam::Kind::MessageBox, text, cautiousAnswer(buttons), answer,
                                caption))
        return answer;

    const ButtonSet set = buttonSet(buttons);
    QMessageBox box(iconOf(buttons), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    for (QMessageBox::StandardButton b : set.buttons)
        box.addButton(b);
    const int defaultIndex = defaultButton == DefaultButton::Second && set.buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(set.buttons.at(defaultIndex));
    if (set.buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (set.buttons.contains(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    const int result = box.exec();
    const auto pressed = static_cast<QMessageBox::StandardButton>(result);
    return set.buttons.contains(pressed) ? answerOf(pressed) : cautiousAnswer(buttons);
}

void showInformation(const QString &title, const QString &text)
{
    showInformation(title, text, QIcon(), QApplication::activeWindow());
}

void showInformation(const QString &title, const QString &text, const QIcon &icon, QWidget *owner)
{
    MessageButton answer = MessageButton::Ok;
    const QString caption = title.isEmpty() ? messageCaption() : title;
    if (MessageSeam::takeAnswer(MessageSeam::Kind::MessageBox, text, MessageButton::Ok, answer, caption))
        return;
    QMessageBox box(QMessageBox::Information, caption,
                    QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), QMessageBox::Ok,
                    owner);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(32, 32));
    box.exec();
}
