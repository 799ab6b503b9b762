// Files into bitmaps: QString paths, format detection, orientation, rescaling and resolution.
#include "exif_jpeg_writer.h"
#include "image_input.h"
#include "model_test_fixture.h"

#include "common/main_window_services.h"
#include "engine_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Corner colours: 1 bit per channel of a pixel well inside the corner (JPEG blurs the edges).
enum Colour : unsigned { Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF };

// Snaps each 8-bit channel to 0xFF when it is above 128 and to 0 otherwise, so a colour that JPEG
// has shifted slightly still compares equal to a Colour value; for example 0xF01008 becomes
// 0xFF0000 (Red).
unsigned Classify(unsigned c)
{
    unsigned out = 0;
    for (int shift : {16, 8, 0})
        if (((c >> shift) & 0xFF) > 128) out |= 0xFFu << shift;
    return out;
}

struct Corners { unsigned tl, tr, bl, br; };

// Samples one pixel two pixels in from both edges at each corner, in PixelAt's coordinates; on the
// 64x32 quadrant image that means x of 2 or 61 and y of 2 or 29. The samples are returned in the
// struct's tl, tr, bl, br order.
Corners CornersOf(FIBITMAP* b)
{
    const int w = int(FreeImage_GetWidth(b)), h = int(FreeImage_GetHeight(b));
    return {Classify(PixelAt(b, 2, 2)), Classify(PixelAt(b, w - 3, 2)), Classify(PixelAt(b, 2, h - 3)),
            Classify(PixelAt(b, w - 3, h - 3))};
}

// Builds a 64x32 bitmap split into four 32x16 quadrants with a distinct colour in each, so a
// quarter turn shows up both as a 32x64 size and as a known permutation of the corners.
FIBITMAP* Quadrants()
{
    return MakeBitmap24(64, 32, [](int x, int y) {
        if (y < 16) return x < 32 ? unsigned(Red) : unsigned(Green);
        return x < 32 ? unsigned(Blue) : unsigned(White);
    });
}

// The Orientation tag is written only when orientation is positive, so 0 produces a JPEG with no
// orientation at all. The Maker entry means IFD0 is never empty. The path is returned even when
// the write fails, because EXPECT_TRUE does not stop the test.
QString WriteOrientedJpeg(const QString& name, int orientation)
{
    FIBITMAP* b = Quadrants();
    ExifBlock block;
    if (orientation > 0) block.ifd0.push_back(ExifShort(0x0112, std::uint16_t(orientation)));
    block.ifd0.push_back(ExifAscii(0x010F, "Maker"));
    const QString path = NonAsciiDir() + name;
    EXPECT_TRUE(WriteJpegWithExif(b, path, block));
    FreeImage_Unload(b);
    return path;
}

QString OrientationText(FIBITMAP* b)
{
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, b, "Orientation", &tag) || !tag) return "<none>";
    return QString::fromUtf8(FreeImage_TagToString(FIMD_EXIF_MAIN, tag));
}

// Each format is saved into the non-ASCII folder and identified both by content and by extension.
// It is then loaded once directly and once through LoadImageToFiBitmap, which must keep the 16x8
// size and the pixel type.
TEST(ImageInputTest, EveryFormatLoadsFromTheNonAsciiFolder)
{
    EnsureEngineInitialised();
    const QString dir = NonAsciiDir();
    // Red rises by 10 per column and blue by 20 per row; the maxima are 150 and 140, which fit in
    // 8 bits, so the image is not flat.
    FIBITMAP* rgb = MakeBitmap24(16, 8, [](int x, int y) { return unsigned(x * 10) << 16 | unsigned(y * 20); });
    FIBITMAP* rgb16 = FreeImage_ConvertToType(rgb, FIT_RGB16);
    FIBITMAP* grey = FreeImage_ConvertToGreyscale(rgb);
    FIBITMAP* palette = FreeImage_ColorQuantize(rgb, FIQ_WUQUANT);
    FIBITMAP* rgbf = FreeImage_ConvertToRGBF(rgb);
    struct Case { const char* name; FREE_IMAGE_FORMAT fif; FIBITMAP* bitmap; FREE_IMAGE_TYPE type; };
    const Case cases[] = {{"a.jpg", FIF_JPEG, rgb, FIT_BITMAP},     {"a.png", FIF_PNG, rgb, FIT_BITMAP},
                          {"a8.tif", FIF_TIFF, rgb, FIT_BITMAP},    {"a16.tif", FIF_TIFF, rgb16, FIT_RGB16},
                          {"grey.png", FIF_PNG, grey, FIT_BITMAP},  {"pal.png", FIF_PNG, palette, FIT_BITMAP},
                          {"a.exr", FIF_EXR, rgbf, FIT_RGBF},       {"a.hdr", FIF_HDR, rgbf, FIT_RGBF},
                          {"a.pfm", FIF_PFM, rgbf, FIT_RGBF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + c.name;
        ASSERT_TRUE(FreeImage_SaveQString(c.fif, c.bitmap, path, 0));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(FreeImage_GetFileTypeQString(path, 0), c.fif);
        EXPECT_EQ(FreeImage_GetFIFFromFilenameQString(path), c.fif);
        FIBITMAP* direct = FreeImage_LoadQString(c.fif, path, 0);
        ASSERT_NE(direct, nullptr);
        FreeImage_Unload(direct);
        // The luminance starts at 0.25 so that reading -1 afterwards proves LoadImageToFiBitmap
        // wrote it.
        float luminance = 0.25f;
        FIBITMAP* loaded = LoadImageToFiBitmap(path, &luminance, RawLoadOptions());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(loaded), 16u);
        EXPECT_EQ(FreeImage_GetHeight(loaded), 8u);
        // RGB16 and RGBF sources come back in those types; greyscale and palette PNGs come back as
        // FIT_BITMAP, as the case table lists.
        EXPECT_EQ(FreeImage_GetImageType(loaded), c.type);
        EXPECT_EQ(luminance, -1.0f);   // not a RAW file
        FreeImage_Unload(loaded);
    }
    // The source bitmaps are shared between cases, so they are freed only after every case has
    // run.
    for (FIBITMAP* b : {rgb, rgb16, grey, palette, rgbf}) FreeImage_Unload(b);
}

// A PNG saved under a .jpg name must be detected and loaded as PNG, which shows that content takes
// precedence over the extension.
TEST(ImageInputTest, DetectionIsByContentThenByNameAndTextIsNoImage)
{
    const QString dir = NonAsciiDir();
    FIBITMAP* b = MakeBitmap24(4, 4, [](int, int) { return 0x102030u; });
    const QString disguised = dir + "x.jpg";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_PNG, b, disguised, 0));
    FreeImage_Unload(b);
    EXPECT_EQ(DetectImageFormat(disguised), FIF_PNG);
    // A null luminance pointer is passed here to show that callers may omit it.
    FIBITMAP* loaded = LoadImageToFiBitmap(disguised, nullptr, RawLoadOptions());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loaded), 4u);
    FreeImage_Unload(loaded);

    const QString text = dir + "notes.txt";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no pixels here\n");
    f.close();
    EXPECT_EQ(DetectImageFormat(text), FIF_UNKNOWN);
    float luminance = 0.0f;
    // Even on failure, the luminance output is set to -1.
    EXPECT_EQ(LoadImageToFiBitmap(text, &luminance, RawLoadOptions()), nullptr);
    EXPECT_EQ(luminance, -1.0f);
    EXPECT_EQ(LoadImageToFiBitmap(dir + "missing.png", nullptr, RawLoadOptions()), nullptr);
}

// Every orientation runs with the option both off and on. In either case, loading followed by
// autoRotateByExif must yield the same turned pixels and an upright tag, so the image is turned
// exactly once. Orientation 3 keeps 64x32 but swaps the corners diagonally: Red moves from
// top-left to bottom-right.
TEST(ImageInputTest, JpegsComeUprightOnceWhateverTheOption)
{
    struct Case { int orientation; unsigned w, h; Corners expected; };
    // Orientation 6 is a clockwise quarter turn of the quadrants: the old bottom-left (Blue)
    // becomes top-left. Orientation 8 turns the other way, so the old top-right (Green) becomes
    // top-left.
    const Case cases[] = {{6, 32, 64, {Blue, Red, White, Green}},
                          {8, 32, 64, {Green, White, Red, Blue}},
                          {3, 64, 32, {White, Blue, Green, Red}}};
    for (const Case& c : cases)
        for (bool option : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " option " << option);
            const QString path = WriteOrientedJpeg(QString("o%1.jpg").arg(c.orientation), c.orientation);
            RawLoadOptions options;
            options.orientation = option;
            FIBITMAP* b = autoRotateByExif(LoadImageToFiBitmap(path, nullptr, options), options);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(FreeImage_GetWidth(b), c.w);
            EXPECT_EQ(FreeImage_GetHeight(b), c.h);
            const Corners k = CornersOf(b);
            EXPECT_EQ(k.tl, c.expected.tl);
            EXPECT_EQ(k.tr, c.expected.tr);
            EXPECT_EQ(k.bl, c.expected.bl);
            EXPECT_EQ(k.br, c.expected.br);
            EXPECT_EQ(OrientationText(b), "top, left side");
            FreeImage_Unload(b);
        }
}

TEST(ImageInputTest, AutoRotateTurnsAnUnturnedBitmapAndLeavesOthersAlone)
{
    RawLoadOptions on;
    on.orientation = true;
    const QString six = WriteOrientedJpeg("r6.jpg", 6);
    // A plain FreeImage load leaves the pixels unturned (still 64 wide) and keeps the original
    // tag, which gives autoRotateByExif real work to do.
    FIBITMAP* raw = FreeImage_LoadQString(FIF_JPEG, six, 0);   // tag present, pixels not turned
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(OrientationText(raw), "right side, top");
    // Option off: the same pointer, unchanged.
    EXPECT_EQ(autoRotateByExif(raw, RawLoadOptions()), raw);
    EXPECT_EQ(FreeImage_GetWidth(raw), 64u);
    // Only the returned bitmap is unloaded afterwards, so the test treats raw as handed over
    // whenever a different pointer comes back.
    FIBITMAP* turned = autoRotateByExif(raw, on);
    ASSERT_NE(turned, raw);
    EXPECT_EQ(FreeImage_GetWidth(turned), 32u);
    EXPECT_EQ(FreeImage_GetHeight(turned), 64u);
    const Corners k = CornersOf(turned);
    EXPECT_EQ(k.tl, unsigned(Blue));
    EXPECT_EQ(k.tr, unsigned(Red));
    EXPECT_EQ(k.bl, unsigned(White));
    EXPECT_EQ(k.br, unsigned(Green));
    EXPECT_EQ(OrientationText(turned), "top, left side");
    FreeImage_Unload(turned);

    // Mirrored orientation and no tag: the same pointer.
    for (int orientation : {2, 0}) {
        SCOPED_TRACE(orientation);
        FIBITMAP* b = FreeImage_LoadQString(FIF_JPEG, WriteOrientedJpeg("m.jpg", orientation), 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(autoRotateByExif(b, on), b);
        EXPECT_EQ(FreeImage_GetWidth(b), 64u);
        FreeImage_Unload(b);
    }
    EXPECT_EQ(autoRotateByExif(nullptr, on), nullptr);
}

TEST(ImageInputTest, RescaleSizes)
{
    // Fields are the source size, percentage, filter mode, factor and target size, followed by the
    // expected size and the unchanged flag.
    struct Case { int w, h; float percent; bool filter; float factor; int tw, th; int ew, eh; bool unchanged; };
    const Case cases[] = {
        {400, 300, 100, false, 0, 0, 0, 667, 500, false},
        {1000, 800, 200, false, 0, 0, 0, 1410, 1128, false},
        {1000, 800, 100, false, 0.5f, 0, 0, 625, 500, false},
        {6000, 4000, 100, false, 0, 0, 0, 6000, 4000, true},
        {1000, 800, 100, false, 0, 800, 600, 800, 600, false},
        {1000, 800, 50, true, 0, 0, 0, 1000, 800, true},   // filter mode reads 100 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.percent);
        const RescaleSize s = ComputeRescaleSize(c.w, c.h, c.percent, c.filter, c.factor, c.tw, c.th);
        // int() truncates: the real rescale logs a height of 500.25 for 400x300, and that is
        // checked here as 500.
        EXPECT_EQ(int(s.width), c.ew);
        EXPECT_EQ(int(s.height), c.eh);
        EXPECT_EQ(s.unchanged, c.unchanged);
    }
    // Beyond the engine's bounds: shrunk by 0.995 steps until both sides and the area fit, and no further.
    const RescaleSize big = ComputeRescaleSize(40000, 20000, 100, false, 0, 0, 0);
    EXPECT_LE(big.width, 32767.0f);
    EXPECT_LE(double(big.width) * double(big.height), 536870911.0);
    // Dividing by 0.995 undoes one shrink step; the area would then exceed the bound, which proves
    // the loop stopped at the first size that fits.
    EXPECT_GT(double(big.width / 0.995f) * double(big.height / 0.995f), 536870911.0);
    // A percentage from a damaged setting: the same bounds, the source's shape, no integer overflow.
    for (float percent : {1e30f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(percent);
        const RescaleSize huge = ComputeRescaleSize(4000, 3000, percent, false, 0, 0, 0);
        EXPECT_LE(huge.width, 32767.0f);
        EXPECT_LE(double(huge.width) * double(huge.height), 536870911.0);
        EXPECT_GT(double(huge.width / 0.995f) * double(huge.height / 0.995f), 536870911.0);
        EXPECT_NEAR(huge.width / huge.height, 4.0f / 3.0f, 0.001f);
        EXPECT_FALSE(huge.unchanged);
    }
}

TEST(ImageInputTest, RescaleFilters)
{
    const FREE_IMAGE_FILTER expected[] = {FILTER_BOX, FILTER_BILINEAR, FILTER_BSPLINE, FILTER_BICUBIC,
                                          FILTER_CATMULLROM, FILTER_LANCZOS3};
    // Indices 0 to 5 map to filters in this fixed order; anything outside that range, like 9 or
    // -1, falls back to bilinear, the same filter as index 1.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RescaleFilterForIndex(i), expected[i]) << i;
    EXPECT_EQ(RescaleFilterForIndex(9), FILTER_BILINEAR);
    EXPECT_EQ(RescaleFilterForIndex(-1), FILTER_BILINEAR);
}

// A stub MainWindowServices that reports filter start mode and a source application; its other
// overrides return trivial values.
class FilterModeWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
    QString startMode() const override { return "FILTER"; }
    QString sourceApplication() const override { return "Lightroom"; }
};

TEST(ImageInputTest, FilterModeComesFromTheMainWindow)
{
    // This assumes no instance is installed when the test starts, so earlier tests must have reset
    // theirs.
    EXPECT_FALSE(IsFilterMode());
    EXPECT_TRUE(GetSourceApplication().isEmpty());
    FilterModeWindow window;
    MainWindowServices::setInstance(&window);
    EXPECT_TRUE(IsFilterMode());
    EXPECT_EQ(GetSourceApplication(), "Lightroom");
    // A spin box of 50 % is read as 100 % in filter mode.
    RawLoadOptions options;
    options.scalePercent = 50.0f;
    FIBITMAP* b = FreeImage_Allocate(1000, 800, 24);
    FIBITMAP* same = RescaleByOptions(b, 0.0f, 0, 0, options);
    // The instance is cleared before the local window is destroyed, so the global never points at
    // a dead object.
    MainWindowServices::setInstance(nullptr);
    EXPECT_EQ(same, b);
    FreeImage_Unload(same);
}

// A real rescale must copy metadata to the new bitmap and print its steps. The log shows the
// unrounded target 667,500.25, while the bitmap itself is 667x500.
TEST(ImageInputTest, RealRescaleCopiesMetadataAndLogs)
{
    EnsureEngineInitialised();
    FIBITMAP* b = MakeBitmap24(400, 300, [](int, int) { return 0x808080u; });
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "Comment");
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagCount(tag, 4);
    FreeImage_SetTagLength(tag, 4);
    FreeImage_SetTagValue(tag, "abc");
    FreeImage_SetMetadata(FIMD_COMMENTS, b, "Comment", tag);
    FreeImage_DeleteTag(tag);
    // Capture begins before the call so that every log line from the rescale is collected.
    StdoutCapture capture;
    FIBITMAP* scaled = RescaleByOptions(b, 0.0f, 0, 0, RawLoadOptions());
    const std::string out = capture.text();
    ASSERT_NE(scaled, nullptr);
    EXPECT_NE(scaled, b);
    EXPECT_EQ(FreeImage_GetWidth(scaled), 667u);
    EXPECT_EQ(FreeImage_GetHeight(scaled), 500u);
    FITAG* copied = nullptr;
    EXPECT_TRUE(FreeImage_GetMetadata(FIMD_COMMENTS, scaled, "Comment", &copied));
    EXPECT_NE(out.find("ReScaling Image: 400,300 -> 667,500.25\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Clone Metadata\n"), std::string::npos);
    EXPECT_NE(out.find("Unload Source Image\n"), std::string::npos);
    EXPECT_NE(out.find("ReScaling finsihed - "), std::string::npos);
    EXPECT_NE(out.find(" ms\n"), std::string::npos);
    FreeImage_Unload(scaled);

    // Unchanged size: the same bitmap, no log line. Null stays null.
    FIBITMAP* large = FreeImage_Allocate(6000, 4000, 24);
    StdoutCapture quiet;
    EXPECT_EQ(RescaleByOptions(large, 0.0f, 0, 0, RawLoadOptions()), large);
    EXPECT_EQ(RescaleByOptions(nullptr, 0.0f, 0, 0, RawLoadOptions()), nullptr);
    EXPECT_EQ(quiet.text(), "");
    FreeImage_Unload(large);
}

TEST(ImageInputTest, SetBitmapDpi)
{
    FIBITMAP* b = FreeImage_Allocate(2, 2, 24);
    setBitmapDpi(b, 300);
    // 300 dpi is 300 / 0.0254 ≈ 11811.02 dots per metre, and 72 dpi ≈ 2834.6 becomes 2834, so the
    // value is truncated rather than rounded.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(b), 11811u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(b), 11811u);
    setBitmapDpi(b, 72);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(b), 2834u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(b), 2834u);
    // Passing a null bitmap must simply return without crashing.
    setBitmapDpi(nullptr, 300);
    FreeImage_Unload(b);
}

}  // namespace
