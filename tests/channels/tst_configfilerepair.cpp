// The start-up repair of the configuration file: when it runs, what it removes
// and adds, what it leaves alone, and the copy it keeps of the file as it was.
#include "ConfigFileRepair.h"
#include "channels/ProfileContent.h"
#include "support/TestSupport.h"

#include "MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const int Ok = 1;

const QStringList NetworkChannel{"[Device]", "Name=Network", "Type=*TCP/IP",
                                 "Description=Standard communication channel for TCP/IP Networks."};

}   // namespace

class TestConfigFileRepair : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void unknownChannelsGoAndTheNetworkComes()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        QCOMPARE(contentOf(path), QStringList({"[VEZuzi]", "Default=Line1", "AutoCheck=4", "[Device]",
                                               "Name=Line1", "Type=*winport", "Port=Com1", "[Printers]",
                                               "Main=LPT1", "[Device]", "Name=Direct", "Type=*LocalPort"})
                                      + NetworkChannel);
        // The file as it was stays beside it, so removed channels can be recovered.
        QCOMPARE(TestSupport::readFile(path + ".bak"), before);
    }

    void runsOnlyBelowRevisionFour_data()
    {
        QTest::addColumn<QByteArray>("recorded");   // empty: no AutoCheck line
        QTest::addColumn<bool>("runs");
        QTest::newRow("4") << QByteArray("AutoCheck=4") << false;
        QTest::newRow("12") << QByteArray("AutoCheck=12") << false;
        QTest::newRow("4 with text after it") << QByteArray("AutoCheck=4 (done)") << false;
        QTest::newRow("3") << QByteArray("AutoCheck=3") << true;
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("not a number") << QByteArray("AutoCheck=done") << true;
        QTest::newRow("3.9") << QByteArray("AutoCheck=3.9") << true;
    }
    void runsOnlyBelowRevisionFour()
    {
        QFETCH(QByteArray, recorded);
        QFETCH(bool, runs);
        TestSupport::Folders folders;
        const QString path = folders.win() + "/VEZuzi.Ini";
        QByteArray text = "[VEZuzi]\r\nTrace=Off\r\n";
        if (!recorded.isEmpty())
            text += recorded + "\r\n";
        text += "[Device]\r\nName=Odd\r\nType=*Modem\r\n";
        QVERIFY(TestSupport::writeFile(path, text));
        QVERIFY(StartupCheck());
        if (!runs) {
            QCOMPARE(TestSupport::readFile(path), text);
            QVERIFY(!QFile::exists(path + ".bak"));
            return;
        }
        QCOMPARE(contentOf(path), QStringList({"[VEZuzi]", "Trace=Off", "AutoCheck=4"}) + NetworkChannel);
        QCOMPARE(TestSupport::readFile(path + ".bak"), text);
    }

    void anExistingNetworkChannelIsEnough()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-withnetwork.ini");
        QVERIFY(StartupCheck());
        QCOMPARE(contentOf(path),
                 (QStringList{"[VEZuzi]", "Trace=Off", "AutoCheck=4", "[Device]", "Name=Serial",
                              "Type=*WinPort", "[Device]", "Name=Lan", "Type=*Tcp/Ip", "Host=10.1.1.1"}));
    }

    // Without a settings section no revision is recorded: the check runs again at
    // the next start and adds nothing then.
    void withoutSettingsSectionTheCheckRepeatsHarmlessly()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-nosettings.ini");
        const QStringList repaired = QStringList({"[Device]", "Name=Serial", "Type=*WinPort", "[Device]",
                                                  "Name=Another", "Type=*LocalPort"})
                                     + NetworkChannel;
        const QByteArray original = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        QCOMPARE(contentOf(path), repaired);
        const QByteArray afterFirst = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        QCOMPARE(TestSupport::readFile(path), afterFirst);
        // Nothing changed the second time: the backup is still the original file.
        QCOMPARE(TestSupport::readFile(path + ".bak"), original);
        QVERIFY(!QFile::exists(path + ".bak2"));
    }

    void missingFileIsLeftMissing()
    {
        TestSupport::Folders folders;
        QVERIFY(!StartupCheck());
        QVERIFY(!QFile::exists(folders.win() + "/VEZuzi.Ini"));
        QVERIFY(!QFile::exists(folders.win() + "/VEZuzi.Ini.bak"));
    }

    // The repair does not go on without its copy of the old file.
    void noRepairWithoutBackup()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(QDir().mkpath(path + ".bak/blocked"));   // a folder where the copy would go
        MessageSeam::queueAnswer(Ok);
        QVERIFY(!StartupCheck());
        QCOMPARE(TestSupport::readFile(path), before);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + path + ".bak could not be saved: Is a directory"});
    }

    // Another program holds the file: nothing is repaired this time.
    void aHeldFileIsNotRepaired()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        QProcess holder;
        holder.start("flock", {"-x", path, "sh", "-c", "echo held; exec cat"});
        QVERIFY(holder.waitForReadyRead(10000));
        QVERIFY(!StartupCheck());
        QCOMPARE(TestSupport::readFile(path), before);
        QVERIFY(!QFile::exists(path + ".bak"));
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }

    // Three starts: the file as first found, and the file as the user saved it
    // without a revision record, are both kept; no backup replaces another.
    void backupsLastOverThreeStarts()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-nosettings.ini");
        const QByteArray first = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        const QByteArray saved = "[VEZuzi]\r\nDefault=Serial\r\n[Device]\r\nName=Serial\r\nType=*WinPort\r\n"
                                 "[Device]\r\nName=Gone\r\nType=*Modem\r\n";
        QVERIFY(TestSupport::writeFile(path, saved));
        QVERIFY(StartupCheck());
        const QByteArray second = TestSupport::readFile(path);
        QVERIFY(contentOf(path).contains("AutoCheck=4"));
        QVERIFY(StartupCheck());
        QCOMPARE(TestSupport::readFile(path), second);
        QCOMPARE(TestSupport::readFile(path + ".bak"), first);
        QCOMPARE(TestSupport::readFile(path + ".bak2"), saved);
        QCOMPARE(QDir(folders.win()).entryList(QDir::Files),
                 (QStringList{"VEZuzi.Ini", "VEZuzi.Ini.bak", "VEZuzi.Ini.bak2"}));
    }

    // A file that is no configuration file is left as it is, without a backup.
    void filesOfAnotherKindAreLeftAlone_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("binary") << "Odd-binary.Ini";
        QTest::newRow("one line") << "Odd-oneline.Ini";
        QTest::newRow("written by hand") << "Odd-handwritten.Ini";
        QTest::newRow("settings of another kind") << "Odd-boms.Ini";
    }
    void filesOfAnotherKindAreLeftAlone()
    {
        QFETCH(QString, fixture);
        TestSupport::Folders folders;
        const QString path = folders.seedWin(fixture);
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(!StartupCheck());
        QCOMPARE(TestSupport::readFile(path), before);
        QCOMPARE(QDir(folders.win()).entryList(QDir::Files), QStringList{"VEZuzi.Ini"});
    }

    void aUtf16FileIsRepairedAsUtf16()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Odd-utf16le.Ini");
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        const QByteArray after = TestSupport::readFile(path);
        QVERIFY(after.startsWith("\xFF\xFE"));
        const QStringList content = contentOf(path);
        QVERIFY(content.contains("AutoCheck=4"));
        QVERIFY(content.contains("Name=Lan"));
        QVERIFY(!content.contains("Name=Odd"));
        QCOMPARE(TestSupport::readFile(path + ".bak"), before);
    }

    // A full disk: the repair says which file it could not write, and the
    // configuration file keeps its content byte for byte.
    void repairOnAFullDisk_data()
    {
        QTest::addColumn<bool>("smallDisk");   // else a file size limit
        QTest::addColumn<QString>("notFor");   // the file named in the notice, after the Win: folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("file size limit") << false << "/VEZuzi.Ini"
                                         << "File too large";
        QTest::newRow("small disk filled up") << true << "/VEZuzi.Ini.bak"
                                              << "No space left on device";
    }
    void repairOnAFullDisk()
    {
        QFETCH(bool, smallDisk);
        QFETCH(QString, notFor);
        QFETCH(QString, reason);
        TestSupport::SmallDisk disk(256);
        if (smallDisk && !disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        TestSupport::Folders folders;
        QString win = folders.win();
        if (smallDisk) {
            win = disk.path();
            qputenv("VELMORA_WIN", QFile::encodeName(win));
        }
        const QString path = win + "/VEZuzi.Ini";
        QVERIFY(QFile::copy(TestSupport::fixture("Check-unknowntypes.ini"), path));
        const QByteArray before = TestSupport::readFile(path);
        MessageSeam::queueAnswer(Ok);
        const auto repaired = TestSupport::whileDiskIsFull(smallDisk ? &disk : nullptr, 512, StartupCheck);
        QVERIFY(repaired && !*repaired);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + win + notFor + " could not be saved: " + reason});
        QCOMPARE(TestSupport::readFile(path), before);
        QVERIFY(!QFile::exists(path + ".journal"));
    }
};

QTEST_MAIN(TestConfigFileRepair)
#include "tst_configfilerepair.moc"
