#pragma once
// Whether a process of this machine still runs: a file kept by a program that
// is still at work is not another session's leftover.

#include <QtGlobal>

// True while a process with the id runs on this machine, whoever's it is.
bool processRunning(qint64 processId);
