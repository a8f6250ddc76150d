#pragma once
// A unified diff of two texts, line by line, as diff -u prints it: the two
// names, then hunks of changed lines with up to `context` unchanged lines around
// them. The lines in common are found as a longest common subsequence, which is
// quick enough for files of a few thousand lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Empty when the texts are equal.
QString unifiedDiff(const QStringList &oldLines, const QStringList &newLines, const QString &oldName,
                    const QString &newName, int context = 3);

// A file's text, decoded by the profile reader's decoding (decodeProfileBytes:
// Windows-1252, or UTF-8 or UTF-16 after one byte-order mark), with LF line ends.
QString fileText(const QByteArray &bytes);
// The unified diff of two contents of a file, line by line as fileText reads them.
QString fileDiff(const QByteArray &oldBytes, const QByteArray &newBytes, const QString &oldName,
                 const QString &newName);
