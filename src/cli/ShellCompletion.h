#pragma once
// The answers of the program to its bash completion, as git and nmcli give them:
// the completion hands over the command line up to the cursor, and the program
// offers what fits there by its command table and the configuration file named
// on the line (commands, options, channel names, types, keys), each escaped for
// the shell, so that a name with a blank or a quote completes to one word.
//
//   vezuzi __complete WORDBREAKS LINE
//
// LINE is the command line up to the cursor (COMP_LINE up to COMP_POINT),
// WORDBREAKS the characters at which bash starts the text it completes
// (COMP_WORDBREAKS). The first line of the answer says what the completion is to
// do:
//
//   words    offer the lines that follow
//   nospace  offer them, with no blank after the one taken (KEY=)
//   files    offer bash's own file names for the text on the second line
//   dirs     the same for folders
//
// Each word offered stands for the text bash completes (the word at the cursor
// after its last word break, or after the quote left open), escaped as that
// text is quoted: with backslashes, inside double quotes or inside single
// quotes. A name that holds a control character is not offered.

#include "cli/ToolArguments.h"

#include <QString>
#include <QStringList>

namespace ShellCompletion {

// The hidden command that the completion runs.
inline const QString Command = QStringLiteral("__complete");

// Prints the answer for the arguments after the command.
ExitStatus answer(const QStringList &arguments);

}   // namespace ShellCompletion
