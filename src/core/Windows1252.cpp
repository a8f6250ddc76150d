// Windows-1252 <-> Unicode. Bytes 0x00-0x7F are ASCII and 0xA0-0xFF are the
// Latin-1 characters of the same number; only 0x80-0x9F need a table.
#include "core/Windows1252.h"

#include <array>

namespace {

// The code page's characters for the bytes 0x80-0xFF.
constexpr std::array<char16_t, 128> makeHighHalf()
{
    constexpr char16_t row8and9[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 0x98
    };
    std::array<char16_t, 128> table{};
    for (int i = 0; i < 32; ++i)
        table[size_t(i)] = row8and9[i];
    for (int i = 32; i < 128; ++i)
        table[size_t(i)] = char16_t(0x80 + i);   // 0xA0-0xFF: as Latin-1
    return table;
}

constexpr std::array<char16_t, 128> HighHalf = makeHighHalf();

// The byte for a character, or -1 when the code page has none.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (HighHalf[size_t(i)] == c)
            return 0x80 + i;
    }
    return -1;
}

}   // namespace

namespace Windows1252 {

QString decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = QChar(b < 0x80 ? char16_t(b) : HighHalf[b - 0x80]);
    }
    return text;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;   // one character, one '?'
        const int b = byteFor(c.unicode());
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QStringList unencodable(const QString &text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (byteFor(c.unicode()) >= 0)
            continue;
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (!found.contains(character))
            found << character;
    }
    return found;
}

}   // namespace Windows1252
