#pragma once
// The checks a channel passes before it is stored, and the canonical forms its
// accepted values are rewritten in:
//
//   name          blanks around it trimmed; only A-Z (either case), 0-9 and '_'
//                 (a question otherwise; an empty name passes)
//   type          empty becomes "*WinPort"; a type not in the catalogue passes
//                 whatever its attributes hold
//   serial port   "COMn", n read leniently, 1..256, rewritten "Comn" (a question
//                 otherwise)
//   bit rate      150..115200; the "*WinPort" time-outs: message 100..2000,
//                 character 100..2000, CTS 100..10000
//   host          one beginning with a digit must be four dot-separated numbers
//                 0..255, rewritten without leading zeros (a question otherwise);
//                 any other host is a name and passes
//   IP port       1..65535
//
// A number passes when empty, or when it reads as a whole number within its range
// (NumberReading.h), and is rewritten in plain decimal digits. A value refused or
// questioned stays as typed.

#include "config/ChannelCatalogue.h"
#include "config/ChannelFinding.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QList>

// A channel checked: its values in canonical form and what the checks found, in
// the order of the checks (the record's field order).
struct ChannelCheck {
    ObjectRecord record;
    QList<ChannelFinding> findings;

    // No finding: the channel may be stored as `record` holds it.
    bool passes() const { return findings.isEmpty(); }
    // Takes the canonical forms of the record's fields up to and including
    // `field` into `target`: the state the checks leave a record in when they
    // stop at a finding of that field.
    void applyUpTo(ObjectRecord &target, int field) const;
    // Takes every canonical form into `target`.
    void apply(ObjectRecord &target) const { applyUpTo(target, ObjectRecord::FieldCount - 1); }
};

// Runs every check on the channel, without stopping at a finding.
[[nodiscard]] ChannelCheck checkChannel(const ObjectRecord &channel, const TypeCatalogue &catalogue);

// What the checks allow in an attribute of a channel type, so that it can be
// told before a value is typed; the checks themselves run on the same rules.
struct AttributeRule {
    enum class Kind {
        Text,   // any value passes
        WholeNumber,   // a whole number from `low` to `high`
        SerialPort,   // the serial devices Com`low` to Com`high`; another value is a question
        Host,   // a host name, or four numbers 0..255; a wrong address is a question
    };
    Kind kind = Kind::Text;
    int low = 0;
    int high = 0;
};

// The rule of the attribute in `slot` of a channel of that type.
[[nodiscard]] AttributeRule attributeRule(ChannelType type, int slot);

// What attribute `slot` of a channel type takes, told beside its meaning: its
// default, then the range of its number or serial device by its rule, or else
// the choices of an attribute that can only be picked from its list: "Default:
// 9600. From 150 to 115200.", "Default: No. One of: No, Hardware."; the default
// alone for a free text and a host. The default is the catalogue's as it
// stands. Empty for an unknown type or slot.
[[nodiscard]] QString attributeValuesText(const TypeCatalogue &catalogue, ChannelType type, int slot);
