#pragma once
// The journal of a rewrite in place: the file's old and new content, recorded
// beside the file before the file itself is touched, so that a rewrite broken off
// by a crash can be finished by whoever takes the file's lock next.
//
// On disk: "<file name>.journal", holding a fixed tag, the two lengths, the old
// and the new content and a SHA-256 checksum of all that. A journal that does not
// check out was broken off while it was written, before the file was touched, or
// was damaged since. Its header (the tag and the lengths) is read and checked
// against the journal's size first, so that a file of another kind at the
// journal's name is never read whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RewriteJournal {

// The tag and the two lengths at the start of every journal.
inline constexpr qsizetype HeaderBytes = 30;
// No content larger than this is recorded: the editor neither reads whole nor
// rewrites a larger file (it is refused when it is opened, FileHandle.h), and a
// header that claims more is damaged or not the editor's.
inline constexpr qint64 MaxContentBytes = qint64(256) << 20;

struct Entry {
    QByteArray oldContent;
    QByteArray newContent;
};

// The header of a journal: where the two contents lie and how large the whole
// journal is.
struct Header {
    quint64 oldLength = 0;
    quint64 newLength = 0;
    qint64 oldOffset() const { return HeaderBytes; }
    qint64 newOffset() const { return HeaderBytes + qint64(oldLength); }
    // Both lengths within MaxContentBytes.
    bool withinLimits() const;
    // The size of the complete journal (only meaningful within the limits).
    qint64 journalBytes() const;
};

// Where the journal of a file lies.
QString pathFor(const QString &filePath);
// Where a damaged journal is kept for the user to look at.
QString damagedPathFor(const QString &filePath);

// The header at the start of a journal; nothing when the bytes are shorter than a
// header or do not begin with the tag.
std::optional<Header> parseHeader(QByteArrayView start);
// True when the bytes are shorter than a header and a beginning of one (a
// beginning of the tag, an empty one included, or the tag and part of the
// lengths): a journal broken off before its header was written.
bool isBrokenOffHeader(QByteArrayView bytes);

QByteArray compose(const Entry &entry);
// Nothing when the bytes are no complete journal.
std::optional<Entry> parse(const QByteArray &journal);

// True when the file's content is what a rewrite from the old to the new content
// can leave when it is broken off: its length lies between the two lengths, and
// every byte is the old one, the new one, or zero (a block not yet on disk), at
// its position. A file that somebody else wrote since is none of these.
bool isBrokenOffRewrite(const QByteArray &current, const Entry &entry);

}   // namespace RewriteJournal
