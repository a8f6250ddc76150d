// The start-up repair, with the notice of a failure.
#include "StartupRepair.h"

#include "ConfigFileRepair.h"
#include "MessageBoxes.h"

bool startupRepair()
{
    const RepairResult result = StartupCheck();
    noticeFileFindings(result.fileFindings);
    if (!result.message.isEmpty())
        MsgNotice(result.message);
    return result.ok();
}
