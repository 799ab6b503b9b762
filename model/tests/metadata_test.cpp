// Camera data and metadata tables of an exposure record.
#include "exif_jpeg_writer.h"
#include "exposure.h"
#include "image_input.h"
#include "model_test_fixture.h"

#include "engine_test_support.h"
#include "mp_state.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes an 8 x 8 grey JPEG into the non-ASCII test directory, with EXIF values that the tests
// read back as the given make, the display name, 300 dpi on both axes, the date-time, an exposure
// time of 1/3 and ISO 100.
QString WriteCameraJpeg(const QString& name, const char* make)
{
    FIBITMAP* b = MakeBitmap24(8, 8, [](int, int) { return 0x404040u; });
    ExifBlock block;
    block.ifd0 = {ExifAscii(0x010F, make), ExifAscii(0x0110, "NIKON D800"), ExifRational(0x011A, 300, 1),
                  ExifRational(0x011B, 300, 1), ExifAscii(0x0132, "1980:03:01 00:00:00")};
    block.exif = {ExifRational(0x829A, 1, 3), ExifShort(0x8827, 100)};
    const QString path = NonAsciiDir() + name;
    EXPECT_TRUE(WriteJpegWithExif(b, path, block));
    FreeImage_Unload(b);
    return path;
}

TEST(MetadataTest, GetExifReadsTheFileOnce)
{
    EnsureEngineInitialised();
    CExposure e;
    e.SetFilePath(WriteCameraJpeg("camera.jpg", "NIKON CORPORATION"));
    // GetExif loads lazily: this first call reads the file, sets m_bExifLoaded, fills the fields
    // and builds two HTML tables with titles, keyed 1 (main) and 2 (advanced).
    const CExposure::ExifTables exif = e.GetExif();
    EXPECT_TRUE(e.m_bExifLoaded);
    ASSERT_EQ(exif.titles->size(), 2);
    EXPECT_EQ(exif.titles->value(1), "Exif - main info");
    EXPECT_EQ(exif.titles->value(2), "Exif - advanced info");
    EXPECT_EQ(e.m_strMake, "NIKON CORPORATION");
    EXPECT_EQ(e.GetMake(), "NIKON CORPORATION");
    EXPECT_EQ(e.GetDisplayName(), "NIKON D800");
    EXPECT_EQ(e.m_iISO, 100);
    EXPECT_EQ(e.m_iDpiX, 300);
    EXPECT_EQ(e.m_iDpiY, 300);
    EXPECT_EQ(e.m_strDateTime, "1980:03:01 00:00:00");
    const QString main = exif.tables->value(1);
    // Each table is one HTML table with a row of name, value and description per tag.
    EXPECT_TRUE(main.startsWith("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">"));
    EXPECT_TRUE(main.contains("<TR><TD width=\"125\">Make</TD><TD width=\"200\">NIKON CORPORATION</TD><TD "
                              "width=\"200\">Image input equipment manufacturer</TD></TR>"))
        << main.toStdString();
    EXPECT_TRUE(main.endsWith("</table>"));
    const QString advanced = exif.tables->value(2);
    // The advanced table shows the display form "1/2 sec" that FormatExposureTime gives for "1/3
    // sec", while the field keeps "1/3 sec" and the float is 1/3.
    EXPECT_TRUE(advanced.contains("<TD width=\"125\">ExposureTime</TD><TD width=\"200\">1/2 sec</TD>"))
        << advanced.toStdString();
    EXPECT_EQ(e.m_strExposureTime, "1/3 sec");
    EXPECT_EQ(e.m_fExposureTime, 1.0f / 3.0f);

    // Read once: a changed field survives another GetExif.
    e.m_strMake = "kept";
    // Because the loaded flag is set, this call does not read the file again, so the hand-set make
    // survives.
    e.GetExif();
    EXPECT_EQ(e.m_strMake, "kept");
}

TEST(MetadataTest, MarkupInTagsIsEscapedInTheTableOnly)
{
    CExposure e;
    e.SetFilePath(WriteCameraJpeg("markup.jpg", "<b>X</b> %s%n"));
    const CExposure::ExifTables exif = e.GetExif();
    // The field keeps the raw text; only the table replaces < and > with entities, and % sequences
    // pass through both unchanged.
    EXPECT_EQ(e.m_strMake, "<b>X</b> %s%n");
    const QString main = exif.tables->value(1);
    EXPECT_TRUE(main.contains("<TD width=\"200\">&lt;b&gt;X&lt;/b&gt; %s%n</TD>")) << main.toStdString();
    EXPECT_FALSE(main.contains("<b>X"));
}

TEST(MetadataTest, UnreadableFilesLeaveTheFieldsEmpty)
{
    EnsureEngineInitialised();
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(0);
    const QString text = NonAsciiDir() + "notes.txt";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("text\n");
    f.close();
    // A text file, a missing file and an empty path all end the same way: marked as loaded, with
    // no titles, an empty make and ISO -1, so GetExif will not retry them.
    for (const QString& path : {text, NonAsciiDir() + "gone.jpg", QString()}) {
        SCOPED_TRACE(path.toStdString());
        CExposure e;
        e.SetFilePath(path);
        StdoutCapture capture;
        e.LoadExif();
        EXPECT_EQ(capture.text(), "");   // log output is off
        EXPECT_TRUE(e.m_bExifLoaded);
        EXPECT_TRUE(e.m_MetadataTitles.isEmpty());
        EXPECT_TRUE(e.m_strMake.isEmpty());
        EXPECT_EQ(e.m_iISO, -1);
    }
    // With logging on, even a failed read prints its timing line.
    MP_UI_SetLogOutput(1);
    CExposure e;
    e.SetFilePath(text);
    StdoutCapture capture;
    e.LoadExif();
    const std::string out = capture.text();
    EXPECT_NE(out.find(" ms LoadExif()"), std::string::npos) << out;
}

TEST(MetadataTest, LoadExifFlagsByFormat)
{
    EnsureEngineInitialised();
    FIBITMAP* b = MakeBitmap24(4, 4, [](int, int) { return 0x101010u; });
    // Saving as GIF needs a palette image, hence the quantised copy.
    FIBITMAP* b8 = FreeImage_ColorQuantize(b, FIQ_WUQUANT);
    struct Case { const char* name; FREE_IMAGE_FORMAT fif; FIBITMAP* bitmap; int flags; };
    const Case cases[] = {{"m.png", FIF_PNG, b, FIF_LOAD_NOPIXELS},
                          {"m.jpg", FIF_JPEG, b, FIF_LOAD_NOPIXELS},
                          {"m.tif", FIF_TIFF, b, FIF_LOAD_NOPIXELS},
                          {"m.gif", FIF_GIF, b8, 0},   // GIF cannot load without pixels
                          {"m.bmp", FIF_BMP, b, -1}};  // other formats are not read
    std::vector<std::pair<int, int>> calls;
    // The hook records the format and flags of each load instead of loading; it returns nullptr,
    // so the records stay empty, and it is removed after the loop so later loads read files again.
    SetImageLoadHookForTest([&calls](FREE_IMAGE_FORMAT fif, const QString&, int flags) -> FIBITMAP* {
        calls.push_back({int(fif), flags});
        return nullptr;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = NonAsciiDir() + c.name;
        ASSERT_TRUE(FreeImage_Save(c.fif, c.bitmap, QFile::encodeName(path).constData(), 0));
        calls.clear();
        CExposure e;
        e.SetFilePath(path);
        e.LoadExif();
        EXPECT_TRUE(e.m_bExifLoaded);
        // A negative flag marks formats that LoadExif does not open at all; the others must load
        // exactly once with the expected flags.
        if (c.flags < 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], std::make_pair(int(c.fif), c.flags));
        }
    }
    SetImageLoadHookForTest(nullptr);
    EXPECT_FALSE(FreeImage_FIFSupportsNoPixels(FIF_GIF));
    FreeImage_Unload(b);
    FreeImage_Unload(b8);
}

TEST(MetadataTest, ExposureTimeTexts)
{
    struct Case { const char* text; const char* shown; float seconds; };
    const Case cases[] = {{"1/250 sec", "1/250 sec", 1.0f / 250.0f}, {"1/3 sec", "1/2 sec", 1.0f / 3.0f},
                          {"1/59 sec", "1/60 sec", 1.0f / 59.0f},    {"2/1 sec", "2 sec", 2.0f},
                          {"4 sec", "4 sec", 4.0f},                  {"1/8000 sec", "1/8000 sec", 1.0f / 8000.0f},
                          {"1/58 sec", "1/60 sec", 1.0f / 58.0f},    {"1/105 sec", "1/100 sec", 1.0f / 105.0f},
                          {"sec", "sec", 0.0f},                      {"", "", 0.0f},
                          {"1/", "1/", 0.0f},                        {"/5 sec", "/5 sec", 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // seconds starts at -7, so every case proves the function writes it, including 0 for texts
        // with no number.
        float seconds = -7.0f;
        // The display text snaps to common steps, for example "1/59" and "1/58" to "1/60", "1/105"
        // to "1/100" and "2/1" to "2 sec"; texts it cannot read come back unchanged.
        EXPECT_EQ(CExposure::FormatExposureTime(c.text, &seconds), c.shown);
        EXPECT_EQ(seconds, c.seconds);
    }
    EXPECT_EQ(1.0f / 250.0f, 0.004f);
    EXPECT_EQ(1.0f / 8000.0f, 0.000125f);
}

TEST(MetadataTest, CaptureTimeStamps)
{
    struct Case { const char* text; std::int64_t stamp; };
    // Seconds since 1980-01-01 00:00:00: 1980-03-01 is 31 + 29 = 60 days later (1980 is a leap
    // year), 60 * 86400 = 5184000. 2147483648 is 2^31, so the result needs 64 bits; dates from
    // 2055 on, before 1980, short or empty give -1.
    const Case cases[] = {{"1980:01:01 00:00:00", 0},
                          {"1980:03:01 00:00:00", 5184000},
                          {"2048:01:19 03:14:08", 2147483648LL},
                          {"2054:12:31 23:59:59", 2366841599LL},
                          {"2055:01:01 00:00:00", -1},
                          {"1979:12:31 23:59:59", -1},
                          {"2010:05", -1},
                          {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CExposure::ParseExifTimeStamp(c.text), c.stamp);
    }

    // From a bitmap's DateTime tag; no tag gives -1.
    CExposure e;
    FIBITMAP* b = FreeImage_Load(FIF_JPEG, QFile::encodeName(WriteCameraJpeg("t.jpg", "M")).constData(), 0);
    ASSERT_NE(b, nullptr);
    // The JPEG from WriteCameraJpeg carries the 1980-03-01 date, hence 5184000.
    e.ReadExifTimeStamp(b);
    EXPECT_EQ(e.m_iTimeStamp, 5184000);
    FreeImage_Unload(b);
    FIBITMAP* plain = FreeImage_Allocate(2, 2, 24);
    // A bitmap without the tag overwrites the earlier stamp with -1 rather than keeping it.
    e.ReadExifTimeStamp(plain);
    EXPECT_EQ(e.m_iTimeStamp, -1);
    FreeImage_Unload(plain);
}

TEST(MetadataTest, GpsTexts)
{
    CExposure e;
    // Reference letters are stored in upper case, and the decimal texts have eight decimals.
    e.SetGps("n", "w", "48:8:30.25", "8:8:30.25");
    EXPECT_EQ(e.m_strGpsLatitudeRef, "N");
    EXPECT_EQ(e.m_strGpsLongitudeRef, "W");
    EXPECT_EQ(e.GetGpsLatitudeDecimal(), "48.14173889");
    EXPECT_EQ(e.GetGpsLongitudeDecimal(), "8.14173603");
    // Empty coordinate texts leave the stored coordinates as they were, while the reference
    // letters are still replaced.
    e.SetGps("s", "e", "", "");
    EXPECT_EQ(e.m_strGpsLatitudeRef, "S");
    EXPECT_EQ(e.m_strGpsLongitudeRef, "E");
    EXPECT_EQ(e.m_strGpsLatitude, "48:8:30.25");   // empty arguments leave the fields
    EXPECT_EQ(CExposure::GpsToDecimal(""), "");
    // Malformed texts read their missing parts as 0 without reading past the text.
    EXPECT_EQ(CExposure::GpsToDecimal("48"), "48.00000000");
    EXPECT_EQ(CExposure::GpsToDecimal("x:y"), "0.00000000");
}

TEST(MetadataTest, ResolutionFromDotsPerMetre)
{
    struct Case { unsigned dpm; int dpi; };
    // A resolution of 0 falls back to 300 dpi; otherwise dots per metre times 0.0254 is rounded:
    // 11811 gives about 299.9994, which becomes 300, and 2835 gives about 72.009, which becomes
    // 72.
    const Case cases[] = {{0, 300}, {11811, 300}, {2835, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpm);
        FIBITMAP* b = FreeImage_Allocate(2, 2, 24);
        FreeImage_SetDotsPerMeterX(b, c.dpm);
        FreeImage_SetDotsPerMeterY(b, c.dpm);
        CExposure e;
        e.ReadMetadata(b);
        EXPECT_EQ(e.m_iDpiX, c.dpi);
        EXPECT_EQ(e.m_iDpiY, c.dpi);
        FreeImage_Unload(b);
    }
}

}  // namespace
