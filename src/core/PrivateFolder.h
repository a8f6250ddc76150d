#pragma once
// A folder of the user's own for files that nobody else may read or plant, such
// as the unsaved changes the editor keeps for the case of a crash: created
// 0700, and used only while it is a folder (not a link) of this user's that
// nobody else can write to. Its files are the user's alone: each is written as
// a new file (created exclusively, never through a link, mode 0600), synced and
// renamed over the old one, so that a crash leaves the old or the new content;
// a file is read only when it is a regular file of one link, owned by the user
// and readable by nobody else, opened without following a link or waiting for
// a pipe. Every call works relative to the folder as it was opened, so that a
// name swapped in above it later changes nothing.

#include "core/FileHandle.h"

#include <QByteArray>
#include <QString>

// What came of reading a file of the folder.
struct PrivateFileRead {
    enum class Status {
        Missing,   // nothing stands at the name
        Read,   // `bytes` holds the content
        Refused,   // something stands there that is not the user's own file (`reason`)
        Failed,   // the file could not be read (`reason`)
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString reason;
};

class PrivateFolder {
public:
    // The user's folder for state kept across runs: $XDG_STATE_HOME when it
    // names an absolute folder, else ~/.local/state.
    static QString userStateFolder();

    // Opens the folder at `path`; with `create`, it and the folders above it are
    // made (0700) where missing.
    PrivateFolder(const QString &path, bool create);
    ~PrivateFolder();
    PrivateFolder(PrivateFolder &&other) noexcept;
    PrivateFolder &operator=(PrivateFolder &&other) noexcept;
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // True when the folder can be used; error() tells why not.
    bool isOpen() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Writes the file `name` (a plain name) whole, as described above.
    [[nodiscard]] FileWriteError write(const QString &name, const QByteArray &bytes) const;
    // Reads the file `name`, refusing it when it is larger than `maxBytes`.
    PrivateFileRead read(const QString &name, qint64 maxBytes) const;
    // Removes what stands at the name (a link, not what it leads to); a missing
    // name is no failure.
    [[nodiscard]] FileWriteError remove(const QString &name) const;

private:
    int m_fd = -1;
    QString m_path;
    QString m_error;
};
