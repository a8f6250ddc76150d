#include "SharedTexts.h"

#include <QDate>

QString copyrightLine()
{
    return QStringLiteral("Copyright (C) Velmora Systems 1996-%1")
        .arg(QDate::currentDate().year(), 4, 10, QLatin1Char('0'));
}

QString fileNotSavedText(const QString &path, const QString &reason)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" could not be saved: ") + reason;
}

QString fileNotOpenedText(const QString &path, const QString &reason)
{
    return QStringLiteral("Can not open the file ") + path + QStringLiteral(": ") + reason;
}
