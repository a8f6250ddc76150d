#pragma once
// What the script tool says: data on standard output, messages on standard error,
// in UTF-8, a line each.
//
// A write to standard output that fails (a full disk, a file size limit, a
// closed pipe) is remembered, and nothing more is written there; finish() turns
// it into the run's outcome. SIGPIPE is ignored while the tool runs, so that a
// reader that went away cannot end it in the middle of a change.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace Console {

void out(const QString &line);
void err(const QString &line);
// A message of several lines (CR LF or LF between them), a line each.
void errLines(const QString &text);
// Text written as it is, without a line end added.
void outRaw(const QByteArray &bytes);
void outJson(const QJsonObject &object);
void outJson(const QJsonArray &array);

// The end of a run with the command's exit status: standard output flushed. When
// a write to it failed, the failure is said on standard error and the run ends
// with FileError's status; a pipe whose reader has gone ends it quietly by
// SIGPIPE, as git and the other tools of a pipeline end.
[[nodiscard]] int finish(int status);

}   // namespace Console
