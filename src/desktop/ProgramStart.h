#pragma once
// Starting another program. The program runs detached from the editor and gets its
// arguments as a list: no shell ever reads them.

#include <QString>
#include <QStringList>

// Starts a program detached, in the given working folder, with the arguments as
// they are. A program that cannot be started is reported once with a notice: one
// that is not there is "not installed" and the notice names where it was looked
// for; otherwise the notice names it and the reason. True when it started.
bool TAVfileStartApplication(const QString &program, const QStringList &arguments,
                             const QString &workingFolder);
// Starts a program given by a logical path; an empty argument text lets a command
// with blanks split into program and arguments. True when it started.
bool StartProgram(const QString &command, const QString &arguments);
