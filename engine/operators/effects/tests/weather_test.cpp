// The rain and the snow through their drivers and the dispatcher.

#include "scatter_test_support.h"

#include "dispatch.h"
#include "effects.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using scatter::kSetAroundCentre;
using scatter::RefusalsLeaveThePicture;
using scatter::RunThreads;
using scatter::ExpectMaskedOutsideKept;

class Weather : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

constexpr int kRainCombo = 4, kRainGeometry = 5, kSnowCombo = 3, kSnowGeometry = 4;

std::unique_ptr<MP_Params> RecordOf(const char* key, int combo, int geometry)
{
    int c = 0, g = 0;
    auto p = EffectsListRecord(key, &c, &g);
    EXPECT_EQ(c, combo);
    EXPECT_EQ(g, geometry);
    return p;
}
std::unique_ptr<MP_Params> RainRecord() { return RecordOf("MP_calcPixelRain", kRainCombo, kRainGeometry); }
std::unique_ptr<MP_Params> SnowRecord() { return RecordOf("MP_calcPixelSnow", kSnowCombo, kSnowGeometry); }

// ---- Rain drops as the seeded draws place them -------------------------------------------------------------

struct Drop {
    float x, alpha, length;
};

std::vector<Drop> RainDrops(const MP_Params& p, int w, int h)
{
    const float W = float(w), H = float(h);
    const float f = p.p[0][0] * 0.99f + 0.01f;
    const float g = (p.p[1][0] * 0.99f + 0.01f) * std::pow(H, 0.6f);
    const float Tp = p.p[3][0];
    const int n = int((W + H) * 50.0f * f);
    opkit::RandomOracle r(MP_EFFECTS_RANDOM_SEED);
    std::vector<Drop> drops;
    for (int i = 0; i < n; ++i) {
        Drop d{};
        d.x = float(r.next() & 0x7FFF) * (W / 32768.0f);
        d.alpha = float(r.next() & 0x7FFF) * ((1.0f - Tp) * 0.4f / 32768.0f);
        d.length = std::max(1.0f, g * (float(r.next() & 0x7FFF) / 32768.0f * 0.5f + 0.5f));
        drops.push_back(d);
    }
    return drops;
}

int Mod(int a, int n) { return ((a % n) + n) % n; }

// The pixels streak i can change (rows 1 .. n - 1 of the streak: its first row has weight 0), with the streak
// row j of each.
struct StreakPixel {
    int x, y, j;
};
std::vector<StreakPixel> StreakPixels(const Drop& d, int i, int count, float slant, int w, int h, bool* wraps)
{
    std::vector<StreakPixel> px;
    const int y0 = int(float(i) * (float(h) / float(count)));
    float X = d.x;
    for (int j = 0; j < int(d.length); ++j, X += slant) {
        if (j == 0) continue;
        const int c = int(std::floor(X));
        const int y = y0 + j;
        if (y >= h || c < 0 || c + 1 >= w) *wraps = true;
        px.push_back({Mod(c, w), Mod(y, h), j});
        px.push_back({Mod(c + 1, w), Mod(y, h), j});
    }
    return px;
}

}   // namespace

// ---- Rain ---------------------------------------------------------------------------------------------------

TEST_F(Weather, RainWithoutStrengthOrOnItsOwnColourChangesNothing)
{
    auto p = RainRecord();
    p->p[3][0] = 1.0f;   // "Transparenz" 1: alpha 0 for every drop
    const Image noise = opkit::Noise(40, 30, 3u);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelRain, *p, noise, 40, 30), noise);

    // Streaks mix towards 52428: an image of that grey stays as it is whatever the settings.
    const Image grey = Uniform(40, 30, {52428, 52428, 52428});
    for (float density : {0.0f, 0.495f, 1.0f})
        for (float direction : {0.0f, 0.39f, 1.0f}) {
            auto q = RainRecord();
            q->p[0][0] = density;
            q->p[2][0] = direction;
            q->p[3][0] = 0.0f;
            EXPECT_EQ(RunThreads(MP_MT_calcPixelRain, *q, grey, 40, 30), grey) << density << " " << direction;
        }
}

TEST_F(Weather, RainOnBlackIsGreyAndNeverBrighterThanItsColour)
{
    auto p = RainRecord();
    p->p[0][0] = 1.0f;
    p->p[3][0] = 0.0f;
    const Image out = RunThreads(MP_MT_calcPixelRain, *p, Uniform(48, 40, {0, 0, 0}), 48, 40);
    bool changed = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const Rgb v = PixelAt(out, 48, x, y);
            ASSERT_EQ(v[0], v[1]);
            ASSERT_EQ(v[1], v[2]);
            ASSERT_LE(v[0], 52428);
            changed = changed || v[0] > 0;
        }
    EXPECT_TRUE(changed);
}

// Every changed pixel lies on a streak the draws predict (columns trunc(X), trunc(X) + 1 of rows 1 .. n - 1,
// X moving by the slant per row, both edges wrapping), and a streak no other touches has its untouched first
// row, its strongest row at four fifths of its length and the weight p alpha 16384 there.
TEST_F(Weather, StreaksLieWhereTheDrawsPutThem)
{
    struct Case {
        int w, h;
        float direction, slant;
        bool mustWrap;
    };
    const Case cases[] = {
        {256, 32, 0.5f, 0.0f, false},   // vertical streaks
        {256, 32, 1.0f, 1.0f, false},   // one column right per row
        {256, 32, 0.0f, -1.0f, false},  // one column left per row
        {5, 48, 1.0f, 1.0f, true},      // a narrow image: streaks leave at the right and come back at the left
        {7, 40, 0.0f, -1.0f, true},     // and the other way round
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " direction " << k.direction);
        auto p = RainRecord();
        p->p[0][0] = 0.0f;
        p->p[1][0] = 1.0f;
        p->p[2][0] = k.direction;
        p->p[3][0] = 0.0f;
        const Image out = RunThreads(MP_MT_calcPixelRain, *p, Uniform(k.w, k.h, {0, 0, 0}), k.w, k.h);
        const std::vector<Drop> drops = RainDrops(*p, k.w, k.h);
        const int n = int(drops.size());
        ASSERT_GT(n, 0);
        std::vector<int> cover(std::size_t(k.w) * std::size_t(k.h), 0);
        std::vector<std::vector<StreakPixel>> streaks;
        bool wraps = false, rowWraps = false;
        for (int i = 0; i < n; ++i) {
            streaks.push_back(StreakPixels(drops[std::size_t(i)], i, n, k.slant, k.w, k.h, &wraps));
            for (const StreakPixel& s : streaks.back()) ++cover[std::size_t(s.y) * std::size_t(k.w) + std::size_t(s.x)];
            const int y0 = int(float(i) * (float(k.h) / float(n)));
            rowWraps = rowWraps || y0 + int(drops[std::size_t(i)].length) > k.h;
        }
        EXPECT_TRUE(rowWraps) << "the fixture has no streak that passes the bottom";
        if (k.mustWrap) {
            EXPECT_TRUE(wraps) << "the fixture has no streak that crosses a side edge";
        }
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x)
                if (PixelAt(out, k.w, x, y)[0] != 0) {
                    ASSERT_GT(cover[std::size_t(y) * std::size_t(k.w) + std::size_t(x)], 0) << x << "," << y;
                }

        int isolated = 0;
        for (int i = 0; i < n; ++i) {
            const Drop& d = drops[std::size_t(i)];
            const std::vector<StreakPixel>& s = streaks[std::size_t(i)];
            if (s.size() < 8) continue;
            bool alone = true;
            for (const StreakPixel& q : s)
                alone = alone && cover[std::size_t(q.y) * std::size_t(k.w) + std::size_t(q.x)] == 1;
            // Two columns of one row are distinct only on images at least two pixels wide: always here.
            if (!alone) continue;
            ++isolated;
            int best = -1, bestSum = -1;
            for (std::size_t m = 0; m + 1 < s.size(); m += 2) {
                const int sum = PixelAt(out, k.w, s[m].x, s[m].y)[0] + PixelAt(out, k.w, s[m + 1].x, s[m + 1].y)[0];
                if (sum > bestSum) {
                    bestSum = sum;
                    best = s[m].j;
                }
            }
            EXPECT_LT(std::fabs(float(best) - 0.8f * d.length), 1.0f) << "drop " << i;
            const float t = float(best) / d.length;
            const float profile = t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f);
            const float w = profile * d.alpha * 16384.0f;
            EXPECT_NEAR(float(bestSum), w * 52428.0f / 16384.0f, 8.0f) << "drop " << i;
            // The first row: no other streak reaches it here, so it keeps the black of the source.
            const int y0 = int(float(i) * (float(k.h) / float(n)));
            const int c = Mod(int(std::floor(d.x)), k.w);
            if (cover[std::size_t(y0) * std::size_t(k.w) + std::size_t(c)] == 0) {
                EXPECT_EQ(PixelAt(out, k.w, c, y0)[0], 0);
            }
        }
        if (!k.mustWrap) {
            EXPECT_GT(isolated, 0) << "no streak of the fixture stands alone";
        }
    }
}

TEST_F(Weather, RainBlendedForms)
{
    auto p = RainRecord();
    p->p[3][0] = 0.0f;
    const Image src = opkit::Noise(64, 48, 5u);
    const Image direct = RunThreads(MP_MT_calcPixelRain, *p, src, 64, 48);
    ASSERT_NE(direct, src);
    auto half = RainRecord();
    half->p[3][0] = 0.0f;
    half->p[kRainCombo][1] = 50.0f;
    const Image blended = RunThreads(MP_MT_calcPixelRain, *half, src, 64, 48);
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (direct[i] == src[i]) continue;
        const float mid = 0.5f * (float(src[i]) + float(direct[i]));
        ASSERT_NEAR(float(blended[i]), mid, 1.0f) << "sample " << i;
    }
    ExpectMaskedOutsideKept(MP_MT_calcPixelRain, *p, kRainGeometry, src, 64, 48);
}

TEST_F(Weather, RainRefusedMemoryDrawsNothing)
{
    auto direct = RainRecord();
    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelRain, *direct, opkit::Noise(40, 30, 7u), 40, 30));
    auto blended = RainRecord();
    blended->p[kRainCombo][1] = 60.0f;
    std::memcpy(blended->p[kRainGeometry], kSetAroundCentre, sizeof kSetAroundCentre);
    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelRain, *blended, opkit::Noise(40, 30, 8u), 40, 30));
}

// ---- Snow ---------------------------------------------------------------------------------------------------

namespace {

constexpr int kAtlasW = 576, kAtlasH = 640;

// An RGB48 atlas whose green is `green(column, row)` and whose red and blue are 0.
class Atlas {
public:
    template <class Green>
    Atlas(int width, int height, Green green)
        : m_texture(MP_SNOW_ATLAS_SLOT, width, height, 6, [=](std::size_t i) {
              const std::size_t texel = i / 6, at = i % 6;
              if (at / 2 != 1) return static_cast<unsigned char>(0);
              const unsigned v = green(int(texel % std::size_t(width)), int(texel / std::size_t(width)));
              return static_cast<unsigned char>(at == 2 ? (v & 0xFF) : (v >> 8));
          })
    {
    }

private:
    opkit::InstalledTexture m_texture;
};

struct Flake {
    int s, a[3], b[3], w[3], x, y;
};

// The flakes of the run's draws, layer after layer.
std::vector<Flake> SnowFlakes(const MP_Params& p, int w, int h)
{
    const float fd = p.p[0][0] * 0.99f + 0.01f, fs = p.p[1][0] * 0.99f + 0.01f, fi = p.p[2][0];
    const float psf = p.previewscalingfactor;
    const int n = int(fd * 40000.0f * psf);
    opkit::RandomOracle r(MP_EFFECTS_RANDOM_SEED);
    std::vector<Flake> flakes;
    for (int k = 0; k < 10; ++k)
        for (int i = 0; i < n; ++i) {
            Flake f{};
            f.s = std::max(0, 9 - int(float(r.next() & 0x7FFF) / 32768.0f * float(k) * psf * fs));
            for (int& a : f.a) a = r.next() & 7;
            for (int& b : f.b) b = r.next() % 10;
            for (int& v : f.w) v = int(float(r.next()) * (fi * 0.166f / 32768.0f) * 16384.0f);
            f.x = int(float(r.next()) * (float(w) / 32768.0f));
            f.y = int(float(r.next()) * (float(h) / 32768.0f));
            flakes.push_back(f);
        }
    return flakes;
}

}   // namespace

// Strength 0 draws nothing. No atlas, or one without every tile (too narrow, too low) or of another layout,
// leaves nothing to draw the flakes from: the run fails and writes nothing instead of passing for snow.
TEST_F(Weather, SnowWithoutStrengthDrawsNothingAndWithoutAtlasFails)
{
    const Image noise = opkit::Noise(40, 30, 9u);
    {
        const Atlas atlas(kAtlasW, kAtlasH, [](int, int) { return 65535u; });
        auto p = SnowRecord();
        p->p[2][0] = 0.0f;   // "Intensität" 0
        EXPECT_EQ(RunThreads(MP_MT_calcPixelSnow, *p, noise, 40, 30), noise);
    }
    auto p = SnowRecord();
    opkit::ExpectMissingTextureFailure(MP_MT_calcPixelSnow, *p, noise, 40, 30);
    for (const std::pair<int, int>& size : {std::pair{575, 640}, std::pair{576, 639}, std::pair{64, 64}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        const Atlas atlas(size.first, size.second, [](int, int) { return 65535u; });
        opkit::ExpectMissingTextureFailure(MP_MT_calcPixelSnow, *p, noise, 40, 30);
    }
    {
        SCOPED_TRACE("an 8-bit atlas");
        const opkit::InstalledTexture eightBit(MP_SNOW_ATLAS_SLOT, kAtlasW, kAtlasH, 3, 255);
        opkit::ExpectMissingTextureFailure(MP_MT_calcPixelSnow, *p, noise, 40, 30);
    }
}

// One flake per layer, all at size step 9 (10 x 10): exactly the squares the draws place are lit, each by the
// sum of its three strengths, wrapping at the right and bottom edges (a column still right of a narrow image
// after one wrap is left out).
TEST_F(Weather, OneFlakePerLayerLightsTheDrawnSquares)
{
    const Atlas atlas(kAtlasW, kAtlasH, [](int, int) { return 65535u; });
    auto p = SnowRecord();
    p->p[0][0] = 0.0f;
    p->previewscalingfactor = 0.003f;
    {
        const std::vector<Flake> flakes = SnowFlakes(*p, 256, 256);
        ASSERT_EQ(flakes.size(), 10u);
        EXPECT_EQ(flakes[0].x + 27, 212);
        EXPECT_EQ(flakes[0].y + 27, 117);
        EXPECT_EQ(flakes[1].x + 27, 76);
        EXPECT_EQ(flakes[1].y + 27, 67);
    }
    struct Size {
        int w, h;
    };
    for (const Size& size : {Size{256, 256}, Size{50, 40}, Size{20, 30}}) {
        const int w = size.w, h = size.h;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const std::vector<Flake> flakes = SnowFlakes(*p, w, h);
        std::vector<unsigned> expected(std::size_t(w) * std::size_t(h), 0);
        bool wrapped = false;
        for (const Flake& f : flakes) {
            ASSERT_EQ(f.s, 9);
            unsigned v = 0;
            for (int j = 0; j < 3; ++j) v += (65531u * unsigned(f.w[j])) >> 14;
            for (int r = 27; r <= 36; ++r)
                for (int q = 27; q <= 36; ++q) {
                    int X = f.x + q, Y = f.y + r;
                    if (X >= w) X -= w, wrapped = true;
                    if (Y >= h) Y -= h, wrapped = true;
                    if (X >= w || Y >= h) continue;
                    expected[std::size_t(Y) * std::size_t(w) + std::size_t(X)] += v;
                }
        }
        if (w < 256) {
            EXPECT_TRUE(wrapped);
        }
        const Image out = RunThreads(MP_MT_calcPixelSnow, *p, Uniform(w, h, {0, 0, 0}), w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb v = PixelAt(out, w, x, y);
                const unsigned e = std::min(65535u, expected[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
                ASSERT_EQ(v[0], v[1]) << x << "," << y;
                ASSERT_EQ(v[1], v[2]) << x << "," << y;
                if (e == 0) {
                    ASSERT_EQ(v[0], 0) << x << "," << y;
                } else {
                    ASSERT_NEAR(double(v[0]), double(e), 3.0) << x << "," << y;
                }
            }
    }
}

// Larger layers reach lower size steps: at full size and the largest "Größe" flakes of step 1 (58 x 58) are
// drawn, never step 0; at a small preview scale only step 9.
TEST_F(Weather, SnowSizeStepsFollowLayerAndScale)
{
    auto onlyStep = [](int step) {
        return [step](int column, int row) {
            if (column >= 512) return 65535u;   // masks
            return row / 64 == step ? 65535u : 0u;
        };
    };
    struct Case {
        float scale, size;
        int step;
        bool lit;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0, false}, {1.0f, 1.0f, 1, true}, {1.0f, 1.0f, 9, true},
        {0.05f, 1.0f, 8, false}, {0.05f, 1.0f, 9, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << k.scale << " step " << k.step);
        const Atlas atlas(kAtlasW, kAtlasH, onlyStep(k.step));
        auto p = SnowRecord();
        p->p[0][0] = 0.0f;
        p->p[1][0] = k.size;
        p->previewscalingfactor = k.scale;
        const Image black = Uniform(256, 256, {0, 0, 0});
        const Image out = opkit::RunInPlace(MP_MT_calcPixelSnow, *p, black, 256, 256);
        EXPECT_EQ(out != black, k.lit);
        if (!k.lit) continue;
        // The flake of that step whose square the draws place first: its square is lit, the ring around it
        // only where another flake falls.
        const std::vector<Flake> flakes = SnowFlakes(*p, 256, 256);
        bool found = false;
        for (const Flake& f : flakes) {
            if (f.s != k.step || f.x + 63 >= 256 || f.y + 63 >= 256) continue;
            const int m = 3 * f.s;
            for (int r = m; r <= 63 - m; ++r)
                for (int q = m; q <= 63 - m; ++q)
                    if (f.w[0] + f.w[1] + f.w[2] > 16) {
                        ASSERT_GT(PixelAt(out, 256, f.x + q, f.y + r)[0], 0);
                    }
            found = true;
            break;
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(Weather, SnowAgreesAcrossThreadsAndBuffers)
{
    const Atlas atlas(kAtlasW, kAtlasH, [](int column, int row) { return unsigned((column * 131 + row * 71) & 0xFFFF); });
    auto p = SnowRecord();
    p->previewscalingfactor = 0.05f;   // 200 flakes per layer on small pictures
    for (const std::pair<int, int>& size : {std::pair{100, 70}, std::pair{30, 130}}) {
        const Image src = opkit::Noise(size.first, size.second, 11u);
        EXPECT_NE(RunThreads(MP_MT_calcPixelSnow, *p, src, size.first, size.second), src);
    }
}

TEST_F(Weather, SnowBlendedAndRefusedMemory)
{
    const Atlas atlas(kAtlasW, kAtlasH, [](int, int) { return 65535u; });
    auto direct = SnowRecord();
    direct->previewscalingfactor = 0.01f;
    const Image src = opkit::Noise(64, 48, 12u);
    const Image drawn = RunThreads(MP_MT_calcPixelSnow, *direct, src, 64, 48);
    auto half = SnowRecord();
    half->previewscalingfactor = 0.01f;
    half->p[kSnowCombo][1] = 50.0f;
    const Image blended = RunThreads(MP_MT_calcPixelSnow, *half, src, 64, 48);
    ASSERT_NE(drawn, src);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(float(blended[i]), 0.5f * (float(src[i]) + float(drawn[i])), 1.0f) << "sample " << i;

    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelSnow, *direct, src, 64, 48));
    EXPECT_TRUE(RefusalsLeaveThePicture(MP_MT_calcPixelSnow, *half, src, 64, 48));
}

// A preview scale above 1 makes more than 40,000 flakes a layer: the store grows with them.
TEST_F(Weather, SnowAboveFullScaleFitsItsStore)
{
    const Atlas atlas(kAtlasW, kAtlasH, [](int, int) { return 65535u; });
    auto p = SnowRecord();
    p->p[0][0] = 1.0f;
    p->p[1][0] = 1.0f;
    p->previewscalingfactor = 2.0f;
    // Two rows keep the run short: every flake is drawn, but only its few rows that fall on the picture.
    Image img = Uniform(16, 2, {1000, 2000, 3000});
    MP_FrameSetThreadCount(2);
    EXPECT_EQ(MP_MT_calcPixelSnow(16, 2, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(PixelAt(img, 16, x, y), (Rgb{65535, 65535, 65535})) << "80,000 flakes a layer cover " << x << "," << y;
}

// ---- Both -------------------------------------------------------------------------------------------------

TEST_F(Weather, EmptyImagesNullArgumentsAndCancel)
{
    const Atlas atlas(kAtlasW, kAtlasH, [](int, int) { return 40000u; });
    for (MP_DriverFn driver : {MP_MT_calcPixelRain, MP_MT_calcPixelSnow}) {
        auto p = driver == MP_MT_calcPixelRain ? RainRecord() : SnowRecord();
        Image src = opkit::Noise(8, 8, 1u);
        opkit::Sentinel dst(src.size());
        EXPECT_EQ(driver(0, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(8, -1, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(8, 8, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(8, 8, src.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(8, 8, src.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_TRUE(dst.untouched());
        MP_UI_SetAbort(1);
        EXPECT_EQ(driver(8, 8, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_TRUE(dst.untouched()) << "a cancelled run wrote at sample " << dst.firstChange();
    }
}
