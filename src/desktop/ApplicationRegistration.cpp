// The application's registration with the library: title, revision and
// the two shutdown steps.
#include "ApplicationRegistration.h"

#include <QCoreApplication>

namespace {
QString g_title;
}   // namespace

void TAVlibSetApplicationTitle(const QString &title)
{
    g_title = title;
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(title);
}

QString TAVlibApplicationTitle()
{
    return g_title;
}

QString TAVlibRevision()
{
    return QStringLiteral("Library revision %1 (Qt %2)")
        .arg(QStringLiteral(ZEZ_VERSION), QString::fromLatin1(qVersion()));
}

bool TAVlibRevisionRecord(QString &text, LibraryRevisionRecord &record)
{
    // The library is built with the program; its revision is the project's
    // version: major, minor, patch and tweak.
    record =
        LibraryRevisionRecord{ZEZ_VERSION_MAJOR, ZEZ_VERSION_MINOR, ZEZ_VERSION_PATCH, ZEZ_VERSION_TWEAK};
    text = TAVlibRevision();
    return true;
}

void TAVlibRegister(const QString &applicationName)
{
    if (g_title.isEmpty())
        g_title = applicationName;
}

void TAVlibPrepareShutdown()
{
}

void TAVlibShutdown()
{
    g_title.clear();
}
