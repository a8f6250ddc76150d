#pragma once
// The part of printing that needs Qt Print Support (the printer objects and the
// list of printers) lives in a module of its own, loaded on the first print, so
// that the editor's start does not load the printing libraries. The module
// (PrintSupportModule.cpp, beside this header) hands out one table of functions;
// printer objects come back as paged paint devices, which a QPainter paints like
// any other device.

#include <QString>

class QPagedPaintDevice;
class QPageLayout;

struct PrintSupportFunctions {
    // The system's default printer: false when there is none; its queue name and
    // the location the system gives for it.
    bool (*defaultPrinter)(QString &name, QString &location);
    // A high-resolution printer for the default printer, or one writing a PDF
    // file at `path` with the page layout; the caller owns it.
    QPagedPaintDevice *(*newDefaultPrinter)(const QString &documentName);
    QPagedPaintDevice *(*newPdfPrinter)(const QString &path, const QString &documentName,
                                        const QString &creator, const QPageLayout &layout);
    // The printer's resolution in dots per inch.
    int (*resolution)(const QPagedPaintDevice &printer);
    // True when the printing system reported an error for the printer.
    bool (*failed)(const QPagedPaintDevice &printer);
};

// What the module exports, under the name PrintSupportEntry: the table, with the
// revision of this interface it was built for.
struct PrintSupportTable {
    int revision;
    PrintSupportFunctions functions;
};
inline constexpr int PrintSupportRevision = 1;
inline constexpr const char *PrintSupportEntry = "zezPrintSupport";

// The module's functions, loaded on the first call; nullptr, with the reason in
// `error`, when the module cannot be found or loaded. It stays loaded.
const PrintSupportFunctions *printSupport(QString *error = nullptr);
