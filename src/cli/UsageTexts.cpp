// The help texts of the script tool.
#include "cli/UsageTexts.h"

#include "cli/CommandTable.h"

#include <QStringList>

namespace {

// Where an option's help begins, after its synopsis.
constexpr int HelpColumn = 18;

// The numbers are plain text here, so a change to the values of ExitStatus has to be repeated by
// hand in these lines.
const char *const ExitStatuses =
    "Exit status:\n"
    "  0  done (check: the file is clean)\n"
    "  1  a rule refused the change, a channel was not found, or check found problems\n"
    "  2  bad usage\n"
    "  3  the file is locked by another program (the editor or a script), or is\n"
    "     being saved by another for the whole wait of a reading command\n"
    "  4  the file could not be read or written, or standard output could not be\n"
    "     written (a reader that has gone away ends the run by SIGPIPE, quietly)\n";

// How text output shows what a terminal would take as a command.
const char *const ControlCharacters =
    "Control characters from the file (ESC, BEL, NUL ...), and the bytes of a UTF-8\n"
    "file that are no UTF-8, are printed as \\xNN (\\x1B, \\xE9); a tab stays a tab.\n"
    "--json writes every character exactly, in JSON's escapes.\n";

// The options, a synopsis and its help each, and the exit statuses.
QString commonText()
{
    const QStringList &common = CommandTable::commonOptions();
    QStringList named;
    for (const QString &name : common)
        named << QStringLiteral("--") + name;
    // The last name is joined with "and", the others with commas: a, b and c give "--a, --b and
    // --c". At least one common option must exist, since last() may not be called on an empty
    // list.
    QString text = QStringLiteral("Options (each command takes those its synopsis names, and\n")
                   + named.mid(0, named.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
                   + named.last() + QStringLiteral("):\n");
    const QString indent(HelpColumn, QLatin1Char(' '));
    for (const ToolOption &option : CommandTable::options()) {
        QString head = QStringLiteral("  ") + option.synopsis();
        if (!option.shortName.isEmpty())
            head += QStringLiteral(", -") + option.shortName;
        // A head of up to 16 characters is padded to column 18, which leaves at least two spaces
        // before the help. From 17 characters on, the help starts on the next line, indented by
        // the same 18.
        head =
            head.size() < HelpColumn - 1 ? head.leftJustified(HelpColumn) : head + QLatin1Char('\n') + indent;
        // Each line break inside the help is followed by the indent, so that its further lines
        // stand under the first. The replacement works on a temporary string and leaves the
        // table's text as it is.
        text += head + QString(option.help).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent)
                + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + QString::fromUtf8(ControlCharacters) + QLatin1Char('\n')
           + QString::fromUtf8(ExitStatuses);
}

}   // namespace

// The command lines come from the table on each call and in its order, so a command added there
// shows up here by itself.
QString programHelp()
{
    QString text = QStringLiteral(
        "Usage: vezuzi COMMAND [OPTION...] [OPERAND...]\n"
        "       vezuzi --help | --version\n"
        "Lists, shows, changes, checks and repairs the channels of the communication\n"
        "driver's configuration VEZuzi.Ini by the editor's rules, under its lock.\n\nCommands:\n");
    for (const ToolCommand &command : CommandTable::commands())
        text += QStringLiteral("  ") + command.synopsis() + QLatin1Char('\n');
    return text + QLatin1Char('\n') + commonText();
}

// The option list is the whole program's, whichever command is asked about; the synopsis in the
// first line tells which of them this command takes.
QString commandHelp(const ToolCommand &command)
{
    return QStringLiteral("Usage: vezuzi ") + command.synopsis() + QLatin1Char('\n') + command.help
           + QStringLiteral("\n\n") + commonText();
}
