// Time of one run of the script tool on a 100-channel file, process start
// included: list (a read without the lock) and set (a read under the lock, the
// checks and the journalled rewrite in place); apply of the same one-attribute
// change as set, its desired state read from standard input, and apply of a state
// the file holds already, which takes the lock and writes nothing.
//
// Run: build/bench/bench_cli
#include "model/ObjectList.h"
#include "support/FileSupport.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QTest>

namespace {

QByteArray hundredChannels()
{
    QByteArray text = "[VEZuzi]\r\nDefault=Channel1\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n";
    for (int i = 1; i <= ObjectList::Capacity; ++i) {
        text += "[Device]\r\nName=Channel" + QByteArray::number(i) + "\r\nType=*WinPort\r\nDescription=Line "
                + QByteArray::number(i) + "\r\nPort=Com" + QByteArray::number(i % 12 + 1)
                + "\r\nBitRate=9600\r\nHandshake=HardWare\r\nMessageTimeOut=600\r\n";
    }
    return text;
}

int run(const TestSupport::Folders &folders, const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("VELMORA_WIN"), folders.win());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZEZ_CLI_BINARY), args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return process.exitCode();
}

}   // namespace

class BenchCli : public QObject {
    Q_OBJECT
private slots:
    void list()
    {
        TestSupport::Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), hundredChannels()));
        int status = -1;
        QBENCHMARK {
            status = run(folders, {QStringLiteral("list")});
        }
        QCOMPARE(status, 0);
    }

    void set()
    {
        TestSupport::Folders folders;
        // Written ahead of the measured block, so building the file does not count.
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), hundredChannels()));
        int status = -1;
        // Makes the rate alternate: 4800 in round 1, 19200 in round 2, 4800 again in round 3.
        // Neither is the 9600 of the file, so each run has a real change to write.
        int round = 0;
        QBENCHMARK {
            status = run(folders, {QStringLiteral("set"), QStringLiteral("Channel50"),
                                   QStringLiteral("BitRate=") + QString::number(++round % 2 ? 4800 : 19200)});
        }
        QCOMPARE(status, 0);
    }

    void apply()
    {
        TestSupport::Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), hundredChannels()));
        int status = -1;
        int round = 0;
        QBENCHMARK {
            status = run(folders, {QStringLiteral("apply")},
                         R"([{"Name": "Channel50", "BitRate": )"
                             + QByteArray::number(++round % 2 ? 4800 : 19200) + "}]");
        }
        QCOMPARE(status, 0);
    }

    void applyHeld()
    {
        TestSupport::Folders folders;
        const QString file = folders.win() + QStringLiteral("/VEZuzi.Ini");
        QVERIFY(TestSupport::writeFile(file, hundredChannels()));
        int status = -1;
        QBENCHMARK {
            status = run(folders, {QStringLiteral("apply")}, R"([{"Name": "channel50", "BitRate": 9600}])");
        }
        QCOMPARE(status, 0);
        QCOMPARE(TestSupport::readFile(file), hundredChannels());
    }
};

QTEST_GUILESS_MAIN(BenchCli)
#include "bench_cli.moc"
