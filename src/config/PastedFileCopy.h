#pragma once
// One "CopyFile" section of a pasted clipboard text, run: copy a file, or the files
// a pattern with "*" and "?" matches, to a file or a folder, with an overwrite
// mode (ClipboardText.h reads the section). Source and destination may be logical
// paths ("Prod:\..."); a destination that ends with "\" is a folder. The text comes
// from the clipboard, where any program can put it: the paste lists every copy
// (description) and asks before any runs. Only regular files are copied: a pipe,
// socket or device as a source is named as skipped and never opened. The problems
// of a copy go to the CopyReporter the caller hands.

#include "config/ClipboardText.h"
#include "core/FileCopy.h"

#include <QString>
#include <QStringList>

// What came of running a section.
enum class FileCopyOutcome {
    Done,   // each file copied, or kept or skipped as the listing said
    FileFailed,   // the single file could not be copied (its message was told); the paste goes on
    NotRun,   // a missing parameter, an OverWrite value not understood, a pattern whose
    // destination is no folder: nothing copied, the paste stops
    Stopped,   // a file of a pattern could not be copied: the paste stops there
};

// True when the paste is to stop after the section.
inline bool stopsPaste(FileCopyOutcome outcome)
{
    return outcome == FileCopyOutcome::NotRun || outcome == FileCopyOutcome::Stopped;
}

class PastedFileCopy {
public:
    explicit PastedFileCopy(ClipboardFileCopy request) : m_request(std::move(request)) { }

    // Source, Destination and OverWrite are all present.
    bool complete() const { return m_request.complete; }
    // The lines of the question before the copies: for each file to copy, its
    // physical source and destination and what happens to an existing destination,
    // such as "/a/b.dat -> /c/b.dat (replace if newer)"; a pattern as the files it
    // matches now (itself when it matches none or its destination is no folder);
    // a source that is a link with the file it leads to, as "/a/b.dat (a link to
    // /d/e.dat) -> /c/b.dat (replace)"; a source that is not a regular file as
    // "/a/fifo: not a regular file: skipped".
    QStringList description() const;
    // Makes the copy, with the messages of each failure told to `reporter`.
    [[nodiscard]] FileCopyOutcome run(const CopyReporter &reporter) const;

private:
    QString physicalDestination() const;
    QString modeText() const;
    // The names in the pattern's folder that it matches, in name order; `folder`
    // receives the folder with its trailing "/" (empty for the current folder).
    QStringList matchedFiles(QString &folder) const;

    ClipboardFileCopy m_request;
};
