// The configuration file's bytes read into the records, and composed from them.
#include "config/ConfigurationText.h"

#include "config/ChannelCatalogue.h"
#include "core/ProfileText.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// A channel's own keys, by record field.
const QString &channelKey(int field)
{
    // The table is in the order of the record fields and is indexed from Name, so a field outside
    // Name to Description would read past its end.
    static const QString *const keys[] = {&Channels::NameKey, &Channels::TypeKey, &Channels::DescriptionKey};
    return *keys[field - ObjectRecord::Name];
}

// A value as a section holds it: the record field or driver setting slot it is,
// in the order of the file's keys, its key and its text.
struct KeyedValue {
    int field = 0;
    QString key;
    QString value;
};

QList<KeyedValue> channelValues(const ObjectRecord &object, const TypeCatalogue &catalogue)
{
    QList<KeyedValue> values;
    for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f)
        values << KeyedValue{f, channelKey(f), object[f]};
    const TypeDef &type = catalogue[LookupTypeIndex(catalogue, object[ObjectRecord::Type])];
    for (int slot = 1; slot <= type.attributeCount; ++slot)
        values << KeyedValue{ObjectRecord::attributeField(slot), type.attr.at(size_t(slot)).key,
                             object.attribute(slot)};
    return values;
}

QList<KeyedValue> driverValues(const DriverSettings &settings)
{
    QList<KeyedValue> values;
    for (int k = 1; k <= DriverSettings::Count; ++k)
        values << KeyedValue{k, driverSettingKey(DriverSetting(k)), settings.value.at(size_t(k))};
    return values;
}

bool namesKey(const QList<KeyedValue> &values, const QString &key)
{
    return std::any_of(values.begin(), values.end(),
                       [&key](const KeyedValue &v) { return v.key.compare(key, Qt::CaseInsensitive) == 0; });
}

// The lines of a section that none of the values holds (a value is read from the
// first parameter of its key), each before the value whose line followed it.
QList<UnmodeledLine> unmodeledLines(const ProfileSection &section, const QList<KeyedValue> &values)
{
    QList<UnmodeledLine> lines;
    qsizetype waiting = 0;   // the first line that waits for the value after it
    QList<int> taken;
    const auto &params = section.params();
    auto comment = section.comments().begin();
    const auto end = section.comments().end();
    for (size_t p = 0; p <= params.size(); ++p) {
        // As the text is written: comments before the parameter they were read
        // before, those beyond the last parameter at the end.
        for (; comment != end && (size_t(comment->beforeParam) <= p || p == params.size()); ++comment)
            lines << UnmodeledLine{UnmodeledLine::AtEnd, false, QString(), comment->text};
        if (p == params.size())
            break;
        const ProfileParam &param = params[p];
        const auto value = std::find_if(values.begin(), values.end(), [&param](const KeyedValue &v) {
            return v.key.compare(param.name, Qt::CaseInsensitive) == 0;
        });
        if (value == values.end() || taken.contains(value->field)) {
            lines << UnmodeledLine{UnmodeledLine::AtEnd, true, param.name, param.value};
            continue;
        }
        taken << value->field;
        for (; waiting < lines.size(); ++waiting)
            lines[waiting].before = value->field;
    }
    return lines;
}

// Appends the values that are not empty in their order, and the unmodeled lines
// where they stood. A parameter of a value's key is written only after the
// value's own line: written first, it would be read as the value.
void appendValues(ProfileSection &section, const QList<KeyedValue> &values, const QList<UnmodeledLine> &lines)
{
    std::vector<bool> done(size_t(lines.size()), false);
    QStringList written;
    const auto linesUpTo = [&](int field) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const UnmodeledLine &line = lines.at(i);
            if (done[size_t(i)] || line.before > field)
                continue;
            done[size_t(i)] = true;
            if (!line.isParameter)
                section.appendComment(line.text);
            else if (written.contains(line.key, Qt::CaseInsensitive) || !namesKey(values, line.key))
                section.appendParamInOrder(line.key, line.text);
        }
    };
    for (const KeyedValue &value : values) {
        linesUpTo(value.field);
        if (!value.value.isEmpty()) {
            section.appendParamInOrder(value.key, value.value);
            written << value.key;
        }
    }
    linesUpTo(UnmodeledLine::AtEnd);
}

bool isChannelSection(const ProfileSection &section)
{
    return section.name().compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0;
}

// Where each section of another name is written: 0 before the "VEZuzi" section,
// 1 after it, n + 1 after the object at position n of the list.
std::vector<size_t> sectionSlots(const UnmodeledContent &unmodeled, const ObjectList &objects)
{
    // For each origin, the position of the object of the greatest origin up to it
    // that is still in the list; 0 for none.
    std::array<int, ObjectList::Capacity + 1> nearest{};
    for (int n = 1; n <= objects.count; ++n) {
        const int origin = objects[n].origin;
        if (origin > 0 && origin <= ObjectList::Capacity)
            nearest.at(size_t(origin)) = n;
    }
    for (size_t origin = 1; origin < nearest.size(); ++origin) {
        if (nearest.at(origin) == 0)
            nearest.at(origin) = nearest.at(origin - 1);
    }
    std::vector<size_t> places;
    places.reserve(size_t(unmodeled.sections.size()));
    for (const UnmodeledContent::Section &section : unmodeled.sections) {
        const int after = nearest.at(size_t(std::clamp(section.afterChannel, 0, ObjectList::Capacity)));
        if (after > 0)
            places.push_back(size_t(after) + 1);
        else
            places.push_back(section.beforeDriver && section.afterChannel == 0 ? 0 : 1);
    }
    return places;
}

}   // namespace

int ConfigurationRead::unreadChannels() const
{
    return std::max(0, channelSections - ObjectList::Capacity);
}

bool isConfigurationText(const ProfileTree &tree)
{
    // One section of either name is enough, wherever it stands among others.
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const QString &name = tree.section(s).name();
        if (name.compare(Channels::DriverSection, Qt::CaseInsensitive) == 0
            || name.compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Sections of other names alone make it a foreign file. Without any section only blank lines
    // pass, so an empty file counts as a configuration with no channels.
    if (tree.sectionCount() > 0)
        return false;
    return std::all_of(tree.leadingLines().cbegin(), tree.leadingLines().cend(),
                       [](const QString &line) { return line.trimmed().isEmpty(); });
}

ConfigurationRead readConfigurationText(const QByteArray &bytes, const TypeCatalogue &catalogue,
                                        DriverSettings &settings, ObjectList &objects)
{
    // The channels beyond the list's capacity are only counted: they are not held
    // in the tree (a file of many channels is read with the memory of a few).
    ConfigurationRead read;
    ProfileTree tree = readProfileBytes(bytes, [&read](const QString &name) {
        return name.compare(Channels::ChannelSection, Qt::CaseInsensitive) != 0
               || ++read.channelSections <= ObjectList::Capacity;
    });
    read.encoding = tree.encoding();
    read.isConfiguration = isConfigurationText(tree);
    UnmodeledContent &unmodeled = read.unmodeled;
    unmodeled.leadingLines = tree.leadingLines();

    settingValue(settings, DriverSetting::DefaultChannel).clear();
    const ProfileSection *driver = tree.findSection(Channels::DriverSection);
    if (driver) {
        for (int k = 1; k <= DriverSettings::Count; ++k)
            settings.value.at(size_t(k)) =
                driver->value(driverSettingKey(DriverSetting(k))).value_or(QString());
        unmodeled.driverLines = unmodeledLines(*driver, driverValues(settings));
    }

    objects = ObjectList();
    bool driverMet = false;
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        if (&section == driver) {
            driverMet = true;
        } else if (isChannelSection(section)) {
            ObjectRecord &object = objects[++objects.count];
            for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f)
                object[f] = section.value(channelKey(f)).value_or(QString());
            const TypeDef &type = catalogue[LookupTypeIndex(catalogue, object[ObjectRecord::Type])];
            for (int slot = 1; slot <= type.attributeCount; ++slot)
                object.attribute(slot) = section.value(type.attr.at(size_t(slot)).key).value_or(QString());
            object.origin = objects.count;
            object.unmodeled = unmodeledLines(section, channelValues(object, catalogue));
        } else {
            // Before the "VEZuzi" section only when there is one. The tree is not
            // used again: the section is moved out of it.
            unmodeled.sections << UnmodeledContent::Section{objects.count, !driverMet && driver,
                                                            std::move(tree.section(s))};
        }
    }
    return read;
}

bool fixUpDefaultChannel(DriverSettings &settings, const ObjectList &objects)
{
    // With channels A and B, the default "b" stays as it is spelled, while "C" becomes "A".
    // Without channels the result is true even when the name was already empty.
    QString &defaultChannel = settingValue(settings, DriverSetting::DefaultChannel);
    for (int n = 1; n <= objects.count; ++n) {
        if (objects[n][ObjectRecord::Name].compare(defaultChannel, Qt::CaseInsensitive) == 0)
            return false;
    }
    defaultChannel = objects.count > 0 ? objects[1][ObjectRecord::Name] : QString();
    return true;
}

QByteArray composeConfigurationText(const DriverSettings &settings, const ObjectList &objects,
                                    const TypeCatalogue &catalogue, ProfileEncoding encoding,
                                    const UnmodeledContent &unmodeled)
{
    DriverSettings fixed = settings;
    (void)fixUpDefaultChannel(fixed, objects);

    ProfileTree tree;
    tree.setEncoding(encoding);
    tree.leadingLines() = unmodeled.leadingLines;
    // The sections of other names, by their slot (sectionSlots).
    std::vector<std::vector<qsizetype>> at(size_t(objects.count) + 2);
    const std::vector<size_t> places = sectionSlots(unmodeled, objects);
    for (size_t i = 0; i < places.size(); ++i)
        at[places[i]].push_back(qsizetype(i));
    const auto sectionsAt = [&](size_t slot) {
        for (const qsizetype i : at[slot])
            tree.appendSection(std::make_unique<ProfileSection>(unmodeled.sections.at(i).section));
    };

    sectionsAt(0);
    appendValues(tree.appendSection(Channels::DriverSection), driverValues(fixed), unmodeled.driverLines);
    sectionsAt(1);
    for (int n = 1; n <= objects.count; ++n) {
        const ObjectRecord &object = objects[n];
        appendValues(tree.appendSection(Channels::ChannelSection), channelValues(object, catalogue),
                     object.unmodeled);
        sectionsAt(size_t(n) + 1);
    }
    return writeProfileBytes(tree);
}
