// File copy problems told in message boxes.
#include "desktop/messages/CopyMessages.h"

#include "desktop/messages/MessageBoxes.h"

const CopyReporter &messageBoxReporter()
{
    static const CopyReporter reporter{[](const QString &text) { MsgNotice(text); },
                                       [](const QString &question) { return MsgRetryCancel(question); }};
    return reporter;
}
