/*
 * Drives the export functions of CResultExports against fake window, options and preset objects
 * and real temporary files. The tests cover copying the preview to the clipboard, printing to a
 * PDF through a replaced print dialog, and writing exposure layers as TIFFs whose alpha comes from
 * the layer weight. They also cover saving the depth map and the mask through a recorded file
 * dialog. Progress and messages are read back from an HDRProgressTestSink. TearDown resets the
 * print dialog, allocator, save function, load hook, allocation failures and log output, so a hook
 * left by one test cannot reach the next.
 */
#include <gtest/gtest.h>

#include "atomic_save.h"
#include "dialog_memory.h"
#include "engine_test_support.h"
#include "exif_jpeg_writer.h"
#include "export_test_support.h"
#include "image_input.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "result_exports.h"

#include "common/message_answer_hook.h"
#include "common/user_paths.h"

#include <FreeImage.h>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Deleter for Bitmap, so a loaded image is unloaded when its Bitmap leaves scope, also after a
// failed ASSERT; a null handle is skipped.
struct FiUnload
{
    void operator()(FIBITMAP* b) const
    {
        if (b) FreeImage_Unload(b);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, FiUnload>;

// Returns an empty Bitmap when FreeImage cannot tell the type from the file, as for a path that
// was never written, so callers can ASSERT on it.
Bitmap Load(const QString& path)
{
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeQString(path, 0);
    if (fif == FIF_UNKNOWN) return Bitmap();
    return Bitmap(FreeImage_LoadQString(fif, path, 0));
}

// The SHORT value of a tag in a TIFF's first IFD, -1 when the tag is missing.
int TiffShortTag(const QString& path, unsigned wanted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray d = file.readAll();
    if (d.size() < 8) return -1;
    // Byte order comes from the header's first byte: 'I' is read as little-endian, anything else
    // as big-endian.
    const bool little = d[0] == 'I';
    // Reads past the end yield 0, so an IFD offset beyond the file gives an entry count of 0 and
    // the scan ends with -1 instead of reading out of bounds.
    auto byteAt = [&](qsizetype at) { return at < d.size() ? unsigned(std::uint8_t(d[at])) : 0u; };
    auto u16 = [&](qsizetype at) {
        return little ? byteAt(at) | (byteAt(at + 1) << 8) : (byteAt(at) << 8) | byteAt(at + 1);
    };
    auto u32 = [&](qsizetype at) {
        return little ? u16(at) | (unsigned(u16(at + 2)) << 16) : (unsigned(u16(at)) << 16) | u16(at + 2);
    };
    // The first IFD's offset is stored at byte 4; the IFD starts with a 2-byte entry count
    // followed by 12-byte entries.
    const qsizetype ifd = qsizetype(u32(4));
    for (unsigned i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * qsizetype(i);
        // The value is read from the entry's value field at offset 8, where a single SHORT such as
        // Compression is stored inline.
        if (u16(entry) == wanted) return int(u16(entry + 8));
    }
    return -1;
}

// Keeps only SetStepProgress records, in posting order, so progress that arrives together with a
// message is not counted.
std::vector<float> ProgressOf(const HDRProgressTestSink& sink, int step)
{
    std::vector<float> out;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.step == step && r.call == HDRProgressTestSink::SetStepProgressCall) out.push_back(r.message.progress);
    return out;
}

// Takes every record of the step that has text, whatever call posted it, so messages can be
// compared as text and type pairs.
std::vector<std::pair<QString, int>> MessagesOf(const HDRProgressTestSink& sink, int step)
{
    std::vector<std::pair<QString, int>> out;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.step == step && !r.message.text.isEmpty()) out.push_back({r.message.text, r.message.type});
    return out;
}

class ResultExportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Every output path is built from the temporary folder, so nothing can run without it.
        ASSERT_TRUE(m_Temp.isValid());
        // Removes lastsaveformat.ini so no test starts with a save format stored by an earlier
        // one.
        QFile::remove(UserPaths::userFolder() + "lastsaveformat.ini");
    }
    // The hooks are reset here as well, so a test that stopped at a failed ASSERT before clearing
    // them cannot affect the next test.
    void TearDown() override
    {
        CResultExports::SetPrintDialogFunctionForTest(nullptr);
        CResultExports::SetBitmapAllocatorForTest(nullptr);
        SetBitmapSaveFunctionForTest(nullptr);
        SetImageLoadHookForTest(nullptr);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetLogOutput(0);
    }
    QString PathOf(const QString& name) const { return m_Temp.path() + "/" + name; }

    // The fakes are set up per test; tests fill fields such as display, previewMode or position
    // and read back the recorded calls.
    ExportFakeWindow m_Window;
    ExportFakeOptions m_Options;
    QTemporaryDir m_Temp;
};

}  // namespace

// ---- Clipboard and printing -------------------------------------------------------------------------------

TEST_F(ResultExportsTest, ClipboardTakesThePreviewPixmap)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    QPixmap marker(5, 5);
    marker.fill(Qt::red);
    // A known 5 x 5 marker shows whether the export touched the clipboard at all.
    clipboard->setPixmap(marker, QClipboard::Clipboard);

    CResultExports::clipboardResultImage();   // no pixmap in the label: nothing changes
    EXPECT_EQ(clipboard->image().size(), QSize(5, 5));

    QPixmap shown(64, 48);
    shown.fill(Qt::blue);
    m_Window.previewPixmap = shown;
    CResultExports::clipboardResultImage();
    EXPECT_EQ(clipboard->image().size(), QSize(64, 48));
    EXPECT_EQ(clipboard->image().pixelColor(10, 10), QColor(Qt::blue));
}

TEST_F(ResultExportsTest, PrintTargetRectangle)
{
    // The image is fitted into the rectangle less a 5 % margin per side and centred: 1000 x 800
    // leaves 900 x 720 from (50, 40), a 2:1 image fills the width as 900 x 450 and moves down by
    // (720 - 450) / 2 = 135 to y 175.
    EXPECT_EQ(CResultExports::PrintTargetRect(QRect(0, 0, 1000, 800), QSize(2000, 1000)), QRect(50, 175, 900, 450));
    // A square image on an upright 800 x 1000 page: margins of 40 and 50 leave 720 x 900, the
    // square is 720 wide and starts at 50 + (900 - 720) / 2 = 140.
    EXPECT_EQ(CResultExports::PrintTargetRect(QRect(0, 0, 800, 1000), QSize(1000, 1000)), QRect(40, 140, 720, 720));
    // The rectangle's own origin (10, 20) is added to the result of the first case.
    EXPECT_EQ(CResultExports::PrintTargetRect(QRect(10, 20, 1000, 800), QSize(2000, 1000)), QRect(60, 195, 900, 450));
}

TEST_F(ResultExportsTest, PrintsToPdfWithOrientationAndProgress)
{
    const struct
    {
        int w, h;
        QPageLayout::Orientation orientation;
    } cases[] = {{300, 200, QPageLayout::Landscape}, {200, 200, QPageLayout::Portrait}};
    // The wider image must make the printer landscape, the square one leaves it portrait.
    for (const auto& c : cases) {
        m_Window.display = TestImage(c.w, c.h, 40000);
        const QString pdf = PathOf(QString("druck_%1.pdf").arg(c.w));
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int resolution = 0;
        // The dialog lambda records the printer's state at the moment it is shown, then routes
        // output to a PDF; returning true accepts the dialog.
        CResultExports::SetPrintDialogFunctionForTest([&](QPrinter* printer) {
            orientation = printer->pageLayout().orientation();
            resolution = printer->resolution();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setResolution(2);
            return true;
        });
        HDRProgressTestSink sink;
        CResultExports::printResultImage();
        EXPECT_EQ(orientation, c.orientation) << c.w;
        // The resolution is read before the lambda sets it, so the 2 expected here is the value
        // the printer already had when the dialog opened.
        EXPECT_EQ(resolution, 2);
        // The whole sequence is compared, so a missing, extra or reordered progress post fails the
        // test.
        EXPECT_EQ(ProgressOf(sink, 31), (std::vector<float>{0.0f, 0.05f, 0.1f, 0.15f, 0.95f, 1.0f}));
        EXPECT_GT(QFileInfo(pdf).size(), 0) << c.w;
    }
    // Preview mode off: the button is not touched, the zoom is saved and restored all the same.
    EXPECT_EQ(m_Window.calls, QStringList({"saveZoomState", "restoreZoomState", "saveZoomState", "restoreZoomState"}));
}

TEST_F(ResultExportsTest, PrintLeavesPreviewModeAndPresetsAsTheyWere)
{
    m_Window.display = TestImage(40, 30, 1000);
    m_Window.previewMode = true;
    m_Window.checkedActions = {"postProcessingAct"};
    ExportFakePresets presets;
    std::vector<bool> previewDuringDialog;
    CResultExports::SetPrintDialogFunctionForTest([&](QPrinter* printer) {
        // Records the preview flag while the dialog is open; the expectation below is that
        // printing has switched preview off by then.
        previewDuringDialog.push_back(m_Window.previewMode);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PathOf("p.pdf"));
        return true;
    });
    CResultExports::printResultImage();
    EXPECT_EQ(previewDuringDialog, std::vector<bool>{false});
    EXPECT_TRUE(m_Window.previewMode);
    EXPECT_EQ(m_Window.calls, QStringList({"saveZoomState", "preview off", "preview on", "restoreZoomState"}));
    // The preview calculation is stopped before printing and the presets are recalculated once it
    // is over.
    EXPECT_EQ(presets.calls, QStringList({"StopPreviewCalculation", "RecalculatePresets(true)"}));
}

// No result or no memory: one warning box, nothing printed, everything restored; a cancelled dialog too.
TEST_F(ResultExportsTest, PrintFailuresWarnAndRestore)
{
    std::vector<MessageBoxRequest> boxes;
    // The hook records each message box request instead of showing a box, so the loop never
    // blocks.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::No;
    });
    bool accept = true;
    CResultExports::SetPrintDialogFunctionForTest([&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PathOf("nie.pdf"));
        return accept;
    });
    const struct
    {
        const char* name;
        bool image;
        bool failAllocation;
        bool accepted;
        size_t boxes;
    } cases[] = {{"no result", false, false, true, 1},
                 {"no memory", true, true, true, 1},
                 {"cancelled", true, false, false, 0}};
    for (const auto& c : cases) {
        boxes.clear();
        m_Window.calls.clear();
        m_Window.previewMode = true;
        // The "no result" case gives the display a TestImage() without size.
        m_Window.display = c.image ? TestImage(20, 10, 100) : TestImage();
        accept = c.accepted;
        HDRProgressTestSink sink;
        // Allocation failure is switched on for this case only and reset straight after the call,
        // so the checks and later cases run normally.
        if (c.failAllocation) MP_TestFailAllocations(1, 0);
        CResultExports::printResultImage();
        MP_TestFailAllocations(0, 0);
        ASSERT_EQ(boxes.size(), c.boxes) << c.name;
        if (c.boxes) {
            // A missing image and a failed allocation lead to the same warning, with only a reject
            // button.
            EXPECT_EQ(boxes[0].title, "Warnung");
            EXPECT_EQ(boxes[0].text, "Nicht genug Arbeitsspeicher vorhanden.");
            EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(boxes[0].acceptText, QString());
            EXPECT_EQ(boxes[0].rejectText, "Ok");
        }
        // No case may leave a PDF or post print progress on step 31.
        EXPECT_FALSE(QFileInfo::exists(PathOf("nie.pdf"))) << c.name;
        EXPECT_TRUE(ProgressOf(sink, 31).empty()) << c.name;
        EXPECT_TRUE(m_Window.previewMode) << c.name;
        // Even when printing stops early, preview mode is switched off and back on and the zoom is
        // saved and restored.
        EXPECT_EQ(m_Window.calls, QStringList({"saveZoomState", "preview off", "preview on", "restoreZoomState"}))
            << c.name;
    }
}

// ---- Exposure layers --------------------------------------------------------------------------------------

namespace {

// A 2 x 2 exposure whose top-left pixel has the sample 0x12AB in red and the given weight and offset; the
// other pixels differ, so a flipped file shows.
struct LayerFixture
{
    // Red, green and blue of the four pixels in row order; pixel 1's blue is 0x6000, which the
    // checks use to tell the pixels apart.
    std::vector<quint16> rgb{0x12AB, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000,
                             0x7000, 0x8000, 0x9000, 0xA000, 0xB000, 0xC000};
    // Per case only pixel 0's weight and offset change; the other pixels keep 0 and 0.
    std::vector<quint16> weight{0, 0, 0, 0};
    std::vector<qint16> offset{0, 0, 0, 0};
};

}  // namespace

TEST_F(ResultExportsTest, ExposureLayersCarryTheirWeightsAsAlpha)
{
    const struct
    {
        const char* name;
        int index;
        int weight, offset;
        bool sixteen;
        int alpha;   // of the top-left pixel, in the file's own depth
    } cases[] = {
        {"l.tif", 0, 40000, -32768, false, 255},  {"l1.tif", 1, 40000, -32768, false, 0x1C},
        {"l2.tif", 1, 60000, 10000, false, 255},  {"l.tiff", 0, 100, 0, true, 65535},
        {"l2.tiff", 2, 60000, 10000, true, 65535}, {"l.TIF", 1, 30000, 5, false, 0x75},
        {"l.TIFF", 1, 30000, 5, true, 30005},      {"l3.tif", 1, 40000, -30000, false, 0x27},
    };
    // Layer 0 comes out fully opaque in every case, even at weight 0 in pixel 1. For other layers
    // alpha is weight + offset clamped to 0..65535, and 8-bit files keep the high byte: 40000 -
    // 32768 = 7232 = 0x1C40 gives 0x1C, and 60000 + 10000 clamps to 255. A .tif ending gives 8-bit
    // RGBA and .tiff gives 16-bit, in either letter case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayerFixture f;
        f.weight[0] = quint16(c.weight);
        f.offset[0] = qint16(c.offset);
        HDRProgressTestSink sink;
        CResultExports::writeExposureImage(PathOf(c.name), f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2,
                                           c.index, QString());
        // A successful write posts no text on step 4.
        EXPECT_TRUE(MessagesOf(sink, 4).empty());
        Bitmap b = Load(PathOf(c.name));
        ASSERT_TRUE(b);
        // FreeImage's scan line 1 is the file's top row.
        BYTE* top = FreeImage_GetScanLine(b.get(), 1);
        if (c.sixteen) {
            ASSERT_EQ(FreeImage_GetImageType(b.get()), FIT_RGBA16);
            const FIRGBA16* p = reinterpret_cast<FIRGBA16*>(top);
            EXPECT_EQ(p[0].red, 0x12AB);
            EXPECT_EQ(p[1].blue, 0x6000);
            EXPECT_EQ(p[0].alpha, c.alpha);
            EXPECT_EQ(p[1].alpha, c.index == 0 ? 65535 : 0);
        } else {
            ASSERT_EQ(FreeImage_GetImageType(b.get()), FIT_BITMAP);
            ASSERT_EQ(FreeImage_GetBPP(b.get()), 32u);
            // The 8-bit file keeps the high byte of each 16-bit sample: 0x12AB becomes 0x12 and
            // 0x6000 becomes 0x60.
            EXPECT_EQ(top[FI_RGBA_RED], 0x12);
            EXPECT_EQ(top[4 + FI_RGBA_BLUE], 0x60);
            EXPECT_EQ(top[FI_RGBA_ALPHA], c.alpha);
        }
        EXPECT_EQ(TiffShortTag(PathOf(c.name), 259), 5);   // LZW, the only compression these files use
    }
    // Weight 40000 with offset -50000 (below the 16-bit offset range here: -32768 and -30000 above) clamps to
    // 0 once the sum falls below zero.
    LayerFixture f;
    f.weight[0] = 40000;
    f.offset[0] = -32768;
    // Pixel 1, which is read back below, gets 10000 - 20000 = -10000, which is clamped to alpha 0.
    f.weight[1] = 10000;
    f.offset[1] = -20000;
    CResultExports::writeExposureImage(PathOf("clamp.tiff"), f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1,
                                       QString());
    Bitmap b = Load(PathOf("clamp.tiff"));
    ASSERT_TRUE(b);
    EXPECT_EQ(reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(b.get(), 1))[1].alpha, 0);

    HDRProgressTestSink sink;
    // A .png ending is not written as an exposure layer: no file appears and nothing is posted.
    CResultExports::writeExposureImage(PathOf("l.png"), f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1,
                                       QString());
    EXPECT_FALSE(QFileInfo::exists(PathOf("l.png")));
    EXPECT_TRUE(sink.records().isEmpty());
}

TEST_F(ResultExportsTest, ExposureLayersTakeTheMastersMetadata)
{
    // Only the EXIF this bitmap carries into master.jpg matters; the pixels are never checked.
    Bitmap source(FreeImage_Allocate(8, 8, 24));
    ExifBlock exif;
    exif.ifd0 = {ExifAscii(0x010F, "Testkamera"), ExifAscii(0x0110, "TK-1"), ExifRational(0x011A, 72, 1),
                 ExifRational(0x011B, 72, 1), ExifShort(0x0128, 2)};
    const QString master = PathOf("master.jpg");
    ASSERT_TRUE(WriteJpegWithExif(source.get(), master, exif));
    auto series = MakeTestSeries({{master, false, 0.5f}}, 2, 2);
    // A resolution FreeImage never gives a new bitmap by itself, so the file shows that the copy ran.
    series->GetMaster()->m_iDpiX = series->GetMaster()->m_iDpiY = 150;
    for (const char* name : {"meta.tif", "meta.tiff"}) {
        SCOPED_TRACE(name);
        LayerFixture f;
        // Log output is switched on and stdout captured only around the call, so the line about
        // loading the master can be searched.
        MP_UI_SetLogOutput(1);
        testing::internal::CaptureStdout();
        CResultExports::writeExposureImage(PathOf(name), f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1, master);
        const std::string out = testing::internal::GetCapturedStdout();
        MP_UI_SetLogOutput(0);
        EXPECT_NE(out.find("Load Master to CloneMetaData: " + master.toStdString()), std::string::npos) << out;
        Bitmap b = Load(PathOf(name));
        ASSERT_TRUE(b);
        // Of the copied metadata the TIFF writer of the image library keeps the resolution.
        const unsigned dpm = FreeImage_GetDotsPerMeterX(b.get());
        // 150 dpi / 0.0254 = 5905.5 dots per metre, so either rounding is accepted.
        EXPECT_TRUE(dpm == 5905u || dpm == 5906u) << dpm;
    }

    // A master that cannot be read: no metadata, no message.
    HDRProgressTestSink sink;
    LayerFixture f;
    // The series with its 150 dpi master still exists, but this master path names a file that was
    // never written, so any 150 dpi in the file could only come from the series.
    CResultExports::writeExposureImage(PathOf("ohne.tif"), f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1,
                                       PathOf("fehlt.jpg"));
    Bitmap bare = Load(PathOf("ohne.tif"));
    ASSERT_TRUE(bare);
    const unsigned dpm = FreeImage_GetDotsPerMeterX(bare.get());
    // The resolution is only copied once the master file has loaded.
    EXPECT_FALSE(dpm == 5905u || dpm == 5906u) << dpm;
    EXPECT_TRUE(MessagesOf(sink, 4).empty());
}

TEST_F(ResultExportsTest, ExposureLayerFailuresArePostedAndKeepTheOldFile)
{
    LayerFixture f;
    const QString path = PathOf("alt.tif");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    HDRProgressTestSink sink;
    // A null bitmap from the allocator reaches the out-of-memory path without exhausting real
    // memory.
    CResultExports::SetBitmapAllocatorForTest([](FREE_IMAGE_TYPE, int, int, int) { return nullptr; });
    CResultExports::writeExposureImage(path, f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1, QString());
    CResultExports::SetBitmapAllocatorForTest(nullptr);
    // The second write gets as far as saving: the hook leaves a half-written file at the temporary
    // path and reports failure.
    SetBitmapSaveFunctionForTest([](FREE_IMAGE_FORMAT, FIBITMAP*, const QString& temporary, int) {
        QFile part(temporary);
        part.open(QIODevice::WriteOnly);
        part.write("halb");
        return false;
    });
    CResultExports::writeExposureImage(path, f.rgb.data(), f.weight.data(), f.offset.data(), 2, 2, 1, QString());
    const auto messages = MessagesOf(sink, 4);
    ASSERT_EQ(messages.size(), 2u);
    // Both failures are posted on step 4 as type 2, in the order they happened.
    EXPECT_EQ(messages[0], std::make_pair(QString::fromUtf8("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2));
    EXPECT_EQ(messages[1], std::make_pair("Dateifehler: " + path + " konnte nicht erstellt werden", 2));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "alt");
    // Only alt.tif remains with its old content, so the temporary file of the failed save has been
    // removed.
    EXPECT_EQ(QDir(m_Temp.path()).entryList(QDir::Files), QStringList({"alt.tif"}));
}

// ---- Depth map and mask -----------------------------------------------------------------------------------

namespace {

// Answers every file dialog with the path given and remembers the requests.
struct DialogRecorder
{
    QString answer;
    std::vector<FileDialogRequest> requests;
    // An empty answer returns no file names, which the export code meets as a cancelled dialog.
    MessageAnswerHook::ScopedFileHook hook{[this](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer.isEmpty() ? QStringList() : QStringList({answer});
    }};
};

std::unique_ptr<CExposureSeries> SeriesWithDepthMap(const QString& name)
{
    auto series = MakeTestSeries({{name, false, 0.5f}}, 3, 2);
    // 3 x 2 pixels with three 16-bit values each (3 * 2 * 6 bytes = 18 values), all zero except
    // those set below.
    auto* map = static_cast<unsigned short*>(MP_Malloc(3 * 2 * 6));
    for (int i = 0; i < 18; ++i) map[i] = 0;
    map[0] = 100;
    map[1] = 40000;
    map[2] = 7;
    // Pixel (0, 0) holds 100, 40000, 7 and pixel (1, 0) holds 0x1234 in the middle; the tests
    // expect 40000 and 0x1234 as the grey, so the middle value is the one saved.
    map[4] = 0x1234;
    series->SetDepthMapForTest(3, 2, map);
    return series;
}

}  // namespace

TEST_F(ResultExportsTest, DepthMapIsSavedAsGrey)
{
    auto series = SeriesWithDepthMap("/bilder/Urlaub.jpg");
    DialogRecorder dialog;
    const struct
    {
        const char* name;
        int top;   // grey of the first pixel as the file stores it
        bool sixteen;
    } cases[] = {{"tiefe.tiff", 40000, true}, {"tiefe.tif", 0x9C, false}, {"tiefe.png", 40000, true}};
    // The .tif filter gives 8-bit grey from the high byte: 40000 = 0x9C40 becomes 0x9C and 0x1234
    // becomes 0x12. The .tiff and .png filters keep 16 bits, and the same grey goes into red,
    // green and blue.
    for (const auto& c : cases) {
        dialog.answer = PathOf(c.name);
        CResultExports::SaveDepthMapImage();
        Bitmap b = Load(PathOf(c.name));
        ASSERT_TRUE(b) << c.name;
        BYTE* top = FreeImage_GetScanLine(b.get(), 1);
        if (c.sixteen) {
            const FIRGB16* p = reinterpret_cast<FIRGB16*>(top);
            EXPECT_EQ(p[0].red, c.top) << c.name;
            EXPECT_EQ(p[0].green, c.top);
            EXPECT_EQ(p[0].blue, c.top);
            EXPECT_EQ(p[1].green, 0x1234);
        } else {
            // Bytes per pixel come from the bit depth, so the check holds whether the 8-bit file
            // is stored with 24 or 32 bits.
            const int bytes = int(FreeImage_GetBPP(b.get())) / 8;
            EXPECT_EQ(top[FI_RGBA_RED], c.top) << c.name;
            EXPECT_EQ(top[FI_RGBA_BLUE], c.top);
            EXPECT_EQ(top[bytes + FI_RGBA_GREEN], 0x12);
        }
    }
    const FileDialogRequest& r = dialog.requests.front();
    EXPECT_EQ(r.kind, FileDialogRequest::SaveFileName);
    EXPECT_EQ(r.caption, "Tiefenkarte speichern");
    EXPECT_EQ(r.filter, "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
    EXPECT_EQ(r.selectedFilter, "TIFF 16-Bit (*.tiff)");
    // The start path joins a folder with the master's base name and "_depthmap"; the folder part
    // is empty on this first request.
    EXPECT_EQ(r.startPath, "/Urlaub_depthmap");
    EXPECT_EQ(dialog.requests.back().startPath, m_Temp.path() + "/Urlaub_depthmap");   // the folder is remembered
}

TEST_F(ResultExportsTest, DepthMapJpegTakesTheOptionsQuality)
{
    auto series = SeriesWithDepthMap("/b/x.jpg");
    DialogRecorder dialog;
    dialog.answer = PathOf("t.jpg");
    int flags = -1;
    SetBitmapSaveFunctionForTest([&](FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int f) {
        flags = f;
        return FreeImage_SaveQString(format, bitmap, path, f);
    });
    m_Options.position = 0.5f;   // 10 + 0.5 * 90 = 55
    CResultExports::SaveDepthMapImage();
    EXPECT_TRUE(QFileInfo::exists(PathOf("t.jpg")));
    // The low seven bits of the save flags hold the JPEG quality taken from the options position.
    EXPECT_EQ(flags & 0x7F, 55);
}

TEST_F(ResultExportsTest, StartFolderOfTheGreyImageDialogs)
{
    const quint16 mask[6] = {1, 2, 3, 4, 5, 60000};
    const struct
    {
        const char* name;
        bool mask;
        const char* results;
        const char* handOver;
        const char* start;
        const char* remembered;   // after choosing "<tmp>/neu/x.tiff"
    } cases[] = {
        {"remembered", false, "", "", "/r", "neu"},
        {"results folder", false, "/out", "", "/out", "/r"},
        {"mask hand-over", true, "/out", "/src/", "/src/", "/r"},
        {"depth map ignores hand-over", false, "", "/src/", "/r", "neu"},
        {"mask without hand-over", true, "", "", "/r", "neu"},
    };
    QDir().mkpath(PathOf("neu"));
    // With a results folder set, the dialog starts there, or at the hand-over path for a mask, and
    // the chosen folder is not remembered, so /r stays. Without one it starts at /r and the chosen
    // folder neu is remembered. The depth map never uses the hand-over path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with /r as the remembered folder.
        SaveLastDialogPath("/r/alt.tif", "lastDialogPath", true);
        m_Options.resultsFolder = c.results;
        m_Window.handOverPath = c.handOver;
        auto series = SeriesWithDepthMap("/b/Bild.jpg");
        DialogRecorder dialog;
        dialog.answer = PathOf("neu/x.tiff");
        if (c.mask)
            CResultExports::SaveMaskImage(3, 2, mask);
        else
            CResultExports::SaveDepthMapImage();
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].startPath,
                  QString(c.start) + "/Bild" + (c.mask ? "_mask" : "_depthmap"));
        // "neu" in the table means the folder created under the temporary directory above.
        const QString remembered = QString(c.remembered) == "neu" ? PathOf("neu") : QString(c.remembered);
        EXPECT_EQ(GetLastDialogPath("lastDialogPath"), remembered);
    }
}

TEST_F(ResultExportsTest, MaskIsSavedWithItsOwnTexts)
{
    const quint16 mask[6] = {1, 2, 3, 4, 5, 60000};
    DialogRecorder dialog;
    dialog.answer = PathOf("m.tiff");
    HDRProgressTestSink sink;
    CResultExports::SaveMaskImage(3, 2, mask);   // no series: the base name is "MyImage"
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].caption, "Maske speichern");
    EXPECT_EQ(dialog.requests[0].startPath, "/MyImage_mask");
    Bitmap b = Load(PathOf("m.tiff"));
    ASSERT_TRUE(b);
    const FIRGB16* bottom = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b.get(), 0));
    EXPECT_EQ(bottom[2].red, 60000);
    EXPECT_EQ(bottom[2].blue, 60000);
    EXPECT_EQ(MessagesOf(sink, 4).front(), std::make_pair(QString("Maske wird gespeichert"), 0));
    const std::vector<float> progress = ProgressOf(sink, 4);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);

    // No pixels to save: no dialog at all.
    CResultExports::SaveMaskImage(0, 2, mask);
    CResultExports::SaveMaskImage(3, 2, nullptr);
    EXPECT_EQ(dialog.requests.size(), 1u);
}

TEST_F(ResultExportsTest, GreyImageCancelAndFailurePaths)
{
    auto series = SeriesWithDepthMap("/b/x.jpg");
    DialogRecorder dialog;   // no answer: cancelled
    {
        HDRProgressTestSink sink;
        CResultExports::SaveDepthMapImage();
        EXPECT_TRUE(sink.records().isEmpty());
        // A cancelled dialog posts nothing and remembers no folder.
        EXPECT_EQ(GetLastDialogPath("lastDialogPath"), QString());
    }
    dialog.answer = PathOf("voll.tiff");
    {
        HDRProgressTestSink sink;
        // The failure hits after the dialog: the start message is already posted, the failure
        // message follows with type 0, and progress still ends at 1.
        MP_TestFailAllocations(1, 0);
        CResultExports::SaveDepthMapImage();
        MP_TestFailAllocations(0, 0);
        const auto messages = MessagesOf(sink, 4);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], std::make_pair(QString("Tiefenkarte wird gespeichert"), 0));
        EXPECT_EQ(messages[1], std::make_pair(QString::fromUtf8("Nicht genug RAM zum Speichern verfügbar."), 0));
        EXPECT_EQ(ProgressOf(sink, 4).back(), 1.0f);
        EXPECT_FALSE(QFileInfo::exists(PathOf("voll.tiff")));
    }
    // Without a depth map: nothing asked, one log line.
    series->SetDepthMapForTest(0, 0, nullptr);
    testing::internal::CaptureStdout();
    CResultExports::SaveDepthMapImage();
    const std::string out = testing::internal::GetCapturedStdout();
    // The count is still two from the earlier calls, so no dialog was opened this time.
    EXPECT_EQ(dialog.requests.size(), 2u);
    EXPECT_NE(out.find("no depth map"), std::string::npos);
}
