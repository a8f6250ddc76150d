// Settings by file name in the Win: folder, the tool's and the shared settings,
// option values and the copyright line.
#include "core/NumberReading.h"
#include "core/ProductSettings.h"
#include "core/RewriteJournal.h"
#include "core/SettingsFiles.h"
#include "core/SharedTexts.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void readsValuesOrTheDefault_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("present") << "Velmora.Ini"
                                 << "PrinterFont"
                                 << "FontName"
                                 << "Arial";
        // The file on disk is spelled Velmora.Ini, so on a file system that tells letter case
        // apart this row passes only if the name is matched against the folder's entries without
        // regard to case.
        QTest::newRow("other letter case everywhere") << "VELMORA.ini"
                                                      << "printerfont"
                                                      << "FONTNAME"
                                                      << "Arial";
        // An empty value is still a value: the key is there, so the answer is an empty text and
        // not the default.
        QTest::newRow("present but empty") << "Velmora.Ini"
                                           << "PrinterFont"
                                           << "Empty"
                                           << "";
        QTest::newRow("UTF-8 value") << "Velmora.Ini"
                                     << "Velmora"
                                     << "Owner" << QString::fromUtf8("Skærm … Œuvre ✓");
        QTest::newRow("missing key") << "Velmora.Ini"
                                     << "PrinterFont"
                                     << "FontColour"
                                     << "<default>";
        QTest::newRow("missing section") << "Velmora.Ini"
                                         << "Nothing"
                                         << "FontName"
                                         << "<default>";
        // The test never creates this file, so the default has to come back without any file to
        // open.
        QTest::newRow("missing file") << "TAVsys.Ini"
                                      << "PrinterFont"
                                      << "FontName"
                                      << "<default>";
        // The test makes a folder of this name, so the name exists but cannot be read as a file.
        // That counts as missing too.
        QTest::newRow("unreadable file") << "Folder.Ini"
                                         << "PrinterFont"
                                         << "FontName"
                                         << "<default>";
    }
    void readsValuesOrTheDefault()
    {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TestSupport::Folders folders;
        // The added line falls into whichever section the fixture ends with. The row for the empty
        // value looks in PrinterFont, so that section must stay the fixture's last one, and the
        // fixture must end with a line break.
        const QByteArray bytes =
            TestSupport::readFile(TestSupport::fixture("ProfileUtf8Bom.Ini")) + "Empty=\n";
        QVERIFY(TestSupport::writeFile(folders.win() + "/Velmora.Ini", bytes));
        QVERIFY(QDir(folders.win()).mkdir("Folder.Ini"));
        QCOMPARE(TAVintpGetProfileString(file, section, key, "<default>"), expected);
    }

    // One read of a section serves several keys: the first section of that name,
    // letter case ignored; nothing for a missing section or file.
    void readsOneSectionForSeveralKeys()
    {
        TestSupport::Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + "/TAVsys.Ini",
                                       "[Other]\r\nA=x\r\n[Tool]\r\nB=2\r\nA=1\r\n[Tool]\r\nC=3\r\n"));
        // The section is asked for in lower case and matched to the first [Tool]. Keys are then
        // found by name whatever their order or letter case, here B before A. A key that is not
        // there gives an empty optional, so the caller can tell it from an empty value.
        const std::optional<ProfileSection> tool = readProfileSection("TAVsys.Ini", "tool");
        QVERIFY(tool);
        QCOMPARE(tool->value("a"), std::optional<QString>("1"));
        QCOMPARE(tool->value("B"), std::optional<QString>("2"));
        QCOMPARE(tool->value("C"), std::optional<QString>());   // in the second [Tool] only
        QVERIFY(!readProfileSection("TAVsys.Ini", "Nothing"));
        QVERIFY(!readProfileSection("Missing.Ini", "Tool"));
    }

    void readsNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");   // default 9
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("blanks and sign") << "  -7" << -7;
        // Reading stops at the first character that cannot belong to the number, so 10pt gives 10.
        // The default 9 is used only when no number starts the text, as in the next two rows.
        QTest::newRow("text after the number") << "10pt" << 10;
        QTest::newRow("no number") << "large" << 9;
        QTest::newRow("empty") << "" << 9;
        // A number beyond the range of int is held at its largest value, 2147483647; it neither
        // wraps round nor falls back to the default.
        QTest::newRow("too large") << "99999999999" << 2147483647;
    }
    void readsNumbers()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        TestSupport::Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + "/Velmora.Ini",
                                       "[PrinterFont]\r\nFontSize=" + value.toLatin1() + "\r\n"));
        QCOMPARE(TAVintpGetProfileInt("Velmora.Ini", "PrinterFont", "FontSize", 9), expected);
        QCOMPARE(TAVintpGetProfileInt("Velmora.Ini", "PrinterFont", "Missing", 9), 9);
    }

    void writeCreatesTheFolderFileSectionAndKey()
    {
        TestSupport::Folders folders;
        // With the folder itself gone, the first write has to create folder, file, section and key
        // in one call.
        QVERIFY(QDir(folders.win()).removeRecursively());
        QVERIFY(TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "WindowHeight", "6000"));
        QVERIFY(TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", "45000"));
        // The same file, section and key in lower case must hit the existing ones. The expected
        // bytes show one section with the spelling of the first writes, and WindowHeight still
        // before HelpDate with 6500 in place of 6000.
        QVERIFY(TAVintpSetProfileString("tavsys.ini", "zaderadododar ezaz", "windowheight", "6500"));
        QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                 QByteArray("[Zaderadododar Ezaz]\r\nWindowHeight=6500\r\nHelpDate=45000\r\n"));
    }

    // A write changes its section alone: the section is written in the profile's
    // form (CR LF, no blanks around values), and every other byte of the file, the
    // other tools' sections and the lines before the first section, stays as it
    // was, LF line ends included.
    void writeKeepsTheRestOfTheFile()
    {
        TestSupport::Folders folders;
        const QString path = folders.seedWin("ProfileUtf8Bom.Ini", "Velmora.Ini");
        QVERIFY(TAVintpSetProfileString("Velmora.Ini", "Velmora", "OptionMinimizeOnUse", " 0"));
        QVERIFY(TAVintpSetProfileString("Velmora.Ini", "New", "Key", "Œ"));
        const QByteArray fixture = TestSupport::readFile(TestSupport::fixture("ProfileUtf8Bom.Ini"));
        // The slice between the two headers is taken to be the whole [Velmora] section, so in the
        // fixture [PrinterFont] must be the section that follows it directly. A section put
        // between them would be wrongly expected to change its line ends.
        const qsizetype section = fixture.indexOf("[Velmora]"), next = fixture.indexOf("[PrinterFont]");
        QByteArray changed = fixture.mid(section, next - section);
        changed.replace("OptionMinimizeOnUse=1",
                        "OptionMinimizeOnUse=0");   // blanks around values are not written
        // This holds only while the fixture's section has plain LF line ends; a CR LF there would
        // become CR CR LF and the comparison would fail.
        changed.replace("\n", "\r\n");
        // What lies before the section, a byte order mark included, and what follows it are taken
        // from the fixture byte for byte. The new section comes at the very end, its value in
        // UTF-8 like the rest of the file.
        const QByteArray expected =
            fixture.left(section) + changed + fixture.mid(next) + QString("[New]\r\nKey=Œ\r\n").toUtf8();
        QCOMPARE(TestSupport::readFile(path), expected);
    }

    void failedWriteChangesNothing()
    {
        TestSupport::Folders folders;
        // A folder under the file's name makes the write fail whatever rights the test runs with.
        // The listing at the end shows that the failed write left no helper file beside it.
        QVERIFY(QDir(folders.win()).mkdir("Folder.Ini"));
        QVERIFY(!TAVintpSetProfileString("Folder.Ini", "S", "K", "V"));
        QVERIFY(QFileInfo(folders.win() + "/Folder.Ini").isDir());
        QCOMPARE(QDir(folders.win()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Folder.Ini"});
    }

    // A UTF-16 settings file keeps its encoding, and the other tools' sections
    // stay readable.
    void utf16SettingsFileStaysUtf16_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << false;
        QTest::newRow("big-endian") << true;
    }
    void utf16SettingsFileStaysUtf16()
    {
        QFETCH(bool, bigEndian);
        const auto utf16 = [bigEndian](const QString &text) {
            QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
            // The encoder writes no byte order mark by default, so the lambda puts the matching
            // one in front. Naming the type QByteArray matters, since encode returns a proxy that
            // does its work only when converted.
            const QByteArray units = encoder.encode(text);
            return (bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) + units;
        };
        TestSupport::Folders folders;
        // The snowman does not exist in Windows-1252, so a write that passed the file through that
        // code page would lose it and fail the comparison.
        const QString other = QString::fromUtf8("[Other Tool]\r\nOwner=K\xC3\xA4lte \xE2\x98\x83\r\n");
        QVERIFY(TestSupport::writeFile(folders.win() + "/TAVsys.Ini",
                                       utf16(other + "[Zaderadododar Ezaz]\r\nHelpDate=1\r\n")));
        QVERIFY(TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", "2"));
        // Comparing the whole file covers the mark, the byte order and the other tool's section at
        // once; the read after it shows that this section can still be looked up.
        QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                 utf16(other + "[Zaderadododar Ezaz]\r\nHelpDate=2\r\n"));
        QCOMPARE(TAVintpGetProfileString("TAVsys.Ini", "Other Tool", "Owner", "-"),
                 QString::fromUtf8("K\xC3\xA4lte \xE2\x98\x83"));
    }

    // A write on a full disk fails and leaves the file as it was, or leaves no
    // file where there was none.
    void writeOnAFullDiskChangesNothing_data()
    {
        QTest::addColumn<bool>("smallDisk");   // else a file size limit
        QTest::addColumn<bool>("existing");
        QTest::newRow("file size limit") << false << true;
        QTest::newRow("file size limit, new file") << false << false;
        QTest::newRow("small disk filled up") << true << true;
    }
    void writeOnAFullDiskChangesNothing()
    {
        QFETCH(bool, smallDisk);
        QFETCH(bool, existing);
        TestSupport::SmallDisk disk(256);
        // The disk is built for each row, but its absence matters only to the row that fills it.
        // Where it cannot be mounted, that row is skipped with the reason and the file size rows
        // still run.
        if (smallDisk && !disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        TestSupport::Folders folders;
        const QString win = smallDisk ? disk.path() : folders.win();
        // The settings calls take a bare file name, so this variable is what leads them to the
        // small disk. It must be set before the write; in the other rows it names the test's own
        // folder.
        qputenv("VELMORA_WIN", QFile::encodeName(win));
        const QString path = win + "/TAVsys.Ini";
        const QByteArray before = "[Other Tool]\r\nKey=" + QByteArray(300, 'k') + "\r\n";
        if (existing)
            QVERIFY(TestSupport::writeFile(path, before));
        // The value alone is 300 characters, more than the 200 handed to whileDiskIsFull, so the
        // new section cannot fit in that room.
        const QString value(300, '5');
        const auto written = TestSupport::whileDiskIsFull(smallDisk ? &disk : nullptr, 200, [&value] {
            return TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", value);
        });
        // Two things are checked here: that the helper gave a result at all, and that the result
        // is a failed write. Only then may the path and reason be read through it.
        QVERIFY(written && !*written);
        QCOMPARE(written->path, path);
        // These are the system's own texts for ENOSPC and EFBIG, so the reason must carry the
        // error of the call that failed and not a general message.
        QCOMPARE(written->reason, smallDisk ? QString("No space left on device") : QString("File too large"));
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(TestSupport::readFile(path), before);
        // The journal lies beside the settings file under its name with .journal added. One left
        // behind would mean that the failed write had not been wound up.
        QVERIFY(!QFile::exists(path + ".journal"));
    }

    // A settings file larger than what is read whole, a sparse one that costs no
    // disk: it reads as missing, and a write is refused with its size named and
    // leaves it as it is.
    void aHugeSettingsFileIsRefused_data()
    {
        QTest::addColumn<qint64>("size");
        // The smallest size that is refused: a file of exactly MaxContentBytes is still within the
        // bound.
        QTest::newRow("one byte beyond the bound") << RewriteJournal::MaxContentBytes + 1;
        // The cast comes before the shift, because shifting a 32-bit int by 40 is undefined. The
        // result is 1099511627776 bytes.
        QTest::newRow("a terabyte") << (qint64(1) << 40);
    }
    void aHugeSettingsFileIsRefused()
    {
        QFETCH(qint64, size);
        TestSupport::Folders folders;
        const QString path = folders.win() + "/TAVsys.Ini";
        // The file does hold HelpDate=7 at its start, so getting the default 0 below shows that
        // the file was not read, rather than that the key was missing.
        QVERIFY(TestSupport::writeSparseFile(path, "[Zaderadododar Ezaz]\r\nHelpDate=7\r\n", size));
        QCOMPARE(TAVintpGetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", "0"), QString("0"));
        QVERIFY(!readProfileSection("TAVsys.Ini", "Zaderadododar Ezaz"));
        const WriteResult written =
            TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", "8");
        QVERIFY(!written);
        QCOMPARE(written.path, path);
        QCOMPARE(written.reason, fileTooLargeReason(size));
        // The line above would also pass if the reason's text left the size out, so the digits are
        // looked for separately.
        QVERIFY2(written.reason.contains(QString::number(size)), qPrintable(written.reason));
        QCOMPARE(QFileInfo(path).size(), size);
        // The header is exactly 20 bytes long. Only the start is read back, since the file may
        // have a size of a terabyte.
        QCOMPARE(TestSupport::readStart(path, 20), QByteArray("[Zaderadododar Ezaz]"));
        QVERIFY(!QFile::exists(path + ".journal"));
    }

    // A settings file that is a link, or has a second name, is not written
    // through: the write fails with that reason, and what the link leads to (a
    // file of another program, or nothing) is left as it is.
    void aLinkedSettingsFileIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("planted");   // "symlink", "dangling" or "hardlink"
        QTest::addColumn<QString>("reason");
        const QString symbolic = "it is a symbolic link, and nothing is written through a link";
        QTest::newRow("a symbolic link") << "symlink" << symbolic;
        QTest::newRow("a dangling symbolic link") << "dangling" << symbolic;
        QTest::newRow("a second name")
            << "hardlink"
            << "it has a second name (a hard link), and nothing is written through a link";
    }
    void aLinkedSettingsFileIsNotWrittenThrough()
    {
        QFETCH(QString, planted);
        QFETCH(QString, reason);
        TestSupport::Folders folders;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("passwd");
        const QByteArray victimContent = "root:x:0:0:root:/root:/bin/sh\n";
        // For the dangling link the target is left out on purpose, so that a write through the
        // link would create it and be noticed below.
        if (planted != "dangling")
            QVERIFY(TestSupport::writeFile(victim, victimContent));
        const QString path = folders.win() + "/TAVsys.Ini";
        const QByteArray from = QFile::encodeName(victim), to = QFile::encodeName(path);
        // Both calls take the existing name first and the new one second. A hard link cannot cross
        // file systems, so the two temporary folders must lie on the same one, or this line fails
        // before the write is tried.
        QCOMPARE(planted == "hardlink" ? ::link(from.constData(), to.constData())
                                       : ::symlink(from.constData(), to.constData()),
                 0);
        const WriteResult written =
            TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", "HelpDate", "8");
        QVERIFY(!written);
        QCOMPARE(written.path, path);
        QCOMPARE(written.reason, reason);
        if (planted == "dangling")
            QVERIFY(!QFileInfo::exists(victim));
        else
            QCOMPARE(TestSupport::readFile(victim), victimContent);
        // A symbolic link must still be one afterwards: replacing it with a plain file would leave
        // the target alone but would still have changed the folder.
        QCOMPARE(QFileInfo(path).isSymLink(), planted != "hardlink");
        // QDir::System is needed for the dangling row, because Qt leaves a link whose target does
        // not exist out of the list without it.
        QCOMPARE(QDir(folders.win()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"TAVsys.Ini"});
    }

    // A large settings file shared with other tools: a write of this tool's
    // section rewrites and journals what changes in it, not the whole file, so
    // that it goes through under a file size limit far below what a journal of
    // the whole file takes (its size twice), and leaves every other byte as it
    // was, in the same file. Its section last (as other tools' sections come
    // first in a shared file), or first with a value of one length.
    void aLargeSettingsFileCostsWhatChanges_data()
    {
        QTest::addColumn<bool>("ownFirst");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("ownAfter");
        QTest::newRow("its section last, a value changed")
            << false << "HelpDate"
            << "45001" << QByteArray("[Zaderadododar Ezaz]\r\nHelpDate=45001\r\n");
        // The file grows by the 19 bytes of the new line. As the section is last, nothing after it
        // has to move.
        QTest::newRow("its section last, a key added")
            << false << "WindowHeight"
            << "6000" << QByteArray("[Zaderadododar Ezaz]\r\nHelpDate=45000\r\nWindowHeight=6000\r\n");
        // 45000 and 45001 have the same length, so the megabyte behind the section keeps its place
        // and need not be written again.
        QTest::newRow("its section first, a value of one length")
            << true << "HelpDate"
            << "45001" << QByteArray("[Zaderadododar Ezaz]\r\nHelpDate=45001\r\n");
    }
    void aLargeSettingsFileCostsWhatChanges()
    {
        QFETCH(bool, ownFirst);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, ownAfter);
        TestSupport::Folders folders;
        const QString path = folders.win() + "/TAVsys.Ini";
        QByteArray others;
        // The other sections come to at least 1048576 bytes, with LF line ends and blanks around
        // the equals sign. Had they been rewritten in the profile's form, the comparison would
        // show it.
        for (int n = 0; others.size() < (1 << 20); ++n)
            others += "[Other Tool " + QByteArray::number(n) + "]\nKey = " + QByteArray(60, 'v') + "\n";
        const QByteArray own = "[Zaderadododar Ezaz]\r\nHelpDate=45000\r\n";
        QVERIFY(TestSupport::writeFile(path, ownFirst ? own + others : others + own));
        // The word struct is needed, since stat is also the name of the function called on the
        // next line.
        struct stat before { };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        WriteResult written;
        {
            // The limit leaves 4096 bytes above the other sections: enough for the file with its
            // own section of under 100 bytes, but far too little for a journal of twice the file.
            // The inner block ends the limit before the checks, and the result is declared outside
            // so that it outlives the block.
            TestSupport::FileSizeLimit limit(others.size() + 4096);
            written = TAVintpSetProfileString("TAVsys.Ini", "Zaderadododar Ezaz", key, value);
        }
        QVERIFY2(written, qPrintable(written.error));
        QCOMPARE(TestSupport::readFile(path), ownFirst ? ownAfter + others : others + ownAfter);
        struct stat after { };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        // The same inode number shows that the bytes were changed in place; writing a new file and
        // renaming it over the old one would give another number.
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(!QFile::exists(path + ".journal"));
    }

    void toolAndSharedSettingsGoToTheirFiles()
    {
        TestSupport::Folders folders;
        // This part relies on no location having been set before: reads then give the default, and
        // a write reports success although it creates no file.
        QCOMPARE(ReadToolSetting("OptionDelete", "1"), QString("1"));
        QCOMPARE(readAllToolSettings().value("OptionDelete", "1"), QString("1"));
        QVERIFY(WriteToolSetting("OptionDelete", " 0"));   // no location yet: nothing written
        QVERIFY(!QFileInfo::exists(folders.win() + "/TAVsys.Ini"));

        setToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        // The location is known now but the file does not exist yet, so the default still applies
        // until the first write.
        QCOMPARE(ReadToolSetting("OptionDelete", "1"), QString("1"));
        QVERIFY(WriteToolSetting("OptionDelete", optionText(false)));
        QVERIFY(WriteSharedSetting("OptionMinimizeOnUse", optionText(true)));
        QCOMPARE(ReadToolSetting("OptionDelete", "1"), QString("0"));
        const ToolSettings saved = readAllToolSettings();
        QCOMPARE(saved.value("Width", "2"), QString("2"));
        QCOMPARE(saved.value("optiondelete", "1"), QString("0"));
        QCOMPARE(ReadSharedSetting("OptionMinimizeOnUse", "0"), QString("1"));
        QCOMPARE(ReadSharedSetting("Missing", "dflt"), QString("dflt"));
        // ReadSetting takes the file name last, after section, key and default, while
        // TAVintpGetProfileString takes it first.
        QCOMPARE(ReadSetting("Zaderadododar Ezaz", "OptionDelete", "x", "TAVsys.Ini"), QString("0"));
        QCOMPARE(ReadSetting("PrinterFont", "FontName", "Arial", "Velmora.Ini"), QString("Arial"));
        // The option was handed over as a blank and 0, but the file holds 0 alone, as blanks
        // around a value are dropped on writing. Shared settings end up in the [Velmora] section
        // of Velmora.Ini instead.
        QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                 QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete=0\r\n"));
        QCOMPARE(TestSupport::readFile(folders.win() + "/Velmora.Ini"),
                 QByteArray("[Velmora]\r\nOptionMinimizeOnUse=1\r\n"));
        // Empty names take the location away again, so that no later test reads or writes through
        // it.
        setToolSettingsLocation({}, {});
    }

    void optionValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("as the dialog writes it") << " 1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("blanks only") << "   " << 0;
        QTest::newRow("sign only") << "-" << 0;
        QTest::newRow("stops at text") << " 12abc" << 12;
        QTest::newRow("stops at a second sign") << "3-4" << 3;
        QTest::newRow("fraction rounds down") << "0.4" << 0;
        QTest::newRow("fraction rounds up") << "0.6" << 1;
        // A value halfway between two whole numbers goes to the even one, so 2.5 gives 2 and not
        // 3.
        QTest::newRow("half to even") << "2.5" << 2;
        QTest::newRow("exponent") << "1e3" << 1000;
        // An e with no digits after it is not an exponent; it ends the number like any other
        // letter, and the 7 stands.
        QTest::newRow("letter e without digits") << "7e" << 7;
        // Results are held within -32768 to 32767, so 40000 gives the upper bound instead of
        // wrapping to a negative number.
        QTest::newRow("beyond 16 bits") << "40000" << 32767;
        QTest::newRow("below 16 bits") << "-1e9" << -32768;
        // This exceeds even the range of a double, and still has to end at the upper bound.
        QTest::newRow("huge exponent") << "1e400" << 32767;
    }
    void optionValues()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(optionNumber(text), number);
        // An option is on when its rounded number is not 0. So -1 and 5 count as on, 0.6 rounds to
        // 1 and is on, and 0.4 rounds to 0 and is off.
        QCOMPARE(optionIsOn(text), number != 0);
    }

    void optionTextReadsBack()
    {
        // The leading blank is part of the text, and optionNumber has to skip it for the value to
        // read back.
        QCOMPARE(optionText(true), QString(" 1"));
        QCOMPARE(optionText(false), QString(" 0"));
        QVERIFY(optionIsOn(optionText(true)));
        QVERIFY(!optionIsOn(optionText(false)));
    }

    void copyrightLineEndsWithTheCurrentYear()
    {
        const QString line = copyrightLine();
        QVERIFY2(line.startsWith("Copyright (C) "), qPrintable(line));
        // The year is taken from today's date, so the test needs no change from year to year; a
        // failure prints the whole line.
        QVERIFY2(line.endsWith("-" + QString::number(QDate::currentDate().year())), qPrintable(line));
    }
};

// This main sets up a QCoreApplication only, so the tests need no display. The moc file has to be
// included after the class, because a Q_OBJECT class in a source file has no header for moc to be
// run on.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
