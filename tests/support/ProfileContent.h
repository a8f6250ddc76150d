#pragma once
// What a profile file holds, as the tests of the configuration file compare it.

#include "core/ProfileSection.h"
#include "core/ProfileText.h"
#include "core/ProfileTree.h"
#include "support/FileSupport.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Sections ("[Name]") and parameters ("Key=Value") of a file in their order;
// comment lines left out.
inline QStringList contentOf(const QString &path)
{
    const ProfileTree tree = readProfileBytes(TestSupport::readFile(path));
    QStringList lines;
    for (int s = 0; s < tree.sectionCount(); ++s) {
        lines << "[" + tree.section(s).name() + "]";
        for (const ProfileParam &p : tree.section(s).params())
            lines << p.name + "=" + p.value;
    }
    return lines;
}

// VEZuzi-full.ini as the editor writes it: the tool's own data in the fixed order,
// and besides it, where they stood, the driver setting it does not know
// ("Retries"), the keys a channel's type does not name (a serial port's "Host", a
// network channel's "BitRate", every key of the unknown type "*Modem") and the
// section of another name ("[Modems]").
inline const QStringList FullWritten{"[VEZuzi]",
                                     "Default=MAIN",
                                     "Trace=Fails",
                                     "RouteTable=Routes.tab",
                                     "IncomingTCPIP=Yes",
                                     "PublicCalls=No",
                                     "AutoCheck=4",
                                     "Retries=3",
                                     "[Device]",
                                     "Name=Main",
                                     "Type=*WinPort",
                                     "Description=Main line",
                                     "Port=Com2",
                                     "BitRate=19200",
                                     "Handshake=Hardware",
                                     "MessageTimeOut=600",
                                     "CharTimeOut=150",
                                     "CtsTimeOut=5000",
                                     "Host=10.0.0.1",
                                     "[Modems]",
                                     "Dial=ATDT",
                                     "[Device]",
                                     "Name=Net",
                                     "Type=*tcp/ip",
                                     "Host=192.168.1.10",
                                     "Port=26486",
                                     "BitRate=9600",
                                     "[Device]",
                                     "Name=Local",
                                     "Type=*LocalPort",
                                     "Port=Com3",
                                     "[Device]",
                                     "Name=Odd",
                                     "Type=*Modem",
                                     "Description=Unknown kind",
                                     "Port=Com4",
                                     "[Device]",
                                     "Name=Bare"};

// GuiEdit-kept.Ini: the channels of GuiEdit.Ini, in its order and with its values
// but for Channel1's bit rate (9600), and besides them what the editor does not model: comments and blank lines, a
// driver setting it does not know, parameters a channel's type does not name, a
// fifth channel "Old" of a type it does not know, and sections of other names
// after Channel1 and after Old. Its modelled content is in the editor's order, so
// a save that changes nothing writes it byte for byte.
namespace KeptFixture {

inline const QString Name = QStringLiteral("GuiEdit-kept.Ini");

// The parameters of each channel that its type does not name, as "Key=Value".
inline const QList<QPair<QString, QStringList>> ChannelParameters{{"Channel1", {"Parity=Even"}},
                                                                  {"Line", {}},
                                                                  {"Radio", {"Host=10.9.9.9"}},
                                                                  {"Net", {"KeepAlive=30"}},
                                                                  {"Old", {"Phone=0123 456", "Port=Com14"}}};

// The lines that belong to no channel: they stay whatever happens to the channels.
inline const QStringList FileLines{"; Plant 4: the channels of the boiler house.",
                                   "; Written by hand, and by the editor since.",
                                   "; how often the driver tries a message again",
                                   "Retries=3",
                                   "[Modems]",
                                   "Init=ATZ",
                                   "Dial=ATDT",
                                   "[Routes]",
                                   "Default=Net"};

// What of it the file at `path` has lost or put elsewhere, a line each; empty when
// everything stands where it stood: each line of FileLines; for each channel that
// is still there, its own parameters in its own section and none of another's
// (a copy of a channel takes none); [Modems] after Channel1's section and
// [Routes] after Old's. `renamed` names a channel renamed: its new name, then
// the name in the fixture.
inline QStringList misplaced(const QString &path, const QPair<QString, QString> &renamed = {})
{
    QStringList wrong;
    const QByteArray bytes = TestSupport::readFile(path);
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    for (const QString &line : FileLines) {
        if (!lines.contains(line))
            wrong << "lost: " + line;
    }
    const ProfileTree tree = readProfileBytes(bytes);
    QStringList order;   // the sections in file order, a channel by its name
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        if (section.name() != QLatin1String("Device")) {
            order << "[" + section.name() + "]";
            continue;
        }
        QString channel = section.value(QStringLiteral("Name")).value_or(QString());
        if (channel == renamed.first)
            channel = renamed.second;
        order << channel;
        QStringList held;
        for (const ProfileParam &p : section.params())
            held << p.name + "=" + p.value;
        for (const auto &[name, parameters] : ChannelParameters) {
            for (const QString &parameter : parameters) {
                if (name == channel && !held.contains(parameter))
                    wrong << channel + " lost " + parameter;
                else if (name != channel && held.contains(parameter))
                    wrong << channel + " holds " + name + "'s " + parameter;
            }
        }
    }
    const auto follows = [&](const QString &section, const QString &channel) {
        const qsizetype at = order.indexOf(channel);
        if (at >= 0 && order.value(at + 1) != section)
            wrong << section + " no longer follows " + channel + ": " + order.join(", ");
    };
    follows(QStringLiteral("[Modems]"), QStringLiteral("Channel1"));
    follows(QStringLiteral("[Routes]"), QStringLiteral("Old"));
    return wrong;
}

}   // namespace KeptFixture
