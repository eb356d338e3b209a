/*
 * Forwards SQLite's file and system calls to the default VFS, except that writes return
 * SQLITE_FULL while a flag is set. Register looks up the default VFS and registers a table of
 * wrappers under its own name; it has to run before a database is opened by that name. Each open
 * file is a small header followed by the default VFS's own file object. SQLite sees the header and
 * its method table, and each wrapper steps over the header to call the real method. The flag is
 * shared by all files of the VFS in the process.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {
// Atomic, so a test may switch it while another thread is writing.
std::atomic<bool> gDiskFull{false};
sqlite3_vfs* gReal = nullptr;

// Each open file is the real VFS's file placed right after this header.
struct File {
    // Must stay the first member: SQLite handles the file as a sqlite3_file pointer, and the
    // wrappers cast that same pointer back to File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real();
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), p, n, off);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    // Fails before the real write, so no part of the buffer reaches the file. Reads, truncation
    // and syncs don't look at the flag, so existing content stays readable on a full disk.
    if (gDiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), p, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// WAL mode needs the four shared-memory calls. They are forwarded whatever the flag says.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Version 2: no memory-mapped reads, so every write goes through Write.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Cleared first so that pMethods is null if the real open fails before setting it.
    std::memset(file->real(), 0, gReal->szOsFile);
    int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set, so the header mirrors what
    // the real file has: methods when there is something to close, null otherwise.
    file->base.pMethods = file->real()->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return gReal->xRandomness(gReal, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return gReal->xSleep(gReal, us);
}
int CurrentTime(sqlite3_vfs*, double* t) {
    return gReal->xCurrentTime(gReal, t);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return gReal->xGetLastError ? gReal->xGetLastError(gReal, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return gReal->xCurrentTimeInt64(gReal, t);
}

// SQLite keeps a pointer to this object and links it into its list, so it has to live as long as
// it is registered.
sqlite3_vfs gVfs;
}  // namespace

namespace FaultyVfs {
void Register() {
    // A second pass would clear gVfs while it is registered and so cut SQLite's list of VFSes. The
    // check takes no lock, so calls must not overlap.
    if (gReal) return;
    gReal = sqlite3_vfs_find(nullptr);
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes for each file, which must hold the header and the real file
    // behind it.
    gVfs.szOsFile = (int)sizeof(File) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = kName;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    // Extensions can't be loaded through this VFS; the other xDl members stay null from the
    // clearing above.
    gVfs.xDlOpen = nullptr;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the default VFS in place, so connections that don't ask for this one by name are
    // unaffected.
    sqlite3_vfs_register(&gVfs, 0);
}
void SetDiskFull(bool full) {
    gDiskFull = full;
}
}  // namespace FaultyVfs
