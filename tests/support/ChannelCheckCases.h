/*
 * Supplies a table of channels for data-driven tests, each row setting typed input beside the
 * canonical output and the findings expected. cases() builds the table on its first call and reads
 * W, T and L while doing so; six() pads the values of a row, so that a position in the list stands
 * for a fixed slot. messageOf() turns a code from a row into the text a box would show. Everything
 * is inline, so several sources can include the header without clashing definitions.
 */
#pragma once
// The channels the checks of a channel are tried on, one table for the rules'
// own test (tests/config/tst_validation.cpp), which expects every finding, and
// the window's (tests/channels/tst_validate.cpp), which answers the boxes the
// findings show. A case holds the channel as typed, the channel in its canonical
// form, and what the checks find, in order; what a test adds to a case (the
// answers to the boxes, ...) stays in that test's own columns.

#include "config/ChannelFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ChannelCheckCases {

using Code = ChannelFindingCode;

// Under this type slot 1 is a serial port, slot 2 a bit rate and slots 4 to 6 time-outs; slot 3
// yields no finding, even for No. An empty type becomes this one in canonical form, whereas
// *winport is recognised but keeps its typed case.
inline const QString W = QStringLiteral("*WinPort");
// Slots change meaning with the type: here slot 1 is a host and slot 2 an IP port, so a refused
// slot 2 gives IpPort instead of BitRate. Values left in slots 3 to 6 yield no finding.
inline const QString T = QStringLiteral("*TCP/IP");
// Only slots 1 and 2 count under this type: 1, 0 and 1 in slots 4 to 6 pass here, while 99, 0 and
// 10001 there are refused under W.
inline const QString L = QStringLiteral("*LocalPort");

// The six attribute values, the missing ones empty.
inline QStringList six(QStringList values)
{
    // The list comes in by value, so padding changes a copy. A list of an empty string and 9600
    // gains four empty strings, which leaves the rate in slot 2; a list of more than six would
    // come back uncut.
    while (values.size() < 6)
        values << QString();
    return values;
}

// The message of each finding, as the user reads it.
inline QString messageOf(Code code)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a code is added. The codes without a text are listed last and break out to the
    // empty return.
    switch (code) {
    // The rows refuse an inner blank, a hyphen and an accented letter, but accept Main_1 and an
    // empty name. Outer blanks are trimmed without a finding.
    case Code::NameCharacters: return QStringLiteral("The channel name contains non-allowed characters!");
    // The number is read leniently: Com 12, COM03 and Com7x become Com12, Com3 and Com7. Com2.5
    // becomes Com2, as a half goes to the even neighbour. Com0, Com257 and Com-1 fall outside the
    // range and stay as typed.
    case Code::SerialPort:
        return QStringLiteral("The port is not a valid Windows serial device (Com1 - Com256).");
    // The range applies after rounding: 149.5 becomes 150 and passes, 149.4 becomes 149 and is
    // refused. A half goes to the even neighbour, so 9600.5 gives 9600 and 9601.5 gives 9602.
    case Code::BitRate:
        return QStringLiteral(
            "The Bit rate must be a numerical value between 150 and 115200 (bits per second).");
    case Code::MessageTimeOut:
        return QStringLiteral(
            "The Message time-out must be a numerical value between 100 and 2000 (milliseconds).");
    case Code::CharTimeOut:
        return QStringLiteral(
            "The Character time-out must be a numerical value between 100 and 2000 (milliseconds).");
    case Code::CtsTimeOut:
        return QStringLiteral(
            "The CTS time-out must be a numerical value between 100 and 10 000 (milliseconds).");
    case Code::Host: return QStringLiteral("The 'Host' is not a valid IP address or DNS name.");
    case Code::IpPort:
        return QStringLiteral("The 'Port' must be a numerical value between 1 and 65535 (a IP port number).");
    case Code::UnencodableCharacters:
    case Code::ControlCharacters:
    case Code::OuterBlanks: break;
    }
    return {};
}

// Rows fill this aggregate by position, so a field added or moved here shifts the meaning of the
// rows in cases(). Neighbours such as name and type share a C++ type, so the compiler would accept
// a swap.
struct Case {
    const char *tag;
    QString name;
    QString type;
    QStringList values;
    // The channel in canonical form: every value that passes rewritten, whatever
    // was found before or after it.
    QString nameAfter;
    // Differs from type in one row, where the empty type becomes W. An unknown type such as
    // *Modem, or *TCP/IP with a trailing blank, stays as typed, and its values go unchecked.
    QString typeAfter;
    QStringList valuesAfter;
    // Every finding, in field order, and its attribute slot (0: the name).
    QList<Code> codes;
    // Runs parallel to codes: entry i here belongs to codes[i], so both lists need the same
    // length. Slot n stands for values[n - 1], so BitRate with slot 2 points at values[1].
    QList<int> attributeSlots;
};

inline const QList<Case> &cases()
{
    // Built once and shared by later callers. The row with 4294977296 guards against narrowing: it
    // is 4294967296 (2 to the power of 32) plus 10000, so cutting it to 32 bits would leave 10000,
    // a rate within the range.
    static const QList<Case> all{
        // Names.
        {"name trimmed", "  Main_1 ", W, six({}), "Main_1", W, six({}), {}, {}},
        {"inner blank", "Main 1", W, six({}), "Main 1", W, six({}), {Code::NameCharacters}, {0}},
        {"hyphen", "Main-1", W, six({}), "Main-1", W, six({}), {Code::NameCharacters}, {0}},
        {"hyphen, trimmed all the same",
         " Main-1 ",
         W,
         six({}),
         "Main-1",
         W,
         six({}),
         {Code::NameCharacters},
         {0}},
        {"accented letter",
         QString::fromUtf8("Kan\xC3\xA4l"),
         W,
         six({}),
         QString::fromUtf8("Kan\xC3\xA4l"),
         W,
         six({}),
         {Code::NameCharacters},
         {0}},
        {"empty name passes", "", W, six({}), "", W, six({}), {}, {}},

        // Types.
        {"no type: serial port", "New", "", six({}), "New", W, six({}), {}, {}},
        {"unknown type passes anything",
         "Odd",
         "*Modem",
         six({"LPT9", "fast", "x", "-1", "y", "z"}),
         "Odd",
         "*Modem",
         six({"LPT9", "fast", "x", "-1", "y", "z"}),
         {},
         {}},
        {"trailing blank in type is unknown",
         "Odd",
         "*TCP/IP ",
         six({"1.2.3"}),
         "Odd",
         "*TCP/IP ",
         six({"1.2.3"}),
         {},
         {}},
        {"type in lower case is known",
         "A",
         "*winport",
         six({"com2"}),
         "A",
         "*winport",
         six({"Com2"}),
         {},
         {}},

        // Serial ports.
        {"com3", "A", W, six({"com3"}), "A", W, six({"Com3"}), {}, {}},
        {"COM03", "A", W, six({"COM03"}), "A", W, six({"Com3"}), {}, {}},
        {"Com 12", "A", W, six({"Com 12"}), "A", W, six({"Com12"}), {}, {}},
        {"Com256", "A", L, six({"Com256"}), "A", L, six({"Com256"}), {}, {}},
        {"Com2.5 rounds to even", "A", W, six({"Com2.5"}), "A", W, six({"Com2"}), {}, {}},
        {"Com7x reads 7", "A", W, six({"Com7x"}), "A", W, six({"Com7"}), {}, {}},
        {"COM alone", "A", W, six({"COM"}), "A", W, six({"COM"}), {Code::SerialPort}, {1}},
        {"Com0", "A", W, six({"Com0"}), "A", W, six({"Com0"}), {Code::SerialPort}, {1}},
        {"Com0 beside a bit rate",
         "A",
         W,
         six({"Com0", "9600"}),
         "A",
         W,
         six({"Com0", "9600"}),
         {Code::SerialPort},
         {1}},
        {"Com257", "A", W, six({"Com257"}), "A", W, six({"Com257"}), {Code::SerialPort}, {1}},
        {"Com-1", "A", W, six({"Com-1"}), "A", W, six({"Com-1"}), {Code::SerialPort}, {1}},
        {"LPT1", "A", L, six({"LPT1"}), "A", L, six({"LPT1"}), {Code::SerialPort}, {1}},

        // Bit rates.
        {"bit rate 115200", "A", W, six({"", "115200"}), "A", W, six({"", "115200"}), {}, {}},
        {"bit rate 115201", "A", W, six({"", "115201"}), "A", W, six({"", "115201"}), {Code::BitRate}, {2}},
        {"bit rate a word", "A", L, six({"", "fast"}), "A", L, six({"", "fast"}), {Code::BitRate}, {2}},
        {"blanks and zero", "A", W, six({"", "  09600 "}), "A", W, six({"", "9600"}), {}, {}},
        {"fraction half to even", "A", W, six({"", "9600.5"}), "A", W, six({"", "9600"}), {}, {}},
        {"fraction half up to even", "A", W, six({"", "9601.5"}), "A", W, six({"", "9602"}), {}, {}},
        {"beyond 32 bits",
         "A",
         W,
         six({"", "4294977296"}),
         "A",
         W,
         six({"", "4294977296"}),
         {Code::BitRate},
         {2}},
        {"149.5 rounds to 150", "A", W, six({"", "149.5"}), "A", W, six({"", "150"}), {}, {}},
        {"149.4 rounds to 149", "A", W, six({"", "149.4"}), "A", W, six({"", "149.4"}), {Code::BitRate}, {2}},
        {"150.5 rounds to 150", "A", W, six({"", "150.5"}), "A", W, six({"", "150"}), {}, {}},
        {"port rewritten before a refused rate",
         "A",
         W,
         six({"com4", "1"}),
         "A",
         W,
         six({"Com4", "1"}),
         {Code::BitRate},
         {2}},

        // Time-outs.
        {"message time-out 99",
         "A",
         W,
         six({"", "", "", "99"}),
         "A",
         W,
         six({"", "", "", "99"}),
         {Code::MessageTimeOut},
         {4}},
        {"message time-out 2000",
         "A",
         W,
         six({"", "", "", "2000"}),
         "A",
         W,
         six({"", "", "", "2000"}),
         {},
         {}},
        {"character time-out empty", "A", W, six({"", "", "", "", ""}), "A", W, six({}), {}, {}},
        {"character time-out 0",
         "A",
         W,
         six({"", "", "", "", "0"}),
         "A",
         W,
         six({"", "", "", "", "0"}),
         {Code::CharTimeOut},
         {5}},
        {"CTS 10000",
         "A",
         W,
         six({"", "", "", "", "", "10000"}),
         "A",
         W,
         six({"", "", "", "", "", "10000"}),
         {},
         {}},
        {"CTS 10001",
         "A",
         W,
         six({"", "", "", "", "", "10001"}),
         "A",
         W,
         six({"", "", "", "", "", "10001"}),
         {Code::CtsTimeOut},
         {6}},
        {"time-outs at their bounds",
         "A",
         W,
         six({"", "", "", "2000", "100", "10000"}),
         "A",
         W,
         six({"", "", "", "2000", "100", "10000"}),
         {},
         {}},
        {"direct port ignores time-out fields",
         "A",
         L,
         six({"", "", "x", "1", "0", "1"}),
         "A",
         L,
         six({"", "", "x", "1", "0", "1"}),
         {},
         {}},

        // Every finding is found, in field order; what passes is rewritten
        // beyond a finding too.
        {"every serial finding",
         "A b",
         W,
         six({"LPT1", "1", "No", "99", "0", "10001"}),
         "A b",
         W,
         six({"LPT1", "1", "No", "99", "0", "10001"}),
         {Code::NameCharacters, Code::SerialPort, Code::BitRate, Code::MessageTimeOut, Code::CharTimeOut,
          Code::CtsTimeOut},
         {0, 1, 2, 4, 5, 6}},
        {"rewritten after a finding",
         "A",
         W,
         six({"LPT1", "09600", "", "0150"}),
         "A",
         W,
         six({"LPT1", "9600", "", "150"}),
         {Code::SerialPort},
         {1}},

        // Hosts.
        {"10.0.0.1", "N", T, six({"10.0.0.1"}), "N", T, six({"10.0.0.1"}), {}, {}},
        {"leading zeros", "N", T, six({"192.168.001.010"}), "N", T, six({"192.168.1.10"}), {}, {}},
        {"three parts", "N", T, six({"10.0.0"}), "N", T, six({"10.0.0"}), {Code::Host}, {1}},
        {"part 256", "N", T, six({"10.0.0.256"}), "N", T, six({"10.0.0.256"}), {Code::Host}, {1}},
        {"empty part", "N", T, six({"10..0.1"}), "N", T, six({"10..0.1"}), {Code::Host}, {1}},
        {"trailing dot", "N", T, six({"10.0.0.1."}), "N", T, six({"10.0.0.1."}), {Code::Host}, {1}},
        {"digit name", "N", T, six({"3com-gate"}), "N", T, six({"3com-gate"}), {Code::Host}, {1}},
        {"host name unchecked", "N", T, six({"gate.example"}), "N", T, six({"gate.example"}), {}, {}},

        // IP ports.
        {"IP port 0", "N", T, six({"", "0"}), "N", T, six({"", "0"}), {Code::IpPort}, {2}},
        {"IP port 0 and a bad host",
         "N",
         T,
         six({"1.2.3", "0"}),
         "N",
         T,
         six({"1.2.3", "0"}),
         {Code::Host, Code::IpPort},
         {1, 2}},
        {"IP port 65536", "N", T, six({"", "65536"}), "N", T, six({"", "65536"}), {Code::IpPort}, {2}},
        {"IP port 065535", "N", T, six({"", "065535"}), "N", T, six({"", "65535"}), {}, {}},
        {"stale serial fields ignored",
         "N",
         T,
         six({"", "", "x", "1", "0", "1"}),
         "N",
         T,
         six({"", "", "x", "1", "0", "1"}),
         {},
         {}},
    };
    return all;
}

}   // namespace ChannelCheckCases
