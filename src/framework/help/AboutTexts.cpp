#include "framework/help/AboutTexts.h"

#include "core/SharedTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// The first character of a number's decimal form: 1.12 is shown as 1.1.
QString firstDigit(int number)
{
    return QString::number(number).left(1);
}

}   // namespace

ProgramVersion ProgramVersion::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return ProgramVersion{part(0), part(1), part(2)};
}

ProgramVersion ProgramVersion::current()
{
    return fromText(QCoreApplication::applicationVersion());
}

QString aboutText(const QString &toolTitle, const ProgramVersion &version)
{
    return toolTitle + QStringLiteral(", ") + QStringLiteral("Version: ") + QString::number(version.major)
           + QLatin1Char('.') + firstDigit(version.minor) + CrLf + CrLf + copyrightLine();
}

QString ProgramRevision(const ProgramVersion &version, const QString &date)
{
    return QStringLiteral("Revision: ") + QString::number(version.major) + QLatin1Char('.')
           + firstDigit(version.minor) + QLatin1Char('-') + QString::number(version.revision / 100)
           + QLatin1Char('-') + QStringLiteral("%1").arg(version.revision % 100, 2, 10, QLatin1Char('0'))
           + QStringLiteral(", Date: ") + date;
}

QString executableDate(const QString &executablePath)
{
    const QFileInfo file(executablePath);
    if (!file.exists())
        return QString();
    const QDateTime modified = file.lastModified();
    return modified.isValid() ? QLocale().toString(modified.date(), QLocale::ShortFormat) : QString();
}

QString libraryRevisionPart(bool known, const LibraryRevisionRecord &record)
{
    if (!known)
        return CrLf + QStringLiteral("Error in Velmora General Library");
    return CrLf + QStringLiteral("VUReDud, Revision ") + QString::number(record.a) + QLatin1Char('.')
           + QString::number(record.b) + QLatin1Char('-') + QString::number(record.c) + QLatin1Char('-')
           + QStringLiteral("%1").arg(record.d, 2, 10, QLatin1Char('0'));
}

QString revisionsText(const QString &toolTitle, const QString &programRevision, const QString &libraryPart)
{
    return toolTitle + QStringLiteral(", ") + programRevision + CrLf + CrLf + FrameworkRevisionLine
           + libraryPart + CrLf + CrLf + copyrightLine();
}
