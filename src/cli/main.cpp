// vezuzi: the driver's configuration for scripts, by the editor's rules, without
// a window.
#include "cli/Console.h"
#include "cli/ShellCompletion.h"
#include "cli/ToolCommandLine.h"

#include <QCoreApplication>

namespace {

int runTool(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vezuzi"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // The bash completion asks the program what fits where the cursor stands.
    if (arguments.value(0) == ShellCompletion::Command)
        return int(ShellCompletion::answer(arguments.mid(1)));
    return int(runToolCommandLine(arguments));
}

}   // namespace

int main(int argc, char *argv[])
{
    return Console::finish(runTool(argc, argv));
}
