#pragma once
// The text and byte forms of a profile.
//
// Syntax read and written, line by line (a line ends at CR LF, LF or a lone CR):
//   [Name]        a line that, blanks trimmed, begins with '[' and ends with ']'
//                 starts a section; the name is the text between, blanks trimmed
//                 (it may be empty and may hold brackets)
//   Key=Value     a parameter of the current section; the first '=' splits,
//                 blanks around key and value trimmed ("=x" is a parameter with
//                 an empty name)
//   ;text         a comment line, kept where it stood
// Every other line is kept verbatim as a comment line and written back where it
// stood: blank lines, text without '=', an unclosed '[', and every line before the
// first section (ProfileTree::leadingLines). NUL bytes, control characters and
// very long lines are ordinary text; no input makes parsing fail.
//
// Encoding: a file is Windows-1252 (Windows1252.h), unless it begins with a
// byte-order mark. After the UTF-8 mark it is UTF-8, every byte kept: a byte that
// is not UTF-8 (a Latin-1 letter another program wrote) reads as a kept byte and
// is written back as it was (Utf8.h); after a UTF-16 mark (FF FE little-endian, FE FF big-endian) it is
// UTF-16, unit by unit (an odd last byte reads as U+FFFD). Exactly one mark is
// taken off; a second one is text. Such a file is written back in its encoding
// with the mark. Writing a Windows-1252 tree puts '?' for a character the code
// page cannot hold. Every line of a file is written with CR LF.
//
// What a caller builds is written so that it cannot break the file's structure:
// a line break inside a name, value or comment is written as a blank, and a
// comment that would read back as a section or parameter gets a leading ';'.
// Parameters are written as "Key=Value"; blanks around names and values are not
// written (they would not be read back). A parameter name that holds '=' or
// begins with ';' or '[' does not survive a write and read. Everything the parser
// produced does: a tree written and read back has the same sections, parameters
// and comment lines in the same order, and writing it again gives the same bytes.

#include "core/ProfileTree.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Parsing never fails on content: every byte sequence gives a tree. A text that
// is no profile text gives a tree without sections (sectionCount() == 0).
// TAVintpReadProfileString
ProfileTree TAVintpReadProfileString(const QString &text);
// Whether a section, by its name, is read into the tree; called once for each
// section in file order.
using SectionFilter = std::function<bool(const QString &sectionName)>;
// Decodes raw file bytes (Windows-1252, or UTF-8 or UTF-16 after a byte-order
// mark), line by line. A section the filter refuses is left out of the tree with
// its lines; without a filter every section is read.
ProfileTree readProfileBytes(const QByteArray &bytes, const SectionFilter &keepSection = {});
// The whole text of the bytes, decoded as readProfileBytes decodes them: exactly
// one byte-order mark taken off, a further one kept as text (U+FEFF), UTF-16 unit
// by unit. Line breaks are left as they stand.
QString decodeProfileBytes(const QByteArray &bytes);
// True when the bytes begin with a byte-order mark that another follows at once,
// of the same encoding or not (a UTF-8 mark and FF FE): the mark of a program
// that marked the file again without looking. Only the first is taken off, so
// the rest reads as text that hides the first line (a section header) or, after
// a mark of another encoding, as text in the wrong encoding.
bool hasRepeatedByteOrderMark(const QByteArray &bytes);
// The byte-order marks the bytes begin with, one after the other, each by its
// bytes and encoding ("EF BB BF (UTF-8)"), as a message names them.
QStringList leadingByteOrderMarks(const QByteArray &bytes);

// A line of a file with the UTF-8 mark that holds bytes that are not UTF-8: its
// number as the reader counts lines (from 1; the mark is no line), and those
// bytes in their order.
struct UndecodedLine {
    int line = 0;
    QByteArray bytes;
};
// Every such line of the bytes, in file order; none for a file without the mark.
QList<UndecodedLine> linesNotUtf8(const QByteArray &bytes);

// TAVintpWriteToString: the profile text, each line ended by `lineEnd` (CR LF for
// files; the clipboard of this platform takes LF).
QString TAVintpWriteToString(const ProfileTree &tree, QLatin1String lineEnd = QLatin1String("\r\n"));
// The bytes written to disk in the tree's encoding.
QByteArray writeProfileBytes(const ProfileTree &tree);

// A change of a file's bytes: the `length` bytes at `offset` become `bytes`.
struct ProfileBytesChange {
    qsizetype offset = 0;
    qsizetype length = 0;
    QByteArray bytes;
};
// The change of one section of a profile file's bytes that leaves every other byte
// as it is: the first section of that name (letter case ignored), read as
// readProfileBytes reads it, is given to `change` and written back as
// writeProfileBytes writes it, in the file's encoding; a missing section is given
// new and goes at the end, on a line of its own. A change that returns false
// gives the section's bytes as they are. The file is looked through line by line
// without decoding more than the lines that may be section headers, so that the
// cost follows the section, not the file. Nothing for a UTF-16 file, whose lines
// are not found byte by byte.
std::optional<ProfileBytesChange> changeSectionBytes(const QByteArray &fileBytes, const QString &name,
                                                     const std::function<bool(ProfileSection &)> &change);
