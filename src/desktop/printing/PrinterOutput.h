#pragma once
// The printer as the printing module drives it: one document on the default
// printer or in a PDF file, a current font, a print position, and texts printed
// line by line from the top of the printable area. Positions and sizes are in
// twips (1/1440 inch), converted through the printer's resolution.
//
// Every operation is safe on a document that could not be started: it does
// nothing, measures 0, and the run that uses it goes on.

#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

class QDateTime;
class QPagedPaintDevice;
struct PrintSupportFunctions;

class PrinterOutput {
public:
    // A PDF page has no unprintable border of its own; it gets the narrow one of
    // an ordinary office printer, so that the printout looks the same on paper.
    static constexpr double PdfMarginInches = 0.25;

    PrinterOutput();
    ~PrinterOutput();
    PrinterOutput(const PrinterOutput &) = delete;
    PrinterOutput &operator=(const PrinterOutput &) = delete;

    // Whether the system names a default printer.
    static bool hasDefaultPrinter();
    // Starts the document on the default printer, or in a new PDF file at `path`;
    // an existing file is never replaced. False, with errorString(), when it
    // cannot be started, the printing module's absence included.
    bool beginOnDefaultPrinter(const QString &documentName);
    bool beginPdf(const QString &path, const QString &documentName);
    bool isActive() const { return m_painter.isActive(); }
    QString errorString() const { return m_error; }

    // The next output begins on a new sheet; nothing happens before the first output.
    void newSheet();
    // Every sheet used from now on ends with "<label> <n>", its number, centred
    // at the foot of the printable area; an empty label numbers no sheet.
    void setPageLabel(const QString &label) { m_pageLabel = label; }
    void setFontName(const QString &name);
    void setFontSize(int points);
    void setBold(bool bold);
    // The print position, from the left edge of the printable area.
    void setCurrentX(double twips);
    // Prints at the print position and stays on the line.
    void printText(const QString &text);
    // Prints at the print position and ends the line: the next line starts one
    // line height lower, at the left edge.
    void printLine(const QString &text = QString());
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;
    double scaleWidth() const;   // printable width
    double scaleHeight() const;   // printable height
    // Ends the document, which sends it to the printer or finishes the file.
    // False when it could not be finished.
    bool endDoc();

private:
    // The printing module's functions, loaded on the first document.
    bool loadPrinting();
    double toDevice(double twips) const;
    double toTwips(double device) const;
    void applyFont();
    // The sheet's number at its foot, when sheets are numbered.
    void printPageNumber();

    const PrintSupportFunctions *m_printing = nullptr;
    std::unique_ptr<QPagedPaintDevice> m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_x = 0;   // device units
    double m_y = 0;
    bool m_sheetUsed = false;
    QString m_pageLabel;
    int m_sheetNumber = 1;
    QString m_error;
};

// Where a printout goes when there is no default printer: the user's documents
// folder, or the home folder when there is none.
QString pdfPrintoutFolder();
// A path in `folder` for a printout of `documentName` made at `when`, of a file
// that does not exist yet: "VEZuzi-2024-05-01-143005.pdf", then "...-2.pdf", ...
QString freePdfPrintoutPath(const QString &folder, const QString &documentName, const QDateTime &when);
