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
// A read, change and write of a profile file under its lock, as the one above: the
// change gets the file's tree (an empty one when the file is missing) and returns
// false to leave the file as it is.
WriteResult updateProfileFile(const QString &physicalPath, const std::function<bool(ProfileTree &)> &change);
