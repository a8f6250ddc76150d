// Message wrappers: each fixes its button set, default button and the meaning of
// the answer, so that a call reads as a plain question or notice.
#include "desktop/messages/MessageBoxes.h"

#include "core/FileFindings.h"
#include "core/ProfileFile.h"
#include "core/SharedTexts.h"

#include <QStringList>

void MsgNotice(const QString &text)
{
    showMessageBox(text, MessageButtons::Ok);
}

bool MsgOkCancelDefCancel(const QString &text)
{
    // Closing the box without a button answers Cancel, so it counts as false.
    return showMessageBox(text, MessageButtons::OkCancel, DefaultButton::Second) == MessageButton::Ok;
}

bool MsgRetryCancel(const QString &text)
{
    return showMessageBox(text, MessageButtons::RetryCancel, DefaultButton::Second) == MessageButton::Retry;
}

bool MsgYesNo(const QString &text)
{
    // Yes is the default button, yet closing the box answers No.
    return showMessageBox(text, MessageButtons::YesNo) == MessageButton::Yes;
}

MessageButton MsgYesNoCancel(const QString &text)
{
    return showMessageBox(text, MessageButtons::YesNoCancel);
}

void noticeFileFindings(const std::vector<FileFinding> &findings)
{
    for (const FileFinding &found : findings)
        MsgNotice(fileFindingText(found));
}

bool noticeSettingsWrites(const std::vector<WriteResult> &writes, bool tellFailures)
{
    QStringList failedFiles;
    for (const WriteResult &written : writes) {
        // Findings are told for every write, even a repeated failure of a file already named.
        noticeFileFindings(written.findings);
        // Failures of A, A and B give two notices, one for each path.
        if (written || failedFiles.contains(written.path))
            continue;
        // Noted before tellFailures is looked at, so the result is true even when the failure is
        // not told.
        failedFiles << written.path;
        if (tellFailures)
            MsgNotice(fileNotSavedText(written.path, written.reason));
    }
    return !failedFiles.isEmpty();
}
