// check and repair: every problem of the file with its line, and the editor's
// start-up repair, run on request only, or shown as a diff.
#include "cli/ChannelFields.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "cli/UnifiedDiff.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "config/ConfigFileRepair.h"
#include "config/NewObjectCheck.h"
#include "core/ProfileText.h"
#include "core/SharedTexts.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Collects the problems of a configuration file as line, channel and message, and runs or previews
// the start-up repair. The check parses the bytes its session read into a ProfileTree, because the
// records give the values and the tree gives the line numbers. Helper functions append to one
// shared list, which is then sorted by line and printed as text or JSON. The check only computes
// what the repair would do in memory, while the repair command lets repairConfigFile change the
// file unless a dry run is asked for. Both commands turn what they find into an exit status for
// scripts.
struct Problem {
    // Stays 0 for a problem with no place in the file, such as a channel the repair would add;
    // sorting puts these first.
    int line = 0;
    // Empty for a problem of the file as a whole and for a channel without a name; problemLine
    // then leaves the prefix out.
    QString channel;
    QString message;
};

// The line of a section's parameter, or of its header when it has none of the key.
int lineOf(const ProfileSection &section, const QString &key)
{
    // Keys are compared without regard to case, and the first match wins, so a repeated key is
    // reported at its first line.
    for (int p = 0; p < int(section.params().size()); ++p) {
        if (section.params().at(size_t(p)).name.compare(key, Qt::CaseInsensitive) == 0)
            return section.paramLine(p);
    }
    // A missing key still gets a line to look at: "The channel has no type." points at the section
    // header.
    return section.line();
}

// The problems of the channels read, each at the line of the value it concerns.
void channelProblems(ProfileTree &tree, ConfigSession &session, QList<Problem> &problems)
{
    const TypeCatalogue &catalogue = session.catalogue();
    QList<const ProfileSection *> sections;
    // Channel sections are gathered in file order, skipping the others, so that the nth one
    // belongs to the nth record.
    for (int s = 0; s < tree.sectionCount(); ++s) {
        if (tree.section(s).name().compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0)
            sections << &tree.section(s);
    }
    const ObjectList &objects = session.objects();
    // Records count from 1 and the section list from 0, so record 1 goes with sections.at(0). The
    // pairing holds only while the read makes one record of each channel section, in file order.
    // The second bound stops the loop from reaching past the list.
    for (int i = 1; i <= objects.count && i <= sections.size(); ++i) {
        const ObjectRecord &channel = objects[i];
        const ProfileSection &section = *sections.at(i - 1);
        const QString &name = channel[ObjectRecord::Name];
        // Turns a finding's field into its key, and the key into a line of this section. It
        // captures this round's variables by reference, so it must not outlive the round.
        const auto add = [&](const ChannelFinding &finding) {
            problems << Problem{lineOf(section, ChannelFields::keyOf(catalogue, channel, finding.field)),
                                name, finding.message};
        };
        for (const ChannelFinding &finding : controlCharacterFields(channel, catalogue))
            add(finding);
        for (const ChannelFinding &finding : checkChannel(channel, catalogue).findings)
            add(finding);
        // A missing type has its own message, as the other one would quote nothing between its
        // marks.
        if (channelTypeOf(catalogue, channel[ObjectRecord::Type]) == ChannelType::Unknown)
            problems << Problem{lineOf(section, Channels::TypeKey), name,
                                channel[ObjectRecord::Type].isEmpty()
                                    ? QStringLiteral("The channel has no type.")
                                    : QStringLiteral("The type '") + channel[ObjectRecord::Type]
                                          + QStringLiteral("' is none of *WinPort, *TCP/IP and *LocalPort.")};
        // A name that a channel before it has, as it would be refused when added.
        const auto takenBefore = [&objects, i](const QString &candidate) {
            // Only earlier channels are compared, so the first holder of a name is never blamed.
            // With the names A, B, a, only the third is reported: at i = 3 it matches j = 1.
            for (int j = 1; j < i; ++j) {
                if (objects[j][ObjectRecord::Name].compare(candidate, Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        // A channel without a name is found by no name: a script cannot reach it,
        // and a save writes it without one.
        if (name.isEmpty())
            problems << Problem{lineOf(section, Channels::NameKey), name,
                                QStringLiteral("The channel has no name.")};
        else if (const std::optional<NewObjectFinding> taken =
                     checkNameIsFree(name, Channels::KindSingular, takenBefore))
            problems << Problem{lineOf(section, Channels::NameKey), name, taken->message};
    }
    // An unset default channel is no problem. One that is set must be found by findChannel, which
    // gives 0 when no channel has the name.
    const QString &defaultChannel = settingValue(session.settings(), DriverSetting::DefaultChannel);
    if (!defaultChannel.isEmpty() && session.findChannel(defaultChannel) == 0) {
        // Without a driver section there is no line to name, so the problem gets 0.
        const ProfileSection *driver = tree.findSection(Channels::DriverSection);
        problems << Problem{driver ? lineOf(*driver, driverSettingKey(DriverSetting::DefaultChannel)) : 0,
                            QString(),
                            QStringLiteral("The default channel ") + defaultChannel
                                + QStringLiteral(" does not exist; the first channel takes its place.")};
    }
}

// The lines of a file with the UTF-8 mark that hold bytes that are not UTF-8:
// a save keeps them, but no program reads them as the text they were meant to be.
void undecodedProblems(const QByteArray &bytes, const ProfileTree &tree, QList<Problem> &problems)
{
    for (const UndecodedLine &found : linesNotUtf8(bytes)) {
        // The channel whose section holds the line, if any.
        QString channel;
        // Visits each section whose header is not below the line found, and the last one visited
        // decides the channel. With headers at 1, 5 and 12 and a bad line at 8, the walk stops
        // before 12 and the section at 5 counts. A section of another kind clears the name, so a
        // channel above it is not blamed. This relies on the sections standing in rising line
        // order.
        for (int s = 0; s < tree.sectionCount() && tree.section(s).line() <= found.line; ++s) {
            const ProfileSection &section = tree.section(s);
            channel = section.name().compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0
                          ? section.value(Channels::NameKey).value_or(QString())
                          : QString();
        }
        QStringList named;
        // Each distinct byte is named once, in the order met: E4 FC E4 gives "E4, FC".
        for (const char byte : found.bytes) {
            // Where char is signed, a byte such as E4 would widen to a negative number without the
            // cast and would not print as E4.
            const QString hex = QString::number(static_cast<unsigned char>(byte), 16).toUpper();
            if (!named.contains(hex))
                named << hex;
        }
        problems << Problem{found.line, channel,
                            QStringLiteral("The line holds bytes that are not UTF-8 (")
                                + named.join(QStringLiteral(", "))
                                + QStringLiteral("); a save keeps them as they are unless the value that "
                                                 "holds them is changed.")};
    }
}

// The problems of the start-up repair's changes.
void repairProblems(const ProfileTree &tree, const RepairResult &repair, QList<Problem> &problems)
{
    // Where the next search starts: after the section matched last. Two removed channels with the
    // same name and type thus get a line each instead of both getting the first.
    int next = 0;
    for (const ObjectRecord &removed : repair.removedChannels) {
        // The removed channels are the sections of unknown type, in file order.
        int line = 0;
        // When no section matches, the line stays 0 and the starting point does not move, so later
        // channels can still be found.
        for (int s = next; s < tree.sectionCount(); ++s) {
            const ProfileSection &section = tree.section(s);
            // A missing key counts as an empty value, so a channel without a name or type is
            // matched too.
            if (section.name().compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0
                && section.value(Channels::NameKey).value_or(QString()) == removed[ObjectRecord::Name]
                && section.value(Channels::TypeKey).value_or(QString()) == removed[ObjectRecord::Type]) {
                line = section.line();
                next = s + 1;
                break;
            }
        }
        problems << Problem{line, removed[ObjectRecord::Name],
                            QStringLiteral("The start-up repair would remove this channel of unknown type.")};
    }
    if (repair.addedChannel)
        problems << Problem{0, (*repair.addedChannel)[ObjectRecord::Name],
                            QStringLiteral("The start-up repair would add this network channel.")};
}

// Gives "12: Office: The channel has no type.", or "1: " and the message alone when no channel is
// concerned.
QString problemLine(const Problem &problem)
{
    return QString::number(problem.line) + QStringLiteral(": ")
           + (problem.channel.isEmpty() ? QString() : problem.channel + QStringLiteral(": "))
           + problem.message;
}

}   // namespace

// Ends in Done only when no problem was found and the repair would change nothing; otherwise in
// Refused, so a script can go by the exit status alone.
ExitStatus checkCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    // What the read finds beside the records (a file of another kind, too many
    // channels, a second byte-order mark) is a problem of the file.
    QList<Problem> problems;
    if (const ExitStatus status = session.readToLook(); status != ExitStatus::Done)
        return status;
    // The bytes the records were read from, so that every line counts in one
    // reading of the file.
    const QByteArray &bytes = session.bytesRead();
    ProfileTree tree = readProfileBytes(bytes);
    // The kind of file is tested first, so a file that is no configuration gets that message
    // alone, even if it also begins with several marks.
    if (!isConfigurationText(tree))
        problems << Problem{1, QString(),
                            QStringLiteral(
                                "The file holds neither a [VEZuzi] nor a [Device] section: it is no "
                                "configuration file.")};
    else if (hasRepeatedByteOrderMark(bytes))
        problems << Problem{1, QString(),
                            QStringLiteral(
                                "The file begins with more than one byte-order mark: its first section "
                                "is not read.")};
    int channelSections = 0;
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        // The count rises only for channel sections, as the name is tested first. Comparing for
        // equality reports the first section over the limit and none after it: with a capacity of
        // 3, the fourth is named and the fifth is not.
        if (section.name().compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0
            && ++channelSections == ObjectList::Capacity + 1)
            problems << Problem{section.line(), section.value(Channels::NameKey).value_or(QString()),
                                QStringLiteral("The file holds more than ")
                                    + QString::number(ObjectList::Capacity)
                                    + QStringLiteral(" channels; this one and those after it are not read.")};
    }
    channelProblems(tree, session, problems);
    undecodedProblems(bytes, tree, problems);
    RepairResult repair;
    // This call also fills in repair, which repairProblems reads next, so the order matters.
    const bool repairChanges = repairedText(bytes, repair).has_value();
    repairProblems(tree, repair, problems);
    // A stable sort keeps problems of the same line in the order the passes found them.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });

    if (args.has(QStringLiteral("json"))) {
        QJsonArray list;
        for (const Problem &problem : problems)
            list.append(QJsonObject{{QStringLiteral("line"), problem.line},
                                    {QStringLiteral("channel"), problem.channel},
                                    {QStringLiteral("message"), problem.message}});
        Console::outJson(QJsonObject{{QStringLiteral("path"), session.path()},
                                     {QStringLiteral("problems"), list},
                                     {QStringLiteral("repairChanges"), repairChanges}});
    } else {
        for (const Problem &problem : problems)
            Console::out(problemLine(problem));
        // Told apart from the list, because the repair may change the text without removing or
        // adding a channel, and then no problem stands for it.
        if (repairChanges)
            Console::out(QStringLiteral("The start-up repair would change the file (vezuzi repair --dry-run "
                                        "shows how)."));
    }
    return problems.isEmpty() && !repairChanges ? ExitStatus::Done : ExitStatus::Refused;
}

ExitStatus repairCommand(const ToolArguments &args)
{
    ConfigSession session(args);
    // The preview returns before repairConfigFile is reached. It ends in Done whether or not there
    // is a difference; the status of check tells that.
    if (args.has(QStringLiteral("dry-run"))) {
        if (const ExitStatus status = session.readBytes(); status != ExitStatus::Done)
            return status;
        const QByteArray &bytes = session.bytesRead();
        RepairResult repair;
        // No text back means no change. Repeated byte-order marks are one cause and get their own
        // message, provided the file is a configuration at all.
        if (const std::optional<QByteArray> repaired = repairedText(bytes, repair))
            Console::outDiff(
                fileDiff(bytes, *repaired, session.path(), session.path() + QStringLiteral(" (repaired)")));
        else if (hasRepeatedByteOrderMark(bytes) && isConfigurationText(readProfileBytes(bytes)))
            Console::err(repeatedMarksText(session.path(), leadingByteOrderMarks(bytes)));
        else
            Console::err(QStringLiteral("The start-up repair would leave the file as it is."));
        return ExitStatus::Done;
    }
    if (!session.isUsablePath())
        return ExitStatus::FileError;
    const RepairResult result = repairConfigFile(session.path(), args.waitMs);
    // Printed whatever the outcome is, and before its message.
    for (const FileFinding &found : result.fileFindings)
        Console::errLines(fileFindingText(found));
    // Each outcome returns from its own case. A new one needs a case here, or it ends as a
    // FileError without a message.
    switch (result.outcome) {
    case RepairOutcome::AlreadyDone:
    case RepairOutcome::Unchanged:
        Console::err(QStringLiteral("The start-up repair leaves the file as it is."));
        return ExitStatus::Done;
    case RepairOutcome::Repaired:
        for (const QString &text : repairChangeTexts(result))
            Console::err(text);
        return ExitStatus::Done;
    case RepairOutcome::NotConfiguration:
        Console::err(
            QStringLiteral("The file ") + session.path()
            + QStringLiteral(" is no configuration file the start-up repair changes: it is left as it "
                             "is."));
        return ExitStatus::Refused;
    case RepairOutcome::RepeatedByteOrderMark:
        Console::err(repeatedMarksText(session.path(), result.byteOrderMarks));
        return ExitStatus::Refused;
    case RepairOutcome::NotOpened:
        // A file locked elsewhere has its own status, so a script can tell it from a file that
        // cannot be opened. The flag tells the message whether the command was asked to wait.
        if (result.lockedElsewhere) {
            Console::err(session.lockedText(args.waitMs > 0));
            return ExitStatus::Locked;
        }
        Console::err(fileNotSavedText(session.path(), QStringLiteral("it cannot be opened to be changed")));
        return ExitStatus::FileError;
    case RepairOutcome::BackupFailed:
    case RepairOutcome::WriteFailed: Console::errLines(result.message); return ExitStatus::FileError;
    }
    return ExitStatus::FileError;
}
