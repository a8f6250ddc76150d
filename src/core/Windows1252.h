#pragma once
// The Windows-1252 code page, in which the product's profile files are stored.
//
// Decoding never fails: the five byte values the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters U+0081 ... U+009D
// of the same number, so that every byte sequence decodes and encodes back
// unchanged. Encoding writes '?' for a character the code page cannot hold (one
// '?' per character, also for characters outside the Basic Multilingual Plane).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Windows1252 {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
// The characters of `text` that the code page cannot hold, each once, in the
// order they first occur (a character outside the Basic Multilingual Plane as its
// two UTF-16 units). Empty when encode() would write the text unchanged.
QStringList unencodable(const QString &text);

}   // namespace Windows1252
