#pragma once
// Which file stands at a path and when it was last changed, by the system's
// account: a file written in place gets other times, one put in its place by a
// rename is another file, and one removed leaves no stamp. Two equal stamps tell
// that the file at the path was left as it was, without reading it.

#include <QString>
#include <QtGlobal>

struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    // The content's last change and the file's (a rename or a change of mode
    // included), in nanoseconds since the epoch.
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
               && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};

// The stamp of the file at `path`, a link followed; one that does not exist when
// nothing is there.
FileStamp fileStampOf(const QString &path);
