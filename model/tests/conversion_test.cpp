// Bitmaps of every FreeImage type into the RGB48 working buffer.
#include "exposure.h"
#include "image_input.h"
#include "model_test_fixture.h"

#include "common/options_window_services.h"
#include "engine_test_support.h"
#include "freeimage_bridge.h"
#include "mp_state.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A w x 1 bitmap of `type` whose samples (in memory order of the one scan line) are `samples`.
template <typename T>
FIBITMAP* OneRow(FREE_IMAGE_TYPE type, int width, int bpp, const std::vector<T>& samples)
{
    // The caller must give no more samples than fit in the bitmap's one scan line.
    FIBITMAP* b = FreeImage_AllocateT(type, width, 1, bpp);
    std::memcpy(FreeImage_GetScanLine(b, 0), samples.data(), samples.size() * sizeof(T));
    return b;
}

std::vector<unsigned short> Convert(FIBITMAP* b, bool multithreaded, bool* ok = nullptr)
{
    // Three unsigned shorts per pixel: the RGB48 layout of the working buffer.
    const std::size_t n = std::size_t(FreeImage_GetWidth(b)) * FreeImage_GetHeight(b) * 3;
    // Prefilled with 0xABCD, so entries the conversion never writes stay recognisable.
    std::vector<unsigned short> out(n, 0xABCD);
    const bool written = CExposure::ConvertBitmapToBuffer(b, out.data(), multithreaded);
    // ok is optional, and the buffer is returned whether or not the conversion wrote it.
    if (ok) *ok = written;
    return out;
}

// Counts calls to ApplyLuminanceWeights, so tests can check how often a conversion pushes weights.
class CountingOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
    void ApplyLuminanceWeights() override { ++calls; }
    int calls = 0;
};

class ConversionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // The float conversions below derive their exponents from this gamma, starting at 1 / 2.2.
        MP_UI_SetGamma(2.2f);
    }
    EngineSettingsGuard guard;
};

TEST_F(ConversionTest, EightBitBitmapsShiftBySix)
{
    for (bool mt : {false, true}) {
        SCOPED_TRACE(mt ? "multithreaded" : "single");
        // 24 bpp: bytes B, G, R.
        FIBITMAP* b24 = OneRow<BYTE>(FIT_BITMAP, 1, 24, {0, 1, 255});
        // Bytes in memory are B, G, R, and the output is R, G, B with each byte shifted left by 8:
        // 255 gives 65280 and 1 gives 256.
        EXPECT_EQ(Convert(b24, mt), (std::vector<unsigned short>{65280, 256, 0}));
        FreeImage_Unload(b24);
        FIBITMAP* b32 = OneRow<BYTE>(FIT_BITMAP, 1, 32, {0, 1, 255, 7});
        // The fourth byte, 7, is alpha and is dropped.
        EXPECT_EQ(Convert(b32, mt), (std::vector<unsigned short>{65280, 256, 0}));
        FreeImage_Unload(b32);

        // Grey and palette bitmaps go through a 24-bit copy.
        FIBITMAP* grey = FreeImage_Allocate(1, 1, 8);
        RGBQUAD* pal = FreeImage_GetPalette(grey);
        for (int i = 0; i < 256; ++i) pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = BYTE(i);
        FreeImage_GetScanLine(grey, 0)[0] = 128;
        // Palette entry 128 is grey 128, which becomes 128 << 8 = 32768 in each channel.
        EXPECT_EQ(Convert(grey, mt), (std::vector<unsigned short>{32768, 32768, 32768}));
        FreeImage_Unload(grey);
        FIBITMAP* palette = FreeImage_Allocate(1, 1, 8);
        pal = FreeImage_GetPalette(palette);
        for (int i = 0; i < 256; ++i) pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = 0;
        pal[5].rgbRed = 10;
        pal[5].rgbGreen = 20;
        pal[5].rgbBlue = 30;
        FreeImage_GetScanLine(palette, 0)[0] = 5;
        // Index 5 maps through the palette to 10, 20, 30, and then to 2560, 5120, 7680.
        EXPECT_EQ(Convert(palette, mt), (std::vector<unsigned short>{2560, 5120, 7680}));
        FreeImage_Unload(palette);

        // 16 bpp 5-6-5: two bytes per pixel must not be read as three channels.
        FIBITMAP* b565 = FreeImage_Allocate(3, 1, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK);
        auto* px = reinterpret_cast<WORD*>(FreeImage_GetScanLine(b565, 0));
        // Each pixel has red at its 5-bit maximum and no green or blue.
        for (int i = 0; i < 3; ++i) px[i] = WORD(0x1F << FI16_565_RED_SHIFT);
        const auto out = Convert(b565, mt);
        for (int i = 0; i < 3; ++i) {
            // Full red comes out as 65280, the same as an 8-bit 255, and the three pixels stay
            // separate.
            EXPECT_EQ(out[3 * i], 65280);
            EXPECT_EQ(out[3 * i + 1], 0);
            EXPECT_EQ(out[3 * i + 2], 0);
        }
        FreeImage_Unload(b565);
    }
}

TEST_F(ConversionTest, SixteenBitTypesCopySamples)
{
    for (bool mt : {false, true}) {
        SCOPED_TRACE(mt ? "multithreaded" : "single");
        FIBITMAP* u16 = OneRow<WORD>(FIT_UINT16, 1, 16, {1234});
        // A single grey sample is copied unchanged to all three channels.
        EXPECT_EQ(Convert(u16, mt), (std::vector<unsigned short>{1234, 1234, 1234}));
        FreeImage_Unload(u16);
        FIBITMAP* rgb16 = OneRow<WORD>(FIT_RGB16, 1, 48, {1, 2, 3});
        EXPECT_EQ(Convert(rgb16, mt), (std::vector<unsigned short>{1, 2, 3}));
        FreeImage_Unload(rgb16);
        FIBITMAP* rgba16 = OneRow<WORD>(FIT_RGBA16, 1, 64, {1, 2, 3, 4});
        // The fourth sample, alpha, is dropped.
        EXPECT_EQ(Convert(rgba16, mt), (std::vector<unsigned short>{1, 2, 3}));
        FreeImage_Unload(rgba16);
    }
}

TEST_F(ConversionTest, FloatGreyOfOneValueHasNoDivisionByZero)
{
    FIBITMAP* f = OneRow<float>(FIT_FLOAT, 2, 32, {0.5f, 0.5f});
    StdoutCapture capture;
    const auto out = Convert(f, false);
    // Minimum and maximum are equal, so the printed maximum is raised by 0.001 and the range is
    // never zero.
    EXPECT_EQ(capture.text(), "Min: 0.500000 | Max: 0.501000 -> add: 0.000000\r\n");
    // Both samples sit at the minimum and map to 0.
    EXPECT_EQ(out, (std::vector<unsigned short>(6, 0)));
    FreeImage_Unload(f);
}

TEST_F(ConversionTest, FloatRgbaNormalisesOverTheRange)
{
    // Range 1: exponent 1 / 2.2; 0.25^(1/2.2) * 65535 = 34898.6.
    FIBITMAP* f = OneRow<float>(FIT_RGBAF, 1, 128, {0.0f, 0.25f, 1.0f, 99.0f});
    StdoutCapture capture;
    // Alpha 99 is not part of the range, as the printed maximum of 1 shows.
    EXPECT_EQ(Convert(f, false), (std::vector<unsigned short>{0, 34898, 65535}));
    EXPECT_EQ(capture.text(), "Min: 0.000000 | Max: 1.000000 -> add: 0.000000\r\n");
    FreeImage_Unload(f);

    // Range 1000: add = ln(ln(1000) + 1) = 2.0678...
    FIBITMAP* wide = OneRow<float>(FIT_RGBAF, 1, 128, {0.0f, 500.0f, 1000.0f, 0.0f});
    StdoutCapture capture2;
    const auto out = Convert(wide, false);
    const double add = std::log(std::log(1000.0) + 1.0);
    EXPECT_NEAR(add, 2.0678, 1e-4);
    const std::string line = capture2.text();
    // rfind at position 0 checks that the printed line starts with this text.
    EXPECT_EQ(line.rfind("Min: 0.000000 | Max: 1000.000000 -> add: 2.0678", 0), 0u) << line;
    EXPECT_EQ(out[0], 0);
    // With the wide range the exponent becomes 1 / (2.2 + add). The value 500 is half the range,
    // and one unit of slack allows for rounding.
    EXPECT_NEAR(out[1], std::trunc(std::pow(0.5, 1.0 / (2.2 + add)) * 65535.0), 1.0);
    EXPECT_EQ(out[2], 65535);
    FreeImage_Unload(wide);
}

TEST_F(ConversionTest, NegativeAndNonFiniteFloatSamplesBecomeZeroInTheBitmap)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first pixel holds -1, infinity and NaN with alpha 1, and the second holds 0.25, 1 and 0.
    FIBITMAP* f = OneRow<float>(FIT_RGBAF, 2, 128, {-1.0f, inf, nan, 1.0f, 0.25f, 1.0f, 0.0f, 1.0f});
    StdoutCapture capture;
    const auto out = Convert(f, false);
    // Without the infinity the range is 0..1, so 0.25 keeps its 34898.
    EXPECT_EQ(capture.text(), "Min: 0.000000 | Max: 1.000000 -> add: 0.000000\r\n");
    EXPECT_EQ(out, (std::vector<unsigned short>{0, 0, 0, 34898, 65535, 0}));
    const float* row = reinterpret_cast<const float*>(FreeImage_GetScanLine(f, 0));
    // The conversion also rewrites those samples to 0 in the bitmap itself.
    EXPECT_EQ(row[0], 0.0f);
    EXPECT_EQ(row[1], 0.0f);
    EXPECT_EQ(row[2], 0.0f);
    FreeImage_Unload(f);
}

TEST_F(ConversionTest, FloatRgbSingleThreadedIsGammaOnlyAndMultithreadedIsTheEngines)
{
    FIBITMAP* f = OneRow<float>(FIT_RGBF, 1, 96, {0.25f, 2.0f, 0.0f});
    // Single-threaded RGBF applies gamma only: 0.25 gives 34898, 2.0 is clamped to 65535, and 0
    // stays 0.
    EXPECT_EQ(Convert(f, false), (std::vector<unsigned short>{34898, 65535, 0}));
    FreeImage_Unload(f);

    FIBITMAP* a = OneRow<float>(FIT_RGBF, 2, 96, {0.25f, 2.0f, 0.0f, 8.0f, 1.0f, 0.5f});
    // Converting can rewrite samples in place, so the engine gets a clone that starts from the
    // same data.
    FIBITMAP* b = FreeImage_Clone(a);
    StdoutCapture capture;
    const auto ours = Convert(a, true);
    std::vector<unsigned short> engine(6, 0);
    // The engine function fills its own buffer from the clone, and the multithreaded path must
    // match it sample for sample.
    MP_FIBitmapFloatToRGB48(2, 1, b, int(FreeImage_GetPitch(b)), engine.data());
    // Drains the printed output without checking it.
    capture.text();
    EXPECT_EQ(ours, engine);
    FreeImage_Unload(a);
    FreeImage_Unload(b);
}

TEST_F(ConversionTest, UnsupportedTypesWriteNothing)
{
    struct Case { const char* name; FREE_IMAGE_TYPE type; int bpp; };
    const Case cases[] = {{"int16", FIT_INT16, 16}, {"uint32", FIT_UINT32, 32}, {"double", FIT_DOUBLE, 64},
                          {"complex", FIT_COMPLEX, 128}};
    CountingOptions options;
    OptionsWindowServices::setInstance(&options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FIBITMAP* b = FreeImage_AllocateT(c.type, 2, 2, c.bpp);
        ASSERT_NE(b, nullptr);
        bool ok = true;
        // Each unsupported type leaves the output at 0xABCD and returns false.
        EXPECT_EQ(Convert(b, false, &ok), std::vector<unsigned short>(12, 0xABCD));
        EXPECT_FALSE(ok);
        FreeImage_Unload(b);
    }
    // A header-only bitmap: a PPM header loaded without pixels.
    const QString ppm = NonAsciiDir() + "header.ppm";
    QFile file(ppm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("P6\n2 2\n255\n");
    file.close();
    // FIF_LOAD_NOPIXELS loads only the header, so the bitmap has no pixels and the conversion must
    // refuse it.
    FIBITMAP* header = FreeImage_LoadQString(FIF_PPM, ppm, FIF_LOAD_NOPIXELS);
    ASSERT_NE(header, nullptr);
    bool ok = true;
    EXPECT_EQ(Convert(header, true, &ok), std::vector<unsigned short>(12, 0xABCD));
    EXPECT_FALSE(ok);
    FreeImage_Unload(header);
    // No refused bitmap pushes luminance weights.
    EXPECT_EQ(options.calls, 0);
    // Clears the instance, so later tests never reach this stack object.
    OptionsWindowServices::setInstance(nullptr);
}

TEST_F(ConversionTest, ScanLineZeroBecomesTheLastRowAndWeightsArePushedOnce)
{
    CountingOptions options;
    OptionsWindowServices::setInstance(&options);
    struct Case { const char* name; FREE_IMAGE_TYPE type; int bpp; bool mt; };
    const Case cases[] = {{"bitmap", FIT_BITMAP, 24, false}, {"bitmap mt", FIT_BITMAP, 24, true},
                          {"rgb16", FIT_RGB16, 48, false},   {"rgb16 mt", FIT_RGB16, 48, true},
                          {"rgba16", FIT_RGBA16, 64, false}, {"uint16", FIT_UINT16, 16, false},
                          {"float", FIT_FLOAT, 32, false},   {"rgbaf", FIT_RGBAF, 128, false},
                          {"rgbf", FIT_RGBF, 96, false},     {"rgbf mt", FIT_RGBF, 96, true}};
    int expectedCalls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FIBITMAP* b = FreeImage_AllocateT(c.type, 2, 3, c.bpp);
        // Scan line 0 (the bottom row) bright, the others black.
        BYTE* line = FreeImage_GetScanLine(b, 0);
        // FreeImage_GetLine gives the bytes of pixel data in one line without padding, so the fill
        // covers every sample.
        const unsigned pitch = FreeImage_GetLine(b);
        if (c.type == FIT_BITMAP) std::memset(line, 0xFF, pitch);
        else if (c.type == FIT_RGBF || c.type == FIT_RGBAF || c.type == FIT_FLOAT)
            for (unsigned i = 0; i < pitch / 4; ++i) reinterpret_cast<float*>(line)[i] = 1.0f;
        else
            for (unsigned i = 0; i < pitch / 2; ++i) reinterpret_cast<WORD*>(line)[i] = 65535;
        StdoutCapture quiet;
        bool ok = false;
        const auto out = Convert(b, c.mt, &ok);
        // Discards the range line the float types print.
        quiet.text();
        EXPECT_TRUE(ok);
        // Each successful conversion pushes the weights exactly once.
        EXPECT_EQ(options.calls, ++expectedCalls);
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 6; ++i) {
                // Six shorts per output row: two pixels of three channels.
                const unsigned short v = out[std::size_t(row) * 6 + i];
                if (row == 2) {
                    EXPECT_GE(v, 65280) << "row " << row;
                }
                else EXPECT_EQ(v, 0) << "row " << row;
            }
        FreeImage_Unload(b);
    }
    OptionsWindowServices::setInstance(nullptr);
}

}  // namespace
