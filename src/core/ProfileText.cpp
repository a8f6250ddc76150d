// Profile text: parsing lines into a tree and writing a tree back to lines, and
// the byte form on disk (Windows-1252, or UTF-8 or UTF-16 after a byte-order mark).
#include "ProfileText.h"

#include "Windows1252.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

// A byte-order mark after the one taken off is text (U+FEFF), so that every
// further mark survives a read and a write.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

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

// Splits at CR LF, LF and lone CR. A line break at the very end ends the last
// line and does not start an empty one.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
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

}   // namespace

ProfileTree TAVintpReadProfileString(const QString &text)
{
    ProfileTree tree;
    ProfileSection *current = nullptr;
    int lineNumber = 0;
    for (const QString &line : splitLines(text)) {
        ++lineNumber;
        if (const auto name = sectionName(line)) {
            current = &tree.appendSection(*name);
            current->m_line = lineNumber;
            continue;
        }
        if (!current) {
            tree.leadingLines().append(line);
            continue;
        }
        // Lines are stored in the order read: a kept line stands before the
        // parameter that follows it.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || isComment(line)) {
            current->m_comments.push_back(ProfileComment{int(current->m_params.size()), line});
        } else {
            current->m_params.push_back(ProfileParam{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
            current->m_paramLines.push_back(lineNumber);
        }
    }
    return tree;
}

ProfileTree readProfileBytes(const QByteArray &bytes)
{
    const auto read = [](const QString &text, ProfileEncoding encoding) {
        ProfileTree tree = TAVintpReadProfileString(text);
        tree.setEncoding(encoding);
        return tree;
    };
    const QByteArrayView view(bytes);
    if (bytes.startsWith(Utf8Bom))
        return read(decodeUtf8(view.sliced(Utf8Bom.size())), ProfileEncoding::Utf8Bom);
    if (bytes.startsWith(Utf16LeBom))
        return read(decodeUtf16(view.sliced(2), false), ProfileEncoding::Utf16LeBom);
    if (bytes.startsWith(Utf16BeBom))
        return read(decodeUtf16(view.sliced(2), true), ProfileEncoding::Utf16BeBom);
    return read(Windows1252::decode(bytes), ProfileEncoding::Windows1252);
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
    case ProfileEncoding::Utf8Bom: return Utf8Bom + text.toUtf8();
    case ProfileEncoding::Utf16LeBom: return Utf16LeBom + encodeUtf16(text, false);
    case ProfileEncoding::Utf16BeBom: return Utf16BeBom + encodeUtf16(text, true);
    case ProfileEncoding::Windows1252: break;
    }
    return Windows1252::encode(text);
}
