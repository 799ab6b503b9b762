// Loader threads: two at a time, results in order, check mode, RAW files through the file-access hook.
#include "exposure.h"
#include "image_input.h"
#include "image_loader.h"
#include "model_test_fixture.h"

#include "engine_test_support.h"
#include "mp_state.h"
#include "progress.h"
#include "statistics.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Writes a solid 4-pixel-high PNG whose width encodes its identity, so results can be matched to
// input files.
QString WritePng(const QString& name, int width)
{
    FIBITMAP* b = MakeBitmap24(width, 4, [](int, int) { return 0x203040u; });
    const QString path = NonAsciiDir() + name;
    EXPECT_TRUE(FreeImage_SaveQString(FIF_PNG, b, path, 0));
    FreeImage_Unload(b);
    return path;
}

// Keeps only the records of one call kind, in the order the sink received them.
QList<SMessage> Messages(const HDRProgressTestSink& sink, HDRProgressTestSink::Call call)
{
    QList<SMessage> out;
    for (const auto& r : sink.records())
        if (r.call == call) out.push_back(r.message);
    return out;
}

// Installs the test load hook and removes it on destruction, so a failed ASSERT cannot leave it in
// place for later tests.
struct HookScope
{
    explicit HookScope(ImageLoadHook hook) { SetImageLoadHookForTest(std::move(hook)); }
    ~HookScope() { SetImageLoadHookForTest(nullptr); }
};

TEST(ImageLoaderTest, ThreeFilesTwoAtATimeInOrder)
{
    EnsureEngineInitialised();
    const QString a = WritePng("a.png", 10), b = WritePng("b.png", 11), c = WritePng("c.png", 12);
    // running counts hook calls currently in flight; most records the highest count observed.
    std::atomic<int> running{0}, most{0};
    HDRProgressTestSink sink;
    // Waits for a condition another thread brings about; the deadline only keeps a broken loader from hanging.
    const auto waitFor = [](const auto& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    HookScope hook([&](FREE_IMAGE_FORMAT fif, const QString& path, int flags) {
        const int now = ++running;
        int seen = most.load();
        // On failure compare_exchange_weak reloads seen, so the loop ends once this thread has
        // stored its count or another thread has stored a higher one.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {}
        // a holds on until b runs beside it; b holds on until the loader has reported a alone, so the first
        // pass reports a and b separately however the threads are scheduled.
        if (path.endsWith("a.png")) waitFor([&] { return most.load() >= 2; });
        if (path.endsWith("b.png"))
            waitFor([&] { return !Messages(sink, HDRProgressTestSink::SetStepProgressCall).isEmpty(); });
        FIBITMAP* bitmap = FreeImage_Load(fif, QFile::encodeName(path).constData(), flags);
        --running;
        return bitmap;
    });
    CImageLoader loader{RawLoadOptions()};
    // The loader runs at most two files at once; this is what lets a and b overlap while c has to
    // wait.
    EXPECT_EQ(loader.m_iMaxThreads, 2);
    for (const QString& p : {a, b, c}) loader.AddFile(p, 1);
    loader.Run();
    // A peak of exactly 2 shows the files overlapped and that a third thread never started
    // alongside them.
    EXPECT_EQ(most.load(), 2);
    ASSERT_EQ(loader.m_Results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(loader.m_Results[i], nullptr);
        EXPECT_EQ(int(FreeImage_GetWidth(loader.m_Results[i])), 10 + i);
        EXPECT_EQ(loader.m_PreviewLuminances[i], -1.0f);
        FreeImage_Unload(loader.m_Results[i]);
    }
    // Run joins and clears its threads before returning.
    EXPECT_TRUE(loader.m_Threads.empty());
    std::vector<float> progress;
    for (const SMessage& m : Messages(sink, HDRProgressTestSink::SetStepProgressCall)) {
        EXPECT_EQ(m.step, 1);
        progress.push_back(m.progress);
    }
    // Each finished file adds a third to step 1, and the values are reported in file order.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    const auto posts = Messages(sink, HDRProgressTestSink::PostMessageCall);
    // One general loading message is posted first, followed by one message per file in the order
    // the files were added.
    ASSERT_EQ(posts.size(), 4);
    EXPECT_EQ(posts[0].text, "Ladevorgang");
    EXPECT_EQ(posts[1].text, "Lade Bild: a.png");
    EXPECT_EQ(posts[2].text, "Lade Bild: b.png");
    EXPECT_EQ(posts[3].text, "Lade Bild: c.png");
    for (const SMessage& m : posts) {
        EXPECT_EQ(m.step, 1);
        EXPECT_EQ(m.type, 0);
    }
}

// A text file gives a null result with a type-2 message. A file added with a second argument of 0
// is only checked: it gets MODEL_CHECK_MARKER and never reaches the hook.
TEST(ImageLoaderTest, TextFilesAreNoImagesAndCheckModeLoadsNoPixels)
{
    const QString text = NonAsciiDir() + "notes.txt";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("words\n");
    f.close();
    const QString png = WritePng("ok.png", 5);
    FIBITMAP* jb = MakeBitmap24(8, 8, [](int, int) { return 0u; });
    const QString jpg = NonAsciiDir() + "x.jpg";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, jb, jpg, 0));
    FreeImage_Unload(jb);

    std::atomic<int> loads{0};
    HookScope hook([&](FREE_IMAGE_FORMAT fif, const QString& path, int flags) {
        ++loads;
        return FreeImage_Load(fif, QFile::encodeName(path).constData(), flags);
    });
    HDRProgressTestSink sink;
    CImageLoader loader{RawLoadOptions()};
    loader.AddFile(text, 1);
    loader.AddFile(png, 1);
    loader.AddFile(jpg, 0);
    loader.Run();
    ASSERT_EQ(loader.m_Results.size(), 3u);
    EXPECT_EQ(loader.m_Results[0], nullptr);
    ASSERT_NE(loader.m_Results[1], nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loader.m_Results[1]), 5u);
    FreeImage_Unload(loader.m_Results[1]);
    EXPECT_EQ(loader.m_Results[2], MODEL_CHECK_MARKER);
    EXPECT_EQ(loads.load(), 1);   // only the PNG was loaded
    bool notImage = false, checked = false;
    for (const SMessage& m : Messages(sink, HDRProgressTestSink::PostMessageCall)) {
        if (m.text == "notes.txt: Datei ist kein Bild") {
            notImage = true;
            EXPECT_EQ(m.step, 1);
            EXPECT_EQ(m.type, 2);
        }
        if (m.text == QString::fromUtf8("Prüfe Datei: x.jpg")) checked = true;
    }
    EXPECT_TRUE(notImage);
    EXPECT_TRUE(checked);
}

// The .nef file holds only 64 'z' bytes, so FIF_RAW can come only from its name. The hook supplies
// every RAW bitmap: a uniform 20x10 8-bit preview for RAW_PREVIEW and a 30x20 RGB16 image for the
// full load.
class RawHookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        raw = NonAsciiDir() + "shot.nef";
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64, 'z'));
        f.close();
        SetImageLoadHookForTest([this](FREE_IMAGE_FORMAT fif, const QString&, int flags) -> FIBITMAP* {
            {
                // Loader threads may call the hook concurrently, so calls is appended to only
                // under the lock.
                std::lock_guard<std::mutex> lock(mutex);
                calls.push_back({int(fif), flags});
            }
            // Non-RAW requests get null, so any unexpected format shows up both as a failed load
            // and as an extra entry in calls.
            if (fif != FIF_RAW) return nullptr;
            if (flags == RAW_PREVIEW) return MakeBitmap24(20, 10, [](int, int) { return 0x646464u; });   // 100
            return FreeImage_AllocateT(FIT_RGB16, 30, 20, 48);
        });
    }
    void TearDown() override { SetImageLoadHookForTest(nullptr); }

    // The preview's luminance computed independently: a uniform 8-bit 100 becomes 25600 in every channel.
    float ExpectedLuminance()
    {
        std::vector<unsigned short> rgb(20 * 10 * 3, 25600);
        return MP_UI_GetAverageLuminance(20, 10, rgb.data());
    }

    QString raw;
    std::mutex mutex;
    std::vector<std::pair<int, int>> calls;
    EngineSettingsGuard guard;
};

// With the default options a RAW file is read twice, preview first and full image second. The
// luminance equals the value computed independently from the preview.
TEST_F(RawHookTest, PreviewLuminanceThenTheDevelopedImage)
{
    ASSERT_EQ(DetectImageFormat(raw), FIF_RAW);
    RawLoadOptions on;
    float luminance = 0.0f;
    FIBITMAP* b = LoadImageToFiBitmap(raw, &luminance, on);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 30u);
    FreeImage_Unload(b);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{FIF_RAW, RAW_PREVIEW}, {FIF_RAW, RAW_DEFAULT}}));
    EXPECT_EQ(luminance, ExpectedLuminance());
    EXPECT_GT(luminance, 0.3f);

    calls.clear();
    RawLoadOptions off;
    off.jpgPreviewLuminance = false;
    // With jpgPreviewLuminance off, the preview is never requested and the luminance is reported
    // as -1.
    b = LoadImageToFiBitmap(raw, &luminance, off);
    FreeImage_Unload(b);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{FIF_RAW, RAW_DEFAULT}}));
    EXPECT_EQ(luminance, -1.0f);
}

// Each pass uses a new loader and a new capture; the timing lines for the preview and the full
// load appear only while log output is on.
TEST_F(RawHookTest, LoaderThreadsMeasureThePreviewAndLogOnlyWithLogOutput)
{
    for (bool log : {false, true}) {
        SCOPED_TRACE(log);
        MP_UI_SetLogOutput(log ? 1 : 0);
        calls.clear();
        StdoutCapture capture;
        CImageLoader loader{RawLoadOptions()};
        loader.AddFile(raw, 1);
        loader.Run();
        const std::string out = capture.text();
        ASSERT_EQ(loader.m_Results.size(), 1u);
        ASSERT_NE(loader.m_Results[0], nullptr);
        FreeImage_Unload(loader.m_Results[0]);
        EXPECT_EQ(loader.m_PreviewLuminances[0], ExpectedLuminance());
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{FIF_RAW, RAW_PREVIEW}, {FIF_RAW, RAW_DEFAULT}}));
        EXPECT_EQ(out.find(" ms PrvLumLoad: ") != std::string::npos, log) << out;
        EXPECT_EQ(out.find(" ms       Load: ") != std::string::npos, log) << out;
    }
    // Disabling jpgPreviewLuminance in the loader's options also skips the preview call, just as
    // it does for a direct load.
    RawLoadOptions off;
    off.jpgPreviewLuminance = false;
    calls.clear();
    CImageLoader loader{off};
    loader.AddFile(raw, 1);
    loader.Run();
    FreeImage_Unload(loader.m_Results[0]);
    EXPECT_EQ(loader.m_PreviewLuminances[0], -1.0f);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{FIF_RAW, RAW_DEFAULT}}));
}

}  // namespace
