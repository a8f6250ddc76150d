#pragma once
// The help date: when the help next opens by itself at start-up. The settings
// hold it as "HelpDate", a day number.

#include <QDateTime>
#include <QString>

namespace HelpDate {

// Days since 30 December 1899, the fraction being the time of day.
double dayNumber(const QDateTime &time);
// The day number as the settings hold it, with six decimals.
QString dayNumberText(const QDateTime &time);

}   // namespace HelpDate
