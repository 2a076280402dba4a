/*
 * Registers a wrapping SQLite VFS as the default. It forwards every call to the former default,
 * except that a write through a file opened while its path matched g_target raises SIGKILL.
 * killAtFirstWriteTo installs the layer once and sets the target; xOpen marks each file when it
 * opens, and xWrite checks the mark. Each file object of the layer is a File head followed
 * directly by the wrapped VFS's own file object, and szOsFile reserves room for both.
 */
#include "KillAtWrite.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <mutex>

namespace {

// SQLite's own layer, wrapped: every file is SQLite's file behind a small head of ours.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer;
std::mutex g_mutex;
QByteArray g_target;  // the path whose first write kills, empty when none

// Starts with sqlite3_file so SQLite can treat it as one; real() points just past this struct,
// where the wrapped VFS's file object lives.
struct File {
    sqlite3_file base;
    bool target;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* file(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return file(f)->real();
}
const sqlite3_io_methods* methods(sqlite3_file* f) {
    return real(f)->pMethods;
}

int xClose(sqlite3_file* f) {
    return methods(f)->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return methods(f)->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The mark is set only at open, so a file opened before the target was named never kills.
    if (file(f)->target) {
        std::lock_guard lock(g_mutex);
        // The kill also needs the target still set, read under the same lock killAtFirstWriteTo
        // writes it with.
        if (!g_target.isEmpty())
            raise(SIGKILL);
    }
    return methods(f)->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return methods(f)->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return methods(f)->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return methods(f)->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return methods(f)->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return methods(f)->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return methods(f)->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return methods(f)->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return methods(f)->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return methods(f)->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return methods(f)->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methods(f)->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    methods(f)->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return methods(f)->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return methods(f)->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return methods(f)->xUnfetch(real(f), offset, page);
}

// Version 3, so SQLite also uses the shared-memory and fetch entries, each forwarded unchanged.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* head = file(f);
    // Methods are installed only when the real open left the inner file with methods, so SQLite
    // calls xClose through this layer exactly when the inner file needs closing.
    head->base.pMethods = nullptr;
    {
        std::lock_guard lock(g_mutex);
        // Compares the exact path bytes SQLite passes; a null name (a temporary file) never
        // matches.
        head->target = name && !g_target.isEmpty() && g_target == name;
    }
    const int rc = g_real->xOpen(g_real, name, head->real(), flags, outFlags);
    if (head->real()->pMethods)
        head->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

void killAtFirstWriteTo(const QString& path) {
    std::lock_guard lock(g_mutex);
    if (!g_real) {
        // The default VFS at the first call becomes the wrapped one; g_layer copies all its
        // entries and replaces only the size, name and xOpen.
        g_real = sqlite3_vfs_find(nullptr);
        g_layer = *g_real;
        g_layer.szOsFile = int(sizeof(File)) + g_real->szOsFile;
        g_layer.zName = "kill-at-write";
        g_layer.xOpen = xOpen;
        // The 1 makes the layer the default, so connections opened after this go through it.
        sqlite3_vfs_register(&g_layer, 1);
    }
    // SQLite names a file by its full path with links resolved.
    const QFileInfo info(path);
    // A file not yet present is named from its resolved folder plus its name: with /tmp/link
    // pointing to /data, /tmp/link/x.db gives /data/x.db.
    const QString canonical = info.exists() ? info.canonicalFilePath()
                                            : QFileInfo(info.absolutePath()).canonicalFilePath() +
                                                  QLatin1Char('/') + info.fileName();
    g_target = QFile::encodeName(canonical);
}
