#pragma once
// Shared helpers of the test executables that need nothing beyond Qt Core: fixture
// files, a Win: and Prod: folder pair of their own, environment variables set for
// a while, reading and writing files, a full disk and the locks other processes
// wait for.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace TestSupport {

// The fixture file's path in the source tree.
QString fixture(const QString &name);

// A fresh Win: and Prod: folder pair in a temporary folder, set as VELMORA_WIN and
// VELMORA_PROD for the life of the object, and a state folder of their own beside
// them as XDG_STATE_HOME, where an editor keeps its unsaved changes.
class Folders {
public:
    Folders();
    ~Folders();
    bool isValid() const { return m_dir.isValid(); }
    QString win() const;
    QString prod() const;
    QString state() const;
    // Copies a fixture into Win: under the given name; returns the new path.
    QString seedWin(const QString &fixtureName, const QString &asName = QStringLiteral("VEZuzi.Ini")) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldWin, m_oldProd, m_oldState;
    bool m_hadWin = false, m_hadProd = false, m_hadState = false;
};

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
// The first bytes of a file, for a file too large to be read whole.
QByteArray readStart(const QString &path, qint64 bytes);
// Writes the bytes and makes the file `size` bytes long with a hole after them,
// which costs no disk: a huge file for the cases of a file too large to read.
bool writeSparseFile(const QString &path, const QByteArray &bytes, qint64 size);

// What a write of a file changes: its bytes, its inode and its modification time.
// Equal states tell that the file was left untouched.
struct FileState {
    QByteArray bytes;
    quint64 inode = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileState &other) const
    {
        return bytes == other.bytes && inode == other.inode && modifiedNs == other.modifiedNs;
    }
};
FileState fileState(const QString &path);
// Content that is told apart from another by every byte: a profile of `lines`
// lines holding the letter.
QByteArray profileOf(char letter, int lines);

// A small file system of its own (tmpfs) on a temporary folder, for the cases of
// a full disk; unmounted at the end. Where mounting is not allowed (no root, a
// container without the right), isMounted() is false and why() tells.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256);
    ~SmallDisk();
    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    // Fills the disk to its last block with a file of its own.
    bool fill();
    // Gives back that many bytes of the filling (whole blocks).
    bool free(qint64 bytes);
    qint64 freeBytes() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
    QString filler() const;
};

// The file-size limit of this process (RLIMIT_FSIZE) lowered for the life of the
// object, with SIGXFSZ ignored: a write beyond the limit fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();

private:
    qint64 m_saved = 0;
    bool m_set = false;
};

// Runs the action on a full disk: the small disk filled to its last block when it
// is given, else under a file size limit of `sizeLimit` bytes. The action's
// result; nothing when the disk could not be filled.
template <typename Action>
std::optional<std::invoke_result_t<Action>> whileDiskIsFull(SmallDisk *disk, qint64 sizeLimit, Action action)
{
    if (disk) {
        if (!disk->fill())
            return std::nullopt;
        return action();
    }
    FileSizeLimit limit(sizeLimit);
    return action();
}

// A named pipe made at `path`, for the cases of a file that is not a regular
// file, with a watchdog for the test's own thread: when the pipe is still there
// after `seconds`, the watchdog opens and closes its other end again and again, so
// that an open or a read blocked on it returns and the test fails (timedOut())
// instead of holding the test run.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString &path, int seconds = 10);
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;
    bool isMade() const { return m_made; }
    bool timedOut() const { return m_timedOut; }

private:
    QByteArray m_native;
    bool m_made = false;
    std::atomic<bool> m_timedOut{false};
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::thread m_thread;
};

// Sets or unsets an environment variable for the life of the object.
class EnvironmentValue {
public:
    EnvironmentValue(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvironmentValue(const EnvironmentValue &) = delete;
    EnvironmentValue &operator=(const EnvironmentValue &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// True while a process waits in /proc/locks for the lock of the file.
bool lockWaitedFor(const QString &path);

}   // namespace TestSupport
