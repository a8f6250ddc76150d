// Rewriting a locked file in place: the journal, finishing a rewrite that a crash
// broke off, the file's inode and mode, a full disk, a program that waits for the
// lock, and kill -9 of a process in the middle of its rewrites.
#include "core/FileHandle.h"
#include "core/RewriteJournal.h"
#include "support/FolderWatch.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::profileOf;

namespace {

struct stat statOf(const QString &path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// The size of the journal of a rewrite of a part of the file from one content to
// the other: the bytes from the first that differs on, up to the last that
// differs where the two are of one length, else to the end.
qint64 partJournalSize(const QByteArray &from, const QByteArray &to)
{
    const qsizetype shorter = std::min(from.size(), to.size());
    qsizetype head = 0;
    while (head < shorter && from.at(head) == to.at(head))
        ++head;
    qsizetype tail = 0;
    while (from.size() == to.size() && tail < shorter - head
           && from.at(from.size() - 1 - tail) == to.at(to.size() - 1 - tail))
        ++tail;
    return RewriteJournal::compose(
               {from.mid(head, from.size() - head - tail), to.mid(head, to.size() - head - tail), head, tail})
        .size();
}

}   // namespace

class TestRewrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("VEZuzi.Ini"));
        // Each case begins in an empty folder: no file, journal or journal kept aside.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
    }

    // A journal of the whole file, and one of a part of it (with where the part
    // lies), read back only as composed.
    void journalChecksOut_data()
    {
        QTest::addColumn<int>("damage");   // -1: none; otherwise the byte changed
        QTest::addColumn<int>("cut");   // bytes cut off the end
        QTest::addColumn<qint64>("offset");   // of the part; with keptAfter 0 too, the whole file
        QTest::addColumn<qint64>("keptAfter");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole") << -1 << 0 << qint64(0) << qint64(0) << true;
        QTest::newRow("last byte missing") << -1 << 1 << qint64(0) << qint64(0) << false;
        QTest::newRow("checksum missing") << -1 << 32 << qint64(0) << qint64(0) << false;
        QTest::newRow("a byte of the content changed") << 40 << 0 << qint64(0) << qint64(0) << false;
        QTest::newRow("a length changed") << 15 << 0 << qint64(0) << qint64(0) << false;
        QTest::newRow("the tag changed") << 0 << 0 << qint64(0) << qint64(0) << false;
        QTest::newRow("a part, whole") << -1 << 0 << qint64(7000) << qint64(0) << true;
        QTest::newRow("a part of one length, whole") << -1 << 0 << qint64(7000) << qint64(300) << true;
        QTest::newRow("a part, its offset changed") << 31 << 0 << qint64(7000) << qint64(0) << false;
        QTest::newRow("a part, the bytes kept changed") << 39 << 0 << qint64(7000) << qint64(300) << false;
        QTest::newRow("a part, a byte of the content changed")
            << 60 << 0 << qint64(7000) << qint64(0) << false;
        QTest::newRow("a part, last byte missing") << -1 << 1 << qint64(7000) << qint64(0) << false;
    }
    void journalChecksOut()
    {
        QFETCH(int, damage);
        QFETCH(int, cut);
        QFETCH(qint64, offset);
        QFETCH(qint64, keptAfter);
        QFETCH(bool, valid);
        const RewriteJournal::Entry entry{profileOf('o', 3),
                                          profileOf(keptAfter > 0 ? 'n' : 'm', keptAfter > 0 ? 3 : 5), offset,
                                          keptAfter};
        QByteArray journal = RewriteJournal::compose(entry);
        if (damage >= 0)
            journal[damage] = char(journal.at(damage) ^ 0x20);
        journal.chop(cut);
        const std::optional<RewriteJournal::Entry> parsed = RewriteJournal::parse(journal);
        QCOMPARE(bool(parsed), valid);
        if (valid) {
            QCOMPARE(parsed->oldContent, entry.oldContent);
            QCOMPARE(parsed->newContent, entry.newContent);
            QCOMPARE(parsed->offset, entry.offset);
            QCOMPARE(parsed->keptAfter, entry.keptAfter);
        }
    }

    // Bytes kept after a part are kept in place: contents of two lengths would
    // move them, so such a journal is none the editor writes.
    void aPartOfTwoLengthsKeepsNothingAfterIt()
    {
        const QByteArray journal = RewriteJournal::compose({profileOf('o', 3), profileOf('n', 5), 100, 20});
        QVERIFY(!RewriteJournal::parse(journal));
        QVERIFY(
            RewriteJournal::parse(RewriteJournal::compose({profileOf('o', 3), profileOf('n', 5), 100, 0})));
    }

    void brokenOffRewritesAreRecognised_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<bool>("brokenOff");
        QTest::addColumn<qint64>("offset");   // of a part; 0 with nothing kept: the whole file
        QTest::addColumn<qint64>("keptAfter");
        QTest::newRow("nothing written yet") << QByteArray("abcdef") << QByteArray("uvw")
                                             << QByteArray("abcdef") << true << qint64(0) << qint64(0);
        QTest::newRow("head written, not yet cut") << QByteArray("abcdef") << QByteArray("uvw")
                                                   << QByteArray("uvwdef") << true << qint64(0) << qint64(0);
        QTest::newRow("tail grown, head old") << QByteArray("abc") << QByteArray("uvwxyz")
                                              << QByteArray("abcxyz") << true << qint64(0) << qint64(0);
        QTest::newRow("tail grown in part") << QByteArray("abc") << QByteArray("uvwxyz") << QByteArray("abcx")
                                            << true << qint64(0) << qint64(0);
        QTest::newRow("a block not on disk") << QByteArray("abcdef") << QByteArray("uvwxyz")
                                             << QByteArray("uv\0\0ef", 6) << true << qint64(0) << qint64(0);
        QTest::newRow("done") << QByteArray("abc") << QByteArray("uvwxyz") << QByteArray("uvwxyz") << true
                              << qint64(0) << qint64(0);
        QTest::newRow("written by someone else") << QByteArray("abcdef") << QByteArray("uvwxyz")
                                                 << QByteArray("abXdef") << false << qint64(0) << qint64(0);
        QTest::newRow("longer than both") << QByteArray("abc") << QByteArray("uvw") << QByteArray("abcd")
                                          << false << qint64(0) << qint64(0);
        QTest::newRow("shorter than both")
            << QByteArray("abc") << QByteArray("uvwx") << QByteArray("ab") << false << qint64(0) << qint64(0);
        // A part: the bytes before it (and those kept after it) are not compared.
        QTest::newRow("a part broken off, before it untouched")
            << QByteArray("abc") << QByteArray("uvwxyz") << QByteArray("PREabcx") << true << qint64(3)
            << qint64(0);
        QTest::newRow("a part written by someone else")
            << QByteArray("abcdef") << QByteArray("uvwxyz") << QByteArray("PREabXdef") << false << qint64(3)
            << qint64(0);
        QTest::newRow("a part of one length, broken off")
            << QByteArray("abc") << QByteArray("uvw") << QByteArray("PPuvcSS") << true << qint64(2)
            << qint64(2);
        QTest::newRow("a part of one length, the file cut short")
            << QByteArray("abc") << QByteArray("uvw") << QByteArray("PPuvcS") << false << qint64(2)
            << qint64(2);
        QTest::newRow("a part beyond the file's end")
            << QByteArray("abc") << QByteArray("uvw") << QByteArray("PP") << false << qint64(3) << qint64(0);
    }
    void brokenOffRewritesAreRecognised()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, current);
        QFETCH(bool, brokenOff);
        QFETCH(qint64, offset);
        QFETCH(qint64, keptAfter);
        QCOMPARE(RewriteJournal::isBrokenOffRewrite(current, {from, to, offset, keptAfter}), brokenOff);
    }

    // A crash leaves the journal beside the file; whoever takes the lock next
    // finishes the rewrite, and says so when it changed the file, or drops a
    // journal that was broken off itself. A complete journal beside a file that
    // has been written since (a hand edit after the crash) no longer fits it: the
    // file is left as it is, and the journal is kept aside under the first free
    // ".stale" name and named.
    void takingTheLockFinishesABrokenRewrite_data()
    {
        const QByteArray from = profileOf('o', 30);
        const QByteArray to = profileOf('n', 20);
        const QByteArray journal = RewriteJournal::compose({from, to});
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("told");   // the kind of the one finding; -1: nothing found
        QTest::addColumn<QStringList>("staleBefore");   // names beside the file taken already
        QTest::addColumn<QString>("keptAs");   // where the journal is kept; empty: removed
        const int none = -1, completed = int(FileFinding::Kind::RewriteCompleted),
                  stale = int(FileFinding::Kind::StaleJournalKept);
        QTest::newRow("broken off in the middle")
            << to.left(300) + from.mid(300) << journal << to << completed << QStringList() << QString();
        QTest::newRow("broken off before the first byte")
            << from << journal << to << completed << QStringList() << QString();
        QTest::newRow("broken off before the journal was removed")
            << to << journal << to << none << QStringList() << QString();
        const QByteArray theirs = "[VEZuzi]\r\nTrace=On\r\n";
        QTest::newRow("the file written by someone else since")
            << theirs << journal << theirs << stale << QStringList() << ".stale";
        QTest::newRow("a stale journal kept before")
            << theirs << journal << theirs << stale << QStringList{".stale"} << ".stale2";
        QTest::newRow("the journal itself broken off")
            << from << journal.left(journal.size() - 1) << from << none << QStringList() << QString();
        QTest::newRow("the journal broken off in its header")
            << from << journal.left(20) << from << none << QStringList() << QString();
        // Journals of a part, after other tools' sections that no rewrite touches.
        const QByteArray before = profileOf('p', 40);
        const QByteArray oldTail = "[Tool]\r\nHelpDate=45000\r\n", newTail = "[Tool]\r\nHelpDate=123456\r\n";
        const qint64 at = before.size() + oldTail.indexOf("45000");
        const QByteArray part = RewriteJournal::compose({"45000\r\n", "123456\r\n", at});
        QTest::newRow("a part broken off in the middle")
            << before + "[Tool]\r\nHelpDate=12300\r\n"
            << part << before + newTail << completed << QStringList() << QString();
        QTest::newRow("a part, the bytes before it edited since")
            << profileOf('q', 40) + oldTail << part << profileOf('q', 40) + newTail << completed
            << QStringList() << QString();
        QTest::newRow("a part, written by someone else since") << before + "[Tool]\r\nHelpDate=99\r\n"
                                                               << part << before + "[Tool]\r\nHelpDate=99\r\n"
                                                               << stale << QStringList() << ".stale";
        const QByteArray after = "[Last]\r\nKey=kept\r\n";
        const QByteArray sameLength =
            RewriteJournal::compose({"45000", "45111", at, qint64(QByteArray("\r\n").size() + after.size())});
        QTest::newRow("a part of one length broken off")
            << before + "[Tool]\r\nHelpDate=45100\r\n" + after << sameLength
            << before + "[Tool]\r\nHelpDate=45111\r\n" + after << completed << QStringList() << QString();
    }
    void takingTheLockFinishesABrokenRewrite()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, journal);
        QFETCH(QByteArray, expected);
        QFETCH(int, told);
        QFETCH(QStringList, staleBefore);
        QFETCH(QString, keptAs);
        const QString journalPath = RewriteJournal::pathFor(m_path);
        QVERIFY(TestSupport::writeFile(m_path, file));
        QVERIFY(TestSupport::writeFile(journalPath, journal));
        for (const QString &name : staleBefore)
            QVERIFY(TestSupport::writeFile(journalPath + name, "an older journal"));
        const ino_t inode = statOf(m_path).st_ino;
        {
            FileOpenResult opened = TAVfileOpenReadLock(m_path);
            QVERIFY(opened.ok() && !opened.readOnly);
            QCOMPARE(opened.handle.readAll().value_or(QByteArray()), expected);
            QCOMPARE(opened.findings.size(), size_t(told >= 0 ? 1 : 0));
            if (told >= 0) {
                QCOMPARE(int(opened.findings.front().kind), told);
                QCOMPARE(opened.findings.front().file, m_path);
                QCOMPARE(opened.findings.front().keptAs, keptAs.isEmpty() ? QString() : journalPath + keptAs);
                QCOMPARE(opened.findingsToTell().size(), size_t(1));
            }
        }
        QCOMPARE(TestSupport::readFile(m_path), expected);
        QVERIFY(!QFile::exists(journalPath));
        if (!keptAs.isEmpty())
            QCOMPARE(TestSupport::readFile(journalPath + keptAs), journal);
        for (const QString &name : staleBefore)
            QCOMPARE(TestSupport::readFile(journalPath + name), QByteArray("an older journal"));
        QCOMPARE(statOf(m_path).st_ino, inode);
    }

    // A stale journal that cannot be moved away (every name for it taken) stays
    // at its name and keeps the file read-only, so that no save removes it.
    void aStaleJournalThatCannotBeKeptAsideKeepsTheFileReadOnly()
    {
        const QString journalPath = RewriteJournal::pathFor(m_path);
        const QByteArray journal = RewriteJournal::compose({profileOf('o', 3), profileOf('n', 3)});
        QVERIFY(TestSupport::writeFile(m_path, "[VEZuzi]\r\nTrace=On\r\n"));
        QVERIFY(TestSupport::writeFile(journalPath, journal));
        QStringList taken;
        for (int n = 1; n <= 99; ++n)
            taken << journalPath + ".stale" + (n == 1 ? QString() : QString::number(n));
        for (const QString &name : taken)
            QVERIFY(TestSupport::writeFile(name, "taken"));
        const FileOpenResult opened = TAVfileOpenReadLock(m_path);
        for (const QString &name : taken)
            QFile::remove(name);
        QVERIFY(opened.ok());
        QVERIFY(opened.readOnly);
        QCOMPARE(opened.findings.size(), size_t(1));
        QCOMPARE(int(opened.findings.front().kind), int(FileFinding::Kind::StaleJournalKept));
        QCOMPARE(
            opened.readOnlyReason(),
            "it has been changed since a save of it was interrupted, and the journal of that save, which "
            "no longer fits it, can not be kept aside: File exists");
        QCOMPARE(TestSupport::readFile(journalPath), journal);
        QCOMPARE(TestSupport::readFile(m_path), QByteArray("[VEZuzi]\r\nTrace=On\r\n"));
    }

    // Without the lock nothing is finished: the holder may be rewriting right now.
    void noLockNoFinishing()
    {
        const QByteArray from = profileOf('o', 3), to = profileOf('n', 3);
        const QByteArray journal = RewriteJournal::compose({from, to});
        QVERIFY(TestSupport::writeFile(m_path, from));
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(m_path), journal));
        QVERIFY(TAVfileOpenReadLock(m_path, true).ok());
        QVERIFY(TAVfileOpenReadOnly(m_path).ok());
        QProcess holder;
        holder.start(QStringLiteral("flock"), {m_path, QStringLiteral("sh"), QStringLiteral("-c"),
                                               QStringLiteral("echo held; exec cat")});
        QVERIFY(holder.waitForReadyRead(10000));
        QVERIFY(TAVfileOpenReadLock(m_path).readOnly);
        QCOMPARE(TestSupport::readFile(m_path), from);
        QCOMPARE(TestSupport::readFile(RewriteJournal::pathFor(m_path)), journal);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }

    // The file stays the same file: its inode, its mode, and no journal is left.
    void rewriteKeepsTheFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("grownBy");   // lines more (or fewer) in the new content
        QTest::newRow("0600, longer") << 0600 << 10;
        QTest::newRow("0640, shorter") << 0640 << -10;
        QTest::newRow("0444, same length") << 0444 << 0;
    }
    void rewriteKeepsTheFile()
    {
        QFETCH(int, mode);
        QFETCH(int, grownBy);
        if ((mode & 0200) == 0 && ::geteuid() != 0)
            QSKIP("only root can write a file without write permission");
        const QByteArray to = profileOf('n', 20 + grownBy);
        QVERIFY(TestSupport::writeFile(m_path, profileOf('o', 20)));
        QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), mode_t(mode)), 0);
        const ino_t inode = statOf(m_path).st_ino;
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok() && !opened.readOnly);
        const FileWriteError error = rewriteInPlace(opened.handle, to);
        QVERIFY2(!error.failed(), qPrintable(error.reason()));
        QCOMPARE(TestSupport::readFile(m_path), to);
        QCOMPARE(statOf(m_path).st_ino, inode);
        QCOMPARE(int(statOf(m_path).st_mode & 07777), mode);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"VEZuzi.Ini"});
        QVERIFY(opened.handle.isLocked());
    }

    // A part of the file rewritten: the bytes before it, and after it, stay as they
    // are, in the same file; only what changes is journalled, so that the rewrite
    // of a few bytes of a large file goes through under a file size limit far
    // below what a journal of the whole file would take; a replacement that
    // changes nothing writes nothing; a part beyond the file is refused.
    void aPartIsRewrittenInPlace_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("expected");   // empty: refused
        const QByteArray before = profileOf('p', 100), after = profileOf('s', 100);
        const qint64 at = before.size();
        QTest::newRow("of one length, in the middle")
            << before + "old" + after << at << qint64(3) << QByteArray("new") << before + "new" + after;
        QTest::newRow("longer, in the middle")
            << before + "old" + after << at << qint64(3) << QByteArray("newer") << before + "newer" + after;
        QTest::newRow("shorter, in the middle")
            << before + "old" + after << at << qint64(3) << QByteArray("n") << before + "n" + after;
        QTest::newRow("added at the end")
            << before << at << qint64(0) << QByteArray("[New]\r\n") << before + "[New]\r\n";
        QTest::newRow("cut at the end") << before + "old" << at << qint64(3) << QByteArray() << before;
        QTest::newRow("beyond the end") << before << at << qint64(1) << QByteArray("x") << QByteArray();
    }
    void aPartIsRewrittenInPlace()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, offset);
        QFETCH(qint64, length);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, expected);
        QVERIFY(TestSupport::writeFile(m_path, file));
        const ino_t inode = statOf(m_path).st_ino;
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok() && !opened.readOnly);
        FileWriteError error;
        {
            // Room for the file and a journal of a few hundred bytes, far from
            // room for one of the whole file (twice its size).
            TestSupport::FileSizeLimit limit(std::max(file.size(), expected.size()) + 400);
            error = rewriteRange(opened.handle, offset, length, replacement);
        }
        if (expected.isEmpty()) {
            QCOMPARE(error.number, EINVAL);
            QCOMPARE(TestSupport::readFile(m_path), file);
        } else {
            QVERIFY2(!error.failed(), qPrintable(error.reason()));
            QCOMPARE(TestSupport::readFile(m_path), expected);
        }
        QCOMPARE(statOf(m_path).st_ino, inode);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"VEZuzi.Ini"});
    }

    void aPartThatDoesNotChangeWritesNothing()
    {
        const QByteArray file = profileOf('p', 10) + "same" + profileOf('s', 10);
        QVERIFY(TestSupport::writeFile(m_path, file));
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok() && !opened.readOnly);
        const TestSupport::FileState before = TestSupport::fileState(m_path);
        QVERIFY(!rewriteRange(opened.handle, profileOf('p', 10).size(), 4, "same").failed());
        QVERIFY(TestSupport::fileState(m_path) == before);
    }

    // A script that waits for the lock while the file is rewritten wakes, once
    // the holder lets go, to the file as rewritten, and what it writes stays.
    void aWaitingScriptWakesToTheRewrittenFile()
    {
        const QByteArray first = profileOf('a', 10), second = profileOf('b', 5);
        QVERIFY(TestSupport::writeFile(m_path, profileOf('o', 8)));
        const QString seen = m_dir.filePath(QStringLiteral("seen"));
        FileOpenResult held = TAVfileOpenReadLock(m_path);
        QVERIFY(!held.readOnly);
        QProcess script;
        script.setWorkingDirectory(m_dir.path());
        script.start(QStringLiteral("flock"),
                     {QStringLiteral("-x"), m_path, QStringLiteral("-c"),
                      QStringLiteral("cat VEZuzi.Ini > seen && printf 'Script=1\\r\\n' >> VEZuzi.Ini")});
        QVERIFY(script.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::lockWaitedFor(m_path), 10000);
        QVERIFY(!rewriteInPlace(held.handle, first).failed());
        QVERIFY(!rewriteInPlace(held.handle, second).failed());
        QVERIFY(TestSupport::lockWaitedFor(m_path));
        held.handle.close();
        QVERIFY(script.waitForFinished(10000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(TestSupport::readFile(seen), second);
        QCOMPARE(TestSupport::readFile(m_path), second + "Script=1\r\n");
    }

    // Another process rewrites the file with two contents in turn and is killed:
    // right after a rewrite, as soon as its journal appears, or as soon as the
    // journal is complete and the file is being overwritten. The file holds one
    // of the two contents, or the journal is there and the next holder of the
    // lock finishes with one of them: for a rewrite of the whole file, and for
    // one of a part after other tools' sections, of one length (the bytes after
    // it stay in place) or of another (they move).
    void killedInTheMiddleTheFileIsOldOrNew_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("part");
        QTest::addColumn<qint64>("journalSize");   // of a complete journal
        const QByteArray first = profileOf('a', 20000), second = profileOf('b', 14000);
        QTest::newRow("the whole file")
            << first << second << false << qint64(RewriteJournal::compose({first, second}).size());
        const QByteArray before = profileOf('p', 10000), after = profileOf('s', 3000);
        const QByteArray oneLength[2] = {before + "[Tool]\r\n" + profileOf('a', 2000) + after,
                                         before + "[Tool]\r\n" + profileOf('b', 2000) + after};
        QTest::newRow("a part of one length")
            << oneLength[0] << oneLength[1] << true << partJournalSize(oneLength[0], oneLength[1]);
        const QByteArray twoLengths[2] = {before + profileOf('a', 3000), before + profileOf('b', 2000)};
        QTest::newRow("a part of another length")
            << twoLengths[0] << twoLengths[1] << true << partJournalSize(twoLengths[0], twoLengths[1]);
    }
    void killedInTheMiddleTheFileIsOldOrNew()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, part);
        QFETCH(qint64, journalSize);
        const QByteArray contents[2] = {first, second};
        const QString firstFile = m_dir.filePath(QStringLiteral("first")),
                      secondFile = m_dir.filePath(QStringLiteral("second"));
        QVERIFY(TestSupport::writeFile(firstFile, contents[0]));
        QVERIFY(TestSupport::writeFile(secondFile, contents[1]));
        QVERIFY(TestSupport::writeFile(m_path, contents[0]));
        const QString journal = RewriteJournal::pathFor(m_path);
        const qint64 completeJournal = journalSize;
        const auto isOneOfThem = [&contents](const QByteArray &bytes) {
            return bytes == contents[0] || bytes == contents[1];
        };
        // Wakes at each change in the folder, so that the kill comes within
        // moments of the journal's appearing or filling.
        TestSupport::FolderWatch folder(m_dir.path());
        QVERIFY(folder.isValid());
        const auto watchUntil = [&folder](const std::function<bool()> &condition) {
            return folder.waitUntil(condition, 10000);
        };
        int journalsLeft = 0;
        for (int round = 0; round < 30; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(ZEZ_REWRITE_HELPER),
                         QStringList{m_path, firstFile, secondFile}
                             + (part ? QStringList{"--part"} : QStringList()));
            QVERIFY2(writer.waitForReadyRead(10000), qPrintable(writer.readAllStandardError()));
            if (round % 3 == 1)
                QVERIFY(watchUntil([&] { return QFile::exists(journal); }));
            else if (round % 3 == 2)
                QVERIFY(watchUntil([&] { return QFileInfo(journal).size() == completeJournal; }));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));

            const bool journalLeft = QFile::exists(journal);
            journalsLeft += journalLeft ? 1 : 0;
            QVERIFY(journalLeft || isOneOfThem(TestSupport::readFile(m_path)));
            {
                FileOpenResult next = TAVfileOpenReadLock(m_path);
                QVERIFY(next.ok() && !next.readOnly);
            }
            QVERIFY(isOneOfThem(TestSupport::readFile(m_path)));
            QVERIFY(!QFile::exists(journal));
        }
        qInfo("%d of 30 kills left a journal behind", journalsLeft);
    }

    // A full disk: no room for the journal, or room for it but not for the file
    // to grow. The file keeps its old content, and nothing is left beside it.
    void fullDiskKeepsTheOldContent_data()
    {
        QTest::addColumn<int>("roomInBlocks");   // given back after filling the disk
        QTest::newRow("no room at all") << 0;
        QTest::newRow("room for the journal only") << 2;
    }
    void fullDiskKeepsTheOldContent()
    {
        QFETCH(int, roomInBlocks);
        TestSupport::SmallDisk disk(256);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.path() + QStringLiteral("/VEZuzi.Ini");
        const QByteArray from = QByteArray("[Device]\r\nName=Old\r\n");
        const QByteArray to = profileOf('n', 150);   // two blocks and a bit
        QVERIFY(TestSupport::writeFile(path, from));
        FileOpenResult opened = TAVfileOpenReadLock(path);
        QVERIFY(opened.ok() && !opened.readOnly);
        QVERIFY(disk.fill());
        QVERIFY(disk.free(roomInBlocks * 4096));
        const FileWriteError error = rewriteInPlace(opened.handle, to);
        QVERIFY(error.failed());
        QCOMPARE(error.number, ENOSPC);
        QCOMPARE(TestSupport::readFile(path), from);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), (QStringList{"filler", "VEZuzi.Ini"}));
    }

    void writeNewNeverReplaces()
    {
        const QString backup = m_path + QStringLiteral(".bak");
        QVERIFY(TestSupport::writeFile(backup, "older"));
        QCOMPARE(writeNewFile(backup, "newer").number, EEXIST);
        QCOMPARE(TestSupport::readFile(backup), QByteArray("older"));
        QVERIFY(QFile::remove(backup));
        {
            TestSupport::FileSizeLimit limit(4096);
            QCOMPARE(writeNewFile(backup, QByteArray(10000, 'x')).number, EFBIG);
        }
        QVERIFY(!QFile::exists(backup));
        QVERIFY(!writeNewFile(backup, "kept").failed());
        QCOMPARE(TestSupport::readFile(backup), QByteArray("kept"));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestRewrite)
#include "tst_rewrite.moc"
