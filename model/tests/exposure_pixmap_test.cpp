/*
 * Tests how an exposure turns its full image, preview, histogram and weight map into QPixmaps.
 * They check which buffer serves a requested size, what size comes out, and when the shared
 * preview border colour is rewritten. Each test builds a CExposure with flat colours through
 * MakeExposure, sets the global preview mode through RuntimeState, and checks the pixmap's size
 * and pixels. The border colour is set to a sentinel first, so any write to it can be seen. The
 * static renderers are also called directly on raw RGB48 buffers to check the histogram switches
 * and size limits. The last tests render on a worker thread while the GUI thread keeps its event
 * loop going, and check that pixmaps from different exposures never mix.
 */
#include "exposure.h"

#include "common/runtime_state.h"
#include "engine_test_support.h"
#include "kernel_widths.h"
#include "model_test_fixture.h"
#include "mp_state.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using Rgb = std::array<unsigned short, 3>;
using Border = std::array<unsigned char, 3>;

// Full 16-bit channel values, so a flat fill of kRed reads back as 0xFFFF0000 and kBlue as
// 0xFF0000FF in the ARGB checks below.
const Rgb kRed = {65535, 0, 0};
const Rgb kBlue = {0, 0, 65535};
// A colour no render is expected to produce. A border still equal to it after a call shows that
// the call left s_PreviewBorderColor alone.
const Border kSentinel = {1, 2, 3};

void Fill(unsigned short* buffer, int width, int height, const Rgb& colour)
{
    // The pixel count is formed in 64 bits before the loop runs. Each pixel then gets its three
    // channels in R, G, B order at offset 3 * i.
    for (std::int64_t i = 0; i < std::int64_t(width) * height; ++i) std::copy(colour.begin(), colour.end(), buffer + 3 * i);
}

// An exposure whose full image and preview have flat colours of their own.
std::unique_ptr<CExposure> MakeExposure(int w, int h, int pw, int ph, const Rgb& full, const Rgb& preview)
{
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = w;
    e->m_iHeight = h;
    e->m_iPreviewWidth = pw;
    e->m_iPreviewHeight = ph;
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only be used in
    // functions returning void.
    EXPECT_TRUE(e->AllocateBuffers());
    Fill(e->m_pImage, w, h, full);
    Fill(e->m_pPreview, pw, ph, preview);
    return e;
}

void SetBorder(const Border& b) { std::copy(b.begin(), b.end(), IExposure::s_PreviewBorderColor); }
Border GetBorder()
{
    return {IExposure::s_PreviewBorderColor[0], IExposure::s_PreviewBorderColor[1], IExposure::s_PreviewBorderColor[2]};
}

// True when every pixel of the pixmap is the given colour.
bool IsUniform(const QPixmap& pixmap, QRgb colour)
{
    // Converting to ARGB32 lets pixel() be compared against 0xAARRGGBB constants, whatever format
    // the pixmap holds internally.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour) return false;
    // A null image passes the loops without checking any pixel, so it is reported as not uniform
    // rather than as trivially uniform.
    return !image.isNull();
}

QRgb Pixel(const QPixmap& pixmap, int x, int y) { return pixmap.toImage().pixel(x, y); }

class ExposurePixmaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Every test starts in full-resolution mode; cases that need preview mode switch it on
        // themselves.
        RuntimeState::SetPreviewMode(false);
    }
    EngineSettingsGuard m_guard;
};

TEST_F(ExposurePixmaps, SourceSizeAndBorderOfTheImagePixmap)
{
    // The full image is 1200 x 800 red and the preview is 600 x 400 blue, so the centre colour
    // tells which source a pixmap was drawn from.
    auto e = MakeExposure(1200, 800, 600, 400, kRed, kBlue);
    enum Kind { Image, Histogram };
    struct Case {
        const char* what;
        bool previewMode;
        Kind kind;
        int width, height;
        QSize size;
        QRgb centre;     // image pixmaps only
        Border border;   // kSentinel: unchanged
    };
    // Fitted sizes keep the 3:2 aspect. For 1000 x 700 the scale is min(1000/1200, 700/800) =
    // 0.833, so the result is 1000 x 666 (666.7 truncated). A request with a side above the image
    // gives the full 1200 x 800. A side below 500 (900 x 300 gives 450 x 300) or preview mode
    // selects the blue preview. Only own-size image requests and every histogram request rewrite
    // the border.
    const Case cases[] = {
        {"small request from the preview", false, Image, 300, 300, {300, 200}, 0xFF0000FF, kSentinel},
        {"large request from the full image", false, Image, 1000, 700, {1000, 666}, 0xFFFF0000, kSentinel},
        {"a side above the image gives the image's size", false, Image, 900, 900, {1200, 800}, 0xFFFF0000, kSentinel},
        {"own size measures the border", false, Image, -1, -1, {1200, 800}, 0xFFFF0000, {255, 0, 0}},
        {"one side below 500 takes the preview", false, Image, 900, 300, {450, 300}, 0xFF0000FF, kSentinel},
        {"preview mode fits into the preview", true, Image, 900, 900, {600, 400}, 0xFF0000FF, kSentinel},
        {"own-size histogram", false, Histogram, -1, -1, {1200, 800}, 0, {46, 46, 46}},
        {"small histogram", false, Histogram, 270, 160, {270, 160}, 0, {46, 46, 46}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeState::SetPreviewMode(c.previewMode);
        // Reset before each case, so each border check sees only the write made by this call.
        SetBorder(kSentinel);
        QPixmap out;
        QPixmap* result = c.kind == Image ? e->GetPreviewPixmapFiltered(&out, c.width, c.height)
                                          : e->GetHistogramPixmap(&out, c.width, c.height, true, false, false, false, false);
        // Both getters return a pointer to the pixmap they filled, which must be the object passed
        // in.
        EXPECT_EQ(result, &out);
        EXPECT_EQ(out.size(), c.size);
        if (c.kind == Image) {
            // Only image pixmaps are checked for one flat colour; histograms draw curves on a
            // background.
            EXPECT_TRUE(IsUniform(out, c.centre));
        }
        EXPECT_EQ(GetBorder(), c.border);
    }
}

TEST_F(ExposurePixmaps, FitSizeToCurrentFollowsTheMode)
{
    auto e = MakeExposure(1200, 800, 600, 400, kRed, kBlue);
    struct Case {
        bool previewMode;
        int w, h;
        bool fitted;
        int ew, eh;
    };
    // FitSizeToCurrent rewrites w and h in place against the current resolution and returns
    // whether it fitted them. Example: in preview mode, 300 x 100 against 600 x 400 scales by
    // min(0.5, 0.25) = 0.25, giving 150 x 100. Sizes of -1 or 0 return false but still receive the
    // current size.
    const Case cases[] = {
        {false, 1000, 700, true, 1000, 666}, {false, 900, 900, true, 1200, 800}, {true, 900, 900, true, 600, 400},
        {false, -1, -1, false, 1200, 800}, {true, 0, 0, false, 600, 400},
        {true, 300, 100, true, 150, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previewMode << " " << c.w << " x " << c.h);
        RuntimeState::SetPreviewMode(c.previewMode);
        int w = c.w, h = c.h;
        EXPECT_EQ(e->FitSizeToCurrent(&w, &h), c.fitted);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}

TEST_F(ExposurePixmaps, HistogramSourceAndLimits)
{
    // Black full image, white preview: the luminance peak sits at the left or at the right end.
    auto e = MakeExposure(1200, 800, 600, 400, {0, 0, 0}, {65535, 65535, 65535});
    // With a black full image and a white preview, the luminance peak shows the source. The
    // own-size histogram reads the full image, so its curve sits at the left (column 3). The 270 x
    // 160 one reads the preview, so its curve sits at the right (column 269). 0xFF202020 is the
    // background expected at the opposite end.
    QPixmap full, small;
    e->GetHistogramPixmap(&full, -1, -1, true, false, false, false, false);
    e->GetHistogramPixmap(&small, 270, 160, true, false, false, false, false);
    ASSERT_EQ(full.size(), QSize(1200, 800));
    ASSERT_EQ(small.size(), QSize(270, 160));
    EXPECT_LT(qGray(Pixel(full, 3, 401)), 0x10);
    EXPECT_EQ(Pixel(full, 1195, 401), 0xFF202020u);
    EXPECT_GE(qGray(Pixel(small, 269, 81)), 0xF0);
    EXPECT_EQ(Pixel(small, 3, 81), 0xFF202020u);

    // A 2000 x 1000 source is asked for 4000 x 4000. The output is capped at the source's own
    // size.
    std::vector<unsigned short> big(std::size_t(2000) * 1000 * 3, 30000);
    QPixmap limited;
    IExposure::RenderHistogramPixmap(&limited, big.data(), 2000, 1000, 4000, 4000, true, true, true, true, false);
    EXPECT_EQ(limited.size(), QSize(2000, 1000));
}

TEST_F(ExposurePixmaps, HistogramSwitchesInOrder)
{
    // Equal weights make luminance the plain mean: (65535 + 16384 + 49152) / 3 ≈ 43690. That maps
    // to column 43690 / 65535 × 269 ≈ 179. Green 16384 maps to 67 and blue 49152 to 201.
    MP_UI_SetLuminanceWeights(1.0f, 1.0f, 1.0f);
    // Red, green and blue peak at columns 269, 67 and 201 of 270; luminance at 179.
    std::vector<unsigned short> image(std::size_t(600) * 400 * 3);
    Fill(image.data(), 600, 400, {65535, 16384, 49152});
    struct Probe {
        int x;
        QRgb lit;
    };
    // Probes in switch order (luminance, red, green, blue), each with the colour its curve is
    // expected to show at that column. The fifth entry is never probed.
    const Probe probes[5] = {{179, 0xFFA9A9A9}, {268, 0xFFFF2020}, {67, 0xFF205F20}, {201, 0xFF2020DD}, {0, 0}};
    for (int on = 0; on < 4; ++on) {
        SCOPED_TRACE(on);
        bool s[5] = {false, false, false, false, false};
        // Exactly one of the first four switches is on per pass, so every probe except its own
        // must show the background.
        s[on] = true;
        QPixmap out;
        IExposure::RenderHistogramPixmap(&out, image.data(), 600, 400, 270, 160, s[0], s[1], s[2], s[3], s[4]);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(Pixel(out, probes[p].x, 81), p == on ? probes[p].lit : 0xFF202020u) << "probe " << p;
    }
    // The fifth switch sums the green histogram from its peak on.
    QPixmap plain, cumulative;
    IExposure::RenderHistogramPixmap(&plain, image.data(), 600, 400, 270, 160, false, false, true, false, false);
    IExposure::RenderHistogramPixmap(&cumulative, image.data(), 600, 400, 270, 160, false, false, true, false, true);
    // Column 101 lies right of green's peak at 67. It is empty in the plain histogram and filled
    // once the cumulative switch carries the sum onward.
    EXPECT_EQ(Pixel(plain, 101, 81), 0xFF202020u);
    EXPECT_NE(Pixel(cumulative, 101, 81), 0xFF202020u);
}

TEST_F(ExposurePixmaps, WeightMapAsGrey)
{
    // With the table set to 0.5, weight 0 is expected as mid-grey 0x80 and the two extremes as
    // black and white.
    MP_calcSignedPowTable(0.5f);
    struct Case {
        short weight;
        QRgb grey;
    };
    const Case cases[] = {{0, 0xFF808080}, {-32768, 0xFF000000}, {32767, 0xFFFFFFFF}};
    auto e = MakeExposure(100, 80, 50, 40, kRed, kBlue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        // Both full-resolution planes are filled before each render, so every case starts from the
        // same scratch contents.
        std::fill_n(e->m_pScratch, 100 * 80, 0x8000);
        std::fill_n(e->m_pWeightMap, 100 * 80, c.weight);
        SetBorder(kSentinel);
        QPixmap sized;
        // A 50 x 50 request against 100 x 80 scales by min(0.5, 0.625) = 0.5, giving 50 x 40. A
        // sized request leaves the border alone.
        e->GetWeightMapPixmap(&sized, 50, 50);
        EXPECT_EQ(sized.size(), QSize(50, 40));
        EXPECT_TRUE(IsUniform(sized, c.grey));
        EXPECT_EQ(GetBorder(), kSentinel);
        QPixmap own;
        e->GetWeightMapPixmap(&own, -1, -1);
        EXPECT_EQ(own.size(), QSize(100, 80));
        EXPECT_TRUE(IsUniform(own, c.grey));
        const unsigned char v = static_cast<unsigned char>(qRed(c.grey));
        // An own-size weight map sets the border to its own grey, just as an own-size image sets
        // it to its colour.
        EXPECT_EQ(GetBorder(), (Border{v, v, v}));
    }
}

TEST_F(ExposurePixmaps, SmallerPixmapAfterALargerOneShowsOnlyItsOwnPixels)
{
    // Both renders share the static work buffer. The larger one grows it to at least 2000 × 1500
    // pixels, and it is kept. The smaller render must still come out all blue, with no red left
    // over from the earlier, larger render.
    auto large = MakeExposure(2000, 1500, 1000, 750, kRed, kRed);
    auto smaller = MakeExposure(700, 500, 350, 250, kBlue, kBlue);
    QPixmap a, b;
    large->GetPreviewPixmapFiltered(&a, -1, -1);
    smaller->GetPreviewPixmapFiltered(&b, -1, -1);
    EXPECT_TRUE(IsUniform(a, 0xFFFF0000));
    EXPECT_TRUE(IsUniform(b, 0xFF0000FF));
    EXPECT_GE(IExposure::WorkBufferPixels(), 2000 * 1500);
}

TEST_F(ExposurePixmaps, MissingBuffersAndEmptySizesGiveEmptyPixmaps)
{
    auto e = MakeExposure(1200, 800, 600, 400, kRed, kBlue);
    RuntimeState::SetPreviewMode(true);
    // FreeFullSizeBuffer frees only in preview mode, so the mode is switched on around the call.
    e->FreeFullSizeBuffer();
    RuntimeState::SetPreviewMode(false);
    CExposureBatch batch;
    batch.m_iWidth = 1200;
    batch.m_iHeight = 800;
    batch.m_iPreviewWidth = 600;
    batch.m_iPreviewHeight = 400;
    // Allocated in preview mode, a batch item gets only preview scratch and weight map, so its
    // full-size scratch stays null.
    RuntimeState::SetPreviewMode(true);
    ASSERT_TRUE(batch.AllocateBuffers());
    RuntimeState::SetPreviewMode(false);

    struct Case {
        const char* what;
        std::function<void(QPixmap*)> call;
    };
    const Case cases[] = {
        {"image without full buffer", [&](QPixmap* out) { e->GetPreviewPixmapFiltered(out, -1, -1); }},
        {"histogram without full buffer", [&](QPixmap* out) { e->GetHistogramPixmap(out, 900, 900, true, 1, 1, 1, 0); }},
        {"weight map without full scratch", [&](QPixmap* out) { batch.GetWeightMapPixmap(out, -1, -1); }},
        {"histogram of no size", [&](QPixmap* out) { e->GetHistogramPixmap(out, 0, 0, true, 1, 1, 1, 0); }},
        {"image without source", [](QPixmap* out) { IExposure::RenderPreviewPixmapFiltered(out, nullptr, 4, 4, 4, 4, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBorder(kSentinel);
        // The pixmap starts non-null, so the check proves each call cleared it rather than leaving
        // it untouched.
        QPixmap out(10, 10);
        c.call(&out);
        EXPECT_TRUE(out.isNull());
        EXPECT_EQ(GetBorder(), kSentinel);
    }
}

// Runs work on a worker thread while the GUI thread keeps its event loop going.
void RunOnWorker(const std::function<void()>& work, const std::function<void()>& guiStep = {})
{
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    // While the worker runs, the GUI thread calls guiStep and handles events for at most 5 ms per
    // round. The next test's pixmap is made on the GUI thread, so these events must keep flowing
    // while the worker waits.
    while (!worker->isFinished()) {
        if (guiStep) guiStep();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // isFinished can turn true before the thread has fully wound down. wait() joins it before the
    // unique_ptr deletes the QThread.
    worker->wait();
}

TEST_F(ExposurePixmaps, WorkerGetsAPixmapMadeOnTheGuiThread)
{
    auto e = MakeExposure(1200, 800, 600, 400, kRed, kBlue);
    QPixmap fromWorker;
    // A 300 x 300 request is below 500 on both sides, so it is served from the blue preview at 300
    // x 200.
    RunOnWorker([&] { e->GetPreviewPixmapFiltered(&fromWorker, 300, 300); });
    ASSERT_FALSE(fromWorker.isNull());
    EXPECT_EQ(fromWorker.size(), QSize(300, 200));
    EXPECT_TRUE(IsUniform(fromWorker, 0xFF0000FF));
}

TEST_F(ExposurePixmaps, WorkerAndGuiThreadRenderAtTheSameTime)
{
    auto red = MakeExposure(900, 700, 450, 350, kRed, kRed);
    auto blue = MakeExposure(1100, 600, 550, 300, kBlue, kBlue);
    std::vector<QPixmap> workerPixmaps, guiPixmaps;
    RunOnWorker(
        [&] {
            // Alternates own-size and 600 x 600 requests, so both paths run while the GUI thread
            // renders a blue pixmap in each loop round. Every pixmap must keep its own exposure's
            // colour.
            for (int i = 0; i < 30; ++i) {
                QPixmap p;
                red->GetPreviewPixmapFiltered(&p, i % 2 ? -1 : 600, i % 2 ? -1 : 600);
                workerPixmaps.push_back(p);
            }
        },
        [&] {
            QPixmap p;
            blue->GetPreviewPixmapFiltered(&p, -1, -1);
            guiPixmaps.push_back(p);
        });
    ASSERT_EQ(workerPixmaps.size(), 30u);
    for (const auto& p : workerPixmaps) EXPECT_TRUE(IsUniform(p, 0xFFFF0000));
    for (const auto& p : guiPixmaps) EXPECT_TRUE(IsUniform(p, 0xFF0000FF));
}

}  // namespace
