// The application's registration with the library: title, revision and
// the two shutdown steps.
#include "desktop/ApplicationRegistration.h"

#include <QCoreApplication>

namespace {
QString g_title;
}   // namespace

void setApplicationTitle(const QString &title)
{
    g_title = title;
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(title);
}

QString applicationTitle()
{
    return g_title;
}

QString libraryRevisionText()
{
    return QStringLiteral("Library revision %1 (Qt %2)")
        .arg(QStringLiteral(ZEZ_VERSION), QString::fromLatin1(qVersion()));
}

bool LibraryRevision(QString &text, LibraryRevisionRecord &record)
{
    // The library is built with the program; its revision is the project's
    // version: major, minor, patch and tweak.
    record =
        LibraryRevisionRecord{ZEZ_VERSION_MAJOR, ZEZ_VERSION_MINOR, ZEZ_VERSION_PATCH, ZEZ_VERSION_TWEAK};
    text = libraryRevisionText();
    return true;
}

void registerApplication(const QString &applicationName)
{
    if (g_title.isEmpty())
        g_title = applicationName;
}

void prepareApplicationShutdown()
{
}

void shutDownApplication()
{
    g_title.clear();
}
