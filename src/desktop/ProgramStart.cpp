// Starting another program from a command text. The program gets its arguments as
// a list; no shell ever reads the command, so blanks, quotes and shell characters
// in it can do no harm.
#include "desktop/ProgramStart.h"

#include "core/CommandLine.h"
#include "core/FileOperations.h"
#include "core/LogicalPaths.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr quint32 ProgramPath = 0x80000001;

// A command whose program is not a file by itself ("prog -x", "\"a b\" -x") is split
// at the first blank after its leading quoted part, if any.
void splitCommand(QString &program, QString &arguments)
{
    int from = 0;
    if (program.startsWith(QLatin1Char('"'))) {
        from = program.indexOf(QLatin1Char('"'), 1);
        if (from < 0)
            return;   // an unclosed quote: the command stays whole
    }
    const int blank = program.indexOf(QLatin1Char(' '), from);
    if (blank < 0)
        return;
    arguments = program.mid(blank + 1);
    program = program.left(blank);
}

QString withoutQuotes(const QString &program)
{
    if (program.size() >= 2 && program.startsWith(QLatin1Char('"')) && program.endsWith(QLatin1Char('"')))
        return program.mid(1, program.size() - 2);
    return program;
}

}   // namespace

bool TAVfileStartApplication(const QString &program, const QStringList &arguments,
                             const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    // A program that is not there at all is not installed: said so, with the
    // place it was looked for, rather than the system's reason.
    if (!QFileInfo::exists(program)) {
        MsgNotice(QStringLiteral("The program ") + QFileInfo(program).fileName()
                  + QStringLiteral(" is not installed (looked for ") + program + QStringLiteral(")"));
        return false;
    }
    const QString reason = process.errorString();
    MsgNotice(QStringLiteral("The program ") + program + QStringLiteral(" can not be started: ") + reason);
    return false;
}

bool StartProgram(const QString &command, const QString &arguments)
{
    QString program = PhysicalPath(command.trimmed(), ProgramPath);
    QString argumentText = arguments;
    WaitCursor hourglass;
    if (!FileExists(program) && argumentText.isEmpty())
        splitCommand(program, argumentText);
    return TAVfileStartApplication(withoutQuotes(program), splitCommandLine(argumentText),
                                   QDir::currentPath());
}

// A program's arguments are split as the editor's own command line is.