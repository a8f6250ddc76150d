#pragma once
// One "CopyFile" section of a pasted clipboard text: copy a file, or the files a
// pattern with "*" and "?" matches, to a file or a folder, with an overwrite mode.
// Source and destination may be logical paths ("Prod:\..."); a destination that
// ends with "\" is a folder. The text comes from the clipboard, where any program
// can put it: the paste lists every copy (description) and asks before any runs.

#include <QString>
#include <optional>

class ProfileSection;

class PastedFileCopy {
public:
    explicit PastedFileCopy(const ProfileSection &section);

    // Source, Destination and OverWrite are all present.
    bool complete() const { return m_complete; }
    // The copy flags of OverWrite (YES 2, NO 0, IFNEWER or empty 6, letter case
    // ignored); nothing for any other value.
    std::optional<int> copyMode() const;
    // One line for the question before the copies: physical source and destination
    // and what happens to an existing destination, such as
    // "/a/b.dat -> /c/b.dat (replace if newer)".
    QString description() const;
    // Makes the copy, with the messages of each failure. False when the paste is to
    // stop: a missing parameter, an OverWrite value not understood, a pattern whose
    // destination is no folder, a file of a pattern that could not be copied.
    bool run() const;

private:
    bool isPattern() const;
    QString physicalDestination() const;

    QString m_source;
    QString m_destination;
    QString m_overWrite;
    bool m_complete = false;
};
