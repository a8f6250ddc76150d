#pragma once
// The script tool's command line, read by the command table and answered: the
// command run, its help or the program's, the version, or a usage error (exit
// status 2). Options may stand before or after the subcommand; "--" ends them.

#include "cli/ToolArguments.h"

#include <QStringList>

// Runs what the arguments after the program's name ask for.
ExitStatus runToolCommandLine(const QStringList &arguments);
