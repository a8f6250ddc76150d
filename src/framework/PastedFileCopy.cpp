// The file copies of a pasted "CopyFile" section.
#include "PastedFileCopy.h"

#include "FileCopy.h"
#include "LogicalPaths.h"
#include "MessageBoxes.h"
#include "PathParts.h"

#include <QDir>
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

QString PastedFileCopy::description() const
{
    QString destination = physicalDestination();
    if (!m_request.isPattern() && namesFolder(destination))
        destination += FileNamePart(m_request.source);
    QString mode = QStringLiteral("OverWrite = ") + m_request.overWrite + QStringLiteral(" not understood");
    if (const std::optional<FileCopyMode> copyMode = m_request.mode()) {
        switch (*copyMode) {
        case FileCopyMode::Replace: mode = QStringLiteral("replace"); break;
        case FileCopyMode::Keep: mode = QStringLiteral("keep an existing file"); break;
        case FileCopyMode::ReplaceIfNewer: mode = QStringLiteral("replace if newer"); break;
        }
    }
    return PhysicalPath(m_request.source, 0) + QStringLiteral(" -> ") + destination + QStringLiteral(" (")
           + mode + QStringLiteral(")");
}

bool PastedFileCopy::run() const
{
    if (!m_request.complete)
        return false;
    const std::optional<FileCopyMode> mode = m_request.mode();
    if (!mode) {
        MsgNotice(QStringLiteral("Can not understand parameter setting 'OverWrite = ") + m_request.overWrite
                  + QStringLiteral("'."));
        return false;
    }
    QString destination = physicalDestination();
    const QString source = PhysicalPath(m_request.source, 0);
    if (!m_request.isPattern()) {
        if (namesFolder(destination))
            destination += FileNamePart(m_request.source);
        // A single file that can not be copied has had its message; the paste goes on.
        (void)CopyOneFile(source, destination, *mode);
        return true;
    }
    if (!namesFolder(destination)) {
        MsgNotice(QStringLiteral("Can not copy the files '") + m_request.source + QStringLiteral(" to '")
                  + destination
                  + QStringLiteral("'. The destination must be a folder, and end with a '\\' character!"));
        return false;
    }
    // A pattern without a folder is searched for in the current folder.
    const QString folder =
        source.contains(QLatin1Char('/')) ? FolderPart(source) + QLatin1Char('/') : QString();
    const QRegularExpression pattern = filePattern(FileNamePart(source));
    const QStringList files =
        QDir(folder.isEmpty() ? QStringLiteral(".") : folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        if (pattern.match(name).hasMatch() && !CopyOneFile(folder + name, destination + name, *mode))
            return false;
    }
    return true;
}
