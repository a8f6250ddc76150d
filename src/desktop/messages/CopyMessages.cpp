// File copy problems told in message boxes.
#include "CopyMessages.h"

#include "MessageBoxes.h"

const CopyReporter &messageBoxReporter()
{
    static const CopyReporter reporter{[](const QString &text) { MsgNotice(text); },
                                       [](const QString &question) { return MsgRetryCancel(question); }};
    return reporter;
}
