#pragma once
// Logical paths: "Alias:\rest" resolves to the folder named by the environment
// variable VELMORA_<ALIAS> (VELMORA_WIN, VELMORA_PROD), or the default when it is
// unset or empty: Win: is $XDG_CONFIG_HOME/velmora/Win (~/.config/velmora/Win);
// Prod: is <program folder>/../share/zaderadododar-ezaz/Prod when that exists,
// else the installed data folder's Prod when that exists, else the build tree's
// Prod.
// An alias is a letter followed by one or more letters, digits or '_' (so a drive
// letter is none). Backslashes become '/'. Below the alias folder each existing
// file or folder is found whatever the letter case of the name given; from the
// first name that does not exist on, the given spelling is kept. A trailing
// separator is kept. A path without an alias, or with an alias that has no
// folder, is only normalised (backslashes become '/').

#include <QString>

// The flags are those the callers pass (0, 0x80000000 for the document,
// 0x80000001 for a program); the resolution is the same for all of them.
QString PhysicalPath(const QString &logicalPath, quint32 flags = 0);
// The folder an alias stands for ("Win", "Prod"; letter case ignored); empty for
// an alias that has neither an environment variable nor a default.
QString aliasFolder(const QString &alias);
