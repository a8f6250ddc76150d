#pragma once
// A channel's fields as the script tool names them: "Name", "Type",
// "Description" and the attribute keys of the channel's type (letter case
// ignored), with the value the grid shows for each, its default when it is not
// set.

#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ChannelFields {

// The record field a key names for a channel of that type, or 0.
int fieldOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, const QString &key);
// The keys a channel of that type has: Description and its attributes (Name and
// Type are given by their own commands).
QStringList settableKeys(const TypeCatalogue &catalogue, const ObjectRecord &channel);
// The attribute's definition for the channel's type.
const AttrDef &attributeOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int slot);
// The default the grid shows for an attribute that is not set.
QString defaultOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int slot);
// The key under which a field is named.
QString keyOf(const TypeCatalogue &catalogue, const ObjectRecord &channel, int field);
// The keys of the channel that are set, each with its value, as export --json
// writes a channel.
QJsonObject setFields(const TypeCatalogue &catalogue, const ObjectRecord &channel);

}   // namespace ChannelFields
