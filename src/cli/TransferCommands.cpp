// export and import: channels in the clipboard text that Copy makes and Paste
// reads, so that they travel between configurations and through scripts.
#include "ChannelCatalogue.h"
#include "ChannelCharacterCheck.h"
#include "ChannelFields.h"
#include "ChannelValidation.h"
#include "ClipboardText.h"
#include "ConfigSession.h"
#include "Console.h"
#include "NameCounting.h"
#include "SharedTexts.h"
#include "ToolCommands.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The editor's notice of a text that holds no channels it can paste.
const QString NotPasted = QStringLiteral("The data in the clipboard Can not be pasted .");

}   // namespace

ExitStatus exportCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    if (const ExitStatus status = session.readToLook(); status != ExitStatus::Done)
        return status;
    const ObjectList &objects = session.objects();
    QList<bool> chosen(objects.count + 1, args.operands.isEmpty());
    for (const QString &name : args.operands) {
        const int index = session.channelIndex(name);
        if (index == 0)
            return ExitStatus::Refused;
        chosen[index] = true;
    }
    // In list order, as Copy takes the selected channels.
    QList<ObjectRecord> records;
    for (int i = 1; i <= objects.count; ++i) {
        if (chosen.at(i))
            records << objects[i];
    }
    if (!args.has(QStringLiteral("json"))) {
        Console::outRaw(ClipboardText::compose(channelClipboardFormat(), records).toUtf8());
        return ExitStatus::Done;
    }
    QJsonArray array;
    for (const ObjectRecord &record : records) {
        QJsonObject object;
        for (int field = ObjectRecord::Name; field < ObjectRecord::FieldCount; ++field) {
            if (!record[field].isEmpty())
                object.insert(ChannelFields::keyOf(session.catalogue(), record, field), record[field]);
        }
        array.append(object);
    }
    Console::outJson(array);
    return ExitStatus::Done;
}

ExitStatus importCommand(const ToolArguments &args)
{
    if (!args.operands.isEmpty())
        return usageError(args, QStringLiteral("import takes no operands; it reads standard input"));
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return usageError(args, QStringLiteral("standard input cannot be read"));
    const QString text = QString::fromUtf8(input.readAll());
    const ClipboardFormat format = channelClipboardFormat();
    const ClipboardText::Parsed parsed = ClipboardText::parse(text, format);
    if (!parsed.holdsSections) {
        Console::err(NotPasted);
        return ExitStatus::Refused;
    }
    QList<ObjectRecord> records;
    QStringList copies;
    for (const ClipboardText::Section &section : parsed.sections) {
        switch (section.kind) {
        case ClipboardSectionKind::Object: records << section.record; break;
        case ClipboardSectionKind::FileCopy:
            copies << section.fileCopy.source + QStringLiteral(" -> ") + section.fileCopy.destination;
            break;
        // A section of another kind stops a paste with the same notice.
        case ClipboardSectionKind::Foreign:
            Console::err(NotPasted);
            Console::err(QStringLiteral("The text holds a section [") + section.name
                         + QStringLiteral("], which is no channel."));
            return ExitStatus::Refused;
        }
    }
    // File copies are not made by this program: a text that asks for them is
    // refused whole, with the copies named.
    if (!copies.isEmpty()) {
        Console::err(
            QStringLiteral("The text asks to copy these files, which vezuzi does not do; nothing was "
                           "imported. Paste it in the editor, or remove its CopyFile sections:"));
        for (const QString &copy : copies)
            Console::err(QStringLiteral("  ") + copy);
        return ExitStatus::Refused;
    }

    ConfigSession session(args);
    if (const ExitStatus status = session.readToChange(args.waitMs); status != ExitStatus::Done)
        return status;
    const TypeCatalogue &catalogue = session.catalogue();
    // The checks of a paste: a control character refuses the whole text; the
    // characters the file cannot hold are one question for all.
    QStringList questions;
    for (const ObjectRecord &record : records) {
        const QList<ChannelFinding> refused = controlCharacterFields(record, catalogue);
        if (!refused.isEmpty()) {
            Console::errLines(refused.first().message);
            return ExitStatus::Refused;
        }
        for (const ChannelFinding &finding : unencodableFields(record, catalogue, session.encoding())) {
            if (!questions.contains(finding.message))
                questions << finding.message;
        }
    }
    const bool force = args.has(QStringLiteral("force"));
    if (!questions.isEmpty() && !force) {
        Console::errLines(questions.join(CrLf));
        Console::err(
            QStringLiteral("The editor asks this as a question; give --force to answer OK and go on."));
        return ExitStatus::Refused;
    }

    // Each channel checked as the pane is, then given a free name, and put in
    // the list in the text's order from the top, as a paste on the empty first
    // line puts it.
    ObjectList &objects = session.objects();
    int position = 0;
    for (ObjectRecord record : records) {
        const ChannelCheck check = checkChannel(record, catalogue);
        bool refused = false;
        for (const ChannelFinding &finding : check.findings) {
            if (!finding.mayAccept || !force) {
                Console::errLines(finding.message);
                refused = true;
                break;
            }
        }
        // A channel refused is left out; the others are imported.
        if (refused)
            continue;
        check.apply(record);
        if (objects.count >= ObjectList::Capacity) {
            const QString &kind = Channels::KindSingular;
            Console::err(QStringLiteral("Can not add more ") + kind
                         + QStringLiteral("s. The maximum number of ") + kind + QStringLiteral("s is ")
                         + QString::number(ObjectList::Capacity) + QStringLiteral("."));
            break;
        }
        record[ObjectRecord::Name] =
            freeName(record[ObjectRecord::Name].isEmpty() ? Channels::NameFallback
                                                          : record[ObjectRecord::Name],
                     [&](const QString &candidate) { return session.findChannel(candidate) != 0; });
        ++position;
        objects.count += 1;
        for (int i = objects.count - 1; i >= position; --i)
            objects[i + 1] = objects[i];
        objects[position] = record;
        Console::out(record[ObjectRecord::Name]);
    }
    return session.save();
}
