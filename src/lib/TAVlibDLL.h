#pragma once
// The operations the editor knows by number in the product family's general
// library: logical paths, the name-pattern match, message boxes, the printer,
// the library's revision, window placement and the application's registration.

#include <QRect>
#include <QString>

class QWidget;

// ---- Logical paths (ordinal 2081) --------------------------------------------
// "Alias:\rest" resolves to the folder named by the environment variable
// VELMORA_<ALIAS> (VELMORA_WIN, VELMORA_PROD), or the default when it is unset or
// empty: Win: is $XDG_CONFIG_HOME/velmora/Win (~/.config/velmora/Win); Prod: is
// <program folder>/../share/zaderadododar-ezaz/Prod when that exists, else the
// installed data folder's Prod when that exists, else the build tree's Prod.
// An alias is a letter followed by one or more letters, digits or '_' (so a drive
// letter is none). Backslashes become '/'. Below the alias folder each existing
// file or folder is found whatever the letter case of the name given; from the
// first name that does not exist on, the given spelling is kept. A trailing
// separator is kept. A path without an alias, or with an alias that has no
// folder, is only normalised (backslashes become '/').
QString TAVlibResolvePath(const QString &logicalPath);
// The folder an alias stands for ("Win", "Prod"; letter case ignored); empty for
// an alias that has neither an environment variable nor a default.
QString TAVlibAliasFolder(const QString &alias);

// ---- Name-pattern match (ordinal 2037) --------------------------------------
// ? one character, * any run, # one digit, [list] / [!list] with ranges a-z;
// the whole text must match; letter case ignored.
bool TAVlibPatternMatch(const QString &text, const QString &pattern);

// ---- Message boxes (ordinals 5, 4) and the information box (2007) -----------
// Button codes as the design uses them.
enum MessageButton { ButtonOk = 1, ButtonCancel = 2, ButtonRetry = 4, ButtonYes = 6, ButtonNo = 7 };
// Style code: button set (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel) plus 0x100 when the second button is the default.
int TAVlibMessageBox(const QString &text, int style);
void TAVlibNotice(const QString &text);
void TAVlibInformation(const QString &title, const QString &text);

// ---- Printer (ordinals 2018, 2019, 2039) ------------------------------------
QString TAVlibDefaultPrinterName();   // empty when there is none
QString TAVlibDefaultPrinterPort();   // empty when there is none
QString TAVlibPrintText(const QString &text);

// ---- Revision (2006), placement (2008), title (12) --------------------------
QString TAVlibRevision();
// Moves a rectangle so that it lies within the available area of the screen it
// is (mostly) on, shrinking it when it is larger.
QRect TAVlibFitOnScreen(const QRect &rect);
void TAVlibSetApplicationTitle(const QString &title);
QString TAVlibApplicationTitle();

// ---- Registration (8), language (11), shutdown (2077, 9) ---------------------
void TAVlibRegister(const QString &applicationName);
void TAVlibSetLanguage(int language);
void TAVlibPrepareShutdown();
void TAVlibShutdown();
