#pragma once
// The unsaved state of a document as its recovery file keeps it: the objects and
// the document's settings as the history of changes holds them, the file they
// were made against (its size, time and digest when it was read), when and by
// which editor they were kept. The file is JSON text (toText, fromText); reading
// takes nothing that is not whole and of the shape written.

#include "model/DriverSettings.h"
#include "model/ObjectList.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct RecoveryRecord {
    // A file as the changes were made against it.
    struct Base {
        qint64 size = -1;
        qint64 modifiedMs = 0;   // last modified, milliseconds since the epoch
        QByteArray sha256;   // hex; empty when the file's content was not read
        // The file at `path` as it is now, its digest read when `withDigest`;
        // nothing when it is not a regular file that can be read.
        static std::optional<Base> of(const QString &path, bool withDigest);
        // True when `now` is the same file: the same size, and the same digest
        // where one was read, else the same time.
        bool sameAs(const Base &now) const;
    };

    QString document;   // the configuration file's canonical path
    Base base;
    QDateTime kept;   // when the changes were kept
    qint64 processId = 0;   // the editor that kept them, on `host`
    QString host;
    ObjectList objects;
    DriverSettings settings;

    QByteArray toText() const;
    // Nothing when the text is not a whole record of this form.
    static std::optional<RecoveryRecord> fromText(const QByteArray &text);
};
