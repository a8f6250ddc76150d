#pragma once
// Files by path: existence, identity, raw opening, deletion and file times, with
// the platform's error numbers.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QFile;

// True when the path names a file (anything but a folder).
bool FileExists(const QString &physicalPath);
// True when the path names a regular file (through links): not a folder, pipe,
// socket or device.
bool isRegularFile(const QString &physicalPath);
// True when both paths name the same file on disk (also through links).
bool isSameFile(const QString &first, const QString &second);
// True when the path names a symbolic link, whether it leads anywhere or not.
bool isSymbolicLink(const QString &physicalPath);

// The platform's error number of a failed file operation, with what the callers
// need to know of it. Number 0 is success.
struct FileError {
    int number = 0;
    bool failed() const { return number != 0; }
    // Access denied, or the path can not be used as a file (a folder, a read-only
    // file system, a program that is running): the user may free it and retry.
    bool writeProtected() const;
    QString text() const;   // the platform's message text
};

// Opens a file for its raw bytes. Only a regular file opens (a folder gives
// EISDIR, anything else ENXIO), and the open never waits for a pipe's other end.
enum class FileAccess {
    Read,   // reading only; the file must exist
    Update,   // reading and writing; the file must exist and keeps its content
    Replace,   // reading and writing; created when missing, emptied when it exists,
    // so that what is written replaces the old content wholly. Never through a
    // link: a symbolic link at the name gives ELOOP, a file with a second name
    // EMLINK, and neither is touched.
};
// With Replace and `permissionsLike`, the file is created with the permissions
// of that open file (less the umask), and an existing one loses those the other
// lacks, so that it is never readable by more than that file is.
std::unique_ptr<QFile> openRawFile(const QString &physicalPath, FileAccess access, FileError &error,
                                   const QFile *permissionsLike = nullptr);
// Writes all of the bytes at the position of a file opened by openRawFile, past
// its buffer; the platform's reason when the disk or the file's size limit stops
// it.
FileError writeRawBytes(QFile &file, const QByteArray &bytes);
// Deletes a file (never a folder).
FileError deleteFile(const QString &physicalPath);

// A file's last-modified time, which decides whether a copy replaces an older
// file: seconds since the epoch; nothing when the file cannot be read.
std::optional<qint64> fileTime(const QString &physicalPath);
bool setFileTime(const QString &physicalPath, qint64 time);
