// Copying one file with an overwrite policy, the two opens of a copy and deleting
// a file that is to be replaced. A write-protected file lets whoever copies free
// it and retry; every other failure is reported once, where it happens.
#include "core/FileCopy.h"

#include "core/FileOperations.h"
#include "core/SharedTexts.h"

#include <QFile>

namespace {

// The bits of a copy mode.
constexpr int CopyReplace = 2;
constexpr int CopyOnlyWhenNewer = 4;

QString writeProtectedText(const QString &path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" is write-protected.");
}

// Moves the source's bytes into the destination piece by piece. False, with the
// reason, when a read or a write falls short (a disk that is full, a file that
// shrank under us).
bool moveContent(QFile &source, QFile &destination, const std::function<void(qint64)> &chunkCopied,
                 QString &reason)
{
    qint64 left = source.size();
    while (left > 0) {
        const qint64 chunk = std::min(left, CopyChunkBytes);
        const QByteArray bytes = source.read(chunk);
        if (bytes.size() != chunk) {
            reason = source.errorString();
            return false;
        }
        // Written past the file's buffer, so that a full disk gives its own reason.
        if (const FileError error = writeRawBytes(destination, bytes); error.failed()) {
            reason = error.text();
            return false;
        }
        left -= chunk;
        if (chunkCopied)
            chunkCopied(chunk);
    }
    return true;
}

}   // namespace

QString notRegularText(const QString &path)
{
    return path + QStringLiteral(": not a regular file: skipped");
}

bool CopyOneFile(const QString &source, const QString &destination, FileCopyMode mode,
                 const CopyReporter &reporter)
{
    return CopyOneFile(source, destination, mode, reporter, {});
}

bool CopyOneFile(const QString &source, const QString &destination, FileCopyMode mode,
                 const CopyReporter &reporter, const std::function<void(qint64)> &chunkCopied)
{
    const int flags = int(mode);
    // A file copied onto itself, also by another spelling of its path, stays as it is:
    // replacing it would delete the source first.
    if (source.compare(destination, Qt::CaseInsensitive) == 0 || isSameFile(source, destination))
        return true;
    if (!FileExists(source)) {
        reporter.notice(QStringLiteral("The file ") + source + QStringLiteral(" does not exist."));
        return false;
    }
    // A pipe, socket or device would be waited on, or read without end; and an
    // existing destination is not given up for it.
    if (!isRegularFile(source)) {
        reporter.notice(notRegularText(source));
        return false;
    }
    const std::optional<qint64> sourceTime = fileTime(source);

    // A symbolic link at the destination counts as a file there, whether it leads
    // anywhere or not: it is kept as the mode keeps a file, or removed to be
    // replaced, and never written through.
    if (FileExists(destination) || isSymbolicLink(destination)) {
        const qint64 destinationTime = fileTime(destination).value_or(0);
        if ((flags & CopyOnlyWhenNewer) && destinationTime >= sourceTime.value_or(0))
            return true;
        if (!(flags & CopyReplace))
            return true;
        if (!DeleteFileRetry(destination, reporter))
            return false;
    }

    std::unique_ptr<QFile> from = OpenForCopyRead(source, reporter);
    if (!from)
        return false;
    std::unique_ptr<QFile> to = OpenForCopyWrite(destination, reporter, from.get());
    if (!to)
        return false;

    QString reason;
    if (!moveContent(*from, *to, chunkCopied, reason)) {
        // Half a file is worse than none: the destination goes.
        to.reset();
        deleteFile(destination);
        reporter.notice(QStringLiteral("The file ") + destination + QStringLiteral(" can not be written: ")
                        + reason);
        return false;
    }
    from.reset();
    to.reset();
    if (sourceTime)
        setFileTime(destination, *sourceTime);
    return true;
}

std::unique_ptr<QFile> OpenForCopyRead(const QString &physicalPath, const CopyReporter &reporter)
{
    FileError error;
    std::unique_ptr<QFile> file = openRawFile(physicalPath, FileAccess::Read, error);
    if (!file)
        reporter.notice(fileNotOpenedText(physicalPath, error.text()));
    return file;
}

std::unique_ptr<QFile> OpenForCopyWrite(const QString &physicalPath, const CopyReporter &reporter,
                                        const QFile *source)
{
    for (;;) {
        FileError error;
        std::unique_ptr<QFile> file = openRawFile(physicalPath, FileAccess::Replace, error, source);
        if (file)
            return file;
        if (!error.writeProtected()) {
            reporter.notice(fileNotOpenedText(physicalPath, error.text()));
            return nullptr;
        }
        if (!reporter.retry(writeProtectedText(physicalPath)))
            return nullptr;
    }
}

bool DeleteFileRetry(const QString &physicalPath, const CopyReporter &reporter)
{
    for (;;) {
        const bool existed = FileExists(physicalPath) || isSymbolicLink(physicalPath);
        FileError error = deleteFile(physicalPath);
        if (!error.failed())
            return true;
        if (existed) {
            // Opening the file shows whether the file itself is protected; when it
            // opens, the delete's own error is the one worth telling.
            FileError probe;
            if (!openRawFile(physicalPath, FileAccess::Update, probe))
                error = probe;
        }
        QString question;
        if (error.writeProtected())
            question = writeProtectedText(physicalPath);
        else if (!existed)
            return true;   // a file that is not there counts as deleted
        else
            question = QStringLiteral("The file(s) ") + physicalPath + QStringLiteral(" can not be deleted: ")
                       + error.text();
        if (!reporter.retry(question))
            return false;
    }
}
