#pragma once
// The name-pattern match (ordinal 2037): ? one character, * any run, # one digit,
// [list] / [!list] with ranges a-z; the whole text must match; letter case ignored.

#include <QString>

bool matchesNamePattern(const QString &text, const QString &pattern);
