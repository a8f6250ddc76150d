// UTF-8 <-> Unicode, every byte kept: a byte that is no part of a valid sequence
// travels as an unpaired low surrogate and is written back as itself.
#include "core/Utf8.h"

#include <QUtf8StringView>

#include <algorithm>

namespace {

// A kept byte b (0x80 ... 0xFF) is the character KeptBase + b.
constexpr char16_t KeptBase = 0xDC00;

const QByteArray Mark("\xEF\xBB\xBF");

// The length of the valid sequence that begins at `i`, with its code point in
// `code`; 0 when none begins there.
int sequenceAt(const unsigned char *s, qsizetype n, qsizetype i, char32_t &code)
{
    const unsigned char lead = s[i];
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > n)
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = s[i + k];
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Qt decodes valid UTF-8 many times faster; it takes a mark at the start off,
// which here is text.
bool decodesAsQtDoes(QByteArrayView bytes)
{
    return !bytes.startsWith(Mark) && QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}

// Calls `sequence` for each valid sequence (its code point) and `kept` for each
// byte that begins none.
template <typename Sequence, typename Kept>
void walk(QByteArrayView bytes, const Sequence &sequence, const Kept &kept)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t code = 0;
        const int length = sequenceAt(s, n, i, code);
        if (length == 0) {
            kept(s[i]);
            ++i;
        } else {
            sequence(code);
            i += length;
        }
    }
}

// Calls `lone` with the index of every surrogate of `text` that is not one half
// of a pair.
template <typename Lone> void forEachUnpaired(QStringView text, const Lone &lone)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            lone(i);
    }
}

}   // namespace

namespace Utf8 {

QString decode(QByteArrayView bytes)
{
    if (decodesAsQtDoes(bytes))
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    walk(
        bytes,
        [&text](char32_t code) {
            if (code >= 0x10000) {
                text += QChar(QChar::highSurrogate(code));
                text += QChar(QChar::lowSurrogate(code));
            } else {
                text += QChar(char16_t(code));
            }
        },
        [&text](unsigned char byte) { text += QChar(char16_t(KeptBase + byte)); });
    return text;
}

QByteArray encode(QStringView text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    qsizetype start = 0;
    forEachUnpaired(text, [&](qsizetype i) {
        bytes += text.sliced(start, i - start).toUtf8();
        const std::optional<unsigned char> byte = keptByte(text.at(i));
        bytes += byte ? char(*byte) : '?';
        start = i + 1;
    });
    bytes += text.sliced(start).toUtf8();
    return bytes;
}

std::optional<unsigned char> keptByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < KeptBase + 0x80 || u > KeptBase + 0xFF)
        return std::nullopt;
    return static_cast<unsigned char>(u - KeptBase);
}

QByteArray undecodedBytes(QByteArrayView bytes)
{
    QByteArray kept;
    if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8())
        return kept;
    walk(
        bytes, [](char32_t) {}, [&kept](unsigned char byte) { kept += char(byte); });
    return kept;
}

QStringList unencodable(QStringView text)
{
    QStringList found;
    forEachUnpaired(text, [&](qsizetype i) {
        const QString character(text.at(i));
        if (!found.contains(character))
            found << character;
    });
    return found;
}

QString unpairedReplaced(QStringView text)
{
    QString replaced = text.toString();
    forEachUnpaired(text, [&replaced](qsizetype i) { replaced[i] = QLatin1Char('?'); });
    return replaced;
}

}   // namespace Utf8
