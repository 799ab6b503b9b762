// One image file all the way through the real engine: loader, rescale, sizes, conversion and measurement.
#include "exposure.h"
#include "common/runtime_state.h"
#include "image_input.h"
#include "image_loader.h"
#include "model_test_fixture.h"

#include "engine_test_support.h"
#include "mp_state.h"
#include "operator_families.h"
#include "resampling.h"
#include "statistics.h"
#include "white_balance.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(EndToEndTest, JpegAndSixteenBitTiffReachTheRecordUnchanged)
{
    EnsureEngineInitialised();
    EngineSettingsGuard guard;
    // Preview factor 1.0 is used again in MP_UI_CalcPreviewSize below, so the expected preview
    // size matches the record's.
    MP_UI_SetPreviewSize(1.0f);
    const int w = 800, h = 600;
    // Red rises with x and green with y, while blue stays at 77. At x = 400, red is 400*255/800 =
    // 127.
    FIBITMAP* eight = MakeBitmap24(w, h, [](int x, int y) { return unsigned(x * 255 / w) << 16 | unsigned(y * 255 / h) << 8 | 77u; });
    FIBITMAP* sixteen = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<WORD*>(FreeImage_GetScanLine(sixteen, y));
        for (int x = 0; x < w; ++x) {
            // Each factor keeps the samples inside 16 bits: 799*81 = 64719, 599*109 = 65291 and
            // (799+599)*37 = 51726.
            line[3 * x] = WORD(x * 81);
            line[3 * x + 1] = WORD(y * 109);
            line[3 * x + 2] = WORD((x + y) * 37);
        }
    }
    const QString jpg = NonAsciiDir() + "gradient.jpg";
    const QString tif = NonAsciiDir() + "gradient16.tif";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, eight, jpg, JPEG_QUALITYGOOD));
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, sixteen, tif, 0));
    FreeImage_Unload(eight);
    FreeImage_Unload(sixteen);

    // Preview luminance, normalisation and optimisation are all off, so the record should hold the
    // plain decode of each file.
    RawLoadOptions options;
    options.jpgPreviewLuminance = false;
    options.normalize = false;
    options.optimize = false;
    CImageLoader loader(options);
    loader.AddFile(jpg, 1);
    loader.AddFile(tif, 1);
    loader.Run();
    // One result comes per file, and result i is paired with case i in the order the files were
    // added.
    ASSERT_EQ(loader.m_Results.size(), 2u);

    struct Case { QString path; FREE_IMAGE_FORMAT fif; int flags; int shift; };
    // JPEG samples are compared after multiplying the 8-bit values by 256. TIFF samples are
    // compared as stored.
    const Case cases[] = {{jpg, FIF_JPEG, 10, 8}, {tif, FIF_TIFF, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path.toStdString());
        FIBITMAP* bitmap = RescaleByOptions(loader.m_Results[i], 0.0f, 0, 0, options);
        ASSERT_NE(bitmap, nullptr);
        CExposure e;
        e.SetLoadOptions(options);
        ASSERT_TRUE(e.SetupFromBitmap(c.path, bitmap));
        // Engine output during Prepare is captured and thrown away.
        StdoutCapture quiet;
        ASSERT_TRUE(e.Prepare(bitmap, loader.m_PreviewLuminances[i]));
        quiet.text();
        ASSERT_EQ(e.m_iWidth, w);
        ASSERT_EQ(e.m_iHeight, h);

        // An independent load of the same file with the same flags.
        FIBITMAP* reference = FreeImage_Load(c.fif, QFile::encodeName(c.path).constData(), c.flags);
        ASSERT_NE(reference, nullptr);
        long mismatches = 0;
        for (int y = 0; y < h; ++y) {
            // FreeImage stores scanlines bottom-up, so row y of the record is reference scanline
            // h-1-y.
            const BYTE* line = FreeImage_GetScanLine(reference, h - 1 - y);
            const unsigned short* row = e.m_pImage + std::size_t(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                unsigned r, g, b;
                if (c.shift) {
                    // FI_RGBA_RED/GREEN/BLUE give the byte order of an 8-bit pixel. An 8-bit 127
                    // is expected as 32512.
                    r = unsigned(line[3 * x + FI_RGBA_RED]) * 256;
                    g = unsigned(line[3 * x + FI_RGBA_GREEN]) * 256;
                    b = unsigned(line[3 * x + FI_RGBA_BLUE]) * 256;
                } else {
                    // RGB16 pixels are read as three words in R, G, B order.
                    const WORD* px = reinterpret_cast<const WORD*>(line) + 3 * x;
                    r = px[0];
                    g = px[1];
                    b = px[2];
                }
                // A pixel counts once, however many of its channels differ.
                if (row[3 * x] != r || row[3 * x + 1] != g || row[3 * x + 2] != b) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
        FreeImage_Unload(reference);

        float pw = 0, ph = 0, s = 0;
        // The preview size is recomputed from the same 800×600 and factor, then compared to the
        // record's truncated values.
        MP_UI_CalcPreviewSize(800, 600, 1.0f, &pw, &ph, &s);
        EXPECT_EQ(e.m_iPreviewWidth, int(pw));
        EXPECT_EQ(e.m_iPreviewHeight, int(ph));
        std::vector<unsigned short> preview(std::size_t(pw) * std::size_t(ph) * 3);
        // The record's image is scaled independently into a buffer of that size, and the result
        // must equal the stored preview sample for sample.
        EXPECT_EQ(MP_ScaleRGB48(pw, ph, pw, w, h, 0, 0, w, h, e.m_pImage, preview.data()), MP_SUCCESS);
        EXPECT_EQ(std::vector<unsigned short>(e.m_pPreview, e.m_pPreview + preview.size()), preview);
        // Exact float equality holds because the same function runs on the same samples.
        EXPECT_EQ(e.m_fAvgLuminance, MP_UI_GetAverageLuminance(w, h, e.m_pImage));
    }
}

// Moving an exposure's value runs the real re-exposure: every family registered before the engine starts,
// the engine's own kernel runner.
TEST(EndToEndTest, ReExposureChangesTheImageThroughTheEngine)
{
    MP_AddOperatorFamilyRegistrars();
    EnsureEngineInitialised();
    EngineSettingsGuard guard;
    MP_UI_SetPreviewSize(1.0f);
    MP_UI_SetLogOutput(0);
    // The preview mode is saved here and restored at the end of the test.
    const bool previewMode = RuntimeState::IsPreviewMode();
    RuntimeState::SetPreviewMode(false);
    const int w = 64, h = 48;
    // Each call builds a fresh exposure from identical samples, so the master and `brighter` start
    // out equal.
    auto prepared = [&]() {
        FIBITMAP* grey = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<WORD*>(FreeImage_GetScanLine(grey, y));
            // Samples run from 32768 to 33368 in a period of seven, a mid grey with a small
            // pattern.
            for (int i = 0; i < 3 * w; ++i) line[i] = WORD(32768 + (i % 7) * 100);
        }
        RawLoadOptions options;
        options.jpgPreviewLuminance = false;
        options.normalize = false;
        options.optimize = false;
        auto e = std::make_unique<CExposure>();
        e->SetLoadOptions(options);
        EXPECT_TRUE(e->SetupFromBitmap("/img/grey.tif", grey));
        StdoutCapture quiet;
        EXPECT_TRUE(e->Prepare(grey, -1.0f));   // takes the bitmap
        quiet.text();
        return e;
    };
    auto master = prepared();
    ASSERT_NE(master->m_pImage, nullptr);
    // Prepare leaves the exposure value at 0.5.
    ASSERT_EQ(master->m_fExposureValue, 0.5f);
    const std::vector<unsigned short> before(master->m_pImage, master->m_pImage + std::size_t(w) * h * 3);

    auto brighter = prepared();
    brighter->ReExpose(0.7f);
    EXPECT_EQ(brighter->m_fExposureValue, 0.7f);
    const std::vector<unsigned short> after(brighter->m_pImage, brighter->m_pImage + before.size());
    // Raising the value from 0.5 to 0.7 must raise every single sample.
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_GT(after[i], before[i]) << "sample " << i;

    // The main window's exposure slot re-exposes from the master (value 0.5) into another exposure.
    CExposure synthetic;
    // Re-exposing the master into another record must give the same samples as re-exposing in
    // place, and leave the master's image untouched (checked next).
    ASSERT_TRUE(synthetic.ReExposeFrom(master.get(), 0.7f));
    ASSERT_NE(synthetic.m_pImage, nullptr);
    EXPECT_EQ(std::vector<unsigned short>(synthetic.m_pImage, synthetic.m_pImage + before.size()), after);
    EXPECT_EQ(std::vector<unsigned short>(master->m_pImage, master->m_pImage + before.size()), before);
    RuntimeState::SetPreviewMode(previewMode);
}

// Dark-area optimisation alone runs the combined pre-pass through the engine (colour space off: the sRGB
// pair; white neutral; panorama mode as the chain sets it): dark pixels come out darker, bright ones within
// the two matrices' rounding of their source.
TEST(EndToEndTest, DarkAreaOptimisationRunsThePrePass)
{
    MP_AddOperatorFamilyRegistrars();
    EnsureEngineInitialised();
    EngineSettingsGuard guard;
    MP_UI_SetPreviewSize(1.0f);
    const bool previewMode = RuntimeState::IsPreviewMode();
    RuntimeState::SetPreviewMode(false);
    const int w = 64, h = 48;
    // Columns from dark to bright, the channels a little apart; the middle column pair straddles 0.5.
    auto sample = [](int x, int k) { return WORD((x < 32 ? 6000 + x * 700 : 36000 + (x - 32) * 800) * (20 - k) / 20); };
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<WORD*>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) line[3 * x + k] = sample(x, k);
    }
    RawLoadOptions options;
    options.jpgPreviewLuminance = false;
    options.normalize = false;
    options.optimize = false;
    // Only group optimisation with the dark-grey step is on; exposure optimisation stays off.
    options.optimizeGroup = true;
    options.optimizeExposure = false;
    options.optimizeDarkGrey = true;
    CExposure e;
    e.SetLoadOptions(options);
    ASSERT_TRUE(e.SetupFromBitmap("/img/dark.tif", bitmap));
    // Logging is switched on so the engine's text can be searched for "no driver", then switched
    // off again.
    MP_UI_SetLogOutput(1);
    StdoutCapture capture;
    ASSERT_TRUE(e.Prepare(bitmap, -1.0f));
    const std::string output = capture.text();
    MP_UI_SetLogOutput(0);
    EXPECT_EQ(output.find("no driver"), std::string::npos) << output;
    ASSERT_NE(e.m_pImage, nullptr);

    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    int darker = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short* px = e.m_pImage + (std::size_t(y) * w + x) * 3;
            // Source luminance is computed with the engine's own weights, normalised to 0..1.
            const float l = (sample(x, 0) * lr + sample(x, 1) * lg + sample(x, 2) * lb) / 65535.0f;
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + ", channel " + std::to_string(k));
                // Below 0.5 every channel must strictly drop. Above it, each channel must stay
                // within 2 of the source.
                if (l < 0.5f) {
                    ASSERT_LT(px[k], sample(x, k));
                    ++darker;
                } else {
                    ASSERT_NEAR(px[k], sample(x, k), 2);
                }
            }
        }
    // Exactly the left 32 columns must have darkened: 32 × 48 rows × 3 channels = 4608 samples.
    EXPECT_EQ(darker, 32 * h * 3);
    RuntimeState::SetPreviewMode(previewMode);
}

}  // namespace
