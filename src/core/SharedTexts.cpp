#include "core/SharedTexts.h"

#include "core/RewriteJournal.h"

#include <QDate>

QString copyrightLine()
{
    // The year is read from the local date at each call, so a program left running over New Year
    // shows the new one.
    return QStringLiteral("Copyright (C) Velmora Systems 1996-%1")
        .arg(QDate::currentDate().year(), 4, 10, QLatin1Char('0'));
}

QString fileNotSavedText(const QString &path, const QString &reason)
{
    // The pieces are joined with + and not filled into placeholders, so a path that contains "%1"
    // comes out unchanged.
    return QStringLiteral("The file ") + path + QStringLiteral(" could not be saved: ") + reason;
}

QString fileNotOpenedText(const QString &path, const QString &reason)
{
    return QStringLiteral("Can not open the file ") + path + QStringLiteral(": ") + reason;
}

QString fileTooLargeReason(qint64 size)
{
    // Both figures come from the one constant, so the text follows the bound: 256 << 20 is shown
    // as 268435456 bytes, and shifted back by 20 as 256 MB.
    return QStringLiteral("it is ") + QString::number(size)
           + QStringLiteral(" bytes long; a file of more than ")
           + QString::number(RewriteJournal::MaxContentBytes) + QStringLiteral(" bytes (")
           + QString::number(RewriteJournal::MaxContentBytes >> 20)
           + QStringLiteral(" MB) is neither read nor written");
}

namespace {

// Each phrase carries its article, because it is set after "but" in one sentence and between
// commas in another.
QString plantedText(FileFinding::Planted planted)
{
    using Planted = FileFinding::Planted;
    switch (planted) {
    case Planted::SymbolicLink: return QStringLiteral("a symbolic link");
    case Planted::Pipe: return QStringLiteral("a named pipe");
    case Planted::Socket: return QStringLiteral("a socket");
    case Planted::Device: return QStringLiteral("a device");
    case Planted::Folder: return QStringLiteral("a folder");
    case Planted::SecondName: return QStringLiteral("a second name of another file");
    case Planted::Unreadable: return QStringLiteral("a file that can not be read");
    // These two have no phrase of their own and take the general one below the switch.
    case Planted::OtherContent:
    case Planted::Nothing: break;
    }
    return QStringLiteral("a file of another kind");
}

// Ends without a full stop: both callers go on with what became of the file.
QString notAJournalText(const FileFinding &finding)
{
    return QStringLiteral("The file ") + finding.path
           + QStringLiteral(" is not a journal of this editor but ") + plantedText(finding.planted);
}

}   // namespace

QString fileFindingReason(const FileFinding &finding)
{
    using Kind = FileFinding::Kind;
    switch (finding.kind) {
    case Kind::JournalInTheWay:
        return QStringLiteral("the file ") + finding.path + QStringLiteral(", ")
               + plantedText(finding.planted)
               + QStringLiteral(", stands where its journal belongs and can not be moved away: ")
               + finding.reason;
    case Kind::DamagedJournalKept:
        return QStringLiteral("a save of it was interrupted and its journal is damaged, so it may be "
                              "incomplete; the journal is kept as ")
               + finding.keptAs;
    case Kind::StaleJournalKept:
        // This kind has two outcomes. Only when the file stays read-only is there a reason to
        // give; otherwise the empty string below is returned. fileFindingText makes the same test,
        // and the two must agree, or a read-only notice would end in an empty reason.
        if (!finding.keepsReadOnly())
            break;
        return QStringLiteral("it has been changed since a save of it was interrupted, and the journal of "
                              "that save, which no longer fits it, can not be kept aside: ")
               + finding.reason;
    case Kind::RewriteNotCompleted:
        return QStringLiteral("a save of it was interrupted and could not be completed from its journal ")
               + finding.path + QStringLiteral(": ") + finding.reason;
    case Kind::FolderNotWritable:
        return QStringLiteral("its journal can not be created in the folder ") + finding.path
               + QStringLiteral(": ") + finding.reason;
    case Kind::RewriteCompleted:
    case Kind::JournalSetAside: break;
    }
    return QString();
}

QString fileFindingText(const FileFinding &finding)
{
    using Kind = FileFinding::Kind;
    // Called only in the branches of findings that have a reason. The full stop is left to the
    // caller, since some add advice after it.
    const auto readOnly = [&finding] {
        return QStringLiteral("The file ") + finding.file + QStringLiteral(" is opened read-only: ")
               + fileFindingReason(finding);
    };
    switch (finding.kind) {
    case Kind::RewriteCompleted:
        return QStringLiteral("The file ") + finding.file
               + QStringLiteral(" was left incomplete by a save that was interrupted. The save has now been "
                                "completed from its journal: the file holds what was being saved.");
    case Kind::JournalSetAside:
        // An empty keptAs means that no copy was kept, so the notice speaks of a removal and names
        // no new file.
        if (finding.keptAs.isEmpty())
            return notAJournalText(finding)
                   + QStringLiteral(". It has been removed; nothing was written through it.");
        return notAJournalText(finding) + QStringLiteral(". It has been renamed to ") + finding.keptAs
               + QStringLiteral(" and left as it is.");
    case Kind::JournalInTheWay:
        return readOnly() + QStringLiteral(". Remove ") + finding.path + QStringLiteral(" to edit the file.");
    case Kind::DamagedJournalKept:
        return readOnly()
               + QStringLiteral(". Compare the two files; once the file is as it should be, remove ")
               + finding.keptAs + QStringLiteral(" to edit it again.");
    case Kind::StaleJournalKept:
        // Here the journal still lies at its own path, so that is the name to move away; in the
        // other case it was kept as keptAs.
        if (finding.keepsReadOnly())
            return readOnly() + QStringLiteral(". Move ") + finding.path
                   + QStringLiteral(" away to edit the file.");
        return QStringLiteral("The file ") + finding.file
               + QStringLiteral(
                   " has been changed since a save of it was interrupted, so the journal of that "
                   "save no longer fits it: the file is left as it is, and the journal is kept as ")
               + finding.keptAs + QStringLiteral(". Compare the two files, and remove ") + finding.keptAs
               + QStringLiteral(" once you no longer need it.");
    case Kind::RewriteNotCompleted:
        return readOnly() + QStringLiteral(". The save is completed when the file can next be edited.");
    case Kind::FolderNotWritable: break;
    }
    // With folder /data and reason "denied", the notice ends "its journal can not be created in
    // the folder /data: denied."
    return readOnly() + QStringLiteral(".");
}
