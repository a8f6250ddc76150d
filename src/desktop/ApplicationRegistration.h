#pragma once
// The program's registration with its general library: the name it registers
// under at start-up, the title that captions every message box, the library's
// revision that the Revisions box shows, and the two steps that end the
// registration when the program ends.

#include <QString>

void registerApplication(const QString &applicationName);
void setApplicationTitle(const QString &title);
QString applicationTitle();
QString libraryRevisionText();

// The library's revision record: the four revision numbers A, B, C and D that
// the Revisions box shows as A.B-C-D.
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
