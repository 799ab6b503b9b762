/*
 * Tests the writer that turns an interleaved, top-down RGB48 buffer into an image file chosen by
 * its ending, through CResultWriter::writeResultImage and its helpers for save flags, JPEG
 * quality, crop coordinates and subtitle drawing size. Each test builds an Image, writes it into a
 * temporary folder, loads the file back with FreeImage and compares type, size, pixels, metadata,
 * file mode and the progress records caught by a local HDRProgressTestSink. The fixture saves the
 * global gamma, thumbnail and preview settings in SetUp and restores them, with the allocation and
 * save hooks, in TearDown, so a test may change them freely. FakeCropPainter registers itself as
 * the main window services for as long as it lives.
 */
#include <gtest/gtest.h>

#include "atomic_save.h"
#include "crop_data.h"
#include "engine_test_support.h"
#include "exif_jpeg_writer.h"
#include "exposure_series.h"
#include "image_input.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "result_writer.h"
#include "result_writer_detail.h"
#include "writer_test_support.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a QString from UTF-8, which the literals with umlauts in paths and messages need.
QString U(const char* text) { return QString::fromUtf8(text); }

// Deleter for Bitmap: FreeImage bitmaps go back through FreeImage_Unload, and an empty pointer is
// skipped.
struct FiUnload
{
    void operator()(FIBITMAP* b) const
    {
        if (b) FreeImage_Unload(b);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, FiUnload>;

// Loads by the detected content type, not the name; an unknown or unreadable file gives an empty
// Bitmap, which callers check before use.
Bitmap Load(const QString& path)
{
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeQString(path, 0);
    if (fif == FIF_UNKNOWN) return Bitmap();
    return Bitmap(FreeImage_LoadQString(fif, path, 0));
}

// An RGB48 image with its size; samples are set per pixel.
struct Image
{
    int width = 0;
    int height = 0;
    // Red, green and blue per pixel, row by row with the image's top row first: the layout
    // writeResultImage takes through data().
    std::vector<unsigned short> samples;

    // Every sample starts at value; the sample count is computed in size_t so large sides don't
    // overflow int.
    Image(int w, int h, unsigned short value = 0) : width(w), height(h), samples(std::size_t(w) * h * 3, value) {}
    // Index of channel c at (x, y): in a 37-wide image, (1, 2, 1) is (2 * 37 + 1) * 3 + 1 = 226.
    unsigned short& at(int x, int y, int c) { return samples[(std::size_t(y) * width + x) * 3 + c]; }
    unsigned short at(int x, int y, int c) const { return samples[(std::size_t(y) * width + x) * 3 + c]; }
    const unsigned short* data() const { return samples.data(); }
};

// Every pixel different from its neighbours; green runs from near 0 in the top row to near white in the
// bottom row, so a flipped file shows at once.
Image Gradient(int w, int h)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red climbs 1700 per column and wraps at 65536, so neighbouring columns differ.
            img.at(x, y, 0) = static_cast<unsigned short>((x * 1700 + y * 40) % 65536);
            // Green is y times the whole step 62000 / (h - 1) plus (x * 20) % 900; for h = 23 the
            // step is 2818, so the top row stays at most 880 and the bottom row reaches at least
            // 22 * 2818 = 61996, the contrast the upright checks rely on.
            img.at(x, y, 1) = static_cast<unsigned short>(y * (62000 / std::max(1, h - 1)) + x * 20 % 900);
            // Blue falls from white and never drops below 65535 - 59999 = 5536.
            img.at(x, y, 2) = static_cast<unsigned short>(65535 - (x * 1000 + y * 1000) % 60000);
        }
    return img;
}

// A sample of a loaded bitmap, image row y (the file's top row is FreeImage's scan line height - 1),
// normalised to 0..1 for 8- and 16-bit files and as stored for float files.
double Sample(FIBITMAP* b, int x, int y, int c)
{
    const int line = int(FreeImage_GetHeight(b)) - 1 - y;
    BYTE* bits = FreeImage_GetScanLine(b, line);
    switch (FreeImage_GetImageType(b)) {
    case FIT_RGB16: {
        const FIRGB16& p = reinterpret_cast<FIRGB16*>(bits)[x];
        return (c == 0 ? p.red : c == 1 ? p.green : p.blue) / 65535.0;
    }
    case FIT_RGBF: {
        const FIRGBF& p = reinterpret_cast<FIRGBF*>(bits)[x];
        return c == 0 ? p.red : c == 1 ? p.green : p.blue;
    }
    default: {
        // 8-bit bitmaps take 3 or 4 bytes per pixel from the bit depth; channel offsets come from
        // FreeImage's FI_RGBA_* constants, which follow the platform's byte order.
        const int bytes = int(FreeImage_GetBPP(b)) / 8;
        const BYTE* p = bits + x * bytes;
        // Divides by 255, so a stored 128 comes back as about 0.502.
        return (c == 0 ? p[FI_RGBA_RED] : c == 1 ? p[FI_RGBA_GREEN] : p[FI_RGBA_BLUE]) / 255.0;
    }
    }
}

unsigned short Sample16(FIBITMAP* b, int x, int y, int c)
{
    // Reads the scan line as FIRGB16 without checking the bitmap's type, so it is only used on
    // 16-bit RGB files; rows are flipped as in Sample.
    const FIRGB16& p = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, int(FreeImage_GetHeight(b)) - 1 - y))[x];
    return c == 0 ? p.red : c == 1 ? p.green : p.blue;
}

float SampleF(FIBITMAP* b, int x, int y, int c)
{
    // As Sample16, but for float RGB files only.
    const FIRGBF& p = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(b, int(FreeImage_GetHeight(b)) - 1 - y))[x];
    return c == 0 ? p.red : c == 1 ? p.green : p.blue;
}

// (v / 65535)^gamma, the oracle of the 32-bit files, in double.
float GammaOf(unsigned short v, double gamma) { return float(std::pow(double(v) / 65535.0, gamma)); }

QStringList FilesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary named with a leading dot still fails
    // the exact-list checks; sorting by name makes the comparison stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool HasRecord(const QList<HDRProgressTestSink::Record>& records, HDRProgressTestSink::Call call, const QString& text,
               int type, float progress)
{
    // Only records of step 4 count; text, type and the float progress must all match exactly.
    for (const auto& r : records)
        if (r.call == call && r.message.step == 4 && r.message.text == text && r.message.type == type &&
            r.message.progress == progress)
            return true;
    return false;
}

// The crop window stand-in: paints a white rectangle (device coordinates) unless the text is blank, as
// the real subtitle painter draws nothing for blanks. Remembers the device size it was given.
class FakeCropPainter : public MainWindowServices
{
public:
    // Registers this fake as the main window services; the destructor clears the registration, so
    // the fake must outlive every write that should see it.
    FakeCropPainter() { setInstance(this); }
    ~FakeCropPainter() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
    void paintCropResult(QPainter* painter, const SCropData& cropData) override
    {
        // Records the paint device's size, so tests can tell whether the writer drew at full or
        // halved size.
        deviceSize = QSize(painter->device()->width(), painter->device()->height());
        ++calls;
        // Blank or empty text paints nothing and leaves the drawing untouched, though the call is
        // still counted.
        if (cropData.strText.trimmed().isEmpty()) return;
        // Either the whole device or rect, in device coordinates; filling the whole device lets a
        // test check that a halved drawing is scaled back over the entire crop.
        painter->fillRect(fillWholeDevice ? QRect(QPoint(0, 0), deviceSize) : rect, Qt::white);
    }
    float compressionSliderPosition() const override { return 0.25f; }

    QRect rect{80, 30, 40, 60};   // columns 80..119, rows 30..89
    bool fillWholeDevice = false;
    QSize deviceSize;
    // How often the writer asked for a paint.
    int calls = 0;
};

// Stands in for the result bitmap allocator to simulate running out of memory for any type and
// size.
FIBITMAP* FailingAllocator(FREE_IMAGE_TYPE, int, int, int) { return nullptr; }

class ResultWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        ASSERT_TRUE(m_Temp.isValid());
        // A folder name with umlauts and a blank, so every path handed to the writer is a
        // non-ASCII one.
        m_Folder = m_Temp.path() + U("/Ergebnis äöü");
        ASSERT_TRUE(QDir().mkpath(m_Folder));
        // The global gamma, thumbnail mode and preview mode are kept here and put back in
        // TearDown, since several tests change them.
        m_Gamma = MP_UI_GetGamma();
        m_Thumbnail = MP_UI_GetThumbnailMode();
        m_Preview = RuntimeState::IsPreviewMode();
    }
    void TearDown() override
    {
        // Resets each hook a test may install, so one test's simulated failure doesn't reach the
        // next.
        SetResultBitmapAllocatorForTest(nullptr);
        SetBitmapSaveFunctionForTest(nullptr);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetGamma(m_Gamma);
        MP_UI_SetThumbnailMode(m_Thumbnail);
        RuntimeState::SetPreviewMode(m_Preview);
    }

    QString PathOf(const QString& name) const { return m_Folder + "/" + name; }

    // Removed with its contents when the fixture is destroyed, which also clears every file a test
    // wrote.
    QTemporaryDir m_Temp;
    QString m_Folder;
    float m_Gamma = 2.2f;
    int m_Thumbnail = 0;
    bool m_Preview = true;
};

// ---- Formats ------------------------------------------------------------------------------------------

enum class Check { HighBytes, Exact16, TypeOnly, Rgbe, Half, ExactFloat };

// One ending case: the name passed to the writer, the file expected on disk, the FreeImage type
// and bit depth it must load back as, how its pixels are compared, and the start message.
struct FormatCase
{
    const char* name;       // file name as passed
    const char* written;    // file that must appear
    FREE_IMAGE_TYPE type;
    unsigned bpp;
    Check check;
    const char* message;    // posted before saving
    bool large = false;     // JPEG 2000 in FreeImage needs both sides at least 32 (its resolution levels)
};

const FormatCase kFormats[] = {
    {"bild.tif", "bild.tif", FIT_BITMAP, 24, Check::HighBytes, "wird als 8-Bit .tif gespeichert."},
    {"bild.pn8", "bild.png", FIT_BITMAP, 24, Check::HighBytes, "wird als 8-Bit .png gespeichert."},
    {"bild.jpg", "bild.jpg", FIT_BITMAP, 24, Check::TypeOnly, "wird als 8-Bit .jpg gespeichert."},
    {"bild.tiff", "bild.tiff", FIT_RGB16, 48, Check::Exact16, "wird als 16-Bit .tiff gespeichert."},
    {"bild.png", "bild.png", FIT_RGB16, 48, Check::Exact16, "wird als 16-Bit .png gespeichert."},
    {"bild.jp2", "bild.jp2", FIT_RGB16, 48, Check::TypeOnly, "wird als 16-Bit .jp2 gespeichert.", true},
    {"bild.ppm", "bild.ppm", FIT_RGB16, 48, Check::Exact16, "wird als 16-Bit .ppm gespeichert."},
    {"bild.hdr", "bild.hdr", FIT_RGBF, 96, Check::Rgbe, "wird als HDR .hdr gespeichert."},
    {"bild.exr", "bild.exr", FIT_RGBF, 96, Check::Half, "wird als OpenEXR .exr gespeichert."},
    {"bild.tif32", "bild.tif", FIT_RGBF, 96, Check::ExactFloat, "wird als 32-Bit .tif32 gespeichert."},
    {"bild.pfm", "bild.pfm", FIT_RGBF, 96, Check::ExactFloat, "wird als 32-Bit .pfm gespeichert."},
    {"GROSS.TIFF", "GROSS.TIFF", FIT_RGB16, 48, Check::Exact16, "wird als 16-Bit .tiff gespeichert."},
    {"GROSS.PN8", "GROSS.png", FIT_BITMAP, 24, Check::HighBytes, "wird als 8-Bit .png gespeichert."},
    {"Gross.Tif32", "Gross.tif", FIT_RGBF, 96, Check::ExactFloat, "wird als 32-Bit .tif32 gespeichert."},
};

TEST_F(ResultWriterTest, EveryEndingWritesItsFormatUprightAndLeavesTheBufferAlone)
{
    // 37 * 3 = 111 bytes per 8-bit row is not a multiple of four, so FreeImage's padded scan lines
    // differ from the packed buffer; the large image serves the JPEG 2000 case.
    Image small = Gradient(37, 23), large = Gradient(67, 45);
    // 32768 / 65535 = 0.500008, whose 2.2 power, 0.2176449, is what the ExactFloat files must hold
    // at (0, 0) in red.
    small.at(0, 0, 0) = large.at(0, 0, 0) = 32768;   // the worked 32-bit sample

    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        const Image& img = c.large ? large : small;
        // Copy of the input, to prove the writer leaves the caller's buffer as it was.
        const std::vector<unsigned short> before = img.samples;
        // One folder per case, named from the file name with dots replaced, so each FilesIn check
        // sees only that case's files.
        const QString folder = PathOf(QString("case_") + QString(c.name).replace('.', '_'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/" + c.name;

        HDRProgressTestSink sink;
        // No HDR source, no float buffer, no metadata source and no crop: the plain path from the
        // 16-bit buffer.
        EXPECT_TRUE(CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, img.width, img.height, "",
                                                    nullptr));
        EXPECT_EQ(img.samples, before);

        // Exactly the expected file: no temporary left, ".pn8" and ".tif32" never on disk.
        EXPECT_EQ(FilesIn(folder), QStringList{QString(c.written)});
        const auto records = sink.records();
        // The start message is the path, a blank and the ending's text at progress 0.5; success
        // follows at 1.0.
        EXPECT_TRUE(HasRecord(records, HDRProgressTestSink::PostMessageWithProgressCall, path + " " + U(c.message), 0,
                              0.5f));
        EXPECT_TRUE(HasRecord(records, HDRProgressTestSink::PostMessageWithProgressCall, "Speichern erfolgreich", 0,
                              1.0f));

        Bitmap b = Load(folder + "/" + c.written);
        ASSERT_TRUE(b);
        EXPECT_EQ(FreeImage_GetImageType(b.get()), c.type);
        EXPECT_EQ(FreeImage_GetBPP(b.get()), c.bpp);
        ASSERT_EQ(int(FreeImage_GetWidth(b.get())), img.width);
        ASSERT_EQ(int(FreeImage_GetHeight(b.get())), img.height);
        // The .jpg case checks no pixels, so its content is confirmed as JPEG here.
        if (QString(c.name).endsWith("jpg")) { EXPECT_EQ(FreeImage_GetFileTypeQString(path, 0), FIF_JPEG); }

        // Upright: green is dark in the image's top row and bright in its bottom row.
        EXPECT_LT(Sample(b.get(), 0, 0, 1), 0.25);
        EXPECT_GT(Sample(b.get(), 0, img.height - 1, 1), 0.5);

        // Every mismatch counts, but only the first four are reported, so one broken case doesn't
        // flood the output.
        int mismatches = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    const unsigned short v = img.at(x, y, ch);
                    // The float formats are compared with gamma 2.2, the gamma this test expects
                    // to be in effect.
                    const float want = GammaOf(v, 2.2);
                    bool ok = true;
                    switch (c.check) {
                    // 8-bit files keep the high byte: 32768 must come back as 128 once the 0..1
                    // sample is scaled back to 0..255.
                    case Check::HighBytes: ok = std::lround(Sample(b.get(), x, y, ch) * 255.0) == (v >> 8); break;
                    case Check::Exact16: ok = Sample16(b.get(), x, y, ch) == v; break;
                    case Check::TypeOnly: break;
                    case Check::Rgbe: {
                        // RGBE shares one exponent per pixel: 1 % of the pixel's largest channel.
                        float largest = 0.0f;
                        for (int k = 0; k < 3; ++k) largest = std::max(largest, GammaOf(img.at(x, y, k), 2.2));
                        // RGBE allows each channel 1 % of the pixel's largest: a pixel (0.2, 0.05,
                        // 0.01) may be off by 0.002 in every channel.
                        ok = std::fabs(SampleF(b.get(), x, y, ch) - want) <= 0.01f * largest;
                        break;
                    }
                    case Check::Half:
                        // Half floats: 11 significant bits; the smallest values fall into the subnormals.
                        ok = std::fabs(SampleF(b.get(), x, y, ch) - want) <= 1e-3f * want + 1e-7f;
                        break;
                    case Check::ExactFloat: ok = std::fabs(SampleF(b.get(), x, y, ch) - want) <= 1e-6f; break;
                    }
                    if (!ok && ++mismatches < 5) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << ch;
                }
        EXPECT_EQ(mismatches, 0);
        // Also pins GammaOf itself against the worked value for 32768.
        if (c.check == Check::ExactFloat) { EXPECT_NEAR(SampleF(b.get(), 0, 0, 0), 0.2176449f, 1e-6f); }
    }
}

TEST_F(ResultWriterTest, UnknownEndingWritesAndPostsNothing)
{
    const Image img = Gradient(37, 23);
    // Endings the writer doesn't take: it returns false before posting anything or creating a
    // file.
    for (const char* name : {"bild.bmp", "bild.tif.bak", "bild", "bild.tifff"}) {
        SCOPED_TRACE(name);
        HDRProgressTestSink sink;
        EXPECT_FALSE(CResultWriter::writeResultImage(PathOf(name), img.data(), 100, false, nullptr, img.width,
                                                     img.height, "", nullptr));
        EXPECT_TRUE(sink.records().isEmpty());
        // Each case writes into m_Folder itself, so the folder must stay empty after every
        // refusal.
        EXPECT_TRUE(FilesIn(m_Folder).isEmpty());
    }
}

// Only the ending is replaced: folders named like the pseudo endings stay as they are.
TEST_F(ResultWriterTest, PseudoEndingsReplacedOnlyAtTheEnd)
{
    const Image img = Gradient(37, 23);
    struct Case { const char* folder; const char* name; const char* written; };
    // Folder names carrying a pseudo ending, in lower and upper case, must survive while the
    // file's own ending is replaced.
    const Case cases[] = {{"set.pn8", "bild.pn8", "bild.png"}, {"serie.TIF32", "bild.tif32", "bild.tif"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = PathOf(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(CResultWriter::writeResultImage(folder + "/" + c.name, img.data(), 100, false, nullptr, img.width,
                                                    img.height, "", nullptr));
        EXPECT_EQ(FilesIn(folder), QStringList{QString(c.written)});
    }
}

// ---- Save flags and JPEG quality -----------------------------------------------------------------------

struct FlagCase
{
    // The inputs of SaveFlagsFor: the ending, the options' TIFF and PNG choices, the interlace,
    // optimize and progressive switches, the quality slider position and the thumbnail mode; flags
    // is what must come back.
    const char* ending;
    int tiff, png;
    bool interlaced, optimize, progressive;
    float position;
    bool thumbnail;
    int flags;
};

// TIFF choices 0 to 3 give 0x800, 0x100, 0x200 and 0x4000, anything else 0; PNG choices 0 to 3
// give 0x100, 1, 6 and 9, again 0 out of range, with interlacing ORed in as 0x200. JPEG takes its
// quality from the slider position, so 85/90 gives 95, plus 0x20000 for optimize and 0x2000 for
// progressive. The remaining endings ignore every option.
const FlagCase kFlags[] = {
    // ending    tiff png  inter  opt    prog   r             thumb  flags
    {".tif", 0, 2, false, false, false, 0.5f, false, 0x800},
    {".tif", 1, 2, false, false, false, 0.5f, false, 0x100},
    {".tiff", 2, 2, false, false, false, 0.5f, false, 0x200},
    {".tiff", 3, 2, false, false, false, 0.5f, false, 0x4000},
    {".tiff", 7, 2, false, false, false, 0.5f, false, 0},
    {".png", 3, 0, false, false, false, 0.5f, false, 0x100},
    {".png", 3, 1, false, false, false, 0.5f, false, 1},
    {".png", 3, 2, false, false, false, 0.5f, false, 6},
    {".png", 3, 3, false, false, false, 0.5f, false, 9},
    {".png", 3, 9, false, false, false, 0.5f, false, 0},
    {".png", 3, 3, true, false, false, 0.5f, false, 9 | 0x200},
    {".pn8", 3, 1, true, false, false, 0.5f, false, 1 | 0x200},
    {".pn8", 3, 3, true, false, false, 0.5f, true, 0x100},    // thumbnail mode: no compression alone
    {".png", 3, 3, true, false, false, 0.5f, true, 9 | 0x200}, // 16-bit PNG keeps the options
    {".jpg", 3, 2, false, false, false, 85.0f / 90.0f, false, 95},
    {".jpg", 3, 2, false, true, false, 85.0f / 90.0f, false, 95 | 0x20000},
    {".jpg", 3, 2, false, false, true, 0.0f, false, 10 | 0x2000},
    {".jpg", 3, 2, false, true, true, 0.5f, false, 55 | 0x20000 | 0x2000},
    {".jp2", 0, 0, true, true, true, 0.5f, false, 0},
    {".ppm", 0, 0, true, true, true, 0.5f, false, 0},
    {".exr", 0, 0, true, true, true, 0.5f, false, 2},
    {".hdr", 0, 0, true, true, true, 0.5f, false, 0},
    {".pfm", 0, 0, true, true, true, 0.5f, false, 0},
    {".tif32", 0, 0, true, true, true, 0.5f, false, 0x4000},   // 32-bit TIFF: always LZW
    {".bmp", 0, 0, true, true, true, 0.5f, false, 0},
};

TEST(ResultWriterFlags, FlagsFollowEndingOptionsAndThumbnailMode)
{
    for (const FlagCase& c : kFlags) {
        SCOPED_TRACE(std::string(c.ending) + " tiff " + std::to_string(c.tiff) + " png " + std::to_string(c.png) +
                     (c.thumbnail ? " thumbnail" : ""));
        // The flags follow the options set on this local FakeOptions, so it must be alive and
        // filled in before SaveFlagsFor runs.
        FakeOptions options;
        options.tiff = c.tiff;
        options.png = c.png;
        options.interlaced = c.interlaced;
        options.optimize = c.optimize;
        options.progressive = c.progressive;
        options.position = c.position;
        EXPECT_EQ(CResultWriter::SaveFlagsFor(QString("/a/b") + c.ending, c.thumbnail), c.flags);
        // The same flags must come back for an upper-case ending and folder, since endings match
        // without regard to case.
        EXPECT_EQ(CResultWriter::SaveFlagsFor(QString("/a/B") + QString(c.ending).toUpper(), c.thumbnail), c.flags);
    }
}

TEST(ResultWriterFlags, WithoutOptionsWindowTheDefaultsApply)
{
    // Runs with no options window registered, so the defaults below are the only source.
    ASSERT_EQ(OptionsWindowServices::instance(), nullptr);
    // Defaults: 0x4000 for both TIFF endings, 6 for PNG and quality 95 for JPEG.
    EXPECT_EQ(CResultWriter::SaveFlagsFor("x.tiff", false), 0x4000);
    EXPECT_EQ(CResultWriter::SaveFlagsFor("x.tif", false), 0x4000);
    EXPECT_EQ(CResultWriter::SaveFlagsFor("x.png", false), 6);
    EXPECT_EQ(CResultWriter::SaveFlagsFor("x.jpg", false), 95);
}

TEST_F(ResultWriterTest, TiffCompressionOptionReachesTheFile)
{
    // A smooth 256 x 256 ramp, which LZW should shrink well below the raw size.
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            img.at(x, y, 0) = static_cast<unsigned short>(x * 256);
            img.at(x, y, 1) = static_cast<unsigned short>(y * 256);
            img.at(x, y, 2) = 20000;
        }
    FakeOptions options;
    // Choice 0 maps to 0x800 and choice 3 to 0x4000 in the flag table; both files hold the same
    // pixels.
    options.tiff = 0;
    ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("roh.tiff"), img.data(), 100, false, nullptr, 256, 256, "",
                                                nullptr));
    options.tiff = 3;
    ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("lzw.tiff"), img.data(), 100, false, nullptr, 256, 256, "",
                                                nullptr));
    const qint64 raw = QFileInfo(PathOf("roh.tiff")).size(), lzw = QFileInfo(PathOf("lzw.tiff")).size();
    // Uncompressed 16-bit RGB needs 6 bytes a pixel, 393216 bytes in all before any header.
    EXPECT_GE(raw, 256 * 256 * 6);
    EXPECT_LT(lzw, raw);
}

TEST(ResultWriterFlags, JpegQuality)
{
    struct Case { int quality; float position; int expected; };
    // Qualities 1 to 99 are used as given; any other comes from the slider as 10 + 90 * position:
    // 0 gives 10, 0.5 gives 55, 85/90 gives 95 and 1 gives 100.
    const Case cases[] = {{99, 0.0f, 99}, {99, 1.0f, 99}, {1, 0.7f, 1}, {100, 85.0f / 90.0f, 95},
                          {0, 0.0f, 10}, {-5, 1.0f, 100}, {100, 0.5f, 55}, {100, 1.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + " at " + std::to_string(c.position));
        EXPECT_EQ(CResultWriter::JpegQualityFor(c.quality, c.position), c.expected);
    }
}

// ---- Thumbnails, progress, failures ----------------------------------------------------------------------

TEST_F(ResultWriterTest, ThumbnailsOnlyInTiffAndJpeg)
{
    // A landscape image, so the thumbnail's width is its long side of 100 and its height at most
    // 100.
    const Image img = Gradient(300, 120);
    struct Case { const char* name; const char* written; bool thumbnail; };
    // Thumbnails are expected in 8-bit and 16-bit TIFF and in JPEG, but in neither PNG.
    const Case cases[] = {{"t.tif", "t.tif", true},   {"t.jpg", "t.jpg", true}, {"t.tiff", "t.tiff", true},
                          {"t.png", "t.png", false}, {"u.pn8", "u.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CResultWriter::writeResultImage(PathOf(c.name), img.data(), 100, false, nullptr, img.width,
                                                    img.height, "", nullptr));
        Bitmap b = Load(PathOf(c.written));
        ASSERT_TRUE(b);
        FIBITMAP* thumbnail = FreeImage_GetThumbnail(b.get());
        EXPECT_EQ(thumbnail != nullptr, c.thumbnail);
        if (thumbnail) {
            EXPECT_EQ(FreeImage_GetWidth(thumbnail), 100u);
            EXPECT_LE(FreeImage_GetHeight(thumbnail), 100u);
        }
    }
}

TEST_F(ResultWriterTest, FillReportsEveryTenthOfTheHeight)
{
    // Height 100 gives fill reports at rows 0, 11, 22 and so on up to 99, ten in all, before the
    // start and success messages.
    const Image img = Gradient(20, 100);
    for (const char* name : {"p.tif", "p.tiff"}) {
        SCOPED_TRACE(name);
        HDRProgressTestSink sink;
        ASSERT_TRUE(CResultWriter::writeResultImage(PathOf(name), img.data(), 100, false, nullptr, img.width,
                                                    img.height, "", nullptr));
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 12);
        const int rows[] = {0, 11, 22, 33, 44, 55, 66, 77, 88, 99};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(records[i].call, HDRProgressTestSink::SetStepProgressCall);
            EXPECT_EQ(records[i].message.step, 4);
            // Fill progress covers the first half only: row 55 of 100 reports 55 / 100 * 0.5 =
            // 0.275.
            EXPECT_FLOAT_EQ(records[i].message.progress, rows[i] / 100.0f * 0.5f);
        }
        // Record 10 is the start message, naming .tif as 8-bit and .tiff as 16-bit.
        EXPECT_EQ(records[10].message.text, PathOf(name) + " " + (QString(name).endsWith("tif")
                                                                      ? "wird als 8-Bit .tif gespeichert."
                                                                      : "wird als 16-Bit .tiff gespeichert."));
        EXPECT_EQ(records[11].message.text, "Speichern erfolgreich");
    }
}

TEST_F(ResultWriterTest, MissingFolderPostsTheFileError)
{
    const Image img = Gradient(37, 23);
    // The folder fehlt never exists; the cases cover 8-bit, 16-bit, a pseudo ending and a float
    // format.
    for (const char* name : {"fehlt/x.tif", "fehlt/x.tiff", "fehlt/x.pn8", "fehlt/x.exr"}) {
        SCOPED_TRACE(name);
        HDRProgressTestSink sink;
        const QString path = PathOf(name);
        EXPECT_FALSE(CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, img.width, img.height, "",
                                                     nullptr));
        const auto records = sink.records();
        ASSERT_FALSE(records.isEmpty());
        const auto& last = records.last();
        // The failure ends with a plain message of type 2, not one with progress, and no success
        // is posted.
        EXPECT_EQ(last.call, HDRProgressTestSink::PostMessageCall);
        EXPECT_EQ(last.message.step, 4);
        EXPECT_EQ(last.message.type, 2);
        EXPECT_EQ(last.message.text, "Dateifehler: " + path + " konnte nicht erstellt werden");
        EXPECT_FALSE(HasRecord(records, HDRProgressTestSink::PostMessageWithProgressCall, "Speichern erfolgreich", 0,
                               1.0f));
    }
}

TEST_F(ResultWriterTest, NoMemoryForTheBitmap)
{
    const Image img = Gradient(37, 23);
    // Every result bitmap allocation fails; the writer must post only the memory message, of type
    // 2 at progress 1.0, and leave no file.
    SetResultBitmapAllocatorForTest(FailingAllocator);
    for (const char* name : {"m.tif", "m.tiff", "m.tif32"}) {
        SCOPED_TRACE(name);
        HDRProgressTestSink sink;
        EXPECT_FALSE(CResultWriter::writeResultImage(PathOf(name), img.data(), 100, false, nullptr, img.width,
                                                     img.height, "", nullptr));
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].call, HDRProgressTestSink::PostMessageWithProgressCall);
        EXPECT_EQ(records[0].message.text, U("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
        EXPECT_EQ(records[0].message.type, 2);
        EXPECT_EQ(records[0].message.progress, 1.0f);
        EXPECT_TRUE(FilesIn(m_Folder).isEmpty());
    }
    HDRProgressTestSink sink;
    // The silent JPEG writer meets the same failing allocator but neither posts nor writes.
    EXPECT_FALSE(CResultWriter::SaveRGB48AsJpeg(PathOf("m.jpg"), img.data(), 90, img.width, img.height));
    EXPECT_TRUE(sink.records().isEmpty());
    EXPECT_TRUE(FilesIn(m_Folder).isEmpty());
}

// A save that dies half-way must leave the earlier file as it was, and no temporary file behind.
TEST_F(ResultWriterTest, FailedSaveKeepsTheOldFile)
{
    const Image first = Gradient(37, 23);
    const QString path = PathOf("alt.tiff");
    // A first good save, whose bytes become the reference.
    ASSERT_TRUE(CResultWriter::writeResultImage(path, first.data(), 100, false, nullptr, 37, 23, "", nullptr));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // The save function writes 300 bytes to whatever target it is handed and reports failure; the
    // old file stays intact only if that target is another path that is deleted afterwards.
    SetBitmapSaveFunctionForTest([](FREE_IMAGE_FORMAT, FIBITMAP*, const QString& target, int) {
        QFile f(target);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(300, 'x'));
        return false;
    });
    const Image second(37, 23, 1234);
    HDRProgressTestSink sink;
    EXPECT_FALSE(CResultWriter::writeResultImage(path, second.data(), 100, false, nullptr, 37, 23, "", nullptr));
    EXPECT_EQ(sink.records().last().message.text, "Dateifehler: " + path + " konnte nicht erstellt werden");

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Only the old file remains, so the target written to must be gone.
    EXPECT_EQ(FilesIn(m_Folder), QStringList{"alt.tiff"});
}

// What a save leaves on disk for others to read: a replaced file keeps its mode and group, a new file gets
// what the umask gives, and no temporary file stays behind.
TEST_F(ResultWriterTest, SavedFileKeepsTheOldModeOrTakesTheUmask)
{
    struct Case { const char* what; int oldMode; mode_t umask; mode_t mode; };   // oldMode -1: no file before
    // A replaced file keeps its old mode whatever the umask; a new file gets 0666 without the
    // umask's bits: 077 leaves 0600, 022 leaves 0644 and 027 leaves 0640.
    const Case cases[] = {
        {"replaced private file", 0600, 022, 0600},
        {"replaced group-readable file under umask 077", 0640, 077, 0640},
        {"replaced file readable by all under umask 077", 0644, 077, 0644},
        {"new file under umask 077", -1, 077, 0600},
        {"new file under umask 022", -1, 022, 0644},
        {"new file under umask 027", -1, 027, 0640},
    };
    const gid_t otherGroup = 4242;   // a group only a privileged test run can give the old file
    const Image img = Gradient(37, 23);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = PathOf(QString("modus_%1").arg(index++));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/ergebnis.tiff";
        const QByteArray native = QFile::encodeName(path);
        bool groupGiven = false;
        if (c.oldMode >= 0) {
            ASSERT_TRUE(CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, 37, 23, "", nullptr));
            ASSERT_EQ(::chmod(native.constData(), mode_t(c.oldMode)), 0);
            // chown with uid -1 keeps the owner; without privilege it fails, and the group check
            // is then skipped.
            groupGiven = ::chown(native.constData(), uid_t(-1), otherGroup) == 0;
        }
        // umask applies to the whole process, so the old mask is put back right after the write,
        // before any assertion can leave the loop.
        const mode_t before = ::umask(c.umask);
        const bool written =
            CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, 37, 23, "", nullptr);
        ::umask(before);
        ASSERT_TRUE(written);
        struct stat st = {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        // Only the permission bits, setuid, setgid and sticky included, are compared; a failure
        // prints the mode in octal.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
        if (groupGiven) { EXPECT_EQ(st.st_gid, otherGroup); }
        EXPECT_EQ(FilesIn(folder), QStringList{"ergebnis.tiff"});
    }
}

TEST_F(ResultWriterTest, SilentJpegWriter)
{
    const Image img = Gradient(37, 23);
    struct Case { const char* name; bool written; };
    // Only the .jpg ending, in any case, is taken; .png and even .jpeg are refused without a file.
    const Case cases[] = {{"s.jpg", true}, {"S2.JPG", true}, {"s.png", false}, {"s.jpeg", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDRProgressTestSink sink;
        EXPECT_EQ(CResultWriter::SaveRGB48AsJpeg(PathOf(c.name), img.data(), 90, img.width, img.height), c.written);
        // This writer posts nothing, whether it writes or refuses.
        EXPECT_TRUE(sink.records().isEmpty());
        EXPECT_EQ(QFileInfo::exists(PathOf(c.name)), c.written);
        if (!c.written) continue;
        EXPECT_EQ(FreeImage_GetFileTypeQString(PathOf(c.name), 0), FIF_JPEG);
        Bitmap b = Load(PathOf(c.name));
        ASSERT_TRUE(b);
        EXPECT_EQ(FreeImage_GetBPP(b.get()), 24u);
        EXPECT_EQ(int(FreeImage_GetWidth(b.get())), img.width);
        EXPECT_LT(Sample(b.get(), 0, 0, 1), 0.25);   // upright
        EXPECT_GT(Sample(b.get(), 0, img.height - 1, 1), 0.5);
    }
}

// ---- The source file of the metadata ---------------------------------------------------------------------

struct LoadSeen
{
    // One call to the image load hook: the format the writer asked for, the file and the load
    // flags.
    FREE_IMAGE_FORMAT format;
    QString path;
    int flags;
};

TEST_F(ResultWriterTest, SourceFileOpenedOnlyForEndingsThatTakeMetadata)
{
    // An 8 x 8 bitmap saved as JPEG, a source FreeImage can decode.
    Bitmap sourceBitmap(FreeImage_Allocate(8, 8, 24));
    const QString jpeg = PathOf("quelle.jpg");
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, sourceBitmap.get(), jpeg, 90));
    QFile raw(PathOf("quelle.nef"));   // not decodable: detected by its name only
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(QByteArray(64, '\x11'));
    raw.close();

    std::vector<LoadSeen> seen;
    // Every load the writer makes goes through this hook; returning null makes each source
    // unreadable, so the test sees the attempts without any metadata being copied.
    SetImageLoadHookForTest([&seen](FREE_IMAGE_FORMAT fif, const QString& path, int flags) -> FIBITMAP* {
        seen.push_back({fif, path, flags});
        return nullptr;   // as an unreadable file: the result gets no metadata, and nobody is told
    });
    struct Case { const char* name; const char* source; bool opened; FREE_IMAGE_FORMAT format; int flags; };
    // Endings that take metadata open the source once, a JPEG with flags 0 and a RAW file with
    // RAW_PREVIEW; PPM, HDR, EXR and PFM never open it, nor does an empty source path.
    const Case cases[] = {
        {"a.tif", "quelle.jpg", true, FIF_JPEG, 0},   {"a.pn8", "quelle.jpg", true, FIF_JPEG, 0},
        {"a.jpg", "quelle.jpg", true, FIF_JPEG, 0},   {"a.tiff", "quelle.jpg", true, FIF_JPEG, 0},
        {"a.png", "quelle.jpg", true, FIF_JPEG, 0},   {"a.tif32", "quelle.jpg", true, FIF_JPEG, 0},
        {"a.tiff", "quelle.nef", true, FIF_RAW, RAW_PREVIEW},
        {"a.ppm", "quelle.jpg", false, FIF_UNKNOWN, 0}, {"a.hdr", "quelle.jpg", false, FIF_UNKNOWN, 0},
        {"a.exr", "quelle.jpg", false, FIF_UNKNOWN, 0}, {"a.pfm", "quelle.jpg", false, FIF_UNKNOWN, 0},
        {"a.tiff", "fehlt.jpg", true, FIF_JPEG, 0},   // missing: unknown by content, a JPEG by its name
        {"a.tiff", "", false, FIF_UNKNOWN, 0},
    };
    const Image img = Gradient(37, 23);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + c.source);
        seen.clear();
        HDRProgressTestSink sink;
        // An empty string stands for no metadata source at all.
        const QString source = *c.source ? PathOf(c.source) : QString();
        EXPECT_TRUE(CResultWriter::writeResultImage(PathOf(c.name), img.data(), 100, false, nullptr, img.width,
                                                    img.height, source, nullptr));
        EXPECT_TRUE(HasRecord(sink.records(), HDRProgressTestSink::PostMessageWithProgressCall,
                              "Speichern erfolgreich", 0, 1.0f));
        // At most one load per write, and none for a format that takes no metadata.
        ASSERT_EQ(seen.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(seen[0].format, c.format);
            EXPECT_EQ(seen[0].path, source);
            EXPECT_EQ(seen[0].flags, c.flags);
        }
    }
    // Clears the load hook so later tests load their sources for real.
    SetImageLoadHookForTest(nullptr);
}

// What the writer carries over from the source file into the written one: the camera's EXIF, the program's
// IPTC tags and the series master's resolution; without a series 300 dpi; from a missing source nothing.
TEST_F(ResultWriterTest, MetadataOfTheSourceReachesTheWrittenFile)
{
    // A 16 x 8 JPEG whose EXIF carries, among its tags, the model TK-1 read back below.
    Bitmap sourceBitmap(FreeImage_Allocate(16, 8, 24));
    ExifBlock exif;
    exif.ifd0 = {ExifAscii(0x010F, "Testkamera"), ExifAscii(0x0110, "TK-1"), ExifRational(0x011A, 72, 1),
                 ExifRational(0x011B, 72, 1), ExifShort(0x0128, 2)};
    const QString source = PathOf("kamera.jpg");
    ASSERT_TRUE(WriteJpegWithExif(sourceBitmap.get(), source, exif));
    const Image img = Gradient(37, 23);

    // Reads an ASCII tag's value as a string; a missing tag gives an empty string.
    auto tagText = [](FIBITMAP* b, FREE_IMAGE_MDMODEL model, const char* key) {
        FITAG* tag = nullptr;
        if (!FreeImage_GetMetadata(model, b, key, &tag) || !tag) return std::string();
        return std::string(static_cast<const char*>(FreeImage_GetTagValue(tag)));
    };

    {
        // A series whose master exposure was read at 72 dpi.
        auto* master = new CExposure;   // owned by the series
        master->m_iWidth = 37;
        master->m_iHeight = 23;
        master->m_fAvgLuminance = 0.5f;
        // The series becomes the current one until it is destroyed at the end of this block, which
        // the null check after the block relies on.
        CExposureSeries series;
        series.AddBatchExposure(master);
        series.UpdateMaster();
        // The resolution is set after UpdateMaster, so the test expects the writer to read it when
        // it writes.
        master->m_iDpiX = master->m_iDpiY = 72;
        ASSERT_EQ(CExposureSeries::GetCurrent(), &series);

        ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("mit_serie.jpg"), img.data(), 100, false, nullptr,
                                                    img.width, img.height, source, nullptr));
        Bitmap written = Load(PathOf("mit_serie.jpg"));
        ASSERT_TRUE(written);
        EXPECT_EQ(tagText(written.get(), FIMD_EXIF_MAIN, "Model"), "TK-1");
        // The program's IPTC tags are added regardless of the source; ProgramVersion is checked
        // only for its prefix.
        EXPECT_EQ(tagText(written.get(), FIMD_IPTC, "OriginatingProgram"), "VERSION_NAME ZALMO");
        EXPECT_EQ(tagText(written.get(), FIMD_IPTC, "ProgramVersion").rfind("ZALMO VERSION_PRO V", 0), 0u);
        const unsigned dpm = FreeImage_GetDotsPerMeterX(written.get());
        // 72 dpi is 72 / 0.0254 = 2834.6 dots per metre, so either rounding is accepted.
        EXPECT_TRUE(dpm == 2834u || dpm == 2835u) << dpm;
    }

    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("ohne_serie.tiff"), img.data(), 100, false, nullptr,
                                                img.width, img.height, source, nullptr));
    Bitmap tiff = Load(PathOf("ohne_serie.tiff"));
    ASSERT_TRUE(tiff);
    // Without a series the file gets 300 dpi: 300 / 0.0254 = 11811 dots per metre.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(tiff.get()), 11811u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(tiff.get()), 11811u);

    // A source that is gone: the file is written without the camera's tags, and nobody is told.
    HDRProgressTestSink sink;
    ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("ohne_quelle.jpg"), img.data(), 100, false, nullptr,
                                                img.width, img.height, PathOf("fehlt.jpg"), nullptr));
    Bitmap bare = Load(PathOf("ohne_quelle.jpg"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(tagText(bare.get(), FIMD_EXIF_MAIN, "Model"), "");
    // A missing source may produce messages, but none of type 2.
    for (const HDRProgressTestSink::Record& r : sink.records()) EXPECT_NE(r.message.type, 2) << r.message.text.toStdString();
}

// The IPTC block of a TIFF's first IFD (tag 33723) holds every record it declares: each record is 0x1C,
// record, dataset, a 16-bit big-endian length and that many bytes, and zeros may pad the block. True too
// for a TIFF without the block; false when the file is no TIFF.
bool TiffIptcBlockComplete(const QString& path)
{
    // A file that can't be opened counts as no TIFF.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray d = file.readAll();
    if (d.size() < 8 || (d[0] != 'I' && d[0] != 'M')) return false;
    const bool little = d[0] == 'I';
    // Bytes past the end read as 0, so a corrupt offset ends the walk instead of reading out of
    // range.
    auto byteAt = [&](std::size_t at) { return at < std::size_t(d.size()) ? unsigned(std::uint8_t(d[qsizetype(at)])) : 0u; };
    auto u16 = [&](std::size_t at) {
        return little ? byteAt(at) | (byteAt(at + 1) << 8) : (byteAt(at) << 8) | byteAt(at + 1);
    };
    auto u32 = [&](std::size_t at) {
        return little ? u16(at) | (std::uint32_t(u16(at + 2)) << 16) : (std::uint32_t(u16(at)) << 16) | u16(at + 2);
    };
    // The first IFD's offset sits at byte 4; the IFD starts with a 16-bit entry count, followed by
    // 12-byte entries of tag, type, count and value or offset.
    const std::size_t ifd = u32(4);
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + 12 * std::size_t(i);
        if (u16(entry) != 33723) continue;
        const unsigned type = u16(entry + 2);
        // Size of one value by TIFF type: SHORT and SSHORT 2; LONG, SLONG and FLOAT 4; RATIONAL,
        // SRATIONAL and DOUBLE 8; every other type 1.
        const std::size_t unit = (type == 3 || type == 8) ? 2 : (type == 4 || type == 9 || type == 11) ? 4
                               : (type == 5 || type == 10 || type == 12) ? 8 : 1;
        const std::size_t bytes = unit * u32(entry + 4);
        // Values of up to 4 bytes sit in the entry itself; longer ones at the offset stored there.
        const std::size_t start = bytes > 4 ? u32(entry + 8) : entry + 8;
        if (start + bytes > std::size_t(d.size())) return false;
        std::size_t at = 0;
        // Each record is 5 header bytes plus the length in bytes 3 and 4: a header 1C 02 00 00 04
        // moves on by 9.
        while (at < bytes && byteAt(start + at) == 0x1C) {
            if (at + 5 > bytes) return false;
            at += 5 + ((byteAt(start + at + 3) << 8) | byteAt(start + at + 4));
        }
        // A record running past the block's end makes it incomplete; what follows the last record
        // may only be zero padding.
        if (at > bytes) return false;
        for (; at < bytes; ++at)
            if (byteAt(start + at) != 0) return false;
    }
    return true;
}

// A camera JPEG's metadata written into every format that takes metadata: no complaint of the image
// libraries on standard error, only well-formed tags in the file, and what the format keeps comes back
// intact. A truncated source that FreeImage fills in leaves exactly one line in the log.
TEST_F(ResultWriterTest, CameraMetadataInEveryFormatThatTakesIt)
{
    // Fills every byte of the 96 x 64 source with a pattern of x and y rather than one flat
    // colour.
    Bitmap sourceBitmap(FreeImage_Allocate(96, 64, 24));
    for (int y = 0; y < 64; ++y) {
        BYTE* line = FreeImage_GetScanLine(sourceBitmap.get(), y);
        for (int x = 0; x < 96 * 3; ++x) line[x] = BYTE((x * 37 + y * 91 + (x * y) % 17) & 0xFF);
    }
    ExifBlock exif;
    exif.ifd0 = {ExifAscii(0x010F, "Testkamera"), ExifAscii(0x0110, "TK-1"), ExifRational(0x011A, 72, 1),
                 ExifRational(0x011B, 72, 1), ExifShort(0x0128, 2), ExifAscii(0x0132, "2024:05:06 07:08:09")};
    exif.exif = {ExifRational(0x829A, 1, 125), ExifRational(0x829D, 8, 1), ExifShort(0x8827, 200),
                 ExifAscii(0x9003, "2024:05:06 07:08:09")};
    const QString camera = PathOf("kamera.jpg");
    ASSERT_TRUE(WriteJpegWithExif(sourceBitmap.get(), camera, exif));
    const QString truncated = PathOf("kamera_halb.jpg");
    {
        QFile whole(camera);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile half(truncated);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(bytes.left(bytes.size() * 3 / 4));   // the EXIF block stays, the scan breaks off
    }

    struct Case { const char* name; const char* written; bool truncatedSource; bool camera; bool iptc; };
    // Only JPEG brings back the camera's Model and the IPTC ProgramVersion when loaded with
    // FreeImage; the TIFF and PNG results, the one from the truncated source included, must load
    // without them.
    const Case cases[] = {
        {"k.jpg", "k.jpg", false, true, true},     {"k.tif", "k.tif", false, false, false},
        {"k.tiff", "k.tiff", false, false, false}, {"k.tif32", "k.tif", false, false, false},
        {"k.png", "k.png", false, false, false},   {"h.tiff", "h.tiff", true, false, false},
    };
    const Image img = Gradient(37, 23);
    // Log output is switched on so the decoder's truncation line reaches stdout; the old setting
    // is restored after the loop.
    const int logBefore = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both streams are captured for each write: stderr must stay empty, and stdout is searched
        // for the truncation line.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool written = CResultWriter::writeResultImage(PathOf(c.name), img.data(), 100, false, nullptr,
                                                             img.width, img.height,
                                                             c.truncatedSource ? truncated : camera, nullptr);
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(written);
        EXPECT_EQ(errors, "");
        const std::string filledIn = "Premature end of JPEG file";
        const std::size_t first = log.find(filledIn);
        EXPECT_EQ(first != std::string::npos, c.truncatedSource) << log;
        // The truncation line must appear exactly once per write.
        if (first != std::string::npos) { EXPECT_EQ(log.find(filledIn, first + 1), std::string::npos) << log; }

        const QString path = PathOf(c.written);
        // A TIFF result must also hold an IPTC block whose records fit it exactly, checked on the
        // raw bytes.
        if (FreeImage_GetFileTypeQString(path, 0) == FIF_TIFF) { EXPECT_TRUE(TiffIptcBlockComplete(path)); }
        Bitmap back = Load(path);
        ASSERT_TRUE(back);
        FITAG* tag = nullptr;
        EXPECT_EQ(FreeImage_GetMetadata(FIMD_EXIF_MAIN, back.get(), "Model", &tag) != FALSE, c.camera);
        if (c.camera) { EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(tag)), "TK-1"); }
        tag = nullptr;
        const bool version = FreeImage_GetMetadata(FIMD_IPTC, back.get(), "ProgramVersion", &tag) != FALSE;
        EXPECT_EQ(version, c.iptc);
        if (version) {
            const std::string text = static_cast<const char*>(FreeImage_GetTagValue(tag));
            EXPECT_EQ(text.rfind("ZALMO VERSION_PRO V", 0), 0u) << text;
        }
        EXPECT_EQ(FreeImage_GetDotsPerMeterX(back.get()), 11811u);   // no series: 300 dpi in every format
    }
    MP_UI_SetLogOutput(logBefore);
}

TEST_F(ResultWriterTest, LogLinesOfTheSourceAndTheMissingCropOnlyWithTheLogFlag)
{
    Bitmap sourceBitmap(FreeImage_Allocate(8, 8, 24));
    const QString jpeg = PathOf("quelle.jpg");
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, sourceBitmap.get(), jpeg, 90));
    const Image img = Gradient(37, 23);
    const int logBefore = MP_UI_GetLogOutput();
    // With log flag 0 the writer prints neither the missing-crop line nor the source-load line;
    // with 1 it prints both.
    for (int log : {0, 1}) {
        SCOPED_TRACE(log);
        MP_UI_SetLogOutput(log);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(CResultWriter::writeResultImage(PathOf("l.tiff"), img.data(), 100, false, nullptr, img.width,
                                                    img.height, jpeg, nullptr));
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string loadLine = "Load Master to CloneMetaData: " + jpeg.toStdString();
        EXPECT_EQ(out.find("CropData=NULL") != std::string::npos, log == 1) << out;
        EXPECT_EQ(out.find(loadLine) != std::string::npos, log == 1) << out;
    }
    MP_UI_SetLogOutput(logBefore);
}

// ---- Crop arithmetic -----------------------------------------------------------------------------------

SCropData Crop(float left, float top, float right, float bottom, float aspect)
{
    // Builds a crop from fractions of the image and an aspect; the cases below treat a negative or
    // zero aspect as a free crop.
    SCropData crop;
    crop.rectCrop.SetValues(left, top, right, bottom);
    crop.fAspect = aspect;
    return crop;
}

TEST(CropRect, Coordinates)
{
    struct Case { const char* what; int w, h; float l, t, r, b, aspect; int x1, x2, y1, y2; };
    // Fixed aspects fill the limiting side and centre the other: 1000 x 600 at 1:1 keeps columns
    // (1000 - 600) / 2 = 200 up to 800, with x2 and y2 as exclusive ends. Free crops scale the
    // fractions: 0.125 * 1000 = 125 and 0.875 * 600 = 525. An aspect within a small tolerance of 1
    // counts as square.
    const Case cases[] = {
        {"square from wide", 1000, 600, 0, 0, 1, 1, 1.0f, 200, 800, 0, 600},
        {"2:1 from square", 1000, 1000, 0, 0, 1, 1, 2.0f, 0, 1000, 250, 750},
        {"free", 1000, 600, 0.125f, 0.25f, 0.625f, 0.875f, -1.0f, 125, 625, 150, 525},
        {"zero width", 1000, 1000, 0.5f, 0, 0.5f, 1, -1.0f, 500, 500, 0, 1000},
        {"near 1 is square", 1000, 600, 0, 0, 1, 1, 1.0005f, 200, 800, 0, 600},
        {"aspect 0 is free", 1000, 600, 0.1f, 0.1f, 0.9f, 0.9f, 0.0f, 100, 900, 60, 540},
        {"too high, 3:2", 600, 1000, 0, 0, 1, 1, 1.5f, 0, 600, 300, 700},
        {"left edge kept inside", 1000, 600, 1, 0, 1, 1, -1.0f, 999, 1000, 0, 600},
        {"odd sides keep the half pixel", 1001, 601, 0, 0, 1, 1, 1.0f, 200, 801, 0, 601},
        // The image's own ratio as the crop window makes it: the whole image, never a column short.
        {"own ratio, landscape", 2000, 1333, 0, 0, 1, 1, 2000.0f / 1333.0f, 0, 2000, 0, 1333},
        {"own ratio, portrait, one float step below", 224, 281, 0, 0, 1, 1, 1.0f / (1.0f / (224.0f / 281.0f)), 0,
         224, 0, 281},
        {"a ratio one whole pixel narrower still cuts", 1000, 600, 0, 0, 1, 1, 999.0f / 600.0f, 0, 999, 0, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Outputs start at -7, so a coordinate the function leaves unset shows up.
        int x1 = -7, x2 = -7, y1 = -7, y2 = -7;
        // A left fraction of 1 is pulled in to column 999, leaving one column; 1001 wide at 1:1
        // drops the half pixel on the left, giving 200..801; an aspect equal to the image's own
        // ratio in float keeps the whole image, while 999/600 on 1000 x 600 keeps 0..999.
        CResultWriter::CalcCropRectCoords(Crop(c.l, c.t, c.r, c.b, c.aspect), c.w, c.h, &x1, &x2, &y1, &y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(y2, c.y2);
    }
    // Null out-pointers are skipped.
    int x2 = 0;
    CResultWriter::CalcCropRectCoords(Crop(0, 0, 1, 1, 1.0f), 1000, 600, nullptr, &x2, nullptr, nullptr);
    // x2 is still computed alone: 200 + 600 = 800.
    EXPECT_EQ(x2, 800);
}

// Crop records come from project files: values without an integer meaning fall back to the edges and to a
// free aspect instead of undefined conversions.
TEST(CropRect, NonFiniteValuesFromFiles)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; float l, t, r, b, aspect; int x1, x2, y1, y2; };
    // A non-finite fraction falls back to its own edge: a NaN left gives 0, a NaN right 1000, an
    // infinite top 0 and a minus-infinite bottom 600; plus or minus 1e20 clamps to 0 and 1000; a
    // NaN or infinite aspect counts as free.
    const Case cases[] = {
        {"NaN left", nan, 0.25f, 0.625f, 0.875f, -1.0f, 0, 625, 150, 525},
        {"NaN right", 0.125f, 0.25f, nan, 0.875f, -1.0f, 125, 1000, 150, 525},
        {"infinite top", 0.125f, inf, 0.625f, 0.875f, -1.0f, 125, 625, 0, 525},
        {"minus infinite bottom", 0.125f, 0.25f, 0.625f, -inf, -1.0f, 125, 625, 150, 600},
        {"NaN aspect is free", 0.125f, 0.25f, 0.625f, 0.875f, nan, 125, 625, 150, 525},
        {"infinite aspect is free", 0.125f, 0.25f, 0.625f, 0.875f, inf, 125, 625, 150, 525},
        {"huge finite fraction", -1.0e20f, 0.25f, 1.0e20f, 0.875f, -1.0f, 0, 1000, 150, 525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCropData crop;
        crop.rectCrop.SetRanges(-inf, inf, -inf, inf);   // as a file may leave them
        crop.rectCrop.SetValues(c.l, c.t, c.r, c.b);
        crop.fAspect = c.aspect;
        int x1 = -7, x2 = -7, y1 = -7, y2 = -7;
        // On 1000 x 600 the finite fractions give 125, 625, 150 and 525.
        CResultWriter::CalcCropRectCoords(crop, 1000, 600, &x1, &x2, &y1, &y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(y2, c.y2);
    }
}

TEST(CropRect, SizeOnTheCurrentSeries)
{
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    int w = -1, h = -1;
    CResultWriter::calcCropRectForImage(Crop(0, 0, 1, 1, 1.0f), &w, &h);
    // Without a current series the size is 0 x 0.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    CExposureSeries series;
    auto* e = new CExposure;
    e->m_iWidth = 1000;
    e->m_iHeight = 600;
    e->m_iPreviewWidth = 100;
    e->m_iPreviewHeight = 60;
    series.AddBatchExposure(e);
    CResultWriter::calcCropRectForImage(Crop(0, 0, 1, 1, 1.0f), &w, &h);
    // 1:1 on the series' 1000 x 600 gives 600 x 600; the free crop below gives 0.5 * 1000 = 500
    // wide and 0.625 * 600 = 375 high, each filled in alone when the other pointer is null.
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 600);
    CResultWriter::calcCropRectForImage(Crop(0.125f, 0.25f, 0.625f, 0.875f, -1.0f), &w, nullptr);
    EXPECT_EQ(w, 500);
    CResultWriter::calcCropRectForImage(Crop(0.125f, 0.25f, 0.625f, 0.875f, -1.0f), nullptr, &h);
    EXPECT_EQ(h, 375);
}

// ---- Crop and subtitle in the writer -------------------------------------------------------------------

TEST_F(ResultWriterTest, CropWritesTheRectangle)
{
    Image img(1000, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1000; ++x) {
            // Red, green and blue each vary differently with x and y, so a crop shifted by a row
            // or a column is caught.
            img.at(x, y, 0) = static_cast<unsigned short>(x * 65);
            img.at(x, y, 1) = static_cast<unsigned short>(y * 109);
            img.at(x, y, 2) = static_cast<unsigned short>((x * 7 + y * 13) % 65536);
        }
    const std::vector<unsigned short> before = img.samples;

    struct Case { const char* what; SCropData crop; int x0, y0, w, h; };
    // The free crop keeps 500 x 375 at (125, 150); a zero-width crop is ignored and the whole
    // image written.
    const Case cases[] = {
        {"rectangle", Crop(0.125f, 0.25f, 0.625f, 0.875f, -1.0f), 125, 150, 500, 375},
        {"zero width writes the whole image", Crop(0.5f, 0, 0.5f, 1, -1.0f), 0, 0, 1000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = PathOf("crop.tiff");
        testing::internal::CaptureStdout();
        ASSERT_TRUE(CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, 1000, 600, "", &c.crop));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(img.samples, before);
        // Only a real crop logs the dimension line and the text copy timing; with empty text
        // nothing is scaled or drawn.
        if (c.w != 1000) {
            EXPECT_NE(out.find("Crop Dimension: 1000,600 to 500,375"), std::string::npos) << out;
            EXPECT_NE(out.find(" ms - Copy Text to Image"), std::string::npos);
            EXPECT_EQ(out.find("QImage scaling Faktor: "), std::string::npos);   // no text, no drawing
        } else {
            EXPECT_EQ(out.find("Crop Dimension: "), std::string::npos);
        }

        Bitmap b = Load(path);
        ASSERT_TRUE(b);
        ASSERT_EQ(int(FreeImage_GetWidth(b.get())), c.w);
        ASSERT_EQ(int(FreeImage_GetHeight(b.get())), c.h);
        int mismatches = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    if (Sample16(b.get(), x, y, ch) != img.at(c.x0 + x, c.y0 + y, ch)) ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(ResultWriterTest, CropWithoutMemoryWritesTheWholeImage)
{
    const Image img = Gradient(60, 40);
    for (int succeedFirst : {0, 1}) {   // the crop buffer, then the image copy
        SCOPED_TRACE(succeedFirst);
        const SCropData crop = Crop(0.25f, 0.25f, 0.75f, 0.75f, -1.0f);
        HDRProgressTestSink sink;
        // With succeedFirst 0 the crop buffer's allocation fails, with 1 the image copy's, as the
        // loop's note says.
        MP_TestFailAllocations(1, succeedFirst);
        ASSERT_TRUE(
            CResultWriter::writeResultImage(PathOf("voll.tiff"), img.data(), 100, false, nullptr, 60, 40, "", &crop));
        // Reset straight after the write so loading and checking the file allocate normally.
        MP_TestFailAllocations(0, 0);
        const auto records = sink.records();
        ASSERT_FALSE(records.isEmpty());
        // Running short of memory for the crop is no error: the first record is a plain message of
        // type 0, and the whole 60 x 40 image is written.
        EXPECT_EQ(records[0].call, HDRProgressTestSink::PostMessageCall);
        EXPECT_EQ(records[0].message.text, U("Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."));
        EXPECT_EQ(records[0].message.type, 0);
        Bitmap b = Load(PathOf("voll.tiff"));
        ASSERT_TRUE(b);
        EXPECT_EQ(FreeImage_GetWidth(b.get()), 60u);
        EXPECT_EQ(FreeImage_GetHeight(b.get()), 40u);
        // The bottom-right pixel shows the uncropped image was saved.
        EXPECT_EQ(Sample16(b.get(), 59, 39, 2), img.at(59, 39, 2));
    }
}

// A 400 x 200 image of 40000, cropped to 200 x 100 at (100, 50); the fake crop window paints columns 80..119
// and rows 30..89 of the crop white.
class SubtitleTest : public ResultWriterTest
{
protected:
    // Writes the 400 x 200 image of 40000 with the given crop, captures stdout for the log checks
    // and returns the 200 x 100 file; its expectations don't stop the caller, which checks the
    // returned Bitmap itself.
    Bitmap WriteCrop(const SCropData& crop, std::string* out = nullptr)
    {
        const Image img(400, 200, 40000);
        const QString path = PathOf("titel.tiff");
        testing::internal::CaptureStdout();
        const bool written =
            CResultWriter::writeResultImage(path, img.data(), 100, false, nullptr, 400, 200, "", &crop);
        const std::string captured = testing::internal::GetCapturedStdout();
        if (out) *out = captured;
        EXPECT_TRUE(written);
        Bitmap b = Load(path);
        EXPECT_TRUE(b);
        if (b) {
            EXPECT_EQ(FreeImage_GetWidth(b.get()), 200u);
            EXPECT_EQ(FreeImage_GetHeight(b.get()), 100u);
        }
        return b;
    }
    static SCropData TextCrop(const char* text, bool background)
    {
        // Fractions from a quarter to three quarters give the 200 x 100 crop at (100, 50).
        SCropData crop = Crop(0.25f, 0.25f, 0.75f, 0.75f, -1.0f);
        crop.strText = U(text);
        crop.bTextBackground = background;
        return crop;
    }
    // All three channels must equal value, since both the image and the white text are grey.
    static void ExpectGrey(FIBITMAP* b, int x, int y, unsigned short value)
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Sample16(b, x, y, c), value);
    }
    // Counts samples that differ from value, over every channel.
    static int CountNot(FIBITMAP* b, unsigned short value)
    {
        int n = 0;
        for (int y = 0; y < int(FreeImage_GetHeight(b)); ++y)
            for (int x = 0; x < int(FreeImage_GetWidth(b)); ++x)
                for (int c = 0; c < 3; ++c) n += Sample16(b, x, y, c) != value;
        return n;
    }
};

TEST_F(SubtitleTest, TextAndShadow)
{
    FakeCropPainter painter;
    std::string out;
    Bitmap b = WriteCrop(TextCrop("X", false), &out);
    ASSERT_TRUE(b);
    // The drawing is made at the crop's size, not the image's.
    EXPECT_EQ(painter.deviceSize, QSize(200, 100));
    ExpectGrey(b.get(), 100, 60, 57954);   // (76 * 40000 + 180 * 65535) >> 8
    ExpectGrey(b.get(), 80, 30, 57954);    // the text's corner
    ExpectGrey(b.get(), 79, 60, 21718);    // 55 of 121 window pixels are text: factor 139
    ExpectGrey(b.get(), 75, 60, 36250);    // 11 of 121: factor 232
    ExpectGrey(b.get(), 74, 60, 40000);    // no text within 5 pixels
    ExpectGrey(b.get(), 10, 10, 40000);
    ExpectGrey(b.get(), 100, 23, 40000);   // no box without the background flag
    EXPECT_NE(out.find("QImage scaling Faktor: 1 - 200,100"), std::string::npos) << out;
    EXPECT_NE(out.find("CropData.strText=X"), std::string::npos);
    EXPECT_NE(out.find(" ms - Paint subtitle to QImage"), std::string::npos);
    // The painter's columns 80..119 and rows 30..89, shifted by the crop offset (100, 50), are
    // (180, 80)-(219, 139) in image coordinates.
    EXPECT_NE(out.find(" ms - Find minimum rectangle of Text (180,80)-(219,139)"), std::string::npos);
    EXPECT_NE(out.find(" ms - Paint Text Shadows"), std::string::npos);
    EXPECT_EQ(out.find(" ms - Paint Text Background"), std::string::npos);
    EXPECT_NE(out.find("Crop Dimension: 400,200 to 200,100"), std::string::npos);
}

TEST_F(SubtitleTest, BackgroundBox)
{
    FakeCropPainter painter;
    std::string out;
    // Each box pass keeps 15/16 of a value, truncated: 40000 becomes 37500, 35156, 32958 and
    // 30898; the shadow value 21718 goes the same way to 16775.
    Bitmap b = WriteCrop(TextCrop("X", true), &out);
    ASSERT_TRUE(b);
    ExpectGrey(b.get(), 100, 23, 30898);   // margin 7: inside all four passes, 40000 -> 37500 -> 35156 -> 32958
    ExpectGrey(b.get(), 100, 60, 55252);   // (76 * 30898 + 180 * 65535) >> 8
    ExpectGrey(b.get(), 79, 60, 16775);    // shadow 21718, then the four passes
    ExpectGrey(b.get(), 10, 10, 40000);
    ExpectGrey(b.get(), 100, 22, 32958);   // first widening: three passes
    ExpectGrey(b.get(), 100, 19, 40000);   // beyond the fourth pass
    EXPECT_NE(out.find(" ms - Paint Text Background"), std::string::npos);
}

// The box passes stop before the crop's last column and row, so text there keeps the undarkened image.
TEST_F(SubtitleTest, BoxStopsBeforeTheLastColumnAndRow)
{
    FakeCropPainter painter;
    painter.rect = QRect(170, 70, 30, 30);   // columns 170..199, rows 70..99: the crop's corner
    Bitmap b = WriteCrop(TextCrop("X", true));
    ASSERT_TRUE(b);
    ExpectGrey(b.get(), 198, 80, 55252);   // margin 4; four passes, then the text over it
    // The crop's last column and last row keep 40000 under the text, so they show the plain blend
    // 57954.
    ExpectGrey(b.get(), 199, 80, 57954);
    ExpectGrey(b.get(), 198, 99, 57954);
}

TEST_F(SubtitleTest, NothingDrawnChangesNothing)
{
    struct Case { const char* what; const char* text; bool painter; };
    // Blank text and empty text paint nothing, and without a FakeCropPainter there is no window to
    // paint; each time every sample must stay 40000, the background box included.
    const Case cases[] = {{"a text of blanks", "   ", true},
                          {"empty text", "", true},
                          {"no crop window", "X", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The painter lives only within this iteration; for the last case no window is registered.
        std::unique_ptr<FakeCropPainter> painter(c.painter ? new FakeCropPainter : nullptr);
        Bitmap b = WriteCrop(TextCrop(c.text, true));
        ASSERT_TRUE(b);
        EXPECT_EQ(CountNot(b.get(), 40000), 0);
    }
}

TEST(SubtitleSize, DrawingHalvesUntilItFits)
{
    struct Case { int cw, ch, factor, w, h; };
    // Each side must be at most 23170, the last one whose square stays below 2^29: the factor
    // doubles until both sides fit, the sides are divided by it and raised to at least 1, so 3 x
    // 70000 needs factor 4 and gives 1 x 17500.
    const Case cases[] = {
        {23170, 100, 1, 23170, 100},    // 23170^2 = 536848900 fits
        {23171, 4, 2, 11585, 2},        // 23171^2 = 536895241 does not
        {40000, 30000, 2, 20000, 15000},
        {100, 40000, 2, 50, 20000},     // the height alone
        {3, 70000, 4, 1, 17500},        // sides raised to at least 1
        {1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cw) + " x " + std::to_string(c.ch));
        const SubtitleDrawingSize s = CalcSubtitleDrawingSize(c.cw, c.ch);
        EXPECT_EQ(s.factor, c.factor);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
    }
}

// A crop wider than 23170 is drawn at half size and the drawing still covers the whole crop.
TEST_F(ResultWriterTest, HalvedSubtitleCoversTheWholeCrop)
{
    FakeCropPainter painter;
    // The fake fills the whole 11585 x 2 drawing, so once scaled back all 23171 x 4 pixels must be
    // text.
    painter.fillWholeDevice = true;
    const Image img(23171, 4, 40000);
    SCropData crop = Crop(0, 0, 1, 1, -1.0f);
    crop.strText = "X";
    testing::internal::CaptureStdout();
    ASSERT_TRUE(CResultWriter::writeResultImage(PathOf("breit.tiff"), img.data(), 100, false, nullptr, 23171, 4, "",
                                                &crop));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("QImage scaling Faktor: 2 - 11585,2"), std::string::npos) << out;
    EXPECT_EQ(painter.deviceSize, QSize(11585, 2));
    Bitmap b = Load(PathOf("breit.tiff"));
    ASSERT_TRUE(b);
    ASSERT_EQ(FreeImage_GetWidth(b.get()), 23171u);
    int notText = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 23171; ++x) notText += Sample16(b.get(), x, y, 0) != 57954;
    EXPECT_EQ(notText, 0);
}

// ---- 32-bit sources ----------------------------------------------------------------------------------------

class FloatSourceTest : public ResultWriterTest
{
protected:
    Bitmap WritePfm(const Image& img, bool hdrSource, const float* floatImage, const SCropData* crop,
                    std::string* out)
    {
        const QString path = PathOf("f.pfm");
        // Removes the previous case's file first, so a failed write can't leave an old file to be
        // loaded.
        QFile::remove(path);
        testing::internal::CaptureStdout();
        const bool written = CResultWriter::writeResultImage(path, img.data(), 100, hdrSource, floatImage, img.width,
                                                             img.height, "", crop);
        *out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(written);
        return Load(path);
    }
    // Largest difference between the file and (v / 65535)^gamma of the image.
    static float DiffFrom16Bit(FIBITMAP* b, const Image& img, double gamma)
    {
        float worst = 0.0f;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::fabs(SampleF(b, x, y, c) - GammaOf(img.at(x, y, c), gamma)));
        return worst;
    }
};

TEST_F(FloatSourceTest, FromThe16BitImageWithTheViewGamma)
{
    const Image img = Gradient(16, 8);
    for (float gamma : {2.2f, 1.0f}) {
        SCOPED_TRACE(gamma);
        // The 16-bit source is raised to the view gamma of the moment: 2.2, then 1, where the file
        // holds plain v / 65535.
        MP_UI_SetGamma(gamma);
        std::string out;
        Bitmap b = WritePfm(img, false, nullptr, nullptr, &out);
        ASSERT_TRUE(b);
        // The log line names which of the three sources fed the float file.
        EXPECT_NE(out.find("--> 32bit image from 16bit image \r\n"), std::string::npos) << out;
        EXPECT_LE(DiffFrom16Bit(b.get(), img, gamma), 1e-6f);
    }
}

TEST_F(FloatSourceTest, FromThePreparedBuffer)
{
    const Image img = Gradient(16, 8);
    std::vector<float> prepared(16 * 8 * 3);
    // Values from 0 up to 383/384 in buffer order, so each pixel and channel is distinct.
    for (std::size_t i = 0; i < prepared.size(); ++i) prepared[i] = float(i) / float(prepared.size());
    std::string out;
    Bitmap b = WritePfm(img, true, prepared.data(), nullptr, &out);
    ASSERT_TRUE(b);
    EXPECT_NE(out.find("--> 32bit image from prepared buffer \r\n"), std::string::npos) << out;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = prepared[(std::size_t(y) * 16 + x) * 3 + c];
                // The prepared values are expected raised to 2.2, with the gamma left as SetUp
                // found it.
                ASSERT_NEAR(SampleF(b.get(), x, y, c), float(std::pow(double(v), 2.2)), 1e-6f) << x << "," << y;
            }
}

// A crop record, even one that crops nothing, means the 16-bit image: the other sources know no crop.
TEST_F(FloatSourceTest, AnyCropRecordTakesThe16BitImage)
{
    const Image img = Gradient(16, 8);
    const std::vector<float> prepared(16 * 8 * 3, 0.5f);
    // A zero-width crop changes no pixel, yet its presence alone switches the source to the 16-bit
    // image.
    const SCropData empty = Crop(0.5f, 0, 0.5f, 1, -1.0f);
    std::string out;
    Bitmap b = WritePfm(img, true, prepared.data(), &empty, &out);
    ASSERT_TRUE(b);
    EXPECT_NE(out.find("--> 32bit image from 16bit image \r\n"), std::string::npos) << out;
    EXPECT_LE(DiffFrom16Bit(b.get(), img, 2.2), 1e-6f);
}

// A series with one active 16 x 8 exposure whose grey image differs from the 16-bit image handed to the
// writer, so the file shows which one was used.
class FusionTest : public FloatSourceTest
{
protected:
    void SetUp() override
    {
        FloatSourceTest::SetUp();
        // Preview mode off, so the series' full 16 x 8 size is what gets compared with the bitmap.
        RuntimeState::SetPreviewMode(false);
        m_Series = std::make_unique<CExposureSeries>();
        auto* e = new CExposure;
        e->m_iWidth = 16;
        e->m_iHeight = 8;
        e->m_iPreviewWidth = 8;
        e->m_iPreviewHeight = 4;
        ASSERT_TRUE(e->AllocateBuffers());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                for (int c = 0; c < 3; ++c)
                    e->m_pImage[(y * 16 + x) * 3 + c] = static_cast<unsigned short>(1000 + (y * 16 + x) * 400);
        for (int i = 0; i < 16 * 8; ++i) {
            e->m_pScratch[i] = 30000;
            e->m_pWeightMap[i] = 0;
        }
        m_Series->AddBatchExposure(e);
        // Adding the exposure gives the series its size.
        ASSERT_EQ(m_Series->m_iWidth, 16);
    }
    void TearDown() override
    {
        m_Series.reset();
        FloatSourceTest::TearDown();
    }
    std::unique_ptr<CExposureSeries> m_Series;
};

TEST_F(FusionTest, FromTheSeriesExposure)
{
    FakeCropPainter mainWindow;
    const Image img = Gradient(16, 8);   // brightest and darkest elsewhere than in the exposure
    // The darkest and brightest pixels map to 0 and 1 under any gamma, since 0 and 1 keep their
    // value under any power.
    for (float gamma : {1.0f, 2.2f}) {
        SCOPED_TRACE(gamma);
        MP_UI_SetGamma(gamma);
        std::string out;
        Bitmap b = WritePfm(img, true, nullptr, nullptr, &out);
        ASSERT_TRUE(b);
        EXPECT_NE(out.find("--> 32bit image from HDR fusion \r\n"), std::string::npos) << out;
        // The exposure's darkest pixel is the top left one, its brightest the bottom right one.
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(SampleF(b.get(), 0, 0, c), 0.0f, 1e-6f);
            EXPECT_NEAR(SampleF(b.get(), 15, 7, c), 1.0f, 1e-6f);
        }
        // Linear in between at gamma 1: pixel index i of 127 gives i / 127.
        if (gamma == 1.0f) { EXPECT_NEAR(SampleF(b.get(), 5, 3, 1), float(3 * 16 + 5) / 127.0f, 1e-5f); }
    }
}

// The fusion record takes the series' size; the bitmap has the writer's. Any other size goes the 16-bit way.
TEST_F(FusionTest, OtherSizeTakesThe16BitImage)
{
    struct Case { const char* what; int w, h; bool preview; };
    // An 8 x 16 bitmap differs from the series' 16 x 8; in preview mode the series' 8 x 4 preview
    // size differs from the 16 x 8 bitmap.
    const Case cases[] = {{"other size", 8, 16, false}, {"preview size differs", 16, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeState::SetPreviewMode(c.preview);
        const Image img = Gradient(c.w, c.h);
        std::string out;
        Bitmap b = WritePfm(img, true, nullptr, nullptr, &out);
        ASSERT_TRUE(b);
        EXPECT_NE(out.find("--> 32bit image from 16bit image \r\n"), std::string::npos) << out;
        // The gamma is whatever SetUp left, so the expectation reads it back rather than assuming
        // 2.2.
        EXPECT_LE(DiffFrom16Bit(b.get(), img, MP_UI_GetGamma()), 1e-6f);
    }
}

}  // namespace
