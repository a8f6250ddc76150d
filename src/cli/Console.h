#pragma once
// What the script tool says: data on standard output, messages on standard error,
// in UTF-8, a line each.
//
// A terminal takes control characters as commands (ESC starts one that may
// retitle or clear it, BEL rings), and a file may hold any of them in a name or
// value. So the lines of text (out, err) show each control character as \xNN, its
// code in two hexadecimal digits: the C0 controls U+0000-U+001F but tab, DEL
// (U+007F) and the C1 controls U+0080-U+009F. A byte that a UTF-8 file held and
// that is no UTF-8 (a Latin-1 letter another program wrote, kept as Utf8.h
// decodes it) is shown the same way, as that byte (\xE9), since no character
// stands for it. A tab stays a tab, a line break within a message stays a line
// break, and a backslash stays itself, so that a Windows path reads as it is;
// the JSON output writes every text exactly, in JSON's own escapes.
//
// A write to standard output that fails (a full disk, a file size limit, a
// closed pipe) is remembered, and nothing more is written there; finish() turns
// it into the run's outcome. SIGPIPE is ignored while the tool runs, so that a
// reader that went away cannot end it in the middle of a change.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace Console {

// A line of text, its control characters and kept bytes escaped.
void out(const QString &line);
void err(const QString &line);
// A message of several lines (CR LF or LF between them), a line each.
void errLines(const QString &text);
// A notice said once in a run, however often the run meets it (apply checks
// its changes on a first reading and again under the lock).
void errOnce(const QString &line);
// Text written as it is, without a line end added: data another program reads
// back (the help, the clipboard text of export).
void outRaw(const QByteArray &bytes);
// A unified diff of the file: written as it is for patch(1) when standard output
// is no terminal, its control characters escaped when it is one.
void outDiff(const QString &diff);
void outJson(const QJsonObject &object);
void outJson(const QJsonArray &array);

// The text with its control characters and kept bytes escaped as out() shows
// them.
QString escaped(const QString &text);
// True when the text holds a control character that out() escapes (a kept byte
// is none).
bool holdsControlCharacters(const QString &text);

// The end of a run with the command's exit status: standard output flushed. When
// a write to it failed, the failure is said on standard error and the run ends
// with FileError's status; a pipe whose reader has gone ends it quietly by
// SIGPIPE, as git and the other tools of a pipeline end.
[[nodiscard]] int finish(int status);

}   // namespace Console
