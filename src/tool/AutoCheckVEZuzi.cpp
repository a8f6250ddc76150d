// The start-up repair of the driver's configuration file.
#include "tool/AutoCheckVEZuzi.h"

#include "lib/GenSub1.h"
#include "lib/TAVfile.h"
#include "lib/TAVintp.h"
#include "lib/TAVlibDLL.h"
#include "tool/ToolNumbers.h"

#include <QSaveFile>

namespace {

// Brings the driver's configuration file up to the current repair revision at start-up. A recorded
// revision that is high enough ends the work at once; otherwise one walk over the sections stamps
// the revision, drops channels of unknown type and notes whether a network channel remains, and
// one is appended if not. The original bytes go to the backup before the repaired tree is written,
// so a failure up to then leaves the configuration file untouched.
const QString FileName = QStringLiteral("VEZuzi.Ini");
const QString LogicalFile = QStringLiteral("Win:\\VEZuzi.Ini");
const QString DriverSection = QStringLiteral("VEZuzi");
const QString ChannelSection = QStringLiteral("Device");
const QString RevisionKey = QStringLiteral("AutoCheck");

// The comparison is case-sensitive, so the caller must pass upper case.
bool isKnownType(const QString &upperType)
{
    return upperType == QLatin1String("*WINPORT") || upperType == QLatin1String("*LOCALPORT")
        || upperType == QLatin1String("*TCP/IP");
}

// Keeps the file as it was beside it, replacing an older copy, so that what the
// repair removes can be recovered by hand.
bool keepBackup(const QString &path, const QByteArray &bytes)
{
    QSaveFile backup(path + QStringLiteral(".bak"));
    if (!backup.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile replaces its target only in commit(), so after a short write an older backup
    // survives.
    if (backup.write(bytes) != bytes.size()) {
        backup.cancelWriting();
        return false;
    }
    return backup.commit();
}

} // namespace

bool StartupCheck()
{
    const QString recorded =
        TAVintpGetProfileString(FileName, DriverSection, RevisionKey, QStringLiteral("0"));
    // Text without a leading number reads as 0, the same as a missing entry.
    if (ReadLeadingNumber(recorded) >= AutoCheckRevision)
        return true;

    const QString path = TAVlibResolvePath(LogicalFile);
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
        const QString name = section->name().toUpper();
        if (name == DriverSection.toUpper()) {
            section->setValue(RevisionKey, QString::number(AutoCheckRevision));
        } else if (name == ChannelSection.toUpper()) {
            // A channel without a Type reads as empty text, counts as unknown and is removed.
            const QString type = section->value(QStringLiteral("Type")).value_or(QString()).toUpper();
            if (type == QLatin1String("*TCP/IP"))
                networkFound = true;
            // The position has already moved past this section. Stepping back names it for
            // removal, and the section that slides into its place is visited next, so none is
            // skipped.
            if (!isKnownType(type))
                tree.removeAt(--position);
        }
    }
    if (!networkFound) {
        ProfileSection &network = tree.appendSection(ChannelSection);
        network.appendParam(QStringLiteral("Name"), QStringLiteral("Network"));
        network.appendParam(QStringLiteral("Type"), QStringLiteral("*TCP/IP"));
        network.appendParam(QStringLiteral("Description"),
                            QStringLiteral("Standard communication channel for TCP/IP Networks."));
    }

    if (!keepBackup(path, *bytes))
        return false;
    return bool(TAVintpWriteToFile(tree, path));
}
