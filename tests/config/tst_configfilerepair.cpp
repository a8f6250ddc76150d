// The start-up repair of the configuration file on the rules alone: when it runs,
// what it removes and adds, what it leaves alone, and the copy it keeps of the
// file as it was. The notices of a repair that fails are tested with the channel
// layer (tests/channels/tst_startuprepair.cpp).
#include "config/ConfigFileRepair.h"
#include "support/FileSupport.h"
#include "support/ProfileContent.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QStringList NetworkChannel{"[Device]", "Name=Network", "Type=*TCP/IP",
                                 "Description=Standard communication channel for TCP/IP Networks."};

QStringList namesOf(const QList<ObjectRecord> &channels)
{
    QStringList names;
    for (const ObjectRecord &channel : channels)
        names << channel[ObjectRecord::Name] + "/" + channel[ObjectRecord::Type];
    return names;
}

}   // namespace

class TestConfigFileRepair : public QObject {
    Q_OBJECT
private slots:
    void unknownChannelsGoAndTheNetworkComes()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        const RepairResult result = StartupCheck();
        QVERIFY(result);
        QCOMPARE(result.outcome, RepairOutcome::Repaired);
        QCOMPARE(contentOf(path), QStringList({"[VEZuzi]", "Default=Line1", "AutoCheck=4", "[Device]",
                                               "Name=Line1", "Type=*winport", "Port=Com1", "[Printers]",
                                               "Main=LPT1", "[Device]", "Name=Direct", "Type=*LocalPort"})
                                      + NetworkChannel);
        // The file as it was stays beside it, so removed channels can be recovered.
        QCOMPARE(result.backupPath, path + ".bak");
        QCOMPARE(TestSupport::readFile(path + ".bak"), before);
        // What went and what came, for the user to be told.
        QCOMPARE(namesOf(result.removedChannels), (QStringList{"Modem/*Modem", "NoType/", "Blank/TCP/IP"}));
        QCOMPARE(result.removedChannels.at(1)[ObjectRecord::Description], QString("nothing"));
        QVERIFY(result.addedChannel);
        QCOMPARE(namesOf({*result.addedChannel}), QStringList{"Network/*TCP/IP"});
        QCOMPARE((*result.addedChannel)[ObjectRecord::Description],
                 QString("Standard communication channel for TCP/IP Networks."));
        QVERIFY(result.message.isEmpty());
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
        const RepairResult result = StartupCheck();
        QVERIFY(result);
        QCOMPARE(result.outcome, runs ? RepairOutcome::Repaired : RepairOutcome::AlreadyDone);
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
        const RepairResult result = StartupCheck();
        QVERIFY(result);
        QVERIFY(!result.addedChannel);
        QVERIFY(result.removedChannels.isEmpty());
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
        const RepairResult second = StartupCheck();
        QCOMPARE(second.outcome, RepairOutcome::Unchanged);
        QVERIFY(!second.addedChannel);
        QCOMPARE(TestSupport::readFile(path), afterFirst);
        // Nothing changed the second time: the backup is still the original file.
        QCOMPARE(TestSupport::readFile(path + ".bak"), original);
        QVERIFY(!QFile::exists(path + ".bak2"));
    }

    void missingFileIsLeftMissing()
    {
        TestSupport::Folders folders;
        const RepairResult result = StartupCheck();
        QVERIFY(!result);
        QCOMPARE(result.outcome, RepairOutcome::NotOpened);
        QVERIFY(result.message.isEmpty());
        QVERIFY(!QFile::exists(folders.win() + "/VEZuzi.Ini"));
        QVERIFY(!QFile::exists(folders.win() + "/VEZuzi.Ini.bak"));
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
        QCOMPARE(StartupCheck().outcome, RepairOutcome::NotConfiguration);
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

    // A backup that cannot be kept stops the repair; the notice is in the result.
    void noRepairWithoutBackup()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(QDir().mkpath(path + ".bak/blocked"));   // a folder where the copy would go
        const RepairResult result = StartupCheck();
        QVERIFY(!result);
        QCOMPARE(result.outcome, RepairOutcome::BackupFailed);
        QCOMPARE(result.message, "The file " + path + ".bak could not be saved: Is a directory");
        QCOMPARE(TestSupport::readFile(path), before);
    }

    // A file named by its path, outside the Win: folder, as a script names it.
    void aFileElsewhereIsRepairedToo()
    {
        TestSupport::Folders folders;
        const QString path = folders.prod() + "/Copy of VEZuzi.Ini";
        QVERIFY(QFile::copy(TestSupport::fixture("Check-withnetwork.ini"), path));
        QVERIFY(QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        const RepairResult result = repairConfigFile(path);
        QCOMPARE(result.outcome, RepairOutcome::Repaired);
        QCOMPARE(result.backupPath, path + ".bak");
        QVERIFY(contentOf(path).contains("AutoCheck=4"));
        QVERIFY(!QFile::exists(folders.win() + "/VEZuzi.Ini"));
        QCOMPARE(repairConfigFile(path).outcome, RepairOutcome::AlreadyDone);
    }
};

QTEST_GUILESS_MAIN(TestConfigFileRepair)
#include "tst_configfilerepair.moc"
