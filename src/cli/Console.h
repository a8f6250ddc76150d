#pragma once
// What the script tool says: data on standard output, messages on standard error,
// in UTF-8, a line each.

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

}   // namespace Console
