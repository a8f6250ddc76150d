// The start-up repair of the configuration file: when it runs, what it removes
// and adds, what it leaves alone, and the copy it keeps of the file as it was.
#include "ConfigFileRepair.h"
#include "channels/ProfileContent.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QStringList NetworkChannel{"[Device]", "Name=Network", "Type=*TCP/IP",
                                 "Description=Standard communication channel for TCP/IP Networks."};

}   // namespace

class TestConfigFileRepair : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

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
        QVERIFY(StartupCheck());
        QCOMPARE(contentOf(path), repaired);
        const QByteArray afterFirst = TestSupport::readFile(path);
        QVERIFY(StartupCheck());
        QCOMPARE(contentOf(path), repaired);
        QCOMPARE(TestSupport::readFile(path + ".bak"), afterFirst);   // the older copy replaced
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
        QVERIFY(!StartupCheck());
        QCOMPARE(TestSupport::readFile(path), before);
    }
};

QTEST_MAIN(TestConfigFileRepair)
#include "tst_configfilerepair.moc"
