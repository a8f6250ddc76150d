#pragma once
// The default printer as the print question names it (ordinals 2018, 2019) and the
// print-text conversion (2039).

#include <QString>

QString defaultPrinterName();   // empty when there is none
QString defaultPrinterPort();   // empty when there is none
QString printableText(const QString &text);
