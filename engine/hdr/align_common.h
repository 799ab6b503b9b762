#pragma once

// What the global and the grid searches share: their buffers, the common start (bitmap of the exposure,
// degenerate thresholds, starting equality) and the common end (measure the aligned image, accept or not).
// Internal to the alignment files.

#include "align_global.h"

#include <cstddef>

namespace mp_align {

bool isGroup(int group);

// True when a grouped pass may have been cut short by a cancel.
bool cancelled(int group);

// The bitmap, scratch bitmap and work image, from the caller's work block or allocated as one block.
class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    // False when the block cannot be allocated (or its size does not fit the address space).
    bool acquire(unsigned char* work, int width, int height);

    unsigned char* bitmap = nullptr;
    unsigned char* scratch = nullptr;
    unsigned short* image = nullptr;

private:
    unsigned char* m_pOwned = nullptr;
};

// Outputs every search writes through, kept in locals until the end.
struct Equalities {
    float before = 0.0f;
    float after = 0.0f;
};

// Builds the exposure's class bitmap into ws.bitmap and blurs it with radius 2. Returns MP_SUCCESS,
// MP_OUTOFMEMORY when the bitmap cannot be built, MP_ALIGN_NOINFO for degenerate thresholds (the shift
// search also for lo = mid = hi) and MP_ALIGN_NOGAIN after a cancel.
int buildExposureBitmap(int group, const unsigned short* image, int width, int height, bool shiftSearch,
                        Workspace& ws);

// The bitmap of the work image, blurred, compared sampled with the reference. -1 when it cannot be built.
float measureWorkImage(int group, const unsigned char* reference, int width, int height, Workspace& ws);

// Accepts the aligned work image when after > e0 + minimum improvement and after >= minimum equality:
// copies it over the exposure and returns MP_SUCCESS, else MP_ALIGN_NOGAIN.
int acceptWorkImage(int group, unsigned short* image, int width, int height, float e0, float after,
                    const Workspace& ws);

// The calling thread's record of its last search (MP_AlignLastFound reads it).
MP_AlignFound& lastFound();

// radius and quality from a damaged options file: NaN and values outside 0..1 clamped into it.
float clampUnit(float v);

}   // namespace mp_align
