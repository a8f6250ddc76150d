// vezuzi: the driver's configuration for scripts, by the editor's rules, without
// a window.
#include "cli/Console.h"
#include "cli/ToolArguments.h"
#include "cli/ToolCommands.h"
#include "cli/UsageTexts.h"

#include <QCoreApplication>
#include <QSet>
#include <functional>

namespace {

struct Command {
    QString name;
    std::function<ExitStatus(const ToolArguments &)> run;
    // The options it takes beside --win, --file and --help.
    QStringList options;
};

const QStringList Changing = {QStringLiteral("wait"), QStringLiteral("force")};

QList<Command> commands()
{
    const QString json = QStringLiteral("json");
    const QString wait = QStringLiteral("wait");
    return {
        {QStringLiteral("list"), listCommand, {json, wait}},
        {QStringLiteral("show"), showCommand, {json, wait}},
        {QStringLiteral("get"), getCommand, {json, wait, QStringLiteral("no-default")}},
        {QStringLiteral("set"), setCommand, Changing},
        {QStringLiteral("add"), addCommand, Changing},
        {QStringLiteral("rename"), renameCommand, Changing},
        {QStringLiteral("delete"), deleteCommand, {wait}},
        {QStringLiteral("default"), defaultCommand, {wait}},
        {QStringLiteral("server"), serverCommand, {json, wait}},
        {QStringLiteral("log"), logCommand, {json, wait}},
        {QStringLiteral("check"), checkCommand, {json, wait}},
        {QStringLiteral("repair"), repairCommand, {wait, QStringLiteral("dry-run")}},
        {QStringLiteral("export"), exportCommand, {json, wait}},
        {QStringLiteral("import"), importCommand,
         Changing + QStringList{QStringLiteral("copy-files"), QStringLiteral("partial")}},
        {QStringLiteral("apply"), applyCommand,
         Changing + QStringList{json, QStringLiteral("dry-run"), QStringLiteral("diff")}},
    };
}

}   // namespace

ExitStatus usageError(const ToolArguments &args, const QString &what)
{
    Console::err(QStringLiteral("vezuzi ") + args.command + QStringLiteral(": ") + what);
    Console::err(QStringLiteral("Try 'vezuzi ") + args.command + QStringLiteral(" --help'."));
    return ExitStatus::Usage;
}

namespace {

int runTool(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vezuzi"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const ToolArguments args = parseToolArguments(arguments);
    if (!args.error.isEmpty()) {
        Console::err(QStringLiteral("vezuzi: ") + args.error);
        Console::err(QStringLiteral("Try 'vezuzi --help'."));
        return int(ExitStatus::Usage);
    }
    if (args.has(QStringLiteral("version"))) {
        Console::out(QStringLiteral("vezuzi ") + QStringLiteral(ZEZ_VERSION));
        return int(ExitStatus::Done);
    }
    if (args.command.isEmpty()) {
        if (args.has(QStringLiteral("help"))) {
            Console::outRaw(programHelp().toUtf8());
            return int(ExitStatus::Done);
        }
        Console::err(QStringLiteral("vezuzi: a command is missing"));
        Console::errLines(programHelp());
        return int(ExitStatus::Usage);
    }
    for (const Command &command : commands()) {
        if (command.name != args.command)
            continue;
        if (args.has(QStringLiteral("help"))) {
            Console::outRaw(commandHelp(command.name).value_or(QString()).toUtf8());
            return int(ExitStatus::Done);
        }
        const QSet<QString> common = {QStringLiteral("win"), QStringLiteral("file")};
        for (const QString &option : args.given) {
            if (!common.contains(option) && !command.options.contains(option))
                return int(
                    usageError(args, QStringLiteral("--") + option + QStringLiteral(" does not apply")));
        }
        return int(command.run(args));
    }
    Console::err(QStringLiteral("vezuzi: unknown command '") + args.command + QStringLiteral("'"));
    Console::err(QStringLiteral("Try 'vezuzi --help'."));
    return int(ExitStatus::Usage);
}

}   // namespace

int main(int argc, char *argv[])
{
    return Console::finish(runTool(argc, argv));
}
