#pragma once

// CPU dispatch by kernel key.
//
// Every operator is named by a kernel key "MP_calcPixel<Name>"; its CPU driver is MP_MT_calcPixel<Name>
// (the one exception: MP_calcPixelTessaro is served by MP_MT_calcPixelBlackWhite). The dispatcher keeps
// a fixed table of 298 keys in a fixed order; each entry belongs to one operator family and has a driver
// slot that the family fills at engine initialisation through its registrar. The core library knows no
// family: a slot nobody filled answers MP_NODRIVER instead of pretending to run.
//
// Matching rule, shared with the kernel traits: a table key matches a given key when it begins with it
// (strncmp over strlen(key) characters, case-sensitive). No table key is a leading part of another, so a
// complete key matches exactly its own entry; a leading part matches several entries and an empty key
// matches all of them. Every matching entry runs, in table order; callers pass complete keys.

#include "mp_tasks.h"

#include <cstddef>
#include <cstring>

// An entry matched but its family has registered no driver for it (yet). No other engine code uses -100.
constexpr int MP_NODRIVER = -100;

// The operator family that fills an entry's driver slot (engine/operators/<family>/, hdr: engine/hdr/).
enum class MP_KernelFamily { Tonal, Neighbourhood, Curves, Detail, Hdr, Artistic, Effects, None };

// Runs the driver of every entry matching `key` on the image and returns the last driver's result,
// MP_SUCCESS when no entry matched (dst untouched). The progress span (step, offset, scale) is stored in
// MP_DriverProgressContext first, before any check, for the drivers' progress reports. A null key, src or
// dst returns MP_ZEROPOINTER and runs nothing. A driver's failure code is returned unchanged. An entry
// with an empty slot counts as a driver returning MP_NODRIVER (dst untouched; one line naming the key is
// logged while the log flag is set). Byte counts and the record are handed to the drivers unchanged.
// Every driver starts from the random generator's start state (MP_ResetRandomSeeds): a driver that reads
// the global seed (AddGrain) gives the same picture whatever ran before it.
int MP_UI_CalcKernelCPU(const char* key, int width, int height, unsigned short* src, unsigned short* dst,
                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params, int progressStep,
                        float progressOffset, float progressScale);

// Fills (or with a null fn empties) the slot of exactly `key`. False, and nothing changes, for a key
// that is not a complete key of the table (a leading part included): a typo in a family's registration.
bool MP_RegisterDriver(const char* key, MP_DriverFn fn);
// The driver in the slot of exactly `key`; null for an empty slot or a key not in the table.
MP_DriverFn MP_GetDriver(const char* key);

// A family's one registration point: it calls MP_RegisterDriver for each of its keys.
using MP_DriverRegistrar = void (*)();
// A registrar added before engine initialisation runs when MP_UI_Init calls MP_RunDriverRegistrars;
// one added after that runs at once. Each added registrar runs exactly once.
void MP_AddDriverRegistrar(MP_DriverRegistrar registrar);
// Runs the registrars that have not run yet; from then on added registrars run at once. MP_UI_Init
// calls it before it builds its sample images (the fractal sample needs its family's driver).
void MP_RunDriverRegistrars();

// The table in its order: 298 entries, index 0..297.
int MP_GetKernelKeyCount();
const char* MP_GetKernelKey(int index);             // null outside 0..297
MP_KernelFamily MP_GetKernelFamily(int index);      // None outside 0..297

// The matching rule above: tableKey begins with key, keyLength = strlen(key). Both non-null.
inline bool MP_KernelKeyMatches(const char* tableKey, const char* key, size_t keyLength)
{
    return std::strncmp(tableKey, key, keyLength) == 0;
}
