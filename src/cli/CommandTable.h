#pragma once
// The commands of the script tool, one entry each: its name, how many operands it
// takes, its options, its synopsis and help, what its operands are (for the
// completion) and the function that runs it. The parsing of the command line,
// the help texts, the bash completion and the manual page's test all read this
// table, so that none of them can name a command or an option the others do not.

#include "cli/ToolArguments.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An option, by its long name without the dashes.
struct ToolOption {
    QString name;
    // The short name ("h"), or empty.
    QString shortName;
    // What its value is called in the help ("SECONDS"); empty for an option that
    // stands alone.
    QString valueName;
    // Its help, one or more lines.
    QString help;

    bool takesValue() const { return !valueName.isEmpty(); }
    // "--wait SECONDS", "--json".
    QString synopsis() const;
};

// What an operand is, so that the completion offers what fits there.
enum class OperandKind {
    Other,   // nothing to offer: a new name, a file of channels on standard input
    Channel,   // the name of a channel of the file
    Type,   // a channel type of the catalogue
    Key,   // a key of the channel the first operand names
    Assignment,   // KEY=VALUE for the channel the first operand names
    ServerWord,   // on, off
    LogWord,   // off, fails, on
    JsonFile,   // a file of JSON, or - for standard input
    Command,   // the name of a command
};

struct ToolCommand {
    // Operands without an upper bound.
    static constexpr int AnyNumber = -1;

    QString name;
    int minOperands = 0;
    int maxOperands = 0;   // or AnyNumber
    // What a usage error says the command takes ("a channel name and a key").
    QString operandsText;
    // The operands in the synopsis ("NAME KEY=VALUE..."); the options follow them.
    QString operandSynopsis;
    // The command's own options, beside those every command takes.
    QStringList options;
    // What the command does: the paragraph of its help.
    QString help;
    // What each operand is, in order; the last one stands for every further one.
    QList<OperandKind> operands;
    std::function<ExitStatus(const ToolArguments &)> run;

    // "get NAME KEY [--json] [--no-default]": the operands, then every option of its own.
    QString synopsis() const;
    // What the operand at `index` (from 0) is.
    OperandKind operandKind(int index) const;
    bool takesOperands(int count) const
    {
        return count >= minOperands && (maxOperands == AnyNumber || count <= maxOperands);
    }
};

namespace CommandTable {

// The commands, in the order the help lists them.
const QList<ToolCommand> &commands();
// The command of that name, or nothing.
const ToolCommand *find(const QString &name);
// Every option, in the order the help lists them.
const QList<ToolOption> &options();
// The option of that long name, or nothing.
const ToolOption *findOption(const QString &name);
// The options every command takes besides its own (--win, --file, --help, --version).
const QStringList &commonOptions();

}   // namespace CommandTable
