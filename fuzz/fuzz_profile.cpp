// Feeds arbitrary bytes to the profile parser and checks the round trip: the tree
// written and read back has the same sections, parameters and kept lines in the
// same order, in the same encoding, and writing it again gives the same bytes.
#include "core/ProfileSection.h"
#include "core/ProfileText.h"
#include "core/ProfileTree.h"

#include <cstdio>
#include <cstdlib>

namespace {

QStringList describe(const ProfileTree &tree)
{
    QStringList out;
    out << QString::number(int(tree.encoding()));
    for (const QString &l : tree.leadingLines())
        out << QStringLiteral("lead ") + l;
    for (int s = 0; s < tree.sectionCount(); ++s) {
        const ProfileSection &section = tree.section(s);
        out << QStringLiteral("section ") + section.name();
        for (const ProfileParam &p : section.params())
            out << QStringLiteral("param ") + p.name << QStringLiteral("value ") + p.value;
        for (const ProfileComment &c : section.comments())
            out << QStringLiteral("comment %1 ").arg(c.beforeParam) + c.text;
    }
    return out;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "profile round trip broken: %s\n", what);
    std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProfileTree first = readProfileBytes(bytes);
    const QByteArray written = writeProfileBytes(first);
    const ProfileTree second = readProfileBytes(written);
    if (describe(second) != describe(first))
        fail("the tree read back differs");
    if (writeProfileBytes(second) != written)
        fail("a second write gives other bytes");
    return 0;
}
