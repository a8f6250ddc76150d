#pragma once
// What a file copy does with a destination that exists already. The values are the
// copy flags as they are exchanged: 2 replaces, 4 (with 2) only when the source is
// newer.

enum class FileCopyMode {
    Keep = 0,   // an existing destination stays
    Replace = 2,   // an existing destination is replaced
    ReplaceIfNewer = 6,   // replaced only when the source's file time is later
};
