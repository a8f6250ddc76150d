#pragma once
// What every change of a channel by the script tool passes, whichever command
// asks for it: a value put under one of the file's keys, the checks the editor
// runs before it stores a channel, and the checks of a name about to be taken that
// the window runs too. A refusal is said in the editor's words on standard error.

#include "cli/ConfigSession.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QString>

namespace ChannelChangeRules {

// Puts `value` into the record under `key` (Description or an attribute key of
// the channel's type, letter case ignored). A list-only attribute takes the entry
// of its list that the value names, letter case ignored, as its cell does; an
// empty value unsets an attribute. False with `error` set (a usage error) when
// the key is none of the channel's, or the value none of its list.
[[nodiscard]] bool assignValue(ObjectRecord &record, const TypeCatalogue &catalogue, const QString &key,
                               const QString &value, QString &error);

// What a usage error says of a type that is none of the catalogue's.
QString typeChoicesText();

// The checks the editor runs on the pane before a channel is stored, in its
// order, stopping at the first refusal or question not accepted: control
// characters, the channel's values, then the characters the file cannot hold.
// A question is accepted when `force` is given. The record takes the canonical
// forms of its values, and the accepted texts with characters the file cannot
// hold, and loses the blanks around a value, which the file does not keep (said
// on standard error). For a change of a stored channel, `before`, the characters
// are asked about only in the fields the change touches. False after the refusal
// was said.
[[nodiscard]] bool passesChecks(ObjectRecord &record, const ConfigSession &session, bool force,
                                const ObjectRecord *before = nullptr);

// The checks of a name about to be taken (NewObjectCheck): room for another channel,
// and no channel of that name (letter case ignored). False after saying why not.
[[nodiscard]] bool nameIsFree(const ConfigSession &session, const QString &name);

}   // namespace ChannelChangeRules
