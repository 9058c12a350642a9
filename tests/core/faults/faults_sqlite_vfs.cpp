/*
 * Puts a fault-injecting layer between SQLite and its default VFS. Constructing the singleton
 * registers the layer as the new default, so databases opened afterwards without naming a VFS pass
 * through it. Each open file pairs a small wrapper with the default VFS's own file object, and
 * calls are forwarded to that object unless diskFull or readOnly applies. The singleton must
 * therefore exist before the database under test is opened, and winsqlite3.dll must be loaded
 * before the singleton is built.
 */
#include "faults_sqlite_vfs.h"

#include <windows.h>

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace haulwyn::testing {
namespace {

// The client's import list names only what the client calls; the two VFS
// functions are taken from the loaded winsqlite3.dll itself.
using VfsFind = sqlite3_vfs* (*)(const char*);
using VfsRegister = int (*)(sqlite3_vfs*, int);

// The default VFS as it was before registration; the forwarding functions depend on it. Looking it
// up after registration would return g_vfs, and xOpen would then call itself without end.
sqlite3_vfs* g_base = nullptr;
// SQLite keeps the pointer it is given at registration, so this table needs static storage.
sqlite3_vfs g_vfs{};
sqlite3_io_methods g_methods{};

// SQLite allocates szOsFile bytes and treats them as a sqlite3_file, so base must stay the first
// member. The default VFS's file object sits directly behind this struct in the same allocation.
struct FaultFile {
    sqlite3_file base;  // pMethods = &g_methods
    int flags;
    // Steps over the wrapper itself: in a 64-bit build an 8-byte pointer and a 4-byte int pad to
    // 16, so the inner file begins at byte 16.
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* self(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }

// Tests the file type bits given at open. Temporary databases, transient files and statement
// journals are not listed, so the faults leave them working.
bool isStorageFile(int flags) {
    return (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_TEMP_JOURNAL |
                     SQLITE_OPEN_SUPER_JOURNAL)) != 0;
}

// The inner file has no methods if its open failed, and then there is nothing to close. The memory
// belongs to SQLite and is not freed here.
int xClose(sqlite3_file* f) {
    sqlite3_file* in = self(f)->inner();
    const int rc = in->pMethods ? in->pMethods->xClose(in) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return self(f)->inner()->pMethods->xRead(self(f)->inner(), p, n, off);
}
// The flag is read on each write, so a file that is already open starts failing when it is set and
// recovers when it is cleared, without being reopened. A refused write puts nothing on disk and is
// counted, which lets a test confirm that the fault was really met.
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (StorageFaults::instance().diskFull.load() && isStorageFile(self(f)->flags)) {
        StorageFaults::instance().refusedWrites.fetch_add(1);
        return SQLITE_FULL;
    }
    return self(f)->inner()->pMethods->xWrite(self(f)->inner(), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return self(f)->inner()->pMethods->xTruncate(self(f)->inner(), size);
}
int xSync(sqlite3_file* f, int flags) { return self(f)->inner()->pMethods->xSync(self(f)->inner(), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->inner()->pMethods->xFileSize(self(f)->inner(), size);
}
int xLock(sqlite3_file* f, int l) { return self(f)->inner()->pMethods->xLock(self(f)->inner(), l); }
int xUnlock(sqlite3_file* f, int l) { return self(f)->inner()->pMethods->xUnlock(self(f)->inner(), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return self(f)->inner()->pMethods->xCheckReservedLock(self(f)->inner(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return self(f)->inner()->pMethods->xFileControl(self(f)->inner(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return self(f)->inner()->pMethods->xSectorSize(self(f)->inner()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return self(f)->inner()->pMethods->xDeviceCharacteristics(self(f)->inner());
}
// The shared-memory calls carry the WAL index. They do not pass through xWrite, so diskFull does
// not affect them.
int xShmMap(sqlite3_file* f, int pg, int size, int extend, void volatile** p) {
    return self(f)->inner()->pMethods->xShmMap(self(f)->inner(), pg, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return self(f)->inner()->pMethods->xShmLock(self(f)->inner(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { self(f)->inner()->pMethods->xShmBarrier(self(f)->inner()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return self(f)->inner()->pMethods->xShmUnmap(self(f)->inner(), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
    return self(f)->inner()->pMethods->xFetch(self(f)->inner(), off, n, pp);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return self(f)->inner()->pMethods->xUnfetch(self(f)->inner(), off, p);
}

// readOnly is consulted only here: a file opened read-write before the flag was set stays writable
// until it is reopened.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    FaultFile* file = self(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the inner
    // file has methods.
    file->base.pMethods = nullptr;
    file->flags = flags;
    int openFlags = flags;
    if (StorageFaults::instance().readOnly.load() && isStorageFile(flags) && (flags & SQLITE_OPEN_READWRITE)) {
        // What the Windows VFS falls back to when a read-write open is
        // refused: the same file read-only, and no new file at all.
        openFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // outFlags is filled in by the default VFS from the reduced flags, so SQLite learns that the
    // file came back read-only.
    const int rc = g_base->xOpen(g_base, name, file->inner(), openFlags, outFlags);
    // Depends on the inner methods, not on rc, so an inner file that still needs closing after a
    // failure gets its xClose.
    if (file->inner()->pMethods) file->base.pMethods = &g_methods;
    return rc;
}

// The rest of the VFS goes straight to the default one.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return g_base->xDelete(g_base, name, syncDir); }
// The default VFS is passed its own table, not the one received, because g_vfs leaves fields such
// as pAppData unset.
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_base->xFullPathname(g_base, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { g_base->xDlError(g_base, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_base->xDlSym(g_base, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int xSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_base->xGetLastError(g_base, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_base->xCurrentTimeInt64(g_base, t); }

}  // namespace

// The first call builds and registers the VFS. If the constructor throws, the next call tries
// again.
StorageFaults& StorageFaults::instance() {
    static StorageFaults faults;
    return faults;
}

StorageFaults::StorageFaults() {
    // This finds a module that is already loaded but does not load it, hence the exception when it
    // is absent.
    HMODULE dll = GetModuleHandleW(L"winsqlite3.dll");
    if (!dll) throw std::runtime_error("winsqlite3.dll is not loaded");
    auto find = reinterpret_cast<VfsFind>(reinterpret_cast<void*>(GetProcAddress(dll, "sqlite3_vfs_find")));
    auto reg = reinterpret_cast<VfsRegister>(reinterpret_cast<void*>(GetProcAddress(dll, "sqlite3_vfs_register")));
    if (!find || !reg) throw std::runtime_error("winsqlite3.dll has no VFS functions");
    g_base = find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which is forwarded below.
    if (!g_base || g_base->iVersion < 2) throw std::runtime_error("no default VFS");

    // Version 3 tells SQLite that the shared-memory methods (from 2) and xFetch and xUnfetch (from
    // 3) are present.
    g_methods.iVersion = 3;
    g_methods.xClose = xClose;
    g_methods.xRead = xRead;
    g_methods.xWrite = xWrite;
    g_methods.xTruncate = xTruncate;
    g_methods.xSync = xSync;
    g_methods.xFileSize = xFileSize;
    g_methods.xLock = xLock;
    g_methods.xUnlock = xUnlock;
    g_methods.xCheckReservedLock = xCheckReservedLock;
    g_methods.xFileControl = xFileControl;
    g_methods.xSectorSize = xSectorSize;
    g_methods.xDeviceCharacteristics = xDeviceCharacteristics;
    g_methods.xShmMap = xShmMap;
    g_methods.xShmLock = xShmLock;
    g_methods.xShmBarrier = xShmBarrier;
    g_methods.xShmUnmap = xShmUnmap;
    g_methods.xFetch = xFetch;
    g_methods.xUnfetch = xUnfetch;

    g_vfs.iVersion = 2;
    // Room for both parts of each file: with a 16-byte wrapper, the default VFS's object gets its
    // full size from byte 16 on.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = "haulwyn-test-faults";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // Registration comes last because SQLite may use the tables as soon as it returns. The 1 makes
    // this the default VFS; connections that are already open keep the one they started with.
    if (reg(&g_vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the fault VFS");
}

}  // namespace haulwyn::testing
