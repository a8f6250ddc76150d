// The configuration file on the rules alone: bytes read into records and composed
// back in the fixed order, the file held locked while its configuration is edited,
// and what a read or a save finds, as values. The window's boxes for the same
// findings are tested with the channel layer (tests/channels).
#include "config/ChannelCatalogue.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationText.h"
#include "support/FileSupport.h"
#include "support/ProfileContent.h"
#include "support/SaveInProgress.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

using Code = ConfigFileFindingCode;

// 0 when another process can take the lock at once, 1 when it is held.
int lockProbe(const QString &path)
{
    return QProcess::execute("flock", {"-n", path, "true"});
}

// The message of a finding; empty when there is none.
QString said(const std::optional<ConfigFileFinding> &finding)
{
    return finding ? finding->message : QString();
}

QList<Code> codesOf(const QList<ConfigFileFinding> &findings)
{
    QList<Code> codes;
    for (const ConfigFileFinding &f : findings)
        codes << f.code;
    return codes;
}

// A configuration being edited: the records and the file that holds them.
struct Configuration {
    TestSupport::Folders folders;
    TypeCatalogue catalogue = channelTypeCatalogue();
    DriverSettings settings;
    ObjectList objects;
    ConfigurationFile file;

    explicit Configuration(const QString &fixture)
    {
        fillDriverSettingKeys(settings);
        file.setPath(fixture.isEmpty() ? folders.win() + "/VEZuzi.Ini" : folders.seedWin(fixture));
    }
    ConfigurationFile::ReadResult read(bool askReadOnly = false)
    {
        return file.read(askReadOnly, catalogue, settings, objects);
    }
    QByteArray composed() const
    {
        return composeConfigurationText(settings, objects, catalogue, file.encoding(), file.unmodeled());
    }
    QStringList record(int n) const
    {
        QStringList fields;
        for (int f = 1; f <= 9; ++f)
            fields << objects[n][f];
        return fields;
    }
};

// A file with what the records do not hold, everywhere it may stand: lines before
// the first section, a section of another name before the "VEZuzi" section, a
// driver setting the editor does not know, comments and blank lines, a key the
// serial port does not name and a second "Port" line, a section of another name
// after a channel, a channel of an unknown type, a channel whose keys stand in
// another order than the editor's, and a section of another name at the end.
const QByteArray Unmodeled = "; plant 4, written by hand\r\n"
                             "\r\n"
                             "[Printers]\r\n"
                             "Main=LPT1\r\n"
                             "\r\n"
                             "[VEZuzi]\r\n"
                             "; the driver\r\n"
                             "Default=Boiler\r\n"
                             "Retries=3\r\n"
                             "AutoCheck=4\r\n"
                             "\r\n"
                             "[Device]\r\n"
                             "; the boiler house\r\n"
                             "Name=Boiler\r\n"
                             "Type=*WinPort\r\n"
                             "Port=Com1\r\n"
                             "Speed=fast\r\n"
                             "MessageTimeOut=600\r\n"
                             "Port=Com9\r\n"
                             "\r\n"
                             "[Modems]\r\n"
                             "Dial=ATDT\r\n"
                             "\r\n"
                             "[Device]\r\n"
                             "Name=Old\r\n"
                             "Type=*Modem\r\n"
                             "Phone=123\r\n"
                             "; dial slowly\r\n"
                             "\r\n"
                             "[Device]\r\n"
                             "Type=*TCP/IP\r\n"
                             "; the office\r\n"
                             "Name=Net\r\n"
                             "Host=10.0.0.1\r\n"
                             "[Trailer]\r\n"
                             "End=1\r\n";

// A change of the records read from Unmodeled.
enum class RecordChange { None, SetMissing, ClearPort, DeleteBoiler, DeleteNet, AddAtTop, RenameOld, Server };

void changeRecords(RecordChange change, DriverSettings &settings, ObjectList &objects)
{
    switch (change) {
    case RecordChange::None: break;
    case RecordChange::SetMissing: objects[1].attribute(2) = "9600"; break;
    case RecordChange::ClearPort: objects[1].attribute(1).clear(); break;
    case RecordChange::DeleteBoiler: objects.remove(1); break;
    case RecordChange::DeleteNet: objects.remove(3); break;
    case RecordChange::AddAtTop: {
        ObjectRecord added;
        added[ObjectRecord::Name] = "New";
        added[ObjectRecord::Type] = "*LocalPort";
        objects.insert(1, added);
        break;
    }
    case RecordChange::RenameOld: objects[2][ObjectRecord::Name] = "Older"; break;
    case RecordChange::Server: settingValue(settings, DriverSetting::Server) = "Yes"; break;
    }
}

// The text with each pair's first part replaced by its second, each found once.
QByteArray replaced(QByteArray text, const QList<QPair<QByteArray, QByteArray>> &changes)
{
    for (const auto &[from, to] : changes) {
        if (text.count(from) != 1)
            return "not once: " + from;
        text.replace(from, to);
    }
    return text;
}

}   // namespace

class TestConfigurationFile : public QObject {
    Q_OBJECT
private slots:
    // Read, saved and read again: what the file holds is the records in the fixed
    // order, with what else it held where it stood; a file in that order is written
    // as it was, and a second save writes the same bytes.
    void roundTripKeepsSectionsKeysValuesAndOrder()
    {
        Configuration c("VEZuzi-full.ini");
        const ConfigurationFile::ReadResult read = c.read();
        QVERIFY(read.ok);
        QVERIFY(!read.readOnly);
        QVERIFY(read.findings.isEmpty());
        QCOMPARE(c.objects.count, 5);
        QCOMPARE(c.record(2), (QStringList{"Net", "*tcp/ip", "", "192.168.1.10", "26486", "", "", "", ""}));
        QCOMPARE(settingValue(c.settings, DriverSetting::RouteTable), QString("Routes.tab"));
        QCOMPARE(said(c.file.checkBeforeWrite()), QString());
        QCOMPARE(said(c.file.write(c.composed())), QString());
        QCOMPARE(contentOf(c.file.path()), FullWritten);

        const QByteArray first = TestSupport::readFile(c.file.path());
        QCOMPARE(first, TestSupport::readFile(TestSupport::fixture("VEZuzi-full.ini")));
        QVERIFY(first.contains("\r\n"));
        QList<QStringList> records;
        for (int n = 1; n <= c.objects.count; ++n)
            records << c.record(n);
        QVERIFY(c.read().ok);
        QList<QStringList> again;
        for (int n = 1; n <= c.objects.count; ++n)
            again << c.record(n);
        QCOMPARE(again, records);
        QCOMPARE(c.composed(), first);
    }

    // Fields the channel's type does not name, and attributes set back to their
    // default, leave no line; the keys of the file that its type does not name stay.
    void onlyTheTypesNonEmptyValuesAreWritten()
    {
        Configuration c("VEZuzi-full.ini");
        QVERIFY(c.read().ok);
        ObjectRecord &main = c.objects[1];
        main.attribute(2) = QString();   // bit rate back to its default
        main[ObjectRecord::Description] = QString();
        ObjectRecord &net = c.objects[2];
        net.attribute(3) = "Hardware";   // left over from an earlier type
        net.attribute(6) = "9000";
        ObjectRecord &odd = c.objects[4];
        odd.attribute(1) = "Com9";   // unknown type: not written; the file's Port=Com4 is
        QCOMPARE(said(c.file.write(c.composed())), QString());
        const QStringList content = contentOf(c.file.path());
        const int mainAt = content.indexOf("Name=Main");
        QCOMPARE(content.mid(mainAt, 9),
                 (QStringList{"Name=Main", "Type=*WinPort", "Port=Com2", "Handshake=Hardware",
                              "MessageTimeOut=600", "CharTimeOut=150", "CtsTimeOut=5000", "Host=10.0.0.1",
                              "[Modems]"}));
        const int netAt = content.indexOf("Name=Net");
        QCOMPARE(content.mid(netAt, 6), (QStringList{"Name=Net", "Type=*tcp/ip", "Host=192.168.1.10",
                                                     "Port=26486", "BitRate=9600", "[Device]"}));
        const int oddAt = content.indexOf("Name=Odd");
        QCOMPARE(content.mid(oddAt, 5), (QStringList{"Name=Odd", "Type=*Modem", "Description=Unknown kind",
                                                     "Port=Com4", "[Device]"}));
    }

    // What the records do not hold is written back where it stood, whatever
    // happens to the records around it: a line before the value it stood before
    // (at the section's end when none followed), a section of another name after
    // the channel it followed, or the nearest one before it that is still there.
    // A second line of a key the record holds is written only after the record's
    // own line, so that it never reads as the value.
    void whatTheRecordsDoNotHoldStaysWhereItStood_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QByteArray>("expected");
        // Net's keys in the editor's order, its comment before its name still.
        const QPair<QByteArray, QByteArray> netInOrder{"Type=*TCP/IP\r\n; the office\r\nName=Net\r\n",
                                                       "; the office\r\nName=Net\r\nType=*TCP/IP\r\n"};
        const QByteArray boiler =
            Unmodeled.mid(Unmodeled.indexOf("[Device]\r\n; the boiler"),
                          Unmodeled.indexOf("[Modems]") - Unmodeled.indexOf("[Device]\r\n; the"));
        const QByteArray net =
            Unmodeled.mid(Unmodeled.lastIndexOf("[Device]"),
                          Unmodeled.indexOf("[Trailer]") - Unmodeled.lastIndexOf("[Device]"));
        const auto row = [](const char *name, RecordChange change, const QByteArray &expected) {
            QTest::newRow(name) << int(change) << expected;
        };
        row("nothing changed", RecordChange::None, replaced(Unmodeled, {netInOrder}));
        row("a value set that the file lacks", RecordChange::SetMissing,
            replaced(Unmodeled, {netInOrder, {"Port=Com1\r\nSpeed", "Port=Com1\r\nBitRate=9600\r\nSpeed"}}));
        row("a value cleared, and its second line with it", RecordChange::ClearPort,
            replaced(Unmodeled, {netInOrder, {"Port=Com1\r\n", ""}, {"Port=Com9\r\n", ""}}));
        row("the channel before a section deleted", RecordChange::DeleteBoiler,
            replaced(Unmodeled, {netInOrder, {boiler, ""}, {"Default=Boiler", "Default=Old"}}));
        row("the last channel deleted", RecordChange::DeleteNet, replaced(Unmodeled, {{net, ""}}));
        row("a channel added at the top", RecordChange::AddAtTop,
            replaced(Unmodeled, {netInOrder,
                                 {"AutoCheck=4\r\n\r\n",
                                  "AutoCheck=4\r\n\r\n[Device]\r\nName=New\r\nType=*LocalPort\r\n"}}));
        row("the unknown type's channel renamed", RecordChange::RenameOld,
            replaced(Unmodeled, {netInOrder, {"Name=Old", "Name=Older"}}));
        row("a driver setting set", RecordChange::Server,
            replaced(Unmodeled,
                     {netInOrder, {"Default=Boiler\r\n", "Default=Boiler\r\nIncomingTCPIP=Yes\r\n"}}));
    }
    void whatTheRecordsDoNotHoldStaysWhereItStood()
    {
        QFETCH(int, change);
        QFETCH(QByteArray, expected);
        Configuration c({});
        QVERIFY(TestSupport::writeFile(c.file.path(), Unmodeled));
        QVERIFY(c.read().ok);
        QCOMPARE(c.objects.count, 3);
        // The unknown type's parameters are none of the record's fields.
        QCOMPARE(c.record(2), (QStringList{"Old", "*Modem", "", "", "", "", "", "", ""}));
        changeRecords(RecordChange(change), c.settings, c.objects);
        QCOMPARE(c.composed(), expected);
        // What was written reads back to the same records, and is written again
        // as it is.
        const ObjectList written = c.objects;
        QCOMPARE(said(c.file.write(c.composed())), QString());
        QVERIFY(c.read().ok);
        for (int n = 1; n <= c.objects.count; ++n)
            QCOMPARE(c.objects[n].field, written[n].field);
        QCOMPARE(c.composed(), expected);
    }

    // Every fixture that opens to be edited: saved, it reads back to the same
    // records, with as many lines besides them, and a second save writes the
    // same bytes.
    void aSaveIsReadBackAsItWasSaved_data()
    {
        QTest::addColumn<QString>("fixture");
        const QDir fixtures(TestSupport::fixture(QString()));
        for (const QString &name : fixtures.entryList({"*.ini", "*.Ini"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }
    void aSaveIsReadBackAsItWasSaved()
    {
        QFETCH(QString, fixture);
        Configuration c(fixture);
        const ConfigurationFile::ReadResult read = c.read();
        QVERIFY(read.ok);
        // A file opened read-only, and so never saved, is so for a reason told.
        if (read.readOnly) {
            QVERIFY(!read.findings.isEmpty());
            return;
        }
        const ObjectList records = c.objects;
        const QByteArray first = c.composed();
        QCOMPARE(said(c.file.write(first)), QString());
        QVERIFY(c.read().ok);
        QCOMPARE(c.objects.count, records.count);
        for (int n = 1; n <= records.count; ++n) {
            QCOMPARE(c.objects[n].field, records[n].field);
            QCOMPARE(c.objects[n].unmodeled.size(), records[n].unmodeled.size());
        }
        QCOMPARE(c.composed(), first);
    }

    // A file without a "VEZuzi" section gets one first, before what stood first.
    void aMissingDriverSectionComesFirst()
    {
        Configuration c({});
        QVERIFY(TestSupport::writeFile(c.file.path(),
                                       "; top\r\n[Printers]\r\nMain=LPT1\r\n[Device]\r\nName=A\r\n"));
        QVERIFY(c.read().ok);
        QCOMPARE(c.composed(),
                 QByteArray(
                     "; top\r\n[VEZuzi]\r\nDefault=A\r\n[Printers]\r\nMain=LPT1\r\n[Device]\r\nName=A\r\n"));
    }

    // A default that names no channel becomes the first channel, in the records
    // and in the bytes; one that names a channel in another letter case stays.
    void defaultChannelIsFixedUp_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("defaultChannel");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("written");   // empty: no "Default" line
        QTest::newRow("names none") << QStringList{"First", "Second"} << "Gone" << true << "First";
        QTest::newRow("empty") << QStringList{"First"} << "" << true << "First";
        QTest::newRow("other letter case") << QStringList{"First", "Second"} << "SECOND" << false << "SECOND";
        QTest::newRow("no channels") << QStringList{} << "Gone" << true << "";
    }
    void defaultChannelIsFixedUp()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, defaultChannel);
        QFETCH(bool, fixed);
        QFETCH(QString, written);
        DriverSettings settings;
        fillDriverSettingKeys(settings);
        settingValue(settings, DriverSetting::DefaultChannel) = defaultChannel;
        settingValue(settings, DriverSetting::LogMode) = "On";
        ObjectList objects;
        for (const QString &name : names)
            objects[++objects.count][ObjectRecord::Name] = name;

        const QByteArray bytes = composeConfigurationText(settings, objects, channelTypeCatalogue(),
                                                          ProfileEncoding::Windows1252, {});
        QCOMPARE(bytes.contains("Default="), !written.isEmpty());
        if (!written.isEmpty())
            QVERIFY(bytes.startsWith("[VEZuzi]\r\nDefault=" + written.toLatin1() + "\r\nTrace=On\r\n"));
        QCOMPARE(fixUpDefaultChannel(settings, objects), fixed);
        QCOMPARE(settingValue(settings, DriverSetting::DefaultChannel), written);
    }

    // Without a "VEZuzi" section the settings other than the default keep what
    // they held; the default is always read afresh.
    void readingWithoutSettingsSectionKeepsTheOldSettings()
    {
        DriverSettings settings;
        fillDriverSettingKeys(settings);
        ObjectList objects;
        settingValue(settings, DriverSetting::DefaultChannel) = "Old";
        settingValue(settings, DriverSetting::LogMode) = "Fails";
        const ConfigurationRead read =
            readConfigurationText(TestSupport::readFile(TestSupport::fixture("VEZuzi-nosettings.ini")),
                                  channelTypeCatalogue(), settings, objects);
        QVERIFY(read.isConfiguration);
        QCOMPARE(read.channelSections, 1);
        QCOMPARE(settingValue(settings, DriverSetting::DefaultChannel), QString());
        QCOMPARE(settingValue(settings, DriverSetting::LogMode), QString("Fails"));
        QCOMPARE(objects.count, 1);
    }

    // The findings of a read, with the state the file is left in.
    void readFindings_data()
    {
        QTest::addColumn<QString>("fixture");   // empty: no file
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QList<Code>>("codes");
        QTest::newRow("a configuration") << "VEZuzi-full.ini" << true << false << QList<Code>{};
        QTest::newRow("no file") << "" << false << false << QList<Code>{Code::NotOpened};
        QTest::newRow("a binary file")
            << "Odd-binary.Ini" << true << true << QList<Code>{Code::NotConfiguration};
        QTest::newRow("settings of another kind")
            << "Odd-boms.Ini" << true << true << QList<Code>{Code::NotConfiguration};
        QTest::newRow("only blank lines")
            << "Odd-oneline.Ini" << true << true << QList<Code>{Code::NotConfiguration};
    }
    void readFindings()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, ok);
        QFETCH(bool, readOnly);
        QFETCH(QList<Code>, codes);
        Configuration c(fixture);
        const ConfigurationFile::ReadResult read = c.read();
        QCOMPARE(read.ok, ok);
        QCOMPARE(read.readOnly, readOnly);
        QCOMPARE(codesOf(read.findings), codes);
        QCOMPARE(c.file.isHeld(), ok && !readOnly);
        for (const ConfigFileFinding &f : read.findings)
            QVERIFY2(f.message.contains(c.file.path()), qPrintable(f.message));
    }

    // More channels than the list holds: the first ones are read, the file is
    // not held, and a save is refused before it touches the file.
    void tooManyChannelsAreReadButNotSaved()
    {
        Configuration c({});
        QByteArray text = "[VEZuzi]\r\nDefault=C1\r\n";
        for (int n = 1; n <= 103; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\nType=*WinPort\r\n";
        QVERIFY(TestSupport::writeFile(c.file.path(), text));
        const ConfigurationFile::ReadResult read = c.read();
        QVERIFY(read.ok);
        QVERIFY(read.readOnly);
        QCOMPARE(codesOf(read.findings), QList<Code>{Code::TooManyChannels});
        QCOMPARE(
            read.findings.first().message,
            "The file " + c.file.path()
                + " holds 103 channels; only the first 100 can be edited and 3 were not read. The file is "
                  "opened read-only so that saving cannot remove them.");
        QCOMPARE(c.objects.count, 100);
        QCOMPARE(c.file.unreadChannels(), 3);
        QCOMPARE(lockProbe(c.file.path()), 0);
        const std::optional<ConfigFileFinding> refusal = c.file.checkBeforeWrite();
        QVERIFY(refusal);
        QCOMPARE(refusal->code, Code::ChannelsNotRead);
        QVERIFY(!refusal->mayAccept);
        QCOMPARE(TestSupport::readFile(c.file.path()), text);
    }

    // A file of many megabytes of channels: the first ones are read, all are
    // counted, and the file opens read-only with the notice that says so.
    void aLargeFileIsReadForItsFirstChannels()
    {
        Configuration c({});
        const qsizetype size = 50 << 20;
        QByteArray text;
        text.reserve(size + 4096);
        text += "[VEZuzi]\r\nDefault=C1\r\nAutoCheck=4\r\n";
        int channels = 0;
        while (text.size() < size) {
            const QByteArray n = QByteArray::number(++channels);
            text += "[Device]\r\nName=C" + n + "\r\nType=*WinPort\r\nDescription=Line " + n
                    + " of the plant room\r\nPort=Com" + QByteArray::number(channels % 12 + 1)
                    + "\r\nBitRate=19200\r\nHandshake=Hardware\r\n;checked\r\n\r\n";
        }
        QVERIFY(TestSupport::writeFile(c.file.path(), text));
        const ConfigurationFile::ReadResult read = c.read();
        QVERIFY(read.ok);
        QVERIFY(read.readOnly);
        QCOMPARE(codesOf(read.findings), QList<Code>{Code::TooManyChannels});
        QCOMPARE(read.findings.first().message,
                 "The file " + c.file.path() + " holds " + QString::number(channels)
                     + " channels; only the first 100 can be edited and " + QString::number(channels - 100)
                     + " were not read. The file is opened read-only so that saving cannot remove them.");
        QCOMPARE(c.objects.count, 100);
        QCOMPARE(c.objects[100][ObjectRecord::Name], QStringLiteral("C100"));
        QCOMPARE(c.objects[100][ObjectRecord::Description], QStringLiteral("Line 100 of the plant room"));
        QCOMPARE(c.file.unreadChannels(), channels - 100);
        QCOMPARE(lockProbe(c.file.path()), 0);
    }

    // The lock as another process sees it: held from the read on, kept across a
    // write, let go on release; a read-only read holds nothing.
    void theFileIsHeldWhileEdited()
    {
        Configuration c("VEZuzi-full.ini");
        QCOMPARE(lockProbe(c.file.path()), 0);
        QVERIFY(c.read().ok);
        QVERIFY(c.file.isHeld());
        QCOMPARE(lockProbe(c.file.path()), 1);
        QCOMPARE(said(c.file.write(c.composed())), QString());
        QCOMPARE(lockProbe(c.file.path()), 1);
        c.file.release();
        QVERIFY(!c.file.isHeld());
        QCOMPARE(lockProbe(c.file.path()), 0);

        const ConfigurationFile::ReadResult readOnly = c.read(true);
        QVERIFY(readOnly.ok && readOnly.readOnly);
        QCOMPARE(lockProbe(c.file.path()), 0);
    }

    // A read that meets another program inside its rewrite (the file torn, the
    // journal beside it, the lock held), as the editor's start and its Read Only
    // mode read, waits instead of taking the torn file: it reads the file that
    // the other program finished, keeping the lock (read-only then, the lock
    // held elsewhere), or the one it finishes itself from the journal once the
    // lock is free; a save that goes on for the whole wait leaves the file unread.
    void aReadWaitsForASaveUnderWay_data()
    {
        QTest::addColumn<bool>("askReadOnly");
        QTest::addColumn<QString>("end");   // finish, die or hold
        QTest::addColumn<bool>("editable");
        for (const bool askReadOnly : {false, true}) {
            const char *mode = askReadOnly ? "read-only" : "to edit";
            QTest::addRow("%s, the other program finishes", mode) << askReadOnly << "finish" << false;
            QTest::addRow("%s, the other program dies", mode) << askReadOnly << "die" << !askReadOnly;
            QTest::addRow("%s, the other program holds on", mode) << askReadOnly << "hold" << false;
        }
    }
    void aReadWaitsForASaveUnderWay()
    {
        QFETCH(bool, askReadOnly);
        QFETCH(QString, end);
        QFETCH(bool, editable);
        Configuration c("VEZuzi-full.ini");
        const QByteArray before = TestSupport::readFile(c.file.path());
        QByteArray after = before;
        after.replace("Description=Main line", "Description=Saved line");
        TestSupport::SaveInProgress save(c.file.path(), before, after);
        QVERIFY(save.isMade());

        RewriteWait wait;
        wait.ms = end == "hold" ? 100 : 60000;
        int waited = 0;
        bool ended = true;
        wait.waiting = [&] {
            ++waited;
            if (end == "finish")
                ended = save.finish();
            else if (end == "die")
                ended = save.die();
        };
        const ConfigurationFile::ReadResult read =
            c.file.read(askReadOnly, c.catalogue, c.settings, c.objects, 0, wait);
        QCOMPARE(waited, 1);
        QVERIFY(ended);
        if (end == "hold") {
            QVERIFY(!read.ok);
            QCOMPARE(codesOf(read.findings), QList<Code>{Code::RewriteUnderWay});
            QCOMPARE(read.lockedElsewhere, !askReadOnly);
            QCOMPARE(c.objects.count, 0);
            QVERIFY(!c.file.isHeld());
            return;
        }
        QVERIFY(read.ok);
        QCOMPARE(read.readOnly, !editable);
        QCOMPARE(read.lockedElsewhere, end == "finish" && !askReadOnly);
        QCOMPARE(c.file.isHeld(), editable);
        QCOMPARE(read.bytes, after);
        QCOMPARE(c.objects[1][ObjectRecord::Description], QString("Saved line"));
        QCOMPARE(read.fileFindings.size(), size_t(end == "die" ? 1 : 0));
        if (end == "die")
            QCOMPARE(read.fileFindings.front().kind, FileFinding::Kind::RewriteCompleted);
        QCOMPARE(TestSupport::readFile(c.file.path()), after);
    }

    // Another program wrote the file (the lock is advisory): the save asks; what
    // we wrote ourselves is not taken for a change. A file first read read-only
    // and then read to be edited (Read Only turned off) is compared with the
    // second reading.
    void aChangeBehindTheLocksBackIsFound_data()
    {
        QTest::addColumn<bool>("readOnlyFirst");
        QTest::newRow("read to be edited") << false;
        QTest::newRow("read read-only, then to be edited") << true;
    }

    void aChangeBehindTheLocksBackIsFound()
    {
        QFETCH(bool, readOnlyFirst);
        Configuration c("VEZuzi-full.ini");
        if (readOnlyFirst)
            QVERIFY(c.read(true).readOnly);
        QVERIFY(c.read().ok);
        QCOMPARE(said(c.file.write(c.composed())), QString());
        QCOMPARE(said(c.file.checkBeforeWrite()), QString());
        QVERIFY(!c.file.changedSinceRead());
        QVERIFY(TestSupport::writeFile(c.file.path(), "[VEZuzi]\r\nTrace=On\r\n"));
        QVERIFY(c.file.changedSinceRead());
        const std::optional<ConfigFileFinding> question = c.file.checkBeforeWrite();
        QVERIFY(question);
        QCOMPARE(question->code, Code::ChangedSinceRead);
        QVERIFY(question->mayAccept);
        QCOMPARE(question->message, "The file " + c.file.path()
                                        + " has been changed by another program since it was read. Do you "
                                          "wish to overwrite it ?");

        // The user chose to write over that change: it is asked about no more,
        // but a change after it, or the file removed, is.
        c.file.acceptFileAsItIs();
        QVERIFY(!c.file.changedSinceRead());
        QCOMPARE(said(c.file.checkBeforeWrite()), QString());
        QVERIFY(TestSupport::writeFile(c.file.path(), "[VEZuzi]\r\nTrace=Off\r\n"));
        QVERIFY(c.file.changedSinceRead());
        c.file.acceptFileAsItIs();
        QVERIFY(QFile::remove(c.file.path()));
        QVERIFY(c.file.changedSinceRead());
        QCOMPARE(c.file.checkBeforeWrite()->code, Code::ChangedSinceRead);
    }

    // Whether a read finds the file as it was last read or written here, by its
    // bytes: what lets the window's history of changes outlive Read Only and back.
    // A read-only read compares only when an earlier read or write left a digest
    // (a large file viewed read-only takes none); a file changed and changed back
    // is the same file.
    void aReadIsComparedWithTheOneBefore_data()
    {
        QTest::addColumn<QStringList>("steps");   // edit, read-only: reads; change, accept, restore, save
        QTest::addColumn<int>("found");   // of the last read: -1 nothing to compare, 0 changed, 1 same
        QTest::newRow("first read, to edit") << QStringList{"edit"} << -1;
        QTest::newRow("first read, read-only") << QStringList{"read-only"} << -1;
        QTest::newRow("to edit again, unchanged") << QStringList{"edit", "edit"} << 1;
        QTest::newRow("to edit again, changed") << QStringList{"edit", "change", "edit"} << 0;
        QTest::newRow("changed and changed back") << QStringList{"edit", "change", "restore", "edit"} << 1;
        QTest::newRow("read-only after editing, unchanged") << QStringList{"edit", "read-only"} << 1;
        QTest::newRow("read-only after editing, changed") << QStringList{"edit", "change", "read-only"} << 0;
        QTest::newRow("to edit after read-only reads alone")
            << QStringList{"read-only", "change", "read-only", "edit"} << -1;
        QTest::newRow("after a save, the bytes saved") << QStringList{"edit", "save", "read-only"} << 1;
        QTest::newRow("after a save, changed") << QStringList{"edit", "save", "restore", "edit"} << 0;
        QTest::newRow("against the change a read-only read saw")
            << QStringList{"edit", "change", "read-only", "edit"} << 1;
        // A change the user chose to write over is not what the window was read from.
        QTest::newRow("a change accepted to be written over")
            << QStringList{"edit", "change", "accept", "read-only"} << 0;
        QTest::newRow("a change accepted, then changed back")
            << QStringList{"edit", "change", "accept", "restore", "edit"} << 1;
    }
    void aReadIsComparedWithTheOneBefore()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, found);
        Configuration c("VEZuzi-full.ini");
        const QByteArray original = TestSupport::readFile(c.file.path());
        std::optional<bool> same;
        for (const QString &step : steps) {
            if (step == "edit" || step == "read-only") {
                const ConfigurationFile::ReadResult read = c.read(step == "read-only");
                QVERIFY(read.ok);
                QCOMPARE(read.readOnly, step == "read-only");
                same = read.sameAsBefore;
            } else if (step == "change") {
                QVERIFY(TestSupport::writeFile(c.file.path(), original + "[Device]\r\nName=Extra\r\n"));
            } else if (step == "accept") {
                c.file.acceptFileAsItIs();
            } else if (step == "restore") {
                QVERIFY(TestSupport::writeFile(c.file.path(), original));
            } else if (step == "save") {
                c.objects[1][ObjectRecord::Description] = QStringLiteral("Saved here");
                QCOMPARE(said(c.file.write(c.composed())), QString());
                QVERIFY(TestSupport::readFile(c.file.path()) != original);
            }
        }
        QCOMPARE(same.has_value(), found >= 0);
        if (same)
            QCOMPARE(*same, found == 1);
    }

    // A write that cannot be made names the file and the reason, and leaves no
    // file behind.
    void aFailedWriteIsAFinding()
    {
        Configuration c({});
        c.file.setPath(c.folders.win() + "/Missing/VEZuzi.Ini");
        const std::optional<ConfigFileFinding> failure = c.file.write(c.composed());
        QVERIFY(failure);
        QCOMPARE(failure->code, Code::NotSaved);
        QVERIFY2(failure->message.startsWith("The file " + c.file.path() + " could not be saved: "),
                 qPrintable(failure->message));
        QVERIFY(!QFile::exists(c.file.path()));
        QVERIFY(!c.file.isHeld());
    }
};

QTEST_GUILESS_MAIN(TestConfigurationFile)
#include "tst_configurationfile.moc"
