// The default printer as the print question names it, and the print-text
// conversion. Everything the editor asks of the printing system's list of printers
// sits here.
//
// The printing system has no "port" in the old sense: a printer is a queue. The
// port reported is the printer's location as the system describes it, or, when no
// location is set, its queue name, so that a working default printer never reads
// as "(nul)". Both texts are empty when there is no default printer.
#include "PrinterInfo.h"

#include <QPrinterInfo>

QString defaultPrinterName()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QString() : printer.printerName();
}

QString defaultPrinterPort()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return {};
    const QString location = printer.location().trimmed();
    return location.isEmpty() ? printer.printerName() : location;
}

// Texts reach the printer as Unicode through Qt; nothing needs converting.
QString printableText(const QString &text)
{
    return text;
}
