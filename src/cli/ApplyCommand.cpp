// apply: the configuration made to hold a desired state given as JSON, under
// one take of the lock and in one journalled write, or no write at all when it
// holds it already.
#include "ChannelFields.h"
#include "ConfigSession.h"
#include "Console.h"
#include "DesiredState.h"
#include "DriverSettingChoices.h"
#include "SharedTexts.h"
#include "StateApplication.h"
#include "ToolCommands.h"
#include "UnifiedDiff.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The JSON of the desired state: the file named, or standard input for "-" or
// no operand.
std::optional<QByteArray> readInput(const QString &name, QString &error)
{
    QFile input(name);
    const bool opened =
        name == QLatin1String("-") ? input.open(stdin, QIODevice::ReadOnly) : input.open(QIODevice::ReadOnly);
    if (!opened) {
        error = (name == QLatin1String("-") ? QStringLiteral("standard input") : name)
                + QStringLiteral(" cannot be read: ") + input.errorString();
        return std::nullopt;
    }
    return input.readAll();
}

// What --json prints: whether the file changes, the change as the file's text
// before and after, the lines of the change, and the configuration after it.
QJsonObject result(const ConfigSession &session, const QStringList &changes, const QByteArray &before,
                   const QByteArray &after)
{
    QJsonArray channels;
    const ObjectList &objects = session.objects();
    for (int i = 1; i <= objects.count; ++i)
        channels.append(ChannelFields::setFields(session.catalogue(), objects[i]));
    const int defaultIndex = session.defaultChannelIndex();
    const DriverSettingChoices server = DriverSettingChoices::server();
    const DriverSettingChoices log = DriverSettingChoices::log();
    return QJsonObject{
        {QStringLiteral("changed"), !changes.isEmpty()},
        {QStringLiteral("changes"), QJsonArray::fromStringList(changes)},
        {QStringLiteral("diff"), QJsonObject{{QStringLiteral("before"), fileText(before)},
                                             {QStringLiteral("after"), fileText(after)},
                                             {QStringLiteral("before_header"), session.path()},
                                             {QStringLiteral("after_header"), session.path()}}},
        {QStringLiteral("path"), session.path()},
        {QStringLiteral("channels"), channels},
        {QStringLiteral("default"), defaultIndex == 0
                                        ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(objects[defaultIndex][ObjectRecord::Name])},
        {QStringLiteral("server"), server.shown(settingValue(session.settings(), server.slot))},
        {QStringLiteral("log"), log.shown(settingValue(session.settings(), log.slot))},
    };
}

}   // namespace

ExitStatus applyCommand(const ToolArguments &args)
{
    if (args.operands.size() > 1)
        return usageError(args, QStringLiteral("apply takes one file of JSON, or - for standard input"));
    QString error;
    const std::optional<QByteArray> input = readInput(args.operands.value(0, QStringLiteral("-")), error);
    if (!input)
        return usageError(args, error);
    const DesiredStateRead desired = readDesiredState(*input);
    if (!desired.state)
        return usageError(args, desired.error);

    const bool dryRun = args.has(QStringLiteral("dry-run"));
    const bool json = args.has(QStringLiteral("json"));
    const bool diff = args.has(QStringLiteral("diff")) && !json;
    ConfigSession session(args);
    if (const ExitStatus status = dryRun ? session.readToPreview() : session.readToChange(args.waitMs);
        status != ExitStatus::Done)
        return status;
    // The file as it stands, for the change shown: read beside the lock held.
    QByteArray before;
    if (json || diff) {
        const std::optional<QByteArray> bytes = session.bytesOnDisk();
        if (!bytes) {
            Console::err(fileNotOpenedText(session.path(), QStringLiteral("it cannot be read")));
            return ExitStatus::FileError;
        }
        before = *bytes;
    }

    const StateOutcome outcome = bringToState(session, *desired.state, args.has(QStringLiteral("force")));
    if (outcome.status == ExitStatus::Usage)
        return usageError(args, outcome.usage);
    if (outcome.status != ExitStatus::Done)
        return outcome.status;
    const bool changed = !outcome.changes.isEmpty();
    if (changed && !dryRun) {
        if (const ExitStatus status = session.save(); status != ExitStatus::Done)
            return status;
    }

    const QByteArray after = changed && (json || diff) ? session.composed() : before;
    if (json)
        Console::outJson(result(session, outcome.changes, before, after));
    else if (diff)
        Console::outRaw(
            fileDiff(before, after, session.path(), session.path() + QStringLiteral(" (applied)")).toUtf8());
    else
        for (const QString &change : outcome.changes)
            Console::out(change);
    return ExitStatus::Done;
}
