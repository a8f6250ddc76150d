// The file copies of a pasted "CopyFile" section.
#include "config/PastedFileCopy.h"

#include "core/FileOperations.h"
#include "core/LogicalPaths.h"
#include "core/PathParts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A resolved folder path ends with the separator its logical form ended with.
bool namesFolder(const QString &physicalPath)
{
    return physicalPath.endsWith(QLatin1Char('/')) || physicalPath.endsWith(QLatin1Char('\\'));
}

// "*" any run of characters, "?" one character; every other character stands for
// itself, letter case ignored, as the directory search of the files' platform has it.
QRegularExpression filePattern(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

}   // namespace

QString PastedFileCopy::physicalDestination() const
{
    return PhysicalPath(m_request.destination, 0);
}

QString PastedFileCopy::modeText() const
{
    if (const std::optional<FileCopyMode> copyMode = m_request.mode()) {
        switch (*copyMode) {
        case FileCopyMode::Replace: return QStringLiteral("replace");
        case FileCopyMode::Keep: return QStringLiteral("keep an existing file");
        case FileCopyMode::ReplaceIfNewer: return QStringLiteral("replace if newer");
        }
    }
    return QStringLiteral("OverWrite = ") + m_request.overWrite + QStringLiteral(" not understood");
}

QStringList PastedFileCopy::matchedFiles(QString &folder) const
{
    const QString source = PhysicalPath(m_request.source, 0);
    // A pattern without a folder is searched for in the current folder.
    folder = source.contains(QLatin1Char('/')) ? FolderPart(source) + QLatin1Char('/') : QString();
    const QRegularExpression pattern = filePattern(FileNamePart(source));
    // Pipes, sockets and devices are listed too, so that the question names them.
    QStringList matched;
    for (const QString &name : QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                   .entryList(QDir::Files | QDir::System, QDir::Name)) {
        if (pattern.match(name).hasMatch())
            matched << name;
    }
    return matched;
}

QStringList PastedFileCopy::description() const
{
    const QString source = PhysicalPath(m_request.source, 0);
    QString destination = physicalDestination();
    const QString mode = QStringLiteral(" (") + modeText() + QStringLiteral(")");
    // A source that is a link is named with the file it leads to, which is what
    // the copy reads.
    auto line = [&mode](const QString &from, const QString &to) {
        if (!isRegularFile(from))
            return notRegularText(from);
        const QString leadsTo =
            isSymbolicLink(from)
                ? QStringLiteral(" (a link to ") + QFileInfo(from).canonicalFilePath() + QStringLiteral(")")
                : QString();
        return from + leadsTo + QStringLiteral(" -> ") + to + mode;
    };
    if (!m_request.isPattern()) {
        if (namesFolder(destination))
            destination += FileNamePart(m_request.source);
        // A missing source is listed as asked for; its copy says that it is missing.
        if (!FileExists(source))
            return {source + QStringLiteral(" -> ") + destination + mode};
        return {line(source, destination)};
    }
    QString folder;
    const QStringList files = matchedFiles(folder);
    if (!namesFolder(destination) || files.isEmpty())
        return {source + QStringLiteral(" -> ") + destination + mode};
    QStringList lines;
    for (const QString &name : files)
        lines << line(folder + name, destination + name);
    return lines;
}

FileCopyOutcome PastedFileCopy::run(const CopyReporter &reporter) const
{
    if (!m_request.complete)
        return FileCopyOutcome::NotRun;
    const std::optional<FileCopyMode> mode = m_request.mode();
    if (!mode) {
        reporter.notice(QStringLiteral("Can not understand parameter setting 'OverWrite = ")
                        + m_request.overWrite + QStringLiteral("'."));
        return FileCopyOutcome::NotRun;
    }
    QString destination = physicalDestination();
    const QString source = PhysicalPath(m_request.source, 0);
    // What is not a regular file was named as skipped in the question.
    if (!m_request.isPattern()) {
        if (namesFolder(destination))
            destination += FileNamePart(m_request.source);
        // A single file that can not be copied has had its message; the paste goes on.
        if ((isRegularFile(source) || !FileExists(source))
            && !CopyOneFile(source, destination, *mode, reporter))
            return FileCopyOutcome::FileFailed;
        return FileCopyOutcome::Done;
    }
    if (!namesFolder(destination)) {
        reporter.notice(
            QStringLiteral("Can not copy the files '") + m_request.source + QStringLiteral(" to '")
            + destination
            + QStringLiteral("'. The destination must be a folder, and end with a '\\' character!"));
        return FileCopyOutcome::NotRun;
    }
    QString folder;
    for (const QString &name : matchedFiles(folder)) {
        if (isRegularFile(folder + name) && !CopyOneFile(folder + name, destination + name, *mode, reporter))
            return FileCopyOutcome::Stopped;
    }
    return FileCopyOutcome::Done;
}
