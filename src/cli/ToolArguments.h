#pragma once
// The command line of the script tool as a command reads it: the subcommand, its
// operands and the options given (ToolCommandLine reads it by the command table).

#include <QSet>
#include <QString>
#include <QStringList>

// The exit statuses a script tells apart.
enum class ExitStatus {
    Done = 0,   // done; for check: the file is clean
    Refused = 1,   // a rule refused the change, a channel was not found, or check found problems
    Usage = 2,   // the command line is wrong
    Locked = 3,   // another program holds the lock on the file
    FileError = 4,   // the file, or standard output, could not be read or written
};

struct ToolArguments {
    QString command;
    QStringList operands;
    // The options given, by their long name without the dashes ("json", "win").
    QSet<QString> given;
    QString win;
    QString file;
    int waitMs = 0;

    bool has(const QString &option) const { return given.contains(option); }
};
