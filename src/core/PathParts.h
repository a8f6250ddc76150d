#pragma once
// The folder part and the file-name part of a path. Both '/' and '\' count as
// folder separators. A path without a separator is all file name. The folder part
// never ends in a separator ("/x" gives ""), so folder part + "/" + file-name part
// gives the path back.

#include <QString>

QString FolderPart(const QString &path);   // text before the last separator
QString FileNamePart(const QString &path);   // text after the last separator
