// Profile files: parsing, lookups, encodings, round trips and the atomic write.
#include "core/FileHandle.h"
#include "core/ProfileFile.h"
#include "core/ProfileSection.h"
#include "core/ProfileText.h"
#include "core/ProfileTree.h"
#include "core/Utf8.h"
#include "core/Windows1252.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The whole tree in reading order, one entry per line that it stands for.
QStringList dump(const ProfileTree &tree)
{
    // Gives the tests one flat list to compare, so that order, letter case and the place of kept
    // lines are checked together. A prefix tells what each entry was read as.
    QStringList out;
    for (const QString &l : tree.leadingLines())
        out << QStringLiteral("lead:") + l;
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        out << QStringLiteral("section:") + section.name();
        const auto &params = section.params();
        // Declared outside the loop over the parameters: each comment is passed once, and the next
        // parameter goes on where the last one stopped.
        auto comment = section.comments().begin();
        // Runs one step past the last parameter, so that comments behind it, or in a section
        // without parameters, come out too.
        for (size_t p = 0; p <= params.size(); ++p) {
            // A comment goes out ahead of the parameter whose index it carries in beforeParam.
            // With two parameters, a closing blank line with beforeParam 2 appears at p = 2. That
            // last pass lets out whatever is left, even an index beyond the count.
            for (; comment != section.comments().end()
                   && (size_t(comment->beforeParam) <= p || p == params.size());
                 ++comment)
                out << QStringLiteral("comment:") + comment->text;
            // The extra pass at p == params.size() has no parameter to show.
            if (p < params.size())
                out << QStringLiteral("param:") + params[p].name + QLatin1Char('|') + params[p].value;
        }
    }
    return out;
}

// Names in file order, spelled as in the file. Repeated names stay in the list, so a lost or
// merged section shows.
QStringList sectionNames(const ProfileTree &tree)
{
    QStringList names;
    for (int s = 0; s < tree.sectionCount(); ++s)
        names << tree.section(s).name();
    return names;
}

}   // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row and takes its columns with QFETCH.
class TestProfile : public QObject {
    Q_OBJECT
private slots:
    // Pins the basic reading rules: a line before the first header stays a leading line even with
    // an equals sign in it, the first equals sign divides name from value ("Key=a=b" gives "a=b"),
    // and Device and device remain two sections although lookups treat the names as equal.
    void parsesSectionsParametersAndKeptLines()
    {
        const ProfileTree tree =
            readProfileBytes(TestSupport::readFile(TestSupport::fixture("ProfileCp1252.Ini")));
        // The encoding is checked ahead of the dump: the expected text has an ellipsis and a euro
        // sign, which are the bytes 0x85 and 0x80 in Windows-1252 and would read otherwise in
        // another encoding.
        QCOMPARE(tree.encoding(), ProfileEncoding::Windows1252);
        QCOMPARE(dump(tree), (QStringList{
                                 "lead:; Settings of the communication driver",
                                 "lead:Written by hand=yes",
                                 "lead:",
                                 "section:VEZuzi",
                                 "param:Default|Skærm",
                                 "param:Trace|Off",
                                 "comment:",
                                 "section:Device",
                                 "comment:; the first line",
                                 "param:Name|Skærm",
                                 "param:Type|*WinPort",
                                 "param:Description|Port \u2026 \u20AC 5",
                                 "section:Other",
                                 "param:Key|a=b",
                                 "section:device",
                                 "param:Name|Network",
                                 "param:Type|*TCP/IP",
                                 "comment:just text",
                                 "comment:[unclosed",
                                 "param:Host|plant.example",
                                 "comment:",
                             }));
    }

    void lookupsIgnoreLetterCase()
    {
        ProfileTree tree = readProfileBytes(TestSupport::readFile(TestSupport::fixture("ProfileCp1252.Ini")));
        // A pointer into the tree, not a copy: the setValue calls below show in the dump of the
        // tree itself.
        ProfileSection *s = tree.findSection("vezuzi");
        QVERIFY(s);
        QCOMPARE(s->value("TRACE"), std::optional<QString>("Off"));
        QCOMPARE(s->value("Missing"), std::nullopt);
        // Finds the parameter Trace whatever the case and changes its value alone; the dump still
        // spells the name "Trace".
        s->setValue("trace", "On");
        s->setValue("AutoCheck", "4");
        // The new parameter goes before the blank line that ends the section.
        QCOMPARE(dump(tree).mid(3, 6), (QStringList{"section:VEZuzi", "param:Default|Skærm", "param:Trace|On",
                                                    "param:AutoCheck|4", "comment:", "section:Device"}));
    }

    // The tree itself keeps the name asked for and how far the walk has come, so the calls here
    // depend on their order: each result follows from the calls before it.
    void nextSectionByNameWalksSectionsOfThatName()
    {
        // Sections by index: 0 Device (A), 1 VEZuzi, 2 DEVICE (B), 3 device (C). The three
        // spellings count as one name.
        ProfileTree tree =
            TAVintpReadProfileString("[Device]\nName=A\n[VEZuzi]\n[DEVICE]\nName=B\n[device]\nName=C\n");
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("A"));
        // Another spelling of the name does not start the walk over: it goes on from index 0 to
        // the match at index 2.
        QCOMPARE(tree.nextSectionByName("device")->value("Name"), std::optional<QString>("B"));
        // Asking for another name starts over; so does asking again after that.
        QCOMPARE(tree.nextSectionByName("VEZuzi")->name(), QString("VEZuzi"));
        // The call for VEZuzi has ended the first walk, so this gives A again and not C, which
        // would have been next.
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("A"));
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("B"));
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("C"));
        // The null at the end is given once; it is also what ends a loop over sections of one
        // name.
        QCOMPARE(tree.nextSectionByName("Device"), nullptr);
        // After the end the walk begins again.
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("A"));
        // Removing a section already passed keeps the walk on the next one.
        QVERIFY(tree.removeAt(0));
        // With index 0 gone the sections are VEZuzi, DEVICE, device, and the walk finds B, now at
        // index 1.
        QCOMPARE(tree.nextSectionByName("Device")->value("Name"), std::optional<QString>("B"));
        // A name that no section has gives null at once.
        QCOMPARE(tree.nextSectionByName("Nothing"), nullptr);
    }

    // Unlike the walk by name, this one keeps its place in the caller's variable, so a caller that
    // removes sections on the way has to correct it.
    void nextSectionWalksInFileOrder()
    {
        ProfileTree tree = TAVintpReadProfileString("[A]\n[B]\n[C]\n");
        int position = 0;
        QStringList seen;
        // Each call gives the section at the position and moves the position one on; null ends the
        // loop.
        while (ProfileSection *s = tree.nextSection(position)) {
            seen << s->name();
            // Once B (index 1) has been given, the position is 2. Stepping back to 1 names B for
            // the removal and also leaves the position on C, which has moved down to index 1.
            // Without the step back C would be removed instead.
            if (s->name() == "B")
                QCOMPARE(tree.removeAt(--position)->name(), QString("B"));
        }
        QCOMPARE(seen, (QStringList{"A", "B", "C"}));
        QCOMPARE(sectionNames(tree), (QStringList{"A", "C"}));
        // An index past the end removes nothing and gives null.
        QCOMPARE(tree.removeAt(5), nullptr);
    }

    // What each kind of line becomes, when it stands inside a section.
    void malformedLines_data()
    {
        // The column names here must match the variables that QFETCH declares in malformedLines,
        // in name and in type.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no equals sign") << QByteArray("just words") << QStringList{"comment:just words"};
        QTest::newRow("unclosed bracket") << QByteArray("[Device") << QStringList{"comment:[Device"};
        // Without a closing bracket the line is no header, and the equals sign makes it a
        // parameter whose name starts with the bracket.
        QTest::newRow("unclosed bracket with =") << QByteArray("[Device=x") << QStringList{"param:[Device|x"};
        // A parameter may have an empty name; the line is not turned into a comment.
        QTest::newRow("empty key") << QByteArray(" = value") << QStringList{"param:|value"};
        QTest::newRow("empty value") << QByteArray("Key=") << QStringList{"param:Key|"};
        // Blanks and tabs go from both ends of the name and the value, while the two inside "a b"
        // would stay as they stand.
        QTest::newRow("blanks trimmed") << QByteArray("\t Key \t=  a b \t") << QStringList{"param:Key|a b"};
        // The semicolon as first character after the blanks decides before the equals sign is
        // looked at. A comment keeps its leading blanks, as the blank line below does.
        QTest::newRow("comment with =") << QByteArray("  ;Key=Value") << QStringList{"comment:  ;Key=Value"};
        QTest::newRow("blank line") << QByteArray("   ") << QStringList{"comment:   "};
        QTest::newRow("empty section name") << QByteArray("[ ]") << QStringList{"section:"};
        // The last bracket of the line closes the header, so a bracket inside belongs to the name.
        QTest::newRow("brackets in name") << QByteArray(" [a]b] ") << QStringList{"section:a]b"};
        // The length 6 is needed, since a QByteArray made from a plain literal would end at the
        // first NUL. NUL bytes are ordinary characters to the reader.
        QTest::newRow("NUL bytes") << QByteArray("K\0y=v\0", 6)
                                   << QStringList{QString("param:K") + QChar(0) + "y|v" + QChar(0)};
        QTest::newRow("lone CR splits") << QByteArray("A=1\rB=2") << QStringList{"param:A|1", "param:B|2"};
        // Windows-1252 gives 0x81 and 0x9D no character. They are read as U+0081 and U+009D, so
        // that they can be written back.
        QTest::newRow("undefined byte")
            << QByteArray("K=\x81\x9d") << QStringList{QString("param:K|") + QChar(0x81) + QChar(0x9d)};
    }
    void malformedLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, expected);
        // The header in front matters: ahead of a first section these lines would be leading
        // lines, not comments or parameters. The dump's own entry for [S] is skipped below.
        const ProfileTree tree = readProfileBytes("[S]\r\n" + line + "\r\n");
        QCOMPARE(dump(tree).mid(1), expected);
    }

    // Each section and parameter knows the line it was read from, counted as
    // lines are split (CR LF, LF or a lone CR; a byte-order mark is no line); what
    // a caller adds was read from no line.
    void sectionsAndParametersKeepTheirLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("lines");   // per section: its header, then each parameter
        QTest::newRow("CR LF, comments between")
            << QByteArray("; top\r\n[A]\r\nK=1\r\n; note\r\n\r\nL=2\r\n[B]\r\nM=3\r\n")
            << QList<int>{2, 3, 6, 7, 8};
        QTest::newRow("LF and lone CR") << QByteArray("[A]\nK=1\rL=2\n\n[B]\r\n") << QList<int>{1, 2, 3, 5};
        QTest::newRow("after a mark") << QByteArray("\xEF\xBB\xBF[A]\r\nK=1\r\n") << QList<int>{1, 2};
    }
    void sectionsAndParametersKeepTheirLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, lines);
        ProfileTree tree = readProfileBytes(bytes);
        QList<int> found;
        for (int s = 0; s < tree.sectionCount(); ++s) {
            const ProfileSection &section = tree.section(s);
            found << section.line();
            for (int p = 0; p < int(section.params().size()); ++p)
                found << section.paramLine(p);
        }
        QCOMPARE(found, lines);
        // Lines count from 1, so 0 is free to mean that a section or parameter came from no line.
        ProfileSection &added = tree.appendSection(QStringLiteral("C"));
        added.appendParam(QStringLiteral("N"), QStringLiteral("4"));
        QCOMPARE(added.line(), 0);
        QCOMPARE(added.paramLine(0), 0);
    }

    // Written and read back, a parsed tree is the same, and a second write gives
    // the same bytes.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252 fixture")
            << TestSupport::readFile(TestSupport::fixture("ProfileCp1252.Ini"));
        QTest::newRow("UTF-8 fixture") << TestSupport::readFile(TestSupport::fixture("ProfileUtf8Bom.Ini"));
        // The writer ends each line with CR LF, the last one too, so this input does not come back
        // byte for byte. The test therefore compares the trees, and the first write with the
        // second.
        QTest::newRow("LF only, no final line break") << QByteArray("[A]\nK=V\n\n[A]\nK=W");
        // Reads as six lines: "x", an empty one, "[A]", "K=1", an empty one, "L=2". A CR directly
        // before LF belongs to it; any other CR ends a line alone.
        QTest::newRow("mixed line ends") << QByteArray("x\r\r\n[A]\rK=1\n\rL=2\r\n");
        QTest::newRow("invalid UTF-8") << QByteArray("\xEF\xBB\xBF[A]\nK=\xC3\x28\xFF\n");
        QByteArray all;
        // The 256 values include CR, LF, the brackets, the equals sign and the semicolon, so the
        // run falls into several lines of different kinds.
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QTest::newRow("every byte") << QByteArray("[S]\n" + all + "\n=" + all);
        // One value of 1,048,576 characters, to show that no line length is cut.
        QTest::newRow("long line") << QByteArray("[S]\nK=" + QByteArray(1 << 20, 'x') + "\n");
        QTest::newRow("brackets and equals") << QByteArray("[[x]]\n[a=b]\n=[c]\n[d=e\n");
        QTest::newRow("UTF-16 little-endian fixture")
            << TestSupport::readFile(TestSupport::fixture("Odd-utf16le.Ini"));
        QTest::newRow("UTF-16 big-endian fixture")
            << TestSupport::readFile(TestSupport::fixture("Odd-utf16be.Ini"));
        // Eleven bytes: the mark, four whole units and a last "K" that is half a unit. The lengths
        // are given because the NUL bytes would end the literals early.
        QTest::newRow("UTF-16 with an odd last byte") << QByteArray("\xFF\xFE[\0A\0]\0\n\0K", 11);
        // The unit 0xD800 opens a surrogate pair, but an "x" follows. It has to pass through
        // reading and writing without taking the "x" with it.
        QTest::newRow("UTF-16 with an unpaired surrogate")
            << QByteArray("\xFF\xFE[\0A\0]\0\n\0K\0=\0\x00\xD8x\0", 18);
        QTest::newRow("binary fixture") << TestSupport::readFile(TestSupport::fixture("Odd-binary.Ini"));
        QTest::newRow("several byte-order marks")
            << TestSupport::readFile(TestSupport::fixture("Odd-boms.Ini"));
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        const ProfileTree first = readProfileBytes(bytes);
        // The first write may change line ends and the blanks around names and values. From here
        // on nothing may change any more.
        const QByteArray written = writeProfileBytes(first);
        const ProfileTree second = readProfileBytes(written);
        QCOMPARE(second.encoding(), first.encoding());
        QCOMPARE(dump(second), dump(first));
        QCOMPARE(writeProfileBytes(second), written);
    }

    // The bytes are split into lines before they are decoded, one line at a time:
    // that reads every file as decoding it whole and splitting the text would,
    // broken UTF-8 sequences at a line's end and stray marks included.
    void readingLineByLineIsReadingTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252 fixture")
            << TestSupport::readFile(TestSupport::fixture("ProfileCp1252.Ini"));
        QTest::newRow("UTF-8 fixture") << TestSupport::readFile(TestSupport::fixture("ProfileUtf8Bom.Ini"));
        QTest::newRow("mixed line ends") << QByteArray("x\r\r\n[A]\rK=1\n\rL=2\r\n");
        // E2 82 are two bytes of a three-byte sequence and C3 is one of two. A decoder working on
        // the whole text must not draw the line end into the sequence, or the two ways would
        // differ.
        QTest::newRow("UTF-8 sequence cut by CR LF")
            << QByteArray("\xEF\xBB\xBF[A]\r\nK=\xE2\x82\r\nL=\xC3\n");
        QTest::newRow("UTF-8 sequence cut by a lone CR")
            << QByteArray("\xEF\xBB\xBF[A]\rK=\xF0\x9F\x98\rM=x");
        QTest::newRow("UTF-8 sequence cut at the end") << QByteArray("\xEF\xBB\xBF[A]\nK=ok\xE2\x82");
        // The first mark is taken off the file. The others are characters of the text, also at the
        // start of a later line.
        QTest::newRow("UTF-8 marks on later lines")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[A]\n\xEF\xBB\xBFK=\xEF\xBB\xBF\n");
        // 0xA0 is a no-break space, which counts as blank around a header. 0x85 is the ellipsis
        // U+2026 in this code page and no blank, although U+0085 would be one: blanks must be
        // judged by the decoded character, not by the byte.
        QTest::newRow("Windows-1252 blank bytes before a header")
            << QByteArray("[A]\nK=1\n\xA0[B]\xA0\nL=2\n\x85[C]\n");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QTest::newRow("every byte") << QByteArray("[S]\n" + all + "\n=" + all);
        QTest::newRow("every byte as UTF-8") << QByteArray("\xEF\xBB\xBF[S]\n" + all + "\n=" + all);
    }
    void readingLineByLineIsReadingTheWholeText()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray utf8Mark("\xEF\xBB\xBF");
        QString whole;
        // The rows hold UTF-8 with a mark and Windows-1252 only, so these two decoders cover them.
        // A UTF-16 row would need a branch of its own.
        if (bytes.startsWith(utf8Mark)) {
            // Exactly one mark is cut here by hand, because Utf8::decode keeps a leading mark as
            // U+FEFF.
            whole = Utf8::decode(QByteArrayView(bytes).sliced(utf8Mark.size()));
        } else {
            whole = Windows1252::decode(bytes);
        }
        QCOMPARE(dump(readProfileBytes(bytes)), dump(TAVintpReadProfileString(whole)));
    }

    // The whole text that decodeProfileBytes gives (the diffs of the script tool
    // show it) is the text the reader reads, in every encoding, with every mark
    // beyond the first kept.
    void decodedTextIsTheTextRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const char *name :
             {"ProfileCp1252.Ini", "ProfileUtf8Bom.Ini", "Odd-utf16le.Ini", "Odd-utf16be.Ini",
              "Odd-twomarks.Ini", "Odd-mixedmarks.Ini", "Odd-boms.Ini", "Odd-binary.Ini"})
            QTest::newRow(name) << TestSupport::readFile(TestSupport::fixture(QString::fromLatin1(name)));
        // Fourteen bytes: two marks, then "[A]" and a CR LF in two-byte units. The second mark
        // must stand in the decoded text too.
        QTest::newRow("two UTF-16 marks") << QByteArray("\xFF\xFE\xFF\xFE[\0A\0]\0\r\0\n\0", 14);
        // A lone surrogate and an odd last byte, read unit by unit.
        QTest::newRow("UTF-16 units") << QByteArray("\xFE\xFF\0[\xD8\x01\0]\0", 9);
        QTest::newRow("UTF-8 cut at the end") << QByteArray("\xEF\xBB\xBF[A]\nK=ok\xE2\x82");
    }
    void decodedTextIsTheTextRead()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(dump(TAVintpReadProfileString(decodeProfileBytes(bytes))), dump(readProfileBytes(bytes)));
    }

    // A section the filter refuses is left out with all its lines, wherever it
    // stands; the filter hears of every section once, in file order.
    void refusedSectionsAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("asked");
        // The refused names are in this list as well, each in the spelling of the file and once
        // per header, so a filter may count on hearing repeated names again.
        const QStringList asked{"Keep", "Drop", "keep", "DROP", "Keep"};
        const QByteArray text = "lead\r\n[Keep]\r\nA=1\r\n;c\r\n[Drop]\r\nB=2\r\nloose\r\n[keep]\r\nC=3\r\n"
                                "[DROP]\r\n[Keep]\r\nD=4\r\n";
        // "B=2" and "loose" go with Drop and are not added to the Keep section before it.
        const QStringList expected{"lead:lead",    "section:Keep", "param:A|1",    "comment:;c",
                                   "section:keep", "param:C|3",    "section:Keep", "param:D|4"};
        QTest::newRow("Windows-1252") << text << expected << asked;
        QTest::newRow("UTF-8") << "\xEF\xBB\xBF" + text << expected << asked;
        // The text is plain ASCII, so each character becomes its own byte followed by a zero byte.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : QString::fromLatin1(text))
            utf16 += char(c.unicode()) + QByteArray(1, '\0');
        QTest::newRow("UTF-16") << utf16 << expected << asked;
        // Blanks, a tab or a no-break space before the bracket still leave a header. If one were
        // missed, its lines would join the section before it, and A=2 would vanish with Drop.
        QTest::newRow("a header after blanks and a mark")
            << QByteArray("[Drop]\nB=1\n \t[Keep]\nA=2\n\xA0[Drop]\nC=3\n")
            << QStringList{"section:Keep", "param:A|2"} << QStringList{"Drop", "Keep", "Drop"};
    }
    void refusedSectionsAreLeftOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, asked);
        QStringList heard;
        // True keeps the section, false leaves it out. The name arrives as the file spells it, so
        // ignoring letter case is up to the filter.
        const ProfileTree tree = readProfileBytes(bytes, [&heard](const QString &name) {
            heard << name;
            return name.compare("drop", Qt::CaseInsensitive) != 0;
        });
        QCOMPARE(dump(tree), expected);
        QCOMPARE(heard, asked);
    }

    // Exactly one byte-order mark is taken off a file; further marks are text
    // and come back as they were, and are told apart (hasRepeatedByteOrderMark).
    // A UTF-16 file is read unit by unit.
    void exactlyOneByteOrderMarkIsTakenOff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("repeated");
        // Of three marks one goes, and two stay in the first line as U+FEFF.
        QTest::newRow("three UTF-8 marks")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF;x\r\n") << int(ProfileEncoding::Utf8Bom)
            << QStringLiteral("\uFEFF\uFEFF;x") << true;
        QTest::newRow("two UTF-16 little-endian marks")
            << QByteArray("\xFF\xFE\xFF\xFE;\0x\0\r\0\n\0", 12) << int(ProfileEncoding::Utf16LeBom)
            << QStringLiteral("\uFEFF;x") << true;
        // The euro sign is the unit 0x20AC, whose first byte alone would be a blank. Split or
        // trimmed by bytes, this line would be damaged.
        QTest::newRow("UTF-16 big-endian")
            << QByteArray("\xFE\xFF\0;\0\xE6\x20\xAC\0\r\0\n", 12) << int(ProfileEncoding::Utf16BeBom)
            << QStringLiteral(";\u00E6\u20AC") << false;
        // EF BB 80 is U+FEC0 and shares two of its three bytes with the mark, so a test for a
        // repeated mark has to compare all three.
        QTest::newRow("one UTF-8 mark, then a character that begins alike")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\x80;x\r\n") << int(ProfileEncoding::Utf8Bom)
            << QStringLiteral("\uFEC0;x") << false;
    }
    void exactlyOneByteOrderMarkIsTakenOff()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, firstLine);
        QFETCH(bool, repeated);
        const ProfileTree tree = readProfileBytes(bytes);
        QCOMPARE(hasRepeatedByteOrderMark(bytes), repeated);
        QCOMPARE(int(tree.encoding()), encoding);
        QCOMPARE(tree.leadingLines(), QStringList{firstLine});
        // The bytes come back exactly because the rows already end their lines with CR LF and the
        // writer puts back the one mark that was taken off.
        QCOMPARE(writeProfileBytes(tree), bytes);
    }

    void writesWindows1252WithCrLf()
    {
        // The input has LF line ends and blanks around an equals sign. The output has neither,
        // while the bytes 0xE6 and 0x85 return unchanged through æ and the ellipsis.
        ProfileTree tree = readProfileBytes("[Device]\nName = Sk\xE6rm\n;note\nDescription=\x85\n");
        QCOMPARE(writeProfileBytes(tree),
                 QByteArray("[Device]\r\nName=Sk\xE6rm\r\n;note\r\nDescription=\x85\r\n"));
        QCOMPARE(TAVintpWriteToString(tree),
                 QString("[Device]\r\nName=Skærm\r\n;note\r\nDescription=\u2026\r\n"));
    }

    void charactersWindows1252CannotHoldBecomeQuestionMarks()
    {
        ProfileTree tree;
        // Two Chinese characters and an emoji become three question marks: the emoji is two UTF-16
        // units but is replaced as one character. The euro sign has a place in the code page,
        // 0x80.
        tree.appendSection("S").appendParam("K", QString::fromUtf8("a\u65E5\u672C\U0001F600b\u20AC"));
        QCOMPARE(writeProfileBytes(tree), QByteArray("[S]\r\nK=a???b\x80\r\n"));
    }

    // The characters a Windows-1252 file would write as "?": each once, in order;
    // none exactly when the text survives the round trip.
    void charactersWindows1252CannotHoldAreNamed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lost");
        QTest::newRow("plain") << QString("Com1 19200") << QStringList{};
        // U+0081 counts as encodable, in line with the reader, which gives that character for the
        // byte 0x81.
        QTest::newRow("the code page's own, undefined bytes too")
            << QString::fromUtf8("€ ü … Œ °") + QChar(0x81) << QStringList{};
        QTest::newRow("Greek") << QString::fromUtf8("Ωmega Ω") << QStringList{QString::fromUtf8("Ω")};
        QTest::newRow("several, each once")
            << QString::fromUtf8("日本日") << QStringList{QString::fromUtf8("日"), QString::fromUtf8("本")};
        QTest::newRow("beyond the BMP, as one")
            << QString::fromUtf8("a😀b") << QStringList{QString::fromUtf8("😀")};
        // The text is a plain "e" followed by the combining accent U+0301, and the accent alone is
        // lost. The single letter é has a byte of its own, so an editor that normalises this
        // source would break the row.
        QTest::newRow("a combining mark") << QString::fromUtf8("é") << QStringList{QString::fromUtf8("́")};
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << QStringList{QString(QChar(0xD800))};
    }
    void charactersWindows1252CannotHoldAreNamed()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lost);
        QCOMPARE(Windows1252::unencodable(text), lost);
        // Ties the two functions together: the list is empty exactly when encoding and decoding
        // give the text back, so it can stand for a trial round trip.
        QCOMPARE(Windows1252::decode(Windows1252::encode(text)) == text, lost.isEmpty());
    }

    void utf8WithMarkIsKeptAsUtf8()
    {
        const QByteArray bytes = TestSupport::readFile(TestSupport::fixture("ProfileUtf8Bom.Ini"));
        ProfileTree tree = readProfileBytes(bytes);
        QCOMPARE(tree.encoding(), ProfileEncoding::Utf8Bom);
        QCOMPARE(tree.findSection("Velmora")->value("Owner"),
                 std::optional<QString>(QString::fromUtf8("Skærm … Œuvre ✓")));
        QByteArray expected = bytes;
        // Holds for a fixture with plain LF line ends: a CR LF in it would become CR CR LF here
        // and the comparison would fail.
        expected.replace("\n", "\r\n");
        QCOMPARE(writeProfileBytes(tree), expected);
    }

    // In a file with the UTF-8 mark, a byte that is not UTF-8 (another program's
    // Latin-1, a stray byte, a broken, overlong or surrogate sequence) is kept as a
    // byte: read and written, the file holds the bytes it held.
    void bytesThatAreNotUtf8AreWrittenBack_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("kept");   // the bytes the value keeps as bytes
        QTest::newRow("a Latin-1 letter") << QByteArray("K\xE9ller") << QByteArray("\xE9");
        QTest::newRow("a lone 0x80") << QByteArray("\x80") << QByteArray("\x80");
        // Valid sequences on both sides of the stray 0xFC are still decoded; a bad byte does not
        // turn the whole value into kept bytes.
        QTest::newRow("beside valid UTF-8") << QByteArray("K\xC3\xBC\xFC\xC3\xBC") << QByteArray("\xFC");
        QTest::newRow("a sequence cut by the line's end")
            << QByteArray("ok\xE2\x82") << QByteArray("\xE2\x82");
        QTest::newRow("overlong") << QByteArray("\xC0\x80") << QByteArray("\xC0\x80");
        // ED A0 80 would be U+D800 and the next row's F4 90 80 80 would be U+110000. Both have the
        // shape of a sequence but stand for no character UTF-8 may hold, so each of their bytes is
        // kept singly.
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\xED\xA0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\xF4\x90\x80\x80");
        // Only 0xFF is kept. The mark behind it is valid UTF-8 and reads as U+FEFF.
        QTest::newRow("a mark after a stray byte") << QByteArray("\xFF\xEF\xBB\xBF") << QByteArray("\xFF");
        QTest::newRow("valid, four bytes") << QByteArray("\xF0\x9F\x98\x80") << QByteArray();
    }
    void bytesThatAreNotUtf8AreWrittenBack()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, kept);
        // The value stands in a parameter and again in a comment, since both kinds of line have to
        // keep such bytes.
        const QByteArray bytes = "\xEF\xBB\xBF[S]\r\nK=" + value + "\r\n;" + value + "\r\n";
        const ProfileTree tree = readProfileBytes(bytes);
        QCOMPARE(writeProfileBytes(tree), bytes);
        const QString read = tree.section(0).value("K").value_or(QString());
        QByteArray keptRead;
        // keptByte gives the byte that a character stands for, or nothing for an ordinary
        // character, so this gathers the kept bytes in their order.
        for (const QChar c : read) {
            if (const std::optional<unsigned char> byte = Utf8::keptByte(c))
                keptRead += char(*byte);
        }
        QCOMPARE(keptRead, kept);
        QCOMPARE(Utf8::undecodedBytes(value), kept);
        // A kept byte is no real character, so unencodable reports it; a value that was valid
        // throughout gives an empty list.
        QCOMPARE(Utf8::unencodable(read).isEmpty(), kept.isEmpty());
    }

    // Every byte string decodes and encodes back to itself; an unpaired surrogate
    // that is no kept byte is written as "?", as Qt writes it.
    void utf8KeepsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        // Puts each byte from 0x80 up before second bytes in steps of 7, followed by three bytes
        // that start with the first one again. For 0x80 and 0 that is 80 00 80 81 82. Sequences
        // broken off, overlong or started twice come up this way without being listed.
        for (int first = 0x80; first < 0x100; ++first)
            for (int second = 0; second < 0x100; second += 7)
                all += char(first) + QByteArray(1, char(second)) + all.mid(first, 3);
        QCOMPARE(Utf8::encode(Utf8::decode(all)), all);
        // Neither surrogate has its partner beside it, as the "a" stands between them, and 0xDC10
        // is no kept byte either. Each becomes one question mark.
        QCOMPARE(Utf8::encode(QString(QChar(0xD800)) + "a" + QChar(0xDC10)), QByteArray("?a?"));
        QCOMPARE(Utf8::decode("\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + "x");
    }

    // Text from a caller may hold line breaks or look like another kind of line. Written and read
    // back, it must give the same number of entries, each of the kind it was added as.
    void whatACallerBuildsCannotBreakTheFile()
    {
        ProfileTree tree;
        ProfileSection &s = tree.appendSection("Device");
        // CR and LF each become a blank, hence the two blanks after "x". Written as they are, they
        // would start a section Evil with a parameter of its own.
        s.appendParam("Name", "x\r\n[Evil]\nType=*TCP/IP");
        s.appendParam(" Port ", " COM1 ");
        // As a comment this would read back as a header, and the next one as a parameter, so the
        // writer puts a semicolon before both.
        s.appendComment("[Other]");
        s.appendComment("Key=Value");
        // A leading line that looks like a header gets the semicolon as well; the other one only
        // has its line break turned into a blank.
        tree.leadingLines() << "[Lead]"
                            << "line\nbreak";
        const QString text = TAVintpWriteToString(tree);
        QVERIFY2(text.contains("\r\nPort=COM1\r\n"), qPrintable(text));
        const ProfileTree back = TAVintpReadProfileString(text);
        QCOMPARE(dump(back), (QStringList{
                                 "lead:;[Lead]",
                                 "lead:line break",
                                 "section:Device",
                                 "param:Name|x  [Evil] Type=*TCP/IP",
                                 "param:Port|COM1",
                                 "comment:;[Other]",
                                 "comment:;Key=Value",
                             }));
    }

    void readsAnOpenFileAndRemembersItsPathAndEncoding()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("ProfileUtf8Bom.Ini", "Velmora.Ini");
        FileOpenResult opened = TAVfileOpenReadLock(path);
        QVERIFY(opened.ok());
        // Reads through the handle that holds the lock. The path in the tree comes from that
        // handle, as no path is passed here.
        std::optional<ProfileTree> tree = TAVintpReadProfileFile(opened.handle);
        QVERIFY(tree);
        QCOMPARE(tree->path(), path);
        QCOMPARE(tree->encoding(), ProfileEncoding::Utf8Bom);
        QCOMPARE(sectionNames(*tree), (QStringList{"Velmora", "PrinterFont"}));
        // Read a second time from the same handle: the whole file again.
        QCOMPARE(sectionNames(*TAVintpReadProfileFile(opened.handle)), sectionNames(*tree));
    }

    void writeToFileReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("VEZuzi.Ini");
        QVERIFY(TestSupport::writeFile(path, "[Old]\r\nA=1\r\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        ProfileTree tree = TAVintpReadProfileString("[New]\nB=2\n");
        const WriteResult result = TAVintpWriteToFile(tree, path);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(TestSupport::readFile(path), QByteArray("[New]\r\nB=2\r\n"));
        // Qt also reports the rights of the current user as flags of their own. The mask leaves
        // the nine bits for owner, group and others, which can be compared with what was set.
        const QFile::Permissions ownerGroupOther = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                   | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & ownerGroupOther,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"VEZuzi.Ini"});
    }

    void writeToFileFailureLeavesTheTarget_data()
    {
        QTest::addColumn<QString>("target");   // below the temporary folder
        // The missing folder is not created for the caller: the listing at the end still shows
        // Folder alone.
        QTest::newRow("folder missing") << QString("Missing/VEZuzi.Ini");
        QTest::newRow("target is a folder") << QString("Folder");
    }
    void writeToFileFailureLeavesTheTarget()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Folder"));
        QVERIFY(TestSupport::writeFile(dir.filePath("Folder/Inside.txt"), "kept"));
        const QString path = dir.filePath(target);
        const WriteResult result = TAVintpWriteToFile(TAVintpReadProfileString("[S]\n"), path);
        QVERIFY(!result.ok);
        QVERIFY(!result);
        // The message has to name the target the caller asked for, in the platform's spelling,
        // since it is what a user gets to see.
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)), qPrintable(result.error));
        QCOMPARE(TestSupport::readFile(dir.filePath("Folder/Inside.txt")), QByteArray("kept"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Folder"});
    }

    // A full disk: the file-size limit makes the write of the new content fail
    // part way, as a full disk would; the old file stays whole.
    void writeToFileOnFullDiskKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("VEZuzi.Ini");
        const QByteArray old = "[Old]\r\nA=1\r\n";
        QVERIFY(TestSupport::writeFile(path, old));
        // Comes to 200,009 bytes when written, far over the limit of 4096 set below, while the old
        // file stays well under it.
        ProfileTree big;
        big.appendSection("S").appendParam("K", QString(200000, 'x'));

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered. The hard limit stays, so that the process may raise the
        // soft one again without special rights.
        rlimit limited = saved;
        limited.rlim_cur = 4096;
        // By default SIGXFSZ ends the process at the first write beyond the limit. Ignored, it
        // lets that write fail with an error, which is what the test needs. This must come before
        // the limit is set.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const WriteResult result = TAVintpWriteToFile(big, path);
        // Limit and handler are put back before the result is checked: a failing check returns
        // from the function at once, and the limit would then hold for whatever the process writes
        // afterwards.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(TestSupport::readFile(path), old);
        // The part of the new content that did get written must not stay behind as a file beside
        // the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"VEZuzi.Ini"});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the code moc makes for Q_OBJECT, which a class declared in a .cpp file needs there.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
