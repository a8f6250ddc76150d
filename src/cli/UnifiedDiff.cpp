// The unified diff of two lists of lines.
#include "cli/UnifiedDiff.h"

#include "core/ProfileText.h"

#include <algorithm>
#include <vector>

namespace {

enum class Op { Same, Removed, Added };

struct Edit {
    Op op;
    int oldLine;   // index into the old lines (Same, Removed)
    int newLine;   // index into the new lines (Same, Added)
};

// The edit script from the table of common subsequence lengths.
std::vector<Edit> editScript(const QStringList &a, const QStringList &b)
{
    const size_t n = size_t(a.size()), m = size_t(b.size());
    // lcs[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = a.at(qsizetype(i)) == b.at(qsizetype(j)) ? lcs[i + 1][j + 1] + 1
                                                                 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<Edit> script;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.at(qsizetype(i)) == b.at(qsizetype(j))) {
            script.push_back({Op::Same, int(i++), int(j++)});
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            // A line that goes comes before the line that takes its place, as
            // diff -u shows a change.
            script.push_back({Op::Removed, int(i++), int(j)});
        } else {
            script.push_back({Op::Added, int(i), int(j++)});
        }
    }
    return script;
}

// "start,count" of a hunk's side; an empty side names the line before it.
QString range(int first, int count)
{
    const int start = count == 0 ? first : first + 1;
    return count == 1 ? QString::number(start)
                      : QString::number(start) + QLatin1Char(',') + QString::number(count);
}

}   // namespace

QString unifiedDiff(const QStringList &oldLines, const QStringList &newLines, const QString &oldName,
                    const QString &newName, int context)
{
    const std::vector<Edit> script = editScript(oldLines, newLines);
    QString out;
    size_t k = 0;
    while (k < script.size()) {
        // The next change, and the hunk around it: changes closer than twice the
        // context join one hunk.
        while (k < script.size() && script[k].op == Op::Same)
            ++k;
        if (k == script.size())
            break;
        const size_t begin = k >= size_t(context) ? k - size_t(context) : 0;
        size_t end = k;
        for (size_t same = 0; end < script.size(); ++end) {
            same = script[end].op == Op::Same ? same + 1 : 0;
            if (same > 2 * size_t(context))
                break;
        }
        // Trailing unchanged lines beyond the context are not part of the hunk.
        size_t last = end;
        while (last > k && script[last - 1].op == Op::Same)
            --last;
        end = std::min(script.size(), last + size_t(context));

        int oldCount = 0, newCount = 0;
        QString body;
        for (size_t e = begin; e < end; ++e) {
            const Edit &edit = script[e];
            switch (edit.op) {
            case Op::Same:
                body += QLatin1Char(' ') + oldLines.at(edit.oldLine) + QLatin1Char('\n');
                ++oldCount;
                ++newCount;
                break;
            case Op::Removed:
                body += QLatin1Char('-') + oldLines.at(edit.oldLine) + QLatin1Char('\n');
                ++oldCount;
                break;
            case Op::Added:
                body += QLatin1Char('+') + newLines.at(edit.newLine) + QLatin1Char('\n');
                ++newCount;
                break;
            }
        }
        if (out.isEmpty())
            out = QStringLiteral("--- ") + oldName + QStringLiteral("\n+++ ") + newName + QLatin1Char('\n');
        out += QStringLiteral("@@ -") + range(script[begin].oldLine, oldCount) + QStringLiteral(" +")
               + range(script[begin].newLine, newCount) + QStringLiteral(" @@\n") + body;
        k = end;
    }
    return out;
}

QString fileText(const QByteArray &bytes)
{
    QString text = decodeProfileBytes(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString fileDiff(const QByteArray &oldBytes, const QByteArray &newBytes, const QString &oldName,
                 const QString &newName)
{
    const auto lines = [](const QByteArray &bytes) {
        QStringList list = fileText(bytes).split(QLatin1Char('\n'));
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return list;
    };
    return unifiedDiff(lines(oldBytes), lines(newBytes), oldName, newName);
}
