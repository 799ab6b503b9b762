#pragma once

// Area-average scaling of a one-channel 16-bit plane (the exposures' weight maps after a crop).
//
// The rectangle x0..x1 x y0..y1 of src (trunc(srcWidth) values per row) is scaled into dst
// (trunc(outStride) values per row, outWidth x outHeight written). Steps fx = (x1 - x0) / outWidth and
// fy = (y1 - y0) / outHeight are single precision; output row i averages the source rows
// trunc(y0) + trunc(fy * i) -/+ trunc(fy * 0.5), limited to the plane, columns likewise. Source values are
// read as signed 16-bit numbers; the box sum times the float 1 / (box size) is truncated to 16 bits.
// A null pointer or an output side that is not positive writes nothing.
void MP_ScaleGrey16(float outWidth, float outHeight, float outStride, float srcWidth, float srcHeight, float x0,
                    float y0, float x1, float y1, const unsigned short* src, unsigned short* dst);
