#pragma once
// Text constants shared by every part of the editor.

#include <QString>

inline const QString CrLf = QStringLiteral("\r\n");
inline const QString Tab = QStringLiteral("\t");
// "Copyright (C) Velmora Systems 1996-" and the current year in four digits.
QString CopyrightLine();
