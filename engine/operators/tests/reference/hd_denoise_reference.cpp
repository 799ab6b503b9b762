// The HD non-local-means filter and its drivers built on the reference per-pixel paths, with tables, context
// and task block of their own (the drivers reach the workers of this build, defined before them).
#include "reference_prelude.h"

#include <memory>

// Functions whose arguments are global types would meet the product's copies through argument-dependent
// lookup: renamed, this build's copies are the only candidates.
#define MP_HDDerive ref_MP_HDDerive
#define MP_HDRadii ref_MP_HDRadii
#define MP_HDMaskDerive ref_MP_HDMaskDerive

namespace reference {
MP_HDMaskSettings MP_HDMaskDerive(const MP_Params* params);   // used by the drivers before its definition
#include "detail/hd_filter.cpp"
#include "detail/hd_denoise.cpp"
}
