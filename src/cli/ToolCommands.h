#pragma once
// The subcommands of the script tool, one function each: each reads what it
// needs from the command line, says what it has to say and returns its exit
// status.

#include "cli/ToolArguments.h"

ExitStatus listCommand(const ToolArguments &args);
ExitStatus showCommand(const ToolArguments &args);
ExitStatus getCommand(const ToolArguments &args);
ExitStatus keysCommand(const ToolArguments &args);
ExitStatus serverCommand(const ToolArguments &args);
ExitStatus logCommand(const ToolArguments &args);

ExitStatus setCommand(const ToolArguments &args);
ExitStatus addCommand(const ToolArguments &args);
ExitStatus renameCommand(const ToolArguments &args);
ExitStatus deleteCommand(const ToolArguments &args);
ExitStatus defaultCommand(const ToolArguments &args);

ExitStatus checkCommand(const ToolArguments &args);
ExitStatus repairCommand(const ToolArguments &args);

ExitStatus exportCommand(const ToolArguments &args);
ExitStatus importCommand(const ToolArguments &args);

ExitStatus applyCommand(const ToolArguments &args);

ExitStatus helpCommand(const ToolArguments &args);

// Says what is wrong with the command line of a subcommand, and where its help is.
ExitStatus usageError(const ToolArguments &args, const QString &what);
