// The 32-bit bitmap writer and the metadata of written images.
#include "result_writer.h"

#include "atomic_save.h"
#include "common/options_window_services.h"
#include "common/program_version.h"
#include "exif_jpeg_writer.h"
#include "exposure_series.h"
#include "image_input.h"
#include "mp_state.h"
#include "progress.h"

#include "engine_test_support.h"
#include "writer_test_support.h"
#include "test_doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using Records = QList<HDRProgressTestSink::Record>;

// Deleter for Bitmap: unloads through FreeImage when the handle leaves scope and skips null.
struct FiUnload
{
    void operator()(FIBITMAP* b) const
    {
        if (b) FreeImage_Unload(b);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, FiUnload>;

// "<HOME>/Ergebnis äöü/", created on first use.
QString OutputDir()
{
    // The folder name holds non-ASCII letters, so every write checks that paths survive conversion
    // to the file system's encoding.
    const QString dir = QDir::homePath() + QString::fromUtf8("/Ergebnis äöü/");
    QDir().mkpath(dir);
    return dir;
}

// Builds texts with umlauts from their UTF-8 bytes, as the expected German messages need.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }


// Switches the engine's log output on for a scope and restores what was set.
class LogOutputScope
{
public:
    // Saves the current setting before switching, so nested scopes restore in reverse order.
    explicit LogOutputScope(int on) : m_saved(MP_UI_GetLogOutput()) { MP_UI_SetLogOutput(on); }
    ~LogOutputScope() { MP_UI_SetLogOutput(m_saved); }

private:
    int m_saved;
};

// A series made current for the scope whose one exposure is its master, with the given resolution.
class SeriesWithMaster
{
public:
    explicit SeriesWithMaster(int dpi)
    {
        auto* exposure = new CExposure;   // owned by the series
        exposure->m_iWidth = 16;
        exposure->m_iHeight = 8;
        exposure->m_fAvgLuminance = 0.5f;
        series.AddBatchExposure(exposure);
        // UpdateMaster makes the single exposure the master; the resolution set after it is what
        // later metadata copies read from that master.
        series.UpdateMaster();
        exposure->m_iDpiX = dpi;
        exposure->m_iDpiY = dpi;
    }
    CExposureSeries series;
};

// Channel c of pixel (x, y), y counted in FreeImage's scan lines: multiples of 1/64 up to about 5, all
// exact in a half float, some above 1 so the HDR formats have range to show.
float FloatSample(int x, int y, int c) { return float(x + 1) * 0.0625f + float(y) * 0.5f + float(c) * 0.015625f; }

Bitmap MakeFloatBitmap(int width, int height)
{
    // Rows are filled in FreeImage's own scan line order, and read back with the same indices, so
    // orientation never enters the comparison.
    Bitmap b(FreeImage_AllocateT(FIT_RGBF, width, height, 8));
    if (!b) return b;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(b.get(), y));
        for (int x = 0; x < width; ++x) {
            line[x].red = FloatSample(x, y, 0);
            line[x].green = FloatSample(x, y, 1);
            line[x].blue = FloatSample(x, y, 2);
        }
    }
    return b;
}

Bitmap MakeBitmap24(int width, int height, unsigned char grey)
{
    Bitmap b(FreeImage_Allocate(width, height, 24));
    if (!b) return b;
    // Only width * 3 bytes per row are set; any padding at the end of a scan line is left as
    // allocated.
    for (int y = 0; y < height; ++y) std::memset(FreeImage_GetScanLine(b.get(), y), grey, std::size_t(width) * 3);
    return b;
}

std::string TagText(FIBITMAP* bitmap, FREE_IMAGE_MDMODEL model, const char* key)
{
    FITAG* tag = nullptr;
    // "<missing>" keeps an absent tag apart from one whose value is empty.
    if (!FreeImage_GetMetadata(model, bitmap, key, &tag) || !tag) return "<missing>";
    const char* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
    return value ? std::string(value, std::strlen(value)) : std::string();
}

std::string ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    return f.readAll().toStdString();
}

// The first value of a SHORT entry of the first IFD of a TIFF file, or -1.
int TiffShortTag(const QString& path, int wanted)
{
    const std::string d = ReadFile(path);
    if (d.size() < 8) return -1;
    const bool little = d[0] == 'I';
    auto u16 = [&](std::size_t at) {
        const unsigned a = std::uint8_t(d[at]), b = std::uint8_t(d[at + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    auto u32 = [&](std::size_t at) {
        return little ? u16(at) | (std::uint32_t(u16(at + 2)) << 16) : (std::uint32_t(u16(at)) << 16) | u16(at + 2);
    };
    const std::size_t ifd = u32(4);
    // Every read is checked first: the count at the IFD, each 12-byte entry, and the value
    // wherever it lies; any overrun returns -1.
    if (ifd + 2 > d.size()) return -1;
    const unsigned count = u16(ifd);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + 12 * std::size_t(i);
        if (entry + 12 > d.size()) return -1;
        if (int(u16(entry)) != wanted) continue;
        // One SHORT per sample: more than two do not fit the entry and lie at the offset it holds.
        const std::size_t at = u32(entry + 4) > 2 ? u32(entry + 8) : entry + 8;
        // BitsPerSample of an RGB float TIFF holds three values, so they lie at the stored offset
        // and the first one, 32, is returned.
        return at + 2 <= d.size() ? int(u16(at)) : -1;
    }
    return -1;
}

int FileCount(const QString& dir)
{
    // Hidden files are counted too, so a leftover hidden file would change the count.
    return int(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size());
}

class MetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No series may be current when a test starts, so each test's series must be destroyed
        // before it ends or the next test fails here.
        EnsureEngineInitialised();
        ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    }
    // Clears the save hook also for a test that stopped at a failed ASSERT before clearing it
    // itself.
    void TearDown() override { SetBitmapSaveFunctionForTest(nullptr); }
};

// A fresh folder per test, so file counts and names never see another test's files.
QString FreshDir(const char* name)
{
    const QString dir = OutputDir() + name + "/";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// ---- 32-bit writer ---------------------------------------------------------------------------------------

TEST_F(MetadataTest, Write32BitFormats)
{
    struct Case
    {
        const char* name;      // file name as the caller passes it
        const char* written;   // file name on disk
        FREE_IMAGE_FORMAT format;
        const char* message;
        float relativeTolerance;   // 0: exact
        const char* why;
    };
    const Case cases[] = {
        {"bild.hdr", "bild.hdr", FIF_HDR, "wird als HDR .hdr gespeichert.", 0.01f, "RGBE shares one exponent"},
        {"bild.exr", "bild.exr", FIF_EXR, "wird als OpenEXR .exr gespeichert.", 1e-3f, "stored as halves"},
        {"bild.pfm", "bild.pfm", FIF_PFM, "wird als 32-Bit .pfm gespeichert.", 0.0f, "plain floats"},
        {"bild.tif32", "bild.tif", FIF_TIFF, "wird als 32-Bit .tif32 gespeichert.", 0.0f, "plain floats"},
        {"GROSS.TIF32", "GROSS.tif", FIF_TIFF, "wird als 32-Bit .tif32 gespeichert.", 0.0f, "plain floats"},
        {"misch.Tif32", "misch.tif", FIF_TIFF, "wird als 32-Bit .tif32 gespeichert.", 0.0f, "plain floats"},
        {"GROSS.PFM", "GROSS.PFM", FIF_PFM, "wird als 32-Bit .pfm gespeichert.", 0.0f, "plain floats"},
        {"GROSS.EXR", "GROSS.EXR", FIF_EXR, "wird als OpenEXR .exr gespeichert.", 1e-3f, "stored as halves"},
    };
    const int width = 16, height = 8;
    Bitmap bitmap = MakeFloatBitmap(width, height);
    ASSERT_TRUE(bitmap);
    // A .tif32 ending in any letter case is written as a float TIFF with ".tif" in lower case,
    // while hdr, exr and pfm keep the name as passed. HDR is checked to 1 % because RGBE shares
    // one exponent per pixel and EXR to 0.1 % because it stores halves; PFM and TIFF must match
    // exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = FreshDir("formats");
        const QString path = dir + c.name;
        HDRProgressTestSink sink;
        StdoutCapture out;
        const bool written = CResultWriter::write32BitResult(path, width, height, bitmap.get());
        const std::string printed = out.text();
        EXPECT_TRUE(written);
        // The path as UTF-8: the folder is "Ergebnis äöü".
        EXPECT_NE(printed.find("Saving " + path.toStdString() + "\n"), std::string::npos) << printed;

        const QString onDisk = dir + c.written;
        // Exactly one file, so nothing temporary is left beside the result.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(c.written)});
        // The type is detected from the contents, so the .tif written for .tif32 must really be a
        // TIFF.
        EXPECT_EQ(FreeImage_GetFileTypeQString(onDisk, 0), c.format);
        Bitmap back(FreeImage_LoadQString(c.format, onDisk, 0));
        ASSERT_TRUE(back);
        ASSERT_EQ(FreeImage_GetImageType(back.get()), FIT_RGBF);
        ASSERT_EQ(int(FreeImage_GetWidth(back.get())), width);
        ASSERT_EQ(int(FreeImage_GetHeight(back.get())), height);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(back.get(), y));
            for (int x = 0; x < width; ++x) {
                const float got[3] = {line[x].red, line[x].green, line[x].blue};
                for (int ch = 0; ch < 3; ++ch) {
                    const float want = FloatSample(x, y, ch);
                    if (c.relativeTolerance == 0.0f)
                        ASSERT_EQ(got[ch], want) << x << "," << y << "," << ch;
                    else
                        ASSERT_NEAR(got[ch], want, want * c.relativeTolerance) << x << "," << y << "," << ch << c.why;
                }
            }
        }

        const Records records = sink.records();
        // Two posts, both with progress: the announcement with the path as passed at 0.5, then
        // success at 1.0.
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].call, HDRProgressTestSink::PostMessageWithProgressCall);
        EXPECT_EQ(records[0].message.step, 4);
        EXPECT_EQ(records[0].message.text, path + " " + Text(c.message));
        EXPECT_EQ(records[0].message.type, 0);
        EXPECT_EQ(records[0].message.progress, 0.5f);
        EXPECT_EQ(records[1].call, HDRProgressTestSink::PostMessageWithProgressCall);
        EXPECT_EQ(records[1].message.step, 4);
        EXPECT_EQ(records[1].message.text, "Speichern erfolgreich");
        EXPECT_EQ(records[1].message.type, 0);
        EXPECT_EQ(records[1].message.progress, 1.0f);
    }
}

TEST_F(MetadataTest, Write32BitTiffIsLzwWhateverTheOptionsSay)
{
    // With the options' TIFF compression at 0 the 32-bit file is still LZW, so the writer does not
    // take that option.
    FakeOptions options;
    options.tiff = 0;   // "nicht komprimiert"
    const QString dir = FreshDir("lzw");
    Bitmap bitmap = MakeFloatBitmap(16, 8);
    ASSERT_TRUE(CResultWriter::write32BitResult(dir + "x.TIF32", 16, 8, bitmap.get()));
    const QString onDisk = dir + "x.tif";
    EXPECT_EQ(TiffShortTag(onDisk, 259), 5);   // Compression: LZW
    EXPECT_EQ(TiffShortTag(onDisk, 258), 32);  // BitsPerSample
    EXPECT_EQ(TiffShortTag(onDisk, 339), 3);   // SampleFormat: IEEE float
}

TEST_F(MetadataTest, Write32BitReplacesOnlyTheEnding)
{
    const QString dir = FreshDir("endings");
    const struct
    {
        const char* folder;
        const char* name;
        const char* written;
    } cases[] = {
        {"set.tif32", "bild.tif32", "bild.tif"},
        {"Set.TIF32", "bild.TIF32", "bild.tif"},
        {"set.tif32", "bild.tif32.pfm", "bild.tif32.pfm"},
    };
    Bitmap bitmap = MakeFloatBitmap(16, 8);
    // Only the file name's ending is replaced: a folder named set.tif32 keeps its name, and the
    // .tif32 inside bild.tif32.pfm is not an ending.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        const QString folder = dir + c.folder + "/";
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        HDRProgressTestSink sink;
        EXPECT_TRUE(CResultWriter::write32BitResult(folder + c.name, 16, 8, bitmap.get()));
        EXPECT_TRUE(QFileInfo::exists(folder + c.written));
        ASSERT_FALSE(sink.records().isEmpty());
        // The posted text names the path as passed, before the ending was replaced.
        EXPECT_TRUE(sink.records()[0].message.text.startsWith(folder + c.name + " "));
    }
    // Nothing went to a folder with the ending replaced.
    EXPECT_FALSE(QFileInfo::exists(dir + "set.tif"));
    EXPECT_FALSE(QFileInfo::exists(dir + "Set.tif"));
}

TEST_F(MetadataTest, Write32BitOtherEndingsWriteAndPostNothing)
{
    const char* const names[] = {"x.tif", "x.png", "x.tiff", "x.bmp", "x.jpg", "x.tif32.jpg", "x", "x.hdr.bak"};
    Bitmap bitmap = MakeFloatBitmap(16, 8);
    const QString dir = FreshDir("others");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Each name is tried with a real bitmap and with null. The ending is checked before the
        // bitmap: neither call prints, posts or writes, while a supported ending with null posts
        // the memory message.
        for (FIBITMAP* b : {bitmap.get(), static_cast<FIBITMAP*>(nullptr)}) {
            HDRProgressTestSink sink;
            StdoutCapture out;
            EXPECT_FALSE(CResultWriter::write32BitResult(dir + name, 16, 8, b));
            EXPECT_EQ(out.text().find("Saving"), std::string::npos);
            EXPECT_TRUE(sink.records().isEmpty());
            EXPECT_EQ(FileCount(dir), 0);
        }
    }
}

TEST_F(MetadataTest, Write32BitWithoutBitmapPostsTheMemoryMessage)
{
    const QString dir = FreshDir("nobitmap");
    for (const char* name : {"x.hdr", "x.tif32"}) {
        SCOPED_TRACE(name);
        HDRProgressTestSink sink;
        StdoutCapture out;
        // A supported ending with no bitmap posts the memory message as type 2 at progress 1 and
        // prints no "Saving" line.
        EXPECT_FALSE(CResultWriter::write32BitResult(dir + name, 16, 8, nullptr));
        EXPECT_EQ(out.text().find("Saving"), std::string::npos);
        const Records records = sink.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].call, HDRProgressTestSink::PostMessageWithProgressCall);
        EXPECT_EQ(records[0].message.step, 4);
        EXPECT_EQ(records[0].message.text, Text("Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
        EXPECT_EQ(records[0].message.type, 2);
        EXPECT_EQ(records[0].message.progress, 1.0f);
        EXPECT_EQ(FileCount(dir), 0);
    }
}

TEST_F(MetadataTest, Write32BitFailures)
{
    Bitmap bitmap = MakeFloatBitmap(16, 8);
    const QString dir = FreshDir("failures");

    // A folder that does not exist: the failure line names the path as passed, with ".tif32".
    for (const char* name : {"fehlt/x.hdr", "fehlt/x.tif32"}) {
        SCOPED_TRACE(name);
        const QString path = dir + name;
        HDRProgressTestSink sink;
        EXPECT_FALSE(CResultWriter::write32BitResult(path, 16, 8, bitmap.get()));
        const Records records = sink.records();
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].message.progress, 0.5f);
        // Unlike success, the failure arrives as a plain PostMessage, recorded with progress -1,
        // after the announcement at 0.5.
        EXPECT_EQ(records[1].call, HDRProgressTestSink::PostMessageCall);
        EXPECT_EQ(records[1].message.step, 4);
        EXPECT_EQ(records[1].message.text, "Dateifehler: " + path + " konnte nicht erstellt werden");
        EXPECT_EQ(records[1].message.type, 2);
        EXPECT_EQ(records[1].message.progress, -1.0f);
    }

    // A save that breaks off half-way leaves the earlier file as it was and no temporary file behind.
    const QString keep = dir + "alt.pfm";
    {
        QFile f(keep);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier result");
    }
    // The hook writes the start of a PFM to the path it is given and reports failure; that path is
    // not keep itself, since keep still reads "earlier result" afterwards.
    SetBitmapSaveFunctionForTest([](FREE_IMAGE_FORMAT, FIBITMAP*, const QString& path, int) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("PF\n16 8\n-1.0\n\x01\x02");
        return false;
    });
    HDRProgressTestSink sink;
    EXPECT_FALSE(CResultWriter::write32BitResult(keep, 16, 8, bitmap.get()));
    SetBitmapSaveFunctionForTest(nullptr);
    EXPECT_EQ(ReadFile(keep), "earlier result");
    // One file left: the temporary written by the hook has been removed.
    EXPECT_EQ(FileCount(dir), 1);
    ASSERT_EQ(sink.records().size(), 2);
    EXPECT_EQ(sink.records()[1].message.text, "Dateifehler: " + keep + " konnte nicht erstellt werden");
}

// ---- Metadata ------------------------------------------------------------------------------------------

TEST_F(MetadataTest, ProgramVersionText) { EXPECT_EQ(ProgramVersionText(), "V6.63.03376"); }

TEST_F(MetadataTest, CameraJpegMetadataReachesTheWrittenJpeg)
{
    const QString dir = FreshDir("camera");
    const QString sourcePath = dir + "quelle.jpg";
    {
        Bitmap pixels = MakeBitmap24(32, 24, 0x60);
        ExifBlock block;
        block.ifd0 = {ExifAscii(0x010F, "Testkamera"), ExifAscii(0x0110, "TK-1"), ExifRational(0x011A, 72, 1),
                      ExifRational(0x011B, 72, 1)};
        ASSERT_TRUE(WriteJpegWithExif(pixels.get(), sourcePath, block));
    }
    // The source is loaded back from disk, so its EXIF is what FreeImage parsed from the JPEG.
    Bitmap source(FreeImage_LoadQString(FIF_JPEG, sourcePath, 0));
    ASSERT_TRUE(source);
    // The EXIF must load back here, or the checks on the written JPEG would prove nothing.
    ASSERT_EQ(TagText(source.get(), FIMD_EXIF_MAIN, "Model"), "TK-1");

    // A current series whose master is at 72 dpi; that master, not the source, decides the
    // target's resolution.
    SeriesWithMaster master(72);
    Bitmap target = MakeBitmap24(32, 24, 0x90);
    CResultWriter::CopyResultMetadata(source.get(), target.get());
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(target.get()), 2834u);   // trunc(72 / 0.0254) = trunc(2834.6)
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(target.get()), 2834u);

    const QString written = dir + "ergebnis.jpg";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, target.get(), written, 90));
    Bitmap back(FreeImage_LoadQString(FIF_JPEG, written, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(TagText(back.get(), FIMD_EXIF_MAIN, "Model"), "TK-1");
    EXPECT_EQ(TagText(back.get(), FIMD_EXIF_MAIN, "Make"), "Testkamera");
    // Besides the copied EXIF, two IPTC program tags are added.
    EXPECT_EQ(TagText(back.get(), FIMD_IPTC, "OriginatingProgram"), "VERSION_NAME ZALMO");
    EXPECT_EQ(TagText(back.get(), FIMD_IPTC, "ProgramVersion"), "ZALMO VERSION_PRO V6.63.03376");
    // JFIF stores whole dots per inch: 72 comes back as 2834 or 2835 dots per metre, never 300 dpi's 11811.
    const unsigned dpm = FreeImage_GetDotsPerMeterX(back.get());
    EXPECT_TRUE(dpm == 2834u || dpm == 2835u) << dpm;
}

TEST_F(MetadataTest, ResolutionFromTheSeriesMaster)
{
    struct Case
    {
        const char* what;
        int series;   // 0 none, 1 a series without exposures, 2 a series whose master has masterDpi
        int masterDpi;
        unsigned dotsPerMetre;   // trunc(dpi / 0.0254)
    };
    const Case cases[] = {
        {"no series: 300 dpi", 0, 0, 11811},          // 11811.02
        {"series without a master: 300 dpi", 1, 0, 11811},
        {"master at 72 dpi", 2, 72, 2834},            // 2834.65
        {"master at 96 dpi", 2, 96, 3779},            // 3779.53
        {"master at 300 dpi", 2, 300, 11811},
    };
    Bitmap source = MakeBitmap24(8, 8, 0x40);
    FreeImage_SetDotsPerMeterX(source.get(), 5000);   // the source's own resolution never wins
    FreeImage_SetDotsPerMeterY(source.get(), 5000);
    // 300 dpi is used when there is no current series or the series has no master; otherwise the
    // master's dpi is used. The result is dpi / 0.0254 truncated: 96 dpi gives 3779.53, so 3779.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both holders live inside the loop body, so each case's series is gone before the next
        // case starts.
        std::unique_ptr<CExposureSeries> empty;
        std::unique_ptr<SeriesWithMaster> withMaster;
        if (c.series == 1) empty = std::make_unique<CExposureSeries>();
        if (c.series == 2) withMaster = std::make_unique<SeriesWithMaster>(c.masterDpi);
        Bitmap target = MakeBitmap24(8, 8, 0x80);
        CResultWriter::CopyResultMetadata(source.get(), target.get());
        EXPECT_EQ(FreeImage_GetDotsPerMeterX(target.get()), c.dotsPerMetre);
        EXPECT_EQ(FreeImage_GetDotsPerMeterY(target.get()), c.dotsPerMetre);
    }
}

TEST_F(MetadataTest, WithoutSeriesATiffGets300Dpi)
{
    Bitmap source = MakeBitmap24(8, 8, 0x40);
    Bitmap target(FreeImage_AllocateT(FIT_RGB16, 8, 8, 8));
    ASSERT_TRUE(target);
    CResultWriter::CopyResultMetadata(source.get(), target.get());
    const QString path = FreshDir("dpi") + "ergebnis.tiff";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, target.get(), path, TIFF_LZW));
    // What the TIFF cannot hold is left out of the file, not taken from the bitmap.
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_IPTC, target.get()), 2u);
    Bitmap back(FreeImage_LoadQString(FIF_TIFF, path, 0));
    ASSERT_TRUE(back);
    // The 300 dpi set without a series reaches a 16-bit RGB TIFF as well: 11811 dots per metre.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(back.get()), 11811u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(back.get()), 11811u);
}

TEST_F(MetadataTest, CopyResultMetadataCopiesModelsAndProfile)
{
    Bitmap source = MakeBitmap24(8, 8, 0x40);
    CResultWriter::SetMetadataText(FIMD_XMP, source.get(), "XMLPacket", "<x:xmpmeta/>");
    CResultWriter::SetMetadataText(FIMD_EXIF_MAIN, source.get(), "Artist", "Fotografin");
    char profile[40];
    // 40 bytes from 200 down to 161, so a shifted or truncated copy fails the memcmp.
    for (int i = 0; i < 40; ++i) profile[i] = char(200 - i);
    ASSERT_TRUE(FreeImage_CreateICCProfile(source.get(), profile, 40));

    Bitmap target = MakeBitmap24(8, 8, 0x80);
    CResultWriter::CopyResultMetadata(source.get(), target.get());
    EXPECT_EQ(TagText(target.get(), FIMD_XMP, "XMLPacket"), "<x:xmpmeta/>");
    EXPECT_EQ(TagText(target.get(), FIMD_EXIF_MAIN, "Artist"), "Fotografin");
    EXPECT_EQ(TagText(target.get(), FIMD_IPTC, "OriginatingProgram"), "VERSION_NAME ZALMO");
    EXPECT_EQ(TagText(target.get(), FIMD_IPTC, "ProgramVersion"), "ZALMO VERSION_PRO V6.63.03376");
    const FIICCPROFILE* copied = FreeImage_GetICCProfile(target.get());
    ASSERT_EQ(copied->size, 40);
    EXPECT_EQ(std::memcmp(copied->data, profile, 40), 0);
}

TEST_F(MetadataTest, CopyResultMetadataWithANullBitmapDoesNothing)
{
    Bitmap target = MakeBitmap24(8, 8, 0x80);
    FreeImage_SetDotsPerMeterX(target.get(), 1234);
    // A null source leaves the target untouched: its own 1234 stays and no program tags are added.
    CResultWriter::CopyResultMetadata(nullptr, target.get());
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(target.get()), 1234u);
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_IPTC, target.get()), 0u);

    Bitmap source = MakeBitmap24(8, 8, 0x40);
    FreeImage_SetDotsPerMeterX(source.get(), 4321);
    // With a null target, neither the resolution nor the program tags may end up in the source.
    CResultWriter::CopyResultMetadata(source.get(), nullptr);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(source.get()), 4321u);
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_IPTC, source.get()), 0u);
}

TEST_F(MetadataTest, ProgramTagsAreTranslatedInTheProgramContext)
{
    MapTranslator translator;
    // Texts are looked up in the "Program" context; the HDRMainWindow entry for the same text must
    // not be used.
    translator.entries[{"Program", "VERSION_NAME ZALMO"}] = "Tessaro";
    translator.entries[{"Program", "ZALMO VERSION_PRO"}] = Text("Édition Pro");
    translator.entries[{"Program", "V6.63.03376"}] = "6.63 (3376)";
    translator.entries[{"HDRMainWindow", "VERSION_NAME ZALMO"}] = "wrong context";
    QCoreApplication::installTranslator(&translator);
    Bitmap bitmap = MakeBitmap24(8, 8, 0x40);
    CResultWriter::WriteProgramMetadata(bitmap.get());
    // The translator is removed right after the call, so later tests see untranslated texts.
    QCoreApplication::removeTranslator(&translator);

    // Two IPTC tags: the translated name, and the translated edition and version joined by a
    // space.
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_IPTC, bitmap.get()), 2u);
    EXPECT_EQ(TagText(bitmap.get(), FIMD_IPTC, "OriginatingProgram"), "Tessaro");
    // Stored as 8-bit text: the accent is the one Latin-1 byte 0xC9.
    EXPECT_EQ(TagText(bitmap.get(), FIMD_IPTC, "ProgramVersion"), "\xC9" "dition Pro 6.63 (3376)");

    CResultWriter::WriteProgramMetadata(nullptr);   // nothing to write to: no crash
}

TEST_F(MetadataTest, SetMetadataTextStoresAsciiWithTheTerminatingZero)
{
    struct Case
    {
        FREE_IMAGE_MDMODEL model;
        const char* key;
        const char* text;   // UTF-8 here; stored as Latin-1
        const char* stored;
        unsigned length;
    };
    const Case cases[] = {
        {FIMD_IPTC, "Keywords", "abc", "abc", 4},
        {FIMD_IPTC, "Keywords", "", "", 1},
        {FIMD_EXIF_MAIN, "Artist", "Grüße", "Gr\xFC\xDF" "e", 6},
        {FIMD_COMMENTS, "Comment", "eine Zeile", "eine Zeile", 11},
    };
    // Length and count both include the terminating zero of the Latin-1 text: "abc" is 4, the
    // empty text is 1, and "Grüße" is five characters of one byte each, so 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bitmap bitmap = MakeBitmap24(4, 4, 0);
        CResultWriter::SetMetadataText(c.model, bitmap.get(), c.key, Text(c.text));
        FITAG* tag = nullptr;
        ASSERT_TRUE(FreeImage_GetMetadata(c.model, bitmap.get(), c.key, &tag));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
        EXPECT_EQ(FreeImage_GetTagLength(tag), c.length);
        EXPECT_EQ(FreeImage_GetTagCount(tag), c.length);
        EXPECT_STREQ(FreeImage_GetTagKey(tag), c.key);
        const char* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
        EXPECT_EQ(std::memcmp(value, c.stored, c.length), 0);   // includes the zero
    }
    CResultWriter::SetMetadataText(FIMD_IPTC, nullptr, "Keywords", "x");   // null bitmap: nothing
}

TEST_F(MetadataTest, CloneIccProfile)
{
    char bytes[100];
    // The CMYK flag set after creation must be copied together with the 100 data bytes.
    for (int i = 0; i < 100; ++i) bytes[i] = char(i * 7 + 3);
    Bitmap withProfile = MakeBitmap24(4, 4, 0);
    FIICCPROFILE* made = FreeImage_CreateICCProfile(withProfile.get(), bytes, 100);
    ASSERT_TRUE(made);
    made->flags = FIICC_COLOR_IS_CMYK;
    Bitmap withoutProfile = MakeBitmap24(4, 4, 0);

    struct Case
    {
        const char* what;
        FIBITMAP* source;
        int log;
        long size;
        const char* printed;
    };
    const Case cases[] = {
        {"100-byte profile, log on", withProfile.get(), 1, 100, "ICC Profile cloned of size: 100\n"},
        {"100-byte profile, log off", withProfile.get(), 0, 100, nullptr},
        {"no profile data", withoutProfile.get(), 1, 0, nullptr},
    };
    // The target first gets a 20-byte profile of its own, so each case shows it being replaced: by
    // the 100-byte profile, or by an empty one when the source has none. The log line appears only
    // while log output is on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap target = MakeBitmap24(4, 4, 0);
        char old[20] = {1, 2, 3};
        ASSERT_TRUE(FreeImage_CreateICCProfile(target.get(), old, 20));
        LogOutputScope log(c.log);
        StdoutCapture out;
        CResultWriter::CloneIccProfile(c.source, target.get());
        const std::string printed = out.text();
        const FIICCPROFILE* got = FreeImage_GetICCProfile(target.get());
        ASSERT_EQ(got->size, c.size);
        if (c.size > 0) {
            // Compared with the source's 100 bytes, not the target's old 20.
            EXPECT_EQ(std::memcmp(got->data, bytes, 100), 0);
            EXPECT_EQ(got->flags, FIICC_COLOR_IS_CMYK);
        } else {
            // An empty profile carries no data pointer.
            EXPECT_EQ(got->data, nullptr);
        }
        if (c.printed)
            EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        else
            EXPECT_EQ(printed.find("ICC Profile"), std::string::npos) << printed;
    }

    // Onto itself: the profile survives its own replacement.
    CResultWriter::CloneIccProfile(withProfile.get(), withProfile.get());
    const FIICCPROFILE* same = FreeImage_GetICCProfile(withProfile.get());
    ASSERT_EQ(same->size, 100);
    EXPECT_EQ(std::memcmp(same->data, bytes, 100), 0);

    // Null bitmaps: nothing happens.
    CResultWriter::CloneIccProfile(nullptr, withoutProfile.get());
    CResultWriter::CloneIccProfile(withProfile.get(), nullptr);
    EXPECT_EQ(FreeImage_GetICCProfile(withoutProfile.get())->size, 0);
    EXPECT_EQ(FreeImage_GetICCProfile(withProfile.get())->size, 100);
}

}  // namespace
