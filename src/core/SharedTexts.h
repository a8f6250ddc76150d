#pragma once
// Text constants shared by every part of the editor.

#include "core/FileFindings.h"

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
// Why a file larger than the bound on what is read whole (FileHandle.h) is
// neither opened nor written: "it is <size> bytes long; ...", after either of the
// two above.
QString fileTooLargeReason(qint64 size);

// The notice of what was found beside a file when it was opened or rewritten
// (FileFindings.h), naming the files concerned.
QString fileFindingText(const FileFinding &finding);
// The reason alone, of a finding that keeps a file read-only (empty for the
// others), to follow "could not be saved: " or "is opened read-only: ".
QString fileFindingReason(const FileFinding &finding);
