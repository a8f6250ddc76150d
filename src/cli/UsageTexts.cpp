// The help texts of the script tool.
#include "cli/UsageTexts.h"

#include <QStringList>

namespace {

struct CommandHelp {
    const char *name;
    const char *synopsis;
    const char *text;
};

const CommandHelp Commands[] = {
    {"list", "list [--json]",
     "The channels in file order: a '*' marks the default channel, then name and type."},
    {"show", "show NAME [--json]",
     "The channel's name, type and description, and every attribute of its type\n"
     "with its value, or its default marked '(default)'."},
    {"get", "get NAME KEY [--no-default] [--json]",
     "One value: Name, Type, Description or an attribute key of the channel's type.\n"
     "An attribute that is not set prints its default, or nothing with --no-default."},
    {"set", "set NAME KEY=VALUE... [--force]",
     "Sets the description or attributes; an empty VALUE unsets an attribute. Blanks\n"
     "around a value, which the file does not keep, are left out, and that is said."},
    {"add", "add NAME TYPE [KEY=VALUE...] [--force]",
     "Adds a channel at the top of the list, where the editor adds one typed on\n"
     "its empty first line. TYPE is *WinPort, *TCP/IP or *LocalPort.\n"
     "An empty NAME takes the name the editor proposes (Channel1, Channel2, ...)."},
    {"rename", "rename OLD NEW [--force]",
     "Renames a channel; the default channel follows its new name. An empty NEW,\n"
     "or one of blanks, is refused: a channel needs a name."},
    {"delete", "delete NAME...",
     "Deletes the channels; without the default channel, the first becomes it. A\n"
     "name given twice is bad usage."},
    {"default", "default NAME", "Makes the channel the default channel."},
    {"server", "server [on|off] [--json]", "Shows or sets \"Act as server\"."},
    {"log", "log [off|fails|on] [--json]",
     "Shows or sets the communication log mode: off (do not log any messages), fails\n"
     "(log erroneous messages only), on (log all messages)."},
    {"check", "check [--json]",
     "Reports every problem of the file, a line each: line number, channel and\n"
     "message; and whether the start-up repair would change the file. Exit status 0\n"
     "only when there is none."},
    {"repair", "repair [--dry-run]",
     "Runs the editor's start-up repair (channels of unknown type removed, a network\n"
     "channel added when there is none, the revision recorded), keeping the file as\n"
     "it was as VEZuzi.Ini.bak. With --dry-run it prints the change as a unified\n"
     "diff and writes nothing. A file that begins with more than one byte-order mark\n"
     "is left as it is, the marks named; a repair that cannot write the file leaves\n"
     "no backup behind."},
    {"export", "export [NAME...] [--json]",
     "Writes the channels (all, or those named) in the clipboard text the editor's\n"
     "Copy makes; with --json as a list of objects of the keys set. A channel that\n"
     "holds a control character, which the text cannot carry and import refuses, is\n"
     "named and nothing is exported; --json carries every character."},
    {"import", "import [--force] [--partial] [--copy-files]",
     "Reads channels in the clipboard text from standard input and adds them at the\n"
     "top of the list as Paste does: a name that is taken is counted up (Main ->\n"
     "Main1). Every channel is checked first: one that a rule refuses, or that finds\n"
     "no room in the list, is named and nothing is imported (exit status 1). With\n"
     "--partial the others are imported, and the exit status is 1 all the same,\n"
     "with what was left out named. The names taken are printed. A text that asks\n"
     "to copy files (CopyFile sections) is refused whole, with each copy named,\n"
     "unless --copy-files is given. With it, each copy is listed on standard error\n"
     "before anything is copied or written; then the channels are added and the\n"
     "files copied in the text's order, as Paste does. A problem of a copy is told\n"
     "on standard error; a write-protected file is not retried. A single file that\n"
     "cannot be copied leaves the rest to go on; a file of a pattern that cannot be\n"
     "copied, or a CopyFile section that cannot run, stops the import there: the\n"
     "channels added before it are written, those after it are named as left out.\n"
     "The exit status is then 4 when a file could not be copied, 1 when a section\n"
     "could not run."},
    {"apply", "apply [FILE|-] [--dry-run] [--diff] [--json] [--force]",
     "Makes the file hold the desired state that FILE (or standard input) gives as\n"
     "JSON, in one take of the lock and one write; a file that holds it already is\n"
     "neither locked nor written. The JSON is what 'export --json' prints, a list of\n"
     "channels, or an object:\n"
     "  {\"channels\": [...], \"default\": NAME, \"server\": \"on\"|\"off\",\n"
     "   \"log\": \"off\"|\"fails\"|\"on\"}\n"
     "A channel is an object of the file's keys (Name, which finds it, Type,\n"
     "Description, the attribute keys of its type) with text, a whole number or null,\n"
     "and \"State\": \"absent\" to delete it, \"Default\": true or false. A key left\n"
     "out stays as it is; null returns it to its default. A channel that does not\n"
     "exist is added at the top of the list (its Type is needed); a channel's type\n"
     "is not changed. Values are compared as the editor writes them (com5 is Com5),\n"
     "and every change is checked as set, add, delete, default, server and log check\n"
     "it: one refusal writes nothing. The changes are printed a line each.\n"
     "  --dry-run  writes nothing; prints what would change\n"
     "  --diff     prints the change as a unified diff of the file instead\n"
     "  --json     prints {\"changed\": ..., \"changes\": [...], \"diff\": {\"before\": ...,\n"
     "             \"after\": ...}, \"channels\": [...], \"default\", \"server\", \"log\"}"},
};

const char *const Common =
    "Options (each command takes those its synopsis names, and --win, --file, --help):\n"
    "  --win DIR       the folder that holds VEZuzi.Ini (instead of VELMORA_WIN)\n"
    "  --file PATH     the configuration file itself (none in /dev or /proc)\n"
    "  --wait SECONDS  a changing command waits this long for the file's lock, a\n"
    "                  reading one (5 without it) for another program's save to end\n"
    "  --json          reading commands print JSON\n"
    "  --copy-files    import makes the file copies the text asks for\n"
    "  --partial       import adds the channels that pass, leaving out the others\n"
    "  --force         answer OK where the editor asks (a name with characters other\n"
    "                  than A-Z, 0-9 and _, a port outside Com1 - Com256, a host that\n"
    "                  is no valid IP address, characters the file cannot hold)\n"
    "  --help          this help, or a command's\n"
    "\n"
    "Control characters from the file (ESC, BEL, NUL ...) are printed as \\xNN (\\x1B),\n"
    "a tab as a tab; --json writes every text exactly.\n"
    "\n"
    "Exit status:\n"
    "  0  done (check: the file is clean)\n"
    "  1  a rule refused the change, a channel was not found, or check found problems\n"
    "  2  bad usage\n"
    "  3  the file is locked by another program (the editor or a script), or is\n"
    "     being saved by another for the whole wait of a reading command\n"
    "  4  the file could not be read or written, or standard output could not be\n"
    "     written (a reader that has gone away ends the run by SIGPIPE, quietly)\n";

}   // namespace

QString programHelp()
{
    QString text = QStringLiteral(
        "Usage: vezuzi COMMAND [OPTION...] [OPERAND...]\n"
        "Lists, shows, changes, checks and repairs the channels of the communication\n"
        "driver's configuration VEZuzi.Ini by the editor's rules, under its lock.\n\nCommands:\n");
    for (const CommandHelp &command : Commands)
        text += QStringLiteral("  ") + QString::fromUtf8(command.synopsis) + QLatin1Char('\n');
    return text + QLatin1Char('\n') + QString::fromUtf8(Common);
}

std::optional<QString> commandHelp(const QString &name)
{
    for (const CommandHelp &command : Commands) {
        if (name == QLatin1String(command.name))
            return QStringLiteral("Usage: vezuzi ") + QString::fromUtf8(command.synopsis)
                   + QStringLiteral("\n") + QString::fromUtf8(command.text) + QStringLiteral("\n\n")
                   + QString::fromUtf8(Common);
    }
    return std::nullopt;
}
