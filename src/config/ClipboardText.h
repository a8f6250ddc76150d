#pragma once
// The clipboard text in which objects travel: a profile text with one section per
// object, named by the format's section name, holding a "Key=Value" parameter for
// each field that is not empty, keyed by the format's field keys, in field order.
// Lines end with LF, as text on this platform's clipboard does; a text that comes
// back with CR LF reads the same.
//
// A pasted text may hold two other kinds of section: "CopyFile" sections, which ask
// for files to be copied (read here; the copy itself is made by whoever pastes),
// and sections of any other name, which are foreign (whoever pastes decides about
// them).
//
// The editor builds and reads the text piece by piece and lets its tool take part
// in between; compose and parse put the same pieces together for a caller without
// a tool (a script, the fuzzer).

#include "core/FileCopyMode.h"
#include "core/ProfileTree.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// How objects of one kind travel: the section name and the parameter name of
// each record field 1..9 (field 0 never travels). A pasted object may also give
// an attribute under the key its type has in the configuration file ("Host="
// for the first attribute of a network channel): the catalogue's types name them.
struct ClipboardFormat {
    QString sectionName;
    std::array<QString, ObjectRecord::FieldCount> fieldKey;
    TypeCatalogue catalogue;
};

// A "CopyFile" section: copy Source (a file, or a pattern with "*" and "?") to
// Destination (a file, or a folder when it ends with "\"); both may be logical
// paths. OverWrite says what happens to a destination that exists.
struct ClipboardFileCopy {
    QString source;
    QString destination;
    QString overWrite;
    bool complete = false;   // Source, Destination and OverWrite are all present

    // YES replaces, NO keeps, IFNEWER or empty replaces when the source is newer
    // (letter case ignored); nothing for any other value.
    [[nodiscard]] std::optional<FileCopyMode> mode() const;
    // The source holds a wildcard.
    bool isPattern() const;
    bool operator==(const ClipboardFileCopy &o) const;
};

enum class ClipboardSectionKind { Object, FileCopy, Foreign };

namespace ClipboardText {

// A text parsed as the clipboard holds it, and a profile written so.
ProfileTree read(const QString &text);
QString write(const ProfileTree &profile);
// True when the parsed text holds sections, and nothing before the first of them
// but blank lines and comments: a text of sections, not prose that happens to
// hold a bracketed line.
bool holdsSections(const ProfileTree &profile);
// True when the text begins with the header "[name]" of the section (letter case
// ignored): a text of objects rather than a text to paste into a field.
bool beginsWithSection(const QString &text, const QString &sectionName);

// The text of one object. The bare section header is handed to `editHeader`
// first, which may change it; the text it leaves is parsed, and the section of the
// format's name is handed to `allowFields`, which decides whether the record's
// fields that are not empty are added to it.
QString objectText(const ClipboardFormat &format, const ObjectRecord &record,
                   const std::function<void(QString &)> &editHeader = {},
                   const std::function<bool(ProfileSection &)> &allowFields = {});
// The text of some objects: their texts one after the other.
QString compose(const ClipboardFormat &format, const QList<ObjectRecord> &records);

ClipboardSectionKind kindOf(const ProfileSection &section, const ClipboardFormat &format);
// The record fields of an object (or foreign) section: fields 1..9 from the
// parameters of their keys, an absent one empty. An attribute whose format key is
// absent is taken from the parameter of its key in the file, when the object's
// type is in the format's catalogue. Other parameters are ignored.
ObjectRecord fieldsOf(const ProfileSection &section, const ClipboardFormat &format);
// The keys of the parameters that fieldsOf leaves out of an object section: those
// that are neither a field's key of the format nor, for a type in the catalogue,
// an attribute's key in the file. Each is named once, as the text spells it.
QStringList unreadKeys(const ProfileSection &section, const ClipboardFormat &format);
// What a paste says before it leaves parameters out, one line to each object
// ("PlantRoom: Host2, Speed").
QString unreadKeysText(const QStringList &lines);
ClipboardFileCopy fileCopyOf(const ProfileSection &section);

// One section of a pasted text, read.
struct Section {
    ClipboardSectionKind kind = ClipboardSectionKind::Object;
    QString name;
    ObjectRecord record;   // the fields of an object or foreign section
    QStringList unreadKeys;   // of an object section: what its record leaves out
    ClipboardFileCopy fileCopy;   // the request of a CopyFile section
};
// A pasted text, read whole. A text that does not hold sections can not be pasted.
struct Parsed {
    bool holdsSections = false;
    QList<Section> sections;
};
[[nodiscard]] Parsed parse(const QString &text, const ClipboardFormat &format);

}   // namespace ClipboardText
