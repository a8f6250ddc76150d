#include "desktop/WidestText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// How far a measured width may run beyond the sum of the advances: kerning
// that moves glyphs apart, and the measure's rounding up to a whole pixel.
constexpr qreal Tolerance = 0.10;
constexpr qreal RoundingSlack = 2;

}   // namespace

// Used from the GUI thread only, like the fonts it is for; a map, whose entries
// stay where they are while others are added.
WidestText::Advances &WidestText::knownAdvances(const QFont &font)
{
    static std::map<QFont, Advances> known;
    auto [found, added] = known.try_emplace(font);
    if (added)
        found->second.fill(-1);
    return found->second;
}

WidestText::WidestText(const QFont &font) : m_metrics(font), m_advances(knownAdvances(font))
{
}

bool WidestText::isPlainLine(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

qreal WidestText::advance(char16_t c)
{
    qreal &known = m_advances[c];
    if (known < 0)
        known = std::max<qreal>(0, m_metrics.horizontalAdvance(QChar(c)));
    return known;
}

qreal WidestText::bound(const QString &text)
{
    if (!isPlainLine(text))
        return std::numeric_limits<qreal>::infinity();
    qreal sum = 0;
    for (const QChar c : text)
        sum += advance(c.unicode());
    return std::ceil(sum * (1 + Tolerance) + RoundingSlack);
}

int WidestText::widest(std::vector<Entry> entries, const Measure &measure)
{
    struct Bounded {
        qreal bound;
        const Entry *entry;
    };
    std::vector<Bounded> order;
    order.reserve(entries.size());
    for (const Entry &entry : entries)
        order.push_back({bound(entry.text) + entry.extra, &entry});
    std::sort(order.begin(), order.end(),
              [](const Bounded &a, const Bounded &b) { return a.bound > b.bound; });
    int widest = std::numeric_limits<int>::min();
    for (const Bounded &item : order) {
        if (item.bound <= widest)
            break;
        widest = std::max(widest, measure(item.entry->text) + item.entry->extra);
    }
    return widest;
}
