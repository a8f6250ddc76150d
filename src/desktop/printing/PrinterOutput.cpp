// The printer object of the printing module, on Qt's printing: a printer of the
// printing module (PrintSupport.h) for the default printer or a PDF file, painted
// by one QPainter from the top left of the printable area downwards.
#include "desktop/printing/PrinterOutput.h"

#include "desktop/printing/PrintSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QStandardPaths>

namespace {

constexpr double TwipsPerInch = 1440.0;

}   // namespace

PrinterOutput::PrinterOutput() = default;

PrinterOutput::~PrinterOutput()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrinterOutput::hasDefaultPrinter()
{
    QString name;
    QString location;
    const PrintSupportFunctions *printing = printSupport();
    return printing && printing->defaultPrinter(name, location);
}

bool PrinterOutput::loadPrinting()
{
    m_printing = printSupport(&m_error);
    return m_printing != nullptr;
}

bool PrinterOutput::beginOnDefaultPrinter(const QString &documentName)
{
    if (!loadPrinting())
        return false;
    QString name;
    QString location;
    m_printing->defaultPrinter(name, location);
    m_printer.reset(m_printing->newDefaultPrinter(documentName));
    if (!m_painter.begin(m_printer.get())) {
        m_error = QCoreApplication::translate("PrinterOutput", "The printer %1 cannot be used.").arg(name);
        return false;
    }
    m_font = m_painter.font();
    return true;
}

bool PrinterOutput::beginPdf(const QString &path, const QString &documentName)
{
    // The file is made here, and only when it is new, so that an existing file is
    // never written over, even by another program choosing the same name meanwhile.
    if (!loadPrinting())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.close();

    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    const qreal margin = PdfMarginInches * 72.0;
    m_printer.reset(
        m_printing->newPdfPrinter(path, documentName, QCoreApplication::applicationName(),
                                  QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                                              QPageLayout::Portrait,
                                              QMarginsF(margin, margin, margin, margin),
                                              QPageLayout::Point)));
    if (!m_painter.begin(m_printer.get())) {
        m_error = QCoreApplication::translate("PrinterOutput", "The file cannot be written.");
        QFile::remove(path);
        return false;
    }
    m_font = m_painter.font();
    return true;
}

void PrinterOutput::newSheet()
{
    if (!m_painter.isActive() || !m_sheetUsed)
        return;
    printPageNumber();
    m_printer->newPage();
    ++m_sheetNumber;
    m_sheetUsed = false;
    m_x = 0;
    m_y = 0;
}

void PrinterOutput::setFontName(const QString &name)
{
    m_font.setFamily(name);
    applyFont();
}

void PrinterOutput::setFontSize(int points)
{
    if (points > 0) {
        m_font.setPointSize(points);
        applyFont();
    }
}

void PrinterOutput::setBold(bool bold)
{
    m_font.setBold(bold);
    applyFont();
}

void PrinterOutput::applyFont()
{
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PrinterOutput::setCurrentX(double twips)
{
    m_x = toDevice(twips);
}

void PrinterOutput::printText(const QString &text)
{
    if (!m_painter.isActive())
        return;
    m_sheetUsed = true;
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(m_font, m_printer.get());
    m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), text);
    m_x += metrics.horizontalAdvance(text);
}

void PrinterOutput::printLine(const QString &text)
{
    if (!m_painter.isActive())
        return;
    printText(text);
    m_y += QFontMetricsF(m_font, m_printer.get()).lineSpacing();
    m_x = 0;
}

double PrinterOutput::textWidth(const QString &text) const
{
    if (!m_printer)
        return 0;
    return toTwips(QFontMetricsF(m_font, m_printer.get()).horizontalAdvance(text));
}

double PrinterOutput::textHeight(const QString &) const
{
    if (!m_printer)
        return 0;
    return toTwips(QFontMetricsF(m_font, m_printer.get()).lineSpacing());
}

double PrinterOutput::scaleWidth() const
{
    return m_printer ? toTwips(m_printer->width()) : 0;
}

double PrinterOutput::scaleHeight() const
{
    return m_printer ? toTwips(m_printer->height()) : 0;
}

void PrinterOutput::printPageNumber()
{
    if (m_pageLabel.isEmpty())
        return;
    // In the regular weight of the sheet's font, on the printable area's last line;
    // the print position stays where it was.
    QFont font = m_font;
    font.setBold(false);
    const QFontMetricsF metrics(font, m_printer.get());
    const QString text = m_pageLabel + QLatin1Char(' ') + QString::number(m_sheetNumber);
    const QSizeF area(m_printer->width(), m_printer->height());
    m_painter.setFont(font);
    m_painter.drawText(QPointF((area.width() - metrics.horizontalAdvance(text)) / 2,
                               area.height() - metrics.descent()),
                       text);
    m_painter.setFont(m_font);
}

bool PrinterOutput::endDoc()
{
    if (!m_painter.isActive())
        return false;
    if (m_sheetUsed)
        printPageNumber();
    if (!m_painter.end() || m_printing->failed(*m_printer)) {
        m_error = QCoreApplication::translate("PrinterOutput", "The printout could not be finished.");
        return false;
    }
    return true;
}

double PrinterOutput::toDevice(double twips) const
{
    return m_printer ? twips * m_printing->resolution(*m_printer) / TwipsPerInch : 0;
}

double PrinterOutput::toTwips(double device) const
{
    const int resolution = m_printer ? m_printing->resolution(*m_printer) : 0;
    return resolution > 0 ? device * TwipsPerInch / resolution : 0;
}

QString pdfPrintoutFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString freePdfPrintoutPath(const QString &folder, const QString &documentName, const QDateTime &when)
{
    const QString stem = QDir(folder).filePath(documentName + QLatin1Char('-')
                                               + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf");
    return path;
}
