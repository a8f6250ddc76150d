// Writing to standard output and standard error.
#include "cli/Console.h"

#include "cli/ToolArguments.h"
#include "core/PosixCalls.h"
#include "core/Utf8.h"

#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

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

// The characters a terminal takes as commands; the line break, which ends the
// lines the tool writes, and tab are kept.
bool isTerminalControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || (u >= 0x7F && u <= 0x9F);
}

// The code that out() shows for the character at `i` as \xNN: a control
// character's own, or for a byte that a UTF-8 file held and that is no UTF-8 (a
// kept byte, an unpaired surrogate of Utf8's decoding) that byte, which no
// encoding of the line could print; nothing for a character printed as it is.
std::optional<uint> escapedCode(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (isTerminalControl(c))
        return c.unicode();
    if (!c.isLowSurrogate() || (i > 0 && text.at(i - 1).isHighSurrogate()))
        return std::nullopt;
    if (const std::optional<unsigned char> byte = Utf8::keptByte(c))
        return *byte;
    return std::nullopt;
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

QString escaped(const QString &text)
{
    QString shown;
    qsizetype taken = 0;   // the characters of `text` up to here are in `shown`
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const std::optional<uint> code = escapedCode(text, i)) {
            shown.append(QStringView(text).sliced(taken, i - taken));
            shown +=
                QStringLiteral("\\x") + QStringLiteral("%1").arg(*code, 2, 16, QLatin1Char('0')).toUpper();
            taken = i + 1;
        }
    }
    if (taken == 0)
        return text;
    return shown.append(QStringView(text).sliced(taken));
}

bool holdsControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isTerminalControl);
}

void out(const QString &line)
{
    write(stdout, (escaped(line) + QLatin1Char('\n')).toUtf8());
}

void err(const QString &line)
{
    // What was said before on standard output comes first where both meet.
    flushOutput();
    QString lines = line;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    write(stderr, (escaped(lines) + QLatin1Char('\n')).toUtf8());
}

void errLines(const QString &text)
{
    err(text);
}

void errOnce(const QString &line)
{
    static QSet<QString> said;
    if (!said.contains(line)) {
        said.insert(line);
        err(line);
    }
}

void outRaw(const QByteArray &bytes)
{
    write(stdout, bytes);
}

void outDiff(const QString &diff)
{
    write(stdout, (::isatty(STDOUT_FILENO) == 1 ? escaped(diff) : diff).toUtf8());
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
