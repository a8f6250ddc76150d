// Naming a channel's fields by key.
#include "cli/ChannelFields.h"

#include "config/ChannelCatalogue.h"

namespace {

// Translates between key texts, record fields and attribute definitions, and changes no record.
// Attribute lookups go through typeOf, so the record must hold its Type before its attribute keys
// can be resolved. Slots count from 1 to the type's attributeCount, which leaves 0 free to mean
// that a key is unknown.
const TypeDef &typeOf(const TypeCatalogue &catalogue, const ObjectRecord &channel)
{
    return catalogue[LookupTypeIndex(catalogue, channel[ObjectRecord::Type])];
}

}   // namespace

namespace ChannelFields {

int fieldOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, const QString &key)
{
    // The three fixed keys are tried before the attributes, so they win over an attribute of the
    // same name.
    if (key.compare(Channels::NameKey, Qt::CaseInsensitive) == 0)
        return ObjectRecord::Name;
    if (key.compare(Channels::TypeKey, Qt::CaseInsensitive) == 0)
        return ObjectRecord::Type;
    if (key.compare(Channels::DescriptionKey, Qt::CaseInsensitive) == 0)
        return ObjectRecord::Description;
    const TypeDef &type = typeOf(catalogue, channel);
    for (int slot = 1; slot <= type.attributeCount; ++slot) {
        if (type.attr.at(size_t(slot)).key.compare(key, Qt::CaseInsensitive) == 0)
            return ObjectRecord::attributeField(slot);
    }
    return 0;
}

QStringList settableKeys(const TypeCatalogue &catalogue, const ObjectRecord &channel)
{
    QStringList keys{Channels::DescriptionKey};
    const TypeDef &type = typeOf(catalogue, channel);
    for (int slot = 1; slot <= type.attributeCount; ++slot)
        keys << type.attr.at(size_t(slot)).key;
    return keys;
}

const AttrDef &attributeOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int slot)
{
    return typeOf(catalogue, channel).attr.at(size_t(slot));
}

QString defaultOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int slot)
{
    // The serial port's message time-out waits longer with hardware flow control.
    if (channelTypeOf(catalogue, channel[ObjectRecord::Type]) == ChannelType::SerialPort
        && slot == SerialSlot::MessageTimeOut)
        return messageTimeOutDefault(channel.attribute(SerialSlot::Handshake));
    return attributeOf(catalogue, channel, slot).defaultValue;
}

QString keyOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int field)
{
    switch (field) {
    case ObjectRecord::Name: return Channels::NameKey;
    case ObjectRecord::Type: return Channels::TypeKey;
    case ObjectRecord::Description: return Channels::DescriptionKey;
    default: return attributeOf(catalogue, channel, ObjectRecord::attributeSlot(field)).key;
    }
}

QJsonObject setFields(const TypeCatalogue &catalogue, const ObjectRecord &channel)
{
    QJsonObject object;
    // Empty fields are skipped before keyOf is asked, so a field beyond the type's attributes must
    // stay empty: it has no key. QJsonObject sorts its keys, so the field order is not the order
    // of the output.
    for (int field = ObjectRecord::Name; field < ObjectRecord::FieldCount; ++field) {
        if (!channel[field].isEmpty())
            object.insert(keyOf(catalogue, channel, field), channel[field]);
    }
    return object;
}

}   // namespace ChannelFields
