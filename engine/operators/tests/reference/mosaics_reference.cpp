// mosaics.cpp built on the reference per-pixel paths, its tile scores summed one sample at a time (a vector level
// below every real one picks the plain sums).
#include "reference_prelude.h"
#include "effect_blend.h"
#include "mp_alloc.h"
#include "resampling.h"
#include "vector_level.h"
#include <immintrin.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#define MP_GetVectorLevel() MP_VectorLevel(-1)
// Functions of the record: the record's type would make a call see both builds.
#define MP_FotoMosaikLayout ref_MP_FotoMosaikLayout
#define MP_ThemeMosaikLayout ref_MP_ThemeMosaikLayout

namespace reference {
#include "artistic/mosaics.cpp"
}

#undef MP_GetVectorLevel
#undef MP_FotoMosaikLayout
#undef MP_ThemeMosaikLayout
