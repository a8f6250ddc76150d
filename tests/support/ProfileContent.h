#pragma once
// What a profile file holds, as the tests of the configuration file compare it.

#include "core/ProfileSection.h"
#include "core/ProfileText.h"
#include "core/ProfileTree.h"
#include "support/FileSupport.h"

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
// the sections of other names and the keys a channel's type does not name left out.
inline const QStringList FullWritten{"[VEZuzi]",
                                     "Default=MAIN",
                                     "Trace=Fails",
                                     "RouteTable=Routes.tab",
                                     "IncomingTCPIP=Yes",
                                     "PublicCalls=No",
                                     "AutoCheck=4",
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
                                     "[Device]",
                                     "Name=Net",
                                     "Type=*tcp/ip",
                                     "Host=192.168.1.10",
                                     "Port=26486",
                                     "[Device]",
                                     "Name=Local",
                                     "Type=*LocalPort",
                                     "Port=Com3",
                                     "[Device]",
                                     "Name=Odd",
                                     "Type=*Modem",
                                     "Description=Unknown kind",
                                     "[Device]",
                                     "Name=Bare"};
