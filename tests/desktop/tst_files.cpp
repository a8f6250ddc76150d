// Copying one file with its overwrite policy, the opens of a copy, deleting with
// retry, file times and path parts. Write protection is provoked with paths the
// platform refuses even to root (a folder where a file should be).
#include "core/FileCopy.h"
#include "core/FileOperations.h"
#include "core/PathParts.h"
#include "desktop/messages/CopyMessages.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {
// Base for the times in these tests. It lies far in the past, so a copy stamped with the current
// time instead of the source's would not compare equal.
constexpr qint64 SourceTime = 1000000000;   // 2001-09-09, a fixed past moment
}

// Each test prepares files in a fresh temporary folder, queues the answers the user would give,
// calls one function, then compares its result, the messages shown and the files left on disk. The
// answers must be queued before the call, because the call consumes them.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // Qt Test runs this before each test function and, for data-driven tests, before each row, so
    // no row sees files or messages of the one before.
    void init()
    {
        MessageSeam::clear();
        // The new folder is created before reset() destroys the old object, which removes the old
        // folder with its content.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }
    // A queued answer that nobody asked for fails the test. Together with the comparisons of
    // shown(), this pins down how many questions a call asks.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // ---- CopyOneFile ------------------------------------------------------------

    void copyOntoItselfLeavesTheFileAlone_data()
    {
        QTest::addColumn<QString>("otherSpelling");
        QTest::newRow("other letter case") << "DATA.TXT";
        // This spelling differs as text but names the same file, so comparing the two path strings
        // would not notice it. Opening the destination with truncation would then empty the source
        // before it is read.
        QTest::newRow("through a dot folder") << "./Data.txt";
    }
    void copyOntoItselfLeavesTheFileAlone()
    {
        QFETCH(QString, otherSpelling);
        const QString source = makeFile("Data.txt", "content", SourceTime);
        QVERIFY(CopyOneFile(source, path(otherSpelling), FileCopyMode::Replace, messageBoxReporter()));
        QCOMPARE(TestSupport::readFile(source), QByteArray("content"));
        // Comparing with a filled optional also fails when the time can not be read at all.
        QCOMPARE(fileTime(source), std::optional<qint64>(SourceTime));
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void existingDestinationFollowsTheFlags_data()
    {
        QTest::addColumn<FileCopyMode>("flags");
        QTest::addColumn<qint64>("destinationAge");   // seconds the destination is newer (+) or older (-)
        QTest::addColumn<bool>("replaced");
        QTest::newRow("0 keeps an older one") << FileCopyMode::Keep << qint64(-100) << false;
        QTest::newRow("2 replaces a newer one") << FileCopyMode::Replace << qint64(100) << true;
        QTest::newRow("2 replaces an equal one") << FileCopyMode::Replace << qint64(0) << true;
        // The source must be strictly newer to replace. With a destination age of 0 or 1 the old
        // file stays; with -1 the destination has time 999999999 against 1000000000 and is
        // replaced. A single second has to be enough to decide.
        QTest::newRow("6 keeps an equal one") << FileCopyMode::ReplaceIfNewer << qint64(0) << false;
        QTest::newRow("6 keeps a newer one") << FileCopyMode::ReplaceIfNewer << qint64(1) << false;
        QTest::newRow("6 replaces an older one") << FileCopyMode::ReplaceIfNewer << qint64(-1) << true;
    }
    void existingDestinationFollowsTheFlags()
    {
        QFETCH(FileCopyMode, flags);
        QFETCH(qint64, destinationAge);
        QFETCH(bool, replaced);
        const QString source = makeFile("Source.bin", "new content", SourceTime);
        const QString destination = makeFile("Dest.bin", "old", SourceTime + destinationAge);
        QVERIFY(CopyOneFile(source, destination, flags, messageBoxReporter()));
        QCOMPARE(TestSupport::readFile(destination),
                 replaced ? QByteArray("new content") : QByteArray("old"));
        // An unreadable time becomes 0, which matches neither expected value. A replaced file
        // takes over the source's time, while a kept one holds its own, for example 999999900 in
        // the first row.
        QCOMPARE(fileTime(destination).value_or(0), replaced ? SourceTime : SourceTime + destinationAge);
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void copyMovesChunksOfAtMost30000Bytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<qint64>>("chunks");
        // An empty source moves no chunk, so the callback is not called even once. The rows at
        // 30000 and 30001 sit on both sides of the limit: the first must not add an empty chunk,
        // the second must add one of a single byte.
        QTest::newRow("empty") << 0 << QList<qint64>{};
        QTest::newRow("one byte") << 1 << QList<qint64>{1};
        QTest::newRow("30000") << 30000 << QList<qint64>{30000};
        QTest::newRow("30001") << 30001 << QList<qint64>{30000, 1};
        QTest::newRow("65000") << 65000 << QList<qint64>{30000, 30000, 5000};
    }
    void copyMovesChunksOfAtMost30000Bytes()
    {
        QFETCH(int, size);
        QFETCH(QList<qint64>, chunks);
        QByteArray content(size, '\0');
        // The bytes vary along the file, so a chunk that is repeated or written in the wrong place
        // shows up. The chunks of the 65000 byte file start with the byte values 0, 199 and 143.
        for (int i = 0; i < size; ++i)
            content[i] = char(i * 7 + i / 251);
        const QString source = makeFile("Big.bin", content, SourceTime);
        const QString destination = path("Copy.bin");
        QList<qint64> moved;
        // The destination does not exist yet, so ReplaceIfNewer has no time to compare with and
        // must copy anyway.
        QVERIFY(CopyOneFile(source, destination, FileCopyMode::ReplaceIfNewer, messageBoxReporter(),
                            [&](qint64 chunk) { moved << chunk; }));
        QCOMPARE(moved, chunks);
        QCOMPARE(TestSupport::readFile(destination), content);
        // For the empty source the content comparison only has an empty array to match; this line
        // proves that a file was really made.
        QVERIFY(FileExists(destination));
        QCOMPARE(fileTime(destination), std::optional<qint64>(SourceTime));
    }

    void replacingALongerDestinationLeavesNoTail()
    {
        // Five bytes replace 5000. Without truncation 4995 bytes of the old content would remain
        // behind them.
        const QString source = makeFile("Short.Ini", "[A]\r\n", SourceTime);
        const QString destination = makeFile("Long.Ini", QByteArray(5000, 'z'), SourceTime - 10);
        QVERIFY(CopyOneFile(source, destination, FileCopyMode::Replace, messageBoxReporter()));
        QCOMPARE(TestSupport::readFile(destination), QByteArray("[A]\r\n"));
    }

    void openForCopyWriteReplacesTheWholeContent()
    {
        const QString target = makeFile("Old.txt", "a much longer old content", SourceTime);
        {
            // The inner block destroys the QFile, which flushes and closes it, before the content
            // is read back. If the open did not truncate, the result would be "newuch longer old
            // content".
            std::unique_ptr<QFile> file = OpenForCopyWrite(target, messageBoxReporter());
            QVERIFY(file);
            QCOMPARE(file->write("new"), qint64(3));
        }
        QCOMPARE(TestSupport::readFile(target), QByteArray("new"));
    }

    void missingSourceIsReported()
    {
        const QString source = path("Nowhere.txt");
        const QString destination = makeFile("Keep.txt", "kept", SourceTime);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!CopyOneFile(source, destination, FileCopyMode::Replace, messageBoxReporter()));
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + source + " does not exist."});
        // The failure must come before the destination is opened for writing, or the old content
        // would be lost with nothing to replace it.
        QCOMPARE(TestSupport::readFile(destination), QByteArray("kept"));
    }

    // A folder where the destination file should be: the user is asked to retry,
    // and each Retry tries again until Cancel.
    void writeProtectedDestinationAsksToRetry()
    {
        const QString source = makeFile("Source.txt", "x", SourceTime);
        const QString destination = path("Folder");
        QVERIFY(QDir().mkpath(destination));
        MessageSeam::queueAnswer(MessageButton::Retry);
        MessageSeam::queueAnswer(MessageButton::Cancel);
        QVERIFY(!CopyOneFile(source, destination, FileCopyMode::Replace, messageBoxReporter()));
        const QString question = "The file " + destination + " is write-protected.";
        // Retry leads to a second attempt, which fails the same way because the folder is still
        // there, and Cancel ends the loop: two answers, two equal questions. The extra parentheses
        // keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(MessageSeam::shown(), (QStringList{question, question}));
        QVERIFY(QFileInfo(destination).isDir());
    }

    void unopenableDestinationIsReportedWithTheReason()
    {
        const QString source = makeFile("Source.txt", "x", SourceTime);
        // A regular file used as a parent folder makes the open fail with ENOTDIR. Unlike a folder
        // in the destination's place, this brings a plain report answered with Ok, not an offer to
        // retry.
        const QString parent = makeFile("NotAFolder", "file", SourceTime);
        const QString destination = parent + "/Copy.txt";
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!CopyOneFile(source, destination, FileCopyMode::Replace, messageBoxReporter()));
        // The expected wording is built from the error number, so the test does not depend on the
        // text the system has for it.
        FileError notADirectory{ENOTDIR};
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Can not open the file " + destination + ": " + notADirectory.text()});
    }

    // A disk that fills during the copy: the system's reason, and no half file left.
    void fullDiskIsReportedWithItsReason_data()
    {
        QTest::addColumn<bool>("smallDisk");
        QTest::addColumn<int>("number");
        QTest::newRow("full disk") << true << ENOSPC;
        QTest::newRow("file size limit") << false << EFBIG;
    }
    void fullDiskIsReportedWithItsReason()
    {
        QFETCH(bool, smallDisk);
        QFETCH(int, number);
        TestSupport::SmallDisk disk(256);
        // Only the first row needs the mounted disk; the size limit row works in the ordinary
        // temporary folder and runs even where mounting is impossible.
        if (smallDisk && !disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        // The source has to be complete before space runs out, so it is written outside the
        // restricted call and never on the small disk.
        const QString source = makeFile("Big.dat", QByteArray(100000, 'x'), SourceTime);
        const QString destination = (smallDisk ? disk.path() : m_dir->path()) + "/Copy.dat";
        MessageSeam::queueAnswer(MessageButton::Ok);
        const auto copied = TestSupport::whileDiskIsFull(smallDisk ? &disk : nullptr, 4096, [&] {
            return CopyOneFile(source, destination, FileCopyMode::Replace, messageBoxReporter());
        });
        // The first half checks that the restricted call delivered a result at all, the second
        // that this result is false. Testing only one of them would mix up a failed setup with a
        // failed copy.
        QVERIFY(copied && !*copied);
        const FileError reason{number};
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + destination + " can not be written: " + reason.text()});
        QVERIFY(!QFile::exists(destination));
    }

    // A pipe as the source is neither waited on nor let replace the destination.
    void pipeSourceIsSkipped()
    {
        const QString pipe = path("Pipe");
        // Opening a pipe for reading normally blocks until a writer appears, so the watchdog has
        // to exist before the first attempt and outlive the last.
        const TestSupport::PipeWatchdog watchdog(pipe);
        QVERIFY(watchdog.isMade());
        const QString destination = makeFile("Keep.txt", "kept", SourceTime);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!CopyOneFile(pipe, destination, FileCopyMode::Replace, messageBoxReporter()));
        QCOMPARE(MessageSeam::shown(), QStringList{pipe + ": not a regular file: skipped"});
        QCOMPARE(TestSupport::readFile(destination), QByteArray("kept"));
        FileError error;
        // The raw open refuses the pipe too, but hands its reason back in the error argument and
        // needs no reporter.
        QVERIFY(!openRawFile(pipe, FileAccess::Read, error));
        QCOMPARE(error.number, ENXIO);
        // Checked last so that it covers both the copy and the raw open.
        QVERIFY(!watchdog.timedOut());
    }

    void openForCopyReadReportsAMissingFile()
    {
        const QString missing = path("Gone.txt");
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!OpenForCopyRead(missing, messageBoxReporter()));
        FileError notThere{ENOENT};
        // Here the system's reason is part of the message, whereas CopyOneFile reports a missing
        // source with a sentence of its own.
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Can not open the file " + missing + ": " + notThere.text()});
    }

    // ---- DeleteFileRetry -------------------------------------------------------

    void deletingWhatIsNotThereSucceedsSilently_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "Missing.txt";
        // Success means that the file is absent afterwards, so a missing parent folder counts as
        // done just like a missing file.
        QTest::newRow("missing folder on the way") << "NoFolder/Missing.txt";
    }
    void deletingWhatIsNotThereSucceedsSilently()
    {
        QFETCH(QString, name);
        QVERIFY(DeleteFileRetry(path(name), messageBoxReporter()));
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void deletingAFileRemovesIt()
    {
        const QString target = makeFile("Old.txt", "x", SourceTime);
        QVERIFY(DeleteFileRetry(target, messageBoxReporter()));
        QVERIFY(!FileExists(target));
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void undeletableFileAsksToRetryAndCancelFails()
    {
        const QString folder = path("Folder");
        QVERIFY(QDir().mkpath(folder));
        MessageSeam::queueAnswer(MessageButton::Cancel);
        QVERIFY(!DeleteFileRetry(folder, messageBoxReporter()));
        QCOMPARE(MessageSeam::shown(), QStringList{"The file " + folder + " is write-protected."});
        // The folder is empty and could be removed as a folder, yet deleting a file must leave it
        // alone.
        QVERIFY(QFileInfo(folder).isDir());
    }

    // ---- Facts and parts -------------------------------------------------------

    void foldersAreNotFiles()
    {
        QVERIFY(!FileExists(m_dir->path()));
        // An empty file still counts as existing; size plays no part.
        QVERIFY(FileExists(makeFile("A.txt", "", SourceTime)));
        QVERIFY(!FileExists(path("B.txt")));
        QVERIFY(!FileExists(QString()));
        // Absence is told by an empty optional from the reading call and by false from the setting
        // one, with no message in either case.
        QVERIFY(!fileTime(path("B.txt")));
        QVERIFY(!setFileTime(path("B.txt"), SourceTime));
    }

    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("backslashes") << "C:\\Prod\\System\\VoduRiv.exe"
                                     << "C:\\Prod\\System"
                                     << "VoduRiv.exe";
        QTest::newRow("slashes") << "/home/u/Win/VEZuzi.Ini"
                                 << "/home/u/Win"
                                 << "VEZuzi.Ini";
        // The split is at the last separator of either kind, here the backslash before "*.Ini",
        // and that separator belongs to neither part. Earlier separators are left as they are, not
        // unified.
        QTest::newRow("mixed, last wins") << "Prod:\\System/Data\\*.Ini"
                                          << "Prod:\\System/Data"
                                          << "*.Ini";
        QTest::newRow("name only") << "VEZuzi.Ini"
                                   << ""
                                   << "VEZuzi.Ini";
        QTest::newRow("folder with separator") << "Win:\\"
                                               << "Win:"
                                               << "";
        // The folder part is empty just as for a bare name, so callers can not tell the root from
        // no folder by this part alone.
        QTest::newRow("in the root") << "/x"
                                     << ""
                                     << "x";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void pathParts()
    {
        // Within this function the fetched variable hides the helper method path().
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(FolderPart(path), folder);
        QCOMPARE(FileNamePart(path), name);
    }

private:
    // Only joins the name to the current folder's path; nothing is created or checked, so it also
    // serves for files meant to be missing.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    QString makeFile(const QString &name, const QByteArray &content, qint64 time) const
    {
        QString file = path(name);
        // The time is set after writing, since writing would change it again. A failed preparation
        // aborts the whole run, because QVERIFY returns without a value and can not be used in a
        // function that returns a string.
        if (!TestSupport::writeFile(file, content) || !setFileTime(file, time))
            qFatal("cannot prepare %s", qPrintable(file));
        return file;
    }

    // Null until init() has run, so path() and makeFile() may only be used from then on. The last
    // folder goes away with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included after the class
// because a Q_OBJECT class defined in a .cpp file has to be visible to it.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
