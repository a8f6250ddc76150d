#pragma once
// Text constants shared by every part of the editor.

#include <QString>

inline const QString CrLf = QStringLiteral("\r\n");
inline const QString Tab = QStringLiteral("\t");
// "Copyright (C) Velmora Systems 1996-" and the current year in four digits.
QString copyrightLine();
// The notices of a file that cannot be written or opened, naming it and the reason:
// "The file <path> could not be saved: <reason>" and
// "Can not open the file <path>: <reason>".
QString fileNotSavedText(const QString &path, const QString &reason);
QString fileNotOpenedText(const QString &path, const QString &reason);
