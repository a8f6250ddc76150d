// The clipboard text of objects: composed, parsed, and its sections told apart.
#include "config/ClipboardText.h"

#include "core/ProfileSection.h"
#include "core/ProfileText.h"

namespace {

// Turns object records into profile text for the clipboard and reads such text back. Writing
// starts from a bare section header that a caller may edit; the text is then parsed again and the
// record's fields are added to the section found in it. Reading parses the whole text, refuses it
// unless it consists of sections, then sorts each section by name and reads it as a file copy
// request or as record fields. Nothing is kept between calls: the section name, keys and types
// come with the format passed in.
const QString ProfileName = QStringLiteral("ClipBoard");
const QString CopyFileSection = QStringLiteral("CopyFile");
// Lines of the clipboard text end with LF, as text on this platform's clipboard
// does; a text that comes back with CR LF reads the same.
const QLatin1String ClipboardLineEnd("\n");

}   // namespace

std::optional<FileCopyMode> ClipboardFileCopy::mode() const
{
    // Only letter case is evened out: a value with spaces around it, such as " YES", matches none
    // of the names below.
    const QString upper = overWrite.toUpper();
    if (upper == QLatin1String("YES"))
        return FileCopyMode::Replace;
    if (upper == QLatin1String("NO"))
        return FileCopyMode::Keep;
    if (upper.isEmpty() || upper == QLatin1String("IFNEWER"))
        return FileCopyMode::ReplaceIfNewer;
    // An unknown word gives no mode rather than the default, so a misspelt value can be told from
    // an empty one.
    return std::nullopt;
}

bool ClipboardFileCopy::isPattern() const
{
    return source.contains(QLatin1Char('*')) || source.contains(QLatin1Char('?'));
}

bool ClipboardFileCopy::operator==(const ClipboardFileCopy &o) const
{
    // The texts are compared exactly, so "YES" and "yes" make two requests unequal although mode()
    // gives the same for both.
    return source == o.source && destination == o.destination && overWrite == o.overWrite
           && complete == o.complete;
}

namespace ClipboardText {

ProfileTree read(const QString &text)
{
    ProfileTree profile = TAVintpReadProfileString(text);
    profile.setPath(ProfileName);
    return profile;
}

QString write(const ProfileTree &profile)
{
    return TAVintpWriteToString(profile, ClipboardLineEnd);
}

bool holdsSections(const ProfileTree &profile)
{
    if (profile.sectionCount() == 0)
        return false;
    for (const QString &line : profile.leadingLines()) {
        const QString trimmed = line.trimmed();
        // A "; note" line above the first header passes, while a line "Hello" there makes the
        // whole text prose.
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';')))
            return false;
    }
    return true;
}

bool beginsWithSection(const QString &text, const QString &sectionName)
{
    // The match is at the very first character: a blank line or comment before the header, which
    // holdsSections accepts, gives false here.
    return text.startsWith(QLatin1Char('[') + sectionName + QLatin1Char(']'), Qt::CaseInsensitive);
}

QString objectText(const ClipboardFormat &format, const ObjectRecord &record,
                   const std::function<void(QString &)> &editHeader,
                   const std::function<bool(ProfileSection &)> &allowFields)
{
    QString text;
    {
        ProfileTree header(ProfileName);
        header.appendSection(format.sectionName);
        text = write(header);
    }
    // Calling an empty std::function would throw, so a missing callback is skipped.
    if (editHeader)
        editHeader(text);

    ProfileTree profile = read(text);
    // The edited text may no longer hold the section. Then allowFields is not asked, no field is
    // added, and whatever text is left is still written out.
    if (ProfileSection *section = profile.findSection(format.sectionName);
        section && (!allowFields || allowFields(*section))) {
        for (int f = 1; f < ObjectRecord::FieldCount; ++f) {
            // Leaving out an empty field loses nothing, since fieldsOf reads an absent key as
            // empty.
            if (!record[f].isEmpty())
                section->appendParam(format.fieldKey.at(size_t(f)), record[f]);
        }
    }
    return write(profile);
}

QString compose(const ClipboardFormat &format, const QList<ObjectRecord> &records)
{
    QString text;
    for (const ObjectRecord &record : records)
        text += objectText(format, record);
    return text;
}

ClipboardSectionKind kindOf(const ProfileSection &section, const ClipboardFormat &format)
{
    // This name is tested first, so it wins even over a format whose own section name is the same.
    if (section.name().compare(CopyFileSection, Qt::CaseInsensitive) == 0)
        return ClipboardSectionKind::FileCopy;
    if (section.name().compare(format.sectionName, Qt::CaseInsensitive) == 0)
        return ClipboardSectionKind::Object;
    return ClipboardSectionKind::Foreign;
}

ObjectRecord fieldsOf(const ProfileSection &section, const ClipboardFormat &format)
{
    ObjectRecord record;
    for (int f = 1; f < ObjectRecord::FieldCount; ++f)
        record[f] = section.value(format.fieldKey.at(size_t(f))).value_or(QString());
    // Text written by hand, or cut from a configuration file, names attributes as
    // the file does: each key is unambiguous within the object's type.
    const int type = LookupTypeIndex(format.catalogue, record[ObjectRecord::Type]);
    // Index 0 stands for a type not in the catalogue: there are no file keys to try, and the
    // fields read by format key stand.
    if (type == 0)
        return record;
    const TypeDef &def = format.catalogue[type];
    // Both bounds are needed: a type may define more attributes than a record has slots.
    for (int slot = 1; slot <= def.attributeCount && slot <= ObjectRecord::AttributeSlots; ++slot) {
        const size_t field = size_t(ObjectRecord::attributeField(slot));
        const QString &fileKey = def.attr.at(size_t(slot)).key;
        // The format's key wins when both are present. With only "Host=plc1" in the text and
        // "Host" as the file key of slot 1, that slot's field becomes "plc1".
        if (fileKey.isEmpty() || section.value(format.fieldKey.at(field)))
            continue;
        record[int(field)] = section.value(fileKey).value_or(QString());
    }
    return record;
}

QStringList unreadKeys(const ProfileSection &section, const ClipboardFormat &format)
{
    // Field 0 is skipped as in fieldsOf, so its key does not count as known.
    QStringList known(format.fieldKey.begin() + 1, format.fieldKey.end());
    const int type =
        LookupTypeIndex(format.catalogue,
                        section.value(format.fieldKey.at(ObjectRecord::Type)).value_or(QString()));
    if (type != 0) {
        const TypeDef &def = format.catalogue[type];
        // These are the bounds fieldsOf uses; the two loops must stay in step, or a key would be
        // reported wrongly.
        for (int slot = 1; slot <= def.attributeCount && slot <= ObjectRecord::AttributeSlots; ++slot)
            known << def.attr.at(size_t(slot)).key;
    }
    QStringList unread;
    for (const ProfileParam &param : section.params()) {
        // With "Speed" and "speed" both unknown, only the first spelling is listed.
        if (!known.contains(param.name, Qt::CaseInsensitive)
            && !unread.contains(param.name, Qt::CaseInsensitive))
            unread << param.name;
    }
    return unread;
}

QString unreadKeysText(const QStringList &lines)
{
    return QStringLiteral("These parameters of the pasted text are not known and would be left out:\r\n")
           + lines.join(QStringLiteral("\r\n"));
}

ClipboardFileCopy fileCopyOf(const ProfileSection &section)
{
    const std::optional<QString> source = section.value(QStringLiteral("Source"));
    const std::optional<QString> destination = section.value(QStringLiteral("Destination"));
    const std::optional<QString> overWrite = section.value(QStringLiteral("OverWrite"));
    ClipboardFileCopy copy;
    // Presence is noted before absent values become empty: a missing OverWrite and an empty one
    // give the same mode(), and only this flag tells them apart.
    copy.complete = source && destination && overWrite;
    copy.source = source.value_or(QString());
    copy.destination = destination.value_or(QString());
    copy.overWrite = overWrite.value_or(QString());
    return copy;
}

Parsed parse(const QString &text, const ClipboardFormat &format)
{
    const ProfileTree profile = read(text);
    Parsed parsed;
    parsed.holdsSections = holdsSections(profile);
    if (!parsed.holdsSections)
        return parsed;
    for (int s = 0; s < profile.sectionCount(); ++s) {
        const ProfileSection &section = profile.section(s);
        Section entry;
        entry.kind = kindOf(section, format);
        entry.name = section.name();
        if (entry.kind == ClipboardSectionKind::FileCopy)
            entry.fileCopy = fileCopyOf(section);
        else
            entry.record = fieldsOf(section, format);
        // A foreign section gets its fields read too, but its unknown keys are not listed.
        if (entry.kind == ClipboardSectionKind::Object)
            entry.unreadKeys = unreadKeys(section, format);
        parsed.sections << entry;
    }
    return parsed;
}

}   // namespace ClipboardText
