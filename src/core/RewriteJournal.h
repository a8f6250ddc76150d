#pragma once
// The journal of a rewrite in place: the file's old and new content, recorded
// beside the file before the file itself is touched, so that a rewrite broken off
// by a crash can be finished by whoever takes the file's lock next.
//
// On disk: "<file name>.journal", holding a fixed tag, the two lengths, the old
// and the new content and a SHA-256 checksum of all that. A journal that does not
// check out was broken off while it was written, before the file was touched.

#include <QByteArray>
#include <QString>
#include <optional>

namespace RewriteJournal {

struct Entry {
    QByteArray oldContent;
    QByteArray newContent;
};

// Where the journal of a file lies.
QString pathFor(const QString &filePath);

QByteArray compose(const Entry &entry);
// Nothing when the bytes are no complete journal.
std::optional<Entry> parse(const QByteArray &journal);

// True when the file's content is what a rewrite from the old to the new content
// can leave when it is broken off: its length lies between the two lengths, and
// every byte is the old one, the new one, or zero (a block not yet on disk), at
// its position. A file that somebody else wrote since is none of these.
bool isBrokenOffRewrite(const QByteArray &current, const Entry &entry);

}   // namespace RewriteJournal
