// The page layout of a printout: line counting, page breaks and wrapping.
#include "framework/printing/PrintLayout.h"

#include "core/SharedTexts.h"
#include "desktop/printing/PrinterInfo.h"
#include "desktop/printing/PrinterOutput.h"

#include <algorithm>
#include <cmath>

const QString PrintLayout::MeasureText = QStringLiteral("01234567890123456789");
const QString PrintLayout::BreakCharacters = QStringLiteral(" ,+-*/\\^&:'=()");
const QString PrintLayout::ContinuationMark = QStringLiteral(" _");

namespace {
// The printer's fixed lines of a page that are not counted.
constexpr int UncountedLines = 4;
}   // namespace

void PrintLayout::SetPageFont(const QString &name, int size)
{
    m_pageFontName = name;
    m_pageFontSize = size;
}

void PrintLayout::PrintSetUp()
{
    // Each page is numbered at its foot, below the lines counted here.
    if (m_output)
        m_output->setPageLabel(QStringLiteral("Page"));
    PageStart();
    if (!m_output)
        return;
    // A measurement that fails leaves the value it would have replaced.
    const double lineHeight = m_output->textHeight(QStringLiteral("0"));
    if (lineHeight > 0)
        m_linesPerPage = int(std::lround(m_output->scaleHeight() / lineHeight)) - UncountedLines;
    const double measureWidth = m_output->textWidth(MeasureText);
    if (measureWidth > 0) {
        m_valueColumnX = measureWidth + LabelX;
        m_valueWidth = int((m_output->scaleWidth() - m_valueColumnX) / measureWidth * MeasureText.size());
    }
}

void PrintLayout::PageStart()
{
    if (m_output) {
        m_output->newSheet();
        if (!m_pageFontName.isEmpty())
            m_output->setFontName(m_pageFontName);
        if (m_pageFontSize > 0)
            m_output->setFontSize(m_pageFontSize);
        m_output->printLine();
    }
    m_currentLine = 2;
}

void PrintLayout::LineAdvance()
{
    ++m_currentLine;
    if (m_currentLine > m_linesPerPage)
        PageStart();
}

void PrintLayout::KeepTogether(int lines)
{
    if (m_currentLine + lines > m_linesPerPage)
        PageStart();
}

void PrintLayout::BlankLines(int lines)
{
    for (int i = 0; i < lines; ++i) {
        if (m_output)
            m_output->printLine();
        LineAdvance();
    }
}

void PrintLayout::PrintLabelled(const QString &label, const QString &value)
{
    if (!m_output)
        return;
    m_output->setBold(true);
    m_output->setCurrentX(LabelX);
    m_output->printText(label);
    m_output->setBold(false);
    PrintWrapped(value);
}

void PrintLayout::PrintWrapped(const QString &value)
{
    if (!m_output)
        return;
    // Lines end at CR LF; a trailing CR LF ends with an empty line, and an empty
    // value is one empty line.
    const QStringList lines = value.split(CrLf);
    for (const QString &line : lines) {
        for (const QString &piece : wrapLine(printableText(line), m_valueWidth)) {
            m_output->setCurrentX(m_valueColumnX);
            m_output->printLine(piece);
            LineAdvance();
        }
    }
}

void PrintLayout::printUncounted(const QString &text, bool bold)
{
    if (!m_output)
        return;
    if (bold)
        m_output->setBold(true);
    m_output->setCurrentX(LabelX);
    m_output->printLine(text);
}

bool PrintLayout::EndPrintJob()
{
    return m_output && m_output->endDoc();
}

// While the rest is longer than width - 2, a piece ends at the rightmost break
// character between positions width - 2 and width / 3 (counted from 1), or, when
// there is none, after width / 3 - 1 characters, and gets the continuation mark.
// The rest is the last piece, even when it is empty.
QStringList PrintLayout::wrapLine(const QString &line, int width)
{
    const int n = std::max(width, MinimumValueWidth);
    QStringList pieces;
    QString rest = line;
    while (rest.size() > n - 2) {
        int cut = n / 3 - 1;
        for (int position = n - 2; position >= n / 3; --position) {
            if (BreakCharacters.contains(rest.at(position - 1))) {
                cut = position;
                break;
            }
        }
        pieces << rest.left(cut) + ContinuationMark;
        rest = rest.mid(cut);
    }
    pieces << rest;
    return pieces;
}
