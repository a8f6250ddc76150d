// export and import: channels in the clipboard text that Copy makes and Paste
// reads, so that they travel between configurations and through scripts.
#include "cli/ChannelFields.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "config/ClipboardText.h"
#include "config/NameCounting.h"
#include "config/NewObjectCheck.h"
#include "config/PastedFileCopy.h"
#include "core/SharedTexts.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

// The editor's notice of a text that holds no channels it can paste.
const QString NotPasted = QStringLiteral("The data in the clipboard Can not be pasted .");

// A copy's problems as lines on standard error. Nobody is there to free a
// write-protected file, so its question is answered Cancel.
const CopyReporter ErrorOutput{[](const QString &text) { Console::errLines(text); },
                               [](const QString &question) {
                                   Console::errLines(question);
                                   return false;
                               }};

// The clipboard text carries a value as it is, and import, like Paste, refuses
// a control character; a terminal would take one as a command. So a channel
// holding one is not exported in it: each such value is named, with its
// control characters shown escaped, and nothing is written. JSON carries every
// character.
bool carriesEveryCharacter(const ConfigSession &session, const QList<ObjectRecord> &records)
{
    bool carried = true;
    for (const ObjectRecord &record : records) {
        for (int field = ObjectRecord::Name; field < ObjectRecord::FieldCount; ++field) {
            if (!Console::holdsControlCharacters(record[field]))
                continue;
            Console::err(QStringLiteral("The ") + Channels::KindSingular + QLatin1Char(' ')
                         + record[ObjectRecord::Name] + QStringLiteral(" holds control characters in its ")
                         + ChannelFields::keyOf(session.catalogue(), record, field)
                         + QStringLiteral(", which the clipboard text can not carry and import refuses."));
            carried = false;
        }
    }
    if (!carried)
        Console::err(QStringLiteral("Nothing was exported. 'vezuzi export --json' writes every character "
                                    "exactly, in JSON's escapes."));
    return carried;
}

// A channel's name in what is said of it.
QString shownName(const ObjectRecord &record)
{
    const QString &name = record[ObjectRecord::Name];
    return name.isEmpty() ? QStringLiteral("(no name)") : name;
}

// "2 of 5 channels are left out: Slow, Fast" and the like.
QString leftOutText(const QStringList &names, int channels)
{
    return QString::number(names.size()) + QStringLiteral(" of ") + QString::number(channels)
           + (channels == 1 ? QStringLiteral(" channel") : QStringLiteral(" channels"))
           + (names.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are"))
           + QStringLiteral(" left out: ") + names.join(QStringLiteral(", "));
}

// What the walk of an import adds: each channel of the text that passes the
// checks, in its canonical form, by its section's index; and the names of those
// a check refuses or that find no room in the list. Each refusal is said after
// the channel's name, as a paste tells it.
struct ChannelPlan {
    QHash<int, ObjectRecord> records;
    QStringList leftOut;
    int channels = 0;
};

ChannelPlan planChannels(const QList<ClipboardText::Section> &sections, const ConfigSession &session,
                         bool force)
{
    ChannelPlan plan;
    bool asked = false;
    bool full = false;
    for (int s = 0; s < sections.size(); ++s) {
        if (sections.at(s).kind != ClipboardSectionKind::Object)
            continue;
        ++plan.channels;
        ObjectRecord record = sections.at(s).record;
        const ChannelCheck check = checkChannel(record, session.catalogue());
        const auto refusal =
            std::find_if(check.findings.begin(), check.findings.end(),
                         [force](const ChannelFinding &f) { return !f.mayAccept || !force; });
        if (refusal != check.findings.end()) {
            Console::errLines(shownName(record) + QStringLiteral(": ") + refusal->message);
            asked = asked || refusal->mayAccept;
            plan.leftOut << shownName(record);
            continue;
        }
        // The list's room counts the channels planned before this one.
        if (const std::optional<NewObjectFinding> noRoom =
                checkRoomForObject(session.objects().count + int(plan.records.size()),
                                   Channels::KindSingular)) {
            if (!full)
                Console::err(noRoom->message);
            full = true;
            plan.leftOut << shownName(record);
            continue;
        }
        check.apply(record);
        plan.records.insert(s, record);
    }
    if (asked)
        Console::err(
            QStringLiteral("The editor asks this as a question; give --force to answer OK and go on."));
    return plan;
}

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
        if (!carriesEveryCharacter(session, records))
            return ExitStatus::Refused;
        Console::outRaw(ClipboardText::compose(channelClipboardFormat(), records).toUtf8());
        return ExitStatus::Done;
    }
    QJsonArray array;
    for (const ObjectRecord &record : records)
        array.append(ChannelFields::setFields(session.catalogue(), record));
    Console::outJson(array);
    return ExitStatus::Done;
}

ExitStatus importCommand(const ToolArguments &args)
{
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
    QStringList requested;
    QStringList unread;
    for (const ClipboardText::Section &section : parsed.sections) {
        switch (section.kind) {
        case ClipboardSectionKind::Object:
            records << section.record;
            if (!section.unreadKeys.isEmpty())
                unread << section.record[ObjectRecord::Name] + QStringLiteral(": ")
                              + section.unreadKeys.join(QStringLiteral(", "));
            break;
        case ClipboardSectionKind::FileCopy:
            requested << section.fileCopy.source + QStringLiteral(" -> ") + section.fileCopy.destination;
            break;
        // A section of another kind stops a paste with the same notice.
        case ClipboardSectionKind::Foreign:
            Console::err(NotPasted);
            Console::err(QStringLiteral("The text holds a section [") + section.name
                         + QStringLiteral("], which is no channel."));
            return ExitStatus::Refused;
        }
    }
    // Files are copied only when asked for: otherwise a text that asks for copies
    // is refused whole, with the copies named.
    const bool copyFiles = args.has(QStringLiteral("copy-files"));
    if (!requested.isEmpty() && !copyFiles) {
        Console::err(QStringLiteral("The text asks to copy these files; nothing was imported. Give "
                                    "--copy-files to copy them, or remove its CopyFile sections:"));
        for (const QString &copy : requested)
            Console::err(QStringLiteral("  ") + copy);
        return ExitStatus::Refused;
    }

    // Parameters that would be left out are a question in the editor.
    const bool force = args.has(QStringLiteral("force"));
    if (!unread.isEmpty() && !force) {
        Console::errLines(ClipboardText::unreadKeysText(unread));
        Console::err(
            QStringLiteral("The editor asks this as a question; give --force to answer OK and go on."));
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
    if (!questions.isEmpty() && !force) {
        Console::errLines(questions.join(CrLf));
        Console::err(
            QStringLiteral("The editor asks this as a question; give --force to answer OK and go on."));
        return ExitStatus::Refused;
    }
    // Each copy listed before any is made, in the lines the editor's question
    // shows: a pattern as the files it matches, what is no regular file as skipped.
    QStringList copies;
    for (const ClipboardText::Section &section : parsed.sections) {
        if (section.kind == ClipboardSectionKind::FileCopy && section.fileCopy.complete)
            copies += PastedFileCopy(section.fileCopy).description();
    }

    // Every channel is checked as the pane checks it before anything is copied
    // or written, and so is the room left in the list. By default one channel
    // left out leaves the file as it is, as set refuses a change whole; with
    // --partial the others are imported.
    ObjectList &objects = session.objects();
    const ChannelPlan plan = planChannels(parsed.sections, session, force);
    if (!plan.leftOut.isEmpty() && !args.has(QStringLiteral("partial"))) {
        Console::err(QStringLiteral("Nothing was imported: ") + leftOutText(plan.leftOut, plan.channels)
                     + QStringLiteral(". Give --partial to import the others."));
        return ExitStatus::Refused;
    }
    if (!copies.isEmpty()) {
        Console::err(QStringLiteral("The text asks to copy these files:"));
        for (const QString &copy : copies)
            Console::err(QStringLiteral("  ") + copy);
    }

    // The sections in the text's order, as a paste walks them: each channel
    // given a free name and put in the list from the top, as a paste on the
    // empty first line puts it; each copy made when its section comes. A copy
    // that stops the paste stops the walk there: the channels added before it
    // are written, those after it are named as left out.
    QStringList leftOut = plan.leftOut;
    QStringList taken;
    int position = 0;
    ExitStatus copied = ExitStatus::Done;
    for (int s = 0; s < parsed.sections.size(); ++s) {
        const ClipboardText::Section &section = parsed.sections.at(s);
        if (section.kind == ClipboardSectionKind::FileCopy) {
            if (!section.fileCopy.complete)
                Console::err(QStringLiteral("A CopyFile section lacks Source, Destination or OverWrite; "
                                            "the import stops there."));
            const FileCopyOutcome outcome = PastedFileCopy(section.fileCopy).run(ErrorOutput);
            if (outcome == FileCopyOutcome::FileFailed || outcome == FileCopyOutcome::Stopped)
                copied = ExitStatus::FileError;
            else if (outcome == FileCopyOutcome::NotRun && copied == ExitStatus::Done)
                copied = ExitStatus::Refused;
            if (stopsPaste(outcome)) {
                for (int later = s + 1; later < parsed.sections.size(); ++later) {
                    if (plan.records.contains(later))
                        leftOut << shownName(parsed.sections.at(later).record);
                }
                break;
            }
            continue;
        }
        if (!plan.records.contains(s))
            continue;
        ObjectRecord record = plan.records.value(s);
        record[ObjectRecord::Name] =
            freeName(record[ObjectRecord::Name].isEmpty() ? Channels::NameFallback
                                                          : record[ObjectRecord::Name],
                     [&](const QString &candidate) { return session.findChannel(candidate) != 0; });
        ++position;
        objects.insert(position, record);
        taken << record[ObjectRecord::Name];
    }
    if (const ExitStatus saved = session.save(); saved != ExitStatus::Done)
        return saved;
    for (const QString &name : taken)
        Console::out(name);
    if (leftOut.isEmpty())
        return copied;
    Console::err(leftOutText(leftOut, plan.channels) + QLatin1Char('.'));
    return copied == ExitStatus::Done ? ExitStatus::Refused : copied;
}
