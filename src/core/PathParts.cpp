// Folder and file-name parts of a path, for paths of either platform's spelling.
#include "core/PathParts.h"

#include <algorithm>

namespace {
int lastSeparator(const QString &path)
{
    return int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
}
}   // namespace

QString FolderPart(const QString &path)
{
    const int at = lastSeparator(path);
    return at < 0 ? QString() : path.left(at);
}

QString FileNamePart(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}
