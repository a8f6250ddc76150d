// The printing module: Qt Print Support's printers behind the table of
// functions that the editor loads on its first print (PrintSupport.h).
#include "desktop/printing/PrintSupport.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

bool defaultPrinter(QString &name, QString &location)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return false;
    name = printer.printerName();
    location = printer.location();
    return true;
}

QPagedPaintDevice *newDefaultPrinter(const QString &documentName)
{
    auto *printer = new QPrinter(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer->setDocName(documentName);
    return printer;
}

QPagedPaintDevice *newPdfPrinter(const QString &path, const QString &documentName, const QString &creator,
                                 const QPageLayout &layout)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setDocName(documentName);
    printer->setCreator(creator);
    printer->setPageLayout(layout);
    return printer;
}

int resolution(const QPagedPaintDevice &printer)
{
    return static_cast<const QPrinter &>(printer).resolution();
}

bool failed(const QPagedPaintDevice &printer)
{
    return static_cast<const QPrinter &>(printer).printerState() == QPrinter::Error;
}

const PrintSupportTable Table{PrintSupportRevision,
                              {defaultPrinter, newDefaultPrinter, newPdfPrinter, resolution, failed}};

}   // namespace

extern "C" Q_DECL_EXPORT const PrintSupportTable *zezPrintSupport()
{
    return &Table;
}
