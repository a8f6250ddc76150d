#pragma once
// A save caught in the middle of its rewrite, as another program leaves it: the
// file half new and half old, the journal of the rewrite beside it, and the
// file's lock held by a second process (flock(1)) until the test says how the
// save ends.

#include "core/RewriteJournal.h"
#include "support/FileSupport.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace TestSupport {

class SaveInProgress {
public:
    // Writes the torn file and its journal at `file`, and has the lock taken.
    SaveInProgress(const QString &file, const QByteArray &oldContent, const QByteArray &newContent)
        : m_file(file), m_newFile(file + QStringLiteral(".test-new"))
    {
        const qsizetype half = oldContent.size() / 2;
        if (!writeFile(m_newFile, newContent)
            || !writeFile(RewriteJournal::pathFor(file), RewriteJournal::compose({oldContent, newContent}))
            || !writeFile(file, newContent.left(half) + oldContent.mid(half)))
            return;
        // The holder finishes the save when it reads a line, and leaves it as it
        // stands when its input ends. -o: the lock stays with flock itself, so
        // that killing it lets go.
        m_holder.start(QStringLiteral("flock"),
                       {QStringLiteral("-o"), QStringLiteral("-x"), file, QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        QStringLiteral("echo held; read line || exit 0; cat \"$2\" > \"$1\" && rm -f \"$3\" "
                                       "&& echo done; exec cat"),
                        QStringLiteral("sh"), file, m_newFile, RewriteJournal::pathFor(file)});
        m_held = m_holder.waitForReadyRead(10000) && m_holder.readLine().trimmed() == "held";
    }
    ~SaveInProgress() { die(); }
    SaveInProgress(const SaveInProgress &) = delete;
    SaveInProgress &operator=(const SaveInProgress &) = delete;

    // The file as it stands in the middle of the save.
    bool isMade() const { return m_held; }
    // The holder ends the save as the editor does: the new content written, the
    // journal removed, the lock kept.
    bool finish()
    {
        m_holder.write("finish\n");
        return m_holder.waitForReadyRead(10000) && m_holder.readLine().trimmed() == "done";
    }
    // The holder dies in the middle: the torn file and the journal are left to
    // the next taker of the lock.
    bool die()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return true;
        m_holder.kill();
        m_holder.closeWriteChannel();
        return m_holder.waitForFinished(10000);
    }

private:
    QString m_file;
    QString m_newFile;
    QProcess m_holder;
    bool m_held = false;
};

}   // namespace TestSupport
