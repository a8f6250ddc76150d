// check and repair run as a script runs them: every problem with its line, on
// every odd file the reliability tests read; the repair only on request, its
// dry run as a diff that patch(1) applies to give what the repair writes.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using TestSupport::Folders;

namespace {

// check prints this line without a number in front, unlike its problems, so it is told apart from
// them by its exact text; the tests below expect it last, strip it or look for its absence.
const QString RepairLine =
    QStringLiteral("The start-up repair would change the file (vezuzi repair --dry-run shows how).");

QStringList linesOf(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A file's text as the diff shows it: decoded (the fixtures are ASCII or UTF-16
// with its mark), with LF line ends.
QString textOf(const QByteArray &bytes)
{
    // The two bytes of the mark are left out and the rest is counted in 16-bit units: 10 bytes
    // give (10 - 2) / 2 = 4 characters. The cast reads them in the machine's byte order, so this
    // needs a little-endian machine. Latin-1 maps each byte to one character, which leaves ASCII
    // as it is.
    QString text = bytes.startsWith("\xFF\xFE")
                       ? QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2)
                       : QString::fromLatin1(bytes);
    return text.remove(QLatin1Char('\r'));
}

}   // namespace

// Each test seeds a fixture, runs the tool on it as a child process and judges it by exit status,
// output and the bytes on disk. The bytes are read before the first run, since they are the
// measure for what a command wrote or left alone.
class TestCliCheck : public QObject {
    Q_OBJECT
private slots:
    void checkSaysEveryProblemWithItsLine_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("clean") << "GuiEdit.Ini" << QStringList{};
        QTest::newRow("unknown types, repair pending")
            << "Check-unknowntypes.ini"
            << QStringList{"0: Network: The start-up repair would add this network channel.",
                           "10: Modem: The start-up repair would remove this channel of unknown type.",
                           "12: Modem: The type '*Modem' is none of *WinPort, *TCP/IP and *LocalPort.",
                           "18: NoType: The channel has no type.",
                           "18: NoType: The start-up repair would remove this channel of unknown type.",
                           "22: Blank: The start-up repair would remove this channel of unknown type.",
                           "24: Blank: The type 'TCP/IP' is none of *WinPort, *TCP/IP and *LocalPort.",
                           RepairLine};
        QTest::newRow("default channel missing")
            << "VEZuzi-nodevices.ini"
            << QStringList{"2: The default channel Gone does not exist; the first channel takes its place."};
        const QString main = QStringLiteral("Main Line: "), other = QStringLiteral("main line: ");
        const QString between = QStringLiteral("must be a numerical value between ");
        QTest::newRow("names and values")
            << "Check-values.Ini"
            << QStringList{"5: " + main + "The channel name contains non-allowed characters!",
                           "8: " + main + "The Bit rate " + between + "150 and 115200 (bits per second).",
                           "9: " + main + "The CTS time-out " + between + "100 and 10 000 (milliseconds).",
                           "12: " + other + "The channel name contains non-allowed characters!",
                           "12: " + other + "The Communication Channel main line already exists.",
                           "15: " + other + "The 'Host' is not a valid IP address or DNS name.",
                           "16: " + other + "The 'Port' " + between + "1 and 65535 (a IP port number)."};
        QTest::newRow("channels without a name")
            << "Check-noname.ini"
            << QStringList{"9: The channel has no name.", "14: The channel has no name."};
        const QString notUtf8 =
            QStringLiteral("; a save keeps them as they are unless the value that holds them is changed.");
        QTest::newRow("bytes that are not UTF-8")
            << "Odd-latin1inutf8.Ini"
            << QStringList{"1: The line holds bytes that are not UTF-8 (FC)" + notUtf8,
                           "8: Boiler: The line holds bytes that are not UTF-8 (E9)" + notUtf8,
                           "13: Pump: The line holds bytes that are not UTF-8 (80)" + notUtf8};
        QTest::newRow("two byte-order marks")
            << "Odd-twomarks.Ini"
            << QStringList{
                   "1: The file begins with more than one byte-order mark: its first section is not read."};
        QTest::newRow("no configuration")
            << "Odd-binary.Ini"
            << QStringList{
                   "1: The file holds neither a [VEZuzi] nor a [Device] section: it is no configuration "
                   "file."};
    }
    void checkSaysEveryProblemWithItsLine()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, problems);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result text = Cli::run({QStringLiteral("check")}, folders.win());
        QVERIFY(text.finished);
        QCOMPARE(linesOf(text.out), problems);
        QCOMPARE(text.status, problems.isEmpty() ? 0 : 1);
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(!QFile::exists(file + QStringLiteral(".bak")));
    }

    // Every odd file: check ends normally, says each problem on a line of its
    // own in the same form, the JSON holds the same with the file's path, and
    // nothing is written.
    void checkReadsEveryOddFile_data()
    {
        QTest::addColumn<QString>("fixture");
        const QDir fixtures(TestSupport::fixture(QString()));
        // The rows come from the folder itself, so a new fixture with one of these prefixes is
        // tested without a change here. The name filters ignore case, and sorting by name keeps
        // the row order stable.
        for (const QString &name : fixtures.entryList({"Odd-*", "Check-*", "VEZuzi-*", "Profile*", "Gui*"},
                                                      QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }
    void checkReadsEveryOddFile()
    {
        QFETCH(QString, fixture);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result text = Cli::run({QStringLiteral("check")}, folders.win());
        const Cli::Result json = Cli::run({QStringLiteral("check"), QStringLiteral("--json")}, folders.win());
        QVERIFY(text.finished && json.finished);
        QCOMPARE(json.status, text.status);
        QVERIFY(text.status == 0 || text.status == 1);
        QStringList lines = linesOf(text.out);
        // removeAll both takes out the one line without a number, which the pattern below would
        // reject, and counts it: printed twice, it gives 2 and so false, which then disagrees with
        // a true in the JSON.
        const bool repairChanges = lines.removeAll(RepairLine) == 1;
        const QJsonObject object = json.json().object();
        // The JSON names the file checked, for a script that checks many.
        QCOMPARE(object.value("path").toString(), file);
        QCOMPARE(object.value("repairChanges").toBool(), repairChanges);
        const QJsonArray problems = object.value("problems").toArray();
        QCOMPARE(problems.size(), lines.size());
        const QRegularExpression form(QStringLiteral("^(\\d+): (.+)$"));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = form.match(lines.at(i));
            QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
            const QJsonObject problem = problems.at(i).toObject();
            QCOMPARE(match.captured(1).toInt(), problem.value("line").toInt());
            // Only the end is compared, because the text may put the channel's name before the
            // message, as in "NoType: The channel has no type."
            QVERIFY(match.captured(2).endsWith(problem.value("message").toString()));
        }
        // A pending repair counts as a finding: a file with no numbered line but with RepairLine
        // must still give 1.
        QCOMPARE(text.status == 0, lines.isEmpty() && !repairChanges);
        QCOMPARE(TestSupport::readFile(file), before);
    }

    // Only files that the repair changes can be rows, since the test wants a diff with at least
    // one hunk and a backup afterwards.
    void dryRunShowsWhatTheRepairWrites_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("unknown types") << "Check-unknowntypes.ini";
        QTest::newRow("no settings") << "Check-nosettings.ini";
        QTest::newRow("only the revision") << "Check-withnetwork.ini";
        QTest::newRow("UTF-16") << "Odd-utf16le.Ini";
    }
    // The dry run comes before the real repair, so that both start from the same bytes; the last
    // dry run then starts from the repaired file.
    void dryRunShowsWhatTheRepairWrites()
    {
        QFETCH(QString, fixture);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        const QByteArray before = TestSupport::readFile(file);
        const Cli::Result dry =
            Cli::run({QStringLiteral("repair"), QStringLiteral("--dry-run")}, folders.win());
        QCOMPARE(dry.status, 0);
        QVERIFY2(dry.out.startsWith("--- " + file + "\n+++ " + file + " (repaired)\n@@ -"),
                 qPrintable(dry.out));
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(!QFile::exists(file + QStringLiteral(".bak")));

        // The diff applied to the file's text, in UTF-8 with LF line ends.
        const QString old = folders.win() + QStringLiteral("/old.txt"),
                      patched = folders.win() + QStringLiteral("/patched.txt");
        // The diff is made of decoded text, so patch needs its input in that form as well: the raw
        // bytes of a UTF-16 file, or CRLF line ends, would not match the context lines.
        QVERIFY(TestSupport::writeFile(old, textOf(before).toUtf8()));
        QProcess patch;
        // -o writes the result to a second file and leaves the input alone. Naming the input file
        // makes patch ignore the paths in the diff's header, and with no patch file given it reads
        // the diff from standard input.
        patch.start(QStringLiteral("patch"), {QStringLiteral("-s"), QStringLiteral("-o"), patched, old});
        QVERIFY(patch.waitForStarted(10000));
        patch.write(dry.out.toUtf8());
        // patch reads until the end of its input; without this it would wait for more and the wait
        // below would time out.
        patch.closeWriteChannel();
        QVERIFY(patch.waitForFinished(10000));
        QCOMPARE(patch.readAllStandardError(), QByteArray());
        QCOMPARE(patch.exitCode(), 0);

        const Cli::Result repaired = Cli::run({QStringLiteral("repair")}, folders.win());
        QCOMPARE(repaired.status, 0);
        QVERIFY(repaired.errLines().last().startsWith(QStringLiteral("The file as it was is kept as ")));
        QCOMPARE(TestSupport::readFile(file + QStringLiteral(".bak")), before);
        // The two files differ in encoding or line ends where the fixture is not plain ASCII with
        // LF, so both are brought to decoded text before they are compared.
        QCOMPARE(QString::fromUtf8(TestSupport::readFile(patched)), textOf(TestSupport::readFile(file)));

        // Repaired, the file has nothing left for the repair, and check says so.
        const Cli::Result again =
            Cli::run({QStringLiteral("repair"), QStringLiteral("--dry-run")}, folders.win());
        QCOMPARE(again.out, QString());
        QCOMPARE(again.errLines(), QStringList{"The start-up repair would leave the file as it is."});
        QVERIFY(!Cli::run({QStringLiteral("check")}, folders.win()).out.contains(RepairLine));
    }

    // A file whose second byte-order mark hides its first section is left as it
    // is, and the repair and its dry run name the marks.
    void theRepairNamesTheMarksItLeavesAlone_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("before");   // bytes put before the fixture's
        QTest::addColumn<QString>("marks");
        QTest::newRow("two UTF-8 marks") << "Odd-twomarks.Ini" << QByteArray()
                                         << "2 byte-order marks, EF BB BF (UTF-8) and EF BB BF (UTF-8)";
        QTest::newRow("a UTF-8 and a UTF-16 mark")
            << "Odd-mixedmarks.Ini" << QByteArray()
            << "2 byte-order marks, EF BB BF (UTF-8) and FF FE (UTF-16, little-endian)";
        QTest::newRow("three marks")
            << "Odd-twomarks.Ini" << QByteArray("\xEF\xBB\xBF")
            << "3 byte-order marks, EF BB BF (UTF-8), EF BB BF (UTF-8) and EF BB BF (UTF-8)";
    }
    void theRepairNamesTheMarksItLeavesAlone()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, before);
        QFETCH(QString, marks);
        Folders folders;
        const QString file = folders.seedWin(fixture);
        // From here on this holds the whole file, added marks included: it is written back as the
        // input and is the measure for the check at the end.
        before += TestSupport::readFile(file);
        QVERIFY(TestSupport::writeFile(file, before));
        const QString message = "The file " + file + " begins with " + marks
                                + ": the marks after the first hide its first section, so the start-up "
                                  "repair leaves the file as it is. Remove the extra marks to repair it.";
        const Cli::Result dry =
            Cli::run({QStringLiteral("repair"), QStringLiteral("--dry-run")}, folders.win());
        QCOMPARE(dry.errLines(), QStringList{message});
        // The same message leaves the dry run at 0 but goes with a 1 from the repair below, since
        // the repair that was asked for did not happen.
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.out, QString());
        const Cli::Result repair = Cli::run({QStringLiteral("repair")}, folders.win());
        QCOMPARE(repair.errLines(), QStringList{message});
        QCOMPARE(repair.status, 1);
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(!QFile::exists(file + QStringLiteral(".bak")));
    }

    void repairWaitsForTheLockOnlyWhenAsked()
    {
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("Check-unknowntypes.ini"));
        const QByteArray before = TestSupport::readFile(file);
        Cli::LockHolder holder(file);
        QVERIFY(holder.isHeld());
        const Cli::Result locked = Cli::run({QStringLiteral("repair")}, folders.win());
        QCOMPARE(locked.status, 3);
        QCOMPARE(TestSupport::readFile(file), before);
        QProcess waiting;
        // Started without waiting for its end, because the test has to let go of the lock while
        // the command is still running.
        Cli::start(waiting, {QStringLiteral("repair"), QStringLiteral("--wait"), QStringLiteral("60")},
                   folders.win());
        QVERIFY(waiting.waitForStarted(10000));
        // The wait ends as soon as the command has the file open or has quit. Quitting early is
        // then caught by the next comparison at once, not after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Cli::holdsOpen(waiting, file) || waiting.state() != QProcess::Running,
                                 20000);
        QCOMPARE(waiting.state(), QProcess::Running);
        // Has to be read before the lock is let go: after that the repair may write at any moment.
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(holder.letGo());
        QVERIFY(waiting.waitForFinished(60000));
        QCOMPARE(waiting.exitCode(), 0);
        // Status 0 alone would also fit a repair that found nothing to do; the changed bytes show
        // that it did its work after the wait.
        QVERIFY(TestSupport::readFile(file) != before);
    }
};

QTEST_GUILESS_MAIN(TestCliCheck)
#include "tst_clicheck.moc"
