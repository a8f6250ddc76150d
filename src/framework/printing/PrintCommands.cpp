// The Print command: the question, the run with its progress and stop request,
// and the labelled lines the tool prints through.
#include "framework/printing/PrintCommands.h"

#include "framework/document/Document.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/ToolLink.h"
#include "model/ToolDescriptor.h"

#include "core/PathParts.h"
#include "core/ProductSettings.h"
#include "core/SettingsFiles.h"
#include "core/SharedTexts.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/printing/PrintSupport.h"
#include "desktop/printing/PrinterInfo.h"
#include "desktop/printing/PrinterOutput.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString SharedSettingsFile = QStringLiteral("Velmora.Ini");
const QString FontSection = QStringLiteral("PrinterFont");
const QString StopCaption = QStringLiteral("&Stop Printing");
const QString EndOfPrinting = QStringLiteral("**** End of printing ****");
const QString PrintingAborted = QStringLiteral("**** Printing aborted by user ****");
// An object is not begun within this many lines of a page's end.
constexpr int ObjectLines = 10;

// The date and time of a printout: the locale's short date and long time.
QString printedAt(const QDateTime &when)
{
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(when.time(), QLocale::LongFormat);
}

}   // namespace

QString PrintCommands::PrinterDescription()
{
    const QString name = defaultPrinterName();
    const QString port = defaultPrinterPort();
    if (name.isEmpty() || port.isEmpty())
        return QStringLiteral("(nul)");
    return name + QStringLiteral(" on ") + port;
}

QString PrintCommands::question(const QString &printer) const
{
    QString text = QStringLiteral("Do you wish to print the current configuration ?") + CrLf + CrLf
                   + QStringLiteral("Printer:") + Tab + printer;
    if (!m_layout.PageFontName().isEmpty())
        text += CrLf + QStringLiteral("Font:   ") + Tab + m_layout.PageFontName();
    if (m_layout.PageFontSize() > 0)
        text += CrLf + QStringLiteral("Size:   ") + Tab + QString::number(m_layout.PageFontSize());
    return text;
}

// The configuration's name without folder and extension: VEZuzi for Win:\VEZuzi.Ini.
QString PrintCommands::documentBaseName() const
{
    QString path = m_document.path();
    if (path.isEmpty() || path == QLatin1String("..."))
        path = m_descriptor.documentFile;
    const QString name = QFileInfo(FileNamePart(path)).completeBaseName();
    return name.isEmpty() ? m_descriptor.toolTitle : name;
}

void PrintCommands::PrintCommand()
{
    if (m_printingActive) {
        // "&Stop Printing": the run notices before its next object.
        m_printingActive = false;
        if (QAction *item = m_controls.menuPrint)
            item->setEnabled(false);
        return;
    }
    if (m_editCycle.ResolvePendingEdit())
        return;
    // Printers and PDF files are made by the printing module, loaded now.
    QString unavailable;
    if (!printSupport(&unavailable)) {
        MsgNotice(QStringLiteral("Printing is not available: ") + unavailable);
        return;
    }

    SetPageFont(ReadSetting(FontSection, QStringLiteral("FontName"), QStringLiteral("Arial"),
                            SharedSettingsFile),
                TAVintpGetProfileInt(SharedSettingsFile, FontSection, QStringLiteral("FontSize"), 9));

    // Without a default printer the printout goes into a new PDF file, which the
    // question names in the printer's place.
    const bool toPdf = !PrinterOutput::hasDefaultPrinter();
    QString pdfPath;
    if (toPdf)
        pdfPath = freePdfPrintoutPath(pdfPrintoutFolder(), documentBaseName(), QDateTime::currentDateTime());
    const QString printer =
        toPdf ? QStringLiteral("PDF file ") + QDir::toNativeSeparators(pdfPath) : PrinterDescription();
    if (!MsgYesNo(question(printer)))
        return;

    PrinterOutput output;
    const bool finished = run(output, pdfPath);
    m_pdfFile = toPdf && finished ? pdfPath : QString();
    // A stopped run's file is finished too, but holds only part of the
    // configuration: the notice says so, and how much.
    if (toPdf && finished && m_stopped)
        MsgNotice(QStringLiteral("Printing was stopped. The file ") + QDir::toNativeSeparators(pdfPath)
                  + QStringLiteral(" holds what was printed before the stop: ")
                  + QString::number(m_objectsPrinted) + QStringLiteral(" of ")
                  + QString::number(m_objects.count) + QStringLiteral(" entries."));
    else if (toPdf && finished)
        MsgNotice(QStringLiteral("The configuration was printed into the file ")
                  + QDir::toNativeSeparators(pdfPath) + QLatin1Char('.'));
    else if (toPdf)
        MsgNotice(QStringLiteral("The configuration could not be printed into the file ")
                  + QDir::toNativeSeparators(pdfPath) + QLatin1Char('.') + CrLf + output.errorString());
}

bool PrintCommands::run(PrinterOutput &output, QString &pdfPath)
{
    WaitCursor hourglass;
    StatusLine &status = m_status;
    status.StatusShow();
    status.StatusText(QStringLiteral("Printing."));
    m_printingActive = true;
    QAction *item = m_controls.menuPrint;
    const QString caption = item ? item->text() : QString();
    if (item)
        item->setText(StopCaption);
    status.setStopItem(item);

    // A printer that cannot be started is not reported: the run goes through
    // every object all the same and prints nothing.
    const bool begun =
        pdfPath.isEmpty() ? output.beginOnDefaultPrinter(m_descriptor.toolTitle) : beginPdf(output, pdfPath);
    m_layout.setOutput(&output);
    const bool completed = printAll();
    m_stopped = !completed;
    m_layout.BlankLines(2);
    m_layout.printUncounted(completed ? EndOfPrinting : PrintingAborted, false);
    const bool finished = m_layout.EndPrintJob() && begun;
    m_layout.setOutput(nullptr);

    status.StatusHide();
    if (item) {
        item->setText(caption);
        item->setEnabled(true);
    }
    m_printingActive = false;
    return finished;
}

bool PrintCommands::beginPdf(PrinterOutput &output, QString &path) const
{
    if (output.beginPdf(path, m_descriptor.toolTitle))
        return true;
    // Another program took the name after the question: the next free one.
    if (!QFileInfo::exists(path))
        return false;
    path = freePdfPrintoutPath(QFileInfo(path).path(), documentBaseName(), QDateTime::currentDateTime());
    return output.beginPdf(path, m_descriptor.toolTitle);
}

bool PrintCommands::printAll()
{
    m_layout.PrintSetUp();
    m_layout.printUncounted(QStringLiteral("Configuration of ") + m_descriptor.kindPlural, true);
    m_layout.BlankLines(2);
    PrintField(QStringLiteral("Tool:"), m_descriptor.toolTitle);
    PrintField(QStringLiteral("Printed:"), printedAt(QDateTime::currentDateTime()));
    m_layout.BlankLines(2);
    m_objectsPrinted = 0;

    for (int i = 1; i <= m_objects.count; ++i) {
        const int done = (i - 1) * 100 / m_objects.count;
        const bool goOn = m_status.StatusText(QStringLiteral("Printing: ") + QString::number(done)
                                              + QStringLiteral("% done."));
        if (!m_printingActive || !goOn)
            return false;
        printObject(i);
        m_objectsPrinted = i;
        m_layout.BlankLines(1);
        m_layout.KeepTogether(ObjectLines);
    }
    return true;
}

void PrintCommands::printObject(int index)
{
    m_pane = m_objects[index];
    if (m_descriptor.toolPrintsObjects) {
        m_tool.objectEvent(ToolEventCode::PrintObject, index);
        return;
    }
    // A tool that leaves printing to the framework: the fields under the column titles.
    for (int field = 1; field < ObjectRecord::FieldCount; ++field)
        PrintField(m_descriptor.columnTitle[size_t(field)], m_pane[field]);
}

void PrintCommands::PrintField(const QString &label, const QString &value)
{
    if (label == QLatin1String("-"))
        return;
    if (value.isEmpty() && !m_options.optionPrintDefault)
        return;
    m_layout.PrintLabelled(label, value);
}
