// The first road through the program, from file to file: a colour image goes into an exposure series, every
// shipped preset turns it into a black-and-white result through the chain on the real engine, and the writer
// stores it as a 16-bit TIFF and a JPEG that are read back.

#include "result_writer.h"

#include "series_test_support.h"

#include "engine_test_support.h"
#include "exposure_series.h"
#include "image_input.h"
#include "mp_state.h"
#include "operator_families.h"
#include "post_processing.h"
#include "progress.h"

#include "common/runtime_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<unsigned short> pixels;   // RGB48, rows top-down
};

// A colour JPEG: smooth gradients with saturated red, green, blue and yellow patches; no sample at 0 or 255.
QString WriteColourJpeg(const QString& path)
{
    // A 600×500 image: the gradients run from 30 at the top-left corner to 30 + 599*190/600 = 219
    // at the far edges, and the patches use 25 and 235, so no channel reaches 0 or 255.
    const int w = 600, h = 500;
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps scan lines bottom-up, so row h-1-y is written to make y count from the
        // top.
        BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            int r = 30 + x * 190 / w, g = 30 + y * 190 / h, b = 30 + (x + y) * 190 / (w + h);
            // Inside rows 100..199, x/150 gives 0..3 across the 600 columns, so the four patches
            // fill the whole band side by side; elsewhere patch is -1 and the gradient stays.
            const int patch = (y >= 100 && y < 200) ? x / 150 : -1;
            if (patch == 0) { r = 235; g = 25; b = 25; }
            if (patch == 1) { r = 25; g = 235; b = 25; }
            if (patch == 2) { r = 25; g = 25; b = 235; }
            if (patch == 3) { r = 235; g = 235; b = 25; }
            // The FI_RGBA_* offsets give the byte order FreeImage uses on this platform, so red,
            // green and blue land in the right bytes.
            line[3 * x + FI_RGBA_RED] = BYTE(r);
            line[3 * x + FI_RGBA_GREEN] = BYTE(g);
            line[3 * x + FI_RGBA_BLUE] = BYTE(b);
        }
    }
    setBitmapDpi(bitmap, 72);
    const bool saved = FreeImage_SaveQString(FIF_JPEG, bitmap, path, JPEG_QUALITYSUPERB);
    FreeImage_Unload(bitmap);
    return saved ? path : QString();
}

// A 16-bit colour gradient TIFF with a fine texture on it: a 4-pixel checker of +-2,500 levels, the kind of
// detail a photograph's ground or foliage holds and local contrast works on.
QString WriteGradientTiff(const QString& path)
{
    const int w = 520, h = 640;
    // 48 bits per pixel, three 16-bit samples, as FIRGB16 lines.
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            // The checker flips every 4 pixels in x and y, so neighbouring 4×4 blocks differ by
            // 5,000 levels.
            const int texture = (x / 4 + y / 4) % 2 ? 2500 : -2500;
            // The clamp keeps each sample inside 0..65535; for example, green at y=639 is 2000 +
            // 639*95 = 62,705, and with +2,500 it is 65,205, still in range.
            const auto sample = [texture](int level) { return WORD(std::clamp(level + texture, 0, 65535)); };
            line[x] = FIRGB16{sample(3000 + x * 110), sample(2000 + y * 95), sample(60000 - (x + y) * 45)};
        }
    }
    const bool saved = FreeImage_SaveQString(FIF_TIFF, bitmap, path, TIFF_NONE);
    FreeImage_Unload(bitmap);
    return saved ? path : QString();
}

// The file's pixels as RGB48 rows top-down, with its type and bits per pixel.
Image ReadBack(const QString& path, FREE_IMAGE_TYPE* type, unsigned* bpp)
{
    Image image;
    // The file type is taken from the file's contents, so the same reader serves both the TIFF and
    // the JPEG.
    FIBITMAP* bitmap = FreeImage_LoadQString(FreeImage_GetFileTypeQString(path, 0), path, 0);
    // On a failed load the image stays 0×0 and type and bpp are left as the caller set them.
    if (!bitmap) return image;
    *type = FreeImage_GetImageType(bitmap);
    *bpp = FreeImage_GetBPP(bitmap);
    image.width = int(FreeImage_GetWidth(bitmap));
    image.height = int(FreeImage_GetHeight(bitmap));
    // Three samples per pixel, sized with size_t so that width*height*3 is not computed in int.
    image.pixels.resize(std::size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        // As in the writers, the bottom-up scan lines are read in reverse to give rows top-down.
        const BYTE* line = FreeImage_GetScanLine(bitmap, image.height - 1 - y);
        unsigned short* row = image.pixels.data() + std::size_t(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {
            if (*type == FIT_RGB16) {
                const FIRGB16& p = reinterpret_cast<const FIRGB16*>(line)[x];
                row[3 * x] = p.red;
                row[3 * x + 1] = p.green;
                row[3 * x + 2] = p.blue;
            } else if (*type == FIT_BITMAP && *bpp == 24) {
                row[3 * x] = line[3 * x + FI_RGBA_RED];
                row[3 * x + 1] = line[3 * x + FI_RGBA_GREEN];
                row[3 * x + 2] = line[3 * x + FI_RGBA_BLUE];
            }
        }
    }
    FreeImage_Unload(bitmap);
    return image;
}

// Loads the preset at path, runs it on the series' result image in the main work buffer and returns the
// processed pixels; the chain is left in *chain for its names.
std::vector<unsigned short> RunPreset(const QString& path, CExposureSeries& series, CPostProcessing* chain)
{
    chain->SetFilePath(path);
    // Stdout is captured over the load and the processing so that whatever they print is attached
    // to the failure message if the load fails.
    testing::internal::CaptureStdout();
    const bool loaded = chain->Load();
    chain->SetSourceSeries(&series);
    const int w = series.m_iWidth, h = series.m_iHeight;
    // The chain works on the shared static work buffer, so the source must be prepared there
    // before Process runs; without preparation nothing is processed.
    const bool prepared = CPostProcessing::PrepareSource(series.m_pImage, QSize(w, h), QSize(0, 0), false);
    if (prepared) chain->Process(w, h, false);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loaded) << output;
    EXPECT_TRUE(prepared);
    // If anything fails, the result is empty, and the caller's size check then reports it instead
    // of reading a buffer of the wrong size.
    if (!loaded || !prepared || CPostProcessing::GetResultSize() != QSize(w, h)) return {};
    const unsigned short* buffer = CPostProcessing::GetResultBuffer();
    // The buffer is copied out because the next preset run overwrites the same static result
    // buffer.
    return std::vector<unsigned short>(buffer, buffer + std::size_t(w) * h * 3);
}

// How a grey result spreads over the levels: the fractions of pixels below level 1,000 and above 64,500,
// and the standard deviation of the level.
struct ToneSpread
{
    double nearBlack = 0.0;
    double nearWhite = 0.0;
    double deviation = 0.0;
};

ToneSpread Spread(const std::vector<unsigned short>& rgb)
{
    ToneSpread spread;
    const std::size_t pixels = rgb.size() / 3;
    if (pixels == 0) return spread;
    double sum = 0.0, squares = 0.0;
    for (std::size_t i = 0; i < pixels; ++i) {
        // A pixel's level is the mean of its three channels, so a grey result is measured by its
        // grey value.
        const double level = (double(rgb[3 * i]) + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3.0;
        if (level < 1000.0) spread.nearBlack += 1.0;
        if (level > 64500.0) spread.nearWhite += 1.0;
        sum += level;
        squares += level * level;
    }
    // Counts become fractions of all pixels; for example, 3,000 near-black pixels out of 300,000
    // give 0.01.
    spread.nearBlack /= double(pixels);
    spread.nearWhite /= double(pixels);
    const double mean = sum / double(pixels);
    // The variance is E[level²] − mean²; rounding can make it slightly negative, so it is clamped
    // at 0 before the square root.
    spread.deviation = std::sqrt(std::max(0.0, squares / double(pixels) - mean * mean));
    return spread;
}

bool PostedSuccess(const HDRProgressTestSink& sink)
{
    // Success is seen only through the message the writer posts to the progress sink, compared
    // with its exact text.
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.text == QStringLiteral("Speichern erfolgreich")) return true;
    return false;
}

class FirstConversion : public testing::Test
{
protected:
    void SetUp() override
    {
        // The operator families are registered before the engine is set up, so that the presets
        // can build their operators.
        MP_AddOperatorFamilyRegistrars();
        EnsureEngineInitialised();
        // The current calculation mode and preview flag are saved here and restored in TearDown,
        // so other tests see them unchanged.
        m_ForceMode = MP_UI_GetCalcForceMode();
        m_PreviewMode = RuntimeState::IsPreviewMode();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        RuntimeState::SetPreviewMode(false);   // full size, so no preview sharpening runs
    }
    void TearDown() override
    {
        MP_UI_SetCalcForceMode(m_ForceMode);
        RuntimeState::SetPreviewMode(m_PreviewMode);
        // The static work buffers used by RunPreset outlive each chain, so they are freed once per
        // test.
        CPostProcessing::FreeWorkBuffers();
    }

    static QStringList ShippedPresets()
    {
        // Presets are found relative to the working directory, sorted by name and returned as full
        // paths, so presets[1] is the same file on each run.
        const QDir settings(QDir::currentPath() + "/settings");
        QStringList files = settings.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files, QDir::Name);
        for (QString& f : files) f = settings.filePath(f);
        return files;
    }

    int m_ForceMode = 0;
    bool m_PreviewMode = false;
    FakeRawOptions m_Options;   // load-time corrections off: images arrive as stored
};

TEST_F(FirstConversion, EveryShippedPresetFromFileToFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The non-ASCII folder name makes every load and write go through a path that is not plain
    // ASCII.
    const QString folder = temp.path() + QStringLiteral("/Ergebnis äöü");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString jpegSource = WriteColourJpeg(folder + "/quelle.jpg");
    const QString tiffSource = WriteGradientTiff(folder + "/quelle16.tif");
    ASSERT_FALSE(jpegSource.isEmpty());
    ASSERT_FALSE(tiffSource.isEmpty());

    const QStringList presets = ShippedPresets();
    // Exactly twelve shipped presets are expected; a preset added or removed fails here first.
    ASSERT_EQ(presets.size(), 12);

    for (const QString& source : {jpegSource, tiffSource}) {
        SCOPED_TRACE(source.toStdString());
        CExposureSeries series;
        VecSExp list(1);
        list[0].m_strFileName = source;
        series.LoadImages(list);
        ASSERT_EQ(series.Count(), 1);
        // A one-image series must pass through unchanged: the check below compares its result with
        // the master image sample for sample.
        ASSERT_TRUE(series.CalcHDR(true));
        const int w = series.m_iWidth, h = series.m_iHeight;
        ASSERT_NE(series.m_pImage, nullptr);
        const std::size_t samples = std::size_t(w) * h * 3;
        ASSERT_EQ(std::vector<unsigned short>(series.m_pImage, series.m_pImage + samples),
                  std::vector<unsigned short>(series.GetMaster()->m_pImage, series.GetMaster()->m_pImage + samples));
        const std::vector<unsigned short> sourcePixels(series.m_pImage, series.m_pImage + samples);

        // Results are keyed by the preset's display name, so the size check of 12 after the loop
        // also proves that the twelve names are distinct.
        std::map<QString, std::vector<unsigned short>> results;
        for (const QString& presetPath : presets) {
            CPostProcessing chain;
            const std::vector<unsigned short> processed = RunPreset(presetPath, series, &chain);
            SCOPED_TRACE(chain.GetRawDisplayName().toStdString());
            ASSERT_EQ(processed.size(), samples);
            results[chain.GetRawDisplayName()] = processed;

            // The output name is the preset's base name plus the source's suffix; for example,
            // zalmopp_v3_a.ini on quelle.jpg gives zalmopp_v3_a_jpg, so the outputs of the two
            // sources do not collide.
            const QString base = folder + "/" + QFileInfo(presetPath).completeBaseName() + "_" +
                                 QFileInfo(source).suffix();
            for (const QString& ending : {QStringLiteral(".tiff"), QStringLiteral(".jpg")}) {
                HDRProgressTestSink sink;
                testing::internal::CaptureStdout();
                const bool written = CResultWriter::writeResultImage(base + ending, processed.data(), 100, false,
                                                                     nullptr, w, h, source, nullptr);
                // The writer's stdout is captured only to keep it out of the test log; it is
                // discarded.
                testing::internal::GetCapturedStdout();
                EXPECT_TRUE(written) << ending.toStdString();
                EXPECT_TRUE(PostedSuccess(sink)) << ending.toStdString();
            }

            FREE_IMAGE_TYPE type = FIT_UNKNOWN;
            unsigned bpp = 0;
            const Image tiff = ReadBack(base + ".tiff", &type, &bpp);
            EXPECT_EQ(type, FIT_RGB16);
            EXPECT_EQ(bpp, 48u);
            ASSERT_EQ(tiff.width, w);
            ASSERT_EQ(tiff.height, h);
            // The 16-bit TIFF is lossless, so it must hold exactly the processed samples. The JPEG
            // is lossy, so only its type, depth and size are checked here.
            EXPECT_TRUE(tiff.pixels == processed);
            const Image jpeg = ReadBack(base + ".jpg", &type, &bpp);
            EXPECT_EQ(type, FIT_BITMAP);
            EXPECT_EQ(bpp, 24u);
            ASSERT_EQ(jpeg.width, w);
            ASSERT_EQ(jpeg.height, h);

            const QString name = chain.GetRawDisplayName();
            const std::size_t pixels = std::size_t(w) * h;
            // Every preset outside the "tone" category must produce pure grey: TIFF channels must
            // be equal, and JPEG channels may differ by at most 1 level because of lossy coding.
            if (chain.GetCategory() != QStringLiteral("tone")) {
                std::size_t colouredTiff = 0, colouredJpeg = 0;
                for (std::size_t i = 0; i < pixels; ++i) {
                    const unsigned short* t = &tiff.pixels[3 * i];
                    const unsigned short* j = &jpeg.pixels[3 * i];
                    if (t[0] != t[1] || t[1] != t[2]) ++colouredTiff;
                    if (std::abs(int(j[0]) - int(j[1])) > 1 || std::abs(int(j[1]) - int(j[2])) > 1) ++colouredJpeg;
                }
                EXPECT_EQ(colouredTiff, 0u);
                EXPECT_EQ(colouredJpeg, 0u);
            } else {
                // Sepia warms (R >= G >= B), the cool selenium tone cools (B >= G >= R).
                const bool warm = name == QStringLiteral("Sepia");
                ASSERT_TRUE(warm || name == QStringLiteral("Selen kühl")) << name.toStdString();
                // Channel indices for the expected order: warm runs R ≥ G ≥ B (0 to 2), cool runs
                // B ≥ G ≥ R (2 to 0).
                const int first = warm ? 0 : 2, last = warm ? 2 : 0;
                std::size_t ordered = 0, tinted = 0;
                for (std::size_t i = 0; i < pixels; ++i) {
                    const unsigned short* t = &tiff.pixels[3 * i];
                    if (t[first] >= t[1] && t[1] >= t[last]) ++ordered;
                    if (t[first] > t[last]) ++tinted;
                }
                EXPECT_EQ(ordered, pixels);
                // At least 90% of pixels must show a real tint; multiplying both sides (tinted*10
                // ≥ pixels*9) keeps the test in integers. For example, 312,000 pixels need 280,800
                // tinted.
                EXPECT_GE(tinted * 10, pixels * 9);
            }

            if (source == jpegSource) {
                // The JPEG carries the program's IPTC tag and the source's 72 dpi.
                FIBITMAP* written = FreeImage_LoadQString(FIF_JPEG, base + ".jpg", 0);
                ASSERT_NE(written, nullptr);
                FITAG* tag = nullptr;
                EXPECT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, written, "OriginatingProgram", &tag));
                const unsigned dpm = FreeImage_GetDotsPerMeterX(written);
                // 72 dpi is 72 / 0.0254 ≈ 2834.6 dots per metre, so a value rounded either way is
                // accepted.
                EXPECT_TRUE(dpm == 2834u || dpm == 2835u) << dpm;
                FreeImage_Unload(written);
            }
        }

        ASSERT_EQ(results.size(), 12u);
        if (source == jpegSource) {
            // Every pair of presets is compared once, so no two of the twelve may give the same
            // image on the JPEG source.
            for (auto a = results.begin(); a != results.end(); ++a)
                for (auto b = std::next(a); b != results.end(); ++b)
                    EXPECT_FALSE(a->second == b->second)
                        << a->first.toStdString() << " and " << b->first.toStdString() << " give the same image";
            // "Neutral" is more than the plain channel mean: the black/white stretch acts.
            const std::vector<unsigned short>& neutral = results[QStringLiteral("Neutral")];
            std::size_t same = 0;
            for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
                // The integer channel mean is truncated; if at least half the pixels of "Neutral"
                // matched it, the preset would be doing little more than averaging.
                const unsigned mean = (unsigned(sourcePixels[3 * i]) + sourcePixels[3 * i + 1] + sourcePixels[3 * i + 2]) / 3;
                if (neutral[3 * i] == mean) ++same;
            }
            EXPECT_LT(same, std::size_t(w) * h / 2);
        }

        // "Ausgewogen" keeps the shadows and highlights apart from pure black and white, and still looks
        // clearly harder than "Neutral".
        {
            // Both fractions use the levels below 1,000 and above 64,500 from Spread; "Ausgewogen"
            // must also have a standard deviation more than 5% above that of "Neutral".
            const ToneSpread balanced = Spread(results[QStringLiteral("Ausgewogen")]);
            const ToneSpread neutral = Spread(results[QStringLiteral("Neutral")]);
            EXPECT_LE(balanced.nearBlack, 0.02);
            EXPECT_LE(balanced.nearWhite, 0.02);
            EXPECT_GT(balanced.deviation, 1.05 * neutral.deviation)
                << balanced.deviation << " against " << neutral.deviation;
        }

        // One preset twice gives identical buffers.
        CPostProcessing chain;
        // A fresh chain reruns the second preset on the same series; an identical buffer shows
        // that the result depends only on the preset and the image.
        const std::vector<unsigned short> again = RunPreset(presets[1], series, &chain);
        EXPECT_TRUE(again == results[chain.GetRawDisplayName()]);
    }
}

}  // namespace
