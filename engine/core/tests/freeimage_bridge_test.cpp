/*
 * Drives the converters between FreeImage bitmaps and the engine's interleaved 16-bit RGB images.
 * These cover loads from 48-bit, 24/32-bit and float bitmaps, saves into RGB float bitmaps, and
 * refusal of bitmaps of the wrong type or size. FreeImage keeps scan lines bottom-up, so each
 * check maps bitmap row r to image row h - 1 - r. The fixture initialises the engine, pins gamma
 * at 2.2 for the float and save paths and restores both gamma and the abort flag after each test.
 * Destination buffers start filled with kUntouched so that a refusal can be seen to write nothing.
 */
#include "freeimage_bridge.h"

#include "engine_test_support.h"
#include "mp_state.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr unload each bitmap when it leaves scope, even after a failed ASSERT returns
// early.
struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Sentinel preset in every destination; any other value means the converter wrote there.
constexpr unsigned short kUntouched = 0xABCD;

std::vector<unsigned short> untouchedImage(int w, int h)
{
    return std::vector<unsigned short>(std::size_t(w) * h * 3, kUntouched);
}

bool allUntouched(const std::vector<unsigned short>& img)
{
    return std::all_of(img.begin(), img.end(), [](unsigned short v) { return v == kUntouched; });
}

// Gamma is engine-global, so SetUp saves it before pinning 2.2 and TearDown puts it back, together
// with an abort flag of 0.
class FreeImageBridge : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_savedGamma = MP_UI_GetGamma();
        MP_UI_SetGamma(2.2f);
    }
    void TearDown() override
    {
        MP_UI_SetGamma(m_savedGamma);
        MP_UI_SetAbort(0);
    }

    // Runs the float load and returns what it logged.
    static std::string floatLoad(int w, int h, FIBITMAP* b, unsigned short* dst)
    {
        testing::internal::CaptureStdout();
        MP_FIBitmapFloatToRGB48(w, h, b, int(FreeImage_GetPitch(b)), dst);
        return testing::internal::GetCapturedStdout();
    }

private:
    float m_savedGamma = 2.2f;
};

// ---- 48-bit load ----------------------------------------------------------------------------------------

TEST_F(FreeImageBridge, Bitmap48RowsAreFlipped)
{
    const int w = 13, h = 9;
    Bitmap b(FreeImage_AllocateT(FIT_RGB16, w, h));
    ASSERT_TRUE(b);
    // Fixed seeds keep every run's data identical, so a failure can be repeated.
    std::mt19937 random(48);
    for (int r = 0; r < h; ++r) {
        auto* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b.get(), r));
        for (int x = 0; x < w; ++x) {
            // Bitmap row 0 is pure red, a marker for where the flip puts it.
            line[x].red = r == 0 ? 65535 : static_cast<WORD>(random());
            line[x].green = r == 0 ? 0 : static_cast<WORD>(random());
            line[x].blue = r == 0 ? 0 : static_cast<WORD>(random());
        }
    }
    std::vector<unsigned short> img = untouchedImage(w, h);
    // The 48-bit load takes FreeImage's own pitch; a foreign pitch is refused further down.
    MP_MT_FIBitmap48ToRGB48(w, h, b.get(), int(FreeImage_GetPitch(b.get())), img.data());

    // Bitmap row 0 (red) is the image's last row.
    for (int x = 0; x < w; ++x) {
        const std::size_t i = (std::size_t(h - 1) * w + x) * 3;
        EXPECT_EQ(img[i], 65535);
        EXPECT_EQ(img[i + 1], 0);
        EXPECT_EQ(img[i + 2], 0);
    }
    // Every row against a plain copy, bitmap row r into image row h - 1 - r.
    for (int r = 0; r < h; ++r) {
        const auto* line = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b.get(), r));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(h - 1 - r) * w + x) * 3;
            ASSERT_EQ(img[i], line[x].red) << r << "," << x;
            ASSERT_EQ(img[i + 1], line[x].green);
            ASSERT_EQ(img[i + 2], line[x].blue);
        }
    }
}

// ---- 24/32-bit load -------------------------------------------------------------------------------------------

TEST_F(FreeImageBridge, Bitmap24And32BytesAreShifted)
{
    const int w = 13, h = 9;
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        Bitmap b(FreeImage_AllocateT(FIT_BITMAP, w, h, bpp));
        ASSERT_TRUE(b);
        // Bytes per pixel, 3 or 4; the fourth byte of a 32-bit pixel is not part of the expected
        // result.
        const int step = bpp / 8;
        std::mt19937 random{unsigned(bpp)};
        for (int r = 0; r < h; ++r) {
            BYTE* line = FreeImage_GetScanLine(b.get(), r);
            for (int i = 0; i < w * step; ++i) line[i] = static_cast<BYTE>(random());
        }
        // Bitmap row h - 1, first pixel: bytes 0x10, 0x20, 0x30 in bitmap order (B, G, R).
        BYTE* top = FreeImage_GetScanLine(b.get(), h - 1);
        top[0] = 0x10;
        top[1] = 0x20;
        top[2] = 0x30;

        std::vector<unsigned short> img = untouchedImage(w, h);
        // The pitch argument is 0 here, and the load still reads every row correctly.
        MP_MT_FIBitmap24ToRGB48(w, h, b.get(), 0, img.data());
        // Image row 0 comes from bitmap row h - 1. Bytes come in B, G, R order and are scaled by
        // 256, so 0x30 in the red byte becomes 0x3000 in the first sample.
        EXPECT_EQ(img[0], 0x3000);
        EXPECT_EQ(img[1], 0x2000);
        EXPECT_EQ(img[2], 0x1000);
        for (int y = 0; y < h; ++y) {
            const BYTE* line = FreeImage_GetScanLine(b.get(), h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const std::size_t i = (std::size_t(y) * w + x) * 3;
                ASSERT_EQ(img[i], line[x * step + 2] * 256) << y << "," << x;
                ASSERT_EQ(img[i + 1], line[x * step + 1] * 256);
                ASSERT_EQ(img[i + 2], line[x * step] * 256);
            }
        }
    }
}

// ---- Float load ---------------------------------------------------------------------------------------------

Bitmap floatBitmap(int w, int h, const std::vector<float>& samples)   // samples in bitmap order
{
    // FIT_RGBF pixels are three floats, 12 bytes. Only w * 12 bytes of each line are copied, so
    // the pitch padding is left alone.
    Bitmap b(FreeImage_AllocateT(FIT_RGBF, w, h));
    for (int r = 0; r < h; ++r)
        std::memcpy(FreeImage_GetScanLine(b.get(), r), samples.data() + std::size_t(r) * w * 3, std::size_t(w) * 12);
    return b;
}

float bitmapSample(FIBITMAP* b, int scanLine, int i)
{
    return reinterpret_cast<const float*>(FreeImage_GetScanLine(b, scanLine))[i];
}

TEST_F(FreeImageBridge, FloatLoadOfAConstantIsBlack)
{
    Bitmap b = floatBitmap(4, 3, std::vector<float>(36, 0.5f));
    std::vector<unsigned short> img = untouchedImage(4, 3);
    // A constant image has a range of 0; the logged maximum is min + 0.001, and every sample maps
    // to (0.5 - 0.5) / 0.001 = 0. The log line ends in "\r\n".
    EXPECT_EQ(floatLoad(4, 3, b.get(), img.data()), "Min: 0.500000 | Max: 0.501000 -> add: 0.000000\r\n");
    EXPECT_TRUE(std::all_of(img.begin(), img.end(), [](unsigned short v) { return v == 0; }));
}

TEST_F(FreeImageBridge, FloatLoadOfTheUnitRange)
{
    // One pixel 0, 0.5, 1; range 1, add 0, exponent 1 / 2.2: 0.5^(1/2.2) * 65535 = 47823.6.
    Bitmap b = floatBitmap(1, 1, {0.0f, 0.5f, 1.0f});
    std::vector<unsigned short> img = untouchedImage(1, 1);
    EXPECT_EQ(floatLoad(1, 1, b.get(), img.data()), "Min: 0.000000 | Max: 1.000000 -> add: 0.000000\r\n");
    // 47823.6 is truncated to 47823.
    EXPECT_EQ(img, (std::vector<unsigned short>{0, 47823, 65535}));
}

TEST_F(FreeImageBridge, FloatLoadClearsNegativeAndBrokenSamples)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Bitmap row 0: -5, 0.5, 1 | NaN, inf, -inf; row 1: 0.25 ... The minimum is the cleared 0, the maximum 1.
    Bitmap b = floatBitmap(2, 2, {-5.0f, 0.5f, 1.0f, nan, inf, -inf, 0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f});
    std::vector<unsigned short> img = untouchedImage(2, 2);
    EXPECT_EQ(floatLoad(2, 2, b.get(), img.data()), "Min: 0.000000 | Max: 1.000000 -> add: 0.000000\r\n");
    // Samples 0, 3, 4 and 5 (-5, NaN, inf, -inf) are set to 0 in the bitmap itself, so inf does
    // not become the maximum and the range stays 1.
    for (int i : {0, 3, 4, 5}) EXPECT_EQ(bitmapSample(b.get(), 0, i), 0.0f) << i;   // cleared in the bitmap itself
    EXPECT_EQ(bitmapSample(b.get(), 0, 1), 0.5f);
    // Bitmap row 0 is image row 1.
    const std::vector<unsigned short> row1(img.begin() + 6, img.end());
    // The image is 2 pixels wide, so image row 1 starts at sample 6.
    EXPECT_EQ(row1, (std::vector<unsigned short>{0, 47823, 65535, 0, 0, 0}));
}

TEST_F(FreeImageBridge, FloatLoadCompressesWideRanges)
{
    // Range 1000: add = ln(ln 1000 + 1) = 2.0678, exponent 1 / (2.2 + 2.0678) = 0.2343.
    Bitmap b = floatBitmap(1, 1, {0.0f, 1000.0f, 500.0f});
    std::vector<unsigned short> img = untouchedImage(1, 1);
    const std::string log = floatLoad(1, 1, b.get(), img.data());
    // A prefix match: rfind at position 0 returns 0 only if the log starts with this text, which
    // allows for the digits that follow.
    EXPECT_EQ(log.rfind("Min: 0.000000 | Max: 1000.000000 -> add: 2.0678", 0), 0u) << log;
    EXPECT_EQ(img[0], 0);
    EXPECT_EQ(img[1], 65535);
    const double exponent = 1.0 / (2.2 + std::log(std::log(1000.0) + 1.0));
    EXPECT_NEAR(exponent, 0.2343, 1e-4);
    // A tolerance of 2 covers the float rounding of pow against this double reference.
    EXPECT_NEAR(img[2], std::pow(0.5, exponent) * 65535, 2.0);
}

TEST_F(FreeImageBridge, FloatLoadMatchesSingleThreadedReference)
{
    const int w = 13, h = 9;
    std::mt19937 random(96);
    // Values in 0..40 make the range about 40, so the compression term add is not 0.
    std::uniform_real_distribution<float> values(0.0f, 40.0f);
    std::vector<float> samples(std::size_t(w) * h * 3);
    for (float& v : samples) v = values(random);
    Bitmap b = floatBitmap(w, h, samples);
    std::vector<unsigned short> img = untouchedImage(w, h);
    floatLoad(w, h, b.get(), img.data());

    const float lo = *std::min_element(samples.begin(), samples.end());
    const float hi = *std::max_element(samples.begin(), samples.end());
    const float range = hi - lo;
    // Mirrors the rounding steps that the exact ASSERT_EQ below requires: log and pow run in
    // double and each result is cut to float.
    const float add = float(std::log(double(float(std::log(double(range))) + 1.0f)));
    const float exponent = 1.0f / (2.2f + add);
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w * 3; ++i) {
            const float f = float(std::pow(double((samples[std::size_t(r) * w * 3 + i] - lo) / range), double(exponent)));
            // Clamped to 1, scaled to 65535 and truncated.
            const auto expected = static_cast<unsigned short>(std::min(1.0, double(f)) * 65535.0);
            ASSERT_EQ(img[std::size_t(h - 1 - r) * w * 3 + i], expected) << r << "," << i;
        }
}

// ---- Saves ------------------------------------------------------------------------------------------------

TEST_F(FreeImageBridge, SavesRaiseToTheViewGammaAndFlip)
{
    const int w = 13, h = 9;
    std::mt19937 random(2);
    std::vector<unsigned short> rgb(std::size_t(w) * h * 3);
    for (auto& v : rgb) v = static_cast<unsigned short>(random());
    std::vector<float> flt(rgb.size());
    // Float inputs reach at most 65535 / 100000 = 0.655.
    for (std::size_t i = 0; i < flt.size(); ++i) flt[i] = float(rgb[i]) / 100000.0f;

    Bitmap fromRgb(FreeImage_AllocateT(FIT_RGBF, w, h));
    Bitmap fromFloat(FreeImage_AllocateT(FIT_RGBF, w, h));
    // Both saves raise samples to gamma 2.2 and write image row k into scan line h - 1 - k; the
    // 16-bit save first divides by 65535.
    MP_MT_RGB48ToFIBitmapFloat(w, h, fromRgb.get(), rgb.data());
    MP_MT_FloatToFIBitmapFloat(w, h, fromFloat.get(), flt.data());
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w * 3; ++i) {
            const std::size_t k = std::size_t(h - 1 - r) * w * 3 + i;   // scan line r holds image row h - 1 - r
            ASSERT_NEAR(bitmapSample(fromRgb.get(), r, i), std::pow(rgb[k] / 65535.0, 2.2), 1e-6) << r << "," << i;
            ASSERT_NEAR(bitmapSample(fromFloat.get(), r, i), std::pow(double(flt[k]), 2.2), 1e-6) << r << "," << i;
        }
    // A worked pair: 65535 -> 1, 32768 -> 0.2177 at gamma 2.2.
    std::vector<unsigned short> pair = {65535, 32768, 0};
    Bitmap one(FreeImage_AllocateT(FIT_RGBF, 1, 1));
    MP_MT_RGB48ToFIBitmapFloat(1, 1, one.get(), pair.data());
    EXPECT_FLOAT_EQ(bitmapSample(one.get(), 0, 0), 1.0f);
    // (32768 / 65535)^2.2 = 0.2177.
    EXPECT_NEAR(bitmapSample(one.get(), 0, 1), 0.2177, 1e-4);
    EXPECT_EQ(bitmapSample(one.get(), 0, 2), 0.0f);
}

// ---- Argument checks --------------------------------------------------------------------------------------

TEST_F(FreeImageBridge, LoadsRefuseBitmapsTheyDoNotExpect)
{
    const int w = 6, h = 4;
    Bitmap rgb16(FreeImage_AllocateT(FIT_RGB16, w, h));
    Bitmap rgb16Wide(FreeImage_AllocateT(FIT_RGB16, w + 1, h));
    Bitmap rgbf(FreeImage_AllocateT(FIT_RGBF, w, h));
    Bitmap rgbfTall(FreeImage_AllocateT(FIT_RGBF, w, h + 1));
    Bitmap rgbaf(FreeImage_AllocateT(FIT_RGBAF, w, h));
    Bitmap bgr24(FreeImage_AllocateT(FIT_BITMAP, w, h, 24));
    Bitmap bgr24Tall(FreeImage_AllocateT(FIT_BITMAP, w, h + 2, 24));
    Bitmap grey8(FreeImage_AllocateT(FIT_BITMAP, w, h, 8));
    Bitmap grey16(FreeImage_AllocateT(FIT_UINT16, w, h));
    auto pitch = [](const Bitmap& b) { return int(FreeImage_GetPitch(b.get())); };

    // All three loads share this signature, so one table can drive them.
    struct Case {
        const char* what;
        void (*load)(int, int, FIBITMAP*, int, unsigned short*);
        FIBITMAP* bitmap;
        int width, height, pitch;
        bool nullDestination;
    };
    const Case cases[] = {
        {"48: float bitmap", MP_MT_FIBitmap48ToRGB48, rgbf.get(), w, h, pitch(rgbf), false},
        {"48: one-channel 16-bit", MP_MT_FIBitmap48ToRGB48, grey16.get(), w, h, pitch(grey16), false},
        {"48: wider bitmap", MP_MT_FIBitmap48ToRGB48, rgb16Wide.get(), w, h, pitch(rgb16Wide), false},
        {"48: smaller bitmap than claimed", MP_MT_FIBitmap48ToRGB48, rgb16.get(), w, h + 1, pitch(rgb16), false},
        {"48: foreign pitch", MP_MT_FIBitmap48ToRGB48, rgb16.get(), w, h, pitch(rgb16) + 64, false},
        {"48: null bitmap", MP_MT_FIBitmap48ToRGB48, nullptr, w, h, 0, false},
        {"48: null destination", MP_MT_FIBitmap48ToRGB48, rgb16.get(), w, h, pitch(rgb16), true},
        {"24: 8-bit palette bitmap", MP_MT_FIBitmap24ToRGB48, grey8.get(), w, h, 0, false},
        {"24: 48-bit bitmap", MP_MT_FIBitmap24ToRGB48, rgb16.get(), w, h, 0, false},
        {"24: taller bitmap", MP_MT_FIBitmap24ToRGB48, bgr24Tall.get(), w, h, 0, false},
        {"24: zero size", MP_MT_FIBitmap24ToRGB48, bgr24.get(), 0, 0, 0, false},
        {"24: null destination", MP_MT_FIBitmap24ToRGB48, bgr24.get(), w, h, 0, true},
        {"float: RGBA float bitmap", MP_FIBitmapFloatToRGB48, rgbaf.get(), w, h, pitch(rgbaf), false},
        {"float: 48-bit bitmap", MP_FIBitmapFloatToRGB48, rgb16.get(), w, h, pitch(rgb16), false},
        {"float: taller bitmap", MP_FIBitmapFloatToRGB48, rgbfTall.get(), w, h, pitch(rgbfTall), false},
        {"float: null bitmap", MP_FIBitmapFloatToRGB48, nullptr, w, h, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buffer is sized for (w + 1) x (h + 2), so a load that wrongly used the bitmap's
        // larger size would still write in bounds and be caught.
        std::vector<unsigned short> img = untouchedImage(w + 1, h + 2);   // room for what a wrong size would write
        testing::internal::CaptureStdout();
        c.load(c.width, c.height, c.bitmap, c.pitch, c.nullDestination ? nullptr : img.data());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");   // the float load refuses before its scan
        EXPECT_TRUE(allUntouched(img));
    }
}

TEST_F(FreeImageBridge, SavesRefuseBitmapsTheyDoNotExpect)
{
    const int w = 6, h = 4;
    std::vector<unsigned short> rgb(std::size_t(w) * h * 3, 1000);
    std::vector<float> flt(rgb.size(), 0.5f);
    // Every byte of each line is set to 0x5A, so any write by a save shows up.
    auto filled = [](FREE_IMAGE_TYPE type, int bw, int bh) {
        Bitmap b(FreeImage_AllocateT(type, bw, bh));
        for (int r = 0; r < bh; ++r) std::memset(FreeImage_GetScanLine(b.get(), r), 0x5A, FreeImage_GetLine(b.get()));
        return b;
    };
    auto untouched = [](const Bitmap& b) {
        for (int r = 0; r < int(FreeImage_GetHeight(b.get())); ++r) {
            const BYTE* line = FreeImage_GetScanLine(b.get(), r);
            // FreeImage_GetLine is the line's pixel bytes without the pitch padding.
            for (unsigned i = 0; i < FreeImage_GetLine(b.get()); ++i)
                if (line[i] != 0x5A) return false;
        }
        return true;
    };
    // Bitmaps of the wrong type, or one pixel narrower or shorter than w x h, must be left as they
    // were by both saves.
    for (auto [type, bw, bh] : {std::tuple{FIT_RGBAF, w, h}, std::tuple{FIT_RGB16, w, h}, std::tuple{FIT_RGBF, w - 1, h},
                                std::tuple{FIT_RGBF, w, h - 1}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " " << bw << "x" << bh);
        Bitmap a = filled(type, bw, bh), b = filled(type, bw, bh);
        MP_MT_RGB48ToFIBitmapFloat(w, h, a.get(), rgb.data());
        MP_MT_FloatToFIBitmapFloat(w, h, b.get(), flt.data());
        EXPECT_TRUE(untouched(a));
        EXPECT_TRUE(untouched(b));
    }
    Bitmap ok = filled(FIT_RGBF, w, h);
    // Null sources, and a null bitmap, are refused without writing anything.
    MP_MT_RGB48ToFIBitmapFloat(w, h, ok.get(), nullptr);
    MP_MT_FloatToFIBitmapFloat(w, h, ok.get(), nullptr);
    MP_MT_RGB48ToFIBitmapFloat(w, h, nullptr, rgb.data());
    EXPECT_TRUE(untouched(ok));
}

} // namespace
