#pragma once
// The help of the script tool, the whole program's and each subcommand's, made
// from the command table.

#include <QString>

struct ToolCommand;

// The program's help: what it does, its subcommands, options and exit statuses.
QString programHelp();
// A subcommand's help: its synopsis, what it does, the options and exit statuses.
QString commandHelp(const ToolCommand &command);
