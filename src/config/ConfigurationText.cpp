// The configuration file's bytes read into the records, and composed from them.
#include "config/ConfigurationText.h"

#include "config/ChannelCatalogue.h"
#include "core/ProfileText.h"

#include <algorithm>

namespace {

// A channel's own keys, by record field.
const QString &channelKey(int field)
{
    static const QString *const keys[] = {&Channels::NameKey, &Channels::TypeKey, &Channels::DescriptionKey};
    return *keys[field - ObjectRecord::Name];
}

}   // namespace

int ConfigurationRead::unreadChannels() const
{
    return std::max(0, channelSections - ObjectList::Capacity);
}

bool isConfigurationText(const ProfileTree &tree)
{
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const QString &name = tree.section(s).name();
        if (name.compare(Channels::DriverSection, Qt::CaseInsensitive) == 0
            || name.compare(Channels::ChannelSection, Qt::CaseInsensitive) == 0)
            return true;
    }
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

    settingValue(settings, DriverSetting::DefaultChannel).clear();
    if (const ProfileSection *section = tree.findSection(Channels::DriverSection)) {
        for (int k = 1; k <= DriverSettings::Count; ++k)
            settings.value.at(size_t(k)) =
                section->value(driverSettingKey(DriverSetting(k))).value_or(QString());
    }

    objects = ObjectList();
    tree.resetSearch();
    while (const ProfileSection *section = tree.nextSectionByName(Channels::ChannelSection)) {
        ObjectRecord &object = objects[++objects.count];
        for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f)
            object[f] = section->value(channelKey(f)).value_or(QString());
        const TypeDef &type = catalogue[LookupTypeIndex(catalogue, object[ObjectRecord::Type])];
        for (int slot = 1; slot <= type.attributeCount; ++slot)
            object.attribute(slot) = section->value(type.attr.at(size_t(slot)).key).value_or(QString());
    }
    return read;
}

bool fixUpDefaultChannel(DriverSettings &settings, const ObjectList &objects)
{
    QString &defaultChannel = settingValue(settings, DriverSetting::DefaultChannel);
    for (int n = 1; n <= objects.count; ++n) {
        if (objects[n][ObjectRecord::Name].compare(defaultChannel, Qt::CaseInsensitive) == 0)
            return false;
    }
    defaultChannel = objects.count > 0 ? objects[1][ObjectRecord::Name] : QString();
    return true;
}

QByteArray composeConfigurationText(const DriverSettings &settings, const ObjectList &objects,
                                    const TypeCatalogue &catalogue, ProfileEncoding encoding)
{
    DriverSettings fixed = settings;
    (void)fixUpDefaultChannel(fixed, objects);

    ProfileTree tree;
    tree.setEncoding(encoding);
    ProfileSection &driver = tree.appendSection(Channels::DriverSection);
    for (int k = 1; k <= DriverSettings::Count; ++k) {
        const QString &value = fixed.value.at(size_t(k));
        if (!value.isEmpty())
            driver.appendParam(driverSettingKey(DriverSetting(k)), value);
    }

    for (int n = 1; n <= objects.count; ++n) {
        const ObjectRecord &object = objects[n];
        ProfileSection &section = tree.appendSection(Channels::ChannelSection);
        for (int f = ObjectRecord::Name; f <= ObjectRecord::Description; ++f) {
            if (!object[f].isEmpty())
                section.appendParam(channelKey(f), object[f]);
        }
        const TypeDef &type = catalogue[LookupTypeIndex(catalogue, object[ObjectRecord::Type])];
        for (int slot = 1; slot <= type.attributeCount; ++slot) {
            if (!object.attribute(slot).isEmpty())
                section.appendParam(type.attr.at(size_t(slot)).key, object.attribute(slot));
        }
    }
    return writeProfileBytes(tree);
}
