#pragma once
// The configuration file as one run of the script tool sees it: found by the
// command line or VELMORA_WIN, read without the lock to be looked at, or read
// under the lock to be changed and written back in place, journalled, under the
// same lock, as the editor saves it.

#include "cli/ToolArguments.h"
#include "config/ConfigurationFile.h"
#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/TypeCatalogue.h"

#include <QString>

class ConfigSession {
public:
    explicit ConfigSession(const ToolArguments &args);

    const QString &path() const { return m_path; }
    const TypeCatalogue &catalogue() const { return m_catalogue; }
    DriverSettings &settings() { return m_settings; }
    ObjectList &objects() { return m_objects; }
    ProfileEncoding encoding() const { return m_file.encoding(); }

    // Reads the file without taking its lock (unless a journal beside it asks for
    // a broken-off save to be finished, which needs the lock for a moment). What
    // the read found is said; a file that cannot be read is FileError.
    [[nodiscard]] ExitStatus readToLook();
    // Reads the file under its lock, waiting up to `waitMs` for another holder:
    // Locked when it is still held, FileError when it cannot be read or must not
    // be written (a file of another kind, too many channels, a damaged journal).
    [[nodiscard]] ExitStatus readToChange(int waitMs);
    // Writes the records back as the editor saves them: Done or FileError.
    [[nodiscard]] ExitStatus save();
    // The message of a lock held by another program, after a wait or at once.
    QString lockedText(bool waited) const;
    // The bytes a save would write.
    QByteArray composed() const;

    // The channel of that name (letter case ignored): its index, or 0 after
    // saying that there is none.
    int channelIndex(const QString &name) const;
    int findChannel(const QString &name) const;

private:
    QString m_path;
    TypeCatalogue m_catalogue;
    DriverSettings m_settings;
    ObjectList m_objects;
    ConfigurationFile m_file;
};
