#pragma once
// Making a name free by counting up its number part, as a new, pasted or
// duplicated object's name is made free: Channel1 -> Channel2, Port -> Port1,
// Line09 -> Line10, Main.x -> Main1.x.

#include <QString>
#include <functional>

// The name itself when it is not taken; otherwise the first name that is not,
// counting up from the number part: the last run of digits (its width kept at
// least, up to nine digits), or, without digits, a number of width 1 before the
// first '.' or at the end, starting at 1.
QString freeName(const QString &name, const std::function<bool(const QString &)> &isTaken);
