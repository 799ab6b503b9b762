#pragma once

// Tonal tests run with the tonal family's drivers registered and the engine initialised, once per process.
void EnsureTonalEngine();

#include "mp_tasks.h"

#include <vector>

// A driver given a null image or record answers -2, a width or height below 1 answers -99, and dst keeps its
// contents (every sample of `dst` must hold `sentinel` on entry). `src` and `record` are a valid run's.
void ExpectBadArgumentsWriteNothing(MP_DriverFn driver, int width, int height, unsigned short* src,
                                    std::vector<unsigned short>& dst, MP_Params* record, unsigned short sentinel);
