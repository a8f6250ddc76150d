// The stamp of a file, from stat(2).
#include "core/FileStamp.h"

#include "core/PosixCalls.h"

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const struct timespec &time)
{
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 2 s and 5 ns give
    // 2000000005.
    return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_nsec);
}

}   // namespace

FileStamp fileStampOf(const QString &path)
{
    FileStamp stamp;
    struct stat status { };
    const QByteArray native = PosixCalls::nativePath(path);
    // Every failure of stat, a denied folder included, gives the same all-default stamp as a
    // missing file.
    if (path.isEmpty() || ::stat(native.constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    // Setting the modified time back by utimensat still moves this one.
    stamp.changedNs = nanoseconds(status.st_ctim);
    return stamp;
}
