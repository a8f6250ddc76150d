#include "SharedTexts.h"

#include <QDate>

QString CopyrightLine()
{
    return QStringLiteral("Copyright (C) Velmora Systems 1996-%1")
        .arg(QDate::currentDate().year(), 4, 10, QLatin1Char('0'));
}
