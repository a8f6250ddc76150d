#pragma once
// Files, the read lock and starting programs.
//
// The read lock is flock(LOCK_EX | LOCK_NB) on the open descriptor. It conflicts
// with other processes and with a second open in the same process, survives the
// closing of other descriptors of the same file, and is the lock that the flock(1)
// command takes, so a script can hold a file against the editor.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QFile;
struct TAVfileOpenResult;

// An open file. Closing is the destructor (TAVfileClose); moving hands it on.
class TAVfileHandle {
public:
    TAVfileHandle() = default;
    ~TAVfileHandle();
    TAVfileHandle(TAVfileHandle &&other) noexcept;
    TAVfileHandle &operator=(TAVfileHandle &&other) noexcept;
    TAVfileHandle(const TAVfileHandle &) = delete;
    TAVfileHandle &operator=(const TAVfileHandle &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // True when the read lock is held; false when only reading was granted.
    bool isLocked() const { return m_locked; }
    const QString &path() const { return m_path; }
    // The whole content from the start; nothing on a read error.
    std::optional<QByteArray> readAll() const;
    void close();   // TAVfileClose

private:
    friend struct TAVfileOpener;   // the opening code, in TAVfile.cpp
    int m_fd = -1;
    bool m_locked = false;
    QString m_path;
};

struct TAVfileOpenResult {
    TAVfileHandle handle;   // open on success
    bool readOnly = false;  // only reading granted (the lock is held elsewhere, or was not asked for)
    QString error;          // why the open failed
    bool ok() const { return handle.isOpen(); }
};

// Opens an existing file for reading and takes the read lock. When
// `withoutLock` is true, or the lock is held by someone else, the open still
// succeeds and reports readOnly.
TAVfileOpenResult TAVfileOpenReadLock(const QString &physicalPath, bool withoutLock = false);
// Opens an existing file for reading, without a lock.
TAVfileOpenResult TAVfileOpenReadOnly(const QString &physicalPath);

// True when the path names a file (anything but a folder).
bool TAVfileFileExists(const QString &physicalPath);
// True when both paths name the same file on disk (also through links).
bool TAVfileSameFile(const QString &first, const QString &second);

// The platform's error number of a failed file operation, with what the callers
// need to know of it. Number 0 is success.
struct TAVfileError {
    int number = 0;
    bool failed() const { return number != 0; }
    // Access denied, or the path can not be used as a file (a folder, a read-only
    // file system, a program that is running): the user may free it and retry.
    bool writeProtected() const;
    QString text() const;   // the platform's message text
};

// Opens a file for its raw bytes.
enum class TAVfileAccess {
    Read,      // reading only; the file must exist
    Update,    // reading and writing; the file must exist and keeps its content
    Replace,   // reading and writing; created when missing, emptied when it exists,
               // so that what is written replaces the old content wholly
};
std::unique_ptr<QFile> TAVfileOpenRaw(const QString &physicalPath, TAVfileAccess access,
                                      TAVfileError &error);
// Deletes a file (never a folder).
TAVfileError TAVfileDelete(const QString &physicalPath);

// File times (ordinals 2021, 2022): seconds since the epoch; nothing when the
// file cannot be read.
std::optional<qint64> TAVfileGetFileTime(const QString &physicalPath);
bool TAVfileSetFileTime(const QString &physicalPath, qint64 time);

// Path parts (ordinals 2028, 2030). Both '/' and '\' count as folder separators.
// A path without a separator is all file name. The folder part never ends in a
// separator ("/x" gives ""), so folder part + "/" + file-name part gives the path
// back.
QString TAVfileFolderPart(const QString &path);    // text before the last separator
QString TAVfileFileNamePart(const QString &path);  // text after the last separator

// Starts a program detached, in the given working folder, with the arguments as
// they are (no shell). A program that cannot be started is reported once with a
// notice that names it and the reason. True when it started.
bool TAVfileStartApplication(const QString &program, const QStringList &arguments,
                             const QString &workingFolder);
