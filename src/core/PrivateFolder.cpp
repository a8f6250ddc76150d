// The user's own folder for private state: made 0700, used only while it is the
// user's and nobody else can write to it; its files written new and renamed into
// place, read only when they are the user's alone. The POSIX side, beside
// PosixFiles.cpp, every call relative to the folder's open descriptor.
#include "core/PrivateFolder.h"

#include "core/PosixCalls.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PosixCalls;

namespace {

// Rights for the group and others: none of them on a private file, no writing
// for them on the folder.
constexpr mode_t OthersAnyRight = S_IRWXG | S_IRWXO;
constexpr mode_t OthersWrite = S_IWGRP | S_IWOTH;

FileWriteError lastError()
{
    return FileWriteError{errno, {}};
}

// Makes the folder and those above it that are missing, each 0700; what stands
// already is left as it is (and looked at when the folder is opened).
void makeFolders(const QString &path)
{
    QString prefix;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix += QLatin1Char('/') + part;
        ::mkdir(nativePath(prefix).constData(), S_IRWXU);
    }
}

// Why a file of the folder is not the user's own; empty when it is.
QString notOwnFile(const struct stat &info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    if (info.st_nlink != 1)
        return QStringLiteral("it has a second name (a hard link)");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((info.st_mode & OthersAnyRight) != 0)
        return QStringLiteral("other users have rights to it");
    return QString();
}

PrivateFileRead readFailure(PrivateFileRead::Status status, const QString &reason)
{
    PrivateFileRead result;
    result.status = status;
    result.reason = reason;
    return result;
}

}   // namespace

QString PrivateFolder::userStateFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

PrivateFolder::PrivateFolder(const QString &path, bool create) : m_path(QDir::cleanPath(path))
{
    if (!QDir::isAbsolutePath(m_path)) {
        m_error = QStringLiteral("it is not an absolute path");
        return;
    }
    if (create)
        makeFolders(m_path);
    const int fd = noEintr([&] {
        return ::open(nativePath(m_path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0) {
        const int error = errno;
        // A link is refused as ENOTDIR or ELOOP, by what it leads to.
        struct stat named { };
        const bool link = ::lstat(nativePath(m_path).constData(), &named) == 0 && S_ISLNK(named.st_mode);
        m_error = link ? QStringLiteral("it is a symbolic link") : errorText(error);
        return;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        m_error = errorText(errno);
    else if (info.st_uid != ::geteuid())
        m_error = QStringLiteral("it belongs to another user");
    else if ((info.st_mode & OthersWrite) != 0)
        m_error = QStringLiteral("other users can write to it");
    if (!m_error.isEmpty()) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

PrivateFolder::~PrivateFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

PrivateFolder::PrivateFolder(PrivateFolder &&other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_error(std::move(other.m_error))
{
    other.m_fd = -1;
}

PrivateFolder &PrivateFolder::operator=(PrivateFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        other.m_fd = -1;
    }
    return *this;
}

FileWriteError PrivateFolder::write(const QString &name, const QByteArray &bytes) const
{
    if (m_fd < 0)
        return FileWriteError{0, m_error};
    // The new content goes into a file of its own first: a crash while it is
    // written leaves the old file whole.
    const QByteArray target = nativePath(name);
    const QByteArray fresh = nativePath(name + QStringLiteral(".new"));
    if (::unlinkat(m_fd, fresh.constData(), 0) != 0 && errno != ENOENT)
        return lastError();
    const int fd = createOwnFile(fresh, S_IRUSR | S_IWUSR, m_fd);
    if (fd < 0)
        return lastError();
    FileWriteError error{writeAllBytes(fd, bytes, 0), {}};
    if (!error.failed() && ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error.failed())
        error = lastError();
    // Renaming replaces what stands at the name, a link itself and never what it
    // leads to.
    if (!error.failed() && ::renameat(m_fd, fresh.constData(), m_fd, target.constData()) != 0)
        error = lastError();
    if (error.failed()) {
        ::unlinkat(m_fd, fresh.constData(), 0);
        return error;
    }
    ::fsync(m_fd);
    return {};
}

PrivateFileRead PrivateFolder::read(const QString &name, qint64 maxBytes) const
{
    using Status = PrivateFileRead::Status;
    if (m_fd < 0)
        return readFailure(Status::Failed, m_error);
    const QByteArray native = nativePath(name);
    struct stat named { };
    if (::fstatat(m_fd, native.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? PrivateFileRead{} : readFailure(Status::Failed, errorText(errno));
    // Nothing that is not the user's own file is opened: no link is followed, no
    // device opened, no pipe waited for.
    if (const QString why = notOwnFile(named); !why.isEmpty())
        return readFailure(Status::Refused, why);
    const Descriptor fd(noEintr(
        [&] { return ::openat(m_fd, native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    struct stat opened { };
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0) {
        const int error = errno;
        if (error == ELOOP)
            return readFailure(Status::Refused, QStringLiteral("it is a symbolic link"));
        return readFailure(Status::Failed, errorText(error));
    }
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return readFailure(Status::Refused, QStringLiteral("it was replaced while it was opened"));
    if (const QString why = notOwnFile(opened); !why.isEmpty())
        return readFailure(Status::Refused, why);
    if (opened.st_size > maxBytes)
        return readFailure(Status::Refused, QStringLiteral("it is larger than ") + QString::number(maxBytes)
                                                + QStringLiteral(" bytes"));
    PrivateFileRead result;
    result.status = Status::Read;
    result.bytes.resize(qsizetype(opened.st_size));
    qint64 done = 0;
    while (done < opened.st_size) {
        const ssize_t got = noEintr([&] {
            return ::pread(fd.get(), result.bytes.data() + done, size_t(opened.st_size - done), off_t(done));
        });
        if (got < 0)
            return readFailure(Status::Failed, errorText(errno));
        if (got == 0)
            return readFailure(Status::Failed, QStringLiteral("it ended before its size"));
        done += got;
    }
    return result;
}

FileWriteError PrivateFolder::remove(const QString &name) const
{
    if (m_fd < 0)
        return FileWriteError{0, m_error};
    if (::unlinkat(m_fd, nativePath(name).constData(), 0) != 0) {
        if (errno == ENOENT)
            return {};
        return lastError();
    }
    ::fsync(m_fd);
    return {};
}
