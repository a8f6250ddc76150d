#pragma once
// A unified diff of two texts, line by line, as diff -u prints it: the two
// names, then hunks of changed lines with up to `context` unchanged lines around
// them. The lines in common are found as a longest common subsequence, which is
// quick enough for files of a few thousand lines.

#include <QString>
#include <QStringList>

// Empty when the texts are equal.
QString unifiedDiff(const QStringList &oldLines, const QStringList &newLines, const QString &oldName,
                    const QString &newName, int context = 3);
