// Message wrappers: each fixes its button set, default button and the meaning of
// the answer, so that a call reads as a plain question or notice.
#include "MessageBoxes.h"

#include "FileFindings.h"
#include "SharedTexts.h"

namespace {
constexpr int StyleOk = 0;
constexpr int StyleOkCancelDefCancel = 0x101;
constexpr int StyleRetryCancelDefCancel = 0x105;
constexpr int StyleYesNo = 4;
constexpr int StyleYesNoCancel = 3;
}   // namespace

void MsgNotice(const QString &text)
{
    showMessageBox(text, StyleOk);
}

bool MsgOkCancelDefCancel(const QString &text)
{
    return showMessageBox(text, StyleOkCancelDefCancel) == ButtonOk;
}

bool MsgRetryCancel(const QString &text)
{
    return showMessageBox(text, StyleRetryCancelDefCancel) == ButtonRetry;
}

bool MsgYesNo(const QString &text)
{
    return showMessageBox(text, StyleYesNo) == ButtonYes;
}

int MsgYesNoCancel(const QString &text)
{
    return showMessageBox(text, StyleYesNoCancel);
}

void noticeFileFindings(const std::vector<FileFinding> &findings)
{
    for (const FileFinding &found : findings)
        MsgNotice(fileFindingText(found));
}
