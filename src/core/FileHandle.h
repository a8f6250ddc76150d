#pragma once
// An open file and the read lock on it.
//
// The read lock is flock(LOCK_EX | LOCK_NB) on the open descriptor. It conflicts
// with other processes and with a second open in the same process, survives the
// closing of other descriptors of the same file, and is the lock that the flock(1)
// command takes, so a script can hold a file against the editor.

#include <QByteArray>
#include <QString>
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
    friend struct TAVfileOpener;   // the opening code, in PosixFiles.cpp
    int m_fd = -1;
    bool m_locked = false;
    QString m_path;
};

struct TAVfileOpenResult {
    TAVfileHandle handle;   // open on success
    bool readOnly = false;   // only reading granted (the lock is held elsewhere, or was not asked for)
    QString error;   // why the open failed
    bool ok() const { return handle.isOpen(); }
};

// Opens an existing file for reading and takes the read lock. When
// `withoutLock` is true, or the lock is held by someone else, the open still
// succeeds and reports readOnly.
TAVfileOpenResult TAVfileOpenReadLock(const QString &physicalPath, bool withoutLock = false);
// Opens an existing file for reading, without a lock.
TAVfileOpenResult TAVfileOpenReadOnly(const QString &physicalPath);
