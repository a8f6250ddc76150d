#pragma once
// The default printer's name and port, as the print question names them, and the
// conversion of a text into the form in which it is printed.

#include <QString>

QString defaultPrinterName();   // empty when there is none
QString defaultPrinterPort();   // empty when there is none
QString printableText(const QString &text);
