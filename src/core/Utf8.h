#pragma once
// UTF-8 that keeps every byte, for profile files with the UTF-8 mark that another
// program wrote in part in another encoding (a Latin-1 "é" as the single byte
// E9, a stray 0x80).
//
// Decoding never fails and loses nothing: a byte that does not begin a valid
// sequence (a byte of a broken, overlong or surrogate sequence, or one beyond
// U+10FFFF) becomes the unpaired low surrogate U+DC00 + byte (U+DC80 ... U+DCFF),
// a kept byte, and the decoding goes on with the next byte. Encoding writes a
// kept byte back as that byte, so that a text read and written unchanged gives
// the same bytes; any other unpaired surrogate is written as '?'. A byte-order
// mark inside the text is a character (U+FEFF) like any other.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace Utf8 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// The byte a character of decoded text keeps, or nothing for a character.
std::optional<unsigned char> keptByte(QChar c);
// The bytes of `bytes` that decoding keeps as bytes, in their order; empty for
// valid UTF-8.
QByteArray undecodedBytes(QByteArrayView bytes);
// The characters of `text` that a UTF-8 file cannot hold as characters: kept
// bytes and other unpaired surrogates, each once, in the order they first occur.
QStringList unencodable(QStringView text);
// The text with "?" for each of those characters.
QString unpairedReplaced(QStringView text);

}   // namespace Utf8
