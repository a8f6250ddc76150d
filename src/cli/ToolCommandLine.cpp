// Reading the script tool's command line: a QCommandLineParser for the command
// named, with the options the table gives it, and the operands counted by the
// table.
#include "cli/ToolCommandLine.h"

#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "cli/UsageTexts.h"

#include <QCommandLineParser>
#include <cmath>

namespace {

const QString EndOfOptions = QStringLiteral("--");

// The subcommand's word: the first that is neither an option nor the value of one.
QString commandWord(const QStringList &arguments)
{
    // This scan runs before the parser, because the options the parser is to know depend on the
    // command found here.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // With nothing after the dashes, value() gives an empty string, which the caller treats as
        // a missing command.
        if (word == EndOfOptions)
            return arguments.value(i + 1);
        if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-"))
            return word;
        // `--file=x` carries its value, but in `--file x check` the x has to be skipped to reach
        // check. An option that the table does not know skips nothing.
        if (word.startsWith(EndOfOptions) && !word.contains(QLatin1Char('='))) {
            const ToolOption *option = CommandTable::findOption(word.mid(2));
            if (option && option->takesValue())
                ++i;
        }
    }
    return {};
}

// The word on the command line that gave an option the parser does not know.
QString optionWord(const QStringList &arguments, const QString &name)
{
    // The parser reports bare names, so the typed word is looked up again: the name foo finds
    // `--foo=1`, and the name y finds the cluster `-xyz`. The search stops at the end of the
    // options, as later words are operands.
    for (const QString &word : arguments) {
        if (word == EndOfOptions)
            break;
        if (word.startsWith(EndOfOptions)) {
            if (word.mid(2).section(QLatin1Char('='), 0, 0) == name)
                return word;
        } else if (word.startsWith(QLatin1Char('-')) && name.size() == 1 && word.mid(1).contains(name)) {
            return word;
        }
    }
    return EndOfOptions + name;
}

// For errors that are not tied to a command, so the hint leads to the program's help; usageError
// leads to the help of the command in `args`.
ExitStatus programUsageError(const QString &what)
{
    Console::err(QStringLiteral("vezuzi: ") + what);
    Console::err(QStringLiteral("Try 'vezuzi --help'."));
    return ExitStatus::Usage;
}

// Takes the values of the options given into the arguments; what is wrong with
// one, or nothing.
std::optional<QString> takeValues(const QCommandLineParser &parser, ToolArguments &args)
{
    // Reads `args.given`, so the options set have to be collected before this is called.
    for (const QString &name : {QStringLiteral("win"), QStringLiteral("file"), QStringLiteral("wait")}) {
        if (!args.has(name))
            continue;
        // When an option is repeated, the parser gives its last value.
        const QString value = parser.value(name);
        if (value.isEmpty())
            return EndOfOptions + name + QStringLiteral(" takes a value");
        if (name == QLatin1String("win")) {
            args.win = value;
        } else if (name == QLatin1String("file")) {
            args.file = value;
        } else {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            // A NaN would pass both range comparisons, hence the finite check; the upper bound
            // keeps the milliseconds within an int.
            if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 86400)
                return QStringLiteral("--wait takes a number of seconds from 0 to 86400, not '") + value
                       + QStringLiteral("'");
            args.waitMs = int(std::lround(seconds * 1000));
        }
    }
    return std::nullopt;
}

}   // namespace

ExitStatus usageError(const ToolArguments &args, const QString &what)
{
    Console::err(QStringLiteral("vezuzi ") + args.command + QStringLiteral(": ") + what);
    Console::err(QStringLiteral("Try 'vezuzi ") + args.command + QStringLiteral(" --help'."));
    return ExitStatus::Usage;
}

ExitStatus helpCommand(const ToolArguments &args)
{
    if (args.operands.isEmpty()) {
        Console::outRaw(programHelp().toUtf8());
        return ExitStatus::Done;
    }
    const ToolCommand *command = CommandTable::find(args.operands.first());
    if (!command)
        return usageError(args, QStringLiteral("there is no command '") + args.operands.first()
                                    + QStringLiteral("' (vezuzi --help lists them)"));
    Console::outRaw(commandHelp(*command).toUtf8());
    return ExitStatus::Done;
}

// The order of the checks decides what is told first: unknown options and parse errors, bad
// values, --version, a missing or unknown command, --help, misplaced options and last the operand
// count. So --help works for a command even when its operands are wrong.
ExitStatus runToolCommandLine(const QStringList &arguments)
{
    const QString word = commandWord(arguments);
    const ToolCommand *command = CommandTable::find(word);
    // A command's own options and those of every command; without a command,
    // every option, so that a word that is none is told as such.
    QStringList known;
    if (command) {
        known = CommandTable::commonOptions() + command->options;
    } else {
        for (const ToolOption &option : CommandTable::options())
            known << option.name;
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const QString &name : known) {
        // The result is used unchecked, so each name in a command's options and in the common ones
        // must have its entry in the option table.
        const ToolOption *option = CommandTable::findOption(name);
        QStringList names{option->name};
        if (!option->shortName.isEmpty())
            names.prepend(option->shortName);
        // An empty value name makes the parser treat the option as a flag; any other makes it take
        // a value.
        parser.addOption(QCommandLineOption(names, option->help, option->valueName));
    }
    // An option of another command is told once --help and --version have had
    // their say, as a usage error of the command.
    QStringList misplaced;
    // parse() reports failure to the caller, where process() would end the program itself. It
    // skips the first entry as the program's name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("vezuzi")} + arguments)) {
        for (const QString &name : parser.unknownOptionNames()) {
            if (!CommandTable::findOption(name))
                return programUsageError(QStringLiteral("unknown option ") + optionWord(arguments, name));
            misplaced << name;
        }
        // The parse failed without an unknown name, for instance because the line ends at `--wait`
        // and its value is missing.
        if (misplaced.isEmpty())
            return programUsageError(parser.errorText());
    }

    ToolArguments args;
    // isSet() answers for the short name as well, so `given` holds long names however the option
    // was typed.
    for (const QString &name : known) {
        if (parser.isSet(name))
            args.given.insert(name);
    }
    // Comes before --version and --help, so a bad --wait value is an error even beside them.
    if (const std::optional<QString> wrong = takeValues(parser, args))
        return programUsageError(*wrong);
    if (args.has(QStringLiteral("version"))) {
        Console::out(QStringLiteral("vezuzi ") + QStringLiteral(ZEZ_VERSION));
        return ExitStatus::Done;
    }
    if (word.isEmpty()) {
        if (args.has(QStringLiteral("help"))) {
            Console::outRaw(programHelp().toUtf8());
            return ExitStatus::Done;
        }
        Console::err(QStringLiteral("vezuzi: a command is missing"));
        Console::errLines(programHelp());
        return ExitStatus::Usage;
    }
    if (!command) {
        Console::err(QStringLiteral("vezuzi: unknown command '") + word + QStringLiteral("'"));
        Console::err(QStringLiteral("Try 'vezuzi --help'."));
        return ExitStatus::Usage;
    }
    // Set before the usageError calls below, which print it in the message and the hint.
    args.command = command->name;
    if (args.has(QStringLiteral("help"))) {
        Console::outRaw(commandHelp(*command).toUtf8());
        return ExitStatus::Done;
    }
    // Has to come before the operands are counted: the parser does not know a misplaced option, so
    // a value typed after it as a separate word would count as an operand. Only the first such
    // option is told.
    if (!misplaced.isEmpty())
        return usageError(args, EndOfOptions + misplaced.first() + QStringLiteral(" does not apply"));
    // The first positional argument is the command's own word, so `check a b` leaves a and b.
    args.operands = parser.positionalArguments().mid(1);
    if (!command->takesOperands(int(args.operands.size())))
        return usageError(args, command->name + QStringLiteral(" takes ") + command->operandsText);
    return command->run(args);
}
