#pragma once
// Copying one file with an overwrite policy, the two opens of a copy and deleting
// a file that is to be replaced. A write-protected file lets the user free it and
// retry; every other failure is reported once, with a notice, where it happens.

#include <QString>
#include <functional>
#include <memory>

class QFile;

// Copy flags: 0 keep an existing destination, 2 replace it, 6 replace it only when
// the source is newer.
bool CopyOneFile(const QString &source, const QString &destination, int flags);
// The largest piece a copy moves at once.
constexpr qint64 CopyChunkBytes = 30000;
// As above, and tells `chunkCopied` the size of each piece moved (for progress).
bool CopyOneFile(const QString &source, const QString &destination, int flags,
                 const std::function<void(qint64)> &chunkCopied);
std::unique_ptr<QFile> OpenForCopyRead(const QString &physicalPath);
std::unique_ptr<QFile> OpenForCopyWrite(const QString &physicalPath);
bool DeleteFileRetry(const QString &physicalPath);
