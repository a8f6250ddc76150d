// The start-up repair of the driver's configuration file.
#include "ConfigFileRepair.h"

#include "ChannelConstants.h"
#include "FileHandle.h"
#include "LogicalPaths.h"
#include "NumberReading.h"
#include "ProfileFile.h"
#include "ProfileText.h"
#include "SettingsFiles.h"

#include <QSaveFile>

namespace {

using namespace Channels;

bool isKnownType(const QString &type)
{
    for (const QString &known : {SerialPortType, DirectPortType, NetworkType}) {
        if (type.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Keeps the file as it was beside it, replacing an older copy, so that what the
// repair removes can be recovered by hand.
bool keepBackup(const QString &path, const QByteArray &bytes)
{
    QSaveFile backup(path + QStringLiteral(".bak"));
    if (!backup.open(QIODevice::WriteOnly))
        return false;
    if (backup.write(bytes) != bytes.size()) {
        backup.cancelWriting();
        return false;
    }
    return backup.commit();
}

}   // namespace

bool StartupCheck()
{
    const QString recorded =
        TAVintpGetProfileString(ConfigFileName, DriverSection, RepairRevisionKey, QStringLiteral("0"));
    if (ReadLeadingNumber(recorded) >= AutoCheckRevision)
        return true;

    const QString path = TAVlibResolvePath(ConfigFile);
    std::optional<QByteArray> bytes;
    {
        TAVfileOpenResult opened = TAVfileOpenReadOnly(path);
        if (!opened.ok())
            return false;
        bytes = opened.handle.readAll();
    }
    if (!bytes)
        return false;
    ProfileTree tree = TAVintpReadProfileBytes(*bytes);

    bool networkFound = false;
    int position = 0;
    while (ProfileSection *section = tree.nextSection(position)) {
        const QString &name = section->name();
        if (name.compare(DriverSection, Qt::CaseInsensitive) == 0) {
            section->setValue(RepairRevisionKey, QString::number(AutoCheckRevision));
        } else if (name.compare(ChannelSection, Qt::CaseInsensitive) == 0) {
            const QString type = section->value(TypeKey).value_or(QString());
            if (type.compare(NetworkType, Qt::CaseInsensitive) == 0)
                networkFound = true;
            if (!isKnownType(type))
                tree.removeAt(--position);
        }
    }
    if (!networkFound) {
        ProfileSection &network = tree.appendSection(ChannelSection);
        network.appendParam(NameKey, QStringLiteral("Network"));
        network.appendParam(TypeKey, NetworkType);
        network.appendParam(DescriptionKey,
                            QStringLiteral("Standard communication channel for TCP/IP Networks."));
    }

    if (!keepBackup(path, *bytes))
        return false;
    return bool(TAVintpWriteToFile(tree, path));
}
