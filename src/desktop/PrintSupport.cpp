// Finding and loading the printing module: where an installed editor keeps it
// (beside the program, in its library folder), else where the build made it.
#include "PrintSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

struct Loaded {
    const PrintSupportFunctions *functions = nullptr;
    QString error;
};

QStringList candidates()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral(ZEZ_PRINT_MODULE_INSTALLED));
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
        auto *library = new QLibrary(path);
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
                       .arg(QDir::toNativeSeparators(paths.constFirst()));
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
