// The table of the script tool's commands and options.
#include "cli/CommandTable.h"

#include "cli/DriverSettingChoices.h"
#include "cli/ToolCommands.h"

#include <algorithm>

namespace {

// Holds the commands and options as data and answers lookups in them. The two tables are tied
// together by option names alone: a command lists the names it takes, and its synopsis finds each
// one through findOption. Each table is built on its first use and kept until the program ends, so
// the pointers that find and findOption return can be held on to. The names below are constants
// because both tables use them, and a name spelled differently in one of them would no longer
// match.
const QString Json = QStringLiteral("json");
const QString Wait = QStringLiteral("wait");
const QString Force = QStringLiteral("force");
const QString DryRun = QStringLiteral("dry-run");
const QString Partial = QStringLiteral("partial");

// The entries are filled by position: long name, short name, value name, help. An empty value name
// makes the option stand alone, so only win, file and wait take a value here. A new option also
// has to be named in the list of each command that takes it, or in commonOptions when all take it.
QList<ToolOption> buildOptions()
{
    return {
        {QStringLiteral("win"), QString(), QStringLiteral("DIR"),
         QStringLiteral("the folder that holds VEZuzi.Ini (instead of VELMORA_WIN)")},
        {QStringLiteral("file"), QString(), QStringLiteral("PATH"),
         QStringLiteral("the configuration file itself (none in /dev or /proc)")},
        {Wait, QString(), QStringLiteral("SECONDS"),
         QStringLiteral("a changing command waits this long for the file's lock, a\n"
                        "reading one (5 without it) for another program's save to end")},
        {Json, QString(), QString(), QStringLiteral("reading commands, and apply, print JSON")},
        {QStringLiteral("no-default"), QString(), QString(),
         QStringLiteral("get prints nothing for an attribute that is not set")},
        {DryRun, QString(), QString(),
         QStringLiteral("repair and apply write nothing; they print the change")},
        {QStringLiteral("diff"), QString(), QString(),
         QStringLiteral("apply prints the change as a unified diff of the file")},
        {QStringLiteral("copy-files"), QString(), QString(),
         QStringLiteral("import makes the file copies the text asks for")},
        {Partial, QString(), QString(),
         QStringLiteral("import adds the channels that pass, leaving out the others")},
        {Force, QString(), QString(),
         QStringLiteral("answer OK where the editor asks (a name with characters other\n"
                        "than A-Z, 0-9 and _, a port outside Com1 - Com256, a host that\n"
                        "is no valid IP address, characters the file cannot hold)")},
        {QStringLiteral("help"), QStringLiteral("h"), QString(), QStringLiteral("this help, or a command's")},
        {QStringLiteral("version"), QString(), QString(), QStringLiteral("the program's version")},
    };
}

// "at most one of on, off": the words of a driver-wide setting.
QString atMostOneOf(const DriverSettingChoices &choices)
{
    // The words are read from the setting's choices, while the synopsis next to it in the table,
    // such as "[on|off]", is written out by hand. A change of the choices therefore has to be made
    // in the synopsis and the help text too.
    return QStringLiteral("at most one of ") + choices.words.join(QStringLiteral(", "));
}

// The entries are filled by position, in the order of ToolCommand's fields: name, fewest and most
// operands, the text for a usage error, operand synopsis, options, help, operand kinds, function.
// A field added in the middle of the struct must be added at the same place in every entry. The
// order of a command's options is the order in which its synopsis shows them.
QList<ToolCommand> buildCommands()
{
    using K = OperandKind;
    // The value is -1, which takesOperands tests for before it compares with the upper bound. For
    // set, with at least 2 operands, a count of 1 is refused while 2 and 9 both pass.
    const int any = ToolCommand::AnyNumber;
    const QString none = QStringLiteral("no operands");
    // The list of operand kinds may be shorter than the operands a command takes, because its last
    // kind repeats. For set it is Channel, Assignment: the first operand is a channel, and the
    // second and all later ones are assignments. A new name is given as Other, as in add and for
    // the second operand of rename, since no existing channel fits there. In add the type stands
    // second, ahead of the assignments whose keys depend on it.
    return {
        {QStringLiteral("list"),
         0,
         0,
         none,
         QString(),
         {Wait, Json},
         QStringLiteral("The channels in file order: a '*' marks the default channel, then name and type."),
         {},
         listCommand},
        {QStringLiteral("show"),
         1,
         1,
         QStringLiteral("one channel name"),
         QStringLiteral("NAME"),
         {Wait, Json},
         QStringLiteral("The channel's name, type and description, and every attribute of its type\n"
                        "with its value, or its default marked '(default)'."),
         {K::Channel},
         showCommand},
        {QStringLiteral("get"),
         2,
         2,
         QStringLiteral("a channel name and a key"),
         QStringLiteral("NAME KEY"),
         {Wait, QStringLiteral("no-default"), Json},
         QStringLiteral("One value: Name, Type, Description or an attribute key of the channel's type.\n"
                        "An attribute that is not set prints its default, or nothing with --no-default."),
         {K::Channel, K::Key},
         getCommand},
        {QStringLiteral("keys"),
         0,
         1,
         QStringLiteral("at most one type"),
         QStringLiteral("[TYPE]"),
         {Json},
         QStringLiteral("The attribute keys of each channel type (or of TYPE: *WinPort, *TCP/IP or\n"
                        "*LocalPort), a line each: key, title, default and the values its check allows."),
         {K::Type},
         keysCommand},
        {QStringLiteral("set"),
         2,
         any,
         QStringLiteral("a channel name and one or more KEY=VALUE"),
         QStringLiteral("NAME KEY=VALUE..."),
         {Wait, Force},
         QStringLiteral("Sets the description or attributes; an empty VALUE unsets an attribute. Blanks\n"
                        "around a value, which the file does not keep, are left out, and that is said."),
         {K::Channel, K::Assignment},
         setCommand},
        {QStringLiteral("add"),
         2,
         any,
         QStringLiteral("a channel name, a type and any KEY=VALUE"),
         QStringLiteral("NAME TYPE [KEY=VALUE...]"),
         {Wait, Force},
         QStringLiteral("Adds a channel at the top of the list, where the editor adds one typed on\n"
                        "its empty first line. TYPE is *WinPort, *TCP/IP or *LocalPort.\n"
                        "An empty NAME takes the name the editor proposes (Channel1, Channel2, ...)."),
         {K::Other, K::Type, K::Assignment},
         addCommand},
        {QStringLiteral("rename"),
         2,
         2,
         QStringLiteral("the old and the new name"),
         QStringLiteral("OLD NEW"),
         {Wait, Force},
         QStringLiteral("Renames a channel; the default channel follows its new name. An empty NEW,\n"
                        "or one of blanks, is refused: a channel needs a name."),
         {K::Channel, K::Other},
         renameCommand},
        {QStringLiteral("delete"),
         1,
         any,
         QStringLiteral("one or more channel names"),
         QStringLiteral("NAME..."),
         {Wait},
         QStringLiteral("Deletes the channels; without the default channel, the first becomes it. A\n"
                        "name given twice is bad usage."),
         {K::Channel},
         deleteCommand},
        {QStringLiteral("default"),
         1,
         1,
         QStringLiteral("one channel name"),
         QStringLiteral("NAME"),
         {Wait},
         QStringLiteral("Makes the channel the default channel."),
         {K::Channel},
         defaultCommand},
        {QStringLiteral("server"),
         0,
         1,
         atMostOneOf(DriverSettingChoices::server()),
         QStringLiteral("[on|off]"),
         {Wait, Json},
         QStringLiteral("Shows or sets \"Act as server\"."),
         {K::ServerWord},
         serverCommand},
        {QStringLiteral("log"),
         0,
         1,
         atMostOneOf(DriverSettingChoices::log()),
         QStringLiteral("[off|fails|on]"),
         {Wait, Json},
         QStringLiteral("Shows or sets the communication log mode: off (do not log any messages), fails\n"
                        "(log erroneous messages only), on (log all messages)."),
         {K::LogWord},
         logCommand},
        {QStringLiteral("check"),
         0,
         0,
         none,
         QString(),
         {Wait, Json},
         QStringLiteral("Reports every problem of the file, a line each: line number, channel and\n"
                        "message; and whether the start-up repair would change the file. Exit status 0\n"
                        "only when there is none."),
         {},
         checkCommand},
        {QStringLiteral("repair"),
         0,
         0,
         none,
         QString(),
         {Wait, DryRun},
         QStringLiteral("Runs the editor's start-up repair (channels of unknown type removed, a network\n"
                        "channel added when there is none, the revision recorded), keeping the file as\n"
                        "it was as VEZuzi.Ini.bak. With --dry-run it prints the change as a unified\n"
                        "diff and writes nothing. A file that begins with more than one byte-order mark\n"
                        "is left as it is, the marks named; a repair that cannot write the file leaves\n"
                        "no backup behind."),
         {},
         repairCommand},
        {QStringLiteral("export"),
         0,
         any,
         none,
         QStringLiteral("[NAME...]"),
         {Wait, Json},
         QStringLiteral("Writes the channels (all, or those named) in the clipboard text the editor's\n"
                        "Copy makes; with --json as a list of objects of the keys set. A channel that\n"
                        "holds a control character, which the text cannot carry and import refuses, is\n"
                        "named and nothing is exported; --json carries every character."),
         {K::Channel},
         exportCommand},
        {QStringLiteral("import"),
         0,
         0,
         QStringLiteral("no operands; it reads standard input"),
         QString(),
         {Wait, Force, Partial, QStringLiteral("copy-files")},
         QStringLiteral("Reads channels in the clipboard text from standard input and adds them at the\n"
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
                        "could not run."),
         {},
         importCommand},
        {QStringLiteral("apply"),
         0,
         1,
         QStringLiteral("one file of JSON, or - for standard input"),
         QStringLiteral("[FILE|-]"),
         {Wait, DryRun, QStringLiteral("diff"), Json, Force},
         QStringLiteral(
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
             "             \"after\": ...}, \"channels\": [...], \"default\", \"server\", \"log\"}"),
         {K::JsonFile},
         applyCommand},
        {QStringLiteral("help"),
         0,
         1,
         QStringLiteral("at most one command"),
         QStringLiteral("[COMMAND]"),
         {},
         QStringLiteral("The program's help, or the command's, as --help prints it."),
         {K::Command},
         helpCommand},
    };
}

// The entry of a table by its name, or nothing.
template <typename Entry> const Entry *entryNamed(const QList<Entry> &table, const QString &name)
{
    // The comparison is exact, letter case included, so "List" does not find list. The first match
    // is taken, which means a second entry of the same name would never be reached.
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Entry &entry) { return entry.name == name; });
    // The pointer leads into the table that was passed in, so the table must outlive it. The two
    // static tables do; a list built for the call would not.
    return found == table.end() ? nullptr : &*found;
}

}   // namespace

QString ToolOption::synopsis() const
{
    // The parentheses around the choice are needed because + binds more tightly than the question
    // mark. An option without a value adds an empty text, so no blank trails behind its name.
    return QStringLiteral("--") + name + (takesValue() ? QLatin1Char(' ') + valueName : QString());
}

// Joins the name, the operands and the command's own options with single blanks. For list, which
// has no operands and takes wait and json, the parts are "list", "[--wait SECONDS]" and
// "[--json]", giving "list [--wait SECONDS] [--json]". The options every command takes are not
// shown, as they are not in its list.
QString ToolCommand::synopsis() const
{
    QStringList parts{name};
    // An empty part would still be joined and leave two blanks in a row after the name.
    if (!operandSynopsis.isEmpty())
        parts << operandSynopsis;
    for (const QString &option : options) {
        // A name that the option table does not hold is left out without a word, so a misspelled
        // entry shows up only as an option missing from the synopsis.
        if (const ToolOption *known = CommandTable::findOption(option))
            parts << QLatin1Char('[') + known->synopsis() + QLatin1Char(']');
    }
    return parts.join(QLatin1Char(' '));
}

// Gives the last kind for every index past the end of the list. With the three kinds of add, index
// 1 is Type, and index 7 becomes min(7, 2) = 2, which is Assignment. The index must not be
// negative, and it is not compared with maxOperands: index 4 of get still answers Key, so a caller
// that cares about the count asks takesOperands.
OperandKind ToolCommand::operandKind(int index) const
{
    // Commands such as list have no kinds at all. Without this return the index below would become
    // -1, which is outside the list.
    if (operands.isEmpty())
        return OperandKind::Other;
    // The type is named because index is an int and size() a qsizetype; std::min cannot deduce one
    // type from two different ones.
    return operands.at(std::min<qsizetype>(index, operands.size() - 1));
}

namespace CommandTable {

const QList<ToolCommand> &commands()
{
    // Built once, on the first call, and never changed afterwards. The entries use the name
    // constants at the top of this file, which are set up at program start, so the initialiser of
    // a static object in another file should not call this: those names might not be ready yet.
    static const QList<ToolCommand> table = buildCommands();
    return table;
}

// An unknown name gives a null pointer, which the caller has to test before it uses the entry.
const ToolCommand *find(const QString &name)
{
    return entryNamed(commands(), name);
}

const QList<ToolOption> &options()
{
    // Kept apart from the command table, whose entries carry option names and no pointers. Neither
    // table needs the other while it is being built, so it does not matter which is asked for
    // first.
    static const QList<ToolOption> table = buildOptions();
    return table;
}

// Only long names are compared. "wait" is found, but "--wait" is not, and neither is the short
// name "h": dashes and short names must be dealt with before the call.
const ToolOption *findOption(const QString &name)
{
    return entryNamed(options(), name);
}

const QStringList &commonOptions()
{
    // These names also need their entries in buildOptions, where their help and value names stand.
    // They are left out of the commands' own lists; otherwise each synopsis would repeat them.
    static const QStringList common = {QStringLiteral("win"), QStringLiteral("file"), QStringLiteral("help"),
                                       QStringLiteral("version")};
    return common;
}

}   // namespace CommandTable
