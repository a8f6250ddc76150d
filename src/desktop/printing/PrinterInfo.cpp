// The default printer as the print question names it, and the print-text
// conversion. Everything the editor asks of the printing system's list of printers
// sits here.
//
// The printing system has no "port" in the old sense: a printer is a queue. The
// port reported is the printer's location as the system describes it, or, when no
// location is set, its queue name, so that a working default printer never reads
// as "(nul)". Both texts are empty when there is no default printer.
#include "desktop/printing/PrinterInfo.h"

#include "desktop/printing/PrintSupport.h"

namespace {

// False when there is no default printer, or no printing module to ask.
bool defaultPrinter(QString &name, QString &location)
{
    const PrintSupportFunctions *printing = printSupport();
    return printing && printing->defaultPrinter(name, location);
}

}   // namespace

QString defaultPrinterName()
{
    QString name;
    QString location;
    return defaultPrinter(name, location) ? name : QString();
}

QString defaultPrinterPort()
{
    QString name;
    QString location;
    if (!defaultPrinter(name, location))
        return {};
    location = location.trimmed();
    return location.isEmpty() ? name : location;
}

// Texts reach the printer as Unicode through Qt; nothing needs converting.
QString printableText(const QString &text)
{
    return text;
}
