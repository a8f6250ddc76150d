#pragma once
// The configuration file as one run of the script tool sees it: found by the
// command line or VELMORA_WIN, read without the lock to be looked at, or read
// under the lock to be changed and written back in place, journalled, under the
// same lock, as the editor saves it.

#include "cli/ToolArguments.h"
#include "config/ConfigurationFile.h"
#include "core/RewriteJournal.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/TypeCatalogue.h"

#include <QByteArray>
#include <QString>
#include <optional>

class ConfigSession {
public:
    explicit ConfigSession(const ToolArguments &args);

    const QString &path() const { return m_path; }
    const TypeCatalogue &catalogue() const { return m_catalogue; }
    DriverSettings &settings() { return m_settings; }
    const DriverSettings &settings() const { return m_settings; }
    ObjectList &objects() { return m_objects; }
    const ObjectList &objects() const { return m_objects; }
    ProfileEncoding encoding() const { return m_file.encoding(); }

    // Reads the file without taking its lock (unless a journal beside it asks for
    // a broken-off save to be finished, which needs the lock for a moment). A
    // save that another program is in the middle of is waited for, as long as
    // --wait says or RewriteJournal::LongestWaitMs; one still under way
    // then is Locked, and the file is not read. What the read found is said; a
    // file that cannot be read is FileError.
    [[nodiscard]] ExitStatus readToLook();
    // Reads the file under its lock, waiting up to `waitMs` for another holder:
    // Locked when it is still held, FileError when it cannot be read or must not
    // be written (a file of another kind, too many channels, a damaged journal).
    [[nodiscard]] ExitStatus readToChange(int waitMs);
    // Reads the file without taking its lock, as readToLook, to show what a
    // change would do: FileError also when the file must not be written (a file
    // of another kind, too many channels), as readToChange finds it.
    [[nodiscard]] ExitStatus readToPreview();
    // False, after saying so, when the path names a file in /dev or /proc, or one
    // that leads there: such names stand for devices and for files that other
    // programs hold open (/dev/stdin), never for a configuration file, and the
    // journal of a rewrite would be made among them. Every read checks it.
    [[nodiscard]] bool isUsablePath() const;
    // Writes the records back as the editor saves them: Done or FileError.
    [[nodiscard]] ExitStatus save();
    // The message of a lock held by another program, after a wait or at once.
    QString lockedText(bool waited) const;
    // The bytes a save would write.
    QByteArray composed() const;
    // The bytes of the file as the last read read them.
    const QByteArray &bytesRead() const { return m_bytes; }
    // Reads the file's bytes as readToLook does, without saying what they hold as
    // a configuration (for the repair's dry run, which says that itself).
    [[nodiscard]] ExitStatus readBytes();

    // The channel of that name (letter case ignored): its index, or 0 after
    // saying that there is none.
    int channelIndex(const QString &name) const;
    int findChannel(const QString &name) const;
    // True when the file names the channel as the default channel.
    bool isDefaultChannel(int index) const;
    // The channel a save names as the default channel: the one the file names, or
    // the first when it names none that exists; 0 without channels.
    int defaultChannelIndex() const;
    // Makes the channel the default channel.
    void makeDefault(int index);
    // Removes the channel; when it was the default channel, a save names the
    // first channel instead.
    void removeChannel(int index);

private:
    [[nodiscard]] ConfigurationFile::ReadResult readUnlocked(bool tellFindings = true);
    // The status of a read that readUnlocked made, beside its findings.
    [[nodiscard]] static ExitStatus readStatus(const ConfigurationFile::ReadResult &read);

    QString m_path;
    // How long a read waits for another program's save to end.
    int m_rewriteWaitMs = RewriteJournal::LongestWaitMs;
    QByteArray m_bytes;
    TypeCatalogue m_catalogue;
    DriverSettings m_settings;
    ObjectList m_objects;
    ConfigurationFile m_file;
};
