// Counting a name's number part up until the name is free.
#include "config/NameCounting.h"

#include <QtGlobal>

QString freeName(const QString &name, const std::function<bool(const QString &)> &isTaken)
{
    if (!isTaken(name))
        return name;

    // The number part: the last run of digits; without digits, a number of width 1
    // goes before the first '.' or at the end.
    int end = int(name.size());
    while (end > 0 && !name.at(end - 1).isDigit())
        --end;
    int begin = end;
    while (begin > 0 && name.at(begin - 1).isDigit())
        --begin;
    QString before, after;
    qint64 n = 0;
    int width = 1;
    if (end > begin) {
        before = name.left(begin);
        after = name.mid(end);
        const QString digits = name.mid(begin, end - begin);
        width = int(digits.size());
        // Very long digit runs cannot be counted exactly; counting on from their
        // leading part still gives a free name.
        n = digits.left(15).toLongLong();
    } else {
        const int dot = int(name.indexOf(QLatin1Char('.')));
        before = dot < 0 ? name : name.left(dot);
        after = dot < 0 ? QString() : name.mid(dot);
    }
    if (n == 0)
        n = 1;
    const int padWidth = qMin(width, 9);
    for (;; ++n) {
        const QString number = QStringLiteral("%1").arg(n, padWidth, 10, QLatin1Char('0'));
        QString candidate = before + number + after;
        if (!isTaken(candidate))
            return candidate;
    }
}
