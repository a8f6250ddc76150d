// The name-pattern match of Find (select by name and Find Next).
//
//   ?        any one character
//   *        any run of characters, also none
//   #        one decimal digit 0 to 9
//   [list]   one character in the list; a-z inside a list is a range, a hyphen
//            first or last in the list stands for itself
//   [!list]  one character not in the list
//   other    itself
//
// The pattern covers the whole text; letter case is ignored everywhere, also in
// ranges ([a-f] and [A-F] are the same). Malformed patterns never fail:
//   - a '[' without a closing ']' stands for itself (what follows it keeps its meaning);
//   - "[]" is an empty list and matches no character, "[!]" matches any one;
//   - a range written backwards ([z-a]) is read as [a-z].
// Matching backtracks only to the last '*', so a long text or pattern costs at
// most text length times pattern length.
#include "core/NamePattern.h"

#include <QList>

namespace {

struct Range {
    char16_t low, high;
};

struct Element {
    enum Kind { Literal, AnyOne, AnyRun, Digit, List } kind = Literal;
    QChar literal;
    QList<Range> ranges;   // List only
    bool negated = false;   // List only
};

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

bool inRanges(QChar c, const QList<Range> &ranges)
{
    const QChar forms[] = {c, c.toLower(), c.toUpper()};
    for (const Range &r : ranges)
        for (QChar form : forms)
            if (form.unicode() >= r.low && form.unicode() <= r.high)
                return true;
    return false;
}

bool matchesOne(const Element &e, QChar c)
{
    switch (e.kind) {
    case Element::Literal: return sameLetter(e.literal, c);
    case Element::AnyOne: return true;
    case Element::Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Element::List: return inRanges(c, e.ranges) != e.negated;
    case Element::AnyRun: break;
    }
    return false;
}

// Reads the list that starts after the '[' at `open`. Returns the index after the
// closing ']', or -1 when there is none.
int readList(const QString &pattern, int open, Element &element)
{
    const int close = pattern.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return -1;
    int i = open + 1;
    element.kind = Element::List;
    if (i < close && pattern.at(i) == QLatin1Char('!')) {
        element.negated = true;
        ++i;
    }
    while (i < close) {
        const char16_t first = pattern.at(i).unicode();
        if (i + 2 < close && pattern.at(i + 1) == QLatin1Char('-')) {
            const char16_t last = pattern.at(i + 2).unicode();
            element.ranges.append({std::min(first, last), std::max(first, last)});
            i += 3;
        } else {
            element.ranges.append({first, first});
            ++i;
        }
    }
    return close + 1;
}

QList<Element> parse(const QString &pattern)
{
    QList<Element> elements;
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        Element e;
        if (c == QLatin1Char('?')) {
            e.kind = Element::AnyOne;
        } else if (c == QLatin1Char('*')) {
            e.kind = Element::AnyRun;
        } else if (c == QLatin1Char('#')) {
            e.kind = Element::Digit;
        } else if (c == QLatin1Char('[')) {
            const int next = readList(pattern, i, e);
            if (next >= 0) {
                elements.append(e);
                i = next;
                continue;
            }
            e = Element();
            e.literal = c;
        } else {
            e.literal = c;
        }
        elements.append(e);
        ++i;
    }
    return elements;
}

}   // namespace

bool matchesNamePattern(const QString &text, const QString &pattern)
{
    const QList<Element> elements = parse(pattern);
    int t = 0, p = 0;
    int starP = -1, starT = 0;   // the last '*' seen and where its run ends so far
    while (t < text.size()) {
        if (p < elements.size() && elements.at(p).kind == Element::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < elements.size() && matchesOne(elements.at(p), text.at(t))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // Let the last '*' take one more character and try again from there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < elements.size() && elements.at(p).kind == Element::AnyRun)
        ++p;
    return p == elements.size();
}
