#pragma once
// The application's registration with the library (ordinal 8), its title (12),
// the library's revision (2006) and the two shutdown steps (2077, 9).

#include <QString>

void TAVlibRegister(const QString &applicationName);
void TAVlibSetApplicationTitle(const QString &title);
QString TAVlibApplicationTitle();
QString TAVlibRevision();
void TAVlibPrepareShutdown();
void TAVlibShutdown();
