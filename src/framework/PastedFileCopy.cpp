// The file copies of a pasted "CopyFile" section.
#include "PastedFileCopy.h"

#include "FileCopy.h"
#include "LogicalPaths.h"
#include "MessageBoxes.h"
#include "PathParts.h"
#include "ProfileSection.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int CopyKeep = 0;
constexpr int CopyReplace = 2;
constexpr int CopyReplaceIfNewer = 6;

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

PastedFileCopy::PastedFileCopy(const ProfileSection &section)
{
    const std::optional<QString> source = section.value(QStringLiteral("Source"));
    const std::optional<QString> destination = section.value(QStringLiteral("Destination"));
    const std::optional<QString> overWrite = section.value(QStringLiteral("OverWrite"));
    m_complete = source && destination && overWrite;
    m_source = source.value_or(QString());
    m_destination = destination.value_or(QString());
    m_overWrite = overWrite.value_or(QString());
}

std::optional<int> PastedFileCopy::copyMode() const
{
    const QString mode = m_overWrite.toUpper();
    if (mode == QLatin1String("YES"))
        return CopyReplace;
    if (mode == QLatin1String("NO"))
        return CopyKeep;
    if (mode.isEmpty() || mode == QLatin1String("IFNEWER"))
        return CopyReplaceIfNewer;
    return std::nullopt;
}

bool PastedFileCopy::isPattern() const
{
    return m_source.contains(QLatin1Char('*')) || m_source.contains(QLatin1Char('?'));
}

QString PastedFileCopy::physicalDestination() const
{
    return PhysicalPath(m_destination, 0);
}

QString PastedFileCopy::description() const
{
    QString destination = physicalDestination();
    if (!isPattern() && namesFolder(destination))
        destination += FileNamePart(m_source);
    QString mode;
    switch (copyMode().value_or(-1)) {
    case CopyReplace: mode = QStringLiteral("replace"); break;
    case CopyKeep: mode = QStringLiteral("keep an existing file"); break;
    case CopyReplaceIfNewer: mode = QStringLiteral("replace if newer"); break;
    default: mode = QStringLiteral("OverWrite = ") + m_overWrite + QStringLiteral(" not understood"); break;
    }
    return PhysicalPath(m_source, 0) + QStringLiteral(" -> ") + destination + QStringLiteral(" (") + mode
           + QStringLiteral(")");
}

bool PastedFileCopy::run() const
{
    if (!m_complete)
        return false;
    const std::optional<int> mode = copyMode();
    if (!mode) {
        MsgNotice(QStringLiteral("Can not understand parameter setting 'OverWrite = ") + m_overWrite
                  + QStringLiteral("'."));
        return false;
    }
    QString destination = physicalDestination();
    const QString source = PhysicalPath(m_source, 0);
    if (!isPattern()) {
        if (namesFolder(destination))
            destination += FileNamePart(m_source);
        // A single file that can not be copied has had its message; the paste goes on.
        CopyOneFile(source, destination, *mode);
        return true;
    }
    if (!namesFolder(destination)) {
        MsgNotice(QStringLiteral("Can not copy the files '") + m_source + QStringLiteral(" to '")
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
