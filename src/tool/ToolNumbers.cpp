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
    for (const QLocale &locale : {QLocale::system(), QLocale::c()}) {
        if (const auto value = readInLocale(locale, number))
            return roundToInt(*value);
    }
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
    bool ok = false;
    const double value = accepted.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return std::nearbyint(value);
}
