#pragma once
// Copying one file with an overwrite policy, the two opens of a copy and deleting
// a file that is to be replaced. A write-protected file lets whoever copies free
// it and retry; every other failure is reported once, where it happens. How a
// problem is told (a message box, a line on standard error) is the caller's: it
// hands a CopyReporter.

#include "core/FileCopyMode.h"

#include <QString>
#include <functional>
#include <memory>

class QFile;

// Where a copy tells its problems: `notice` one that needs no answer, `retry` a
// question whether to try again (true) or give up (false).
struct CopyReporter {
    std::function<void(const QString &)> notice;
    std::function<bool(const QString &)> retry;
};

// True when the destination holds the source's content afterwards, or was kept as
// the mode asks. Only a regular file is copied: any other source (a pipe, a
// device) is not opened, and is named with notRegularText. A symbolic link at the
// destination, dangling or not, stands for an existing file: it is kept where the
// mode keeps one, or else removed and replaced by the copy; nothing is ever
// written through it. The copy is a new file with the source's permissions less
// the umask, so that it is never readable by more than the source is.
[[nodiscard]] bool CopyOneFile(const QString &source, const QString &destination, FileCopyMode mode,
                               const CopyReporter &reporter);
// The largest piece a copy moves at once.
constexpr qint64 CopyChunkBytes = 30000;
// As above, and tells `chunkCopied` the size of each piece moved (for progress).
[[nodiscard]] bool CopyOneFile(const QString &source, const QString &destination, FileCopyMode mode,
                               const CopyReporter &reporter, const std::function<void(qint64)> &chunkCopied);
// "<path>: not a regular file: skipped".
QString notRegularText(const QString &path);
std::unique_ptr<QFile> OpenForCopyRead(const QString &physicalPath, const CopyReporter &reporter);
// Opens the destination of a copy to replace its content, never through a link
// (FileAccess::Replace), with the permissions of the source when it is given.
std::unique_ptr<QFile> OpenForCopyWrite(const QString &physicalPath, const CopyReporter &reporter,
                                        const QFile *source = nullptr);
bool DeleteFileRetry(const QString &physicalPath, const CopyReporter &reporter);
