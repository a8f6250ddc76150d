#pragma once
// Characters the configuration file cannot hold. A Windows-1252 file writes "?" for
// any character outside its code page; before a channel with such characters is
// stored, the user is told which ones and decides (UTF-8 and UTF-16 files hold
// every character).

#include "ChannelFinding.h"
#include "ObjectRecord.h"
#include "ProfileTree.h"
#include "TypeCatalogue.h"

#include <QList>

// One question (UnencodableCharacters) for each of the channel's name, description
// and attributes of its type that holds characters a file in `encoding` cannot
// hold, in that order; the message names the characters.
[[nodiscard]] QList<ChannelFinding>
unencodableFields(const ObjectRecord &channel, const TypeCatalogue &catalogue, ProfileEncoding encoding);
