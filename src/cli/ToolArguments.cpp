// Reading the script tool's command line.
#include "cli/ToolArguments.h"

#include <cmath>
#include <optional>

namespace {

// The options that take a value.
const QStringList ValueOptions = {QStringLiteral("win"), QStringLiteral("file"), QStringLiteral("wait")};
// The options that stand alone.
const QStringList FlagOptions = {QStringLiteral("json"),       QStringLiteral("help"),
                                 QStringLiteral("force"),      QStringLiteral("dry-run"),
                                 QStringLiteral("no-default"), QStringLiteral("version"),
                                 QStringLiteral("copy-files"), QStringLiteral("diff"),
                                 QStringLiteral("partial")};

// Stores the value of one option, or sets `args.error` and returns false. Callers pass only names
// from ValueOptions, so what is neither win nor file is wait.
bool setValue(ToolArguments &args, const QString &option, const QString &value)
{
    // Both `--win=` and an empty word after `--win` end here.
    if (value.isEmpty()) {
        args.error = QStringLiteral("--") + option + QStringLiteral(" takes a value");
        return false;
    }
    if (option == QLatin1String("win")) {
        args.win = value;
        return true;
    }
    if (option == QLatin1String("file")) {
        args.file = value;
        return true;
    }
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 86400) {
        args.error = QStringLiteral("--wait takes a number of seconds from 0 to 86400, not '") + value
                     + QStringLiteral("'");
        return false;
    }
    args.waitMs = int(std::lround(seconds * 1000));
    return true;
}

}   // namespace

// Options and words may stand in any order. The first error returns at once with `error` set and
// the command and operands still empty, since the words are handed over only at the end.
ToolArguments parseToolArguments(const QStringList &arguments)
{
    ToolArguments args;
    QStringList words;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (optionsEnded || !word.startsWith(QLatin1Char('-')) || word == QLatin1String("-")) {
            words << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (word == QLatin1String("-h")) {
            args.given.insert(QStringLiteral("help"));
            continue;
        }
        if (!word.startsWith(QLatin1String("--"))) {
            args.error = QStringLiteral("unknown option ") + word;
            return args;
        }
        QString option = word.mid(2);
        std::optional<QString> value;
        // Only the first = splits, so `--file=a=b` gives the value a=b. An empty value after =
        // still counts as given, unlike no = at all.
        if (const qsizetype eq = option.indexOf(QLatin1Char('=')); eq >= 0) {
            value = option.mid(eq + 1);
            option.truncate(eq);
        }
        if (ValueOptions.contains(option)) {
            if (!value) {
                if (i + 1 >= arguments.size()) {
                    args.error = QStringLiteral("--") + option + QStringLiteral(" takes a value");
                    return args;
                }
                // The next word is the value whatever it looks like: `--file --json` names a file
                // --json and sets no json option.
                value = arguments.at(++i);
            }
            if (!setValue(args, option, *value))
                return args;
        } else if (!FlagOptions.contains(option) || value) {
            // A flag given a value, such as `--json=1`, is refused here too, and the message shows
            // the word as typed.
            args.error = QStringLiteral("unknown option ") + word;
            return args;
        }
        // Reached only once a value was accepted. A repeated option stands once in the set, and
        // its last value wins.
        args.given.insert(option);
    }
    if (!words.isEmpty())
        args.command = words.takeFirst();
    args.operands = words;
    return args;
}
