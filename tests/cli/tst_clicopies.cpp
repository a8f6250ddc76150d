// import --copy-files: the file copies a pasted text asks for, made by the script
// tool as Paste makes them: listed first, then run in the text's order among the
// channels, a failure told on standard error and in the exit status.
#include "CliProcess.h"
#include "core/FileOperations.h"
#include "support/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using TestSupport::Folders;

namespace {

constexpr qint64 SourceTime = 1000000000;   // 2001-09-09, a fixed past moment
const QString Listed = QStringLiteral("The text asks to copy these files:");

// A channel complete enough to be imported. Names must be without blanks, since channelNames cuts
// at the first one.
QByteArray channel(const QByteArray &name)
{
    return "[Communication Device]\nName=" + name + "\nType=*TCP/IP\nAttribute1=10.0.0.9\n";
}

// Writes all three parameters in any case: with an empty mode the line is still there as
// "OverWrite=", which counts as if newer, while a section without the line stops the import.
QByteArray copySection(const QString &source, const QString &destination, const QByteArray &overWrite)
{
    return "[CopyFile]\nSource=" + source.toUtf8() + "\nDestination=" + destination.toUtf8()
           + "\nOverWrite=" + overWrite + "\n";
}

// The channels of the configuration, in list order.
QStringList channelNames(const QString &win)
{
    const Cli::Result listed = Cli::run({QStringLiteral("list")}, win);
    QStringList names;
    // Two leading columns are skipped, then the text up to the first blank is taken: "  Spare
    // *TCP/IP" gives Spare.
    for (const QString &line : listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.mid(2).section(QLatin1Char(' '), 0, 0);
    return names;
}

}   // namespace

// Each test builds a pasted text from channel and copySection, hands it to import and compares
// standard error, the exit status and the files on disk. Sources lie in m_files, destinations
// below the folder of the seeded configuration, which a text can call Win:\.
class TestCliCopies : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so a pattern such as *.dat meets only the files that the row
    // itself made; the folder of the row before is deleted by the reset.
    void init()
    {
        m_files.reset(new QTemporaryDir);
        QVERIFY(m_files->isValid());
    }

    void aSingleFileFollowsItsOverwriteMode_data()
    {
        QTest::addColumn<QByteArray>("overWrite");
        QTest::addColumn<bool>("destinationExists");
        QTest::addColumn<qint64>("destinationAge");   // seconds the destination is newer (+) or older (-)
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new destination")
            << QByteArray("No") << false << qint64(0) << "keep an existing file" << true;
        QTest::newRow("existing kept")
            << QByteArray("NO") << true << qint64(-100) << "keep an existing file" << false;
        QTest::newRow("newer replaced") << QByteArray("Yes") << true << qint64(100) << "replace" << true;
        QTest::newRow("older replaced if newer")
            << QByteArray("IfNewer") << true << qint64(-100) << "replace if newer" << true;
        QTest::newRow("newer kept if newer")
            << QByteArray("ifnewer") << true << qint64(100) << "replace if newer" << false;
        // Equal times are the edge: the source is not newer, so the file stays. Yes would replace
        // it here, and the mode text tells the empty mode from No, which would keep it as well.
        QTest::newRow("empty mode is if newer")
            << QByteArray("") << true << qint64(0) << "replace if newer" << false;
    }
    void aSingleFileFollowsItsOverwriteMode()
    {
        QFETCH(QByteArray, overWrite);
        QFETCH(bool, destinationExists);
        QFETCH(qint64, destinationAge);
        QFETCH(QString, modeText);
        QFETCH(bool, replaced);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        // The length is given because of the NUL byte inside, where the array would otherwise end:
        // 6 + 1 + 5 + 2 = 14. With the filler the file has 70014 bytes, more than 64 KiB, so a
        // copy that stops at a NUL, changes line ends or ends after one such block shows up.
        const QByteArray content = QByteArray("source\0bytes\r\n", 14) + QByteArray(70000, 'x');
        const QString source = makeFile(QStringLiteral("Routes.tab"), content, SourceTime);
        const QString destination = folders.win() + QStringLiteral("/Routes.tab");
        if (destinationExists) {
            QVERIFY(TestSupport::writeFile(destination, "old"));
            // Set after writing, which itself moves the time to now.
            QVERIFY(setFileTime(destination, SourceTime + destinationAge));
        }
        const QByteArray text =
            channel("Spare") + copySection(source, QStringLiteral("Win:\\"), overWrite) + channel("Later");
        const Cli::Result result =
            Cli::run({QStringLiteral("import"), QStringLiteral("--copy-files")}, folders.win(), text);
        QCOMPARE(result.errLines(),
                 (QStringList{Listed, "  " + source + " -> " + destination + " (" + modeText + ")"}));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QString("Spare\nLater\n"));
        QCOMPARE(TestSupport::readFile(destination), replaced ? content : QByteArray("old"));
        QCOMPARE(channelNames(folders.win()).mid(0, 2), (QStringList{"Spare", "Later"}));
    }

    // A pattern copies the regular files it matches into the folder; a pipe among
    // them is named as skipped and never opened, and a pipe named alone as well.
    void aPatternCopiesIntoAFolderAndSkipsPipes()
    {
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        // The sections below spell the folder backup and Backup, the disk only Backup: the
        // expected paths hold the disk's spelling.
        const QString backup = folders.win() + QStringLiteral("/Backup/");
        QVERIFY(QDir().mkpath(backup));
        const QString one = makeFile(QStringLiteral("Plant1.Dat"), "one", SourceTime);
        const QString two = makeFile(QStringLiteral("Plant2.DAT"), "two two", SourceTime);
        // Does not match plant*.dat and must stay out of the listing and the folder; Plant1.Dat
        // and Plant2.DAT match because case is ignored.
        makeFile(QStringLiteral("Other.Dat"), "other", SourceTime);
        const QString pipe = m_files->path() + QStringLiteral("/Plant3.Dat");
        // Opening a pipe for reading blocks until a writer comes, so a tool that opened one would
        // hang. The watchdog has to outlive the run, as it is asked at the end whether it timed
        // out.
        const TestSupport::PipeWatchdog watchdog(pipe);
        QVERIFY(watchdog.isMade());
        const QString lonePipe = m_files->path() + QStringLiteral("/Lone");
        const TestSupport::PipeWatchdog loneWatchdog(lonePipe);
        QVERIFY(loneWatchdog.isMade());

        const QByteArray text = copySection(m_files->path() + QStringLiteral("/plant*.dat"),
                                            QStringLiteral("Win:\\backup\\"), "Yes")
                                + copySection(lonePipe, QStringLiteral("Win:\\Backup\\"), "Yes")
                                + channel("Spare");
        const Cli::Result result =
            Cli::run({QStringLiteral("import"), QStringLiteral("--copy-files")}, folders.win(), text);
        QCOMPARE(result.errLines(),
                 (QStringList{Listed, "  " + one + " -> " + backup + "Plant1.Dat (replace)",
                              "  " + two + " -> " + backup + "Plant2.DAT (replace)",
                              "  " + pipe + ": not a regular file: skipped",
                              "  " + lonePipe + ": not a regular file: skipped"}));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QString("Spare\n"));
        // QDir::System makes the listing include pipes; without it a pipe created in the folder
        // would go unseen.
        QCOMPARE(QDir(backup).entryList(QDir::Files | QDir::System, QDir::Name),
                 (QStringList{"Plant1.Dat", "Plant2.DAT"}));
        QCOMPARE(TestSupport::readFile(backup + "Plant1.Dat"), QByteArray("one"));
        QCOMPARE(TestSupport::readFile(backup + "Plant2.DAT"), QByteArray("two two"));
        // The copy carries its source's time, so a later copy in the mode if newer finds it no
        // older and leaves it.
        QCOMPARE(fileTime(backup + "Plant2.DAT"), std::optional<qint64>(SourceTime));
        QVERIFY(!watchdog.timedOut());
        QVERIFY(!loneWatchdog.timedOut());
    }

    // A copy that fails is told on standard error. A single file lets the import
    // go on; a pattern's file or a section that cannot run stops it where Paste
    // stops: the channels added before it are written, those after it named.
    void aFailedCopyIsToldAndStopsWherePasteStops_data()
    {
        // The status tells the kinds of failure apart: 4 for a copy that was tried and failed, 1
        // for a section that cannot be run. It does not say whether the import stopped, as the
        // first two rows show: both give 4, but only the second loses a channel.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("imported");
        QTest::newRow("missing single file") << "missing" << 4 << QStringList{"First", "Second"};
        QTest::newRow("write-protected file of a pattern") << "protected" << 4 << QStringList{"First"};
        QTest::newRow("OverWrite not understood") << "overwrite" << 1 << QStringList{"First"};
        QTest::newRow("pattern into no folder") << "nofolder" << 1 << QStringList{"First"};
        QTest::newRow("missing parameter") << "incomplete" << 1 << QStringList{"First"};
    }
    void aFailedCopyIsToldAndStopsWherePasteStops()
    {
        QFETCH(QString, failure);
        QFETCH(int, status);
        QFETCH(QStringList, imported);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QStringList before = channelNames(folders.win());
        const QString target = folders.win() + QStringLiteral("/Target/");
        QVERIFY(QDir().mkpath(target));
        // The only file in m_files, so in the branches below *.dat stands for this one.
        const QString source = makeFile(QStringLiteral("A.dat"), "a", SourceTime);
        QByteArray copy;
        QStringList messages;
        if (failure == "missing") {
            const QString missing = m_files->path() + QStringLiteral("/Gone.dat");
            copy = copySection(missing, target, "Yes");
            messages = QStringList{Listed, "  " + missing + " -> " + target + "Gone.dat (replace)",
                                   "The file " + missing + " does not exist."};
        } else if (failure == "protected") {
            // A folder where the copy should go: write-protected, and nobody to retry.
            QVERIFY(QDir().mkpath(target + QStringLiteral("A.dat")));
            // A folder in the way blocks the copy for root as well, which write permissions would
            // not.
            copy = copySection(m_files->path() + QStringLiteral("/*.dat"), target, "Yes");
            messages = QStringList{Listed, "  " + source + " -> " + target + "A.dat (replace)",
                                   "The file " + target + "A.dat is write-protected."};
        } else if (failure == "overwrite") {
            // The listing is written before the sections run, so this one appears there with its
            // unknown mode and fails only when its turn comes.
            copy = copySection(source, target, "Maybe");
            messages =
                QStringList{Listed,
                            "  " + source + " -> " + target + "A.dat (OverWrite = Maybe not understood)",
                            "Can not understand parameter setting 'OverWrite = Maybe'."};
        } else if (failure == "incomplete") {
            // Not listed, as the editor's question leaves it out; it stops the walk.
            copy = "[CopyFile]\nSource=" + source.toUtf8() + "\nDestination=" + target.toUtf8() + "\n";
            // Nothing else is to be copied, so the heading is absent too. The section is put
            // together by hand because copySection cannot leave out OverWrite.
            messages =
                QStringList{"A CopyFile section lacks Source, Destination or OverWrite; the import stops "
                            "there."};
        } else {
            // No separator at the end of the destination: for a single file this would be the new
            // name, but several matches cannot share one name. The listing shows the pattern
            // itself and not the file it matches.
            copy = copySection(m_files->path() + QStringLiteral("/*.dat"), target + "Single.dat", "Yes");
            const QString pattern = m_files->path() + QStringLiteral("/*.dat");
            messages = QStringList{Listed, "  " + pattern + " -> " + target + "Single.dat (replace)",
                                   "Can not copy the files '" + pattern + " to '" + target
                                       + "Single.dat'. The destination must be a folder, and end with a "
                                         "'\\' character!"};
        }
        // Where the import stops, the channels after it are named.
        if (imported.size() == 1)
            messages << QStringLiteral("1 of 2 channels is left out: Second.");
        const QByteArray text = channel("First") + copy + channel("Second");
        const Cli::Result result =
            Cli::run({QStringLiteral("import"), QStringLiteral("--copy-files")}, folders.win(), text);
        QCOMPARE(result.errLines(), messages);
        QCOMPARE(result.status, status);
        QCOMPARE(channelNames(folders.win()), QStringList(imported + before));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("Single.dat")));
        QCOMPARE(QFileInfo(target + QStringLiteral("A.dat")).isDir(), failure == "protected");
    }

    // Through the script tool as through the window's paste: a link at the
    // destination is kept by OverWrite=NO and replaced by Yes, never written
    // through; a copy is no more readable than its source; and a source that is a
    // link is listed with the file it leads to.
    void aCopyNeverGoesThroughALinkNorWidensAccess_data()
    {
        QTest::addColumn<QByteArray>("overWrite");
        QTest::addColumn<bool>("sourceIsLink");
        QTest::addColumn<bool>("replaced");   // else the link at the destination stays
        QTest::newRow("dangling link kept") << QByteArray("NO") << false << false;
        QTest::newRow("dangling link replaced") << QByteArray("Yes") << false << true;
        QTest::newRow("a source that is a link") << QByteArray("Yes") << true << true;
    }
    void aCopyNeverGoesThroughALinkNorWidensAccess()
    {
        QFETCH(QByteArray, overWrite);
        QFETCH(bool, sourceIsLink);
        QFETCH(bool, replaced);
        Folders folders;
        folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QString real = makeFile(QStringLiteral("Secret.tab"), "for the group alone", SourceTime);
        // Read access for the group and none for others; the copy has to come out with the same
        // bits.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        QString source = real;
        if (sourceIsLink) {
            source = m_files->path() + QStringLiteral("/Routes.tab");
            QCOMPARE(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(source).constData()),
                     0);
        }
        const QString destination = folders.win() + QStringLiteral("/Routes.tab");
        QTemporaryDir elsewhere;
        // Never created by the test, so the link to it dangles. A copy written through the link
        // would create it, in a folder the text does not name, which the check after the run would
        // find.
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        if (!sourceIsLink)
            QCOMPARE(::symlink(QFile::encodeName(victim).constData(),
                               QFile::encodeName(destination).constData()),
                     0);
        // The child process inherits this mask, under which a plainly created file gets 0666 &
        // ~022 = 0644, so a copy that ignores its source's mode stands out from 0640. The mask
        // holds for the whole process and is put back before the first check that could leave the
        // function.
        const mode_t savedMask = ::umask(022);
        const Cli::Result result =
            Cli::run({QStringLiteral("import"), QStringLiteral("--copy-files")}, folders.win(),
                     copySection(source, QStringLiteral("Win:\\Routes.tab"), overWrite) + channel("Spare"));
        ::umask(savedMask);
        const QString leadsTo = sourceIsLink ? " (a link to " + real + ")" : QString();
        QCOMPARE(result.errLines(), (QStringList{Listed, "  " + source + leadsTo + " -> " + destination
                                                             + (overWrite == "NO" ? " (keep an existing file)"
                                                                                  : " (replace)")}));
        QCOMPARE(result.status, 0);
        QVERIFY(!QFileInfo::exists(victim));
        QCOMPARE(QFileInfo(destination).isSymLink(), !replaced);
        if (replaced) {
            QCOMPARE(TestSupport::readFile(destination), QByteArray("for the group alone"));
            struct stat copied { };
            QCOMPARE(::stat(QFile::encodeName(destination).constData(), &copied), 0);
            QCOMPARE(int(copied.st_mode & 07777), 0640);   // not 0644, which the umask would allow
        }
    }

    // Without the flag nothing is copied or imported, as before.
    void withoutTheFlagTheTextIsRefused()
    {
        Folders folders;
        const QString file = folders.seedWin(QStringLiteral("VEZuzi-full.ini"));
        const QByteArray before = TestSupport::readFile(file);
        const QString source = makeFile(QStringLiteral("A.dat"), "a", SourceTime);
        const Cli::Result result =
            Cli::run({QStringLiteral("import")}, folders.win(),
                     channel("Spare") + copySection(source, QStringLiteral("Win:\\"), "Yes"));
        QCOMPARE(result.status, 1);
        // Nothing is resolved when the text is refused: the destination is shown as written, not
        // as a path on the disk.
        QCOMPARE(result.errLines(),
                 (QStringList{"The text asks to copy these files; nothing was imported. Give --copy-files to "
                              "copy them, or remove its CopyFile sections:",
                              "  " + source + " -> Win:\\"}));
        // The refusal covers the whole text: the channel before the section is not added either.
        QCOMPARE(TestSupport::readFile(file), before);
        QVERIFY(!QFileInfo::exists(folders.win() + QStringLiteral("/A.dat")));
    }

private:
    // Gives an empty path when the file or its time cannot be written; a caller's comparison of
    // the listed paths then fails. The time comes last, since writing the content sets it anew.
    QString makeFile(const QString &name, const QByteArray &content, qint64 time)
    {
        QString path = m_files->path() + QLatin1Char('/') + name;
        if (!TestSupport::writeFile(path, content) || !setFileTime(path, time))
            return QString();
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_files;
};

QTEST_GUILESS_MAIN(TestCliCopies)
#include "tst_clicopies.moc"
