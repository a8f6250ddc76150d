#pragma once
// The page layout of a printout: labels at the left, values in a column after
// them, counted lines, page breaks, and long values wrapped at break characters.
//
// A page begins with one empty line and ends with its number ("Page 2") at the
// foot, below the counted lines. Label lines, value lines and blank lines are
// counted; a page ends after LinesPerPage counted lines. A value that runs over a
// page break goes on at the value column of the next page without its label.
//
// The state is set again at the start of every run and keeps its last values in
// between; between runs there is no printer and nothing is printed.

#include <QString>
#include <QStringList>

class PrinterOutput;

class PrintLayout {
public:
    // Where labels start, from the left edge of the printable area.
    static constexpr double LabelX = 900;
    // The text whose printed width sets the value column and the value width.
    static const QString MeasureText;
    // Where a value line may be cut; the break character stays with the piece.
    static const QString BreakCharacters;
    // What ends every piece of a value line but its last.
    static const QString ContinuationMark;
    // The narrowest value width at which wrapping advances through a line.
    static constexpr int MinimumValueWidth = 6;

    // The printer of the running print; null when no print runs.
    void setOutput(PrinterOutput *output) { m_output = output; }

    void SetPageFont(const QString &name, int size);
    // The first page, and the page geometry measured in the page font.
    void PrintSetUp();
    void PageStart();
    void LineAdvance();
    // Begins a new page unless `lines` more lines fit on this one.
    void KeepTogether(int lines);
    void BlankLines(int lines);
    // A bold label at LabelX and the value wrapped in the value column.
    void PrintLabelled(const QString &label, const QString &value);
    // Each line of the value (lines end at CR LF) in pieces of at most ValueWidth
    // characters.
    void PrintWrapped(const QString &value);
    // A line at LabelX that is not counted (the heading, the closing line), in
    // bold when `bold`, else in the weight of the line before.
    void printUncounted(const QString &text, bool bold);
    // Ends the printer's document, which sends it to the printer or finishes the
    // file; false when it could not be finished.
    bool EndPrintJob();

    // One line of a value cut into the pieces printed for it, for a value width of
    // `width` characters (MinimumValueWidth at least).
    static QStringList wrapLine(const QString &line, int width);

    const QString &PageFontName() const { return m_pageFontName; }
    int PageFontSize() const { return m_pageFontSize; }
    int LinesPerPage() const { return m_linesPerPage; }
    int CurrentLine() const { return m_currentLine; }
    double ValueColumnX() const { return m_valueColumnX; }
    int ValueWidth() const { return m_valueWidth; }

private:
    PrinterOutput *m_output = nullptr;
    QString m_pageFontName;
    int m_pageFontSize = 0;
    int m_linesPerPage = 0;
    int m_currentLine = 0;
    double m_valueColumnX = 0;   // twips
    int m_valueWidth = 0;
};
