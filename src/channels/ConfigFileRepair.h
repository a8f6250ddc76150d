#pragma once
// The start-up consistency check of the driver's configuration file: once per
// revision of the check, channel sections of unknown type are removed, a standard
// network channel is added when the file has none, and the revision is recorded
// in the file. The file as it was is kept beside it as "<name>.bak".

// The revision of the check recorded as "AutoCheck" in the "VEZuzi" section.
inline constexpr int AutoCheckRevision = 4;

// True when nothing was to be done or the repaired file was written; false when
// the file could not be read, backed up or written (no message either way).
bool StartupCheck();
