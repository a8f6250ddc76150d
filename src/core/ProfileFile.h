#pragma once
// Reading a profile from an open file, and writing one to disk: in place under
// the file's lock, journalled, so that a crash or a full disk leaves the old
// content whole (FileHandle.h).

#include "core/FileFindings.h"
#include "core/ProfileText.h"
#include "core/ProfileTree.h"

#include <QString>
#include <functional>
#include <optional>

class FileHandle;

// TAVintpReadProfileFile: reads the whole open file from its start (the read
// lock, if any, stays with the caller's handle), the sections the filter keeps
// (all without one; ProfileText.h). Nothing when the file cannot be read.
std::optional<ProfileTree> TAVintpReadProfileFile(const FileHandle &file,
                                                  const SectionFilter &keepSection = {});

struct WriteResult {
    bool ok = false;
    QString error;   // the file and the reason, when !ok
    QString path;   // the file, when !ok
    QString reason;   // the reason alone, when !ok
    // What the write found beside the file and did about it (a broken-off
    // rewrite completed, a planted journal set aside), failed or not: the caller
    // tells the user (fileFindingText).
    FileFindings findings;
    explicit operator bool() const { return ok; }
    static WriteResult success() { return WriteResult{true, {}, {}, {}, {}}; }
    static WriteResult failure(const QString &path, const QString &reason);
};
// TAVintpWriteToFile: replaces the content of a file that the caller holds
// locked (TAVfileOpenReadLock), in place. On failure the old content is kept.
WriteResult TAVintpWriteToFile(const ProfileTree &tree, FileHandle &lockedFile);
// The same for a file the caller does not hold: it is created when missing and
// locked for the write, waiting briefly for another holder of the lock. On
// failure nothing changes (a file created for the write is removed again). A
// file that is a symbolic link or has a second name is not written through: the
// write fails with that reason.
WriteResult TAVintpWriteToFile(const ProfileTree &tree, const QString &physicalPath);
// A change of one section of a profile file under its lock, as the write above:
// the change gets the first section of that name (a new one, written at the end,
// when the file or the section is missing) and returns false to leave the file as
// it is. Every other byte of the file stays as it is, and only what changes is
// rewritten and journalled (changeSectionBytes, rewriteRange), so that a large
// file shared with other programs costs what changes in it; a section that comes
// out as it was writes nothing.
WriteResult updateProfileSection(const QString &physicalPath, const QString &section,
                                 const std::function<bool(ProfileSection &)> &change);
