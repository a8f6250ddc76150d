// The program's command line: "/Name=value" options, values in quotation marks
// allowed.
#include "core/CommandLine.h"

// Splits at blanks outside quotation marks; the marks themselves are dropped.
// An argument given as "" is an empty argument.
QStringList splitCommandLine(const QString &text)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    // Tells an empty argument given as "" from no argument at all, so that several blanks in a row
    // add nothing.
    bool started = false;
    for (const QChar c : text) {
        if (c == u'"') {
            // Marks may stand inside an argument: /Dir="a b"c becomes the single argument /Dir=a
            // bc.
            inQuotes = !inQuotes;
            started = true;
        } else if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (started)
                args.append(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no blank after it to end it; one whose quotation mark is never closed
    // also ends here.
    if (started)
        args.append(current);
    return args;
}

CommandLine TAVintpReadCmdLineString(const QString &commandLine)
{
    CommandLine result;
    for (const QString &arg : splitCommandLine(commandLine)) {
        // A lone "/" has no name to give and is kept as a plain argument.
        if (arg.size() < 2 || !arg.startsWith(u'/')) {
            result.m_entries.push_back(CommandLine::Entry{QString(), arg});
            continue;
        }
        // The first "=" divides, so /X=a=b has the name X and the value a=b.
        const qsizetype eq = arg.indexOf(u'=');
        if (eq < 0)
            result.m_entries.push_back(CommandLine::Entry{arg.mid(1), QString()});
        else
            result.m_entries.push_back(CommandLine::Entry{arg.mid(1, eq - 1), arg.mid(eq + 1)});
    }
    return result;
}

std::optional<QString> CommandLine::entry(const QString &name) const
{
    // Plain arguments are stored under the empty name and must not be found as an option.
    if (name.isEmpty())
        return std::nullopt;
    // Searched from the back so that the last one given wins: /X=1 /x=2 yields 2.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it->value;
    }
    return std::nullopt;
}

QString commandLineText(const QStringList &arguments)
{
    QStringList parts;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Unquoted, an empty argument would vanish between the joining blanks when the text is
        // split again.
        const bool quote = arg.isEmpty() || arg.contains(u' ') || arg.contains(u'\t');
        parts.append(quote ? QLatin1Char('"') + arg + QLatin1Char('"') : arg);
    }
    return parts.join(QLatin1Char(' '));
}
