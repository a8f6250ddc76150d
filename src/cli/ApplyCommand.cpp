// apply: the configuration made to hold a desired state given as JSON, under
// one take of the lock and in one journalled write, or with no write at all, and
// no lock, when it holds it already.
#include "cli/ChannelFields.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/DesiredState.h"
#include "cli/DriverSettingChoices.h"
#include "cli/StateApplication.h"
#include "cli/ToolCommands.h"
#include "cli/UnifiedDiff.h"
#include "core/SharedTexts.h"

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

bool json(const ToolArguments &args)
{
    return args.has(QStringLiteral("json"));
}

bool diff(const ToolArguments &args)
{
    return args.has(QStringLiteral("diff")) && !json(args);
}

// Brings the records read into the session to the state, the file's bytes as
// they stand kept in `before` for the change to be shown.
ExitStatus bring(ConfigSession &session, const DesiredState &state, const ToolArguments &args,
                 StateOutcome &outcome, QByteArray &before)
{
    if (json(args) || diff(args))
        before = session.bytesRead();
    outcome = bringToState(session, state, args.has(QStringLiteral("force")));
    if (outcome.status == ExitStatus::Usage)
        return usageError(args, outcome.usage);
    return outcome.status;
}

// Prints the change: its lines, the file's diff, or the JSON.
ExitStatus report(const ConfigSession &session, const StateOutcome &outcome, const QByteArray &before,
                  const ToolArguments &args)
{
    if (!json(args) && !diff(args)) {
        for (const QString &change : outcome.changes)
            Console::out(change);
        return ExitStatus::Done;
    }
    const QByteArray after = outcome.changes.isEmpty() ? before : session.composed();
    if (json(args))
        Console::outJson(result(session, outcome.changes, before, after));
    else
        Console::outDiff(
            fileDiff(before, after, session.path(), session.path() + QStringLiteral(" (applied)")));
    return ExitStatus::Done;
}

}   // namespace

ExitStatus applyCommand(const ToolArguments &args)
{
    QString error;
    const std::optional<QByteArray> input = readInput(args.operands.value(0, QStringLiteral("-")), error);
    if (!input)
        return usageError(args, error);
    const DesiredStateRead desired = readDesiredState(*input);
    if (!desired.state)
        return usageError(args, desired.error);

    // First the file is read as a reading command reads it, without the lock: a
    // state it holds already, or a dry run, ends there, nothing written and no
    // lock taken.
    StateOutcome outcome;
    QByteArray before;
    ConfigSession preview(args);
    if (const ExitStatus status = preview.readToPreview(); status != ExitStatus::Done)
        return status;
    if (const ExitStatus status = bring(preview, *desired.state, args, outcome, before);
        status != ExitStatus::Done)
        return status;
    if (outcome.changes.isEmpty() || args.has(QStringLiteral("dry-run")))
        return report(preview, outcome, before, args);

    // Then it is read anew under its lock, so that what another program wrote
    // meanwhile counts, changed and written once.
    ConfigSession session(args);
    if (const ExitStatus status = session.readToChange(args.waitMs); status != ExitStatus::Done)
        return status;
    if (const ExitStatus status = bring(session, *desired.state, args, outcome, before);
        status != ExitStatus::Done)
        return status;
    if (!outcome.changes.isEmpty()) {
        if (const ExitStatus status = session.save(); status != ExitStatus::Done)
            return status;
    }
    return report(session, outcome, before, args);
}
