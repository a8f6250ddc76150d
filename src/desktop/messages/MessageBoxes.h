#pragma once
// Message boxes, notices and the information box, and the wrappers that fix each
// question's buttons, default button and meaning. Every box is captioned with the
// application's title and goes through MessageSeam, so that tests can script the
// answers.

#include "desktop/messages/MessageButton.h"

#include <QString>
#include <vector>

class QIcon;
class QWidget;
struct FileFinding;
struct WriteResult;

// The buttons a box offers, in the order shown.
enum class MessageButtons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
// Which of a box's buttons Enter presses.
enum class DefaultButton { First, Second };

// A box with the given buttons; the answer is the button pressed, or the cautious
// one of the set (Cancel, else No, else OK) when the box is closed without one.
MessageButton showMessageBox(const QString &text, MessageButtons buttons,
                             DefaultButton defaultButton = DefaultButton::First);
// The caption of the boxes: the application's title, or the program's name while
// no title has been registered.
QString messageCaption();
void showInformation(const QString &title, const QString &text);
// The information box with the program's icon, modal and owned by a window. The
// text's CR LF line breaks are shown as line breaks.
void showInformation(const QString &title, const QString &text, const QIcon &icon, QWidget *owner);

void MsgNotice(const QString &text);
bool MsgOkCancelDefCancel(const QString &text);   // true on OK; Cancel is the default
bool MsgRetryCancel(const QString &text);   // true on Retry; Cancel is the default
bool MsgYesNo(const QString &text);   // true on Yes
MessageButton MsgYesNoCancel(const QString &text);   // Yes, No or Cancel
// A notice for each thing found beside a file when it was opened or written
// (FileFindings.h), in the words of fileFindingText.
void noticeFileFindings(const std::vector<FileFinding> &findings);
// What settings writes made by one action of the user found beside their files,
// and, once for each file, a write that failed, naming the file and the reason
// (unless `tellFailures` is false). True when a write failed.
bool noticeSettingsWrites(const std::vector<WriteResult> &writes, bool tellFailures = true);
