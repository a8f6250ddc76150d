/*
 * Gives tests surroundings they control: folders of their own, raw access to files, a disk that
 * runs full and a pipe that cannot hang the run. Folders swaps environment variables, SmallDisk
 * mounts a tmpfs and FileSizeLimit lowers a process limit for as long as the object lives, so
 * objects that change the same state must end in reverse order of their making.
 */
#include "support/FileSupport.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace TestSupport {

QString fixture(const QString &name)
{
    return QStringLiteral(ZEZ_FIXTURES) + QLatin1Char('/') + name;
}

Folders::Folders()
{
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so
    // presence is noted apart; the destructor needs it to choose between setting and unsetting.
    m_hadWin = qEnvironmentVariableIsSet("VELMORA_WIN");
    m_hadProd = qEnvironmentVariableIsSet("VELMORA_PROD");
    m_oldWin = qgetenv("VELMORA_WIN");
    m_oldProd = qgetenv("VELMORA_PROD");
    m_hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    m_oldState = qgetenv("XDG_STATE_HOME");
    QDir(m_dir.path()).mkpath(QStringLiteral("Win"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Prod/System"));
    qputenv("VELMORA_WIN", win().toLocal8Bit());
    qputenv("VELMORA_PROD", prod().toLocal8Bit());
    qputenv("XDG_STATE_HOME", state().toLocal8Bit());
}

Folders::~Folders()
{
    if (m_hadWin)
        qputenv("VELMORA_WIN", m_oldWin);
    else
        qunsetenv("VELMORA_WIN");
    if (m_hadProd)
        qputenv("VELMORA_PROD", m_oldProd);
    else
        qunsetenv("VELMORA_PROD");
    if (m_hadState)
        qputenv("XDG_STATE_HOME", m_oldState);
    else
        qunsetenv("XDG_STATE_HOME");
}

QString Folders::win() const
{
    return m_dir.path() + QStringLiteral("/Win");
}
QString Folders::prod() const
{
    return m_dir.path() + QStringLiteral("/Prod");
}
QString Folders::state() const
{
    return m_dir.path() + QStringLiteral("/State");
}

QString Folders::seedWin(const QString &fixtureName, const QString &asName) const
{
    QString target = win() + QLatin1Char('/') + asName;
    QFile::remove(target);
    QFile::copy(fixture(fixtureName), target);
    // The copy takes over the fixture's permissions; from a read-only source tree it would not be
    // writable.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readStart(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(bytes);
}

bool writeSparseFile(const QString &path, const QByteArray &bytes, qint64 size)
{
    // writeFile has closed its file by the time truncate runs, so the bytes are in place before
    // the length is set. A size below bytes.size() would cut them.
    return writeFile(path, bytes) && ::truncate(QFile::encodeName(path).constData(), off_t(size)) == 0;
}

FileState fileState(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // The inode shows a file replaced by another with the same bytes. Seconds and nanoseconds join
    // in one number: 2 s and 5 ns give 2000000005.
    return FileState{readFile(path), quint64(info.st_ino),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

QByteArray profileOf(char letter, int lines)
{
    QByteArray bytes = "[Device]\r\n";
    for (int n = 0; n < lines; ++n)
        bytes += "Line" + QByteArray::number(n) + "=" + QByteArray(40, letter) + "\r\n";
    return bytes;
}

SmallDisk::SmallDisk(int kilobytes)
{
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), m_dir.path()});
    if (!mount.waitForFinished(20000) || mount.exitStatus() != QProcess::NormalExit
        || mount.exitCode() != 0) {
        m_why = QStringLiteral("a small tmpfs cannot be mounted here: ")
                + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() + mount.errorString();
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // Runs before m_dir is destroyed, so that the file system is detached when QTemporaryDir
    // removes the folder.
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
}

QString SmallDisk::filler() const
{
    return m_dir.path() + QStringLiteral("/filler");
}

bool SmallDisk::fill()
{
    QFile file(filler());
    // Append lets a second fill() go on after free(), and Unbuffered hands each block straight to
    // the system, so the loop sees a short or failed write at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (file.write(block) == block.size()) { }
    file.close();
    // The loop ends on any write error, so the free space decides; freeBytes() gives -1 when it
    // fails, which counts as not full.
    return freeBytes() == 0;
}

bool SmallDisk::free(qint64 bytes)
{
    return QFile::resize(filler(), std::max<qint64>(0, QFileInfo(filler()).size() - bytes));
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // An unlimited value survives the trip through qint64: RLIM_INFINITY becomes -1 here and turns
    // back in the destructor.
    m_saved = qint64(limit.rlim_cur);
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_set)
        return;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_saved);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

PipeWatchdog::PipeWatchdog(const QString &path, int seconds) : m_native(QFile::encodeName(path))
{
    m_made = ::mkfifo(m_native.constData(), 0600) == 0;
    if (!m_made)
        return;
    m_thread = std::thread([this, seconds] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stopping; }))
            return;
        m_timedOut = true;
        while (!m_stopping) {
            // Opening a pipe for both reading and writing does not block on Linux, which matters
            // as the mutex is held here. It lets a blocked open of either end return, and the
            // close then gives a blocked reader end of file.
            const int other = ::open(m_native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (other >= 0)
                ::close(other);
            m_stopped.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopping; });
        }
    });
}

PipeWatchdog::~PipeWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the thread cannot miss it between testing the predicate and
        // starting to wait.
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool lockWaitedFor(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // "1: -> FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF" for a waiter.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // The colon and the blank around the number keep inode 456 from matching 123456.
        if (line.contains("->") && line.contains(inode))
            return true;
    }
    return false;
}

}   // namespace TestSupport
