#pragma once
// Reading a profile from an open file, and writing one to disk atomically.

#include "ProfileTree.h"

#include <QString>
#include <optional>

class TAVfileHandle;

// TAVintpReadProfileFile: reads the whole open file from its start (the read
// lock, if any, stays with the caller's handle). Nothing when the file cannot be
// read.
std::optional<ProfileTree> TAVintpReadProfileFile(const TAVfileHandle &file);

struct WriteResult {
    bool ok = false;
    QString error;   // the reason, for a message, when !ok
    explicit operator bool() const { return ok; }
};
// TAVintpWriteToFile: atomic replace (temporary file in the same folder, flushed,
// renamed over the target). On failure the old file is untouched.
WriteResult TAVintpWriteToFile(const ProfileTree &tree, const QString &physicalPath);
