#pragma once
// The command line: options "/X=value", letter case of X ignored; a value in
// double quotation marks may hold blanks.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CommandLine {
public:
    struct Entry {
        QString name;
        QString value;
    };
    const std::vector<Entry> &entries() const { return m_entries; }
    // TAVintpGetCmdLineEntryByName
    std::optional<QString> entry(const QString &name) const;

private:
    friend CommandLine TAVintpReadCmdLineString(const QString &);
    std::vector<Entry> m_entries;
};

// TAVintpReadCmdLineString: parses a complete command-line text (program name
// excluded). Blanks separate the arguments; a double quotation mark starts or
// ends a quoted stretch, in which blanks are kept, and is itself dropped. An
// argument "/Name=value" or "/Name" is an option; when an option is given twice
// the last one counts. Other arguments are kept as entries with an empty name.
CommandLine TAVintpReadCmdLineString(const QString &commandLine);
// The arguments of a command-line text, split as TAVintpReadCmdLineString splits
// them: blanks separate, quotation marks group and are dropped, "" is an empty
// argument.
QStringList splitCommandLine(const QString &commandLine);
// The command-line text for TAVintpReadCmdLineString from the program's
// arguments as QCoreApplication::arguments() gives them (program first, skipped);
// an argument holding a blank, or an empty one, is put in quotation marks.
QString commandLineText(const QStringList &arguments);
