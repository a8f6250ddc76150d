#pragma once
// One "CopyFile" section of a pasted clipboard text, run: copy a file, or the files
// a pattern with "*" and "?" matches, to a file or a folder, with an overwrite
// mode (ClipboardText.h reads the section). Source and destination may be logical
// paths ("Prod:\..."); a destination that ends with "\" is a folder. The text comes
// from the clipboard, where any program can put it: the paste lists every copy
// (description) and asks before any runs.

#include "ClipboardText.h"

#include <QString>

class PastedFileCopy {
public:
    explicit PastedFileCopy(ClipboardFileCopy request) : m_request(std::move(request)) { }

    // Source, Destination and OverWrite are all present.
    bool complete() const { return m_request.complete; }
    // One line for the question before the copies: physical source and destination
    // and what happens to an existing destination, such as
    // "/a/b.dat -> /c/b.dat (replace if newer)".
    QString description() const;
    // Makes the copy, with the messages of each failure. False when the paste is to
    // stop: a missing parameter, an OverWrite value not understood, a pattern whose
    // destination is no folder, a file of a pattern that could not be copied.
    [[nodiscard]] bool run() const;

private:
    QString physicalDestination() const;

    ClipboardFileCopy m_request;
};
