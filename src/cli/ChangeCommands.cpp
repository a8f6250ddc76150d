// set, add, rename, delete and default: a change checked by the editor's rules,
// refused with the editor's words, and written as the editor saves it.
#include "cli/ChannelChangeRules.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "config/ChannelCatalogue.h"
#include "config/NameCounting.h"

#include <QSet>
#include <functional>

namespace {

using ChannelChangeRules::nameIsFree;
using ChannelChangeRules::passesChecks;

// Puts KEY=VALUE operands into the record; a usage error names what is wrong.
bool assign(ObjectRecord &record, const ConfigSession &session, const QStringList &assignments,
            QString &error)
{
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            error = QStringLiteral("'") + assignment + QStringLiteral("' is no KEY=VALUE");
            return false;
        }
        if (!ChannelChangeRules::assignValue(record, session.catalogue(), assignment.left(eq),
                                             assignment.mid(eq + 1), error))
            return false;
    }
    return true;
}

// Reads the file under its lock, runs the change and saves what it left.
ExitStatus change(const ToolArguments &args, const std::function<ExitStatus(ConfigSession &)> &apply)
{
    // One session spans reading, changing and saving, so the change is saved from the same state
    // it was checked against.
    ConfigSession session(args);
    if (const ExitStatus status = session.readToChange(args.waitMs); status != ExitStatus::Done)
        return status;
    // Leaving here skips the save, so whatever a refused step has already changed in the session
    // is lost with it and does not reach the file.
    if (const ExitStatus status = apply(session); status != ExitStatus::Done)
        return status;
    return session.save();
}

}   // namespace

ExitStatus setCommand(const ToolArguments &args)
{
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        ObjectRecord record = session.objects()[index];
        QString error;
        if (!assign(record, session, args.operands.mid(1), error))
            return usageError(args, error);
        if (!passesChecks(record, session, args.has(QStringLiteral("force")), &session.objects()[index]))
            return ExitStatus::Refused;
        session.objects()[index] = record;
        return ExitStatus::Done;
    });
}

ExitStatus addCommand(const ToolArguments &args)
{
    return change(args, [&](ConfigSession &session) {
        const TypeCatalogue &catalogue = session.catalogue();
        const ChannelType type = channelTypeOf(catalogue, args.operands.at(1));
        if (type == ChannelType::Unknown)
            return usageError(args, ChannelChangeRules::typeChoicesText());
        ObjectRecord record;
        // No name given: the name the editor proposes for a new channel.
        record[ObjectRecord::Name] = args.operands.first();
        if (record[ObjectRecord::Name].trimmed().isEmpty())
            record[ObjectRecord::Name] = freeName(Channels::NameFallback, [&](const QString &candidate) {
                return session.findChannel(candidate) != 0;
            });
        record[ObjectRecord::Type] = typeDef(catalogue, type).key;
        QString error;
        if (!assign(record, session, args.operands.mid(2), error))
            return usageError(args, error);
        if (!passesChecks(record, session, args.has(QStringLiteral("force")))
            || !nameIsFree(session, record[ObjectRecord::Name]))
            return ExitStatus::Refused;
        session.objects().insert(1, record);
        return ExitStatus::Done;
    });
}

ExitStatus renameCommand(const ToolArguments &args)
{
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        ObjectRecord record = session.objects()[index];
        const QString oldName = record[ObjectRecord::Name];
        // The file keeps no name of blanks: the channel would be written without
        // one, and the default channel, which follows it, be dropped.
        if (args.operands.at(1).trimmed().isEmpty()) {
            Console::err(QStringLiteral("The new name of the ") + Channels::KindSingular + QLatin1Char(' ')
                         + oldName
                         + QStringLiteral(" is empty: a channel needs a name. Nothing was changed."));
            return ExitStatus::Refused;
        }
        record[ObjectRecord::Name] = args.operands.at(1);
        if (!passesChecks(record, session, args.has(QStringLiteral("force")), &session.objects()[index]))
            return ExitStatus::Refused;
        // A new name, not only new letter case, is taken as a new channel's is.
        if (oldName.compare(record[ObjectRecord::Name], Qt::CaseInsensitive) != 0
            && !nameIsFree(session, record[ObjectRecord::Name]))
            return ExitStatus::Refused;
        QString &defaultChannel = settingValue(session.settings(), DriverSetting::DefaultChannel);
        if (oldName.compare(defaultChannel, Qt::CaseInsensitive) == 0)
            defaultChannel = record[ObjectRecord::Name];
        session.objects()[index] = record;
        return ExitStatus::Done;
    });
}

ExitStatus deleteCommand(const ToolArguments &args)
{
    // A name given twice would find no channel the second time.
    QSet<QString> given;
    for (const QString &name : args.operands) {
        const QString folded = name.toCaseFolded();
        if (given.contains(folded))
            return usageError(args, name + QStringLiteral(" is given twice"));
        given.insert(folded);
    }
    return change(args, [&](ConfigSession &session) {
        for (const QString &name : args.operands) {
            const int index = session.channelIndex(name);
            if (index == 0)
                return ExitStatus::Refused;
            session.removeChannel(index);
        }
        return ExitStatus::Done;
    });
}

ExitStatus defaultCommand(const ToolArguments &args)
{
    return change(args, [&](ConfigSession &session) {
        const int index = session.channelIndex(args.operands.first());
        if (index == 0)
            return ExitStatus::Refused;
        session.makeDefault(index);
        return ExitStatus::Done;
    });
}
