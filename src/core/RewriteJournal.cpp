// The journal of a rewrite in place: its file name, its byte form and the test
// whether a file is a rewrite broken off.
#include "core/RewriteJournal.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace RewriteJournal {

namespace {

// The tags of a journal of the whole file and of a part of it, of one length.
constexpr char WholeTag[] = "ZEZ-REWRITE-1\n";
constexpr char PartTag[] = "ZEZ-REWRITE-2\n";
// The terminating NUL of the literal is not part of the tag, which leaves 14 bytes. The header of
// a whole file is then 14 + 2 * 8 = 30 bytes, that of a part 14 + 4 * 8 = 46.
constexpr qsizetype TagBytes = sizeof WholeTag - 1;
static_assert(sizeof PartTag == sizeof WholeTag, "the tags are of one length");
constexpr qsizetype LengthBytes = 8;
constexpr qsizetype WholeHeaderBytes = TagBytes + 2 * LengthBytes;
static_assert(HeaderBytes == TagBytes + 4 * LengthBytes, "a part's header is the tag and four numbers");
constexpr qsizetype DigestBytes = 32;

QByteArrayView wholeTag()
{
    return QByteArrayView(WholeTag, TagBytes);
}

QByteArrayView partTag()
{
    return QByteArrayView(PartTag, TagBytes);
}

QByteArray lengthBytes(qsizetype length)
{
    QByteArray bytes(LengthBytes, '\0');
    // A fixed byte order keeps the journal readable whatever the byte order of the machine.
    qToLittleEndian<quint64>(quint64(length), bytes.data());
    return bytes;
}

// Reads eight bytes without a bounds check; the caller makes sure that they are there.
quint64 lengthAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint64>(bytes.constData() + offset);
}

QByteArray digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}   // namespace

// Must hold before the numbers are turned into signed sizes or added up, since they come straight
// from the file. Bytes kept after the part are allowed only with equal lengths, as otherwise they
// would have to move.
bool Header::withinLimits() const
{
    const auto within = [](quint64 n) { return n <= quint64(MaxContentBytes); };
    // The header of a part names one; the whole file has a header of its own.
    const bool namesItsPart = bytes == WholeHeaderBytes || offset != 0 || keptAfter != 0;
    return within(oldLength) && within(newLength) && within(offset) && within(keptAfter)
           && (keptAfter == 0 || oldLength == newLength) && namesItsPart;
}

qint64 Header::journalBytes() const
{
    return newOffset() + qint64(newLength) + DigestBytes;
}

QString pathFor(const QString &filePath)
{
    return filePath + QStringLiteral(".journal");
}

bool standsBeside(const QString &filePath)
{
    const QFileInfo journal(pathFor(filePath));
    // exists() follows a link and is false when its target is gone, so a dangling link is asked
    // for separately.
    return journal.exists() || journal.isSymLink();
}

QString damagedPathFor(const QString &filePath)
{
    return pathFor(filePath) + QStringLiteral(".damaged");
}

// Takes the start of a journal or all of it, and checks only the tag and that the header is
// complete. The numbers are passed on untested, for withinLimits() to judge.
std::optional<Header> parseHeader(QByteArrayView start)
{
    if (start.size() >= WholeHeaderBytes && start.startsWith(wholeTag()))
        return Header{lengthAt(start, TagBytes), lengthAt(start, TagBytes + LengthBytes), 0, 0,
                      WholeHeaderBytes};
    if (start.size() >= HeaderBytes && start.startsWith(partTag()))
        return Header{lengthAt(start, TagBytes), lengthAt(start, TagBytes + LengthBytes),
                      lengthAt(start, TagBytes + 2 * LengthBytes),
                      lengthAt(start, TagBytes + 3 * LengthBytes), HeaderBytes};
    return std::nullopt;
}

bool isBrokenOffHeader(QByteArrayView bytes)
{
    const auto beginningOf = [&bytes](QByteArrayView tag, qsizetype headerBytes) {
        // The bytes are compared with the tag as far as both reach, so an empty file counts as
        // broken off too. With the part tag, 45 bytes are still a broken header and 46 are not.
        return bytes.size() < headerBytes && (tag.startsWith(bytes) || bytes.startsWith(tag));
    };
    return beginningOf(wholeTag(), WholeHeaderBytes) || beginningOf(partTag(), HeaderBytes);
}

Pieces piecesOf(const Entry &entry)
{
    // An entry that keeps nothing on either side gets the short header; withinLimits() refuses a
    // part header with two zeros, so each entry has one valid form.
    const bool whole = entry.offset == 0 && entry.keptAfter == 0;
    Pieces pieces;
    pieces.header = (whole ? wholeTag() : partTag()).toByteArray() + lengthBytes(entry.oldContent.size())
                    + lengthBytes(entry.newContent.size());
    if (!whole)
        pieces.header += lengthBytes(qsizetype(entry.offset)) + lengthBytes(qsizetype(entry.keptAfter));
    pieces.oldContent = entry.oldContent;
    pieces.newContent = entry.newContent;
    // The digest runs over the pieces in the order compose() joins them, so parse() can check it
    // over one continuous range.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(pieces.header);
    hash.addData(pieces.oldContent);
    hash.addData(pieces.newContent);
    pieces.digest = hash.result();
    return pieces;
}

QByteArray compose(const Entry &entry)
{
    const Pieces pieces = piecesOf(entry);
    QByteArray bytes;
    bytes.reserve(pieces.header.size() + pieces.oldContent.size() + pieces.newContent.size() + DigestBytes);
    return bytes.append(pieces.header)
        .append(pieces.oldContent)
        .append(pieces.newContent)
        .append(pieces.digest);
}

std::optional<Entry> parse(const QByteArray &journal)
{
    const std::optional<Header> header = parseHeader(journal);
    // The size must match exactly, which refuses a journal cut short as well as one with extra
    // bytes. It also guarantees that the digest and both contents lie within the array when they
    // are cut out below.
    if (!header || !header->withinLimits() || header->journalBytes() != journal.size())
        return std::nullopt;
    const qsizetype signedPart = journal.size() - DigestBytes;
    if (digest(QByteArrayView(journal).first(signedPart)) != journal.mid(signedPart))
        return std::nullopt;
    return Entry{journal.mid(header->oldOffset(), qsizetype(header->oldLength)),
                 journal.mid(header->newOffset(), qsizetype(header->newLength)), qint64(header->offset),
                 qint64(header->keptAfter)};
}

// Cuts away what the rewrite keeps: of 100 bytes with offset 20 and 30 kept after, the 50 from
// position 20 remain. The view points into `current`, which must outlive it.
std::optional<QByteArrayView> recordedPart(QByteArrayView current, const Entry &entry)
{
    if (entry.offset < 0 || entry.keptAfter < 0 || current.size() < entry.offset + entry.keptAfter)
        return std::nullopt;
    return current.sliced(qsizetype(entry.offset),
                          current.size() - qsizetype(entry.offset + entry.keptAfter));
}

// Each byte is judged by itself, so old and new may alternate: with old "abc" and new "xyz", "xbz"
// passes. A file still wholly old or already wholly new passes too. Bytes outside the part are not
// compared.
bool isBrokenOffRewrite(const QByteArray &current, const Entry &entry)
{
    const QByteArray &from = entry.oldContent;
    const QByteArray &to = entry.newContent;
    const std::optional<QByteArrayView> part = recordedPart(current, entry);
    if (!part)
        return false;
    const qsizetype length = part->size();
    // A length between the old and the new one, both included, is accepted, as the file may have
    // been growing or shrinking.
    if (length < std::min(from.size(), to.size()) || length > std::max(from.size(), to.size()))
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = part->at(i);
        // Past the end of the shorter content only the longer one can match: with old "ab" and new
        // "wxyz", the third byte must be 'y' or zero.
        const bool fromOld = i < from.size() && c == from.at(i);
        const bool fromNew = i < to.size() && c == to.at(i);
        if (!fromOld && !fromNew && c != '\0')
            return false;
    }
    return true;
}

}   // namespace RewriteJournal
