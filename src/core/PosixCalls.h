#pragma once
// Small helpers of the POSIX side of the library (PosixFiles.cpp,
// PosixRewrite.cpp): native paths, error texts, the retry of an interrupted
// system call, and the creation of a file of the editor's own beside the file it
// edits.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PosixCalls {

inline QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

inline QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Retries a system call that a signal interrupted.
template <typename Call> auto noEintr(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// Writes all bytes, at the offset when one is given, else at the descriptor's
// position; a short write is continued. 0, or the errno of the failure (ENOSPC
// when the system takes nothing and gives no reason).
inline int writeAllBytes(int fd, QByteArrayView bytes, qint64 offset = -1)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const char *data = bytes.data() + done;
        const auto left = size_t(bytes.size() - done);
        const ssize_t wrote = noEintr([&] {
            return offset < 0 ? ::write(fd, data, left) : ::pwrite(fd, data, left, off_t(offset + done));
        });
        if (wrote < 0)
            return errno;
        if (wrote == 0)
            return ENOSPC;
        done += wrote;
    }
    return 0;
}

// Creates a new file of the editor's own for writing: created exclusively and
// never through a link, so that nothing planted at the name (a link to a file
// elsewhere, a pipe, a second name of another file) is written or waited for,
// and checked to be a regular file of one link. A relative name is taken in the
// folder open as `folder`, by default the working folder. The descriptor, or -1
// with errno set (EEXIST when the name is taken).
inline int createOwnFile(const QByteArray &native, mode_t mode, int folder = AT_FDCWD)
{
    const int fd = noEintr([&] {
        return ::openat(folder, native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        mode);
    });
    if (fd < 0)
        return -1;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// Renames a file without ever replacing what stands at the new name (EEXIST).
inline int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return -1;
    // A file system that cannot rename so: the name is looked at first.
    struct stat taken { };
    if (::lstat(to.constData(), &taken) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.constData(), to.constData());
}

// A descriptor that is closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}   // namespace PosixCalls
