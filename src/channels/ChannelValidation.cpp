// The checks a channel passes before it is stored, and the canonical forms its
// accepted values are rewritten in.
#include "ChannelTool.h"

#include "ChannelConstants.h"
#include "FocusHelpers.h"
#include "MessageBoxes.h"
#include "NumberReading.h"
#include "ObjectEditor.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

bool isPermittedNameCharacter(QChar c)
{
    // Only ASCII letters and digits count, so an accented letter, a hyphen or an inner blank makes
    // the name questionable.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

// "COMn" (letter case ignored) with n read leniently from the rest, 1..256;
// rewritten as "Comn".
std::optional<QString> canonicalSerialPort(const QString &port)
{
    // The length test refuses a bare "COM", which has no digits to read.
    if (port.size() < 4 || !port.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
        return std::nullopt;
    const double number = std::nearbyint(readLeadingNumber(port.mid(3)));   // ties to even
    // The range is tested after rounding: a reading of 256.5 has become 256 and passes, while 0.5
    // has become 0 and is refused.
    if (number < 1 || number > 256)
        return std::nullopt;
    return QStringLiteral("Com") + QString::number(int(number));
}

// Four dot-separated whole numbers 0..255, rewritten without leading zeros.
std::optional<QString> canonicalAddress(const QString &host)
{
    // Empty parts are kept by the split, so "1.2.3.4." gives five parts and fails the count, while
    // "1..2.3" gives four and fails on its empty one.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList canonical;
    for (const QString &part : parts) {
        if (part.isEmpty())
            return std::nullopt;
        const auto value = readWholeNumber(part);
        if (!value || *value < 0 || *value > 255)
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

}   // namespace

// Checks run in order and stop at the first refusal or declined question. They work on the pane
// itself, so values rewritten before that point stay rewritten even when the result is false.
bool ChannelTool::ValidatePane(int /*index*/)
{
    PaneRecord &pane = m_editor.pane;
    // Cleared first, so that a refusal of the name leaves no row from an earlier check behind.
    m_refusedRow = 0;
    if (!checkNameField(pane))
        return false;
    // Filled in before the lookup, so that a channel without a type is checked under the type it
    // will be stored with.
    if (pane[ObjectRecord::Type].isEmpty())
        pane[ObjectRecord::Type] = Channels::SerialPortType;
    const int type = LookupTypeIndex(m_editor.catalogue, pane[ObjectRecord::Type]);
    switch (type) {
    case 1:
    case 3: return checkSerialChannel(pane, type);
    case 2: return checkNetworkChannel(pane);
    // Other types pass with only their name checked.
    default: return true;
    }
}

bool ChannelTool::checkNameField(PaneRecord &pane)
{
    QString &name = pane[ObjectRecord::Name];
    name = name.trimmed();
    // An empty name passes, since all_of is true for an empty range.
    if (std::all_of(name.cbegin(), name.cend(), isPermittedNameCharacter))
        return true;
    // The field is selected before the question, so the focus is there whichever answer is given;
    // OK keeps the name as typed.
    FocusSelectAll(m_controls.attrName);
    return MsgOkCancelDefCancel(QStringLiteral("The channel name contains non-allowed characters!"));
}

bool ChannelTool::checkSerialChannel(PaneRecord &pane, int type)
{
    QString &port = pane[ObjectRecord::FirstAttribute + 0];
    if (!port.isEmpty()) {
        if (const auto canonical = canonicalSerialPort(port)) {
            // "com7" becomes "Com7" in the pane; a text accepted through the question below stays
            // as typed.
            port = *canonical;
        } else if (!MsgOkCancelDefCancel(
                       QStringLiteral("The port is not a valid Windows serial device (Com1 - Com256)."))) {
            focusRefusedRow(1);
            return false;
        }
    }
    if (!rangeCheck(pane, 2, 150, 115200,
                    rangeMessage(QStringLiteral("Bit rate"),
                                 QStringLiteral("150 and 115200 (bits per second)."))))
        return false;
    // The time-outs in slots 4 to 6 are checked for type 1 only.
    if (type != 1)
        return true;
    // The && chain ends at the first refusal, so the user gets one notice at a time.
    return rangeCheck(pane, 4, 100, 2000,
                      rangeMessage(QStringLiteral("Message time-out"),
                                   QStringLiteral("100 and 2000 (milliseconds).")))
           && rangeCheck(pane, 5, 100, 2000,
                         rangeMessage(QStringLiteral("Character time-out"),
                                      QStringLiteral("100 and 2000 (milliseconds).")))
           && rangeCheck(pane, 6, 100, 10000,
                         rangeMessage(QStringLiteral("CTS time-out"),
                                      QStringLiteral("100 and 10 000 (milliseconds).")));
}

bool ChannelTool::checkNetworkChannel(PaneRecord &pane)
{
    QString &host = pane[ObjectRecord::FirstAttribute + 0];
    // Only a host that begins with a digit is held to the address form. Other names pass
    // unchecked, and one like "7host" can still be kept by answering OK.
    if (!host.isEmpty() && host.at(0) >= QLatin1Char('0') && host.at(0) <= QLatin1Char('9')) {
        if (const auto canonical = canonicalAddress(host)) {
            host = *canonical;
        } else if (!MsgOkCancelDefCancel(
                       QStringLiteral("The 'Host' is not a valid IP address or DNS name."))) {
            focusRefusedRow(1);
            return false;
        }
    }
    return rangeCheck(pane, 2, 1, 65535,
                      QStringLiteral("The 'Port' must be a numerical value between 1 and 65535 "
                                     "(a IP port number)."));
}

// Empty passes; otherwise the value must read as a whole number within the bounds
// and is rewritten in its canonical form. A refusal is said and the row focused.
bool ChannelTool::rangeCheck(PaneRecord &pane, int slot, int low, int high, const QString &message)
{
    // Slots count from 1 like the grid's rows, so slot 2 is FirstAttribute + 1.
    QString &value = pane[ObjectRecord::FirstAttribute + slot - 1];
    if (value.isEmpty())
        return true;
    const auto number = readWholeNumber(value);
    if (number && *number >= low && *number <= high) {
        value = QString::number(*number);
        return true;
    }
    // Unlike a doubtful port name or host, a value out of range can't be accepted by the user.
    MsgNotice(message);
    focusRefusedRow(slot);
    return false;
}
