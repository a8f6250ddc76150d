// The number readers over one scanner of the number at the front of a text.
#include "core/NumberReading.h"

#include <QLocale>
#include <algorithm>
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

// What the number at the front of a text may hold.
struct LeadingNumberRules {
    bool blanksAnywhere = false;   // blanks, tabs and line feeds ignored everywhere;
        // otherwise only blanks and tabs before the number
    bool fraction = true;   // a '.' with digits, and an exponent
    bool exponentD = false;   // D stands for E in the exponent
};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the front of a text in the C locale's spelling ("-12.5e3"),
// without the blanks the rules skip; empty when it has no digit.
QString leadingNumberText(const QString &text, const LeadingNumberRules &rules)
{
    QString s;
    if (rules.blanksAnywhere) {
        for (const QChar c : text)
            if (c != u' ' && c != u'\t' && c != u'\n')
                s += c;
    } else {
        qsizetype start = 0;
        while (start < text.size() && (text.at(start) == u' ' || text.at(start) == u'\t'))
            ++start;
        s = text.mid(start);
    }

    const int n = int(s.size());
    const auto at = [&](int k) { return k < n ? s.at(k).unicode() : char16_t(0); };
    int i = 0;
    QString accepted;
    if (at(i) == u'+' || at(i) == u'-')
        accepted += s.at(i++);
    bool digits = false;
    while (isDigit(at(i))) {
        accepted += s.at(i++);
        digits = true;
    }
    if (rules.fraction && at(i) == u'.') {
        accepted += QLatin1Char('.');
        ++i;
        while (isDigit(at(i))) {
            accepted += s.at(i++);
            digits = true;
        }
    }
    if (!digits)
        return {};
    const char16_t e = at(i);
    if (rules.fraction && (e == u'e' || e == u'E' || (rules.exponentD && (e == u'd' || e == u'D')))) {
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
    return accepted;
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

}   // namespace

std::optional<int> readWholeNumber(const QString &text)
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

double readLeadingNumber(const QString &text)
{
    // A well-formed number, or empty (0); out of a double's range the conversion
    // gives an infinity of the number's sign, or 0 for a tiny one.
    return leadingNumberText(text, {true, true, true}).toDouble();
}

std::optional<int> readLeadingInteger(const QString &text)
{
    const QString number = leadingNumberText(text, {false, false, false});
    if (number.isEmpty())
        return std::nullopt;
    const double value = number.toDouble();
    return int(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int optionNumber(const QString &text)
{
    const QString number = leadingNumberText(text, {false, true, false});
    if (number.isEmpty())
        return 0;
    // Round half to even, as the platform's conversion to a 16-bit integer does;
    // values beyond the 16-bit range are held at its ends.
    return int(std::nearbyint(std::clamp(number.toDouble(), -32768.0, 32767.0)));
}
