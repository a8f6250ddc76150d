#pragma once
// The default printer as the print question names it (ordinals 2018, 2019) and the
// print-text conversion (2039).

#include <QString>

QString TAVlibDefaultPrinterName();   // empty when there is none
QString TAVlibDefaultPrinterPort();   // empty when there is none
QString TAVlibPrintText(const QString &text);
