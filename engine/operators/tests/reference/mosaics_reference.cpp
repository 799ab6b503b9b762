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

namespace reference {
#include "artistic/mosaics.cpp"
}

#undef MP_GetVectorLevel
