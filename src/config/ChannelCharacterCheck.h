#pragma once
// Characters the configuration file cannot hold. A Windows-1252 file writes "?" for
// any character outside its code page; a UTF-8 file holds every character, but
// not the bytes it kept from reading that are no UTF-8 (Utf8.h): they are written
// back as they were only where nobody changed them. Before a channel with such
// characters is stored, the user is told which ones and decides (UTF-16 files hold
// every character). Control characters other than tab no file holds: a value
// with one is refused, however it came into the channel (typed, pasted). Nor
// does a file keep the blanks around a value.

#include "config/ChannelFinding.h"
#include "core/ProfileTree.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QList>

// One question (UnencodableCharacters) for each of the channel's name, description
// and attributes of its type that holds characters a file in `encoding` cannot
// hold, in that order; the message names the characters. A field that holds the
// text it holds in `before` (the channel as stored, when it is a change) is not
// asked about: the change does not touch it, and a save writes it as it was.
[[nodiscard]] QList<ChannelFinding> unencodableFields(const ObjectRecord &channel,
                                                      const TypeCatalogue &catalogue,
                                                      ProfileEncoding encoding,
                                                      const ObjectRecord *before = nullptr);
// The text a field is stored with once the user accepted its characters: "?" for
// each that a file in `encoding` cannot hold. A Windows-1252 file writes the "?"
// itself, so there the text stays as typed; a UTF-8 file would write a kept byte
// back as it was read, so there it becomes "?" now.
QString acceptedText(const QString &text, ProfileEncoding encoding);
// One refusal (ControlCharacters) for each of the same fields that holds a control
// character other than tab; the message names the characters.
[[nodiscard]] QList<ChannelFinding> controlCharacterFields(const ObjectRecord &channel,
                                                           const TypeCatalogue &catalogue);
// One notice (OuterBlanks) for each of the same fields whose value begins or ends
// with blanks (a tab among them), which the file does not keep: a value is read
// back without them. The message gives the value as it is saved.
[[nodiscard]] QList<ChannelFinding> outerBlankFields(const ObjectRecord &channel,
                                                     const TypeCatalogue &catalogue);
