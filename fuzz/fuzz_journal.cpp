// Feeds arbitrary bytes to the rewrite journal's reader and checks it: a journal
// it accepts is exactly the one its entry composes; and the bytes taken as an
// entry (split at their first byte's value, a part of the file at an offset of
// their second byte's value, with bytes kept after it when the two contents are
// of one length) compose to a journal that reads back as that entry.
#include "core/RewriteJournal.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "journal round trip broken: %s\n", what);
    std::abort();
}

bool sameEntry(const RewriteJournal::Entry &a, const RewriteJournal::Entry &b)
{
    return a.oldContent == b.oldContent && a.newContent == b.newContent && a.offset == b.offset
           && a.keptAfter == b.keptAfter;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<RewriteJournal::Entry> entry = RewriteJournal::parse(bytes)) {
        if (RewriteJournal::compose(*entry) != bytes)
            fail("an accepted journal is not the one its entry composes");
    }

    const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(quint8(bytes.at(0))) % (bytes.size() + 1);
    RewriteJournal::Entry entry{bytes.left(split), bytes.mid(split)};
    if (bytes.size() > 1) {
        entry.offset = quint8(bytes.at(1));
        entry.keptAfter = entry.oldContent.size() == entry.newContent.size() ? quint8(bytes.at(0)) : 0;
    }
    const QByteArray journal = RewriteJournal::compose(entry);
    const std::optional<RewriteJournal::Entry> back = RewriteJournal::parse(journal);
    if (!back || !sameEntry(*back, entry))
        fail("a composed journal does not read back as its entry");
    if (journal.size() > 1 && RewriteJournal::parse(journal.left(journal.size() - 1)))
        fail("a journal cut short is accepted");
    return 0;
}
