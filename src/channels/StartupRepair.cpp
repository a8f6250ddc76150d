// The start-up repair, with the notice of a failure.
#include "channels/StartupRepair.h"

#include "config/ConfigFileRepair.h"
#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"

bool startupRepair()
{
    const RepairResult result = StartupCheck();
    noticeFileFindings(result.fileFindings);
    if (!result.message.isEmpty())
        MsgNotice(result.message);
    // Channels the repair took out of the file are never dropped unsaid: one
    // notice lists every change and where the file as it was is kept.
    if (result.outcome == RepairOutcome::Repaired && !result.removedChannels.isEmpty())
        MsgNotice(QStringLiteral("The start-up check changed the configuration file:") + CrLf
                  + repairChangeTexts(result).join(CrLf));
    return result.ok();
}
