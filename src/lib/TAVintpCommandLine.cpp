// The program's command line: "/Name=value" options, values in quotation marks
// allowed.
#include "lib/TAVintp.h"

#include "lib/GenSub1.h"

// Splits a command line into name and value entries, looks them up by name, and joins an argument
// list back into such a line. An argument that is not an option is stored under an empty name,
// which the lookup refuses to search for.
CommandLine TAVintpReadCmdLineString(const QString &commandLine)
{
    CommandLine result;
    for (const QString &arg : SplitArguments(commandLine)) {
        if (arg.size() < 2 || !arg.startsWith(u'/')) {
            result.m_entries.push_back(CommandLine::Entry{QString(), arg});
            continue;
        }
        // Only the first '=' separates: "/F=a=b" has it at 2, giving the name F and the value
        // "a=b".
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
    if (name.isEmpty())
        return std::nullopt;
    // Searched from the end, so the last of repeated options wins: "/A=1 /a=2" gives 2 for A.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it->value;
    }
    return std::nullopt;
}

QString TAVintpCommandLineText(const QStringList &arguments)
{
    QStringList parts;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool quote = arg.isEmpty() || arg.contains(u' ') || arg.contains(u'\t');
        parts.append(quote ? QLatin1Char('"') + arg + QLatin1Char('"') : arg);
    }
    return parts.join(QLatin1Char(' '));
}
