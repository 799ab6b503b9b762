// Bubble spheres, air and soap bubbles: cell size, shading and occlusion, uncovered pixels; the scattering
// operators' draws and order, sprite sampling (the soap sprite upside down), missing sprites, panorama,
// radius 0; and the six sprites the texture generator draws.

#include "artistic.h"

#include "artistic_test_support.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "operator_list_test_support.h"
#include "texture_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Bubbles : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    static std::unique_ptr<MP_Params> record(const char* key)
    {
        return ArtisticListRecord(oplist::definitionOf(oplist::operatorList(), key));
    }
    opkit::SettingsGuard guard;
};

// ---- Bubble spheres ------------------------------------------------------------------------------------

// The sphere colour of one channel for a cell average a (Struktur 0) at offset (dx, dy) on a bubble of radius
// R, cell c, light L.
unsigned short sphereValue(float a, float dx, float dy, float R, float c, const float L[3])
{
    const float h = 1.0f - std::sqrt(dx * dx + dy * dy) / (R + 0.001f);
    const float z = std::sqrt(h);
    const float nx = dx / c, ny = dy / c;
    const float L2 = L[0] * L[0] + L[1] * L[1] + L[2] * L[2];
    const float d = (nx * L[0] + ny * L[1] + z * L[2]) / (std::sqrt(nx * nx + ny * ny + z * z) * L2);
    float f = d * d;
    f = f * f;
    f = f * f;
    f = f * f;
    f = f + z;
    return MP_FloatToUShort(std::min(1.0f, a * f));
}

TEST_F(Bubbles, CellSize)
{
    int c = 0;
    EXPECT_EQ(MP_BubbleCellSize(0.25f, 64, 64, &c), 3.8f);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(MP_BubbleCellSize(1.0f, 40, 20, &c), 4.0f);
    EXPECT_EQ(c, 4);
    MP_BubbleCellSize(-100.0f, 64, 64, &c);   // from a file: still a cell of one pixel at least
    EXPECT_EQ(c, 1);
}

TEST_F(Bubbles, BlackStaysBlackAndUncoveredPixelsAreBlack)
{
    auto p = record("MP_calcPixelBubble");
    const Image black = Uniform(31, 23, {0, 0, 0});
    EXPECT_EQ(RunChecked(MP_GetDriver("MP_calcPixelBubble"), *p, black, 31, 23), black);
    // Dark grey: bubbles of about 0.7 px leave the cell corners uncovered, and those are black.
    const Image grey = Uniform(64, 64, {1000, 1000, 1000});
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelBubble"), *p, grey, 64, 64);
    EXPECT_EQ(PixelAt(out, 64, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(out, 64, 3, 3), (Rgb{0, 0, 0}));
    EXPECT_NE(PixelAt(out, 64, 1, 1), (Rgb{0, 0, 0}));   // a centre
}

TEST_F(Bubbles, StructureChoosesCellAverageOrOwnPixel)
{
    // Light straight above the centre: at a cell centre h = 1, z = 1, d = 1 and f = 2.
    const int W = 64, H = 64;
    const Image src = Noise(W, H, 50u);
    for (float structure : {0.0f, 1.0f}) {
        SCOPED_TRACE(structure);
        auto p = record("MP_calcPixelBubble");
        p->p[1][0] = structure;
        p->p[2][0] = 0.5f;
        p->p[2][1] = 0.5f;
        const Image out = RunChecked(MP_GetDriver("MP_calcPixelBubble"), *p, src, W, H);
        for (int y0 = 0; y0 + 3 <= H; y0 += 3)
            for (int x0 = 0; x0 + 3 <= W; x0 += 3) {
                const Rgb own = PixelAt(src, W, x0 + 1, y0 + 1);
                for (int k = 0; k < 3; ++k) {
                    std::uint64_t sum = 0;
                    for (int y = y0; y < y0 + 3; ++y)
                        for (int x = x0; x < x0 + 3; ++x) sum += PixelAt(src, W, x, y)[k];
                    const float a = float(double(sum) / 9.0) * (1.0f / 65535.0f);
                    const float v = structure == 0.0f ? a : MP_UShortToFloat(own[k]);
                    ASSERT_EQ(PixelAt(out, W, x0 + 1, y0 + 1)[k], MP_FloatToUShort(std::min(1.0f, v * 2.0f)))
                        << x0 << "," << y0 << " channel " << k;
                }
            }
    }
}

TEST_F(Bubbles, HigherSurfaceWinsAndTheEarlierBubbleKeepsATie)
{
    // 40 x 20 at "Raster" 1: g = 4, c = 4. Pixel (4, 2) lies 2 px from the centres (2, 2) and (6, 2) of the
    // first two cells; the light from the right shades the two spheres' sides differently there.
    const int W = 40, H = 20;
    const float L[3] = {0.5f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        unsigned short left, right;
        bool leftWins;
    };
    const Case cases[] = {
        {"equal spheres: a tie, the first drawn stays", 32768, 32768, true},
        {"a brighter right cell: its higher surface", 32768, 65535, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image src = Uniform(W, H, {c.left, c.left, c.left});
        for (int y = 0; y < 4; ++y)
            for (int x = 4; x < 8; ++x) SetPixel(src, W, x, y, {c.right, c.right, c.right});
        auto p = record("MP_calcPixelBubble");
        p->p[0][0] = 1.0f;
        p->p[1][0] = 0.0f;
        p->p[2][0] = 1.0f;
        p->p[2][1] = 0.5f;
        const Image out = RunChecked(MP_GetDriver("MP_calcPixelBubble"), *p, src, W, H);
        const float aL = MP_UShortToFloat(c.left), aR = MP_UShortToFloat(c.right);
        const float RL = (aL + aL + aL + 0.5f) * 0.3333f * 4.0f, RR = (aR + aR + aR + 0.5f) * 0.3333f * 4.0f;
        const unsigned short fromLeft = sphereValue(aL, 2.0f, 0.0f, RL, 4.0f, L);
        const unsigned short fromRight = sphereValue(aR, -2.0f, 0.0f, RR, 4.0f, L);
        ASSERT_NE(fromLeft, fromRight) << "the fixture cannot tell the spheres apart";
        EXPECT_EQ(PixelAt(out, W, 4, 2)[0], c.leftWins ? fromLeft : fromRight);
    }
}

TEST_F(Bubbles, GeometrySetsKeepTheSourceOutsideAndTheSpheresInside)
{
    const int W = 16, H = 12;
    const Image src = Noise(W, H, 55u);
    auto plain = record("MP_calcPixelBubble");
    const Image spheres = RunChecked(MP_GetDriver("MP_calcPixelBubble"), *plain, src, W, H);
    auto p = record("MP_calcPixelBubble");
    const float centred[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    const float corner[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f};
    std::memcpy(p->p[4], centred, sizeof centred);
    std::memcpy(p->p[5], corner, sizeof corner);
    const Image out = RunChecked(MP_GetDriver("MP_calcPixelBubble"), *p, src, W, H);
    ASSERT_EQ(MP_calcGeometrySets(W, H, 4, p.get()), MP_SUCCESS);   // the weights the run saw
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float g = MP_calcGeometryMethodOpacity(x, y, W, H, 4, p.get());
            const Rgb s = PixelAt(src, W, x, y);
            if (g <= 0.0f) {
                ++outside;
                ASSERT_EQ(PixelAt(out, W, x, y), (Rgb{storeOf(s[0]), storeOf(s[1]), storeOf(s[2])})) << x << "," << y;
            } else if (g == 1.0f) {   // full weight: the sphere as drawn without sets
                ++inside;
                ASSERT_EQ(PixelAt(out, W, x, y), PixelAt(spheres, W, x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

TEST_F(Bubbles, SphereProgressEveryEightCellRows)
{
    auto p = record("MP_calcPixelBubble");   // on 8 x 450: g = 3.1, c = 3, a report every 24 rows
    const std::vector<float> got = ReportedProgress("MP_calcPixelBubble", *p, 8, 450);
    std::vector<float> want;
    for (int y0 = 0; y0 < 450; y0 += 24) want.push_back(float(y0) / 450.0f);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

// ---- Air and soap bubbles ------------------------------------------------------------------------------------

// Slots 40 .. 45 hold 16 x 16 sprites for the length of a test: a white disc with a dark rim, each slot a little
// different, and (asymmetric) the upper half brighter than the lower one in the red channel.
class Sprites {
public:
    Sprites()
    {
        for (int k = 0; k < 6; ++k) {
            const unsigned slot = 40u + unsigned(k);
            MP_AllocTexture(slot, 16, 16, 6, 0);
            auto* t = static_cast<unsigned short*>(MP_GetTextureData(slot));
            EXPECT_NE(t, nullptr);
            if (!t) continue;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f);
                    const unsigned short v = d < 5.0f ? 60000 : (d < 7.5f ? 100 : 0);
                    unsigned short* p = t + (y * 16 + x) * 3;
                    p[0] = static_cast<unsigned short>(y < 8 ? v : v / 4);
                    p[1] = static_cast<unsigned short>(v - 1000 * k * (v > 1000));
                    p[2] = v;
                }
        }
    }
    ~Sprites()
    {
        for (unsigned slot = 40; slot < 46; ++slot) MP_FreeTexture(slot);
    }
};

// The picture the scattering operators give on the plain side: the bubbles of MP_ScatterBubbles drawn with the
// sprite sampling written out here.
Image scatteredPicture(const MP_Params& params, bool soap, const Image& src, int W, int H, bool panorama,
                        bool upsideDown)
{
    std::vector<MP_ScatteredBubble> bubbles(1000);
    int count = 0;
    MP_ScatterBubbles(&params, soap, 16, bubbles.data(), &count);
    const int I = int(params.p[2][0] * 16383.0f);
    Image out = src;
    for (int n = 0; n < count; ++n) {
        const MP_ScatteredBubble& b = bubbles[std::size_t(n)];
        const int R = b.radius;
        if (R < 1) continue;
        const auto* tex = static_cast<const unsigned short*>(MP_GetTextureData(unsigned(b.slot)));
        const float sx = 7.0f / float(R), sy = 7.0f / float(R);
        const int cx = int(b.x * float(W)), cy = int(b.y * float(H));
        for (int yy = cy - R; yy <= cy + R; ++yy) {
            if (yy < 0 || yy >= H) continue;
            for (int xx = cx - R; xx <= cx + R; ++xx) {
                int col = xx;
                if (panorama) col = ((xx % W) + W) % W;
                else if (xx < 0 || xx >= W) continue;
                const int tx = int(float(xx - cx) * sx) + 8;
                const int ty = upsideDown ? 16 - int(float(yy - cy) * sy) - 8 - 1 : int(float(yy - cy) * sy) + 8;
                if (tx < 0 || tx >= 16 || ty < 0 || ty >= 16) continue;
                const unsigned short* t = tex + (ty * 16 + tx) * 3;
                Rgb v = PixelAt(out, W, col, yy);
                if (soap) {
                    for (int k = 0; k < 3; ++k) v[k] = static_cast<unsigned short>(std::min(65535, v[k] + ((t[k] * I) >> 14)));
                } else {
                    const int lum = (t[0] + 2 * t[1] + t[2]) >> 2;
                    if (lum <= 128) continue;
                    for (int k = 0; k < 3; ++k) v[k] = static_cast<unsigned short>(std::min(65535, v[k] + ((lum * I) >> 14)));
                }
                SetPixel(out, W, col, yy, v);
            }
        }
    }
    return out;
}

TEST_F(Bubbles, ScatteredDrawsFollowTheirOrder)
{
    // The first three bubbles from the generator written out: air x, y, vx, vy, steps, size, sprite; soap x, y,
    // size, sprite.
    for (bool soap : {false, true}) {
        SCOPED_TRACE(soap ? "soap" : "air");
        auto p = record(soap ? "MP_calcPixelSoapBubbles" : "MP_calcPixelAirBubbles");
        std::vector<MP_ScatteredBubble> got(1000);
        int count = 0;
        MP_ScatterBubbles(p.get(), soap, 128, got.data(), &count);
        EXPECT_EQ(count, int((0.99f * 0.495f + 0.01f) * 1000.0f));
        opkit::RandomOracle r(soap ? 0x86315279u : 0x12345678u);
        const float k = 0.99f * (soap ? 0.8f : 0.495f) + 0.01f;
        const float e = soap ? 0.85f : 0.05f;
        for (int n = 0; n < 3; ++n) {
            float x = (float(r.next() & 0x7FF) / 2047.0f - 0.5f) * e + 0.5f;
            float y = (float(r.next() & 0x7FF) / 2047.0f - 0.5f) * e + 0.5f;
            if (!soap) {
                float vx = (float(r.next() & 0x7FF) / 2047.0f - 0.5f) * 0.002f;
                float vy = (float(r.next() & 0x7FF) / 2047.0f + 0.1f) * 0.001f;
                const int steps = r.next() & 0xFF;
                for (int s = 0; s < steps; ++s) {
                    x += vx;
                    y -= vy;
                    vx *= 0.99f;
                    vy += 0.0001f;
                }
            }
            const float size = float(r.next() & 0xFF) / 256.0f * k * 1.0f * 128.0f;
            const int slot = 40 + r.next() % 6;
            EXPECT_EQ(got[std::size_t(n)].x, x) << n;
            EXPECT_EQ(got[std::size_t(n)].y, y) << n;
            EXPECT_EQ(got[std::size_t(n)].radius, int(soap ? 2.0f * size : size)) << n;
            EXPECT_EQ(got[std::size_t(n)].slot, slot) << n;
        }
    }
}

TEST_F(Bubbles, SpritesAddedAsEachOperatorAddsThem)
{
    const Sprites sprites;
    const int W = 70, H = 50;
    const Image src = Noise(W, H, 51u);
    for (bool soap : {false, true}) {
        SCOPED_TRACE(soap ? "soap, upside down" : "air");
        const char* key = soap ? "MP_calcPixelSoapBubbles" : "MP_calcPixelAirBubbles";
        auto p = record(key);
        p->p[0][0] = 0.02f;   // a few dozen bubbles
        p->p[1][0] = 0.5f;
        p->p[2][0] = 1.0f;    // "Intensität" 1
        p->p[3][0] = 0.6f;
        const Image want = scatteredPicture(*p, soap, src, W, H, false, soap);
        ASSERT_NE(want, src);
        EXPECT_EQ(RunChecked(MP_GetDriver(key), *p, src, W, H), want);
        EXPECT_EQ(RunChecked(MP_GetDriver(key), *p, src, W, H), want) << "a second run differs";
        // The soap sprite the right way up would give another picture: the flip shows.
        if (soap) {
            EXPECT_NE(scatteredPicture(*p, true, src, W, H, false, false), want);
        }
        p->p[2][0] = 0.0f;
        EXPECT_EQ(RunChecked(MP_GetDriver(key), *p, src, W, H), src) << "Intensität 0";
    }
}

// Without all six sprites there is nothing to draw: the run fails and writes nothing, blended or not, rather
// than passing the picture through as if it had worked.
TEST_F(Bubbles, MissingSpriteFailsAndRadiusZeroDrawsNothing)
{
    const int W = 40, H = 30;
    const Image src = Noise(W, H, 52u);
    for (const char* key : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles"}) {
        SCOPED_TRACE(key);
        auto p = record(key);
        p->p[2][0] = 1.0f;
        for (unsigned emptied : {40u, 43u, 45u}) {
            SCOPED_TRACE(emptied);
            const Sprites sprites;
            MP_FreeTexture(int(emptied));
            opkit::ExpectMissingTextureFailure(MP_GetDriver(key), *p, src, W, H);
            p->p[5][1] = 50.0f;   // through the blend (opacity 50 %)
            opkit::ExpectMissingTextureFailure(MP_GetDriver(key), *p, src, W, H);
            p->p[5][1] = 0.0f;
        }
        {
            const Sprites sprites;
            const opkit::InstalledTexture eightBit(43, 128, 128, 3, 200);   // another layout is no sprite
            opkit::ExpectMissingTextureFailure(MP_GetDriver(key), *p, src, W, H);
        }
        const Sprites sprites;
        auto q = record(key);
        q->p[1][0] = 0.0f;   // "Größe" 0: every radius truncates to 0
        q->p[2][0] = 1.0f;
        EXPECT_EQ(RunChecked(MP_GetDriver(key), *q, src, W, H), src) << "radius 0";
    }
}

TEST_F(Bubbles, WithoutTheEffectImageOnlyTheUnblendedRunDrawsInPlace)
{
    const Sprites sprites;
    const int W = 40, H = 30;
    const Image src = Noise(W, H, 54u);
    for (bool soap : {false, true}) {
        SCOPED_TRACE(soap ? "soap" : "air");
        const char* key = soap ? "MP_calcPixelSoapBubbles" : "MP_calcPixelAirBubbles";
        auto p = record(key);
        p->p[2][0] = 1.0f;
        const Image want = scatteredPicture(*p, soap, src, W, H, false, soap);
        ASSERT_NE(want, src);
        // Without a blend the bubbles go straight into the destination: the same picture.
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        Image out(src.size(), 0x5A5A);
        Image in = src;
        EXPECT_EQ(MP_GetDriver(key)(W, H, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(out, want);
        // With one (opacity 50 %) the blend cannot be kept: a failure, nothing written.
        p->p[5][1] = 50.0f;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, 0);
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(MP_GetDriver(key)(W, H, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(dst.untouched());
    }
}

TEST_F(Bubbles, PanoramaWrapsBubblesAcrossTheSides)
{
    const Sprites sprites;
    const int W = 60, H = 40;
    const Image src = Uniform(W, H, {5000, 5000, 5000});
    auto p = record("MP_calcPixelSoapBubbles");
    p->p[2][0] = 1.0f;
    p->p[3][0] = 0.0f;    // every bubble at the emitter
    p->p[4][0] = 0.99f;   // at the right edge
    p->p[0][0] = 0.0f;
    for (int panorama : {0, 1}) {
        SCOPED_TRACE(panorama);
        MP_UI_SetPanoramaMode(panorama);
        const Image out = RunOutOfPlace(MP_GetDriver("MP_calcPixelSoapBubbles"), *p, src, W, H);
        EXPECT_EQ(out, scatteredPicture(*p, true, src, W, H, panorama != 0, true));
        bool leftTouched = false;
        for (int y = 0; y < H; ++y) leftTouched = leftTouched || PixelAt(out, W, 0, y) != PixelAt(src, W, 0, y);
        EXPECT_EQ(leftTouched, panorama != 0);
    }
}

TEST_F(Bubbles, ShippedSpritesInTheSlots)
{
    std::vector<const texturegen::TextureRecipe*> recipes;
    for (const texturegen::TextureRecipe& r : texturegen::textureList())
        for (int k = 1; k <= 6; ++k)
            if (std::string(r.fileName) == "2d_bubble" + std::to_string(k) + ".dat") recipes.push_back(&r);
    ASSERT_EQ(recipes.size(), 6u);
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        const texturegen::TextureRecipe& r = *recipes[k];
        EXPECT_EQ(r.width, 128);
        EXPECT_EQ(r.height, 128);
        const texturegen::Pixels px = texturegen::render(r);
        // Black outside the bubble (the corners), bright somewhere inside.
        EXPECT_EQ(px[0], 0);
        EXPECT_GT(*std::max_element(px.begin(), px.end()), 30000);
        MP_AllocTexture(40u + unsigned(k), r.width, r.height, 6, 0);
        std::memcpy(MP_GetTextureData(40u + unsigned(k)), px.data(), px.size() * 2);
    }
    const int W = 160, H = 120;
    const Image src = Noise(W, H, 53u);
    for (const char* key : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles"}) {
        SCOPED_TRACE(key);
        auto p = record(key);
        const Image out = RunChecked(MP_GetDriver(key), *p, src, W, H);
        EXPECT_NE(out, src);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_GE(out[i], src[i]) << "a bubble only brightens";
    }
    for (unsigned slot = 40; slot < 46; ++slot) MP_FreeTexture(slot);
}

}   // namespace
