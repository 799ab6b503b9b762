#pragma once

// The exposure record the fusion's 32-bit output curve (MP_ApplyOutputCurve) reads: one layout for every
// caller that turns a series into a float bitmap (the result writer, the batch window's 32-bit results).

#include <FreeImage.h>

class CExposure;
class CExposureSeries;
struct MP_ExposureRecord;

// The first active exposure of the series; null when none is active.
const CExposure* FirstActiveExposure(const CExposureSeries& series);

// Fills record (value-initialised by the caller) for bitmap: the series' size of the resolution chosen by
// preview, the first active exposure's image and its two mask planes, its exposure value, the reference
// exposure's image (null reference: that slot stays empty), the dynamics value and the bitmap. A series
// without an active exposure leaves the image slots empty, so the curve writes black.
void FillFusionRecord(MP_ExposureRecord* record, const CExposureSeries& series, bool preview,
                      const CExposure* reference, float dynamics, FIBITMAP* bitmap);
