// list, show, get, and the driver-wide settings read and set.
#include "cli/ChannelFields.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/DriverSettingChoices.h"
#include "cli/ToolCommands.h"
#include "config/ChannelCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The value an attribute shows: its own, or its default.
struct ShownValue {
    // May be empty even when it is a default, if the attribute has none to show.
    QString value;
    // True when the channel's own value is empty and the attribute's default stands in for it.
    bool isDefault = false;
};

// An empty attribute counts as not set, so the file cannot show a difference between a key left
// out and one left blank.
ShownValue shownValue(const ConfigSession &session, const ObjectRecord &channel, int field)
{
    const QString &own = channel[field];
    const int slot = ObjectRecord::attributeSlot(field);
    // Slot 0 means the field is no attribute, as with the name or the description. Such a field
    // has no default, so an empty one is returned as it is and not marked.
    if (!own.isEmpty() || slot == 0)
        return {own, false};
    return {ChannelFields::defaultOf(session.catalogue(), channel, slot), true};
}

// Reads the file and finds the channel named: Done with its index, or what
// stands in the way.
ExitStatus readChannel(ConfigSession &session, const QString &name, int &index)
{
    // The index is left untouched when the read fails, so callers must test the status before they
    // use it.
    if (const ExitStatus status = session.readToLook(); status != ExitStatus::Done)
        return status;
    index = session.channelIndex(name);
    // Index 0 means that no channel was found, since records count from 1.
    return index == 0 ? ExitStatus::Refused : ExitStatus::Done;
}

}   // namespace

ExitStatus listCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    if (const ExitStatus status = session.readToLook(); status != ExitStatus::Done)
        return status;
    const ObjectList &objects = session.objects();
    QJsonArray array;
    for (int i = 1; i <= objects.count; ++i) {
        const ObjectRecord &channel = objects[i];
        const bool isDefault = session.isDefaultChannel(i);
        // JSON carries the name as it is stored; only the text form escapes it for display.
        if (args.has(QStringLiteral("json")))
            array.append(QJsonObject{{QStringLiteral("name"), channel[ObjectRecord::Name]},
                                     {QStringLiteral("type"), channel[ObjectRecord::Type]},
                                     {QStringLiteral("default"), isDefault}});
        else
            // The name as it is shown, escapes and all, fills its column.
            Console::out((isDefault ? QStringLiteral("* ") : QStringLiteral("  "))
                         + Console::escaped(channel[ObjectRecord::Name]).leftJustified(20) + QLatin1Char(' ')
                         + channel[ObjectRecord::Type]);
    }
    // Printed after the loop, so a file without channels still gives a valid, empty array.
    if (args.has(QStringLiteral("json")))
        Console::outJson(array);
    return ExitStatus::Done;
}

ExitStatus showCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    int index = 0;
    // The operand must be there, as first() may not be called on an empty list; nothing here tests
    // for it.
    if (const ExitStatus status = readChannel(session, args.operands.first(), index);
        status != ExitStatus::Done)
        return status;
    const ObjectRecord &channel = session.objects()[index];
    const TypeCatalogue &catalogue = session.catalogue();
    // The type decides which attributes are shown, and in what order.
    const TypeDef &type = catalogue[LookupTypeIndex(catalogue, channel[ObjectRecord::Type])];

    if (args.has(QStringLiteral("json"))) {
        QJsonArray attributes;
        for (int slot = 1; slot <= type.attributeCount; ++slot) {
            const AttrDef &attr = type.attr.at(size_t(slot));
            // The slot is turned into a field number here, and shownValue turns it back to find
            // the default.
            const ShownValue shown = shownValue(session, channel, ObjectRecord::attributeField(slot));
            attributes.append(QJsonObject{{QStringLiteral("key"), attr.key},
                                          {QStringLiteral("title"), attr.shownTitle()},
                                          {QStringLiteral("value"), shown.value},
                                          {QStringLiteral("isDefault"), shown.isDefault}});
        }
        Console::outJson(QJsonObject{{QStringLiteral("name"), channel[ObjectRecord::Name]},
                                     {QStringLiteral("type"), channel[ObjectRecord::Type]},
                                     {QStringLiteral("typeName"), type.displayName},
                                     {QStringLiteral("description"), channel[ObjectRecord::Description]},
                                     {QStringLiteral("default"), session.isDefaultChannel(index)},
                                     {QStringLiteral("attributes"), attributes}});
        return ExitStatus::Done;
    }
    // The key and its colon fill 16 characters and a blank follows, so "Name:" is padded by 11 and
    // its value starts at column 18. A longer key is not cut; it pushes its value to the right.
    const auto line = [](const QString &key, const QString &value) {
        Console::out((key + QLatin1Char(':')).leftJustified(16) + QLatin1Char(' ') + value);
    };
    // In the text form the mark is part of the line and could be taken for the name itself; the
    // JSON keeps the two apart.
    line(Channels::NameKey,
         channel[ObjectRecord::Name]
             + (session.isDefaultChannel(index) ? QStringLiteral(" (default channel)") : QString()));
    line(Channels::TypeKey,
         channel[ObjectRecord::Type]
             + (type.displayName.isEmpty() ? QString()
                                           : QStringLiteral(" (") + type.displayName + QLatin1Char(')')));
    line(Channels::DescriptionKey, channel[ObjectRecord::Description]);
    // Every attribute of the type gets a line, set or not.
    for (int slot = 1; slot <= type.attributeCount; ++slot) {
        const ShownValue shown = shownValue(session, channel, ObjectRecord::attributeField(slot));
        line(type.attr.at(size_t(slot)).key,
             shown.value + (shown.isDefault ? QStringLiteral(" (default)") : QString()));
    }
    return ExitStatus::Done;
}

ExitStatus getCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    int index = 0;
    if (const ExitStatus status = readChannel(session, args.operands.first(), index);
        status != ExitStatus::Done)
        return status;
    const ObjectRecord &channel = session.objects()[index];
    // The first operand names the channel and the second the key. The channel is needed to look
    // the key up, because the keys depend on its type.
    const int field = ChannelFields::fieldOf(session.catalogue(), channel, args.operands.at(1));
    // The message lists the keys of this very channel, with Name and Type put in front of those
    // that can be set.
    if (field == 0)
        return usageError(args, channel[ObjectRecord::Name] + QStringLiteral(" has no key ")
                                    + args.operands.at(1) + QStringLiteral("; its keys are Name, Type, ")
                                    + ChannelFields::settableKeys(session.catalogue(), channel)
                                          .join(QStringLiteral(", ")));
    ShownValue shown = shownValue(session, channel, field);
    // Only the value is cleared and the mark stays, so JSON shows an empty value with isDefault
    // true, and the text form prints nothing. A field of its own that is empty, such as a blank
    // description, still prints an empty line.
    if (shown.isDefault && args.has(QStringLiteral("no-default")))
        shown.value.clear();
    if (args.has(QStringLiteral("json")))
        Console::outJson(
            QJsonObject{{QStringLiteral("key"), ChannelFields::keyOf(session.catalogue(), channel, field)},
                        {QStringLiteral("value"), shown.value},
                        {QStringLiteral("isDefault"), shown.isDefault}});
    else if (!shown.value.isEmpty() || !shown.isDefault)
        Console::out(shown.value);
    return ExitStatus::Done;
}

namespace {

// Shows a driver-wide setting, or sets it to the stored form of the operand.
ExitStatus settingCommand(const ToolArguments &args, const DriverSettingChoices &choices)
{
    ConfigSession session(args);
    // Without an operand the setting is only shown, and the session reads the file to look, not to
    // change.
    if (args.operands.isEmpty()) {
        if (const ExitStatus status = session.readToLook(); status != ExitStatus::Done)
            return status;
        // The file holds the stored form; shown() turns it into the form the user sees, and
        // storedFor() below goes the other way.
        const QString value = choices.shown(settingValue(session.settings(), choices.slot));
        // The command's own name is the key of the JSON object.
        if (args.has(QStringLiteral("json")))
            Console::outJson(QJsonObject{{args.command, value}});
        else
            Console::out(value);
        return ExitStatus::Done;
    }
    // The word is checked before the file is read, so a wrong one is refused without touching the
    // file.
    const std::optional<QString> stored = choices.storedFor(args.operands.first());
    if (!stored)
        return usageError(args, args.command + QStringLiteral(" takes one of ")
                                    + choices.words.join(QStringLiteral(", ")));
    // Reads for a change and allows for the waiting time the user gave; save() below relies on
    // this read.
    if (const ExitStatus status = session.readToChange(args.waitMs); status != ExitStatus::Done)
        return status;
    // settingValue gives a reference into the session's settings, so the assignment is what save()
    // writes. It must come after the read, which fills those settings.
    settingValue(session.settings(), choices.slot) = *stored;
    // The status of the save is that of the command, so a failed write is not reported as Done.
    return session.save();
}

}   // namespace

ExitStatus serverCommand(const ToolArguments &args)
{
    // This command and the next differ only in the choices handed over, which carry the setting's
    // slot, its words and their stored forms.
    return settingCommand(args, DriverSettingChoices::server());
}

ExitStatus logCommand(const ToolArguments &args)
{
    return settingCommand(args, DriverSettingChoices::log());
}
