// The start-up repair of the configuration file as the window runs it: a backup or
// a write that fails is told in a notice. What the repair does to the file is
// tested with the configuration rules (tests/config).
#include "channels/StartupRepair.h"
#include "support/TestSupport.h"

#include "desktop/messages/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestStartupRepair : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // A repair that removed channels says so in one notice: each channel removed,
    // with or without a type, the channel added, and the backup's name.
    void removedChannelsAreListedInOneNotice()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(startupRepair());
        QCOMPARE(MessageSeam::shown(), QStringList{"The start-up check changed the configuration file:\r\n"
                                                   "Removed the channel Modem of unknown type '*Modem'.\r\n"
                                                   "Removed the channel NoType, which has no type.\r\n"
                                                   "Removed the channel Blank of unknown type 'TCP/IP'.\r\n"
                                                   "Added the network channel Network.\r\n"
                                                   "The file as it was is kept as "
                                                   + path + ".bak."});
        QVERIFY(QFile::exists(path + ".bak"));

        // Nothing more to do at the next start: nothing is said.
        MessageSeam::clear();
        QVERIFY(startupRepair());
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // The repair does not go on without its copy of the old file.
    void noRepairWithoutBackup()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("Check-unknowntypes.ini");
        const QByteArray before = TestSupport::readFile(path);
        QVERIFY(QDir().mkpath(path + ".bak/blocked"));   // a folder where the copy would go
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!startupRepair());
        QCOMPARE(TestSupport::readFile(path), before);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + path + ".bak could not be saved: Is a directory"});
    }

    // A full disk: the repair says which file it could not write, and the
    // configuration file keeps its content byte for byte. A backup made for
    // the repair is not left behind when the file could not be written.
    void repairOnAFullDisk_data()
    {
        QTest::addColumn<bool>("smallDisk");   // else a file size limit
        QTest::addColumn<qint64>("room");   // what the small disk has left, once filled
        QTest::addColumn<QString>("notFor");   // the file named in the notice, after the Win: folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("file size limit") << false << qint64(0) << "/VEZuzi.Ini"
                                         << "File too large";
        QTest::newRow("small disk filled up") << true << qint64(0) << "/VEZuzi.Ini.bak"
                                              << "No space left on device";
        QTest::newRow("small disk with room for the backup alone") << true << qint64(4096) << "/VEZuzi.Ini"
                                                                   << "No space left on device";
    }
    void repairOnAFullDisk()
    {
        QFETCH(bool, smallDisk);
        QFETCH(qint64, room);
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
        MessageSeam::queueAnswer(MessageButton::Ok);
        std::optional<bool> repaired;
        if (room > 0) {
            QVERIFY(disk.fill() && disk.free(room));
            repaired = startupRepair();
        } else {
            repaired = TestSupport::whileDiskIsFull(smallDisk ? &disk : nullptr, 512, startupRepair);
        }
        QVERIFY(repaired && !*repaired);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + win + notFor + " could not be saved: " + reason});
        QCOMPARE(TestSupport::readFile(path), before);
        QVERIFY(!QFile::exists(path + ".journal"));
        QVERIFY(!QFile::exists(path + ".bak"));
    }
};

QTEST_MAIN(TestStartupRepair)
#include "tst_startuprepair.moc"
