// Starting another program. The program runs detached from the editor and gets its
// arguments as they are: no shell ever sees them.
#include "lib/TAVfile.h"
#include "lib/TAVlibDLL.h"

#include <QProcess>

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
    const QString reason = process.errorString();
    TAVlibNotice(QStringLiteral("The program ") + program + QStringLiteral(" can not be started: ") + reason);
    return false;
}
