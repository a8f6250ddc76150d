// Profile text: parsing lines into a tree and writing a tree back to lines, and
// the byte form on disk (Windows-1252, or UTF-8 or UTF-16 after a byte-order mark).
#include "core/ProfileText.h"

#include "core/Utf8.h"
#include "core/Windows1252.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

// UTF-16 units as they stand, unpaired surrogates included, so that the text is
// written back unit for unit. An odd last byte reads as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const char *unit = bytes.data() + 2 * i;
        text[i] = QChar(bigEndian ? qFromBigEndian<quint16>(unit) : qFromLittleEndian<quint16>(unit));
    }
    if (bytes.size() % 2 != 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char *unit = bytes.data() + 2 * i;
        if (bigEndian)
            qToBigEndian<quint16>(text.at(i).unicode(), unit);
        else
            qToLittleEndian<quint16>(text.at(i).unicode(), unit);
    }
    return bytes;
}

// The section name of a header line, or nothing when the line is none.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(u';');
}

// What a line that was not given to a section or parameter reads back as.
bool readsAsCommentLine(const QString &line)
{
    return isComment(line) || (!sectionName(line) && !line.contains(u'='));
}

// A line break set by a caller would split the written line.
QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QString commentLine(const QString &text)
{
    const QString line = oneLine(text);
    return readsAsCommentLine(line) ? line : QStringLiteral(";") + line;
}

// Before the first section only a section header would change the meaning.
QString leadingLine(const QString &text)
{
    const QString line = oneLine(text);
    return sectionName(line) ? QStringLiteral(";") + line : line;
}

// Calls `line` with the start, the end and the end of the line break of every
// line of the text (characters or bytes): lines end at CR LF, LF and lone CR; a
// line break at the very end ends the last line and does not start an empty one.
template <typename Text, typename Line> void forEachLine(const Text &text, const Line &line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype end = i;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        line(start, end, i + 1);
        start = i + 1;
    }
    if (start < n)
        line(start, n, n);
}

// The same over bytes, with the line breaks found by memchr: many times faster
// than a test of every byte on a file of megabytes. The next CR and the next LF
// are looked for again only once the lines have passed them.
template <typename Line> void forEachByteLine(QByteArrayView text, const Line &line)
{
    const char *const begin = text.data();
    const qsizetype n = text.size();
    const auto next = [&](char c, qsizetype from) {
        const void *found = std::memchr(begin + from, c, size_t(n - from));
        return found ? static_cast<const char *>(found) - begin : n;
    };
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype start = 0;
    while (start < n) {
        if (nextCr < start)
            nextCr = next('\r', start);
        if (nextLf < start)
            nextLf = next('\n', start);
        const qsizetype end = std::min(nextCr, nextLf);
        if (end == n) {
            line(start, n, n);
            return;
        }
        const qsizetype breakEnd = end == nextCr && end + 1 < n && begin[end + 1] == '\n' ? end + 2 : end + 1;
        line(start, end, breakEnd);
        start = breakEnd;
    }
}

}   // namespace

// Puts each line into the tree as it is read, so that no more than one line of the
// text is held decoded besides the tree. A section the filter refuses is left out
// with all its lines.
class ProfileLineReader {
public:
    explicit ProfileLineReader(SectionFilter keepSection = {}) : m_keepSection(std::move(keepSection)) { }

    void read(const QString &line)
    {
        ++m_lineNumber;
        if (const auto name = sectionName(line)) {
            m_skipping = m_keepSection && !m_keepSection(*name);
            m_current = m_skipping ? nullptr : &m_tree.appendSection(*name);
            if (m_current)
                m_current->m_line = m_lineNumber;
            return;
        }
        if (m_skipping)
            return;
        if (!m_current) {
            m_tree.leadingLines().append(line);
            return;
        }
        // Lines are stored in the order read: a kept line stands before the
        // parameter that follows it.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || isComment(line)) {
            m_current->m_comments.push_back(ProfileComment{int(m_current->m_params.size()), line});
        } else {
            m_current->m_params.push_back(ProfileParam{QStringView(line).left(eq).trimmed().toString(),
                                                       QStringView(line).mid(eq + 1).trimmed().toString()});
            m_current->m_paramLines.push_back(m_lineNumber);
        }
    }

    // Inside a refused section only a header matters. A line whose first byte is
    // a printable ASCII character other than '[' is none, whatever the rest of it
    // (in Windows-1252 and UTF-8 alike): it is passed over without being decoded,
    // and counted, so that later lines keep their numbers.
    bool passOver(QByteArrayView line)
    {
        if (!m_skipping)
            return false;
        const auto first = line.isEmpty() ? 0 : static_cast<unsigned char>(line.front());
        if (!line.isEmpty() && (first <= 0x20 || first >= 0x80 || first == '['))
            return false;
        ++m_lineNumber;
        return true;
    }

    // The lines of a decoded text.
    void readText(QStringView text)
    {
        forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype) {
            read(text.mid(start, end - start).toString());
        });
    }

    ProfileTree take(ProfileEncoding encoding)
    {
        m_tree.setEncoding(encoding);
        return std::move(m_tree);
    }

private:
    SectionFilter m_keepSection;
    ProfileTree m_tree;
    ProfileSection *m_current = nullptr;
    bool m_skipping = false;
    int m_lineNumber = 0;   // of the line read last, counted from 1
};

ProfileTree TAVintpReadProfileString(const QString &text)
{
    ProfileLineReader reader;
    reader.readText(text);
    return reader.take(ProfileEncoding::Windows1252);
}

ProfileTree readProfileBytes(const QByteArray &bytes, const SectionFilter &keepSection)
{
    ProfileLineReader reader(keepSection);
    const QByteArrayView view(bytes);
    // UTF-16 decodes to as many bytes as it has: the text is decoded whole.
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom)) {
        const bool bigEndian = bytes.startsWith(Utf16BeBom);
        reader.readText(decodeUtf16(view.sliced(2), bigEndian));
        return reader.take(bigEndian ? ProfileEncoding::Utf16BeBom : ProfileEncoding::Utf16LeBom);
    }
    // Line breaks are single bytes in Windows-1252 and UTF-8 (no byte of a
    // multi-byte UTF-8 sequence is below 0x80), so the bytes are split into lines
    // first and each line is decoded on its own.
    if (bytes.startsWith(Utf8Bom)) {
        // A byte-order mark after the one taken off is text (U+FEFF), so that every
        // further mark survives a read and a write; so does a byte that is not
        // UTF-8 (Utf8.h). A line break ends a broken sequence there as it would in
        // the whole text.
        const QByteArrayView body = view.sliced(Utf8Bom.size());
        forEachByteLine(body, [&](qsizetype start, qsizetype end, qsizetype) {
            const QByteArrayView line = body.sliced(start, end - start);
            if (!reader.passOver(line))
                reader.read(Utf8::decode(line));
        });
        return reader.take(ProfileEncoding::Utf8Bom);
    }
    forEachByteLine(view, [&](qsizetype start, qsizetype end, qsizetype) {
        if (reader.passOver(view.sliced(start, end - start)))
            return;
        reader.read(Windows1252::decode(QByteArray::fromRawData(bytes.constData() + start, end - start)));
    });
    return reader.take(ProfileEncoding::Windows1252);
}

QString decodeProfileBytes(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom))
        return decodeUtf16(view.sliced(2), bytes.startsWith(Utf16BeBom));
    if (bytes.startsWith(Utf8Bom))
        return Utf8::decode(view.sliced(Utf8Bom.size()));
    return Windows1252::decode(bytes);
}

bool hasRepeatedByteOrderMark(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    for (const QByteArray &first : {Utf8Bom, Utf16LeBom, Utf16BeBom}) {
        if (!view.startsWith(first))
            continue;
        const QByteArrayView rest = view.sliced(first.size());
        return rest.startsWith(Utf8Bom) || rest.startsWith(Utf16LeBom) || rest.startsWith(Utf16BeBom);
    }
    return false;
}

QStringList leadingByteOrderMarks(const QByteArray &bytes)
{
    const std::pair<QByteArray, QString> marks[] = {{Utf8Bom, QStringLiteral("EF BB BF (UTF-8)")},
                                                    {Utf16LeBom,
                                                     QStringLiteral("FF FE (UTF-16, little-endian)")},
                                                    {Utf16BeBom,
                                                     QStringLiteral("FE FF (UTF-16, big-endian)")}};
    QStringList found;
    QByteArrayView rest(bytes);
    for (bool more = true; more;) {
        more = false;
        for (const auto &[mark, name] : marks) {
            if (rest.startsWith(mark)) {
                found << name;
                rest = rest.sliced(mark.size());
                more = true;
                break;
            }
        }
    }
    return found;
}

QList<UndecodedLine> linesNotUtf8(const QByteArray &bytes)
{
    QList<UndecodedLine> found;
    if (!bytes.startsWith(Utf8Bom))
        return found;
    const QByteArrayView body = QByteArrayView(bytes).sliced(Utf8Bom.size());
    int number = 0;
    forEachByteLine(body, [&](qsizetype start, qsizetype end, qsizetype) {
        ++number;
        QByteArray kept = Utf8::undecodedBytes(body.sliced(start, end - start));
        if (!kept.isEmpty())
            found << UndecodedLine{number, std::move(kept)};
    });
    return found;
}

QString TAVintpWriteToString(const ProfileTree &tree, QLatin1String lineEnd)
{
    QString text;
    const auto line = [&text, lineEnd](const QString &l) {
        text += l;
        text += lineEnd;
    };
    for (const QString &l : tree.leadingLines())
        line(leadingLine(l));
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        line(QLatin1Char('[') + oneLine(section.name()).trimmed() + QLatin1Char(']'));
        const auto &params = section.params();
        auto comment = section.comments().begin();
        const auto end = section.comments().end();
        for (size_t p = 0; p <= params.size(); ++p) {
            // Comments stand before the parameter they were read before; those
            // beyond the last parameter stand at the end.
            for (; comment != end && (size_t(comment->beforeParam) <= p || p == params.size()); ++comment)
                line(commentLine(comment->text));
            if (p < params.size())
                line(oneLine(params[p].name).trimmed() + QLatin1Char('=')
                     + oneLine(params[p].value).trimmed());
        }
    }
    return text;
}

QByteArray writeProfileBytes(const ProfileTree &tree)
{
    const QString text = TAVintpWriteToString(tree);
    switch (tree.encoding()) {
    case ProfileEncoding::Utf8Bom: return Utf8Bom + Utf8::encode(text);
    case ProfileEncoding::Utf16LeBom: return Utf16LeBom + encodeUtf16(text, false);
    case ProfileEncoding::Utf16BeBom: return Utf16BeBom + encodeUtf16(text, true);
    case ProfileEncoding::Windows1252: break;
    }
    return Windows1252::encode(text);
}

std::optional<ProfileBytesChange> changeSectionBytes(const QByteArray &fileBytes, const QString &name,
                                                     const std::function<bool(ProfileSection &)> &change)
{
    if (fileBytes.startsWith(Utf16LeBom) || fileBytes.startsWith(Utf16BeBom))
        return std::nullopt;
    const bool utf8 = fileBytes.startsWith(Utf8Bom);
    const QByteArray mark = utf8 ? Utf8Bom : QByteArray();
    const QByteArrayView body = QByteArrayView(fileBytes).sliced(mark.size());
    // Where the section's header begins, and the next header after it: the lines
    // that may be headers are decoded as readProfileBytes decodes them (passOver
    // tells the others), and each on its own, since no line break lies inside a
    // character of either encoding.
    qsizetype begin = -1;
    qsizetype end = body.size();
    forEachByteLine(body, [&](qsizetype start, qsizetype lineEnd, qsizetype) {
        const QByteArrayView line = body.sliced(start, lineEnd - start);
        const auto first = line.isEmpty() ? 0 : static_cast<unsigned char>(line.front());
        if (end < body.size() || line.isEmpty() || (first > 0x20 && first < 0x80 && first != '['))
            return;
        const QString text = utf8 ? Utf8::decode(line)
                                  : Windows1252::decode(QByteArray::fromRawData(line.data(), line.size()));
        const std::optional<QString> header = sectionName(text);
        if (!header)
            return;
        if (begin >= 0)
            end = start;
        else if (header->compare(name, Qt::CaseInsensitive) == 0)
            begin = start;
    });

    ProfileBytesChange edit;
    ProfileTree tree;
    if (begin >= 0) {
        edit.offset = mark.size() + begin;
        edit.length = end - begin;
        tree = readProfileBytes(mark + body.sliced(begin, end - begin).toByteArray());
    } else {
        edit.offset = fileBytes.size();
        tree.setEncoding(utf8 ? ProfileEncoding::Utf8Bom : ProfileEncoding::Windows1252);
        tree.appendSection(name);
    }
    if (!change(tree.section(0))) {
        edit.bytes = fileBytes.mid(edit.offset, edit.length);
        return edit;
    }
    edit.bytes = writeProfileBytes(tree).sliced(mark.size());
    // A new section begins on a line of its own.
    if (begin < 0 && !body.isEmpty() && body.back() != '\r' && body.back() != '\n')
        edit.bytes.prepend("\r\n");
    return edit;
}
