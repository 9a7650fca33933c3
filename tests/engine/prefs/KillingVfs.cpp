/*
 * Wraps SQLite's default file layer so that a test can have its process killed just before a
 * chosen change to disk. InstallKillingVfs registers the wrapper as the default; files opened
 * through it forward their calls to the real layer, and writes, truncations, syncs and deletions
 * first count down in Tick. KillBeforeNthChange arms that count. The countdown and the wrapper's
 * tables are shared by all files of the process.
 */
#include "tests/engine/prefs/KillingVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace testing_support {
namespace {

sqlite3_vfs* s_base = nullptr;
// SQLite keeps the pointer it is given at registration, so this has to be static.
sqlite3_vfs s_vfs;
// Zero means disarmed, and changes then pass without counting.
int s_countdown = 0;

void Tick() {
    // With a count of 3, two changes go through and the third kills the process before it is
    // forwarded. SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up.
    if (s_countdown > 0 && --s_countdown == 0) {
        kill(getpid(), SIGKILL);
    }
}

struct ShimFile {
    sqlite3_file base;   // must come first: SQLite sees this part
    sqlite3_file* real;  // the wrapped file, allocated right after us
};

sqlite3_file* Real(sqlite3_file* f) {
    // The cast holds because base is the first member, so both pointers have the same address.
    return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    // Only closes the wrapped file; its memory is part of the block SQLite allocated for the shim
    // and is not freed here.
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Tick();
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Tick();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Tick();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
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
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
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
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

// Memory mapping is left out (iVersion 2) so that every change goes through Write.
const sqlite3_io_methods s_methods = {2,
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
                                      Fetch,
                                      Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite provides one block of szOsFile bytes, and the wrapped file takes the part behind the
    // shim.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = s_base->xOpen(s_base, name, shim->real, flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set, so the shim has methods only
    // when the real file has them.
    shim->base.pMethods = shim->real->pMethods != nullptr ? &s_methods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // Counted as a change because deleting the rollback journal is what commits a transaction in
    // SQLite's default journal mode.
    Tick();
    return s_base->xDelete(s_base, name, syncDir);
}

}  // namespace

bool InstallKillingVfs() {
    s_base = sqlite3_vfs_find(nullptr);
    if (s_base == nullptr) {
        return false;
    }
    // The copy takes over the functions not replaced below, such as those for time and randomness.
    s_vfs = *s_base;
    // Version 1 keeps SQLite from using the methods that later versions of the structure added.
    s_vfs.iVersion = 1;
    // Room for the shim and the real file together; with less, Open would place the wrapped file
    // beyond the block.
    s_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + s_base->szOsFile;
    s_vfs.zName = "patrolday-killing";
    s_vfs.pNext = nullptr;
    s_vfs.xOpen = Open;
    s_vfs.xDelete = Delete;
    // The 1 makes this the default, so databases opened afterwards without naming a VFS go through
    // it.
    return sqlite3_vfs_register(&s_vfs, 1) == SQLITE_OK;
}

// Counting starts at this call: 1 kills at the very next change, and 0 disarms.
void KillBeforeNthChange(int n) {
    s_countdown = n;
}

}  // namespace testing_support
