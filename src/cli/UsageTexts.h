#pragma once
// The help of the script tool: the whole program's, and each subcommand's.

#include <QString>
#include <optional>

// The program's help: what it does, its subcommands, options and exit statuses.
QString programHelp();
// A subcommand's help; nothing for a name that is no subcommand.
std::optional<QString> commandHelp(const QString &command);
