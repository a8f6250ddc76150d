// Finding and loading the printing module: where an installed editor keeps it
// (beside the program, in its library folder), and for a program of the build tree where the build made it.
#include "desktop/printing/PrintSupport.h"

#include "core/BuildTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

struct Loaded {
    const PrintSupportFunctions *functions = nullptr;
    QString error;
};

// Where the module may be: in the installed editor's library folder, found from
// the program's own folder; and, for a program run from the build tree (the
// editor, its tests and benchmarks), where the build made it. An installed
// program never looks into a build folder, which might not exist on this
// machine and could then be made by anyone.
QStringList candidates()
{
    if (!QCoreApplication::instance())
        return {};
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList paths{QDir(programFolder).filePath(QStringLiteral(ZEZ_PRINT_MODULE_INSTALLED))};
    const QString buildFolder = QFileInfo(QStringLiteral(ZEZ_BUILD_FOLDER)).canonicalFilePath();
    if (!buildFolder.isEmpty()
        && (programFolder == buildFolder || programFolder.startsWith(buildFolder + QLatin1Char('/'))))
        paths << QStringLiteral(ZEZ_PRINT_MODULE_BUILT);
    return paths;
}

Loaded load()
{
    Loaded loaded;
    const QStringList paths = candidates();
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Kept loaded for the rest of the run: the printers it makes are its code.
        // The application owns the handle; giving it up does not unload the module.
        auto *library = new QLibrary(path, QCoreApplication::instance());
        using Entry = const PrintSupportTable *(*)();
        const auto entry = reinterpret_cast<Entry>(library->resolve(PrintSupportEntry));
        const PrintSupportTable *table = entry ? entry() : nullptr;
        if (table && table->revision == PrintSupportRevision) {
            loaded.functions = &table->functions;
            return loaded;
        }
        loaded.error = entry ? QCoreApplication::translate("PrintSupport", "%1 is of another version.")
                                   .arg(QDir::toNativeSeparators(path))
                             : library->errorString();
        library->unload();
        delete library;
        return loaded;
    }
    loaded.error = QCoreApplication::translate("PrintSupport", "The printing module %1 is missing.")
                       .arg(paths.isEmpty() ? QStringLiteral(ZEZ_PRINT_MODULE_INSTALLED)
                                            : QDir::toNativeSeparators(paths.constFirst()));
    return loaded;
}

}   // namespace

const PrintSupportFunctions *printSupport(QString *error)
{
    static const Loaded loaded = load();
    if (error)
        *error = loaded.error;
    return loaded.functions;
}
