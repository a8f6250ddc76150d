// One editor per document: a second editor process finds the running one by its
// window caption, brings it to the front and hands over.
#include "FrameworkFixture.h"

#include "desktop/SingleInstance.h"
#include "framework/document/Document.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <climits>
#include <csignal>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Title = QStringLiteral("Zaderadododar Ezaz");
const QString ReadOnlyTitle = QStringLiteral("(Zaderadododar Ezaz)");
constexpr int Bound = 15000;
// What one editor asks of another, and the answer.
const QByteArray Request = "activate\n";
const QByteArray Reply = "activated\n";

// A running editor in another process, of this user or, through runuser, of
// the one named; it is stopped when the test ends.
class Helper {
public:
    explicit Helper(const QStringList &args,
                    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                    const QString &user = {})
    {
        m_process.setProcessEnvironment(env);
        if (user.isEmpty())
            m_process.start(QStringLiteral(ZEZ_INSTANCE_HELPER), args);
        else
            m_process.start(QStringLiteral("runuser"),
                            QStringList{QStringLiteral("-u"), user, QStringLiteral("--"),
                                        QStringLiteral(ZEZ_INSTANCE_HELPER)}
                                + args);
    }
    ~Helper()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(Bound)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QProcess &process() { return m_process; }
    // Output read so far, line by line.
    QStringList lines()
    {
        m_output += QString::fromLatin1(m_process.readAllStandardOutput());
        return m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
    QString m_output;
};

// The exit code of `instance_helper ask title`, run to its end.
int ask(const QString &title, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        const QString &user = {})
{
    Helper helper({QStringLiteral("ask"), title}, env, user);
    QProcess &p = helper.process();
    // This process has to answer meanwhile, so its events keep running.
    if (!QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, Bound))
        return -2;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The address of a socket file; none when the path does not fit.
std::optional<sockaddr_un> socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    return address;
}

// A caller on an editor's socket, speaking to it byte by byte; the connection
// ends with the object.
class RawCaller {
public:
    explicit RawCaller(const QString &path)
    {
        const std::optional<sockaddr_un> address = socketAddress(path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (address && m_fd >= 0
            && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawCaller()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawCaller(const RawCaller &) = delete;
    RawCaller &operator=(const RawCaller &) = delete;
    bool isConnected() const { return m_fd >= 0; }
    bool send(const QByteArray &bytes) const
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // What the editor sent so far.
    QByteArray reply()
    {
        readWhatCame();
        return m_reply;
    }
    // True once the editor has closed the connection.
    bool hungUp()
    {
        readWhatCame();
        return m_hungUp;
    }

private:
    void readWhatCame()
    {
        while (!m_hungUp) {
            char buffer[64];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                m_reply.append(buffer, int(n));
            else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                m_hungUp = true;
            else
                return;
        }
    }

    int m_fd = -1;
    QByteArray m_reply;
    bool m_hungUp = false;
};

// A stand-in, on the socket an editor answers on, for an editor with more
// callers than it holds: it hangs up without a word on as many calls as it is
// told and answers the calls after them. It stops with the object.
class BusyEditor {
public:
    BusyEditor(const QString &path, int hangUps) : m_path(QFile::encodeName(path)), m_hangUps(hangUps)
    {
        const std::optional<sockaddr_un> address = socketAddress(path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (!address || m_fd < 0
            || ::bind(m_fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0
            || ::listen(m_fd, 8) != 0)
            return;
        m_listening = true;
        m_thread = std::thread([this] { serve(); });
    }
    ~BusyEditor()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_listening)
            ::unlink(m_path.constData());
    }
    BusyEditor(const BusyEditor &) = delete;
    BusyEditor &operator=(const BusyEditor &) = delete;
    bool listening() const { return m_listening; }
    int calls() const { return m_calls; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            const int caller = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (caller < 0)
                continue;
            if (m_calls++ >= m_hangUps)
                answer(caller);
            ::close(caller);
        }
    }
    static void answer(int caller)
    {
        const timeval patience{5, 0};
        ::setsockopt(caller, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        QByteArray request;
        char buffer[64];
        ssize_t n = 0;
        while (!request.contains('\n') && (n = ::recv(caller, buffer, sizeof buffer, 0)) > 0)
            request.append(buffer, int(n));
        if (request == Request)
            ::send(caller, Reply.constData(), size_t(Reply.size()), MSG_NOSIGNAL);
    }

    QByteArray m_path;
    int m_hangUps;
    int m_fd = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_calls{0};
    std::thread m_thread;
};

// True when a socket stands at the path.
bool isSocket(const QString &path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The working folder of this process changed for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString &path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QString m_old;
};

// A socket file such as an editor that was killed leaves behind: bound, never
// listened on, not removed.
bool leaveStaleSocket(const QString &path)
{
    const std::optional<sockaddr_un> address = socketAddress(path);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0;
    ::close(fd);
    return bound;
}

// A process of another user (nobody unless named by id) that listens on a
// socket file and answers every caller as a running editor would. Needs root to
// become that user; the listener ends with the test.
class ForeignListener {
public:
    static constexpr uid_t NobodyId = 65534;

    explicit ForeignListener(const QString &path, uid_t user = NobodyId)
    {
        // The child only makes system calls: nothing of it allocates.
        const std::optional<sockaddr_un> address = socketAddress(path);
        int ready[2];
        if (!address || ::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            listenAs(user, *address, ready[1]);
        }
        ::close(ready[1]);
        char state = 0;
        m_listening = m_pid > 0 && ::read(ready[0], &state, 1) == 1 && state == 'L';
        ::close(ready[0]);
    }
    ~ForeignListener()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool listening() const { return m_listening; }

private:
    [[noreturn]] static void listenAs(uid_t user, const sockaddr_un &address, int ready)
    {
        ::alarm(60);   // never outlives a test that hangs
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::setgid(user) != 0 || ::setuid(user) != 0
            || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(fd, 8) != 0)
            ::_exit(1);
        if (::write(ready, "L", 1) != 1)
            ::_exit(1);
        for (;;) {
            const int caller = ::accept(fd, nullptr, nullptr);
            if (caller < 0)
                continue;
            char request[64];
            if (::read(caller, request, sizeof request) > 0
                && ::write(caller, Reply.constData(), size_t(Reply.size())) < 0)
                ::_exit(1);
            ::close(caller);
        }
    }

    pid_t m_pid = -1;
    bool m_listening = false;
};

}   // namespace

class TestInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void runningEditorAnswersUnderItsCaption_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("otherCaption");
        QTest::newRow("editable") << "0" << Title << ReadOnlyTitle;
        QTest::newRow("read-only") << "1" << ReadOnlyTitle << Title;
    }
    void runningEditorAnswersUnderItsCaption()
    {
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(QString, otherCaption);
        TestSupport::Folders folders;
        Helper helper({QStringLiteral("serve"), mode});
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("ready"), Bound);
        QVERIFY(!ActivateWindowTitled(otherCaption));
        QVERIFY(!helper.lines().contains("restored"));
        QVERIFY(ActivateWindowTitled(caption));
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("restored"), Bound);
    }

    // At start-up an editor looks for the document's caption in both modes.
    void secondEditorHandsOver_data()
    {
        QTest::addColumn<QString>("runningMode");
        QTest::newRow("running one editable") << "0";
        QTest::newRow("running one read-only") << "1";
    }
    void secondEditorHandsOver()
    {
        QFETCH(QString, runningMode);
        FrameworkFixture f(FrameworkFixture::named({"A"}), false);
        Helper helper({QStringLiteral("serve"), runningMode});
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("ready"), Bound);
        QSignalSpy exit(&f.editor, &ObjectEditor::exitRequested);
        bool readOnly = false;
        QVERIFY(!f.editor.document().OpenDocument(FrameworkFixture::Document, readOnly));
        QCOMPARE(exit.count(), 1);
        QVERIFY(f.editor.document().handedOver());
        QCOMPARE(f.tool.reads, 0);
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("restored"), Bound);
    }

    void editorWithADocumentAnswersAnotherProcess()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        QCOMPARE(f.editor.document().instanceCaption(), Title);
        f.window.showMinimized();
        QCOMPARE(ask(ReadOnlyTitle), 1);
        QVERIFY(f.window.isMinimized());
        QCOMPARE(ask(Title), 0);
        QVERIFY(!f.window.isMinimized());

        // An editor for another Win: folder edits another file and does not meet it.
        QProcessEnvironment elsewhere = QProcessEnvironment::systemEnvironment();
        elsewhere.insert(QStringLiteral("VELMORA_WIN"), f.folders.win() + QStringLiteral("/other"));
        QCOMPARE(ask(Title, elsewhere), 1);

        // The caption follows the read-only switch.
        f.editor.document().ReadOnlyCommand();
        QCOMPARE(ask(Title), 1);
        QCOMPARE(ask(ReadOnlyTitle), 0);

        // Without a document the editor takes no part.
        f.editor.document().CloseDocument();
        QVERIFY(f.editor.document().instanceCaption().isEmpty());
        QCOMPARE(ask(ReadOnlyTitle), 1);
        QCOMPARE(ask(Title + QStringLiteral(" - (untitled)")), 1);
    }

    void socketLeftByAKilledEditorIsTakenOver()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}), false);
        const QString path = instanceSocketPath(Title);
        QFile::remove(path);
        QVERIFY(leaveStaleSocket(path));
        QVERIFY(QFileInfo::exists(path));
        bool readOnly = false;
        QVERIFY(f.editor.document().OpenDocument(FrameworkFixture::Document, readOnly));
        QCOMPARE(f.tool.reads, 1);
        QCOMPARE(ask(Title), 0);
        f.editor.document().CloseDocument();
        QVERIFY(!QFileInfo::exists(path));
    }

    // A caller has about a second to say what it wants; one that says nothing, or
    // not all of its request, is dropped then, so that callers who never finish
    // cannot use up the editor's descriptors.
    void callerIsDroppedUnlessItAsks_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("answered");
        QTest::newRow("nothing") << QByteArray() << false;
        QTest::newRow("a word") << QByteArray("hello") << false;
        QTest::newRow("half the request") << Request.left(5) << false;
        QTest::newRow("another line") << QByteArray("hello\n") << false;
        QTest::newRow("a line too long") << QByteArray(200, 'x') << false;
        QTest::newRow("the request") << Request << true;
    }
    void callerIsDroppedUnlessItAsks()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, answered);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.window.showMinimized();
        RawCaller caller(instanceSocketPath(Title));
        QVERIFY(caller.isConnected());
        QVERIFY(caller.send(sent));
        QTRY_VERIFY_WITH_TIMEOUT(caller.hungUp(), Bound);
        QCOMPARE(caller.reply(), answered ? Reply : QByteArray());
        QCOMPARE(f.window.isMinimized(), !answered);
    }

    // An editor with more callers than it holds, or short of descriptors, hangs
    // up on a caller without a word: a second editor asks again for a few
    // seconds, and then gives up.
    void busyEditorIsAskedAgain_data()
    {
        QTest::addColumn<int>("hangUps");
        QTest::addColumn<bool>("answered");
        QTest::newRow("answers at once") << 0 << true;
        QTest::newRow("hangs up once") << 1 << true;
        QTest::newRow("hangs up three times") << 3 << true;
        QTest::newRow("hangs up on every call") << INT_MAX << false;
    }
    void busyEditorIsAskedAgain()
    {
        QFETCH(int, hangUps);
        QFETCH(bool, answered);
        TestSupport::Folders folders;
        BusyEditor editor(instanceSocketPath(Title), hangUps);
        QVERIFY(editor.listening());
        QCOMPARE(ActivateWindowTitled(Title), answered);
        if (answered)
            QCOMPARE(editor.calls(), hangUps + 1);
        else
            QVERIFY(editor.calls() > 1);
    }

    // An editor close to its descriptor limit keeps what is left for its own
    // work: it hangs up on a caller without an answer, and answers again once it
    // has descriptors to spare.
    void editorShortOfDescriptorsHangsUpUntilItHasThemAgain()
    {
        TestSupport::Folders folders;
        Helper helper({QStringLiteral("serve"), QStringLiteral("0"), QStringLiteral("short")});
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("ready"), Bound);
        RawCaller caller(instanceSocketPath(Title));
        QVERIFY(caller.isConnected());
        QVERIFY(caller.send(Request));
        QTRY_VERIFY_WITH_TIMEOUT(caller.hungUp(), Bound);
        QCOMPARE(caller.reply(), QByteArray());
        QVERIFY(!helper.lines().contains("restored"));
        helper.process().write("free\n");
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("freed"), Bound);
        QCOMPARE(ask(Title), 0);
        QTRY_VERIFY_WITH_TIMEOUT(helper.lines().contains("restored"), Bound);
    }

    // The socket stands in the user's runtime folder when the session names one
    // that is the user's own and that nobody else may write into. Anywhere else
    // another user could make the name first, so the temporary folder serves.
    void socketStandsInTheRuntimeFolderOfTheUser_data()
    {
        QTest::addColumn<QString>("setting");   // XDG_RUNTIME_DIR; "<folder>": the test's; "-": unset
        QTest::addColumn<QString>("made");   // what stands at the test's folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inRuntimeFolder");
        QTest::newRow("unset") << "-"
                               << "folder" << 0700 << false;
        QTest::newRow("empty") << ""
                               << "folder" << 0700 << false;
        QTest::newRow("own folder") << "<folder>"
                                    << "folder" << 0700 << true;
        QTest::newRow("own folder with a slash") << "<folder>/"
                                                 << "folder" << 0700 << true;
        QTest::newRow("own folder others may read") << "<folder>"
                                                    << "folder" << 0755 << true;
        QTest::newRow("the group may write into it") << "<folder>"
                                                     << "folder" << 0770 << false;
        QTest::newRow("everybody may write into it") << "<folder>"
                                                     << "folder" << 01777 << false;
        QTest::newRow("a folder of another user") << "<folder>"
                                                  << "foreign folder" << 0700 << false;
        QTest::newRow("a link to an own folder") << "<folder>"
                                                 << "link" << 0700 << false;
        QTest::newRow("a relative name") << "run"
                                         << "folder" << 0700 << false;
        QTest::newRow("missing") << "<folder>"
                                 << "nothing" << 0700 << false;
        QTest::newRow("a file") << "<folder>"
                                << "file" << 0700 << false;
    }
    void socketStandsInTheRuntimeFolderOfTheUser()
    {
        QFETCH(QString, setting);
        QFETCH(QString, made);
        QFETCH(int, mode);
        QFETCH(bool, inRuntimeFolder);
        if (made == "foreign folder" && ::getuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("run"));
        const QByteArray native = QFile::encodeName(folder);
        if (made == "link") {
            QVERIFY(QDir().mkdir(base.filePath(QStringLiteral("target"))));
            QVERIFY(QFile::link(base.filePath(QStringLiteral("target")), folder));
        } else if (made == "file") {
            QVERIFY(TestSupport::writeFile(folder, "not a folder"));
        } else if (made != "nothing") {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
            if (made == "foreign folder")
                QCOMPARE(::chown(native.constData(), ForeignListener::NobodyId, ForeignListener::NobodyId),
                         0);
        }
        const std::optional<QByteArray> value =
            setting == "-" ? std::nullopt
                           : std::optional(QString(setting).replace("<folder>", folder).toLocal8Bit());
        TestSupport::EnvironmentValue runtime("XDG_RUNTIME_DIR", value);
        WorkingFolder here(base.path());   // where the relative name leads

        FrameworkFixture f(FrameworkFixture::named({"A"}));
        const QString name = QLatin1Char('/') + instanceServerName(Title);
        const QString used = (inRuntimeFolder ? folder : QDir::tempPath()) + name;
        const QString unused = (inRuntimeFolder ? QDir::tempPath() : folder) + name;
        QCOMPARE(instanceSocketPath(Title), used);
        QVERIFY(isSocket(used));
        QVERIFY(!QFileInfo::exists(unused));
        QVERIFY(!QFileInfo::exists(base.filePath(QStringLiteral("target")) + name));
        // A second editor in the same session looks in the same place.
        QCOMPARE(ask(Title), 0);
        f.editor.document().CloseDocument();
        QVERIFY(!QFileInfo::exists(used));
    }

    // An editor started while the session had no runtime folder answers in the
    // temporary folder; a second editor started once there is one still finds it.
    void editorInTheTemporaryFolderIsFoundFromARuntimeFolder()
    {
        QTemporaryDir runtime;
        FrameworkFixture f(FrameworkFixture::named({"A"}), false);
        {
            TestSupport::EnvironmentValue none("XDG_RUNTIME_DIR", std::nullopt);
            bool readOnly = false;
            QVERIFY(f.editor.document().OpenDocument(FrameworkFixture::Document, readOnly));
            QVERIFY(isSocket(QDir::tempPath() + QLatin1Char('/') + instanceServerName(Title)));
        }
        TestSupport::EnvironmentValue set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QCOMPARE(instanceSocketPath(Title), runtime.filePath(instanceServerName(Title)));
        QCOMPARE(ask(Title), 0);
    }

    // Where the session has a runtime folder, another user cannot take an
    // editor's name first: a listener of another user on the name in the
    // temporary folder does not keep nobody's editor from answering, in its
    // runtime folder, nor a second editor of nobody from finding it there.
    void runtimeFolderKeepsTheNameFromOtherUsers()
    {
        if (::getuid() != 0)
            QSKIP("acting as other users needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
            QSKIP("runuser is not installed");
        const QString nobody = QStringLiteral("nobody");
        TestSupport::Folders folders;
        QTemporaryDir base;
        const QString runtime = base.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(runtime));
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        QCOMPARE(::chown(QFile::encodeName(runtime).constData(), ForeignListener::NobodyId,
                         ForeignListener::NobodyId),
                 0);
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);

        // The name nobody's editors answer under in the temporary folder, which
        // another user takes first.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        Helper where({QStringLiteral("where"), Title}, env, nobody);
        QVERIFY(where.process().waitForFinished(Bound));
        const QString taken = where.lines().value(0);
        QVERIFY2(taken.startsWith(QDir::tempPath() + QLatin1Char('/')), qPrintable(taken));
        QFile::remove(taken);
        ForeignListener squatter(taken, ForeignListener::NobodyId - 1);
        QVERIFY(squatter.listening());

        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        Helper editor({QStringLiteral("serve"), QStringLiteral("0")}, env, nobody);
        QTRY_VERIFY_WITH_TIMEOUT(editor.lines().contains("ready"), Bound);
        QCOMPARE(ask(Title, env, nobody), 0);
        QTRY_VERIFY_WITH_TIMEOUT(editor.lines().contains("restored"), Bound);
        QFile::remove(taken);
    }

    // Without a runtime folder the socket stands in the shared temporary folder,
    // where another user may make a socket at the name and answer as an editor
    // would: no editor takes it for a running one, so none hands over to it and
    // ends.
    void socketOfAnotherUserIsNoRunningEditor()
    {
        if (::getuid() != 0)
            QSKIP("acting as another user needs root");
        TestSupport::EnvironmentValue runtime("XDG_RUNTIME_DIR", std::nullopt);
        const QString path = instanceSocketPath(Title);
        QFile::remove(path);
        ForeignListener foreign(path);
        if (!foreign.listening())
            QSKIP("another user cannot make a socket in the temporary folder");
        QCOMPARE(ask(Title), 1);
        QFile::remove(path);
    }
};

QTEST_MAIN(TestInstance)
#include "tst_instance.moc"
