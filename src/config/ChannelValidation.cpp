// The checks of a channel's name and values, and their canonical forms.
#include "config/ChannelValidation.h"

#include "config/ChannelCatalogue.h"
#include "core/NumberReading.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Tests plain ASCII ranges, so accented letters and digits of other scripts count as not
// permitted, where Unicode-aware tests such as QChar::isLetter would let them through.
bool isPermittedNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

// The serial devices a port may name.
constexpr int FirstSerialPort = 1;
constexpr int LastSerialPort = 256;
// The largest of the four numbers of an IP address.
constexpr int LastAddressPart = 255;

// "COMn" (letter case ignored) with n read leniently from the rest, 1..256;
// rewritten as "Comn".
std::optional<QString> canonicalSerialPort(const QString &port)
{
    // At least one character must follow the three letters, so "COM" alone is no port.
    if (port.size() < 4 || !port.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
        return std::nullopt;
    // Rounding comes before the range test: under the default rounding mode a reading of 0.5
    // becomes 0 and is turned away, while 256.5 becomes 256 and passes. The range is tested on the
    // double, so a reading too large for an int is rejected before the conversion below.
    const double number = std::nearbyint(readLeadingNumber(port.mid(3)));   // ties to even
    if (number < FirstSerialPort || number > LastSerialPort)
        return std::nullopt;
    return serialPortName(int(number));
}

// Four dot-separated whole numbers 0..255, rewritten without leading zeros.
std::optional<QString> canonicalAddress(const QString &host)
{
    // The split keeps empty parts, so "10.1.2" gives three parts and fails the count, while
    // "10..1.2" gives four and fails on the empty one.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList canonical;
    for (const QString &part : parts) {
        if (part.isEmpty())
            return std::nullopt;
        const auto value = readWholeNumber(part);
        if (!value || *value < 0 || *value > LastAddressPart)
            return std::nullopt;
        canonical << QString::number(*value);
    }
    return canonical.join(QLatin1Char('.'));
}

QString rangeMessage(const QString &what, const QString &range)
{
    return QStringLiteral("The ") + what + QStringLiteral(" must be a numerical value ")
           + QStringLiteral("between ") + range;
}

// The numeric attributes: their slot, range and the message of a refusal.
struct RangeRule {
    ChannelFindingCode code;
    int slot;
    // Both bounds are inclusive.
    int low;
    int high;
    QString message;
};

// The numeric attributes of a channel type, in slot order.
QList<RangeRule> rangeRules(ChannelType kind)
{
    // Stays empty for an unknown type, so checkChannel then tests no numbers and attributeRule
    // falls back to free text.
    QList<RangeRule> rules;
    switch (kind) {
    case ChannelType::SerialPort:
    case ChannelType::DirectPort:
        rules << RangeRule{ChannelFindingCode::BitRate, SerialSlot::BitRate, 150, 115200,
                           rangeMessage(QStringLiteral("Bit rate"),
                                        QStringLiteral("150 and 115200 (bits per second)."))};
        // A direct port has only the port and bit rate slots, so it must not get the time-out
        // rules, which address slots 4 to 6.
        if (kind != ChannelType::SerialPort)
            break;
        rules << RangeRule{ChannelFindingCode::MessageTimeOut, SerialSlot::MessageTimeOut, 100, 2000,
                           rangeMessage(QStringLiteral("Message time-out"),
                                        QStringLiteral("100 and 2000 (milliseconds)."))}
              << RangeRule{ChannelFindingCode::CharTimeOut, SerialSlot::CharTimeOut, 100, 2000,
                           rangeMessage(QStringLiteral("Character time-out"),
                                        QStringLiteral("100 and 2000 (milliseconds)."))}
              << RangeRule{ChannelFindingCode::CtsTimeOut, SerialSlot::CtsTimeOut, 100, 10000,
                           rangeMessage(QStringLiteral("CTS time-out"),
                                        QStringLiteral("100 and 10 000 (milliseconds)."))};
        break;
    case ChannelType::Network:
        rules << RangeRule{ChannelFindingCode::IpPort, NetworkSlot::Port, 1, 65535,
                           QStringLiteral("The 'Port' must be a numerical value between 1 and 65535 "
                                          "(a IP port number).")};
        break;
    case ChannelType::Unknown: break;
    }
    return rules;
}

// Shared by checkChannel and attributeRule, so that the check that runs and the rule that is told
// agree on which types have a port.
bool hasSerialPort(ChannelType kind)
{
    return kind == ChannelType::SerialPort || kind == ChannelType::DirectPort;
}

// Collects the findings of one channel and rewrites its accepted values.
class Checker {
public:
    // Keeps a reference, so the ChannelCheck must outlive the checker; the checks change its
    // record in place.
    explicit Checker(ChannelCheck &check) : m_check(check) { }

    // Takes the channel name from the record as it stands at the call. checkName runs first, so
    // later findings carry the trimmed name.
    void find(ChannelFindingCode code, int field, const QString &message, bool mayAccept)
    {
        ChannelFinding finding;
        finding.code = code;
        finding.message = message;
        finding.channel = m_check.record[ObjectRecord::Name];
        finding.field = field;
        finding.mayAccept = mayAccept;
        m_check.findings << finding;
    }

    // The trimmed name is stored before the characters are tested, so it stays trimmed even when
    // the question is raised. An empty name passes, because all_of is true for an empty range.
    void checkName()
    {
        QString &name = m_check.record[ObjectRecord::Name];
        name = name.trimmed();
        if (!std::all_of(name.cbegin(), name.cend(), isPermittedNameCharacter))
            find(ChannelFindingCode::NameCharacters, ObjectRecord::Name,
                 QStringLiteral("The channel name contains non-allowed characters!"), true);
    }

    // An empty port passes. "com7" is rewritten as "Com7"; "Com300" stays as typed and raises a
    // question the user may accept.
    void checkSerialPort()
    {
        QString &port = m_check.record.attribute(SerialSlot::Port);
        if (port.isEmpty())
            return;
        if (const auto canonical = canonicalSerialPort(port))
            port = *canonical;
        else
            find(ChannelFindingCode::SerialPort, ObjectRecord::attributeField(SerialSlot::Port),
                 QStringLiteral("The port is not a valid Windows serial device (Com1 - Com256)."), true);
    }

    void checkHost()
    {
        QString &host = m_check.record.attribute(NetworkSlot::Host);
        // Only the first character decides: "server1" passes untouched as a name, while "10.1.2"
        // must be a full address and raises the question.
        if (host.isEmpty() || host.at(0) < QLatin1Char('0') || host.at(0) > QLatin1Char('9'))
            return;
        if (const auto canonical = canonicalAddress(host))
            host = *canonical;
        else
            find(ChannelFindingCode::Host, ObjectRecord::attributeField(NetworkSlot::Host),
                 QStringLiteral("The 'Host' is not a valid IP address or DNS name."), true);
    }

    // Empty passes; otherwise the value must read as a whole number within the
    // bounds and is rewritten in its canonical form.
    void checkRange(const RangeRule &rule)
    {
        QString &value = m_check.record.attribute(rule.slot);
        if (value.isEmpty())
            return;
        const auto number = readWholeNumber(value);
        // An accepted number is written back in plain digits, so a bit rate of "09600" becomes
        // "9600". "200000" is above 115200: it stays as typed and is refused, with no way for the
        // user to accept it.
        if (number && *number >= rule.low && *number <= rule.high)
            value = QString::number(*number);
        else
            find(rule.code, ObjectRecord::attributeField(rule.slot), rule.message, false);
    }

private:
    ChannelCheck &m_check;
};

}   // namespace

void ChannelCheck::applyUpTo(ObjectRecord &target, int field) const
{
    // Depends on field indexes running in the order of the checks. Fields after `field` keep what
    // the target held, and the FieldCount bound stops a larger `field` from running past the
    // record.
    for (int f = ObjectRecord::Name; f <= field && f < ObjectRecord::FieldCount; ++f)
        target[f] = record[f];
}

// Works on a copy, so the caller's channel changes only through apply or applyUpTo. The port or
// host, each in slot 1, is checked before the numeric rules of the later slots, which keeps the
// findings in field order.
ChannelCheck checkChannel(const ObjectRecord &channel, const TypeCatalogue &catalogue)
{
    ChannelCheck check;
    check.record = channel;
    Checker checker(check);
    checker.checkName();
    QString &type = check.record[ObjectRecord::Type];
    // Must come before the type lookup: an empty type is then checked by the serial port rules
    // instead of passing as unknown.
    if (type.isEmpty())
        type = Channels::SerialPortType;

    const ChannelType kind = channelTypeOf(catalogue, type);
    if (hasSerialPort(kind))
        checker.checkSerialPort();
    if (kind == ChannelType::Network)
        checker.checkHost();
    for (const RangeRule &rule : rangeRules(kind))
        checker.checkRange(rule);
    return check;
}

// Port and host have checks of their own and are answered first; the numbers come from the same
// rangeRules that checkChannel runs. For a host the bounds apply to each of the four address
// numbers. A slot without a rule, such as the handshake, gives Text.
AttributeRule attributeRule(ChannelType type, int slot)
{
    if (hasSerialPort(type) && slot == SerialSlot::Port)
        return {AttributeRule::Kind::SerialPort, FirstSerialPort, LastSerialPort};
    if (type == ChannelType::Network && slot == NetworkSlot::Host)
        return {AttributeRule::Kind::Host, 0, LastAddressPart};
    for (const RangeRule &rule : rangeRules(type)) {
        if (rule.slot == slot)
            return {AttributeRule::Kind::WholeNumber, rule.low, rule.high};
    }
    return {};
}

QString attributeValuesText(const TypeCatalogue &catalogue, ChannelType type, int slot)
{
    // Guards the attribute access below: the slot must lie within the type's own count and within
    // the array's maximum.
    if (type == ChannelType::Unknown || slot < 1 || slot > typeDef(catalogue, type).attributeCount
        || slot > TypeDef::MaxAttributes)
        return QString();
    const AttrDef &attr = typeDef(catalogue, type).attr.at(size_t(slot));
    QStringList sentences;
    if (!attr.defaultValue.isEmpty())
        sentences << QStringLiteral("Default: ") + attr.defaultValue + QLatin1Char('.');
    const AttributeRule rule = attributeRule(type, slot);
    const auto range = [&sentences](const QString &low, const QString &high) {
        sentences << QStringLiteral("From ") + low + QStringLiteral(" to ") + high + QLatin1Char('.');
    };
    // A range takes precedence over a choice list, so an attribute with a numeric rule shows its
    // bounds even if it also has choices.
    if (rule.kind == AttributeRule::Kind::WholeNumber) {
        range(QString::number(rule.low), QString::number(rule.high));
    } else if (rule.kind == AttributeRule::Kind::SerialPort) {
        range(serialPortName(rule.low), serialPortName(rule.high));
    } else if (attr.listOnly) {
        // If no choices are left, the sentence is dropped rather than ending in an empty "One
        // of:".
        if (const QStringList choices = listChoices(attr); !choices.isEmpty())
            sentences << QStringLiteral("One of: ") + choices.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return sentences.join(QLatin1Char(' '));
}
