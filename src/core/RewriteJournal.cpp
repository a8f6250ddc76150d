// The journal of a rewrite in place: its file name, its byte form and the test
// whether a file is a rewrite broken off.
#include "core/RewriteJournal.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>

namespace RewriteJournal {

namespace {

constexpr char TagText[] = "ZEZ-REWRITE-1\n";
constexpr qsizetype TagBytes = sizeof TagText - 1;
constexpr qsizetype LengthBytes = 8;
static_assert(HeaderBytes == TagBytes + 2 * LengthBytes, "the header is the tag and the two lengths");
constexpr qsizetype DigestBytes = 32;

QByteArray lengthBytes(qsizetype length)
{
    QByteArray bytes(LengthBytes, '\0');
    qToLittleEndian<quint64>(quint64(length), bytes.data());
    return bytes;
}

quint64 lengthAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint64>(bytes.constData() + offset);
}

QByteArray digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}   // namespace

bool Header::withinLimits() const
{
    return oldLength <= quint64(MaxContentBytes) && newLength <= quint64(MaxContentBytes);
}

qint64 Header::journalBytes() const
{
    return newOffset() + qint64(newLength) + DigestBytes;
}

QString pathFor(const QString &filePath)
{
    return filePath + QStringLiteral(".journal");
}

QString damagedPathFor(const QString &filePath)
{
    return pathFor(filePath) + QStringLiteral(".damaged");
}

std::optional<Header> parseHeader(QByteArrayView start)
{
    if (start.size() < HeaderBytes || !start.startsWith(QByteArrayView(TagText, TagBytes)))
        return std::nullopt;
    return Header{lengthAt(start, TagBytes), lengthAt(start, TagBytes + LengthBytes)};
}

bool isBrokenOffHeader(QByteArrayView bytes)
{
    const QByteArrayView tag(TagText, TagBytes);
    return bytes.size() < HeaderBytes && (tag.startsWith(bytes) || bytes.startsWith(tag));
}

QByteArray compose(const Entry &entry)
{
    QByteArray bytes = QByteArray(TagText, TagBytes) + lengthBytes(entry.oldContent.size())
                       + lengthBytes(entry.newContent.size()) + entry.oldContent + entry.newContent;
    return bytes + digest(bytes);
}

std::optional<Entry> parse(const QByteArray &journal)
{
    const std::optional<Header> header = parseHeader(journal);
    if (!header || !header->withinLimits() || header->journalBytes() != journal.size())
        return std::nullopt;
    const qsizetype signedPart = journal.size() - DigestBytes;
    if (digest(QByteArrayView(journal).first(signedPart)) != journal.mid(signedPart))
        return std::nullopt;
    return Entry{journal.mid(header->oldOffset(), qsizetype(header->oldLength)),
                 journal.mid(header->newOffset(), qsizetype(header->newLength))};
}

bool isBrokenOffRewrite(const QByteArray &current, const Entry &entry)
{
    const QByteArray &from = entry.oldContent;
    const QByteArray &to = entry.newContent;
    const qsizetype length = current.size();
    if (length < std::min(from.size(), to.size()) || length > std::max(from.size(), to.size()))
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = current.at(i);
        const bool fromOld = i < from.size() && c == from.at(i);
        const bool fromNew = i < to.size() && c == to.at(i);
        if (!fromOld && !fromNew && c != '\0')
            return false;
    }
    return true;
}

}   // namespace RewriteJournal
