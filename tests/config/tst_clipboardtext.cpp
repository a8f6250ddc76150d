// The clipboard text of channels on the rules alone: composed and parsed back,
// "CopyFile" sections read (not run), foreign sections told apart, and texts that
// hold no objects. Copy and Paste through the window are tested with the framework
// and the GUI (tests/framework, tests/gui).
#include "config/ChannelCatalogue.h"
#include "config/ClipboardText.h"
#include "support/FileSupport.h"

#include <QTest>

namespace {

using Kind = ClipboardSectionKind;

ObjectRecord channel(const QString &name, const QStringList &fields = {})
{
    ObjectRecord r;
    r[ObjectRecord::Name] = name;
    for (int i = 0; i < fields.size(); ++i)
        r[ObjectRecord::Type + i] = fields.at(i);
    return r;
}

QList<ObjectRecord> recordsOf(const ClipboardText::Parsed &parsed)
{
    QList<ObjectRecord> records;
    for (const ClipboardText::Section &s : parsed.sections)
        records << s.record;
    return records;
}

QList<Kind> kindsOf(const ClipboardText::Parsed &parsed)
{
    QList<Kind> kinds;
    for (const ClipboardText::Section &s : parsed.sections)
        kinds << s.kind;
    return kinds;
}

}   // namespace

class TestClipboardText : public QObject {
    Q_OBJECT
private slots:
    // One section per channel, only the fields that are not empty, in field order,
    // the attributes by slot number; read back, the same records.
    void channelsComposeAndParseBack()
    {
        const ClipboardFormat format = channelClipboardFormat();
        const QList<ObjectRecord> channels{channel("Gamma",
                                                   {"*TCP/IP", "", "10.0.0.1", "", "", "", "", "last"}),
                                           channel("Alpha", {"*WinPort", "First line", "Com2"}),
                                           channel("Bare")};
        const QString text = ClipboardText::compose(format, channels);
        QCOMPARE(text, QString("[Communication Device]\nName=Gamma\nType=*TCP/IP\nAttribute1=10.0.0.1\n"
                               "Attribute6=last\n"
                               "[Communication Device]\nName=Alpha\nType=*WinPort\nDescription=First line\n"
                               "Attribute1=Com2\n"
                               "[Communication Device]\nName=Bare\n"));
        const ClipboardText::Parsed parsed = ClipboardText::parse(text, format);
        QVERIFY(parsed.holdsSections);
        QCOMPARE(kindsOf(parsed), (QList<Kind>{Kind::Object, Kind::Object, Kind::Object}));
        QCOMPARE(recordsOf(parsed), channels);
    }

    // The text another editor put on the clipboard, with CR LF and in other letter
    // case, reads the same; composed again, it is the text this editor writes.
    void aFixtureReadsAndComposesBack()
    {
        const ClipboardFormat format = channelClipboardFormat();
        const QString text =
            QString::fromLatin1(TestSupport::readFile(TestSupport::fixture("ClipboardTwoChannels.txt")));
        QVERIFY(!text.isEmpty());
        const ClipboardText::Parsed parsed = ClipboardText::parse(text, format);
        QCOMPARE(recordsOf(parsed),
                 (QList<ObjectRecord>{channel("Plant Room", {"*WinPort", "Boiler house", "Com1"}),
                                      channel("TCP/IP", {"*TCP/IP", "Standard network channel"})}));
        QCOMPARE(ClipboardText::compose(format, recordsOf(parsed)), text);

        QString shouted = text.toUpper();
        shouted.replace("\n", "\r\n");
        const ClipboardText::Parsed again = ClipboardText::parse(shouted, format);
        QCOMPARE(kindsOf(again), (QList<Kind>{Kind::Object, Kind::Object}));
        QCOMPARE(again.sections.first().record[ObjectRecord::Name], QString("PLANT ROOM"));
        QVERIFY(ClipboardText::beginsWithSection(shouted, format.sectionName));
    }

    // The file copies a text asks for, read as written; whether they can be made is
    // for whoever pastes.
    void copyFileSections_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("mode");   // -1: not understood
        QTest::addColumn<bool>("pattern");
        const int keep = int(FileCopyMode::Keep), replace = int(FileCopyMode::Replace),
                  ifNewer = int(FileCopyMode::ReplaceIfNewer);
        QTest::newRow("yes") << "[CopyFile]\nSource=Prod:\\a.dat\nDestination=Win:\\\nOverWrite=YES\n"
                             << true << replace << false;
        QTest::newRow("no, name in lower case")
            << "[copyfile]\nSource=a.dat\nDestination=b.dat\nOverWrite=no\n"
            << true << keep << false;
        QTest::newRow("if newer") << "[CopyFile]\nSource=*.dat\nDestination=Win:\\\nOverWrite=IfNewer\n"
                                  << true << ifNewer << true;
        QTest::newRow("empty is if newer") << "[CopyFile]\nSource=a?.dat\nDestination=x\\\nOverWrite=\n"
                                           << true << ifNewer << true;
        QTest::newRow("not understood") << "[CopyFile]\nSource=a\nDestination=b\nOverWrite=Sometimes\n"
                                        << true << -1 << false;
        QTest::newRow("without OverWrite") << "[CopyFile]\nSource=a\nDestination=b\n"
                                           << false << ifNewer << false;
        QTest::newRow("without Source") << "[CopyFile]\nDestination=b\nOverWrite=YES\n"
                                        << false << replace << false;
    }
    void copyFileSections()
    {
        QFETCH(QString, section);
        QFETCH(bool, complete);
        QFETCH(int, mode);
        QFETCH(bool, pattern);
        const ClipboardText::Parsed parsed = ClipboardText::parse(section, channelClipboardFormat());
        QCOMPARE(kindsOf(parsed), QList<Kind>{Kind::FileCopy});
        const ClipboardFileCopy &copy = parsed.sections.first().fileCopy;
        QCOMPARE(copy.complete, complete);
        QCOMPARE(copy.mode() ? int(*copy.mode()) : -1, mode);
        QCOMPARE(copy.isPattern(), pattern);
    }

    // Objects, file copies and sections of another kind in one text, in order;
    // a foreign section's fields are read by the same keys, for a tool that
    // accepts it.
    void sectionsAreToldApart()
    {
        const QString text = "; copied by hand\n\n[Communication Device]\nName=A\n"
                             "[CopyFile]\nSource=Prod:\\System\\x.dat\nDestination=Win:\\\nOverWrite=YES\n"
                             "[Printer]\nName=P\nAttribute2=fast\nPaper=A4\n"
                             "[COMMUNICATION DEVICE]\nName=B\nUnknown=ignored\n";
        const ClipboardText::Parsed parsed = ClipboardText::parse(text, channelClipboardFormat());
        QVERIFY(parsed.holdsSections);
        QCOMPARE(kindsOf(parsed), (QList<Kind>{Kind::Object, Kind::FileCopy, Kind::Foreign, Kind::Object}));
        QCOMPARE(parsed.sections.at(2).name, QString("Printer"));
        ObjectRecord printer = channel("P");
        printer.attribute(2) = "fast";
        QCOMPARE(parsed.sections.at(2).record, printer);
        QCOMPARE(parsed.sections.at(3).record, channel("B"));
        QCOMPARE(parsed.sections.at(1).fileCopy.source, QString("Prod:\\System\\x.dat"));
        QCOMPARE(parsed.sections.at(1).fileCopy.destination, QString("Win:\\"));
    }

    // Attributes under the keys the configuration file gives them are read into
    // their slots for the object's type; the clipboard's own key wins over them,
    // and the key of another type is not one of this type's.
    void fileKeysOfTheType_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QStringList>("fields");   // type, description, attributes 1..
        QTest::addColumn<QStringList>("unread");   // the keys left out, as spelt
        QTest::newRow("network") << "Type=*TCP/IP\nHost=plant.example\nPort=80"
                                 << QStringList{"*TCP/IP", "", "plant.example", "80"} << QStringList{};
        QTest::newRow("letter case of type and keys")
            << "Type=*tcp/ip\nhost=10.1.1.1\nPORT=81" << QStringList{"*tcp/ip", "", "10.1.1.1", "81"}
            << QStringList{};
        QTest::newRow("serial port") << "Type=*WinPort\nPort=Com2\nBitRate=2400\nHandshake=Hardware"
                                     << QStringList{"*WinPort", "", "Com2", "2400", "Hardware"}
                                     << QStringList{};
        QTest::newRow("clipboard key wins") << "Type=*TCP/IP\nHost=late\nAttribute1=first"
                                            << QStringList{"*TCP/IP", "", "first"} << QStringList{};
        QTest::newRow("mixed keys") << "Type=*WinPort\nAttribute1=Com3\nBitRate=4800"
                                    << QStringList{"*WinPort", "", "Com3", "4800"} << QStringList{};
        QTest::newRow("key of another type")
            << "Type=*WinPort\nHost=nowhere" << QStringList{"*WinPort"} << QStringList{"Host"};
        QTest::newRow("unknown key, named once")
            << "Type=*WinPort\nSpeed=9\nport=Com1\nSPEED=10\nDescription=x"
            << QStringList{"*WinPort", "x", "Com1"} << QStringList{"Speed"};
        QTest::newRow("unknown type")
            << "Type=*Printer\nPort=Com1" << QStringList{"*Printer"} << QStringList{"Port"};
        QTest::newRow("no type") << "Port=Com1" << QStringList{} << QStringList{"Port"};
    }
    void fileKeysOfTheType()
    {
        QFETCH(QString, parameters);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, unread);
        const ClipboardText::Parsed parsed =
            ClipboardText::parse("[Communication Device]\nName=A\n" + parameters + "\n",
                                 channelClipboardFormat());
        QCOMPARE(recordsOf(parsed), QList<ObjectRecord>{channel("A", fields)});
        QCOMPARE(parsed.sections.first().unreadKeys, unread);
    }

    // Texts that hold no objects can not be pasted.
    void textsWithoutSections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("prose") << "Dear all,\nthe [Communication Device] section follows.\n";
        QTest::newRow("prose before a section") << "Hello\n[Communication Device]\nName=A\n";
        QTest::newRow("parameters without a section") << "Name=A\nType=*WinPort\n";
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff\x00[", 5);
    }
    void textsWithoutSections()
    {
        QFETCH(QString, text);
        const ClipboardText::Parsed parsed = ClipboardText::parse(text, channelClipboardFormat());
        QVERIFY(!parsed.holdsSections);
        QVERIFY(parsed.sections.isEmpty());
    }

    // Whoever copies may change the bare header and keep the fields out.
    void objectTextLetsTheCallerTakePart()
    {
        const ClipboardFormat format = channelClipboardFormat();
        QString header;
        const QString text = ClipboardText::objectText(
            format, channel("A", {"*WinPort"}),
            [&header](QString &t) {
                header = t;
                t.prepend("; from the test\n");
            },
            [](ProfileSection &section) { return section.name() != "Communication Device"; });
        QCOMPARE(header, QString("[Communication Device]\n"));
        QCOMPARE(text, QString("; from the test\n[Communication Device]\n"));
    }
};

QTEST_GUILESS_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
