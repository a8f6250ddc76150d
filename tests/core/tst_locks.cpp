// The read lock: against a second open in this process, against another process
// (the flock command), and across the closing of other descriptors of the file.
#include "core/FileHandle.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

class TestLocks : public QObject {
    Q_OBJECT
    static constexpr int Free = 0;   // flock -n got the lock
    static constexpr int Locked = 1;   // flock -n found the file locked
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (m_flock.isEmpty())
            QSKIP("the flock command (util-linux) is not installed");
    }

    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("VEZuzi.Ini"));
        QVERIFY(TestSupport::writeFile(m_path, "[VEZuzi]\r\nDefault=COM1\r\n"));
    }

    void secondOpenInTheSameProcessGetsReadOnly()
    {
        FileOpenResult first = TAVfileOpenReadLock(m_path);
        QVERIFY(first.ok());
        QVERIFY(!first.readOnly);
        QVERIFY(first.handle.isLocked());

        FileOpenResult second = TAVfileOpenReadLock(m_path);
        QVERIFY(second.ok());
        QVERIFY(second.readOnly);
        QVERIFY(!second.handle.isLocked());
        QCOMPARE(second.handle.readAll().value_or(QByteArray()), QByteArray("[VEZuzi]\r\nDefault=COM1\r\n"));

        first.handle.close();
        FileOpenResult third = TAVfileOpenReadLock(m_path);
        QVERIFY(!third.readOnly);
    }

    void askingWithoutLockLeavesTheFileFree()
    {
        FileOpenResult unlocked = TAVfileOpenReadLock(m_path, true);
        QVERIFY(unlocked.ok());
        QVERIFY(unlocked.readOnly);
        FileOpenResult readOnly = TAVfileOpenReadOnly(m_path);
        QVERIFY(readOnly.ok());
        QVERIFY(readOnly.readOnly);
        QCOMPARE(otherProcessLockExit(), Free);
    }

    void ourLockKeepsAnotherProcessOut()
    {
        QCOMPARE(otherProcessLockExit(), Free);
        {
            FileOpenResult held = TAVfileOpenReadLock(m_path);
            QVERIFY(!held.readOnly);
            QCOMPARE(otherProcessLockExit(), Locked);
        }
        QCOMPARE(otherProcessLockExit(), Free);
    }

    void anotherProcessHoldingTheFileMakesUsReadOnly()
    {
        // flock keeps the lock itself (-o: the command does not inherit it) while cat
        // waits for its input; closing that input ends both.
        QProcess holder;
        holder.start(m_flock, {QStringLiteral("-o"), m_path, QStringLiteral("cat")});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(TAVfileOpenReadLock(m_path).readOnly, 10000);
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QVERIFY(opened.ok());
        QVERIFY(opened.readOnly);
        QVERIFY(!opened.handle.isLocked());
        QCOMPARE(opened.handle.readAll().value_or(QByteArray()), QByteArray("[VEZuzi]\r\nDefault=COM1\r\n"));

        holder.closeWriteChannel();
        if (!holder.waitForFinished(10000))
            holder.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!TAVfileOpenReadLock(m_path).readOnly, 10000);
    }

    // A plain descriptor of the same file, opened and closed elsewhere in the
    // program, must not take our lock with it.
    void closingAnotherDescriptorKeepsTheLock()
    {
        FileOpenResult held = TAVfileOpenReadLock(m_path);
        QVERIFY(!held.readOnly);
        const int other = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        QVERIFY(other >= 0);
        ::close(other);
        {
            FileOpenResult unlockedRead = TAVfileOpenReadOnly(m_path);
            QVERIFY(unlockedRead.ok());
        }
        QCOMPARE(otherProcessLockExit(), Locked);
        QVERIFY(TAVfileOpenReadLock(m_path).readOnly);
    }

    void movingTheHandleMovesTheLock()
    {
        FileOpenResult held = TAVfileOpenReadLock(m_path);
        FileHandle moved = std::move(held.handle);
        QVERIFY(!held.handle.isOpen());
        QVERIFY(moved.isLocked());
        QCOMPARE(otherProcessLockExit(), Locked);
        moved = FileHandle();
        QCOMPARE(otherProcessLockExit(), Free);
    }

    void readAllReadsTheWholeFileEveryTime()
    {
        QByteArray big(200000, 'x');
        big[199999] = 'y';
        QVERIFY(TestSupport::writeFile(m_path, big));
        FileOpenResult opened = TAVfileOpenReadLock(m_path);
        QCOMPARE(opened.handle.readAll().value_or(QByteArray()), big);
        QCOMPARE(opened.handle.readAll().value_or(QByteArray()), big);
    }

    // A file that cannot be written is opened for reading, without the lock, as
    // a file that another program holds.
    void aFileThatCannotBeWrittenOpensReadOnly_data()
    {
        QTest::addColumn<bool>("readOnlyFileSystem");   // else a file without write permission
        QTest::newRow("write-protected file") << false;
        QTest::newRow("read-only file system") << true;
    }
    void aFileThatCannotBeWrittenOpensReadOnly()
    {
        QFETCH(bool, readOnlyFileSystem);
        TestSupport::SmallDisk disk(64);
        QString path = m_path;
        if (readOnlyFileSystem) {
            if (!disk.isMounted())
                QSKIP(qPrintable(disk.why()));
            path = disk.path() + QStringLiteral("/VEZuzi.Ini");
            QVERIFY(TestSupport::writeFile(path, "[VEZuzi]\r\nDefault=COM1\r\n"));
            QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                       {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path()}),
                     0);
        } else {
            if (::geteuid() == 0)
                QSKIP("root writes a file without write permission");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        }
        FileOpenResult opened = TAVfileOpenReadLock(path);
        QVERIFY(opened.ok());
        QVERIFY(opened.readOnly);
        QVERIFY(!opened.handle.isLocked());
        QCOMPARE(opened.handle.readAll().value_or(QByteArray()), QByteArray("[VEZuzi]\r\nDefault=COM1\r\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void openFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("Nope.Ini"));
        QTest::newRow("folder") << m_dir.path();
        QTest::newRow("empty") << QString();
    }
    void openFailuresSayWhy()
    {
        QFETCH(QString, path);
        FileOpenResult opened = TAVfileOpenReadLock(path);
        QVERIFY(!opened.ok());
        QVERIFY(!opened.error.isEmpty());
        QVERIFY(!opened.handle.readAll());
    }

private:
    // Runs `flock -n <file> true` in another process: exit code 0 when it got the
    // lock, 1 when the file was locked; -1 when it did not run to its end.
    int otherProcessLockExit()
    {
        QProcess process;
        process.start(m_flock, {QStringLiteral("-n"), m_path, QStringLiteral("true")});
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_flock;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestLocks)
#include "tst_locks.moc"
