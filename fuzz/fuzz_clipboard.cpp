// Feeds arbitrary text to the clipboard text reader, read as channels travel, and
// checks what it gives: the objects it read, composed again, read back as the same
// objects; and the text written out again reads back as the same sections, file
// copies and foreign sections included.
#include "config/ChannelCatalogue.h"
#include "config/ClipboardText.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "clipboard round trip broken: %s\n", what);
    std::abort();
}

bool sameSections(const ClipboardText::Parsed &a, const ClipboardText::Parsed &b)
{
    if (a.holdsSections != b.holdsSections || a.sections.size() != b.sections.size())
        return false;
    for (qsizetype s = 0; s < a.sections.size(); ++s) {
        const ClipboardText::Section &x = a.sections.at(s);
        const ClipboardText::Section &y = b.sections.at(s);
        if (x.kind != y.kind || x.name != y.name || !(x.record == y.record) || !(x.fileCopy == y.fileCopy))
            return false;
    }
    return true;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ClipboardFormat format = channelClipboardFormat();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ClipboardText::Parsed parsed = ClipboardText::parse(text, format);
    if (!parsed.holdsSections && !parsed.sections.isEmpty())
        fail("sections read from a text that holds none");

    QList<ObjectRecord> objects;
    for (const ClipboardText::Section &section : parsed.sections) {
        if (section.kind == ClipboardSectionKind::Object)
            objects << section.record;
    }
    const ClipboardText::Parsed composed =
        ClipboardText::parse(ClipboardText::compose(format, objects), format);
    if (composed.sections.size() != objects.size() || (!objects.isEmpty() && !composed.holdsSections))
        fail("the composed objects read back as other sections");
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (composed.sections.at(i).kind != ClipboardSectionKind::Object)
            fail("a composed object reads back as no object");
        if (!(composed.sections.at(i).record == objects.at(i)))
            fail("a composed object reads back with other fields");
    }

    const QString written = ClipboardText::write(ClipboardText::read(text));
    if (!sameSections(ClipboardText::parse(written, format), parsed))
        fail("the text written again reads back as other sections");
    return 0;
}
