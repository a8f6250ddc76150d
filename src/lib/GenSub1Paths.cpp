// The path routines over logical paths.
#include "lib/GenSub1.h"
#include "lib/TAVfile.h"
#include "lib/TAVlibDLL.h"

// The callers' flags tell documents from programs; the resolution treats both alike,
// so they are accepted and not used.
QString PhysicalPath(const QString &logicalPath, quint32 flags)
{
    Q_UNUSED(flags);
    return TAVlibResolvePath(logicalPath);
}

QString FileNamePart(const QString &path)
{
    return TAVfileFileNamePart(path);
}

QString FolderPart(const QString &path)
{
    return TAVfileFolderPart(path);
}
