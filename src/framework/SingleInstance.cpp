// The one-instance rule over a local socket with user-only access.
#include "SingleInstance.h"

#include "LogicalPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const QByteArray Request = "activate\n";
const QByteArray Reply = "activated\n";
constexpr int ConnectMs = 1000;
constexpr int ReplyMs = 5000;

QString userId()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// True when the peer of a connected socket runs as this user. The socket file
// already admits this user only; this checks the other end as well.
bool peerIsSameUser(QLocalSocket *socket)
{
#if defined(Q_OS_LINUX)
    struct ucred cred { };
    socklen_t size = sizeof cred;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// True when an editor answers on the name (a live socket, not a stale file).
bool someoneListens(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    return probe.waitForConnected(ConnectMs);
}

// The Win: folder in one spelling for every way of naming it: a trailing "/", "."
// and ".." parts and symbolic links make no other folder.
QString canonicalWinFolder()
{
    const QString folder = aliasFolder(QStringLiteral("Win"));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

}   // namespace

QString instanceServerName(const QString &caption)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(caption.toUtf8());
    hash.addData(QByteArray(1, '\0'));
    hash.addData(canonicalWinFolder().toUtf8());
    return QStringLiteral("velmora-window-") + userId() + QLatin1Char('-')
           + QString::fromLatin1(hash.result().toHex().left(32));
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    stop();
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::listen(const QString &caption)
{
    if (caption == m_caption && isListening())
        return;
    stop();
    m_caption = caption;
    const QString name = instanceServerName(caption);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(name))
        return;
    // A socket file left behind by an editor that ended abnormally is taken over;
    // one that still answers belongs to a running editor and stays.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && !someoneListens(name)) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return;
    }
    qWarning("Could not answer other instances under %s: %s", qPrintable(name),
             qPrintable(m_server->errorString()));
}

void SingleInstance::stop()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_caption.clear();
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        if (socket->canReadLine())
            answer(socket);
    }
}

void SingleInstance::answer(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(64);
    if (line != Request) {
        socket->abort();
        return;
    }
    emit activationRequested();
    socket->write(Reply);
    socket->flush();
    socket->disconnectFromServer();
}

bool ActivateWindowTitled(const QString &title)
{
    QLocalSocket socket;
    socket.connectToServer(instanceServerName(title));
    if (!socket.waitForConnected(ConnectMs))
        return false;
    socket.write(Request);
    if (!socket.waitForBytesWritten(ConnectMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(ReplyMs))
            return false;
    }
    return socket.readLine(64) == Reply;
}
