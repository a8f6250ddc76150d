// keys: the attribute keys of each channel type, with their titles, defaults and
// the values their checks allow, read from the catalogue and from the rules the
// checks run on.
#include "cli/ChannelChangeRules.h"
#include "cli/ChannelFields.h"
#include "cli/Console.h"
#include "cli/ToolCommands.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelValidation.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

// A default that another attribute's entry changes: the message time-out waits
// longer with hardware flow control.
struct OtherDefault {
    // The key of the other, list-only attribute.
    QString key;
    // The entry of that attribute which brings the change.
    QString entry;
    // The default that the listed key then has, not a value of the other key.
    QString value;
};

// One key of a type, as it is listed.
struct KeyEntry {
    // Borrowed from the catalogue, which must outlive the entry. The methods use it without a
    // test, so it has to be set first.
    const AttrDef *attribute = nullptr;
    // Its low and high are read only for whole numbers and serial ports.
    AttributeRule rule;
    QString defaultValue;
    QList<OtherDefault> otherDefaults;

    // What the default column shows: the default, and where another entry changes it.
    QString defaultText() const
    {
        // With a default of 5 that becomes 30 when Flow has the entry RTS, the text is "5 (30 with
        // Flow=RTS)".
        QStringList others;
        for (const OtherDefault &other : otherDefaults)
            others << other.value + QStringLiteral(" with ") + other.key + QLatin1Char('=') + other.entry;
        return others.isEmpty() ? defaultValue
                                : defaultValue + QStringLiteral(" (") + others.join(QStringLiteral(", "))
                                      + QLatin1Char(')');
    }

    // What the key takes, as a person reads it.
    QString allowedText() const
    {
        // A list-only attribute is described by its entries whatever its rule says, so this test
        // comes before the switch; ruleName keeps the same order.
        if (attribute->listOnly)
            return listChoices(*attribute).join(QStringLiteral(", "));
        switch (rule.kind) {
        case AttributeRule::Kind::Text: break;
        case AttributeRule::Kind::WholeNumber:
            return QString::number(rule.low) + QStringLiteral(" - ") + QString::number(rule.high);
        case AttributeRule::Kind::SerialPort:
            return serialPortName(rule.low) + QStringLiteral(" - ") + serialPortName(rule.high)
                   + QStringLiteral(", others with --force");
        case AttributeRule::Kind::Host:
            return QStringLiteral("a host name, or an IP address (a wrong one with --force)");
        }
        return QStringLiteral("any text");
    }

    // A short fixed word for programs that read the JSON, where allowedText is a sentence for
    // people. Changing a word here changes that output.
    QString ruleName() const
    {
        if (attribute->listOnly)
            return QStringLiteral("list");
        switch (rule.kind) {
        case AttributeRule::Kind::Text: break;
        case AttributeRule::Kind::WholeNumber: return QStringLiteral("number");
        case AttributeRule::Kind::SerialPort: return QStringLiteral("serialPort");
        case AttributeRule::Kind::Host: return QStringLiteral("host");
        }
        return QStringLiteral("text");
    }

    QJsonObject json() const
    {
        QJsonObject object{{QStringLiteral("key"), attribute->key},
                           {QStringLiteral("title"), attribute->shownTitle()},
                           {QStringLiteral("default"), defaultValue},
                           {QStringLiteral("allowed"), allowedText()},
                           {QStringLiteral("rule"), ruleName()},
                           {QStringLiteral("listOnly"), attribute->listOnly}};
        // Bounds are left out for the other kinds rather than written with numbers that mean
        // nothing there.
        if (rule.kind == AttributeRule::Kind::WholeNumber || rule.kind == AttributeRule::Kind::SerialPort) {
            object.insert(QStringLiteral("minimum"), rule.low);
            object.insert(QStringLiteral("maximum"), rule.high);
        }
        // Choices are also given for a key that is not list-only, where they are suggestions;
        // listOnly tells a reader which of the two holds.
        if (const QStringList choices = listChoices(*attribute); !choices.isEmpty())
            object.insert(QStringLiteral("choices"), QJsonArray::fromStringList(choices));
        if (!otherDefaults.isEmpty()) {
            QJsonArray others;
            // Here "value" is the entry of the other key and "default" is what this key then
            // defaults to, as in key Flow, value RTS, default 30.
            for (const OtherDefault &other : otherDefaults)
                others.append(QJsonObject{{QStringLiteral("key"), other.key},
                                          {QStringLiteral("value"), other.entry},
                                          {QStringLiteral("default"), other.value}});
            object.insert(QStringLiteral("defaultWhen"), others);
        }
        return object;
    }
};

// The keys of a type in slot order, each with the default a channel of the type
// with nothing set shows, and the defaults an entry of a list-only key changes.
QList<KeyEntry> keysOf(const TypeCatalogue &catalogue, ChannelType type)
{
    const TypeDef &def = typeDef(catalogue, type);
    // Only the type is set, so defaultOf answers for a channel whose attributes are all empty.
    ObjectRecord blank;
    blank[ObjectRecord::Type] = def.key;
    QList<KeyEntry> keys;
    // Slots count from 1 up to and including attributeCount.
    for (int slot = 1; slot <= def.attributeCount; ++slot) {
        KeyEntry key{&def.attr.at(size_t(slot)),
                     attributeRule(type, slot),
                     ChannelFields::defaultOf(catalogue, blank, slot),
                     {}};
        // Tries the entries of every other list-only attribute, one attribute at a time with the
        // rest empty. A default that depends on two entries together would not show up.
        for (int other = 1; other <= def.attributeCount; ++other) {
            const AttrDef &list = def.attr.at(size_t(other));
            if (other == slot || !list.listOnly)
                continue;
            for (const QString &entry : listChoices(list)) {
                // A fresh copy for each entry keeps the one tried before from influencing the
                // result.
                ObjectRecord record = blank;
                record.attribute(other) = entry;
                const QString value = ChannelFields::defaultOf(catalogue, record, slot);
                // Only a differing default is kept: if three entries give 10, 30 and 10 and the
                // plain default is 10, one OtherDefault is added, for the second entry.
                if (value != key.defaultValue)
                    key.otherDefaults << OtherDefault{list.key, entry, value};
            }
        }
        keys << key;
    }
    return keys;
}

// A type's keys as a table: a line of headings, then a line each.
void printTable(const TypeDef &type, const QList<KeyEntry> &keys)
{
    // The headings are a row like the others, so they count towards the column widths.
    QList<QStringList> rows{{QStringLiteral("Key"), QStringLiteral("Title"), QStringLiteral("Default"),
                             QStringLiteral("Allowed")}};
    for (const KeyEntry &key : keys)
        rows << QStringList{key.attribute->key, key.attribute->shownTitle(), key.defaultText(),
                            key.allowedText()};
    // Three widths for four columns: the last is printed as it is, without padding, so long texts
    // there cost the others no room.
    QList<qsizetype> widths(3, 0);
    for (const QStringList &row : rows) {
        for (int column = 0; column < 3; ++column)
            widths[column] = std::max(widths.at(column), row.at(column).size());
    }
    Console::out(type.key + QStringLiteral(" (") + type.displayName + QLatin1Char(')'));
    for (const QStringList &row : rows) {
        QString line = QStringLiteral("  ");
        // Two blanks part the columns: in a column 5 wide, "Port" is filled up to 7 characters.
        for (int column = 0; column < 3; ++column)
            line += row.at(column).leftJustified(widths.at(column) + 2);
        Console::out(line + row.at(3));
    }
}

}   // namespace

ExitStatus keysCommand(const ToolArguments &args)
{
    // Held until the command ends, because the entries of every type point into it.
    const TypeCatalogue catalogue = channelTypeCatalogue();
    QList<ChannelType> types;
    if (args.operands.isEmpty()) {
        // The number of a type in the catalogue is also its ChannelType value, which is what makes
        // this cast valid.
        for (int i = 1; i <= TypeCatalogue::Count; ++i)
            types << ChannelType(i);
    } else {
        const ChannelType type = channelTypeOf(catalogue, args.operands.first());
        // A wrong type is refused before anything is printed.
        if (type == ChannelType::Unknown)
            return usageError(args, ChannelChangeRules::typeChoicesText());
        types << type;
    }
    QJsonArray array;
    for (const ChannelType type : types) {
        const TypeDef &def = typeDef(catalogue, type);
        const QList<KeyEntry> keys = keysOf(catalogue, type);
        // The JSON of all types is gathered and printed once after the loop, so the output is a
        // single array even for one type.
        if (args.has(QStringLiteral("json"))) {
            QJsonArray list;
            for (const KeyEntry &key : keys)
                list.append(key.json());
            array.append(QJsonObject{{QStringLiteral("type"), def.key},
                                     {QStringLiteral("name"), def.displayName},
                                     {QStringLiteral("keys"), list}});
            continue;
        }
        // An empty line goes between tables, not before the first.
        if (type != types.first())
            Console::out(QString());
        printTable(def, keys);
    }
    if (args.has(QStringLiteral("json")))
        Console::outJson(array);
    return ExitStatus::Done;
}
