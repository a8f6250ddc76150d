// What the script tool writes on its standard output, as a script meets it: a
// write that fails (a full disk) is a failure with its own message and status,
// and a reader that has gone away ends the run quietly, after any change was
// made.
#include "CliProcess.h"
#include "support/FileSupport.h"

#include <QTest>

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
        QTest::newRow("import, one channel refused") << QStringList{"import"} << OneRefused << "Spare";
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
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_clioutput.moc"
