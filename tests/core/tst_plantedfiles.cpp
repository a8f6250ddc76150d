// Files that others put beside a file the editor holds: a second name of a file
// elsewhere, a symbolic link or a pipe at the journal's name, a huge journal, a
// damaged journal beside a torn file, and a folder in which no journal can be
// made. Nothing outside the folder is written, no open waits, and each finding
// is reported with the files it concerns.
#include "core/FileHandle.h"
#include "core/RewriteJournal.h"
#include "core/SettingsFiles.h"
#include "core/SharedTexts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileFinding::Planted)
Q_DECLARE_METATYPE(FileFinding::Kind)

using TestSupport::profileOf;

namespace {

using Planted = FileFinding::Planted;
using Kind = FileFinding::Kind;

QByteArray nativeOf(const QString &path)
{
    return QFile::encodeName(path);
}

// True when no one holds the file's lock: a lock of our own is had at once.
bool lockFree(const QString &path)
{
    const int fd = ::open(nativeOf(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

bool exists(const QString &path)
{
    struct stat info { };
    return ::lstat(nativeOf(path).constData(), &info) == 0;
}

// What stands at a planted journal's name: the kind, made at `path`, of
// something that leads to `victim` where it can. A pipe is made by a
// PipeWatchdog instead, so that an open that waits on it cannot hold the test.
bool plant(Planted kind, const QString &path, const QString &victim)
{
    const QByteArray native = nativeOf(path);
    switch (kind) {
    case Planted::SecondName: return ::link(nativeOf(victim).constData(), native.constData()) == 0;
    case Planted::SymbolicLink: return ::symlink(nativeOf(victim).constData(), native.constData()) == 0;
    case Planted::Folder: return ::mkdir(native.constData(), 0700) == 0;
    default: return false;
    }
}

// The peak resident memory of this process so far, in bytes.
qint64 peakMemory()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

}   // namespace

class TestPlantedFiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_elsewhere.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid() && m_elsewhere->isValid());
        m_path = m_dir->filePath(QStringLiteral("VEZuzi.Ini"));
        m_journal = RewriteJournal::pathFor(m_path);
        m_victim = m_elsewhere->filePath(QStringLiteral("victim.txt"));
        QVERIFY(TestSupport::writeFile(m_victim, "the victim's own content\n"));
    }

    // A huge journal, first of all so that the peak memory of the process is
    // still its own: it is rejected from its header, and never read whole.
    void aHugeJournalIsRejectedFromItsHeader_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("zeros") << QByteArray() << Kind::JournalSetAside;
        QByteArray claimsItAll = "ZEZ-REWRITE-1\n";
        const quint64 half = (quint64(3) << 30) / 2;
        for (int n = 0; n < 2; ++n)
            claimsItAll += QByteArray(reinterpret_cast<const char *>(&half), 8);
        QTest::newRow("a header that claims 3 GB") << claimsItAll << Kind::DamagedJournalKept;
        // An old length so large that where the new content lies is out of range.
        QByteArray outOfRange = "ZEZ-REWRITE-1\n";
        const quint64 lengths[2] = {quint64(std::numeric_limits<qint64>::max()),
                                    quint64(profileOf('o', 5).size())};
        outOfRange += QByteArray(reinterpret_cast<const char *>(lengths), sizeof lengths);
        QTest::newRow("an old length out of range") << outOfRange << Kind::DamagedJournalKept;
    }
    void aHugeJournalIsRejectedFromItsHeader()
    {
        QFETCH(QByteArray, header);
        QFETCH(Kind, kind);
        const qint64 size = qint64(3) << 30;
        QVERIFY(TestSupport::writeFile(m_path, profileOf('o', 5)));
        QVERIFY(TestSupport::writeFile(m_journal, header));
        QVERIFY(::truncate(nativeOf(m_journal).constData(), off_t(size)) == 0);
        struct stat info { };
        QVERIFY(::stat(nativeOf(m_journal).constData(), &info) == 0);
        if (qint64(info.st_blocks) * 512 > (qint64(64) << 20))
            QSKIP("the file system holds no sparse files");

        const FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok());
        QCOMPARE(opened.findings.size(), size_t(1));
        QCOMPARE(opened.findings.front().kind, kind);
        QCOMPARE(opened.readOnly, kind == Kind::DamagedJournalKept);
        // Far below what reading the journal would take.
        QVERIFY2(peakMemory() < size / 6, qPrintable(QString::number(peakMemory())));
        QCOMPARE(TestSupport::readFile(m_path), profileOf('o', 5));
        QCOMPARE(QFileInfo(opened.findings.front().keptAs).size(), size);
    }

    // Something put at the journal's name while the file is held: the rewrite
    // sets it aside, creates a journal of its own, and writes nothing through it.
    void aPlantedJournalIsNotWrittenThrough_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<bool>("renamed");   // kept as "<journal>.bad", else removed
        QTest::newRow("a hard link") << Planted::SecondName << true;
        QTest::newRow("a symbolic link") << Planted::SymbolicLink << false;
        QTest::newRow("a named pipe") << Planted::Pipe << false;
        QTest::newRow("a folder") << Planted::Folder << true;
    }
    void aPlantedJournalIsNotWrittenThrough()
    {
        QFETCH(Planted, planted);
        QFETCH(bool, renamed);
        const QByteArray from = profileOf('o', 20), to = profileOf('n', 25);
        const QByteArray victimBefore = TestSupport::readFile(m_victim);
        QVERIFY(TestSupport::writeFile(m_path, from));
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok() && !opened.readOnly);
        QVERIFY(opened.findings.empty());
        std::unique_ptr<TestSupport::PipeWatchdog> watchdog;
        if (planted == Planted::Pipe) {
            watchdog = std::make_unique<TestSupport::PipeWatchdog>(m_journal);
            QVERIFY(watchdog->isMade());
        } else {
            QVERIFY(plant(planted, m_journal, m_victim));
        }

        FileFindings found;
        const FileWriteError error = rewriteInPlace(opened.handle, to, &found);
        QVERIFY(!watchdog || !watchdog->timedOut());
        QVERIFY2(!error.failed(), qPrintable(error.reason()));
        QCOMPARE(TestSupport::readFile(m_path), to);
        QCOMPARE(TestSupport::readFile(m_victim), victimBefore);
        QCOMPARE(found.size(), size_t(1));
        const FileFinding &finding = found.front();
        QCOMPARE(finding.kind, Kind::JournalSetAside);
        QCOMPARE(finding.planted, planted);
        QCOMPARE(finding.path, m_journal);
        QCOMPARE(finding.keptAs, renamed ? m_journal + ".bad" : QString());
        QVERIFY(fileFindingText(finding).contains(m_journal));
        QVERIFY(!exists(m_journal));
        QCOMPARE(exists(m_journal + ".bad"), renamed);
        QVERIFY(opened.handle.isLocked());
    }

    // A pipe at the journal's name, found when the lock is taken: by the editor's
    // open, by an update of the file, and by a settings write. Nothing waits for
    // the pipe, it is removed and said so, and the lock is free once the file is
    // let go.
    void aPipeAtTheJournalsNameDoesNotHang_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("opened for editing") << "edit";
        QTest::newRow("opened for an update") << "update";
        QTest::newRow("a settings file written") << "settings";
    }
    void aPipeAtTheJournalsNameDoesNotHang()
    {
        QFETCH(QString, how);
        TestSupport::Folders folders;
        QVERIFY(folders.isValid());
        const QString path = how == "settings" ? folders.win() + "/TAVsys.Ini" : m_path;
        const QString journal = RewriteJournal::pathFor(path);
        QVERIFY(TestSupport::writeFile(path, "[Other Tool]\r\nKey=1\r\n"));
        const TestSupport::PipeWatchdog watchdog(journal);
        QVERIFY(watchdog.isMade());

        FileFindings found;
        bool editable = false;
        if (how == "settings") {
            const WriteResult written =
                TAVintpSetProfileString(QStringLiteral("TAVsys.Ini"), QStringLiteral("Zaderadododar Ezaz"),
                                        QStringLiteral("Key"), QStringLiteral("2"));
            editable = written.ok;
            found = written.findings;
        } else {
            const FileOpenResult opened = how == "edit" ? TAVfileOpenReadLock(path) : openForUpdate(path, 0);
            editable = opened.ok() && !opened.readOnly;
            found = opened.findings;
        }
        QVERIFY(!watchdog.timedOut());
        QVERIFY(editable);
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found.front().kind, Kind::JournalSetAside);
        QCOMPARE(found.front().planted, Planted::Pipe);
        QCOMPARE(found.front().path, journal);
        QVERIFY(!exists(journal));
        QVERIFY(lockFree(path));
        if (how == "settings")
            QVERIFY(TestSupport::readFile(path).contains("Key=2"));
    }

    // A damaged journal: beside a file that holds the old or the new content it
    // records, it has served and is removed; beside a file that it cannot show to
    // be whole (a torn file), it is kept under another name, and the file opens
    // read-only, with both files named, until the kept journal is removed.
    void aDamagedJournalBesideATornFileIsKept_data()
    {
        QTest::addColumn<QString>("fileHolds");
        QTest::addColumn<bool>("kept");
        QTest::newRow("torn") << "torn" << true;
        QTest::newRow("the old content") << "old" << false;
        QTest::newRow("the new content") << "new" << false;
    }
    void aDamagedJournalBesideATornFileIsKept()
    {
        QFETCH(QString, fileHolds);
        QFETCH(bool, kept);
        const QByteArray from = profileOf('o', 30), to = profileOf('n', 30);
        QByteArray journal = RewriteJournal::compose({from, to});
        journal[journal.size() - 5] ^= 0x20;   // the checksum no longer checks out
        const QByteArray file = fileHolds == "torn"  ? to.left(500) + from.mid(500)
                                : fileHolds == "old" ? from
                                                     : to;
        QVERIFY(TestSupport::writeFile(m_path, file));
        QVERIFY(TestSupport::writeFile(m_journal, journal));
        const QString damaged = RewriteJournal::damagedPathFor(m_path);

        for (int open = 0; open < 2; ++open) {
            const FileOpenResult opened = TAVfileOpenReadLock(m_path);
            QVERIFY(opened.ok());
            QCOMPARE(opened.readOnly, kept);
            QCOMPARE(opened.findings.size(), size_t(kept ? 1 : 0));
            QVERIFY(lockFree(m_path) == kept);
            if (kept) {
                const FileFinding &finding = opened.findings.front();
                QCOMPARE(finding.kind, Kind::DamagedJournalKept);
                QCOMPARE(finding.keptAs, damaged);
                const QString text = fileFindingText(finding);
                QVERIFY2(text.contains(m_path) && text.contains(damaged), qPrintable(text));
                QVERIFY(opened.readOnlyReason().contains(damaged));
            }
        }
        QCOMPARE(TestSupport::readFile(m_path), file);
        QVERIFY(!exists(m_journal));
        QCOMPARE(TestSupport::readFile(damaged), kept ? journal : QByteArray());
        if (kept) {
            QVERIFY(QFile::remove(damaged));
            const FileOpenResult opened = TAVfileOpenReadLock(m_path);
            QVERIFY(opened.ok() && !opened.readOnly && opened.findings.empty());
        }
    }

    // A folder in which no journal can be made, with a file that can be written:
    // the file opens read-only, naming the folder; a settings write there fails
    // naming it, as does an update; and a rewrite of a file held since before fails naming the
    // journal.
    void aReadOnlyFolderIsFoundAtOpen()
    {
        if (::geteuid() == 0)
            QSKIP("root creates files in a read-only folder");
        TestSupport::Folders folders;
        QVERIFY(folders.isValid());
        const QString settings = folders.win() + "/TAVsys.Ini";
        QVERIFY(TestSupport::writeFile(m_path, profileOf('o', 3)));
        QVERIFY(TestSupport::writeFile(settings, "[Other Tool]\r\nKey=1\r\n"));
        FileOpenResult heldBefore = TAVfileOpenReadLock(m_path);
        QVERIFY(heldBefore.ok() && !heldBefore.readOnly);
        const QString folder = m_dir->path();
        struct Writable {
            QStringList folders;
            ~Writable()
            {
                for (const QString &f : folders)
                    ::chmod(QFile::encodeName(f).constData(), 0700);
            }
        } restore{{folder, folders.win()}};
        QVERIFY(::chmod(nativeOf(folder).constData(), 0500) == 0);
        QVERIFY(::chmod(nativeOf(folders.win()).constData(), 0500) == 0);

        const FileWriteError error = rewriteInPlace(heldBefore.handle, profileOf('n', 3));
        QVERIFY(error.failed());
        QVERIFY2(error.reason().contains(m_journal), qPrintable(error.reason()));
        QCOMPARE(TestSupport::readFile(m_path), profileOf('o', 3));
        heldBefore.handle.close();

        const FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok() && opened.handle.isWritable());
        QVERIFY(opened.readOnly);
        QCOMPARE(opened.findings.size(), size_t(1));
        QCOMPARE(opened.findings.front().kind, Kind::FolderNotWritable);
        QCOMPARE(opened.findings.front().path, folder);
        QCOMPARE(opened.findings.front().reason, QStringLiteral("Permission denied"));
        const FileOpenResult update = openForUpdate(m_path, 0);
        QVERIFY(update.ok() && update.readOnly);
        QCOMPARE(update.readOnlyReason(), fileFindingReason(opened.findings.front()));
        QCOMPARE(fileFindingText(opened.findings.front()),
                 "The file " + m_path + " is opened read-only: its journal can not be created in the folder "
                     + folder + ": Permission denied.");

        const WriteResult written =
            TAVintpSetProfileString(QStringLiteral("TAVsys.Ini"), QStringLiteral("Zaderadododar Ezaz"),
                                    QStringLiteral("Key"), QStringLiteral("2"));
        QVERIFY(!written.ok);
        QCOMPARE(written.reason,
                 "its journal can not be created in the folder " + folders.win() + ": Permission denied");
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir, m_elsewhere;
    QString m_path, m_journal, m_victim;
};

QTEST_GUILESS_MAIN(TestPlantedFiles)
#include "tst_plantedfiles.moc"
