#pragma once
// Message boxes, notices and the information box, and the wrappers that fix each
// question's buttons, default button and meaning. Every box is captioned with the
// application's title and goes through MessageSeam, so that tests can script the
// answers.

#include <QString>
#include <vector>

class QIcon;
class QWidget;
struct FileFinding;

// The codes of the buttons that answer a box; callers compare answers with them
// (MsgYesNoCancel returns them as they are).
enum MessageButton { ButtonOk = 1, ButtonCancel = 2, ButtonRetry = 4, ButtonYes = 6, ButtonNo = 7 };

// Style code: button set (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel) plus 0x100 when the second button is the default.
int showMessageBox(const QString &text, int style);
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
int MsgYesNoCancel(const QString &text);   // 6 Yes, 7 No, 2 Cancel
// A notice for each thing found beside a file when it was opened or written
// (FileFindings.h), in the words of fileFindingText.
void noticeFileFindings(const std::vector<FileFinding> &findings);
