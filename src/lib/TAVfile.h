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
#include <optional>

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
    friend struct TAVfileOpenResult;
    friend TAVfileOpenResult TAVfileOpenReadLock(const QString &, bool);
    friend TAVfileOpenResult TAVfileOpenReadOnly(const QString &);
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

bool TAVfileFileExists(const QString &physicalPath);

// File times (ordinals 2021, 2022): seconds since the epoch; nothing when the
// file cannot be read.
std::optional<qint64> TAVfileGetFileTime(const QString &physicalPath);
bool TAVfileSetFileTime(const QString &physicalPath, qint64 time);

// Path parts (ordinals 2028, 2030). Both '/' and '\' count as folder separators.
QString TAVfileFolderPart(const QString &path);    // text before the last separator
QString TAVfileFileNamePart(const QString &path);  // text after the last separator

// Starts a program detached, in the given working folder. A program that cannot be
// started is reported once with a notice that names it and the reason.
bool TAVfileStartApplication(const QString &program, const QStringList &arguments,
                             const QString &workingFolder);
