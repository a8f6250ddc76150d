// The manual page held to the program's command table: the commands it lists,
// each with the synopsis the program's help gives it, and the options, each as
// the help names it with its value.
#include "CliProcess.h"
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

// The headers of the entries (.TP) of a section of the page, as they show.
QStringList entryHeaders(const QString &section)
{
    const QStringList lines =
        QString::fromUtf8(TestSupport::readFile(QStringLiteral(ZEZ_CLI_MANUAL))).split(QLatin1Char('\n'));
    QStringList headers;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String(".SH ")))
            inSection = lines.at(i).mid(4).remove(QLatin1Char('"')) == section;
        else if (inSection && lines.at(i) == QLatin1String(".TP") && i + 1 < lines.size())
            headers << shownText(lines.at(i + 1)).toLower();
    }
    return headers;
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
};

QTEST_GUILESS_MAIN(TestCliManual)
#include "tst_climanual.moc"
