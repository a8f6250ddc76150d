#pragma once
// The name-pattern match that Find uses for names: ? one character, * any run, # one digit,
// [list] / [!list] with ranges a-z; the whole text must match; letter case ignored.

#include <QString>

bool matchesNamePattern(const QString &text, const QString &pattern);
