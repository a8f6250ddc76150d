// Reading and writing the driver's configuration file, the read lock against
// other processes, and the protections around a save.
#include "ChannelTool.h"
#include "MessageSeam.h"
#include "ObjectEditor.h"
#include "ObjectRecord.h"
#include "ToolHooks.h"
#include "channels/ProfileContent.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTest>

namespace {

const int Ok = 1, Yes = 6, No = 7;

// 0 when another process can take the lock at once, 1 when it is held.
int lockProbe(const QString &path)
{
    return QProcess::execute("flock", {"-n", path, "true"});
}

QStringList rows(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

struct Editor {
    TestSupport::Folders folders;
    ObjectEditor editor;
    ChannelTool tool{editor};
    QListWidget list;
    QCheckBox server;
    QString path;

    explicit Editor(const QString &fixture)
    {
        editor.setTool(&tool);
        ChannelControls c;
        c.objList = &list;
        c.paraServer = &server;
        tool.setControls(c);
        tool.BindControls();
        ChannelTool::FillDescriptor(editor.descriptor);
        ChannelTool::FillDriverSettingKeys(editor.settings);
        ChannelTool::BuildTypeCatalogue(editor.catalogue);
        path = fixture.isEmpty() ? folders.win() + "/VEZuzi.Ini" : folders.seedWin(fixture);
        tool.setConfigPath(path);
    }
    bool read(bool askReadOnly = false)
    {
        readOnly = askReadOnly;
        return tool.ReadConfiguration(editor.descriptor.documentFile, readOnly);
    }
    int event(ToolEventCode code)
    {
        QString text = editor.descriptor.documentFile;
        return tool.ToolEvent(code, text);
    }
    QStringList record(int n) const
    {
        QStringList fields;
        for (int f = 1; f <= 9; ++f)
            fields << editor.objects[n][f];
        return fields;
    }
    bool readOnly = false;
};

const QStringList FullWritten{"[VEZuzi]",
                              "Default=MAIN",
                              "Trace=Fails",
                              "RouteTable=Routes.tab",
                              "IncomingTCPIP=Yes",
                              "PublicCalls=No",
                              "AutoCheck=4",
                              "[Device]",
                              "Name=Main",
                              "Type=*WinPort",
                              "Description=Main line",
                              "Port=Com2",
                              "BitRate=19200",
                              "Handshake=Hardware",
                              "MessageTimeOut=600",
                              "CharTimeOut=150",
                              "CtsTimeOut=5000",
                              "[Device]",
                              "Name=Net",
                              "Type=*tcp/ip",
                              "Host=192.168.1.10",
                              "Port=26486",
                              "[Device]",
                              "Name=Local",
                              "Type=*LocalPort",
                              "Port=Com3",
                              "[Device]",
                              "Name=Odd",
                              "Type=*Modem",
                              "Description=Unknown kind",
                              "[Device]",
                              "Name=Bare"};

}   // namespace

class TestConfigFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void readFillsChannelsSettingsAndList()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        QVERIFY(!e.readOnly);
        QCOMPARE(e.editor.objects.count, 5);
        QCOMPARE(e.record(1), (QStringList{"Main", "*WinPort", "Main line", "Com2", "19200", "Hardware",
                                           "600", "150", "5000"}));
        // A lower-case type key is known; parameters its type does not name are not read.
        QCOMPARE(e.record(2), (QStringList{"Net", "*tcp/ip", "", "192.168.1.10", "26486", "", "", "", ""}));
        QCOMPARE(e.record(3), (QStringList{"Local", "*LocalPort", "", "Com3", "", "", "", "", ""}));
        QCOMPARE(e.record(4), (QStringList{"Odd", "*Modem", "Unknown kind", "", "", "", "", "", ""}));
        QCOMPARE(e.record(5), (QStringList{"Bare", "", "", "", "", "", "", "", ""}));
        QCOMPARE(e.editor.settings.value[1], QString("MAIN"));
        QCOMPARE(e.editor.settings.value[2], QString("Fails"));
        QCOMPARE(e.editor.settings.value[3], QString("Routes.tab"));
        QCOMPARE(e.editor.settings.value[6], QString("4"));
        QCOMPARE(e.tool.LoadedLogMode(), QString("Fails"));
        QCOMPARE(e.server.checkState(), Qt::Checked);
        QCOMPARE(rows(e.list), (QStringList{"", "* Main", "Net", "Local", "Odd", "Bare"}));
    }

    void serverBoxFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("state");
        QTest::newRow("yes in lower case") << "yes" << int(Qt::Checked);
        QTest::newRow("mixed") << "..." << int(Qt::PartiallyChecked);
        QTest::newRow("no") << "No" << int(Qt::Unchecked);
        QTest::newRow("other") << "1" << int(Qt::Unchecked);
    }
    void serverBoxFollowsTheSetting()
    {
        QFETCH(QString, value);
        QFETCH(int, state);
        Editor e({});
        TestSupport::writeFile(e.path, "[VEZuzi]\r\nIncomingTCPIP=" + value.toLatin1() + "\r\n");
        e.server.setCheckState(Qt::Checked);
        QVERIFY(e.read());
        QCOMPARE(int(e.server.checkState()), state);
    }

    // Read, saved and read again: what the file holds is the tool's own data in
    // the fixed order; a second save writes the same bytes.
    void roundTripKeepsSectionsKeysValuesAndOrder()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        QCOMPARE(e.event(ToolEventCode::Write), int(EventYes));
        QCOMPARE(contentOf(e.path), FullWritten);
        QVERIFY(MessageSeam::shown().isEmpty());

        const QByteArray first = TestSupport::readFile(e.path);
        QVERIFY(first.contains("\r\n"));
        QList<QStringList> records;
        for (int n = 1; n <= e.editor.objects.count; ++n)
            records << e.record(n);
        QVERIFY(e.read());
        QList<QStringList> again;
        for (int n = 1; n <= e.editor.objects.count; ++n)
            again << e.record(n);
        QCOMPARE(again, records);
        QCOMPARE(e.event(ToolEventCode::Write), int(EventYes));
        QCOMPARE(TestSupport::readFile(e.path), first);
    }

    void missingDefaultBecomesTheFirstChannel()
    {
        Editor e("VEZuzi-nodefault.ini");
        QVERIFY(e.read());
        QCOMPARE(rows(e.list), (QStringList{"", "First", "Second"}));
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(e.editor.settings.value[1], QString("First"));
        QCOMPARE(rows(e.list), (QStringList{"", "* First", "Second"}));
        QCOMPARE(contentOf(e.path),
                 (QStringList{"[VEZuzi]", "Default=First", "Trace=On", "[Device]", "Name=First",
                              "Type=*WinPort", "[Device]", "Name=Second", "Type=*TCP/IP"}));
    }

    void noChannelsWritesOnlyTheSettings()
    {
        Editor e("VEZuzi-nodevices.ini");
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects.count, 0);
        QCOMPARE(rows(e.list), QStringList{""});
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(contentOf(e.path), (QStringList{"[VEZuzi]", "Trace=Off", "AutoCheck=4"}));
    }

    // Fields the channel's type does not name, and attributes set back to their
    // default, leave no line.
    void onlyTheTypesNonEmptyValuesAreWritten()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        ObjectRecord &main = e.editor.objects[1];
        main[5] = QString();   // bit rate back to its default
        main[3] = QString();   // no description
        ObjectRecord &net = e.editor.objects[2];
        net[6] = "Hardware";   // left over from an earlier type
        net[9] = "9000";
        ObjectRecord &odd = e.editor.objects[4];
        odd[4] = "Com4";   // unknown type: not written
        QVERIFY(e.tool.WriteConfiguration());
        const QStringList content = contentOf(e.path);
        const int mainAt = content.indexOf("Name=Main");
        QCOMPARE(content.mid(mainAt, 8),
                 (QStringList{"Name=Main", "Type=*WinPort", "Port=Com2", "Handshake=Hardware",
                              "MessageTimeOut=600", "CharTimeOut=150", "CtsTimeOut=5000", "[Device]"}));
        const int netAt = content.indexOf("Name=Net");
        QCOMPARE(content.mid(netAt, 5),
                 (QStringList{"Name=Net", "Type=*tcp/ip", "Host=192.168.1.10", "Port=26486", "[Device]"}));
        const int oddAt = content.indexOf("Name=Odd");
        QCOMPARE(content.mid(oddAt, 4),
                 (QStringList{"Name=Odd", "Type=*Modem", "Description=Unknown kind", "[Device]"}));
    }

    // Without a "VEZuzi" section the settings other than the default keep what
    // they held; the default is always read afresh.
    void readingWithoutSettingsSectionKeepsTheOldSettings()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        e.tool.setConfigPath(e.folders.seedWin("VEZuzi-nosettings.ini", "Other.Ini"));
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects.count, 1);
        QCOMPARE(e.editor.settings.value[1], QString());
        QCOMPARE(e.editor.settings.value[2], QString("Fails"));
        QCOMPARE(e.editor.settings.value[4], QString("Yes"));
        QCOMPARE(rows(e.list), (QStringList{"", "Only"}));
    }

    void missingFileIsNotRead()
    {
        Editor e({});
        e.editor.objects.count = 0;
        QVERIFY(!e.read());
        QVERIFY(!e.tool.KeptHandleOpen());
        QCOMPARE(e.editor.objects.count, 0);
        QCOMPARE(rows(e.list), QStringList{""});
    }

    // The read lock as another process sees it.
    void lockIsHeldWhileEditable()
    {
        Editor e("VEZuzi-full.ini");
        QCOMPARE(lockProbe(e.path), 0);
        QVERIFY(e.read());
        QCOMPARE(lockProbe(e.path), 1);
        QCOMPARE(e.event(ToolEventCode::Release), int(EventYes));
        QCOMPARE(lockProbe(e.path), 0);
        QCOMPARE(e.event(ToolEventCode::Release), int(EventYes));   // already released
        QVERIFY(e.read());
        QCOMPARE(lockProbe(e.path), 1);
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(lockProbe(e.path), 1);   // taken again after the write
        QCOMPARE(e.event(ToolEventCode::Unload), int(EventYes));
        QCOMPARE(lockProbe(e.path), 0);
        QCOMPARE(e.event(ToolEventCode::Unload), int(EventYes));
        QVERIFY(!e.tool.KeptHandleOpen());
    }

    void readOnlyAskedForHoldsNoLock()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read(true));
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects.count, 5);
        QCOMPARE(lockProbe(e.path), 0);
    }

    void fileHeldByAnotherProcessOpensReadOnly()
    {
        Editor e("VEZuzi-full.ini");
        QProcess holder;
        holder.start("flock", {e.path, "sh", "-c", "echo locked; exec cat"});
        QVERIFY(holder.waitForReadyRead(10000));
        QVERIFY(e.read());
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects.count, 5);
        QVERIFY(!e.tool.KeptHandleOpen());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(lockProbe(e.path), 0);
    }

    // More channels than the list holds: the first ones are read, the user is
    // told, and the document opens read-only so that a save cannot drop the rest.
    void tooManyChannelsOpenReadOnly()
    {
        Editor e({});
        QByteArray text = "[VEZuzi]\r\nDefault=C1\r\n";
        for (int n = 1; n <= 103; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\nType=*WinPort\r\n";
        TestSupport::writeFile(e.path, text);
        MessageSeam::queueAnswer(Ok);
        QVERIFY(e.read());
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects.count, 100);
        QCOMPARE(e.editor.objects[100][ObjectRecord::Name], QString("C100"));
        QCOMPARE(e.list.count(), 101);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + e.path
                             + " holds 103 channels; only the first 100 can "
                               "be edited and 3 were not read. The file is opened read-only so that "
                               "saving cannot remove them."});
        QCOMPARE(lockProbe(e.path), 0);

        MessageSeam::clear();
        MessageSeam::queueAnswer(Ok);
        QCOMPARE(e.event(ToolEventCode::Write), int(EventNo));
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + e.path
                                                   + " could not be saved: 3 channels of it were "
                                                     "not read and would be lost."});
        QCOMPARE(TestSupport::readFile(e.path), text);
    }

    void exactlyAHundredChannelsAreAllRead()
    {
        Editor e({});
        QByteArray text;
        for (int n = 1; n <= 100; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\n";
        TestSupport::writeFile(e.path, text);
        QVERIFY(e.read());
        QVERIFY(!e.readOnly);
        QCOMPARE(e.editor.objects.count, 100);
    }

    // A save that fails says so, names the file and the reason, and reports
    // failure so that the document stays modified.
    void failedSaveIsReported()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        e.editor.document().setModified(true);
        // Something that is no file now stands where the file was.
        QVERIFY(QFile::remove(e.path));
        QVERIFY(QDir().mkpath(e.path + "/inside"));
        MessageSeam::queueAnswer(Yes);   // overwrite what changed
        MessageSeam::queueAnswer(Ok);
        QCOMPARE(e.event(ToolEventCode::Write), int(EventNo));
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith("The file " + e.path + " could not be saved: "),
                 qPrintable(shown.at(1)));
        QVERIFY(shown.at(1).size() > QString("The file " + e.path + " could not be saved: ").size());
        QVERIFY(e.editor.document().isModified());
        QVERIFY(!e.tool.KeptHandleOpen());
    }

    void fileChangedBehindOurBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("keep the other program's file") << No;
        QTest::newRow("overwrite it") << Yes;
    }
    void fileChangedBehindOurBack()
    {
        QFETCH(int, answer);
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        const QByteArray theirs = "[VEZuzi]\r\nTrace=On\r\n[Device]\r\nName=Theirs\r\n";
        QVERIFY(TestSupport::writeFile(e.path, theirs));   // the lock is advisory
        MessageSeam::queueAnswer(answer);
        const bool saved = e.tool.WriteConfiguration();
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + e.path
                                                   + " has been changed by another program since "
                                                     "it was read. Do you wish to overwrite it ?"});
        QCOMPARE(saved, answer == Yes);
        if (answer == Yes)
            QCOMPARE(contentOf(e.path), FullWritten);
        else
            QCOMPARE(TestSupport::readFile(e.path), theirs);
    }

    // What we wrote ourselves is not taken for somebody else's change.
    void ownSavesAskNothing()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        QVERIFY(e.tool.WriteConfiguration());
        e.editor.objects[1][ObjectRecord::Description] = "changed";
        QVERIFY(e.tool.WriteConfiguration());
        QVERIFY(MessageSeam::shown().isEmpty());
        QVERIFY(contentOf(e.path).contains("Description=changed"));
    }

    // The file's own encoding is kept: one with a UTF-8 mark is written with it.
    void utf8FileStaysUtf8()
    {
        Editor e({});
        const QByteArray bom = "\xEF\xBB\xBF";
        TestSupport::writeFile(e.path, bom
                                           + "[Device]\r\nName=Main\r\nDescription=K\xC3\xBC"
                                             "che\r\n");
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects[1][ObjectRecord::Description], QString::fromUtf8("K\xC3\xBC"
                                                                                   "che"));
        QVERIFY(e.tool.WriteConfiguration());
        const QByteArray written = TestSupport::readFile(e.path);
        QVERIFY(written.startsWith(bom));
        QVERIFY(written.contains("Description=K\xC3\xBC"
                                 "che"));
    }
};

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
