#pragma once
// The texts of the About and Revisions boxes: the program's version, its
// revision line with the date of the executable, and the library's revision line.

#include "desktop/ApplicationRegistration.h"

#include <QString>

// The program's version: major, minor and revision number, as the build gives
// them to the application ("1.2.130").
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    // Read from "major.minor.revision"; missing or unreadable parts are 0.
    static ProgramVersion fromText(const QString &text);
    // The running program's version (the application's version).
    static ProgramVersion current();
};

// The framework's own revision line.
inline const QString FrameworkRevisionLine = QStringLiteral("VEZezi, Revision 1.2-1-30, Date: 2002-12-10");

// "<title>, Version: 1.2", two line breaks and the copyright line. Of the minor
// number only its first digit is shown.
QString aboutText(const QString &toolTitle, const ProgramVersion &version);
// "Revision: 1.2-1-30, Date: <date>": the revision number split into hundreds and
// the rest in two digits.
QString ProgramRevision(const ProgramVersion &version, const QString &date);
// The executable's last-modified date in the locale's short form; empty when it
// can not be read.
QString executableDate(const QString &executablePath);
// The library's part of the Revisions text, with its leading line break: its
// revision A.B-C-D, D in at least two digits; or the error line when the library
// could not tell its revision.
QString libraryRevisionPart(bool known, const LibraryRevisionRecord &record);
// The whole Revisions text around the library part (which the tool may have
// changed).
QString revisionsText(const QString &toolTitle, const QString &programRevision, const QString &libraryPart);
