// Writing a profile to disk, in place under the file's lock (FileHandle.h).
#include "core/ProfileFile.h"

#include "core/FileHandle.h"
#include "core/ProfileText.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

// How long a write waits for another program to let go of the file's lock (a
// tool of the family writing the same settings file holds it for milliseconds).
constexpr int LockWaitMs = 500;

// Rewrites the locked file with the bytes, with what the rewrite found.
WriteResult rewritten(FileHandle &file, const QByteArray &bytes)
{
    FileFindings findings;
    const FileWriteError error = rewriteInPlace(file, bytes, &findings);
    WriteResult result =
        error.failed() ? WriteResult::failure(file.path(), error.reason()) : WriteResult::success();
    result.findings = std::move(findings);
    return result;
}

// The new content for the file's content on disk; nothing to leave the file as it is.
using NewContent = std::function<std::optional<QByteArray>(const QByteArray &onDisk)>;

// Opens (or creates) and locks the file, and rewrites it with the new content. A
// file created here is removed again when nothing comes of the write. A file that
// is a link, or has a second name, is refused: what it leads to lies elsewhere
// (a settings file standing in for another program's file) and is never written.
WriteResult updateFile(const QString &path, const NewContent &newContent)
{
    FileOpenResult opened = openForUpdate(path, LockWaitMs, true);
    if (!opened.ok())
        return WriteResult::failure(path, opened.error);
    WriteResult result;
    bool wrote = false;
    if (opened.readOnly) {
        result = WriteResult::failure(path, opened.readOnlyReason());
    } else if (const std::optional<QByteArray> onDisk = opened.handle.readAll(); !onDisk) {
        result = WriteResult::failure(path, FileWriteError{EIO, {}}.reason());
    } else if (const std::optional<QByteArray> bytes = newContent(*onDisk); bytes && *bytes != *onDisk) {
        // What the file holds already is not written again (a setting written
        // anew at every resize of the window).
        result = rewritten(opened.handle, *bytes);
        wrote = result.ok;
    } else {
        result = WriteResult::success();
    }
    // A finding that kept the file read-only is the failure's reason; the others
    // are told.
    const FileFindings told = opened.findingsToTell();
    result.findings.insert(result.findings.begin(), told.begin(), told.end());
    if (opened.created && !wrote)
        QFile::remove(path);
    return result;
}

}   // namespace

WriteResult WriteResult::failure(const QString &path, const QString &reason)
{
    return WriteResult{false,
                       QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason),
                       path,
                       reason,
                       {}};
}

WriteResult TAVintpWriteToFile(const ProfileTree &tree, FileHandle &lockedFile)
{
    return rewritten(lockedFile, writeProfileBytes(tree));
}

WriteResult TAVintpWriteToFile(const ProfileTree &tree, const QString &physicalPath)
{
    QByteArray bytes = writeProfileBytes(tree);
    return updateFile(physicalPath, [&bytes](const QByteArray &) { return bytes; });
}

WriteResult updateProfileFile(const QString &physicalPath, const std::function<bool(ProfileTree &)> &change)
{
    return updateFile(physicalPath, [&](const QByteArray &onDisk) -> std::optional<QByteArray> {
        ProfileTree tree = readProfileBytes(onDisk);
        tree.setPath(physicalPath);
        if (!change(tree))
            return std::nullopt;
        return writeProfileBytes(tree);
    });
}

std::optional<ProfileTree> TAVintpReadProfileFile(const FileHandle &file, const SectionFilter &keepSection)
{
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        return std::nullopt;
    ProfileTree tree = readProfileBytes(*bytes, keepSection);
    tree.setPath(file.path());
    return tree;
}
