// Whether a process runs: the POSIX side, a signal 0 that only asks.
#include "core/RunningProcess.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

bool processRunning(qint64 processId)
{
    if (processId <= 0 || processId != qint64(pid_t(processId)))
        return false;
    // A process of another user answers "not permitted", which still says it runs.
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}
