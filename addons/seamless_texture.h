#pragma once

// Seamless user textures: any image file becomes a 1024 x 1024 texture whose left edge continues its right
// edge and whose top edge continues its bottom edge, so the selective painter's texture masks can repeat it
// without visible seams.
//
// Shared by the steps below: pictures are 1024 x 1024 interleaved RGB48 without padding, rows top-down
// (kSeamlessPixels samples each); A holds the texture, B is scratch of the same size. Blends use 14-bit
// weights (16384 = 1.0) on unsigned 32-bit products, shifted down by 14 (truncated). GUI thread only; the
// stencil search and the soft-contrast runs start their own engine tasks.

#include "texture_slots.h"

#include "engine/core/mp_params.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

constexpr int kSeamlessSide = kUserTextureSide;
constexpr std::size_t kSeamlessPixels = std::size_t(kSeamlessSide) * kSeamlessSide;
constexpr std::size_t kSeamlessSamples = kSeamlessPixels * 3;
constexpr int kSeamlessCancelled = -11;

// The edge-matching method; the numbers are the ones the log line names.
enum class ESeamlessMethod { None = 0, Symmetrie = 1, Radial = 2, StencilCopy = 3 };

// Structure sizes of the stencil copy, as fractions of the texture side.
constexpr float kStructureVeryFine = 0.03f;
constexpr float kStructureFine = 0.06f;
constexpr float kStructureCoarse = 0.1f;

using SeamlessProgress = std::function<void(float)>;

// dst = src moved by half the side along the chosen axes, wrapping round: dst[(y + 512) mod 1024][(x + 512)
// mod 1024] = src[y][x] with both set; vertical only moves rows, horizontal only columns. Twice restores src.
// src and dst must differ.
void ShiftHalf(const unsigned short* src, unsigned short* dst, bool horizontal, bool vertical);

// The mirror-blend weight of each position along one axis: W(p) = trunc((0.5 + 0.5 sqrt t) 16384) with t = p
// / 512 up to 511 and 1 - (p - 512) / 512 from 512 on, in single precision; 8192 at 0, 16384 at 512.
std::array<unsigned, kSeamlessSide> SymmetrieWeights();

// Blends each half of A with its mirror image: rows into B, then (after progress 0.6) columns back into A.
void ApplySymmetrie(unsigned short* A, unsigned short* B, const SeamlessProgress& progress = {});

// Blends A from its centre outwards with A shifted by half (left in B): the disc of radius 256 keeps A, beyond
// 512 the shifted copy is taken, and along the axes A reaches further than along the diagonals.
void ApplyRadial(unsigned short* A, unsigned short* B);

// Stencils in the stencil engine's relative form: target centre, radius and the source centre the search
// found (-1 until found, which the apply step skips).
struct SSeamStencils
{
    std::vector<float> dstx, dsty, radius, srcx, srcy;
    int count() const { return int(dstx.size()); }
};

// The 2n targets that cover the two seam lines through the middle of a half-shifted picture, for structure
// size E: n = min(100, trunc(1.5 / E * 0.5)); stencil 2k at (0.5 + o, t), 2k + 1 at (t, 0.5 - o), all of
// radius E, t running from 0.8 E to 1 - 0.8 E, the offset o zigzagging (sign by parity) and widest in the
// middle. Sources start at -1.
SSeamStencils SeamStencils(float E);

// Covers the seams with soft circles copied from elsewhere in the picture: the middle seams of the half-shifted
// picture, then the middles of the top/bottom and the left/right edge. Progress 0.5, rising to 0.78 over the
// first pass's searches, then 0.79 and 0.8. A target whose search finds no source (or fails) stays uncovered
// and the method goes on.
void ApplyStencilCopy(unsigned short* A, unsigned short* B, float E, const SeamlessProgress& progress = {});

// The soft-contrast record of brightness-matching pass k (0..4): smoothing 1 - k / 5, strength 0.46, a flat
// mask curve at 1, normal layer at full opacity, the engine's luminance weights, kernel exponent and loop step.
MP_Params BrightnessMatchingRecord(int pass);

// Evens out large-scale brightness: five soft-contrast runs in place on A, in panorama mode (the engine's mode
// is put back on every return). The first run result other than 0 stops the matching and is returned.
int MatchBrightness(unsigned short* A);

// What making a seamless texture needs around it, so it runs without a main window.
struct SSeamlessTextureServices
{
    UserTextureContext context;
    // The image open dialog; an empty answer means none was chosen.
    std::function<QString()> openImageFileName;
    // Replaces the style markers of a style sheet by the interface style's values; unset: the sheet as given.
    std::function<QString(const QString&)> resolveStyleSheet;
};

// Makes a seamless texture from the image file (asking for one when fileName is empty) and stores it in user
// slot `slot`, after asking for the method, the structure size (stencil copy only) and brightness matching.
// 0: written and user slots reloaded; -10 slot outside 800..863 (nothing asked); -8 no file name; -11 a
// question cancelled (no file touched); -1 the image could not be loaded or the slot file not written (the
// old file stays); -2 no memory for the working pictures.
int CreateSeamlessTexture(const SSeamlessTextureServices& services, QString fileName, int slot);
