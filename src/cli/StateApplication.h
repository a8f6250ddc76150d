#pragma once
// Bringing the configuration read into a session to a desired state, by the
// same rules as the commands that change one thing: each channel given is
// deleted as delete does, added as add does or changed as set does, then the
// default channel is made as default makes it and the server flag and the log
// mode set as server and log set them. Values are compared as the file would
// hold them once written (the canonical forms of the checks, in the file's
// encoding), so that a channel already as desired is left alone, unchecked.

#include "cli/ConfigSession.h"
#include "cli/DesiredState.h"
#include "cli/ToolArguments.h"

#include <QString>
#include <QStringList>

struct StateOutcome {
    // Done, also when nothing is to change; Refused after the refusal was said on
    // standard error; Usage with `usage` saying what is wrong.
    ExitStatus status = ExitStatus::Done;
    QString usage;
    // A line for each change made to the records, in the order made.
    QStringList changes;
};

// Changes the session's records, not the file; the first refusal ends it, and
// what was changed before it is not to be written.
[[nodiscard]] StateOutcome bringToState(ConfigSession &session, const DesiredState &state, bool force);
