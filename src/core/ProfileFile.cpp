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

// What a rewrite of the file came to, with what it found.
WriteResult rewriteResult(const FileHandle &file, const FileWriteError &error, FileFindings findings)
{
    WriteResult result =
        error.failed() ? WriteResult::failure(file.path(), error.reason()) : WriteResult::success();
    result.findings = std::move(findings);
    return result;
}

// Rewrites the locked file with the bytes, with what the rewrite found.
WriteResult rewritten(FileHandle &file, const QByteArray &bytes)
{
    FileFindings findings;
    const FileWriteError error = rewriteInPlace(file, bytes, &findings);
    return rewriteResult(file, error, std::move(findings));
}

// The change of the file's content on disk; nothing to leave the file as it is.
using NewContent = std::function<std::optional<ProfileBytesChange>(const QByteArray &onDisk)>;

// The change that the new content makes to the locked file as it is on disk;
// nothing where it changes nothing (a setting written anew at every resize of the
// window is not written again), and `unreadable` where the file cannot be read.
// The file's bytes are let go on return: the rewrite reads what it replaces.
std::optional<ProfileBytesChange> changeToMake(const FileHandle &file, const NewContent &newContent,
                                               bool &unreadable)
{
    const std::optional<QByteArray> onDisk = file.readAll();
    unreadable = !onDisk;
    if (!onDisk)
        return std::nullopt;
    std::optional<ProfileBytesChange> edit = newContent(*onDisk);
    if (edit && QByteArrayView(*onDisk).sliced(edit->offset, edit->length) == edit->bytes)
        edit.reset();
    return edit;
}

// Opens (or creates) and locks the file, and rewrites it with the new content. A
// file created here is removed again when nothing comes of the write. A file that
// is a link, or has a second name, is refused: what it leads to lies elsewhere
// (a settings file standing in for another program's file) and is never written.
WriteResult updateFile(const QString &path, const NewContent &newContent)
{
    FileOpenResult opened = openForUpdate(path, LockWaitMs, true);
    if (!opened.ok())
        return WriteResult::failure(path, opened.error);
    WriteResult result = WriteResult::success();
    bool wrote = false;
    bool unreadable = false;
    if (opened.readOnly) {
        result = WriteResult::failure(path, opened.readOnlyReason());
    } else if (const std::optional<ProfileBytesChange> edit =
                   changeToMake(opened.handle, newContent, unreadable)) {
        FileFindings findings;
        const FileWriteError error =
            rewriteRange(opened.handle, edit->offset, edit->length, edit->bytes, &findings);
        result = rewriteResult(opened.handle, error, std::move(findings));
        wrote = result.ok;
    } else if (unreadable) {
        result = WriteResult::failure(path, FileWriteError{EIO, {}}.reason());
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
    const QByteArray bytes = writeProfileBytes(tree);
    return updateFile(physicalPath, [&bytes](const QByteArray &onDisk) {
        return std::optional<ProfileBytesChange>({0, onDisk.size(), bytes});
    });
}

WriteResult updateProfileSection(const QString &physicalPath, const QString &section,
                                 const std::function<bool(ProfileSection &)> &change)
{
    return updateFile(physicalPath, [&](const QByteArray &onDisk) -> std::optional<ProfileBytesChange> {
        if (std::optional<ProfileBytesChange> edit = changeSectionBytes(onDisk, section, change))
            return edit;
        // A UTF-16 file is read and written whole.
        ProfileTree tree = readProfileBytes(onDisk);
        ProfileSection *s = tree.findSection(section);
        if (!change(s ? *s : tree.appendSection(section)))
            return std::nullopt;
        return ProfileBytesChange{0, onDisk.size(), writeProfileBytes(tree)};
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
