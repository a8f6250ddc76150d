// A file copy never goes through a link and never widens access: a link (dangling
// or not), a second name of another file or a link to a folder at the destination
// is kept where the mode keeps a file and replaced otherwise, and what it leads to
// stays as it was; a copy is created no more readable than its source. The
// window's paste and vezuzi import --copy-files make their copies here.
#include "core/FileCopy.h"
#include "core/FileOperations.h"
#include "support/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 SourceTime = 1000000000;   // 2001-09-09, a fixed past moment

// What stands at the destination's name before the copy.
enum class Planted { DanglingLink, LinkToFile, SecondName, LinkToFolder };

QByteArray nativeOf(const QString &path)
{
    return QFile::encodeName(path);
}

int permissionsOf(const QString &path)
{
    struct stat info { };
    return ::lstat(nativeOf(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A reporter that records what a copy tells, and gives up where it asks.
struct RecordingReporter {
    QStringList told;
    CopyReporter reporter()
    {
        return CopyReporter{[this](const QString &text) { told << text; },
                            [this](const QString &text) {
                                told << text;
                                return false;
                            }};
    }
};

// The process's umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) { }
    ~Umask() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

}   // namespace

class TestFileCopy : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_elsewhere.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid() && m_elsewhere->isValid());
    }

    void aLinkAtTheDestinationIsNeverWrittenThrough_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<FileCopyMode>("mode");
        QTest::addColumn<bool>("replaced");   // else what stands at the name is kept
        QTest::newRow("dangling link, keep an existing file")
            << Planted::DanglingLink << FileCopyMode::Keep << false;
        QTest::newRow("dangling link, replace") << Planted::DanglingLink << FileCopyMode::Replace << true;
        QTest::newRow("dangling link, replace if newer")
            << Planted::DanglingLink << FileCopyMode::ReplaceIfNewer << true;
        QTest::newRow("link to a file, keep an existing file")
            << Planted::LinkToFile << FileCopyMode::Keep << false;
        QTest::newRow("link to a file, replace") << Planted::LinkToFile << FileCopyMode::Replace << true;
        QTest::newRow("link to an older file, replace if newer")
            << Planted::LinkToFile << FileCopyMode::ReplaceIfNewer << true;
        QTest::newRow("second name of a file, keep an existing file")
            << Planted::SecondName << FileCopyMode::Keep << false;
        QTest::newRow("second name of a file, replace")
            << Planted::SecondName << FileCopyMode::Replace << true;
        QTest::newRow("link to a folder, keep an existing file")
            << Planted::LinkToFolder << FileCopyMode::Keep << false;
        QTest::newRow("link to a folder, replace") << Planted::LinkToFolder << FileCopyMode::Replace << true;
    }
    void aLinkAtTheDestinationIsNeverWrittenThrough()
    {
        QFETCH(Planted, planted);
        QFETCH(FileCopyMode, mode);
        QFETCH(bool, replaced);
        const QString source = m_dir->filePath("Routes.tab");
        QVERIFY(TestSupport::writeFile(source, "the source's content"));
        QVERIFY(setFileTime(source, SourceTime));
        const QString destination = m_dir->filePath("Copy.tab");
        // What the planted name leads to, in a folder of its own.
        const QString victim = m_elsewhere->filePath("victim");
        const QByteArray victimContent = "the victim's own content\n";
        if (planted == Planted::LinkToFile || planted == Planted::SecondName) {
            QVERIFY(TestSupport::writeFile(victim, victimContent));
            QVERIFY(setFileTime(victim, SourceTime - 100));
        } else if (planted == Planted::LinkToFolder) {
            QVERIFY(QDir().mkpath(victim));
        }
        QCOMPARE(planted == Planted::SecondName
                     ? ::link(nativeOf(victim).constData(), nativeOf(destination).constData())
                     : ::symlink(nativeOf(victim).constData(), nativeOf(destination).constData()),
                 0);

        RecordingReporter recording;
        QVERIFY(CopyOneFile(source, destination, mode, recording.reporter()));
        QCOMPARE(recording.told, QStringList());
        switch (planted) {
        case Planted::DanglingLink: QVERIFY(!QFileInfo::exists(victim)); break;
        case Planted::LinkToFile:
        case Planted::SecondName: QCOMPARE(TestSupport::readFile(victim), victimContent); break;
        case Planted::LinkToFolder: QVERIFY(QDir(victim).isEmpty()); break;
        }
        if (replaced) {
            QVERIFY(!QFileInfo(destination).isSymLink());
            QCOMPARE(TestSupport::readFile(destination), QByteArray("the source's content"));
            QCOMPARE(fileTime(destination), std::optional<qint64>(SourceTime));
        } else if (planted == Planted::SecondName) {
            QVERIFY(isSameFile(destination, victim));
        } else {
            QCOMPARE(QFileInfo(destination).symLinkTarget(), victim);
        }
    }

    // The copy of a file gets the source's permissions less the umask, whatever
    // the umask would allow, also when it replaces a file that others could read.
    void aCopyIsNoMoreReadableThanItsSource_data()
    {
        QTest::addColumn<int>("sourceMode");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing");   // the mode of the destination replaced; -1: none
        QTest::addColumn<int>("expected");
        QTest::newRow("0640 under 022") << 0640 << 022 << -1 << 0640;
        QTest::newRow("0600 under 022") << 0600 << 022 << -1 << 0600;
        QTest::newRow("0644 under 077") << 0644 << 077 << -1 << 0600;
        QTest::newRow("0755 under 022") << 0755 << 022 << -1 << 0755;
        QTest::newRow("0444 under 022") << 0444 << 022 << -1 << 0444;
        QTest::newRow("0640 replacing a 0666 file") << 0640 << 0 << 0666 << 0640;
    }
    void aCopyIsNoMoreReadableThanItsSource()
    {
        QFETCH(int, sourceMode);
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, expected);
        const Umask mask{mode_t(umask)};
        const QString source = m_dir->filePath("Secret.tab");
        QVERIFY(TestSupport::writeFile(source, "not for everyone"));
        QCOMPARE(::chmod(nativeOf(source).constData(), mode_t(sourceMode)), 0);
        const QString destination = m_dir->filePath("Copy.tab");
        if (existing >= 0) {
            QVERIFY(TestSupport::writeFile(destination, "old"));
            QCOMPARE(::chmod(nativeOf(destination).constData(), mode_t(existing)), 0);
        }
        RecordingReporter recording;
        QVERIFY(CopyOneFile(source, destination, FileCopyMode::Replace, recording.reporter()));
        QCOMPARE(recording.told, QStringList());
        QCOMPARE(TestSupport::readFile(destination), QByteArray("not for everyone"));
        QCOMPARE(permissionsOf(destination), expected);
    }

    // The open of a copy's destination itself: a link or a second name met there
    // (put in its place after the copy removed what stood there) is refused and
    // left as it is; a file of one name is emptied and loses the permissions the
    // source lacks.
    void theOpenOfADestinationRefusesLinks_data()
    {
        QTest::addColumn<QString>("planted");   // "symlink", "hardlink" or "file"
        QTest::addColumn<bool>("opened");
        QTest::newRow("a symbolic link") << "symlink" << false;
        QTest::newRow("a second name") << "hardlink" << false;
        QTest::newRow("a file of one name") << "file" << true;
    }
    void theOpenOfADestinationRefusesLinks()
    {
        QFETCH(QString, planted);
        QFETCH(bool, opened);
        const QString source = m_dir->filePath("Source.tab");
        QVERIFY(TestSupport::writeFile(source, "source"));
        QCOMPARE(::chmod(nativeOf(source).constData(), 0600), 0);
        const QString destination = m_dir->filePath("Copy.tab");
        const QString victim = m_elsewhere->filePath("victim");
        QVERIFY(TestSupport::writeFile(planted == "file" ? destination : victim, "old content"));
        QCOMPARE(::chmod(nativeOf(planted == "file" ? destination : victim).constData(), 0644), 0);
        if (planted == "symlink")
            QCOMPARE(::symlink(nativeOf(victim).constData(), nativeOf(destination).constData()), 0);
        else if (planted == "hardlink")
            QCOMPARE(::link(nativeOf(victim).constData(), nativeOf(destination).constData()), 0);

        QFile from(source);
        QVERIFY(from.open(QIODevice::ReadOnly));
        RecordingReporter recording;
        const std::unique_ptr<QFile> file = OpenForCopyWrite(destination, recording.reporter(), &from);
        QCOMPARE(bool(file), opened);
        if (opened) {
            QCOMPARE(file->size(), qint64(0));
            QCOMPARE(permissionsOf(destination), 0600);
            QCOMPARE(recording.told, QStringList());
        } else {
            QCOMPARE(TestSupport::readFile(victim), QByteArray("old content"));
            QCOMPARE(permissionsOf(victim), 0644);
            QCOMPARE(recording.told.size(), 1);
            QVERIFY2(recording.told.front().startsWith("Can not open the file " + destination + ": "),
                     qPrintable(recording.told.front()));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_elsewhere;
};

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
