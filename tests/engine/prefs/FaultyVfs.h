#pragma once
// A SQLite VFS over the default one whose writes can be made to fail as on a full disk.
// Open a store with PrefsStore::Options::vfs = FaultyVfs::kName to route it through.
namespace FaultyVfs {
inline constexpr const char* kName = "zonefall-faulty";
// Registers the VFS (once per process; never the default).
void Register();
// While true, every write to any file of the VFS fails with SQLITE_FULL.
void SetDiskFull(bool full);
}  // namespace FaultyVfs
