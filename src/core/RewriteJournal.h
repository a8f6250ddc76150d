#pragma once
// The journal of a rewrite in place: the file's old and new content, recorded
// beside the file before the file itself is touched, so that a rewrite broken off
// by a crash can be finished by whoever takes the file's lock next.
//
// On disk: "<file name>.journal", holding a fixed tag, the two lengths, the old
// and the new content and a SHA-256 checksum of all that. A journal of a change
// to a part of the file (Entry::offset, Entry::keptAfter) has a tag of its own,
// with where the part lies after the lengths: the bytes before it, and those that
// stay after it, are the same before and after the rewrite and are not recorded,
// so that a small change to a large file costs a small journal. A journal that
// does not check out was broken off while it was written, before the file was
// touched, or was damaged since. Its header (the tag, the lengths and where the
// part lies) is read and checked against the journal's size first, so that a file
// of another kind at the journal's name is never read whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RewriteJournal {

// The longest header, of a journal of a part: the tag and four numbers. The
// header of a journal of the whole file is shorter (the tag and the lengths).
inline constexpr qsizetype HeaderBytes = 46;
// No content larger than this is recorded: the editor neither reads whole nor
// rewrites a larger file (it is refused when it is opened, FileHandle.h), and a
// header that claims more is damaged or not the editor's.
inline constexpr qint64 MaxContentBytes = qint64(256) << 20;
// How long a reader of the file waits, unless told otherwise, for a rewrite
// under way (its journal beside the file, the lock held elsewhere) to end: the
// editor's and the script tool's readings, and the window's watch on its file.
inline constexpr int LongestWaitMs = 5000;

// What a rewrite turns the file's bytes from `offset` on into: `oldContent`
// becomes `newContent`, and the `keptAfter` bytes that follow stay where they
// are. Bytes are kept after the part only where the two contents are of one
// length; otherwise the part runs to the file's end. A journal of the whole
// file has neither offset nor bytes kept.
struct Entry {
    QByteArray oldContent;
    QByteArray newContent;
    qint64 offset = 0;
    qint64 keptAfter = 0;
};

// The header of a journal: where the two contents lie, how large the whole
// journal is, and where in the file the part lies that it records.
struct Header {
    quint64 oldLength = 0;
    quint64 newLength = 0;
    quint64 offset = 0;
    quint64 keptAfter = 0;
    qsizetype bytes = 0;   // the header's own size
    qint64 oldOffset() const { return bytes; }
    qint64 newOffset() const { return bytes + qint64(oldLength); }
    // The lengths, the offset and the bytes kept within MaxContentBytes, bytes
    // kept only after contents of one length, and the header of a part naming a
    // part (an offset or bytes kept).
    bool withinLimits() const;
    // The size of the complete journal (only meaningful within the limits).
    qint64 journalBytes() const;
};

// Where the journal of a file lies.
QString pathFor(const QString &filePath);
// Something stands at the journal's name (a link too): a rewrite of the file is
// under way, or was broken off, which the next taker of the file's lock finishes.
bool standsBeside(const QString &filePath);
// Where a damaged journal is kept for the user to look at.
QString damagedPathFor(const QString &filePath);

// The header at the start of a journal; nothing when the bytes are shorter than a
// header or do not begin with the tag.
std::optional<Header> parseHeader(QByteArrayView start);
// True when the bytes are shorter than a header and a beginning of one (a
// beginning of the tag, an empty one included, or the tag and part of the
// lengths): a journal broken off before its header was written.
bool isBrokenOffHeader(QByteArrayView bytes);

// The journal of an entry in the pieces it is written in, one after the other, so
// that a large entry is not held twice: the header, the two contents (views of
// the entry's) and the checksum.
struct Pieces {
    QByteArray header;
    QByteArrayView oldContent;
    QByteArrayView newContent;
    QByteArray digest;
};
Pieces piecesOf(const Entry &entry);
// The pieces joined.
QByteArray compose(const Entry &entry);
// Nothing when the bytes are no complete journal.
std::optional<Entry> parse(const QByteArray &journal);

// The part of the file's content that the entry records: from its offset up to
// the bytes kept after it; nothing when the content is too short to hold them.
std::optional<QByteArrayView> recordedPart(QByteArrayView current, const Entry &entry);
// True when the file's content is what a rewrite from the old to the new content
// can leave when it is broken off: the length of the part it records lies
// between the two lengths, and every byte of it is the old one, the new one, or
// zero (a block not yet on disk), at its position. A file that somebody else
// wrote since is none of these (where the change did not reach, before the
// part and after it, nothing is recorded to compare).
bool isBrokenOffRewrite(const QByteArray &current, const Entry &entry);

}   // namespace RewriteJournal
