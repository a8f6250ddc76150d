#pragma once
// The widest of many texts in one font, found by measuring few of them.
//
// Fitting a control to its texts asks for the widest of them, and measuring a
// text exactly means shaping it: tens of thousands of instructions a text. The
// sum of its characters' advances costs a few hundred once the advances are
// known, and comes within a few per cent of the measured width for a line of
// plain ASCII (kerning and ligatures move glyphs by fractions of a character).
// So the texts are measured in the order of their sums, and the search stops
// once no text left could reach the widest width measured.

#include <QFontMetricsF>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class WidestText {
public:
    struct Entry {
        QString text;
        int extra = 0;   // room the text needs beside its own width
    };
    using Measure = std::function<int(const QString &)>;

    explicit WidestText(const QFont &font);

    // A width the text's measured width does not exceed, in whole pixels and
    // however the measure rounds; for a text that is not one line of printable
    // ASCII, more than any width.
    qreal bound(const QString &text);

    // The largest of measure(text) + extra over the entries; INT_MIN for none.
    // Every entry whose bound could reach the result is measured, the others
    // are not.
    int widest(std::vector<Entry> entries, const Measure &measure);

    // One line of printable ASCII: a text the bound holds for.
    static bool isPlainLine(const QString &text);

private:
    using Advances = std::array<qreal, 128>;   // an entry is negative until looked up

    static Advances &knownAdvances(const QFont &font);
    qreal advance(char16_t c);

    QFontMetricsF m_metrics;
    // The font's advances, kept for the run: the controls of a window share a
    // font, and looking an advance up costs as much as a glyph's shaping.
    Advances &m_advances;
};
