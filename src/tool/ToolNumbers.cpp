#include "tool/ToolNumbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

std::optional<int> roundToInt(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);   // default rounding: ties to even
    if (rounded < double(std::numeric_limits<int>::min())
        || rounded > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

std::optional<double> readInLocale(QLocale locale, const QString &text)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ReadWholeNumber(const QString &text)
{
    const QString number = text.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    const QLocale user = QLocale::system();
    if (const auto value = readInLocale(user, number))
        return roundToInt(*value);
    // The plain form, unless the text holds the user's digit group separator: where
    // "1.025" means a thousand and twenty-five, it must not read as 1.
    const QString group = user.groupSeparator();
    if (!group.isEmpty() && number.contains(group))
        return std::nullopt;
    if (const auto value = readInLocale(QLocale::c(), number))
        return roundToInt(*value);
    return std::nullopt;
}

double ReadLeadingNumber(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;

    int i = 0;
    const int n = int(s.size());
    const auto at = [&](int k) { return k < n ? s.at(k).unicode() : char16_t(0); };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    QString accepted;
    if (at(i) == u'+' || at(i) == u'-')
        accepted += s.at(i++);
    bool digits = false;
    while (isDigit(at(i))) {
        accepted += s.at(i++);
        digits = true;
    }
    if (at(i) == u'.') {
        accepted += QLatin1Char('.');
        ++i;
        while (isDigit(at(i))) {
            accepted += s.at(i++);
            digits = true;
        }
    }
    if (!digits)
        return 0;
    const char16_t e = at(i);
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
        int k = i + 1;
        QString exponent = QStringLiteral("e");
        if (at(k) == u'+' || at(k) == u'-')
            exponent += s.at(k++);
        bool expDigits = false;
        while (isDigit(at(k))) {
            exponent += s.at(k++);
            expDigits = true;
        }
        if (expDigits)
            accepted += exponent;
    }
    // The text is a well-formed number here; out of a double's range the
    // conversion gives an infinity of the number's sign, or 0 for a tiny one.
    return accepted.toDouble();
}
