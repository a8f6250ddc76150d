#include "framework/help/HelpDate.h"

namespace HelpDate {

double dayNumber(const QDateTime &time)
{
    static const QDate dayZero(1899, 12, 30);
    const QTime clock = time.time();
    return double(dayZero.daysTo(time.date())) + clock.msecsSinceStartOfDay() / 86400000.0;
}

QString dayNumberText(const QDateTime &time)
{
    return QString::number(dayNumber(time), 'f', 6);
}

}   // namespace HelpDate
