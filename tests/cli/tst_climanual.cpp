// The manual page held to the program's command table: the commands it lists,
// each with the synopsis the program's help gives it, and the options, each as
// the help names it with its value; and to the catalogue: the keys of each
// channel type as `vezuzi keys` lists them.
#include "CliProcess.h"
#include "model/TypeCatalogue.h"
#include "support/FileSupport.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The arguments of a roff request, as roff splits them: at blanks, a quoted
// argument taken whole, "" inside quotes standing for one quote.
QStringList requestArguments(const QString &text)
{
    QStringList arguments;
    QString argument;
    bool quoted = false;
    bool inArgument = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted && c == QLatin1Char('"')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                argument += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (!quoted && c == QLatin1Char('"') && !inArgument) {
            quoted = true;
            inArgument = true;
        } else if (!quoted && c == QLatin1Char(' ')) {
            if (inArgument)
                arguments << argument;
            argument.clear();
            inArgument = false;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << argument;
    return arguments;
}

// The text a line of the page shows: a font request's arguments joined (with
// blanks for .B and .I, without for those that alternate fonts), font changes
// and escapes taken off.
QString shownText(const QString &line)
{
    QString text = line;
    if (line.startsWith(QLatin1Char('.'))) {
        const QString request = line.section(QLatin1Char(' '), 0, 0);
        const QStringList arguments = requestArguments(line.section(QLatin1Char(' '), 1));
        text = arguments.join(request.size() == 2 ? QStringLiteral(" ") : QString());
    }
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    text.replace(QLatin1String("\\ "), QLatin1String(" "));
    return text;
}

// The lines of a section of the page (.SH), without its heading.
QStringList sectionLines(const QString &section)
{
    const QStringList lines =
        QString::fromUtf8(TestSupport::readFile(QStringLiteral(ZEZ_CLI_MANUAL))).split(QLatin1Char('\n'));
    QStringList inside;
    bool inSection = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String(".SH ")))
            inSection = line.mid(4).remove(QLatin1Char('"')) == section;
        else if (inSection)
            inside << line;
    }
    return inside;
}

// The headers of the entries (.TP) of a section of the page, as they show.
QStringList entryHeaders(const QString &section)
{
    const QStringList lines = sectionLines(section);
    QStringList headers;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i) == QLatin1String(".TP"))
            headers << shownText(lines.at(i + 1)).toLower();
    }
    return headers;
}

// The subsections (.SS) and entries of a section: "type: " and the subsection's
// heading, or the entry's header, ": " and the text that follows it.
QStringList entriesOf(const QString &section)
{
    const QStringList lines = sectionLines(section);
    QStringList entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String(".SS "))) {
            entries << QStringLiteral("type: ") + lines.at(i).mid(4).remove(QLatin1Char('"'));
        } else if (lines.at(i) == QLatin1String(".TP") && i + 1 < lines.size()) {
            QStringList text;
            for (qsizetype j = i + 2; j < lines.size() && !lines.at(j).startsWith(QLatin1Char('.')); ++j)
                text << shownText(lines.at(j));
            entries << shownText(lines.at(i + 1)) + QStringLiteral(": ") + text.join(QLatin1Char(' '));
        }
    }
    return entries;
}

// The lines of the program's help under a heading, up to the blank line after them.
QStringList helpLines(const QString &heading)
{
    const Cli::Result help = Cli::run({QStringLiteral("--help")}, QString());
    QStringList lines;
    bool under = false;
    for (const QString &line : help.out.split(QLatin1Char('\n'))) {
        if (line.startsWith(heading))
            under = true;
        else if (under && line.isEmpty())
            break;
        else if (under)
            lines << line;
    }
    return lines;
}

}   // namespace

class TestCliManual : public QObject {
    Q_OBJECT
private slots:
    void listsEveryCommandWithItsSynopsis()
    {
        QStringList synopses;
        for (const QString &line : helpLines(QStringLiteral("Commands:")))
            synopses << line.trimmed().toLower();
        QVERIFY(synopses.size() > 10);
        QCOMPARE(entryHeaders(QStringLiteral("COMMANDS")), synopses);
    }

    void listsEveryOption()
    {
        QStringList options;
        for (const QString &line : helpLines(QStringLiteral("Options"))) {
            if (line.startsWith(QLatin1String("  -")))
                options
                    << line.trimmed().section(QRegularExpression(QStringLiteral("\\s{2,}")), 0, 0).toLower();
        }
        QVERIFY(options.contains(QStringLiteral("--version")));
        QCOMPARE(entryHeaders(QStringLiteral("OPTIONS")), options);
    }

    // The keys of each type, with title, default and what is allowed, as
    // `vezuzi keys` lists them from the catalogue and the checks.
    void listsTheKeysOfEveryType()
    {
        const Cli::Result keys = Cli::run({QStringLiteral("keys")}, QString());
        QCOMPARE(keys.status, 0);
        QStringList listed;
        const QRegularExpression columns(QStringLiteral("\\s{2,}"));
        for (const QString &line : keys.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1Char(' '))) {
                listed << QStringLiteral("type: ") + line;
                continue;
            }
            const QStringList row = line.trimmed().split(columns);
            QCOMPARE(row.size(), 4);
            if (row.first() != QLatin1String("Key"))
                listed << row.at(0) + QStringLiteral(": ") + row.at(1) + QStringLiteral("; default ")
                              + row.at(2) + QStringLiteral("; ") + row.at(3) + QLatin1Char('.');
        }
        // A heading for each type, and its keys.
        QVERIFY(listed.size() > TypeCatalogue::Count);
        QCOMPARE(entriesOf(QStringLiteral("KEYS")), listed);
    }
};

QTEST_GUILESS_MAIN(TestCliManual)
#include "tst_climanual.moc"
