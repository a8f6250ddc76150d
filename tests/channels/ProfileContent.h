#pragma once
// What a profile file holds, as the channel layer's tests compare it.

#include "ProfileSection.h"
#include "ProfileText.h"
#include "ProfileTree.h"
#include "support/TestSupport.h"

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
