// The one-instance rule over a local socket with user-only access.
#include "desktop/SingleInstance.h"

#include "core/LogicalPaths.h"
#include "core/PosixCalls.h"
#include "core/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray Request = "activate\n";
const QByteArray Reply = "activated\n";
// How long a connection may take, how long a call may take in all (a busy
// editor that hung up asked again within it), and the wait before asking again.
constexpr int ConnectMs = 1000;
constexpr int CallMs = 5000;
constexpr int RetryMs = 50;
// The longest line either side reads.
constexpr int LineLimit = 64;
// How long a caller has to ask, how many callers an editor holds at once, how
// many calls it takes before it lets other events run, and how long it waits
// before it takes calls again while it is short of descriptors.
constexpr int CallerMs = 1000;
constexpr size_t MaxCallers = 16;
constexpr int AcceptBatch = 64;
constexpr int PauseMs = 250;
// The descriptors below the process's limit that a call never takes: they are
// kept for the editor's own work, a save above all.
constexpr rlim_t ReserveDescriptors = 32;

using PosixCalls::noEintr;

// The session's runtime folder when it is one of this user's own that nobody
// else may write into (PrivateFolder's rule, a symbolic link refused, which
// someone could turn elsewhere), so that no other user can make a name there
// first; else empty.
QString runtimeFolder()
{
    const PrivateFolder runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"), false);
    return runtime.isOpen() ? runtime.path() : QString();
}

// The folder an editor answers in: the runtime folder, else the temporary
// folder, which is open to every user.
QString socketFolder()
{
    const QString runtime = runtimeFolder();
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// The socket files a second editor tries for a name, in turn: where it would
// answer itself, and the temporary folder, where an editor started before the
// session's runtime folder was made answers.
QList<QByteArray> searchedPaths(const QString &name)
{
    QList<QByteArray> paths;
    for (const QString &folder : {socketFolder(), QDir::tempPath()}) {
        const QByteArray path = PosixCalls::nativePath(folder + QLatin1Char('/') + name);
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

// The address of a socket file; false when the path does not fit.
bool socketAddress(const QByteArray &path, sockaddr_un &address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// True when the peer of a connected socket runs as this user. The socket file
// already admits this user only; this checks the other end as well.
bool peerIsSameUser(int socket)
{
#if defined(Q_OS_LINUX)
    struct ucred cred { };
    socklen_t size = sizeof cred;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(socket, &uid, &gid) == 0 && uid == ::getuid();
#endif
}

// True when the process is short of descriptors, judged by one it has just been
// given: the system hands out the lowest free number, so every one below it is
// taken.
bool descriptorsShort(int descriptor)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    return rlim_t(descriptor) + ReserveDescriptors >= limit.rlim_cur;
}

// Waits until the socket is ready for `events` or the deadline passes.
bool waitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd entry{socket, events, 0};
    for (;;) {
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        const int n = ::poll(&entry, 1, left);
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to the name, or -1 when nobody answers on it in time or
// the one who answers is another user: the temporary folder is open to every
// user, and a socket planted at the name must not pass for a running editor.
int connectTo(const QByteArray &path, int timeoutMs)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    const int socket = newSocket();
    if (socket < 0)
        return -1;
    const QDeadlineTimer deadline(timeoutMs);
    const auto connected = [socket] {
        if (peerIsSameUser(socket))
            return socket;
        ::close(socket);
        return -1;
    };
    for (;;) {
        if (noEintr([&] { return ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address); })
            == 0)
            return connected();
        // A full queue of an editor still busy: it may take the call shortly.
        if (errno == EAGAIN && !deadline.hasExpired()) {
            QThread::msleep(10);
            continue;
        }
        if (errno == EINPROGRESS && waitFor(socket, POLLOUT, deadline)) {
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                return connected();
        }
        ::close(socket);
        return -1;
    }
}

// True when an editor answers on the name (a live socket, not a stale file).
bool someoneListens(const QByteArray &path)
{
    const int socket = connectTo(path, ConnectMs);
    if (socket < 0)
        return false;
    ::close(socket);
    return true;
}

// A bound, listening socket on the path, or -1 with errno set.
int listenOn(const QByteArray &path)
{
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int socket = newSocket();
    if (socket < 0)
        return -1;
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(socket);
        errno = error;
        return -1;
    }
    // Read and write access, which a connection needs, for this user alone.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        const int error = errno;
        ::close(socket);
        ::unlink(path.constData());
        errno = error;
        return -1;
    }
    return socket;
}

// The Win: folder in one spelling for every way of naming it: a trailing "/", "."
// and ".." parts and symbolic links make no other folder.
QString canonicalWinFolder()
{
    const QString folder = aliasFolder(QStringLiteral("Win"));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// How one call to a running editor ended.
enum class Call { Answered, HungUp, Failed };

// True when the error of a send or receive says that the other end closed.
bool closedByPeer(int error)
{
    return error == EPIPE || error == ECONNRESET;
}

// One call to the editor answering under the name, asking it to come to the
// front, within the deadline: answered; hung up without a word; or failed
// (nobody answers on the name, another user does, or no answer in time).
Call callOnce(const QByteArray &path, const QDeadlineTimer &deadline)
{
    const int socket = connectTo(path, int(std::clamp<qint64>(deadline.remainingTime(), 0, ConnectMs)));
    if (socket < 0)
        return Call::Failed;
    const auto ended = [socket](Call call) {
        ::close(socket);
        return call;
    };
    qsizetype sent = 0;
    while (sent < Request.size()) {
        const ssize_t n = noEintr([&] {
            return ::send(socket, Request.constData() + sent, size_t(Request.size() - sent), MSG_NOSIGNAL);
        });
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EAGAIN && waitFor(socket, POLLOUT, deadline))
            continue;
        return ended(n < 0 && closedByPeer(errno) ? Call::HungUp : Call::Failed);
    }
    QByteArray line;
    while (!line.contains('\n') && line.size() < LineLimit) {
        char buffer[LineLimit];
        const ssize_t n = noEintr([&] { return ::recv(socket, buffer, sizeof buffer, 0); });
        if (n > 0) {
            line.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EAGAIN && waitFor(socket, POLLIN, deadline))
            continue;
        if (line.isEmpty() && (n == 0 || closedByPeer(errno)))
            return ended(Call::HungUp);
        break;
    }
    return ended(line.left(line.indexOf('\n') + 1) == Reply ? Call::Answered : Call::Failed);
}

}   // namespace

// One caller on an accepted connection: its request line is read as it comes;
// the request answered, anything else, or a second's silence ends the call.
class SingleInstance::Caller : public QObject {
public:
    Caller(int socket, SingleInstance &instance)
        : QObject(&instance),
          m_instance(instance),
          m_socket(socket),
          m_notifier(socket, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Caller::read);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            // What came in meanwhile still counts.
            read();
            end();
        });
        m_deadline.setSingleShot(true);
        m_deadline.start(CallerMs);
        // A caller usually asks at once: its request is there already.
        read();
    }
    ~Caller() override { hangUp(); }
    bool hasEnded() const { return m_socket < 0; }

    // Closes the connection now; the object goes once control is back in the
    // event loop.
    void end()
    {
        if (hangUp())
            deleteLater();
    }

private:
    // False when the connection was closed already.
    bool hangUp()
    {
        if (m_socket < 0)
            return false;
        m_notifier.setEnabled(false);
        m_deadline.stop();
        ::close(m_socket);
        m_socket = -1;
        return true;
    }

    void read()
    {
        if (m_socket < 0)
            return;
        char buffer[LineLimit];
        const ssize_t n = noEintr([&] { return ::recv(m_socket, buffer, sizeof buffer, 0); });
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n > 0)
            m_line.append(buffer, n);
        const qsizetype lineEnd = m_line.indexOf('\n');
        if (n > 0 && lineEnd < 0 && m_line.size() < LineLimit)
            return;
        if (lineEnd >= 0 && m_line.left(lineEnd + 1) == Request) {
            emit m_instance.activationRequested();
            noEintr([&] { return ::send(m_socket, Reply.constData(), size_t(Reply.size()), MSG_NOSIGNAL); });
        }
        end();
    }

    SingleInstance &m_instance;
    int m_socket;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    QByteArray m_line;
};

QString instanceServerName(const QString &caption)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(caption.toUtf8());
    hash.addData(QByteArray(1, '\0'));
    hash.addData(canonicalWinFolder().toUtf8());
    return QStringLiteral("velmora-window-") + QString::number(::getuid()) + QLatin1Char('-')
           + QString::fromLatin1(hash.result().toHex().left(32));
}

QString instanceSocketPath(const QString &caption)
{
    return socketFolder() + QLatin1Char('/') + instanceServerName(caption);
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

SingleInstance::~SingleInstance()
{
    stop();
}

void SingleInstance::listen(const QString &caption)
{
    if (caption == m_caption && isListening())
        return;
    stop();
    m_caption = caption;
    const QByteArray path = PosixCalls::nativePath(instanceSocketPath(caption));
    int socket = listenOn(path);
    // A socket file left behind by an editor that ended abnormally is taken over;
    // one that still answers belongs to a running editor and stays.
    if (socket < 0 && errno == EADDRINUSE && !someoneListens(path)) {
        ::unlink(path.constData());
        socket = listenOn(path);
    }
    if (socket < 0) {
        qWarning("Could not answer other instances at %s: %s", path.constData(), std::strerror(errno));
        return;
    }
    m_socket = socket;
    m_path = path;
    m_notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SingleInstance::accept);
}

void SingleInstance::stop()
{
    // A call made to the caption this editor answered under is not answered any more.
    for (const QPointer<Caller> &caller : m_callers) {
        if (caller)
            caller->end();
    }
    m_callers.clear();
    m_resume.stop();
    if (m_socket >= 0) {
        m_notifier.reset();
        ::close(m_socket);
        ::unlink(m_path.constData());
        m_socket = -1;
        m_path.clear();
    }
    m_caption.clear();
}

void SingleInstance::accept()
{
    // A few calls at a time: a stream of them does not hold up the window.
    for (int taken = 0; taken < AcceptBatch; ++taken) {
        const int socket =
            noEintr([&] { return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); });
        if (socket < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // A caller that gave up before it was taken.
            if (errno == ECONNABORTED)
                continue;
            // Out of descriptors (EMFILE, ENFILE) or memory: the call stays
            // queued and the socket readable, so trying again at once would only
            // spin.
            pauseAccepting();
            return;
        }
        if (!peerIsSameUser(socket)) {
            ::close(socket);
            continue;
        }
        // The editor needs its last descriptors more than a caller does, who may
        // ask again.
        if (descriptorsShort(socket)) {
            ::close(socket);
            pauseAccepting();
            return;
        }
        admit(socket);
    }
}

void SingleInstance::admit(int socket)
{
    auto *caller = new Caller(socket, *this);
    if (caller->hasEnded())
        return;
    m_callers.emplace_back(caller);
    const auto gone = [](const QPointer<Caller> &c) { return !c || c->hasEnded(); };
    m_callers.erase(std::remove_if(m_callers.begin(), m_callers.end(), gone), m_callers.end());
    // Beyond the limit the caller that has waited longest makes room: a second
    // editor that has just started asks at once, so it is among the newest.
    while (m_callers.size() > MaxCallers) {
        m_callers.front()->end();
        m_callers.pop_front();
    }
}

void SingleInstance::pauseAccepting()
{
    m_notifier->setEnabled(false);
    m_resume.start(PauseMs);
}

bool ActivateWindowTitled(const QString &title)
{
    const QList<QByteArray> paths = searchedPaths(instanceServerName(title));
    const QDeadlineTimer deadline(CallMs);
    for (;;) {
        bool hungUp = false;
        for (const QByteArray &path : paths) {
            const Call call = callOnce(path, deadline);
            if (call == Call::Answered)
                return true;
            hungUp = hungUp || call == Call::HungUp;
        }
        if (!hungUp || deadline.hasExpired())
            return false;
        // An editor busy with many callers, or short of descriptors, hung up
        // without an answer: it takes calls again shortly.
        QThread::msleep(RetryMs);
    }
}
