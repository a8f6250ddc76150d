#pragma once
// The start-up repair of the configuration file as the window runs it: the repair
// (StartupCheck, ConfigFileRepair.h), a notice when it could not keep its backup
// of the file or write the repaired file, and one that lists what it changed when
// it removed channels.

// True when nothing was to be done or the repaired file was written; false when
// the file could not be read, locked, understood, backed up or written.
[[nodiscard]] bool startupRepair();
