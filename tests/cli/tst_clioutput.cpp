// What the script tool writes on its standard output, as a script meets it: a
// write that fails (a full disk) is a failure with its own message and status,
// and a reader that has gone away ends the run quietly, after any change was
// made. What a terminal would take as a command (ESC, BEL, NUL ... planted in
// a file) is shown escaped, never sent, and so is a byte of a UTF-8 file that
// is no UTF-8.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

#include <unistd.h>

using TestSupport::Folders;

namespace {

// Standard output on a device that is always full.
void toFullDevice(QProcess &process)
{
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
}

// Standard output a pipe whose reader has already gone.
void toClosedPipe(QProcess &process)
{
    process.setChildProcessModifier([] {
        int ends[2];
        if (::pipe(ends) != 0)
            ::_exit(127);
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[1]);
    });
}

// A text of two channels, the second of which a rule refuses.
const QByteArray OneRefused = "[Communication Device]\nName=Spare\nType=*WinPort\n"
                              "[Communication Device]\nName=Slow\nType=*WinPort\nBitRate=1\n";

// A configuration whose names and values hold control characters: BEL, an
// escape sequence that retitles a terminal, NUL, and the C1 control U+009D (the
// byte 0x9D of the code page), beside a tab.
const QByteArray Planted = QByteArrayLiteral("[VEZuzi]\r\nDefault=Bell\x07Ring\r\nAutoCheck=4\r\n"
                                             "[Device]\r\nName=Bell\x07Ring\r\nType=*WinPort\r\n"
                                             "Description=\x1b]0;owned\x07 and\ttab\r\nPort=Com1\r\n"
                                             "[Device]\r\nName=Nul\x00"
                                             "End\x9d\r\nType=*TCP/IP\r\nHost=10.0.0.1\r\n"
                                             "[Device]\r\nName=Plain\r\nType=*WinPort\r\n");

// A UTF-8 file with bytes that are no UTF-8, which a read keeps: a Latin-1 "é"
// in a name and a description, a lone 0x80, and beside them U+1F480, whose
// second half (D83D DC80) is the one that stands for a kept 0x80 on its own.
const QByteArray KeptBytes = QByteArrayLiteral("\xEF\xBB\xBF[VEZuzi]\r\nDefault=Pump\r\nAutoCheck=4\r\n"
                                               "[Device]\r\nName=Kessel\xE9\r\nType=*TCP/IP\r\n"
                                               "Host=10.0.0.1\r\n"
                                               "[Device]\r\nName=Pump\r\nType=*WinPort\r\n"
                                               "Description=K\xE9ller \xF0\x9F\x92\x80 stray \x80\r\n"
                                               "Port=Com1\r\n");

// The characters a terminal takes as commands, but the line break and tab.
bool holdsTerminalControls(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F);
    });
}

QString withControls(const char *text)
{
    return QString::fromLatin1(text);
}

}   // namespace

class TestCliOutput : public QObject {
    Q_OBJECT
private slots:
    void aFailedWriteIsAFailure_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("changes");   // the command changes the file all the same
        QTest::newRow("list") << QStringList{"list"} << QByteArray() << false;
        QTest::newRow("list as JSON") << QStringList{"list", "--json"} << QByteArray() << false;
        QTest::newRow("show") << QStringList{"show", "Main"} << QByteArray() << false;
        QTest::newRow("get") << QStringList{"get", "Main", "Port"} << QByteArray() << false;
        QTest::newRow("export") << QStringList{"export"} << QByteArray() << false;
        QTest::newRow("export as JSON") << QStringList{"export", "--json"} << QByteArray() << false;
        QTest::newRow("check finding problems") << QStringList{"check"} << QByteArray() << false;
        QTest::newRow("help") << QStringList{"--help"} << QByteArray() << false;
        QTest::newRow("import, names taken")
            << QStringList{"import"} << QByteArray("[Communication Device]\nName=Spare\nType=*WinPort\n")
            << true;
    }
    void aFailedWriteIsAFailure()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(bool, changes);
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result result = Cli::run(args, folders.win(), input, toFullDevice);
        QVERIFY(result.finished);
        QCOMPARE(result.status, 4);
        QVERIFY2(!result.errLines().isEmpty(), "no message");
        QCOMPARE(result.errLines().last(),
                 QStringLiteral("vezuzi: standard output could not be written: No space left on device"));
        QCOMPARE(TestSupport::readFile(file) != before, changes);
    }

    // As git and the other tools of a pipeline do, the run ends by SIGPIPE,
    // without a word; a change it makes is made first, also when a message was
    // said on standard error meanwhile.
    void aReaderThatWentAwayEndsTheRunQuietly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("added");   // a channel the run adds; empty: none
        QTest::newRow("list") << QStringList{"list"} << QByteArray() << QString();
        QTest::newRow("export") << QStringList{"export"} << QByteArray() << QString();
        QTest::newRow("import, one channel refused")
            << QStringList{"import", "--partial"} << OneRefused << "Spare";
    }
    void aReaderThatWentAwayEndsTheRunQuietly()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, added);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const Cli::Result result = Cli::run(args, folders.win(), input, toClosedPipe);
        QVERIFY(result.signalled);
        const QStringList said = result.errLines();
        QVERIFY2(said.filter(QStringLiteral("standard output")).isEmpty(), qPrintable(result.err));
        if (!added.isEmpty())
            QCOMPARE(Cli::run({QStringLiteral("get"), added, QStringLiteral("Name")}, folders.win()).out,
                     added + QLatin1Char('\n'));
    }

    void controlCharactersAreShownEscaped_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");   // text the output holds
        QTest::addColumn<QStringList>("err");   // text the messages hold
        const QString bell = QStringLiteral("Bell\\x07Ring");
        const QString nul = QStringLiteral("Nul\\x00End\\x9D");
        const QString description = QStringLiteral("\\x1B]0;owned\\x07 and\ttab");
        // The type's column stands where it stands for a plain name.
        QTest::newRow("list") << QStringList{"list"} << QByteArray() << 0
                              << QStringList{"* " + bell + QString(9, ' ') + "*WinPort\n",
                                             "  " + nul + QString(7, ' ') + "*TCP/IP\n",
                                             "  Plain" + QString(16, ' ') + "*WinPort\n"}
                              << QStringList{};
        QTest::newRow("show") << QStringList{"show", withControls("bell\x07ring")} << QByteArray() << 0
                              << QStringList{bell + " (default channel)", "Description:     " + description}
                              << QStringList{};
        QTest::newRow("get") << QStringList{"get", withControls("Bell\x07Ring"), "Description"}
                             << QByteArray() << 0 << QStringList{description + "\n"} << QStringList{};
        QTest::newRow("check") << QStringList{"check"} << QByteArray() << 1
                               << QStringList{": " + bell + ": The channel name contains control characters",
                                              ": " + nul
                                                  + ": The channel name contains non-allowed characters!"}
                               << QStringList{};
        QTest::newRow("export, refused")
            << QStringList{"export"} << QByteArray() << 1 << QStringList{}
            << QStringList{"The Communication Channel " + bell
                               + " holds control characters in its Name, which the clipboard text can not "
                                 "carry and import refuses.",
                           "The Communication Channel " + bell
                               + " holds control characters in its Description",
                           "The Communication Channel " + nul + " holds control characters in its Name",
                           "Nothing was exported."};
        QTest::newRow("export of the channels without")
            << QStringList{"export", "plain"} << QByteArray() << 0
            << QStringList{"[Communication Device]\nName=Plain\n"} << QStringList{};
        QTest::newRow("a name not found")
            << QStringList{"show", withControls("Gone\x1b[2J")} << QByteArray() << 1 << QStringList{}
            << QStringList{"The Communication Channel Gone\\x1B[2J does not exist."};
        QTest::newRow("import, the key names of the question")
            << QStringList{"import"} << QByteArray("[Communication Device]\nName=Spare\nSp\x1b[2Jeed=fast\n")
            << 1 << QStringList{} << QStringList{"Spare: Sp\\x1B[2Jeed"};
    }
    void controlCharactersAreShownEscaped()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), Planted));
        const Cli::Result result = Cli::run(args, folders.win(), input);
        QVERIFY(result.finished);
        QCOMPARE(result.status, status);
        QVERIFY2(!holdsTerminalControls(result.out), qPrintable(result.out));
        QVERIFY2(!holdsTerminalControls(result.err), qPrintable(result.err));
        for (const QString &text : out)
            QVERIFY2(result.out.contains(text), qPrintable(text + QStringLiteral(" in ") + result.out));
        for (const QString &text : err)
            QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" in ") + result.err));
        if (out.isEmpty())
            QCOMPARE(result.out, QString());
        // JSON carries the characters exactly.
        if (args.first() == QLatin1String("list")) {
            const QJsonArray listed =
                Cli::run({QStringLiteral("list"), QStringLiteral("--json")}, folders.win()).json().array();
            QCOMPARE(listed.at(1).toObject().value("name").toString(),
                     QString::fromUtf16(u"Nul\u0000End\u009D", 8));
        }
    }

    // A byte that a UTF-8 file holds and that is no UTF-8 is shown as that byte,
    // \xNN, as a control character is, never as a character it is not; a
    // character beyond U+FFFF is printed as itself. JSON carries the kept byte
    // as the unpaired half of a pair that stands for it.
    void keptBytesAreShownAsTheirBytes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");   // text the output holds
        const QString description = QString::fromUtf8("K\\xE9ller \xF0\x9F\x92\x80 stray \\x80");
        QTest::newRow("list") << QStringList{"list"} << 0
                              << QStringList{"  Kessel\\xE9" + QString(11, ' ') + "*TCP/IP\n",
                                             "* Pump" + QString(17, ' ') + "*WinPort\n"};
        QTest::newRow("show") << QStringList{"show", "Pump"} << 0
                              << QStringList{"Description:     " + description + "\n"};
        QTest::newRow("get") << QStringList{"get", "Pump", "Description"} << 0
                             << QStringList{description + "\n"};
        QTest::newRow("check") << QStringList{"check"} << 1
                               << QStringList{": Kessel\\xE9: The line holds bytes that are not UTF-8 (E9)",
                                              ": Pump: The line holds bytes that are not UTF-8 (E9, 80)"};
    }
    void keptBytesAreShownAsTheirBytes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), KeptBytes));
        const Cli::Result result = Cli::run(args, folders.win());
        QCOMPARE(result.status, status);
        QCOMPARE(result.err, QString());
        QVERIFY2(!result.out.contains(QChar::ReplacementCharacter), qPrintable(result.out));
        for (const QString &text : out)
            QVERIFY2(result.out.contains(text), qPrintable(text + QStringLiteral(" in ") + result.out));
        if (args.first() == QLatin1String("get")) {
            const QJsonObject got =
                Cli::run(args + QStringList{QStringLiteral("--json")}, folders.win()).json().object();
            QCOMPARE(got.value("value").toString(), QStringLiteral("K") + QChar(0xDCE9)
                                                        + QString::fromUtf8("ller \xF0\x9F\x92\x80 stray ")
                                                        + QChar(0xDC80));
        }
    }

    // A diff is written as it is for patch(1), and escaped on a terminal (a
    // terminal of its own, made by script(1)).
    void aDiffIsEscapedOnlyOnATerminal_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::newRow("pipe") << false;
        QTest::newRow("terminal") << true;
    }
    void aDiffIsEscapedOnlyOnATerminal()
    {
        QFETCH(bool, terminal);
        Folders folders;
        QByteArray bytes = Planted;
        bytes.replace("AutoCheck=4", "AutoCheck=3");
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), bytes));
        QProcess process;
        process.setProcessEnvironment(Cli::environment(folders.win()));
        const QString command = QStringLiteral(ZEZ_CLI_BINARY) + QStringLiteral(" repair --dry-run");
        if (terminal)
            process.start(QStringLiteral("script"),
                          {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
        else
            process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        QCOMPARE(out.contains("-AutoCheck=3"), true);
        QCOMPARE(out.contains("Bell\x07Ring"), !terminal);
        QCOMPARE(out.contains("Bell\\x07Ring"), terminal);
    }
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_clioutput.moc"
