#pragma once
// What the editor found beside a file when it took the file's lock or rewrote it,
// and what it did about it: plain values that the caller turns into notices
// (fileFindingText, SharedTexts.h). Nothing found is handled silently.

#include <QString>
#include <vector>

struct FileFinding {
    enum class Kind {
        // A rewrite that a crash broke off was completed from its journal: the
        // file now holds the content that was being saved.
        RewriteCompleted,
        // Something that is no journal of this editor stood at the journal's name;
        // it was removed (keptAs empty) or renamed to keptAs.
        JournalSetAside,
        // As JournalSetAside, but it could not be moved away (reason); the file is
        // opened read-only.
        JournalInTheWay,
        // A damaged journal lies beside a file that it cannot show to be whole; the
        // journal is kept as keptAs, and the file opens read-only until that is
        // removed.
        DamagedJournalKept,
        // A complete journal lies beside a file that has been changed since (by
        // hand, after a crash), so that it no longer fits: the file is left as it
        // is and the journal kept as keptAs. When it cannot be moved away
        // (reason), it stays at its name (keptAs == path) and the file is opened
        // read-only.
        StaleJournalKept,
        // A broken-off rewrite could not be completed (reason); the journal stays,
        // and the file is opened read-only.
        RewriteNotCompleted,
        // The journal cannot be created in the file's folder (reason), so no
        // rewrite could be made; the file is opened read-only.
        FolderNotWritable,
    };
    // What stood at the journal's name instead of a journal of this editor.
    enum class Planted {
        Nothing,
        SymbolicLink,
        Pipe,
        Socket,
        Device,
        Folder,
        SecondName,   // a hard link: another name of a file elsewhere
        OtherContent,   // a regular file that is not in the form of a journal
        Unreadable,
    };

    Kind kind = Kind::RewriteCompleted;
    Planted planted = Planted::Nothing;
    QString file;   // the file opened or rewritten
    QString path;   // the journal's name; for FolderNotWritable the folder
    QString keptAs;   // where a journal now lies when it was set aside or kept
    QString reason;   // the platform's reason, where one applies

    // True when the file was opened read-only because of it.
    bool keepsReadOnly() const
    {
        return kind == Kind::JournalInTheWay || kind == Kind::DamagedJournalKept
               || kind == Kind::RewriteNotCompleted || kind == Kind::FolderNotWritable
               || (kind == Kind::StaleJournalKept && keptAs == path);
    }
};

using FileFindings = std::vector<FileFinding>;
