// Writing a profile to disk. The file is replaced atomically: the new content goes
// to a temporary file in the same folder, is flushed to disk and renamed over the
// old file, so that a crash or a full disk leaves the old file whole.
#include "ProfileFile.h"

#include "FileHandle.h"
#include "ProfileText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes the rename itself durable. A folder that cannot be synced leaves the new
// file in place, only less certain to survive a power cut; that is no failure.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

WriteResult failed(const QString &path, const QString &reason)
{
    return WriteResult{false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

}   // namespace

WriteResult TAVintpWriteToFile(const ProfileTree &tree, const QString &physicalPath)
{
    // QSaveFile refuses a folder as target, syncs the temporary file to disk
    // before renaming it over the target, and keeps the permissions of the file
    // it replaces.
    QSaveFile file(physicalPath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(physicalPath, file.errorString());
    const QByteArray bytes = TAVintpWriteToBytes(tree);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(physicalPath, reason);
    }
    if (!file.commit())
        return failed(physicalPath, file.errorString());
    syncFolder(QFileInfo(physicalPath).absolutePath());
    return WriteResult{true, {}};
}

std::optional<ProfileTree> TAVintpReadProfileFile(const TAVfileHandle &file)
{
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        return std::nullopt;
    ProfileTree tree = TAVintpReadProfileBytes(*bytes);
    tree.setPath(file.path());
    return tree;
}
