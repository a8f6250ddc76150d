// Reading a profile from an open file (the read lock, if any, stays with the
// caller's handle).
#include "lib/TAVintp.h"

#include "lib/TAVfile.h"

std::optional<ProfileTree> TAVintpReadProfileFile(TAVfileHandle &file)
{
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        return std::nullopt;
    ProfileTree tree = TAVintpReadProfileBytes(*bytes);
    tree.setPath(file.path());
    return tree;
}
