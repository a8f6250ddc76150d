// The user's private state folder: made 0700 with the folders above it, its
// files written 0600 and replaced whole, never through something planted at the
// name; a file is read only when it is the user's alone, a folder used only when
// it is the user's and closed to others' writing. Nothing planted is followed,
// waited for or written through.
#include "core/PrivateFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Checks PrivateFolder on a real file system: init() gives each run a fresh temporary folder, a
// test sets up a state in it with plain system calls, lets PrivateFolder work on it, and compares
// both the reported result and what is left on disk. Most tests are tables: QTest runs a function
// once for each row of the function of the same name ending in _data. The environment and the
// umask belong to the whole process, so the tests that change them put them back before their
// first check.
Q_DECLARE_METATYPE(PrivateFileRead::Status)

namespace {

using Status = PrivateFileRead::Status;
// The rows that plant at the new content's name add ".new" to this, so they depend on
// PrivateFolder::write using that same suffix.
const QString Name = QStringLiteral("kept.recovery");

QByteArray nativeOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Asks lstat, so a link is measured itself. The mask drops the file type and keeps the permission
// bits, 0100600 becoming 0600; a failed lstat gives a value that no masked mode can equal, so a
// missing file fails the comparison.
mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(nativeOf(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// True for a dangling link too, where QFile::exists follows the link and says false. A check that
// a name is gone therefore needs both.
bool isLink(const QString &path)
{
    struct stat info { };
    return ::lstat(nativeOf(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// lchown changes a link itself and not what it leads to. Giving a file away needs root, and the
// callers turn false into a skipped row.
bool chownToNobody(const QString &path)
{
    return ::lchown(nativeOf(path).constData(), 65534, 65534) == 0;
}

}   // namespace

// QVERIFY and QCOMPARE return from the function at the first failure, so code after them may not
// run: what must be undone is undone before them or by a destructor.
class TestPrivateFolder : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row as well as each plain test. Replacing the pointer destroys the previous
    // QTemporaryDir, which deletes its folder, so nothing planted by one row is seen by the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void stateFolderFollowsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");   // XDG_STATE_HOME; "-" unset
        QTest::addColumn<QString>("expected");
        const QString fallback = QDir::homePath() + QStringLiteral("/.local/state");
        // The trailing slash is dropped from the result. Only the path is compared, so the folder
        // need not exist.
        QTest::newRow("set") << QByteArray("/srv/state/") << "/srv/state";
        QTest::newRow("unset") << QByteArray("-") << fallback;
        QTest::newRow("empty") << QByteArray("") << fallback;
        QTest::newRow("relative is ignored") << QByteArray("state") << fallback;
    }
    void stateFolderFollowsTheEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const QByteArray old = qgetenv("XDG_STATE_HOME");
        // qgetenv returns an empty array both for an unset variable and for an empty one, so
        // whether it was set is remembered apart; otherwise restoring would turn unset into empty.
        const bool had = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        if (value == "-")
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", value);
        // Kept in a local so that the environment is restored before the comparison, which would
        // return early on a failure and leave the changed value to later tests.
        const QString found = PrivateFolder::userStateFolder();
        if (had)
            qputenv("XDG_STATE_HOME", old);
        else
            qunsetenv("XDG_STATE_HOME");
        QCOMPARE(found, expected);
    }

    // The folders are made 0700 down from the first missing one; the file is
    // 0600 whatever the umask lets through, and a second write replaces it whole
    // and leaves nothing else behind.
    void writesFilesOfTheUsersOwn()
    {
        // Neither "state" nor "state/tool" exists yet, so two levels have to be made, and the mode
        // of both is checked.
        const QString top = m_dir->filePath(QStringLiteral("state"));
        const QString path = top + QStringLiteral("/tool");
        // With no mask the modes seen are those asked for. A mask of 077 would hide a mistake,
        // since a file asked for as 0666 would still come out as 0600.
        const mode_t oldMask = ::umask(0);
        PrivateFolder folder(path, true);
        const FileWriteError first = folder.write(Name, "first content");
        ::umask(oldMask);
        QVERIFY2(folder.isOpen(), qPrintable(folder.error()));
        QVERIFY2(!first.failed(), qPrintable(first.reason()));
        QCOMPARE(modeOf(top), mode_t(0700));
        QCOMPARE(modeOf(path), mode_t(0700));
        QCOMPARE(modeOf(folder.filePath(Name)), mode_t(0600));
        QCOMPARE(TestSupport::readFile(folder.filePath(Name)), QByteArray("first content"));

        // The second content is shorter on purpose: written over the first without truncating, it
        // would leave "secondcontent".
        QVERIFY(!folder.write(Name, "second").failed());
        QCOMPARE(TestSupport::readFile(folder.filePath(Name)), QByteArray("second"));
        // Hidden and System bring in dot files, pipes and broken links, so a leftover of any of
        // these kinds makes the list differ.
        QCOMPARE(QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{Name});
        const PrivateFileRead read = folder.read(Name, 100);
        QCOMPARE(read.status, Status::Read);
        QCOMPARE(read.bytes, QByteArray("second"));
    }

    // What someone put at the file's name or at the name the new content is
    // written to first is replaced or removed; what it leads to is untouched.
    void writeNeverGoesThroughWhatIsPlanted_data()
    {
        QTest::addColumn<QString>("at");   // the name planted
        QTest::addColumn<QString>("kind");
        QTest::newRow("link at the name") << Name << "link";
        QTest::newRow("dangling link at the name") << Name << "dangling";
        QTest::newRow("second name at the name") << Name << "hard";
        QTest::newRow("link at the new content's name") << Name + ".new"
                                                        << "link";
        QTest::newRow("second name at the new content's name") << Name + ".new"
                                                               << "hard";
    }
    void writeNeverGoesThroughWhatIsPlanted()
    {
        QFETCH(QString, at);
        QFETCH(QString, kind);
        const QString path = m_dir->filePath(QStringLiteral("tool"));
        // Opened before anything is planted, so the folder itself is accepted and the outcome
        // depends on write() alone.
        PrivateFolder folder(path, true);
        QVERIFY(folder.isOpen());
        const QString victim = m_dir->filePath(QStringLiteral("victim"));
        // For a dangling link the victim is left out; a write that followed the link would create
        // it, which is checked below.
        if (kind != "dangling")
            QVERIFY(TestSupport::writeFile(victim, "victim's own"));
        const QString planted = folder.filePath(at);
        // A hard link shares the victim's content, so truncating and rewriting the planted name in
        // place would change the victim, though isLink() sees nothing unusual. Both names lie in
        // one temporary folder, as link() needs a single file system.
        if (kind == "hard")
            QCOMPARE(::link(nativeOf(victim).constData(), nativeOf(planted).constData()), 0);
        else
            QVERIFY(QFile::link(victim, planted));

        const FileWriteError error = folder.write(Name, "kept");
        QVERIFY2(!error.failed(), qPrintable(error.reason()));
        QCOMPARE(TestSupport::readFile(folder.filePath(Name)), QByteArray("kept"));
        // Reading the content back follows links, so only this shows that the name now stands for
        // a file of its own.
        QVERIFY(!isLink(folder.filePath(Name)));
        if (kind == "dangling")
            QVERIFY(!QFile::exists(victim));
        else
            QCOMPARE(TestSupport::readFile(victim), QByteArray("victim's own"));
        QVERIFY(!QFile::exists(folder.filePath(Name + ".new")) && !isLink(folder.filePath(Name + ".new")));
    }

    // Only a regular file of one name, the user's, that nobody else has rights
    // to, is read; a pipe is refused without waiting for a writer.
    void readTakesOnlyTheUsersOwnFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("own file") << "own" << Status::Read << "";
        QTest::newRow("missing") << "missing" << Status::Missing << "";
        QTest::newRow("symbolic link to an own file") << "link" << Status::Refused << "it is a symbolic link";
        QTest::newRow("second name") << "hard" << Status::Refused << "it has a second name (a hard link)";
        QTest::newRow("readable by the group")
            << "0640" << Status::Refused << "other users have rights to it";
        QTest::newRow("readable by others") << "0604" << Status::Refused << "other users have rights to it";
        QTest::newRow("another user's") << "nobody" << Status::Refused << "it belongs to another user";
        QTest::newRow("pipe") << "pipe" << Status::Refused << "it is not a regular file";
        QTest::newRow("folder") << "folder" << Status::Refused << "it is not a regular file";
        QTest::newRow("larger than allowed") << "large" << Status::Refused << "it is larger than 16 bytes";
    }
    void readTakesOnlyTheUsersOwnFile()
    {
        QFETCH(QString, kind);
        QFETCH(Status, status);
        QFETCH(QString, reason);
        PrivateFolder folder(m_dir->filePath(QStringLiteral("tool")), true);
        QVERIFY(folder.isOpen());
        const QString path = folder.filePath(Name);
        const QString own = m_dir->filePath(QStringLiteral("own"));
        QVERIFY(TestSupport::writeFile(own, "own content"));
        // Made 0600 so that in the link and second-name rows the rights give no other ground for
        // refusal, and the reason compared is the one meant.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
        // Declared out here so that the watchdog outlives the branch that makes it and still
        // stands while read() runs.
        std::unique_ptr<TestSupport::PipeWatchdog> pipe;
        // These kinds start as a file that write() made properly; the steps below then spoil one
        // property of it. "missing" matches no branch, so nothing stands at the name.
        if (kind == "own" || kind == "0640" || kind == "0604" || kind == "nobody" || kind == "large") {
            QVERIFY(!folder.write(Name, kind == "large" ? QByteArray(17, 'x') : QByteArray("own content"))
                         .failed());
        } else if (kind == "link") {
            QVERIFY(QFile::link(own, path));
        } else if (kind == "hard") {
            QCOMPARE(::link(nativeOf(own).constData(), nativeOf(path).constData()), 0);
        } else if (kind == "pipe") {
            pipe = std::make_unique<TestSupport::PipeWatchdog>(path);
            QVERIFY(pipe->isMade());
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        }
        // The row's kind is also its mode, read as octal: "0640" gives rw-r-----.
        if (kind == "0640" || kind == "0604")
            QCOMPARE(::chmod(nativeOf(path).constData(), mode_t(kind.toInt(nullptr, 8))), 0);
        // The user is checked first, so without root the row is skipped before any change of owner
        // is tried.
        if (kind == "nobody" && (::geteuid() != 0 || !chownToNobody(path)))
            QSKIP("another user's file needs root to be made");

        // The limit is 16 bytes: "own content" has 11 and passes, the 17 bytes of the "large" row
        // are one too many.
        const PrivateFileRead read = folder.read(Name, 16);
        QVERIFY(!pipe || !pipe->timedOut());
        QCOMPARE(read.status, status);
        QCOMPARE(read.reason, reason);
        // A refused file hands over no bytes at all, so the large one must not come back cut to
        // 16.
        QCOMPARE(read.bytes, status == Status::Read ? QByteArray("own content") : QByteArray());
    }

    // A folder that is a link, that others can write to or that is another
    // user's is not used: nothing is written into it or read from it, and the
    // reason is told.
    void folderOfAnotherKindIsNotUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("symbolic link to an own folder") << "link"
                                                        << "it is a symbolic link";
        QTest::newRow("writable by others") << "0777"
                                            << "other users can write to it";
        QTest::newRow("writable by the group") << "0770"
                                               << "other users can write to it";
        QTest::newRow("another user's") << "nobody"
                                        << "it belongs to another user";
        // Unlike the other reasons, this is the system's own text for ENOTDIR.
        QTest::newRow("a file") << "file"
                                << "Not a directory";
    }
    void folderOfAnotherKindIsNotUsed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = m_dir->filePath(QStringLiteral("tool"));
        const QString real = m_dir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(real));
        QVERIFY(TestSupport::writeFile(real + '/' + Name, "planted"));
        QFile::setPermissions(real + '/' + Name, QFile::ReadOwner | QFile::WriteOwner);
        if (kind == "link") {
            QVERIFY(QFile::link(real, path));
        } else if (kind == "file") {
            QVERIFY(TestSupport::writeFile(path, "a file"));
        } else {
            // The rename takes the planted file along, so the folder under test already holds one
            // that must stay unread and unchanged.
            QVERIFY(QDir().rename(real, path));
            // The "nobody" row gets 0700, leaving the owner as the only thing wrong; the others
            // take their mode from the kind, read as octal.
            QCOMPARE(::chmod(nativeOf(path).constData(),
                             kind == "nobody" ? 0700 : mode_t(kind.toInt(nullptr, 8))),
                     0);
            if (kind == "nobody" && (::geteuid() != 0 || !chownToNobody(path)))
                QSKIP("another user's folder needs root to be made");
        }

        PrivateFolder folder(path, true);
        QVERIFY(!folder.isOpen());
        QCOMPARE(folder.error(), reason);
        // The object stays usable after a failed opening: write() fails with the same reason that
        // error() gives.
        const FileWriteError written = folder.write(Name, "kept");
        QVERIFY(written.failed());
        QCOMPARE(written.reason(), reason);
        const PrivateFileRead read = folder.read(Name, 100);
        // Failed, not Refused or Missing: the fault lies with the folder, and no judgement is made
        // of the file.
        QCOMPARE(read.status, Status::Failed);
        QVERIFY(read.bytes.isEmpty());
        QVERIFY(folder.remove(Name).failed());
        // In the link row the planted file stayed in the real folder, in the others it moved with
        // the rename. It is read last, after write, read and remove have each had their chance to
        // touch it. In the "file" row the path is no folder, so nothing can lie below it.
        const QString planted = (kind == "link" ? real : path) + '/' + Name;
        if (kind != "file")
            QCOMPARE(TestSupport::readFile(planted), QByteArray("planted"));
    }

    // Removing takes the name away, a link and not what it leads to; a name
    // that is not there is no failure.
    void removeTakesTheNameOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("own file") << "own";
        QTest::newRow("link") << "link";
        QTest::newRow("missing") << "missing";
    }
    void removeTakesTheNameOnly()
    {
        QFETCH(QString, kind);
        PrivateFolder folder(m_dir->filePath(QStringLiteral("tool")), true);
        const QString victim = m_dir->filePath(QStringLiteral("victim"));
        QVERIFY(TestSupport::writeFile(victim, "victim's own"));
        // The "missing" row matches neither branch, so remove() meets an empty folder and must
        // still succeed.
        if (kind == "own")
            QVERIFY(!folder.write(Name, "kept").failed());
        else if (kind == "link")
            QVERIFY(QFile::link(victim, folder.filePath(Name)));
        const FileWriteError removed = folder.remove(Name);
        QVERIFY2(!removed.failed(), qPrintable(removed.reason()));
        QVERIFY(!QFile::exists(folder.filePath(Name)) && !isLink(folder.filePath(Name)));
        QCOMPARE(TestSupport::readFile(victim), QByteArray("victim's own"));
    }

private:
    // Held by pointer because a QTemporaryDir can not be copied or assigned, while init() needs a
    // new one each time.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and its generated code needs the
// full definition.
QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
