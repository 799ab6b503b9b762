/*
 * Reference composite of one layer k of an MP_SPEffectParams into its 16-bit RGB destination, plus
 * a fill for mask index tables. Geometry maps each destination pixel to image coordinates from the
 * layer's zoom, aspect and scroll. The driver walks a rectangle and reads the mask through
 * caller-given column and row indices. It samples the image bilinearly, wrapping when tiling, and
 * curves each channel through the shared table. It then blends by mask times intensity, either
 * linearly or through a layer method.
 */
#include "sp_composite_reference.h"

#include "sp_composite.h"
#include "sp_effects.h"
#include "sp_tables.h"

#include "layer_methods.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace reference {
namespace {

struct Geometry {
    float sx, sy, hx, hy;
    float invW, H, Wm, Hm;

    Geometry(const MP_SPEffectParams& p, int k)
    {
        // Zoom acts as a fifth power: zoom 2 gives z=32, so q=1/32 and the mapped coordinates move
        // 32 times slower across the destination.
        const float z = std::pow(p.fComZoom[k], 5.0f);
        const float q = 1.0f / z;
        const float a = MP_SPCompositeAspect(&p, k);
        sx = q * a;
        sy = q / a;
        hx = 0.5f * sx * p.fComScrollH[k];
        hy = 0.5f * sy * p.fComScrollV[k];
        invW = 1.0f / static_cast<float>(p.iWidth);
        H = static_cast<float>(p.iHeight);
        Wm = static_cast<float>(p.iMaskWidth);
        Hm = static_cast<float>(p.iMaskHeight);
    }
    // Centres the normalised row on 0.5, scales it by sy and shifts it by hy; with y=H/2 and no
    // scroll this gives Hm*0.5, the middle row.
    float row(int y) const { return Hm * (0.5f + sy * (static_cast<float>(y) / H - 0.5f) - hy); }
    float column(int x) const { return Wm * (0.5f + sx * (static_cast<float>(x) * invW - 0.5f) - hx); }
    bool rowInside(float fy) const { return fy >= 0.0f && fy <= Hm - 1.0f; }
    bool columnInside(float fx) const { return fx >= 0.0f && fx <= Wm - 1.0f; }
};

// w is a 14-bit weight, and the destination keeps 16383-w of it; curved 65535 at w=16383 over px 0
// gives 65531.
void blendPlain(unsigned short* px, const std::uint32_t* curved, std::uint32_t w)
{
    for (int ch = 0; ch < 3; ++ch)
        px[ch] = static_cast<unsigned short>((curved[ch] * w + (16383u - w) * px[ch]) >> 14);
}

void blendLayer(unsigned short* px, const std::uint32_t* curved, std::uint32_t w, int method)
{
    const MP_Color3f base{px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f};
    const MP_Color3f blend{curved[0] / 65535.0f, curved[1] / 65535.0f, curved[2] / 65535.0f};
    const MP_Color3f res = MP_calcLayerMethod(base, blend, method);
    const float resChannels[3] = {res.r, res.g, res.b};
    const float baseChannels[3] = {base.r, base.g, base.b};
    for (int ch = 0; ch < 3; ++ch) {
        const float r = resChannels[ch];
        // Layer methods may leave [0,1], so the result is clamped before returning to 16 bits.
        const float clamped = r > 0.0f ? (r < 1.0f ? r : 1.0f) : 0.0f;
        const auto top = std::uint32_t(static_cast<int>(clamped * 65535.0f));
        const auto under = std::uint32_t(static_cast<int>(baseChannels[ch] * 65535.0f));
        px[ch] = static_cast<unsigned short>((top * w + under * (16383u - w)) >> 14);
    }
}

}   // namespace

void ref_MP_CalcSPComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1,
                            const int* columns, const int* rows)
{
    const MP_SPEffectParams& p = *params;
    const float intensity = MP_SPEffectiveIntensity(p.fComIntensity[k]);
    // The negated test also returns on a NaN intensity.
    if (!(intensity > 0.0f))
        return;
    // Intensity in 14-bit fixed point: 0.5 gives S=8192, and a full mask of 65535 then yields
    // w=(65535*8192)>>16=8191.
    const std::uint32_t S = static_cast<std::uint32_t>(static_cast<int>(intensity * 16384.0f));
    const int method = p.iComLayerFX[k];
    const int* table = MP_SPSharedTable();
    const Geometry g(p, k);
    const bool tiling = p.bComTiling[k] != 0;
    const unsigned short* mask = p.pComMask[k];
    const unsigned short* image = p.pComImage[k];
    for (int y = Y0; y < Y1; ++y) {
        const float fy = g.row(y);
        // Without tiling, rows mapped outside the image leave the destination untouched.
        if (!tiling && !g.rowInside(fy))
            continue;
        // The mask is read at caller-supplied indices, independent of the fx/fy used for the
        // image.
        const unsigned short* maskRow = mask + std::size_t(rows[y]) * std::size_t(p.iMaskWidth);
        unsigned short* row = p.pDest + std::size_t(y) * std::size_t(p.iWidth) * 3;
        for (int x = X0; x < X1; ++x) {
            const std::uint32_t m = maskRow[columns[x]];
            if (m == 0)
                continue;
            const float fx = g.column(x);
            int fetched[3];
            if (tiling) {
                MP_tex2D16intBilinearSeemlessRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0],
                                                 &fetched[1], &fetched[2]);
            } else {
                if (!g.columnInside(fx))
                    continue;
                MP_tex2D16intBilinearRGB(fx, fy, p.iMaskWidth, p.iMaskHeight, image, &fetched[0], &fetched[1],
                                         &fetched[2]);
            }
            std::uint32_t curved[3];
            for (int ch = 0; ch < 3; ++ch)
                curved[ch] = std::uint32_t(table[fetched[ch] & 0xFFFF]);
            const std::uint32_t w = (m * S) >> 16;
            if (method <= 0)
                blendPlain(row + std::size_t(x) * 3, curved, w);
            else
                blendLayer(row + std::size_t(x) * 3, curved, w, method);
        }
    }
}

// Fills table[i] with floor(maskSize*i/outSize), clamped to the mask; maskSize 3 and outSize 4
// give 0,0,1,2.
void ref_MP_SPFillMaskLookup(int* table, int outSize, int maskSize)
{
    const long double scale = static_cast<long double>(unsigned(maskSize));
    for (int i = 0; i < outSize; ++i) {
        const long double v =
            scale * static_cast<long double>(unsigned(i)) / static_cast<long double>(unsigned(outSize));
        table[i] = std::clamp(static_cast<int>(v), 0, maskSize - 1);
    }
}

}   // namespace reference
