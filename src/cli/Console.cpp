// Writing to standard output and standard error.
#include "cli/Console.h"

#include <QJsonDocument>
#include <QStringList>
#include <cstdio>

namespace {

void write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

}   // namespace

namespace Console {

void out(const QString &line)
{
    write(stdout, (line + QLatin1Char('\n')).toUtf8());
}

void err(const QString &line)
{
    std::fflush(stdout);
    write(stderr, (line + QLatin1Char('\n')).toUtf8());
}

void errLines(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    err(lines);
}

void outRaw(const QByteArray &bytes)
{
    write(stdout, bytes);
}

void outJson(const QJsonObject &object)
{
    write(stdout, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void outJson(const QJsonArray &array)
{
    write(stdout, QJsonDocument(array).toJson(QJsonDocument::Indented));
}

}   // namespace Console
