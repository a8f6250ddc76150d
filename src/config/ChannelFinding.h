#pragma once
// What a check of a channel found: a value the channel may not keep (a refusal),
// or a doubtful value the user may keep (a question), with the message that says
// it, the channel and the field it concerns. A check reports findings; whoever
// runs it decides how to tell them (the window asks in a box, a script prints).

#include "model/ObjectRecord.h"

#include <QString>

enum class ChannelFindingCode {
    NameCharacters,   // the name holds characters other than A-Z, 0-9 and '_' (a question)
    SerialPort,   // the port is no serial device Com1..Com256 (a question)
    BitRate,   // the bit rate is not a number 150..115200
    MessageTimeOut,   // the message time-out is not a number 100..2000
    CharTimeOut,   // the character time-out is not a number 100..2000
    CtsTimeOut,   // the CTS time-out is not a number 100..10000
    Host,   // a host beginning with a digit is no IP address (a question)
    IpPort,   // the IP port is not a number 1..65535
    UnencodableCharacters,   // characters the file cannot hold (a question)
    ControlCharacters,   // control characters other than tab, which no file holds
    OuterBlanks,   // blanks around a value, which the file does not keep (a notice)
};

struct ChannelFinding {
    ChannelFindingCode code = ChannelFindingCode::NameCharacters;
    // The message, in the words the user reads.
    QString message;
    // The channel's name, as checked.
    QString channel;
    // The record field the finding is about: ObjectRecord::Name, ::Description, or
    // the field of an attribute (ObjectRecord::attributeField).
    int field = ObjectRecord::Name;
    // True for a doubtful value the user may keep and go on; false for a refusal.
    bool mayAccept = false;

    // The attribute slot 1..6 of the field; 0 for the name and the description.
    int attributeSlot() const { return ObjectRecord::attributeSlot(field); }
};
