#pragma once

#include "dispatch.h"
#include "mp_params.h"

#include <memory>
#include <vector>

// hdr tests run with every operator family registered (the hdr drivers call other families' drivers) and
// the engine initialised, once per process.
void EnsureHdrEngine();

// ---- Tone mappers ----------------------------------------------------------------------------------------

// The record the tone-mapping tests start from: the kit's defaults with the key's loop-step multiplier as the
// record completion makes it (17.5 x 0.65 x 0.9 = 10.2375 for the reduced keys, 11.375 for the others), rows 0 radius, 1 strength, 2 light compression, 3 and 4 at 0.5, row 5
// flat at 1, row 6 at method 0 and 100 %, row 7 empty, edge protection off; lx prepared for `key` as the run
// entry prepares it.
std::unique_ptr<MP_Params> TMRecord(const char* key, float radius, float strength = 0.5f, float licomp = 0.25f);
// lx again after row 0 or the loop step changed.
void TMPrepareWidths(const char* key, MP_Params& params);
// Row 0 for a window radius of k0 before the step rounding (unit kernel multiplier 0.5, preview scale 1).
float TMRadiusRow(int k0);

// The keyed tone mappers on the tone-mapping frame. windowed: the result depends on the neighbourhood also
// with edge protection off (the intensity tone mapper's does not).
struct TMOperator {
    const char* key;
    MP_DriverFn driver;
    bool windowed;
};
const std::vector<TMOperator>& TMKeyedOperators();

// ---- Alignment fixtures ------------------------------------------------------------------------------------

namespace alignkit {

using Image = std::vector<unsigned short>;   // interleaved RGB48
using Bitmap = std::vector<unsigned char>;

// A seeded smooth texture in 0..1 at any float position: value noise on lattices of 16 and 7 pixels with
// smooth-step interpolation, so class bitmaps of it hold blobs of a few pixels up to a few dozen.
float Texture(unsigned seed, float x, float y);

// Where pixel (x, y) of an image reads the texture.
struct Mapping {
    enum Kind { Identity, Shift, Rotate, Zoom } kind = Identity;
    float a = 0.0f, b = 0.0f;     // Shift: the offset added; Rotate: the angle in degrees; Zoom: the factor
    float cx = 0.0f, cy = 0.0f;   // Rotate and Zoom: the centre
};
// The test's own resampler: every pixel evaluates the texture at the mapped position, so a transformed
// copy is as sharp as the original. Grey: the three channels hold the same value.
Image TextureImage(int width, int height, unsigned seed, Mapping mapping = {});
inline Mapping Shifted(float dx, float dy) { return {Mapping::Shift, dx, dy}; }
// Reads the texture at c + R(-degrees)(p - c): the content turned by `degrees` about c.
inline Mapping Rotated(float degrees, float cx, float cy) { return {Mapping::Rotate, degrees, 0.0f, cx, cy}; }
// Reads the texture at c + factor (p - c).
inline Mapping Zoomed(float factor, float cx, float cy) { return {Mapping::Zoom, factor, 0.0f, cx, cy}; }

// The reference as the series builds it: the master's class bitmap (calling thread), blurred with radius 2.
Bitmap ReferenceBitmap(const Image& master, int width, int height);

// The alignment defaults of the tests: quality preset 1, MTB size 4, zoom table kind 1, smoothing on,
// weights 0.3333 / 0.3334 / 0.3333, log output off, and every search setting restored on leaving.
class AlignSettings {
public:
    AlignSettings();
    ~AlignSettings();
    AlignSettings(const AlignSettings&) = delete;
    AlignSettings& operator=(const AlignSettings&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_pSaved;
};

}   // namespace alignkit
