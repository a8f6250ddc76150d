// Writing to standard output and standard error.
#include "cli/Console.h"

#include "cli/ToolArguments.h"
#include "core/PosixCalls.h"

#include <QJsonDocument>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// The error number of the first write to standard output that failed; 0 while
// every write went through.
int outputError = 0;

void ignoreBrokenPipes()
{
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

void failed()
{
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

void write(FILE *stream, const QByteArray &bytes)
{
    ignoreBrokenPipes();
    if (stream == stdout && outputError != 0)
        return;
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size())
        && stream == stdout)
        failed();
}

void flushOutput()
{
    errno = 0;
    if (outputError == 0 && std::fflush(stdout) != 0)
        failed();
}

}   // namespace

namespace Console {

void out(const QString &line)
{
    write(stdout, (line + QLatin1Char('\n')).toUtf8());
}

void err(const QString &line)
{
    // What was said before on standard output comes first where both meet.
    flushOutput();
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

int finish(int status)
{
    flushOutput();
    if (outputError == 0)
        return status;
    if (outputError == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    err(QStringLiteral("vezuzi: standard output could not be written: ")
        + PosixCalls::errorText(outputError));
    return int(ExitStatus::FileError);
}

}   // namespace Console
