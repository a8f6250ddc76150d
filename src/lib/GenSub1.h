#pragma once
// The framework's shared services: message wrappers and prompts, file and process
// utilities, settings access and the shared text constants.

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>

class QWidget;
class QFile;
class CommandLine;

// ---- Messages and prompts ----------------------------------------------------
void MsgNotice(const QString &text);
bool MsgOkCancelDefCancel(const QString &text);   // true on OK; Cancel is the default
bool MsgRetryCancel(const QString &text);         // true on Retry; Cancel is the default
bool MsgYesNo(const QString &text);               // true on Yes
int MsgYesNoCancel(const QString &text);          // 6 Yes, 7 No, 2 Cancel

// The single-line input box, its top-left corner 200 twips right of and 400 twips
// below the owner's top-left corner. Empty when cancelled.
QString PromptText(const QString &prompt, const QString &title, const QString &defaultText,
                   QWidget *owner = nullptr);
// True when the control offers a text selection (line edits, text edits, editable
// combo boxes), also when nothing is selected.
bool HasSelText(const QWidget *control);
// Focus into the control and select all its text; each step that the control
// refuses is skipped.
void FocusSelectAll(QWidget *control);

// ---- Files and programs --------------------------------------------------------
bool FileExists(const QString &physicalPath);
// Copy flags: 0 keep an existing destination, 2 replace it, 6 replace it only when
// the source is newer.
bool CopyOneFile(const QString &source, const QString &destination, int flags);
// The largest piece a copy moves at once.
constexpr qint64 CopyChunkBytes = 30000;
// As above, and tells `chunkCopied` the size of each piece moved (for progress).
bool CopyOneFile(const QString &source, const QString &destination, int flags,
                 const std::function<void(qint64)> &chunkCopied);
std::unique_ptr<QFile> OpenForCopyRead(const QString &physicalPath);
std::unique_ptr<QFile> OpenForCopyWrite(const QString &physicalPath);
bool DeleteFileRetry(const QString &physicalPath);
// The physical path of a logical path (see TAVlibResolvePath). The flags are those
// the callers pass (0, 0x80000000 for the document, 0x80000001 for a program); the
// resolution is the same for all of them.
QString PhysicalPath(const QString &logicalPath, quint32 flags = 0);
QString FileNamePart(const QString &path);
QString FolderPart(const QString &path);
// Starts a program; an empty argument text lets a command with blanks split into
// program and arguments.
void StartProgram(const QString &command, const QString &arguments);
// Splits an argument text the way a command line is split (blanks separate,
// double quotation marks group).
QStringList SplitArguments(const QString &arguments);

// ---- Settings ------------------------------------------------------------------
// The settings files lie in the Win: folder (TAVintpGetProfileString). A missing
// file, section or key reads as the default; a write creates what is missing.
// The tool's own settings file and section are set once at start-up; until then
// the tool's settings read as their defaults and are not written.
void SetToolSettingsLocation(const QString &settingsFileName, const QString &toolTitle);
QString ReadToolSetting(const QString &key, const QString &defaultValue);
void WriteToolSetting(const QString &key, const QString &value);
QString ReadSharedSetting(const QString &key, const QString &defaultValue);
void WriteSharedSetting(const QString &key, const QString &value);
QString ReadSetting(const QString &section, const QString &key, const QString &defaultValue,
                    const QString &fileName);
// An option value as the settings hold it: leading blanks skipped, the decimal
// number (sign, digits, fraction, exponent) read up to the first character that
// does not belong to it, rounded to an integer (halves to even) and held within
// the 16-bit range; no number is 0. Any non-zero value is on.
int OptionNumber(const QString &text);
bool OptionIsOn(const QString &text);
// The form in which the options dialog writes a check box state: " 1" or " 0".
QString OptionText(bool on);

// ---- Shared constants ------------------------------------------------------------
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString Tab = QStringLiteral("\t");
// "Copyright (C) Velmora Systems 1996-" and the current year in four digits.
QString CopyrightLine();

// ---- Twips ---------------------------------------------------------------------
// Converts twips (1/1440 inch) to device-independent pixels at the screen's
// logical DPI, and back.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// A design rectangle (left, top, width, height in twips) in pixels.
QRect TwipsToPixels(int left, int top, int width, int height);
