// Reading and writing the driver's configuration file, the read lock against
// other processes, and the protections around a save.
#include "channels/ChannelTool.h"
#include "config/ChannelCatalogue.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/editing/ToolHooks.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"
#include "support/ProfileContent.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 when another process can take the lock at once, 1 when it is held.
int lockProbe(const QString &path)
{
    // With -n flock gives up at once with status 1 instead of waiting, and "true" ends
    // immediately, so the probe itself does not keep the lock. If flock cannot be started,
    // execute() returns -2, which matches neither 0 nor 1 and fails the comparison.
    return QProcess::execute("flock", {"-n", path, "true"});
}

// Takes the rows in display order, the empty first row included, so a comparison checks order,
// count and the default mark together.
QStringList rows(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// One tool bound to an editor, its controls and a configuration file in test folders. The member
// order matters: folders is built first and destroyed last, so the files outlive the tool that may
// hold one open.
struct Editor {
    TestSupport::Folders folders;
    ObjectEditor editor;
    // Initialised from editor.toolAccess(), so it has to stay declared after editor.
    ChannelTool tool{editor.toolAccess()};
    QListWidget list;
    QCheckBox server;
    QString path;

    // With a fixture name the file is seeded before the test starts. With an empty one only the
    // path is set, and the test decides what stands there: nothing, its own bytes, a folder or a
    // pipe.
    explicit Editor(const QString &fixture)
    {
        editor.setTool(&tool);
        FrameworkControls shown;
        shown.objList = &list;
        editor.bindControls(shown);
        // The tool gets the same list as the editor. setControls() comes before BindControls(),
        // which takes no arguments and so depends on what was handed over earlier.
        ChannelControls c;
        c.objList = &list;
        c.paraServer = &server;
        tool.setControls(c);
        tool.BindControls();
        // The descriptor, setting keys and type catalogue are filled through the access object
        // here, because no start-up code does it for the test. They have to be in place before the
        // first read.
        ToolAccess access = editor.toolAccess();
        ChannelTool::fillDescriptor(access.descriptor);
        fillDriverSettingKeys(access.settings);
        access.catalogue = channelTypeCatalogue();
        path = fixture.isEmpty() ? folders.win() + "/VEZuzi.Ini" : folders.seedWin(fixture);
        tool.setConfigPath(path);
    }
    // The flag works in both directions: it goes in as the wish of the caller and comes back as
    // the outcome. A plain read() can therefore return true and still leave readOnly set, for
    // example when another process holds the lock.
    bool read(bool askReadOnly = false)
    {
        readOnly = askReadOnly;
        return tool.ReadConfiguration(editor.descriptor().documentFile, readOnly);
    }
    ToolEventResult event(ToolEventCode code)
    {
        // A local copy goes to the event, so whatever the event does with the text, the descriptor
        // keeps its documentFile.
        QString text = editor.descriptor().documentFile;
        return tool.ToolEvent(code, text);
    }
    // Objects and their fields are both numbered from 1. The result lists fields 1 to 9 in order,
    // with an empty string for each one the file did not fill, so one comparison also proves that
    // nothing extra was read.
    QStringList record(int n) const
    {
        QStringList fields;
        for (int f = 1; f <= 9; ++f)
            fields << editor.objects()[n][f];
        return fields;
    }
    bool readOnly = false;
};

}   // namespace

// Each test builds its own Editor and so works on its own file. Messages go through MessageSeam: a
// test queues its answers before the call that asks, then compares the texts shown.
class TestConfigFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // Runs after each test. An answer still queued means that a message the test counted on never
    // appeared, which fails the test even if its other checks passed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void readFillsChannelsSettingsAndList()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        QVERIFY(!e.readOnly);
        QCOMPARE(e.editor.objects().count, 5);
        QCOMPARE(e.record(1), (QStringList{"Main", "*WinPort", "Main line", "Com2", "19200", "Hardware",
                                           "600", "150", "5000"}));
        // A lower-case type key is known; parameters its type does not name are not read.
        QCOMPARE(e.record(2), (QStringList{"Net", "*tcp/ip", "", "192.168.1.10", "26486", "", "", "", ""}));
        QCOMPARE(e.record(3), (QStringList{"Local", "*LocalPort", "", "Com3", "", "", "", "", ""}));
        // A type that is not known keeps its name, type and description, but none of the parameter
        // fields is filled.
        QCOMPARE(e.record(4), (QStringList{"Odd", "*Modem", "Unknown kind", "", "", "", "", "", ""}));
        QCOMPARE(e.record(5), (QStringList{"Bare", "", "", "", "", "", "", "", ""}));
        // The setting keeps the spelling of the file, "MAIN", while the channel is called "Main".
        // The list below still marks that channel, so the default is matched without regard to
        // case.
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), QString("MAIN"));
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::LogMode), QString("Fails"));
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::RouteTable), QString("Routes.tab"));
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::AutoCheck), QString("4"));
        QCOMPARE(e.tool.LoadedLogMode(), QString("Fails"));
        QCOMPARE(e.server.checkState(), Qt::Checked);
        // The first row is empty and stands for no channel, so five channels make six rows. "* "
        // marks the default.
        QCOMPARE(rows(e.list), (QStringList{"", "* Main", "Net", "Local", "Odd", "Bare"}));
    }

    // The box has three states: yes in either case checks it, "..." gives the partial state, and
    // other values such as "1" uncheck it.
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
        // The box starts out checked, so the rows that expect Unchecked prove that the read
        // cleared it and did not just leave it alone.
        e.server.setCheckState(Qt::Checked);
        QVERIFY(e.read());
        QCOMPARE(int(e.server.checkState()), state);
    }

    // Reading does not invent a default: no row is marked at first. The save picks the first
    // channel, and the setting, the list and the file then all agree on it.
    void missingDefaultBecomesTheFirstChannel()
    {
        Editor e("VEZuzi-nodefault.ini");
        QVERIFY(e.read());
        QCOMPARE(rows(e.list), (QStringList{"", "First", "Second"}));
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), QString("First"));
        QCOMPARE(rows(e.list), (QStringList{"", "* First", "Second"}));
        // The new Default line comes first in its section, ahead of Trace.
        QCOMPARE(contentOf(e.path),
                 (QStringList{"[VEZuzi]", "Default=First", "Trace=On", "[Device]", "Name=First",
                              "Type=*WinPort", "[Device]", "Name=Second", "Type=*TCP/IP"}));
    }

    // Without channels the settings are written, the default left out, and the
    // section of another name stays.
    void noChannelsWritesTheSettingsAndWhatElseTheFileHeld()
    {
        Editor e("VEZuzi-nodevices.ini");
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects().count, 0);
        QCOMPARE(rows(e.list), QStringList{""});
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(contentOf(e.path),
                 (QStringList{"[VEZuzi]", "Trace=Off", "AutoCheck=4", "[Other]", "Key=Value"}));
    }

    // Without a "VEZuzi" section the settings other than the default keep what
    // they held; the default is always read afresh.
    void readingWithoutSettingsSectionKeepsTheOldSettings()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        // The second file gets a name of its own and is read through the same tool, so values left
        // from the first read can show up. LogMode and Server below are such values.
        e.tool.setConfigPath(e.folders.seedWin("VEZuzi-nosettings.ini", "Other.Ini"));
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects().count, 1);
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), QString());
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::LogMode), QString("Fails"));
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::Server), QString("Yes"));
        // With the default read as empty, no row carries the mark.
        QCOMPARE(rows(e.list), (QStringList{"", "Only"}));
    }

    // A failed read shows one message with the path and the system's reason, keeps no handle open
    // and leaves the list with just its empty row.
    void missingFileIsNotRead()
    {
        Editor e({});
        e.editor.toolAccess().objects.count = 0;
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!e.read());
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Can not open the file " + e.path + ": No such file or directory"});
        QVERIFY(!e.tool.keptHandleOpen());
        QCOMPARE(e.editor.objects().count, 0);
        QCOMPARE(rows(e.list), QStringList{""});
    }

    // The read lock as another process sees it.
    void lockIsHeldWhileEditable()
    {
        Editor e("VEZuzi-full.ini");
        QCOMPARE(lockProbe(e.path), 0);
        QVERIFY(e.read());
        QCOMPARE(lockProbe(e.path), 1);
        // Release gives up the lock but the tool stays usable: the read further down takes the
        // lock again. Repeating Release or Unload with nothing held still answers Yes.
        QCOMPARE(e.event(ToolEventCode::Release), ToolEventResult::Yes);
        QCOMPARE(lockProbe(e.path), 0);
        QCOMPARE(e.event(ToolEventCode::Release), ToolEventResult::Yes);   // already released
        QVERIFY(e.read());
        QCOMPARE(lockProbe(e.path), 1);
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(lockProbe(e.path), 1);   // taken again after the write
        QCOMPARE(e.event(ToolEventCode::Unload), ToolEventResult::Yes);
        QCOMPARE(lockProbe(e.path), 0);
        QCOMPARE(e.event(ToolEventCode::Unload), ToolEventResult::Yes);
        QVERIFY(!e.tool.keptHandleOpen());
    }

    // Asking for read-only gives up the lock, not the content: all five channels are still read.
    void readOnlyAskedForHoldsNoLock()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read(true));
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects().count, 5);
        QCOMPARE(lockProbe(e.path), 0);
    }

    void fileHeldByAnotherProcessOpensReadOnly()
    {
        Editor e("VEZuzi-full.ini");
        QProcess holder;
        // flock takes the lock first and only then runs the shell, so the word "locked" proves
        // that it is held. cat then waits on its input and keeps the lock until the test closes
        // that channel.
        holder.start("flock", {e.path, "sh", "-c", "echo locked; exec cat"});
        // Without this wait the read could come before the holder has its lock, and the file would
        // open as editable.
        QVERIFY(holder.waitForReadyRead(10000));
        QVERIFY(e.read());
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects().count, 5);
        QVERIFY(!e.tool.keptHandleOpen());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        // With the holder gone the lock is free, so the read-only open did not take it or wait in
        // line for it.
        QCOMPARE(lockProbe(e.path), 0);
    }

    // More channels than the list holds: the first ones are read, the user is
    // told, and the document opens read-only so that a save cannot drop the rest.
    void tooManyChannelsOpenReadOnly()
    {
        Editor e({});
        QByteArray text = "[VEZuzi]\r\nDefault=C1\r\n";
        // 103 channels against room for 100 leave 3 unread, the number both messages below must
        // name.
        for (int n = 1; n <= 103; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\nType=*WinPort\r\n";
        TestSupport::writeFile(e.path, text);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(e.read());
        QVERIFY(e.readOnly);
        QCOMPARE(e.editor.objects().count, 100);
        QCOMPARE(e.editor.objects()[100][ObjectRecord::Name], QString("C100"));
        // 100 channels and the empty first row.
        QCOMPARE(e.list.count(), 101);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + e.path
                             + " holds 103 channels; only the first 100 can "
                               "be edited and 3 were not read. The file is opened read-only so that "
                               "saving cannot remove them."});
        QCOMPARE(lockProbe(e.path), 0);

        // Drops the notice from the read, so the next comparison sees only the message of the
        // refused save.
        MessageSeam::clear();
        MessageSeam::queueAnswer(MessageButton::Ok);
        QCOMPARE(e.event(ToolEventCode::Write), ToolEventResult::No);
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + e.path
                                                   + " could not be saved: 3 channels of it were "
                                                     "not read and would be lost."});
        QCOMPARE(TestSupport::readFile(e.path), text);
    }

    // The upper limit itself: 100 channels fit, so there is no notice and the file stays editable.
    // It also shows that Device sections alone, without settings or types, are enough for a
    // configuration.
    void exactlyAHundredChannelsAreAllRead()
    {
        Editor e({});
        QByteArray text;
        for (int n = 1; n <= 100; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\n";
        TestSupport::writeFile(e.path, text);
        QVERIFY(e.read());
        QVERIFY(!e.readOnly);
        QCOMPARE(e.editor.objects().count, 100);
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
        // The inner folder makes this a folder with content, which neither a rename nor a plain
        // rmdir can clear out of the way, so the save has to fail even after the user agrees to
        // overwrite.
        QVERIFY(QDir().mkpath(e.path + "/inside"));
        // Answers are used in the order queued: first the question about the changed file, then
        // the notice of the failure.
        MessageSeam::queueAnswer(MessageButton::Yes);   // overwrite what changed
        MessageSeam::queueAnswer(MessageButton::Ok);
        QCOMPARE(e.event(ToolEventCode::Write), ToolEventResult::No);
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith("The file " + e.path + " could not be saved: "),
                 qPrintable(shown.at(1)));
        // The wording of the reason is left open, but there must be one after the fixed beginning.
        QVERIFY(shown.at(1).size() > QString("The file " + e.path + " could not be saved: ").size());
        QVERIFY(e.editor.document().isModified());
        QVERIFY(!e.tool.keptHandleOpen());
    }

    void fileChangedBehindOurBack_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::newRow("keep the other program's file") << MessageButton::No;
        QTest::newRow("overwrite it") << MessageButton::Yes;
    }
    void fileChangedBehindOurBack()
    {
        QFETCH(MessageButton, answer);
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        const QByteArray theirs = "[VEZuzi]\r\nTrace=On\r\n[Device]\r\nName=Theirs\r\n";
        QVERIFY(TestSupport::writeFile(e.path, theirs));   // the lock is advisory
        MessageSeam::queueAnswer(answer);
        const bool saved = e.tool.WriteConfiguration();
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + e.path
                                                   + " has been changed by another program since "
                                                     "it was read. Do you wish to overwrite it ?"});
        QCOMPARE(saved, answer == MessageButton::Yes);
        // Yes leaves the complete content of the editor with nothing merged from the other
        // program. No leaves the other program's bytes exactly as they were, and
        // WriteConfiguration() returns false.
        if (answer == MessageButton::Yes)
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
        // Gives the second save something new to write. That save would ask a question if the
        // first had not noted its own result as the known state of the file.
        e.editor.toolAccess().objects[1][ObjectRecord::Description] = "changed";
        QVERIFY(e.tool.WriteConfiguration());
        QVERIFY(MessageSeam::shown().isEmpty());
        QVERIFY(contentOf(e.path).contains("Description=changed"));
    }

    // The file's own encoding is kept: one with a UTF-8 mark is written with it.
    void utf8FileStaysUtf8()
    {
        Editor e({});
        const QByteArray bom = "\xEF\xBB\xBF";
        // The literal is split before "che" because a hex escape takes in every hex digit that
        // follows: in "\xBCche" the c would become part of the escape.
        TestSupport::writeFile(e.path, bom
                                           + "[Device]\r\nName=Main\r\nDescription=K\xC3\xBC"
                                             "che\r\n");
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects()[1][ObjectRecord::Description], QString::fromUtf8("K\xC3\xBC"
                                                                                     "che"));
        QVERIFY(e.tool.WriteConfiguration());
        const QByteArray written = TestSupport::readFile(e.path);
        QVERIFY(written.startsWith(bom));
        QVERIFY(written.contains("Description=K\xC3\xBC"
                                 "che"));
    }

    // A file that cannot be opened at all is named, with the reason, and no
    // document is opened.
    void unreadableFileIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder"
                                  << "Is a directory";
        QTest::newRow("a dangling link") << "dangling link"
                                         << "No such file or directory";
        // This reason is the program's own wording, while the other three are system error texts.
        // Opening a pipe for reading normally blocks until a writer comes, so it has to be refused
        // without such a wait.
        QTest::newRow("a pipe") << "pipe"
                                << "not a regular file";
        QTest::newRow("no read permission") << "no permission"
                                            << "Permission denied";
    }
    void unreadableFileIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Permission bits do not stop root from reading, so the read would succeed and the row
        // would prove nothing.
        if (kind == "no permission" && ::geteuid() == 0)
            QSKIP("root reads a file without read permission");
        Editor e({});
        // mkfifo and chmod take the path as bytes in the file system's encoding, not as a QString.
        const QByteArray native = QFile::encodeName(e.path);
        if (kind == "folder")
            QVERIFY(QDir().mkpath(e.path));
        else if (kind == "dangling link")
            QVERIFY(QFile::link(e.folders.win() + "/Gone.Ini", e.path));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else
            QVERIFY(TestSupport::writeFile(e.path, "[VEZuzi]\r\n") && ::chmod(native.constData(), 0200) == 0);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!e.read());
        QCOMPARE(MessageSeam::shown(), QStringList{"Can not open the file " + e.path + ": " + reason});
        QVERIFY(!e.tool.keptHandleOpen());
    }

    // A file that holds neither a "VEZuzi" nor a "Device" section is no
    // configuration: it is shown read-only as it reads, with a notice, and kept.
    void fileOfAnotherKindOpensReadOnly_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("binary") << "Odd-binary.Ini";
        QTest::newRow("one line") << "Odd-oneline.Ini";
        QTest::newRow("written by hand") << "Odd-handwritten.Ini";
        QTest::newRow("settings of another kind") << "Odd-boms.Ini";
    }
    void fileOfAnotherKindOpensReadOnly()
    {
        QFETCH(QString, fixture);
        Editor e(fixture);
        const QByteArray before = TestSupport::readFile(e.path);
        MessageSeam::queueAnswer(MessageButton::Ok);
        // The read succeeds even though no channel was found: the document does open, but
        // read-only, without a lock and with the file's bytes untouched.
        QVERIFY(e.read());
        QVERIFY(e.readOnly);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     "The file " + e.path
                     + " holds neither a [VEZuzi] nor a [Device] section: it is no configuration "
                       "file that can be repaired or saved. It is opened read-only and left as it is."});
        QCOMPARE(e.editor.objects().count, 0);
        QCOMPARE(lockProbe(e.path), 0);
        QCOMPARE(TestSupport::readFile(e.path), before);
    }

    // A UTF-16 file is read as UTF-16 and written back so, in its byte order.
    void utf16FileStaysUtf16_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("little-endian") << "Odd-utf16le.Ini" << QByteArray("\xFF\xFE");
        QTest::newRow("big-endian") << "Odd-utf16be.Ini" << QByteArray("\xFE\xFF");
    }
    void utf16FileStaysUtf16()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, mark);
        Editor e(fixture);
        QVERIFY(e.read());
        QVERIFY(!e.readOnly);
        // The text mixes one, two, three and four byte UTF-8 characters. The last, U+1F9CA, lies
        // beyond 16 bits and takes the surrogate pair D83E DDCA in UTF-16, so a conversion that
        // handles single units wrongly shows up here.
        const QString description =
            QString::fromUtf8("K\xC3\xA4lte \xE2\x98\x83 \xE5\x86\xB7\xE5\xBA\x93 \xF0\x9F\xA7\x8A");
        QCOMPARE(rows(e.list), (QStringList{"", QString::fromUtf8("* K\xC3\xBChlraum"), "Lan", "Odd"}));
        QCOMPARE(e.editor.objects()[1][ObjectRecord::Description], description);
        QVERIFY(e.tool.WriteConfiguration());
        const QByteArray written = TestSupport::readFile(e.path);
        QVERIFY(written.startsWith(mark));
        QVERIFY(contentOf(e.path).contains("Description=" + description));
        // Reading the saved file again proves the round trip through the tool's own reader, not
        // just through the test helper.
        QVERIFY(e.read());
        QCOMPARE(e.editor.objects()[1][ObjectRecord::Description], description);
    }

    // The lock is kept across a save: a read-modify-write script that waits for
    // it wakes, once the editor lets go, to the file as saved, and its change
    // stays in the configuration file.
    void aWaitingScriptWakesToTheSavedFile()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        QProcess script;
        script.setWorkingDirectory(e.folders.win());
        // flock opens the path before it waits, while cat and the append look the file up by name
        // after it wakes. The doubled backslashes reach printf as escapes, which it turns into the
        // real line ends.
        script.start("flock",
                     {"-x", e.path, "-c",
                      "cat VEZuzi.Ini > seen && printf '[Device]\\r\\nName=Script\\r\\n' >> VEZuzi.Ini"});
        QVERIFY(script.waitForStarted());
        // The saves may only start once the script is queued on the lock, otherwise it could run
        // first and see the old file.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::lockWaitedFor(e.path), 10000);
        QVERIFY(e.tool.WriteConfiguration());
        e.editor.toolAccess().objects[1][ObjectRecord::Description] = "Saved twice";
        QVERIFY(e.tool.WriteConfiguration());
        const QByteArray saved = TestSupport::readFile(e.path);
        // Still waiting after two saves, so the lock was not let go in between. Only the Unload
        // below wakes the script.
        QVERIFY(TestSupport::lockWaitedFor(e.path));
        QCOMPARE(e.event(ToolEventCode::Unload), ToolEventResult::Yes);
        QVERIFY(script.waitForFinished(10000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(TestSupport::readFile(e.folders.win() + "/seen"), saved);
        QCOMPARE(TestSupport::readFile(e.path), saved + "[Device]\r\nName=Script\r\n");
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // A save on a full disk says so; the file keeps its content byte for byte,
    // and the editor keeps the file.
    void saveOnAFullDiskChangesNothing_data()
    {
        QTest::addColumn<bool>("smallDisk");   // else a file size limit
        QTest::addColumn<int>("description");   // length of the new description
        QTest::addColumn<QString>("reason");
        QTest::newRow("file size limit") << false << 20000 << "File too large";
        QTest::newRow("small disk filled up, a small change") << true << 10 << "No space left on device";
        QTest::newRow("small disk filled up, a large change") << true << 20000 << "No space left on device";
    }
    void saveOnAFullDiskChangesNothing()
    {
        QFETCH(bool, smallDisk);
        QFETCH(int, description);
        QFETCH(QString, reason);
        TestSupport::SmallDisk disk(256);
        // The disk object is made for each row, but only the rows that use it are skipped when it
        // could not be mounted.
        if (smallDisk && !disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        Editor e("VEZuzi-full.ini");
        if (smallDisk) {
            e.path = disk.path() + "/VEZuzi.Ini";
            QVERIFY(QFile::copy(e.folders.win() + "/VEZuzi.Ini", e.path));
            e.tool.setConfigPath(e.path);
        }
        QVERIFY(e.read());
        const QByteArray before = TestSupport::readFile(e.path);
        e.editor.toolAccess().objects[1][ObjectRecord::Description] = QString(description, 'x');
        MessageSeam::queueAnswer(MessageButton::Ok);
        const auto saved = TestSupport::whileDiskIsFull(smallDisk ? &disk : nullptr, 4096,
                                                        [&e] { return e.tool.WriteConfiguration(); });
        // The first half checks that the call gave a result at all, the second that
        // WriteConfiguration() returned false.
        QVERIFY(saved && !*saved);
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + e.path + " could not be saved: " + reason});
        QCOMPARE(TestSupport::readFile(e.path), before);
        // A failed save must not leave a helper file beside the configuration: only the file
        // itself may carry the name.
        QCOMPARE(QDir(QFileInfo(e.path).path()).entryList(QDir::Files).filter("VEZuzi"),
                 QStringList{"VEZuzi.Ini"});
        // The old content is still being edited, so the lock has to survive the failure.
        QCOMPARE(lockProbe(e.path), 1);
    }

    // Another program put a file of its own in place of the configuration file
    // (the lock is advisory). Told to overwrite, the save writes the file that is
    // there now and takes its lock.
    void aReplacedFileIsSavedWhereItIsNow()
    {
        Editor e("VEZuzi-full.ini");
        QVERIFY(e.read());
        const QString theirs = e.folders.win() + "/theirs";
        QVERIFY(TestSupport::writeFile(theirs, "[VEZuzi]\r\nTrace=On\r\n"));
        // std::rename replaces an existing target, which QFile::rename refuses to do. The path now
        // leads to a different file.
        QCOMPARE(std::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(e.path).constData()),
                 0);
        // The lock belongs to the file that was opened, not to its name, so the new file at this
        // path is free although the editor has released nothing.
        QCOMPARE(lockProbe(e.path), 0);
        MessageSeam::queueAnswer(MessageButton::Yes);
        QVERIFY(e.tool.WriteConfiguration());
        QCOMPARE(contentOf(e.path), FullWritten);
        QCOMPARE(lockProbe(e.path), 1);
    }
};

// Supplies main() with the application object that the widgets in Editor need before they can be
// built.
QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
