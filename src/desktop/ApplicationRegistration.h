#pragma once
// The application's registration with the library (ordinal 8), its title (12),
// the library's revision (2006) and the two shutdown steps (2077, 9).

#include <QString>

void registerApplication(const QString &applicationName);
void setApplicationTitle(const QString &title);
QString applicationTitle();
QString libraryRevisionText();

// The library's revision record (2006): the four revision numbers A, B, C and D
// that the Revisions box shows as A.B-C-D.
struct LibraryRevisionRecord {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};
// Fills the record and the library's revision text; false when the library
// can not tell its revision.
bool LibraryRevision(QString &text, LibraryRevisionRecord &record);
void prepareApplicationShutdown();
void shutDownApplication();
