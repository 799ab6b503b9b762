// The main window's recalculation road on a real chain and a small series: what runs, when, and what
// reaches the central preview; the result accessors and the pixmap hand-over; the exposure slots; the dock
// slots, the title, the loaded state and the interface style with its select window.

#include "hdr_main_window.h"
#include "hdr_style_select_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"
#include "pixmap_hand_over.h"
#include "preset_preview_pause.h"

#include "common/message_answer_hook.h"
#include "common/raw_load_options.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "work_dock_interfaces.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "project_controller.h"
#include "project/dialog_memory.h"
#include "engine/core/align_settings.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "model/exposure.h"
#include "model/alignment_thread.h"
#include "model/exposure_series.h"
#include "model/tests/series_fixtures.h"
#include "model/project_participant.h"
#include "options/hdr_statistic.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_algorithm_browser.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"
#include "views/compare/compare_dock.h"
#include "rawmodule/values/raw_module_data.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// Counts progress messages whose text matches exactly; with the announce text it tells whether the
// chain ran, and how often.
int CountMessages(const HDRProgressTestSink& sink, const QString& text)
{
    int n = 0;
    for (const auto& r : sink.records())
        if (r.message.text == text) ++n;
    return n;
}

// True when the three channels of every pixel differ pairwise by at most tolerance; the preset
// used here turns the colour series grey, so this tells the chain's result from the source image.
bool IsGrey(const QImage& image, int tolerance)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (std::abs(r - g) > tolerance || std::abs(g - b) > tolerance || std::abs(r - b) > tolerance) return false;
        }
    return true;
}

// True when every pixel equals the top-left one; used to rule out a flat fill passing as a grey
// result.
bool IsUniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

// Stand-ins for the HDR operator dock and the exposure series dock, which come with a later part of the
// program: they answer what the window asks and count what it tells them.
class TestOperatorDock : public HDRDockWidget, public IHdrOperatorDock
{
public:
    // Parameters are base[row] plus 0.001 per step of index modulo 7, so index 0 gives base[row]
    // exactly and index 13 gives base[row] + 0.006; the operator test compares the series against
    // these values.
    explicit TestOperatorDock(QWidget* parent) : HDRDockWidget(QStringLiteral("HDR Operator"), parent) {}
    QString CurrentOperatorKernel() const override { return kernel; }
    float CurrentParameter(int row, int index) const override { return base[row] + 0.001f * float(index % 7); }
    // synced counts de-ghost control syncs; creating a series from the dock is expected to sync
    // once, and keeping an existing series not at all.
    void SyncDeGhostControls() override { ++synced; }
    void UpdateDynamicsLabel() override {}
    void ApplyToolTipStyle() override {}
    void ApplyButtonStyles() override {}
    // Reset calls and the import application are recorded by name in calls, in the order they
    // arrive.
    void ResetSmoothing() override { calls << QStringLiteral("ResetSmoothing"); }
    void ResetDepthMap() override { calls << QStringLiteral("ResetDepthMap"); }
    void SetImportApplication(const QString& application, const QString& pluginType) override
    {
        calls << QStringLiteral("SetImportApplication %1 %2").arg(application, pluginType);
    }
    float CompressionValueRel() const override { return 0.75f; }
    void GetHelpText(QString&) override {}
    QStringList calls;
    QString kernel;
    float base[MP_MAX_PARAMETER] = {};
    int synced = 0;
};

// Keeps the last series handed over and records each preset index and series passed to its reset
// calls, so tests can see what the window asked of the exposure dock.
class TestExposureDock : public HDRDockWidget, public IExposureDock
{
public:
    explicit TestExposureDock(QWidget* parent) : HDRDockWidget(QStringLiteral("Exposures"), parent) {}
    void SetExposureSeries(CExposureSeries* s, bool) override { series = s; }
    void resetLabelHighlights() override {}
    void ResetPresetToIndex(int index) override { presetResets.append(index); }
    void ResetDisplayToggle(CExposureSeries* s) override { toggleResets.append(s); }
    void ScrollToTop() override {}
    void GetHelpText(QString&) override {}
    CExposureSeries* series = nullptr;
    QList<int> presetResets;
    QList<CExposureSeries*> toggleResets;
};

// Each test gets an initialised engine, a silent project service, preview mode off, real-time mode
// on, no slider drag, boxes answered Ok with their text kept in m_Asked, and a shown main window.
class MainWindowRecalcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProgramEngineInitialised();
        ProjectServices::setInstance(&m_Project);
        RuntimeState::SetPreviewMode(false);
        RuntimeState::SetRealTimeMode(true);
        MP_UI_SetSliderDragging(0);
        // The hook is installed before the window is built, so boxes raised while it is
        // constructed are answered and recorded too.
        m_Answers = std::make_unique<MessageAnswerHook::Scoped>([this](const MessageBoxRequest& request) {
            m_Asked.append(request.text);
            return QMessageBox::Ok;
        });
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Window->show();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the hook and the project service it was built with
        // are still installed; the modes and the allocation failure switch are reset in case a
        // test left them changed.
        m_Window.reset();
        m_Answers.reset();
        ProjectServices::setInstance(nullptr);
        RuntimeState::SetPreviewMode(false);
        RuntimeState::SetRealTimeMode(true);
        MP_TestFailAllocations(0, 0);
    }

    // Hands the window a series of one colour exposure with its source image calculated.
    CExposureSeries* LoadSeries()
    {
        // MakeColourSeries gives the 64 x 48 colour series that the size and colour checks on the
        // shown image expect.
        CExposureSeries* series = MakeColourSeries();
        m_Window->setExposureSeries(series);
        return series;
    }

    static std::unique_ptr<CPostProcessing> LoadChain(const char* file = "zalmopp_v3_01_ausgewogen.ini")
    {
        auto chain = std::make_unique<CPostProcessing>();
        // Chains come from the shipped preset folder; a failed load is reported as a test failure,
        // but the chain is still returned so the test can go on.
        chain->SetFilePath(QStringLiteral(TESSARO_PRESETS_DIR "/") + QString::fromLatin1(file));
        EXPECT_TRUE(chain->Load());
        return chain;
    }

    QImage ShownImage() const
    {
        // Converted to RGB32 so that pixel reads compare channels the same way whatever format the
        // pixmap holds.
        return m_Window->imagePreview()->label()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    SilentProject m_Project;
    QStringList m_Asked;
    std::unique_ptr<MessageAnswerHook::Scoped> m_Answers;
    std::unique_ptr<HDRMainWindow> m_Window;
};

// The progress text the window sends when it runs the post-processing chain; counting it is how
// the tests see whether a run happened.
const QString kAnnounce = QStringLiteral("Berechne Post Processing");

// ---- Recalculation ----

TEST_F(MainWindowRecalcTest, ChoosingATileRunsTheChainAndTheGreyResultReachesThePreview)
{
    LoadSeries();
    auto chain = LoadChain();
    HDRProgressTestSink sink;
    // A first choice of a chain with a series loaded runs it exactly once, makes it the window's
    // chain and clears its forced flag.
    m_Window->updatePostProcessing(chain.get(), nullptr);
    EXPECT_EQ(CountMessages(sink, kAnnounce), 1);
    EXPECT_EQ(m_Window->postProcessingChain(), chain.get());
    EXPECT_FALSE(chain->IsForcedRecalculation());
    const QImage shown = ShownImage();
    ASSERT_EQ(shown.size(), QSize(64, 48));
    // Grey within 2 shows the chain's result reached the preview; not uniform shows it holds image
    // content, not a flat fill.
    EXPECT_TRUE(IsGrey(shown, 2));
    EXPECT_FALSE(IsUniform(shown));
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(64, 48));
    // Every pause of the presets' preview timer opened during the run must have been closed again.
    EXPECT_EQ(CPresetPreviewPause::depth(), 0u);
}

TEST_F(MainWindowRecalcTest, RealTimeOffDefersTheChangeUntilRefresh)
{
    LoadSeries();
    auto chain = LoadChain();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    HDRImagePreview* preview = m_Window->imagePreview();
    // With real time off and refresh disabled, a changed chain must not run; it only enables the
    // refresh button.
    RuntimeState::SetRealTimeMode(false);
    preview->setRefreshEnabled(false);
    chain->SetChanged(true);
    HDRProgressTestSink sink;
    m_Window->updateCurrentPostProcessing();
    EXPECT_EQ(CountMessages(sink, kAnnounce), 0);
    EXPECT_TRUE(preview->isRefreshButtonEnabled());

    // A painted-over result shows whether the refresh ran the chain again.
    const QSize size = CPostProcessing::GetResultSize();
    // Zeroing the result buffer makes a later run visible as any non-zero sample.
    std::fill(CPostProcessing::GetResultBuffer(), CPostProcessing::GetResultBuffer() + size.width() * size.height() * 3, 0);
    // Refresh runs the deferred chain once, leaves real-time mode off, clears the forced flag and
    // disables the button again.
    m_Window->refreshClicked();
    EXPECT_EQ(CountMessages(sink, kAnnounce), 1);
    EXPECT_NE(*std::max_element(CPostProcessing::GetResultBuffer(),
                                CPostProcessing::GetResultBuffer() + size.width() * size.height() * 3), 0);
    EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    EXPECT_FALSE(chain->IsForcedRecalculation());
    EXPECT_FALSE(preview->isRefreshButtonEnabled());
}

TEST_F(MainWindowRecalcTest, TileChoiceTable)
{
    LoadSeries();
    auto current = LoadChain();
    auto other = LoadChain("zalmopp_v3_00_neutral.ini");
    // Each case shows current with real time on, zeroes the result, then chooses again: with real
    // time off the current chain is forced to run, with it on the same unforced chain does
    // nothing, and another chain always runs; in every case the chosen chain becomes the window's.
    struct Case { const char* name; bool realTime; bool another; bool ran; };
    const Case cases[] = {{"off, current: forced run", false, false, true},
                          {"on, current, not forced: nothing", true, false, false},
                          {"on, another chain: main step", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeState::SetRealTimeMode(true);
        m_Window->updatePostProcessing(current.get(), nullptr);
        const QSize size = CPostProcessing::GetResultSize();
        unsigned short* result = CPostProcessing::GetResultBuffer();
        std::fill(result, result + size.width() * size.height() * 3, 0);
        RuntimeState::SetRealTimeMode(c.realTime);
        CPostProcessing* chosen = c.another ? other.get() : current.get();
        m_Window->updatePostProcessing(chosen, nullptr);
        // Fetched again, since the run may have replaced the buffer read before it.
        result = CPostProcessing::GetResultBuffer();
        const bool ran = *std::max_element(result, result + size.width() * size.height() * 3) != 0;
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(m_Window->postProcessingChain(), chosen);
        EXPECT_FALSE(chosen->IsForcedRecalculation());
        EXPECT_FALSE(m_Window->imagePreview()->isRefreshButtonEnabled());
    }
    // A null chain changes nothing but closes its pause.
    m_Window->imagePreview()->setRefreshEnabled(true);
    // A null chain keeps the last chain, other, but still disables refresh and closes its preview
    // pause.
    m_Window->updatePostProcessing(nullptr, nullptr);
    EXPECT_EQ(m_Window->postProcessingChain(), other.get());
    EXPECT_FALSE(m_Window->imagePreview()->isRefreshButtonEnabled());
    EXPECT_EQ(CPresetPreviewPause::depth(), 0u);
}

TEST_F(MainWindowRecalcTest, TilePreviewNeverTouchesTheCentralPreview)
{
    LoadSeries();
    auto chain = LoadChain();
    auto shown = LoadChain("zalmopp_v3_00_neutral.ini");
    m_Window->updatePostProcessing(shown.get(), nullptr);
    const qint64 before = m_Window->imagePreview()->label()->pixmap().cacheKey();
    HDRProgressTestSink sink;
    // The third argument marks a tile preview: the central pixmap must keep its cache key, the
    // window's chain stays shown, and no run is announced.
    m_Window->updatePostProcessing(chain.get(), nullptr, true);
    EXPECT_EQ(m_Window->imagePreview()->label()->pixmap().cacheKey(), before);
    EXPECT_EQ(m_Window->postProcessingChain(), shown.get());
    EXPECT_EQ(CountMessages(sink, kAnnounce), 0);
}

TEST_F(MainWindowRecalcTest, FailedWorkBufferShowsNothingStaleAndTheProgramGoesOn)
{
    LoadSeries();
    auto chain = LoadChain();
    const qint64 before = m_Window->imagePreview()->label()->pixmap().cacheKey();
    // The work buffers are freed first so the run has to allocate again while allocations are set
    // to fail; the failure switch is cleared right after the call.
    CPostProcessing::FreeWorkBuffers();
    MP_TestFailAllocations(1000, 0);
    m_Window->updatePostProcessing(chain.get(), nullptr);
    MP_TestFailAllocations(0, 0);
    // The failed run must ask a box, keep the old pixmap, leave no result buffer and close its
    // pause.
    EXPECT_FALSE(m_Asked.isEmpty());   // the memory message
    EXPECT_EQ(m_Window->imagePreview()->label()->pixmap().cacheKey(), before);
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    EXPECT_EQ(CPresetPreviewPause::depth(), 0u);
    // The next choice works again.
    chain->SetForcedRecalculation(true);
    RuntimeState::SetRealTimeMode(false);
    m_Window->updatePostProcessing(chain.get(), nullptr);
    EXPECT_EQ(ShownImage().size(), QSize(64, 48));
}

TEST_F(MainWindowRecalcTest, ChainRunStepsFollowTheOptimiser)
{
    struct Case { bool denoise, optimizer; QList<int> steps; };
    // Step 5 always runs; 12 follows when denoise is on and 13 when the optimiser is on, in that
    // order.
    const Case cases[] = {{false, false, {5}}, {true, false, {5, 12}}, {false, true, {5, 13}}, {true, true, {5, 12, 13}}};
    for (const Case& c : cases) EXPECT_EQ(HDRMainWindow::ChainRunSteps(c.denoise, c.optimizer), c.steps);
}

TEST_F(MainWindowRecalcTest, ProgressDelayMeasuresTheCurrentImage)
{
    const float threshold = MP_UI_GetPreviewSize();
    // With preview size 1.0, a 1000 x 1000 image gets a delay of 500 while 1001 x 1000 gets 0, and
    // in preview mode the 1000 x 750 preview is measured instead of the 4000 x 3000 image. Without
    // a series the delay is 0.
    MP_UI_SetPreviewSize(1.0f);
    EXPECT_EQ(m_Window->getProgressDelay(), 0);
    auto* series = new CExposureSeries;
    m_Window->setExposureSeries(series);
    struct Case { bool preview; int w, h, pw, ph; int delay; };
    const Case cases[] = {{false, 1000, 1000, 0, 0, 500}, {false, 1001, 1000, 0, 0, 0}, {true, 4000, 3000, 1000, 750, 500}};
    for (const Case& c : cases) {
        RuntimeState::SetPreviewMode(c.preview);
        series->m_iWidth = c.w;
        series->m_iHeight = c.h;
        series->m_iPreviewWidth = c.pw;
        series->m_iPreviewHeight = c.ph;
        EXPECT_EQ(m_Window->getProgressDelay(), c.delay) << c.w << " x " << c.h;
    }
    MP_UI_SetPreviewSize(threshold);
}

TEST_F(MainWindowRecalcTest, PresetPreviewPauseRestartsOnlyAtTheOutermostEnd)
{
    HDRPresetsDockWidget* dock = m_Window->presetsDock();
    ASSERT_NE(dock, nullptr);
    // Nested pauses share one depth count: the inner one ending leaves the timer stopped at depth
    // 1, and only the outer one restarts it, at 20 ms.
    dock->ResumePreviewTimer();
    {
        CPresetPreviewPause outer(dock);
        EXPECT_FALSE(dock->PreviewTimer().isActive());
        {
            CPresetPreviewPause inner(dock);
        }
        EXPECT_FALSE(dock->PreviewTimer().isActive());
        EXPECT_EQ(CPresetPreviewPause::depth(), 1u);
    }
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(dock->PreviewTimer().interval(), 20);
    // A pause left by a thrown exception still restarts the timer and brings the depth back to 0.
    try {
        CPresetPreviewPause pause(dock);
        throw std::runtime_error("inside");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(dock->PreviewTimer().isActive());
    EXPECT_EQ(CPresetPreviewPause::depth(), 0u);
}

TEST_F(MainWindowRecalcTest, PreviewModeRecomputesAtTheNewSize)
{
    LoadSeries();
    auto chain = LoadChain();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    // Turning preview mode on recalculates at the preview size: the result image becomes the
    // series' preview buffer and the shown pixmap takes its size; turning it off returns to 64 x
    // 48 with refresh disabled.
    m_Window->previewModeToggled(true);
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    int w = 0, h = 0;
    m_Window->getResultImage(&w, &h);
    EXPECT_EQ(m_Window->getResultImage(&w, &h), m_Window->exposureSeries()->m_pPreview);
    EXPECT_EQ(ShownImage().size(), QSize(w, h));
    m_Window->previewModeToggled(false);
    EXPECT_EQ(ShownImage().size(), QSize(64, 48));
    EXPECT_FALSE(m_Window->imagePreview()->isRefreshButtonEnabled());
}

TEST_F(MainWindowRecalcTest, SlotsWithoutSeriesDoNothing)
{
    // Without a series each of these slots returns without creating a series, drawing a pixmap or
    // leaving a pause open.
    auto chain = LoadChain();
    m_Window->updateCurrentPostProcessing();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    m_Window->previewModeToggled(false);
    m_Window->operatorUpdated();
    m_Window->refreshClicked();
    EXPECT_EQ(m_Window->exposureSeries(), nullptr);
    EXPECT_TRUE(m_Window->imagePreview()->label()->pixmap().isNull());
    EXPECT_EQ(CPresetPreviewPause::depth(), 0u);
}

// ---- Result images and pixmaps ----

TEST_F(MainWindowRecalcTest, AccessorsFollowTheStepAndThePreviewMode)
{
    // Without a series every accessor returns null and sets the width to 0.
    int w = -1, h = -1;
    EXPECT_EQ(m_Window->getResultImage(&w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(m_Window->getPreviewImage(&w, &h), nullptr);
    EXPECT_EQ(m_Window->getResultImageSecond(&w, &h), nullptr);
    EXPECT_EQ(m_Window->getDisplayImage(&w, &h), nullptr);

    CExposureSeries* series = LoadSeries();
    auto chain = LoadChain();
    RuntimeState::SetPreviewMode(true);
    // The state is marked changed and the HDR recalculated at preview size, so the series' preview
    // buffer holds a result for the accessors to return.
    series->HasStateChanged(true);
    series->CalcHDR(true);
    m_Window->updatePostProcessing(chain.get(), nullptr);
    const QSize previewSize(series->m_iPreviewWidth, series->m_iPreviewHeight);
    EXPECT_EQ(m_Window->getResultImage(&w, &h), series->m_pPreview);
    EXPECT_EQ(QSize(w, h), previewSize);
    ASSERT_NE(series->GetMaster(), nullptr);
    EXPECT_EQ(m_Window->getResultImageSecond(&w, &h), series->GetMaster()->m_pPreview);
    EXPECT_EQ(QSize(w, h), previewSize);
    // In preview mode the display image is the chain's result buffer at the preview size;
    // getPreviewImage returns the same buffer with the size the chain reports.
    EXPECT_EQ(m_Window->getDisplayImage(&w, &h), CPostProcessing::GetResultBuffer());
    EXPECT_EQ(QSize(w, h), previewSize);
    EXPECT_EQ(m_Window->getPreviewImage(&w, &h), CPostProcessing::GetResultBuffer());
    EXPECT_EQ(QSize(w, h), CPostProcessing::GetResultSize());
}

TEST_F(MainWindowRecalcTest, RenderBufferPixmapLeavesTheTargetAloneWithoutAnImage)
{
    std::vector<unsigned short> pixels(8 * 4 * 3, 30000);
    // A null buffer, or a width or height of 0, leaves the target pixmap null; only the full 8 x 4
    // case draws, at that size.
    struct Case { const unsigned short* buffer; int w, h; bool drawn; };
    const Case cases[] = {{nullptr, 8, 4, false}, {pixels.data(), 0, 4, false}, {pixels.data(), 8, 0, false},
                          {pixels.data(), 8, 4, true}};
    for (const Case& c : cases) {
        QPixmap target;
        m_Window->renderBufferPixmap(target, c.buffer, c.w, c.h);
        EXPECT_EQ(!target.isNull(), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(target.size(), QSize(8, 4));
        }
    }
}

TEST_F(MainWindowRecalcTest, PixmapHandOverServesTheGuiThreadAndWorkers)
{
    QImage red(10, 6, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ::CreatePixmapThreadSafe here(red);
    EXPECT_EQ(here.pixmap.size(), QSize(10, 6));

    // Two workers at once, each with its own image, while the GUI thread runs its loop (also while a
    // slider is dragged).
    MP_UI_SetSliderDragging(1);
    QImage a(7, 3, QImage::Format_ARGB32), b(5, 9, QImage::Format_ARGB32);
    a.fill(Qt::green);
    b.fill(Qt::blue);
    QPixmap pa, pb;
    std::atomic<int> done{0};
    // The free function and the window's method both run on worker threads; the GUI loop is pumped
    // in 5 ms slices for up to 10 s so their requests can be served.
    std::unique_ptr<QThread> ta(QThread::create([&] { pa = ::CreatePixmapThreadSafe(a).pixmap; ++done; }));
    std::unique_ptr<QThread> tb(QThread::create([&] { pb = m_Window->CreatePixmapThreadSafe(b); ++done; }));
    ta->start();
    tb->start();
    QElapsedTimer timer;
    timer.start();
    while (done < 2 && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Both threads are joined before done is read, even when the loop gave up on time.
    ta->wait();
    tb->wait();
    MP_UI_SetSliderDragging(0);
    // Each pixmap keeps its own size and colour, so the two requests made at once did not get each
    // other's image.
    ASSERT_EQ(done.load(), 2);
    EXPECT_EQ(pa.size(), QSize(7, 3));
    EXPECT_EQ(pb.size(), QSize(5, 9));
    EXPECT_EQ(pa.toImage().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(pb.toImage().pixel(0, 0), QColor(Qt::blue).rgb());
}

// ---- Exposure slots ----

TEST_F(MainWindowRecalcTest, DisplayTogglesAndTheLastExposureDeleted)
{
    CExposureSeries* series = LoadSeries();
    CExposure* e = series->GetExposure(0);
    m_Window->updateExposureThumbnails(false, true, false);
    EXPECT_TRUE(m_Window->action("saveResultImageAct")->isEnabled());

    // Colour then weight map on the same exposure switch the view mode; a second weight-map click
    // clears the current exposure and returns to the series' result.
    m_Window->displayExposureColour(e);
    EXPECT_EQ(m_Window->currentExposure(), e);
    EXPECT_TRUE(m_Window->isShowingExposureColour());
    m_Window->displayExposureWeightmap(e);
    EXPECT_EQ(m_Window->currentExposure(), e);
    EXPECT_FALSE(m_Window->isShowingExposureColour());
    m_Window->displayExposureWeightmap(e);   // the second click goes back to the series result
    EXPECT_EQ(m_Window->currentExposure(), nullptr);

    // The shown exposure removed: nothing may read it afterwards.
    CExposure* other = MakeColourExposure(QStringLiteral("/data/b.jpg"));
    series->AddBatchExposure(other);
    series->UpdateMaster();
    // The exposure removed is whichever one is not the master after the second was added, so the
    // series keeps its master.
    CExposure* removable = series->GetMaster() == other ? e : other;
    m_Window->displayExposureColour(removable);
    EXPECT_EQ(m_Window->currentExposure(), removable);
    // Deleting the shown exposure clears the current exposure and leaves refresh disabled.
    m_Window->deleteExposure(removable);
    EXPECT_EQ(series->Count(), 1);
    EXPECT_EQ(m_Window->currentExposure(), nullptr);
    EXPECT_FALSE(m_Window->imagePreview()->isRefreshButtonEnabled());

    // A series without exposures: the preview cleared and the series' actions off.
    m_Window->displayExposureColour(series->GetExposure(0));
    // The new empty series is installed before the old one is deleted, so the window never holds a
    // freed series.
    m_Window->setExposureSeries(new CExposureSeries);
    delete series;
    // With no exposures the preview and the swap result pixmap are empty and the four series
    // actions are disabled.
    m_Window->updateExposureThumbnails(true, true, false);
    EXPECT_EQ(m_Window->currentExposure(), nullptr);
    EXPECT_TRUE(m_Window->imagePreview()->label()->pixmap().isNull());
    for (const char* name : {"saveResultImageAct", "postProcessingAct", "showHistogramAct", "showFullscreenAct"})
        EXPECT_FALSE(m_Window->action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(m_Window->getSwapPixmapResult().isNull());
}

TEST_F(MainWindowRecalcTest, ActivateWithRealTimeOffOnlyEnablesRefresh)
{
    CExposureSeries* series = LoadSeries();
    // With real time off, deactivating an exposure clears its active flag and only enables
    // refresh.
    RuntimeState::SetRealTimeMode(false);
    m_Window->imagePreview()->setRefreshEnabled(false);
    m_Window->activateExposure(series->GetExposure(0), false);
    EXPECT_FALSE(series->GetExposure(0)->m_bActive);
    EXPECT_TRUE(m_Window->imagePreview()->isRefreshButtonEnabled());
}

// ---- Slots, title, loaded state and style ----

TEST_F(MainWindowRecalcTest, WindowTitleTable)
{
    // The downloaded version file's body (here an ini text a transfer server sent) never reaches the title:
    // the title names the program's own version.
    m_Window->setVersionText(QStringLiteral("[Version]\nBuild=9999"));
    // An empty caption leaves the title as the program head alone.
    m_Window->setCaptionText(QString());
    const QString head = QStringLiteral("VERSION_NAME ZALMO ZALMO VERSION_PRO (64-Bit) - V6.63.03376");
    m_Window->updateWindowTitle();
    EXPECT_EQ(m_Window->windowTitle(), head);

    auto* series = new CExposureSeries;
    series->AddBatchExposure(MakeColourExposure(QStringLiteral("/data/a b.jpg")));
    series->UpdateMaster();
    m_Window->setExposureSeries(series);
    m_Window->updateWindowTitle();
    // One exposure appends its path after a dash; more exposures append the count of the extra
    // ones, here (+2) for three.
    EXPECT_EQ(m_Window->windowTitle(), head + QStringLiteral(" - /data/a b.jpg"));
    series->AddBatchExposure(MakeColourExposure(QStringLiteral("/data/b.jpg")));
    series->AddBatchExposure(MakeColourExposure(QStringLiteral("/data/c.jpg")));
    m_Window->updateWindowTitle();
    EXPECT_TRUE(m_Window->windowTitle().endsWith(QStringLiteral(" (+2)")));

    // The path and the start mode are the project controller's; the title reads them from there.
    ASSERT_NE(m_Window->projectController(), nullptr);
    m_Window->projectController()->setProjectPath(QStringLiteral("/data/p.tessaroProject"));
    // The title takes the controller's project path; an enabled save action marks it with an
    // asterisk, and disabling the action removes the mark.
    m_Window->saveProjectAction()->setEnabled(true);
    m_Window->updateWindowTitle();
    EXPECT_EQ(m_Window->windowTitle(), head + QStringLiteral(" - */data/p.tessaroProject"));
    m_Window->saveProjectAction()->setEnabled(false);
    m_Window->updateWindowTitle();
    EXPECT_EQ(m_Window->windowTitle(), head + QStringLiteral(" - /data/p.tessaroProject"));

    // In filter mode the title shows the caption and no path; the check for double spaces guards
    // the join between head and caption.
    m_Window->projectController()->setHandOverPluginType(QStringLiteral("FILTER"));
    m_Window->setCaptionText(QStringLiteral(" - Beta"));
    m_Window->updateWindowTitle();
    EXPECT_EQ(m_Window->windowTitle(), head + QStringLiteral(" - Beta"));
    EXPECT_FALSE(m_Window->windowTitle().contains(QStringLiteral("  ")));

    // Batch mode with the filter type cleared also shows the caption and no path; the flag is
    // cleared before the check so it cannot leak.
    MP_UI_SetBatchMode(1);
    m_Window->projectController()->setHandOverPluginType(QString());
    m_Window->updateWindowTitle();
    MP_UI_SetBatchMode(0);
    EXPECT_EQ(m_Window->windowTitle(), head + QStringLiteral(" - Beta"));
}

TEST_F(MainWindowRecalcTest, ThumbnailSizeIsAFifthOfTheScreen)
{
    int w = 0, h = 0;
    // A fifth of 1920 gives the width 384; the height 288 is three quarters of that.
    HDRMainWindow::ThumbnailSizeForScreen(1920, &w, &h);
    EXPECT_EQ(QSize(w, h), QSize(384, 288));
}

TEST_F(MainWindowRecalcTest, DockSlots)
{
    QAction* frame = m_Window->frameColorAction();
    // The action's text names Ambient when checked and Graukarte when not.
    m_Window->frameColorClicked(true);
    EXPECT_EQ(frame->text(), QStringLiteral("Rahmenfarbe: Ambient"));
    m_Window->frameColorClicked(false);
    EXPECT_EQ(frame->text(), QStringLiteral("Rahmenfarbe: Graukarte"));

    QAction* tool = m_Window->action("showHistogramAct");
    QAction* menu = m_Window->action("showHistogramMenuAct");
    const int viewed = m_Window->statistic()->Counter(QStringLiteral("m_iHistogramViewed"));
    tool->setEnabled(true);
    menu->setEnabled(true);
    menu->setChecked(false);
    // Triggering the tool action keeps the menu action and the dock's visibility in step with it;
    // a trigger that shows the dock adds one to the viewed counter.
    tool->trigger();
    EXPECT_EQ(tool->isChecked(), menu->isChecked());
    EXPECT_EQ(m_Window->histogramDock()->isVisible(), tool->isChecked());
    if (tool->isChecked()) {
        EXPECT_EQ(m_Window->statistic()->Counter(QStringLiteral("m_iHistogramViewed")), viewed + 1);
    }
    // Closing the dock unchecks both actions.
    m_Window->histogramDockClosed();
    EXPECT_FALSE(tool->isChecked());
    EXPECT_FALSE(menu->isChecked());

    // A visibility change from a dock that is not one of the four steps changes nothing.
    m_Window->showWelcomeWindow();
    EXPECT_TRUE(m_Window->isWelcomeShown());

    m_Window->imagePreview()->show();
    // A one-time fit of the shown preview clears the pending flag.
    m_Window->fitPreviewOnce();
    EXPECT_FALSE(m_Window->isFitPending());
}

TEST_F(MainWindowRecalcTest, LoadedStateShowsThePresetsStep)
{
    LoadSeries();
    // Loading without the HDR step's docks shows the presets step: edit mode 0 and the presets and
    // post-processing docks visible.
    m_Window->showLoadedState(false, false);
    EXPECT_EQ(MP_UI_GetHDREditMode(), 0);
    EXPECT_TRUE(m_Window->presetsDock()->isVisible());
    EXPECT_TRUE(m_Window->postProcessingDock()->isVisible());
    // The post-processing step applies the selected tile's preset.
    HDRPresetGroupBox* selected = m_Window->presetsDock()->GetSelectedPresetBox();
    EXPECT_EQ(m_Window->postProcessingChain(), selected ? selected->GetPostProcessing() : nullptr);
    EXPECT_TRUE(m_Window->imagePreview()->isVisible());
    EXPECT_TRUE(m_Window->imageToolBar()->isVisible());
    // The preview mode button is only visible when the preview scaling factor is below 1.
    EXPECT_EQ(m_Window->imagePreview()->previewModeButton()->isVisibleTo(m_Window.get()),
              MP_UI_GetPreviewScalingFactor() < 1.0f);
    for (const char* name : {"saveProjectAsAct", "frameColorAct", "setUndoAct", "timelineWindowAct", "showInfoAct"})
        EXPECT_TRUE(m_Window->action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(m_Window->action("postProcessingAct")->isEnabled());
    // Without the HDR step's docks the image is in the post-processing step, and everything that asks for
    // that step sees it.
    EXPECT_TRUE(m_Window->action("postProcessingAct")->isChecked());
    EXPECT_TRUE(m_Window->isPostProcessingWorkspace());
    // The preset run ends the grey look the window starts with.
    EXPECT_FALSE(m_Window->isGreyPreview());
}

// "Startseite" and every other project reset bring the start page back, and with it the grey look.
TEST_F(MainWindowRecalcTest, ResetBringsTheStartPageBack)
{
    const int savePrompt = MP_UI_GetSavePrompt();
    MP_UI_SetSavePrompt(0);
    // Both resetProject and the new-project command are checked; the command's success is read
    // from the series being gone. The save prompt is switched off so no save question stops them.
    const std::function<bool()> resets[] = {[this] { return m_Window->resetProject(); },
                                            [this] {
                                                m_Window->action("newProjectAct")->trigger();
                                                return m_Window->exposureSeries() == nullptr;
                                            }};
    for (const auto& reset : resets) {
        LoadSeries();
        m_Window->showLoadedState(false, false);
        // Preconditions: after loading, the start info dock is hidden and the info action enabled.
        ASSERT_FALSE(m_Window->infoDockStart()->isVisible());
        ASSERT_TRUE(m_Window->action("showInfoAct")->isEnabled());
        ASSERT_TRUE(reset());
        // A reset shows the start page instead of the info dock, disables the info action, brings
        // back the grey look and unchecks post-processing.
        EXPECT_TRUE(m_Window->infoDockStart()->isVisible());
        EXPECT_FALSE(m_Window->infoDock()->isVisible());
        EXPECT_FALSE(m_Window->action("showInfoAct")->isEnabled());
        EXPECT_TRUE(m_Window->isGreyPreview());
        EXPECT_FALSE(m_Window->action("postProcessingAct")->isChecked());
    }
    MP_UI_SetSavePrompt(savePrompt);
}

// What the presets dock's import, export, browser and gallery, and the clipboard copy, reach through the window.
TEST_F(MainWindowRecalcTest, PresetsDockAndClipboardServices)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MainWindowServices* services = m_Window.get();

    // The dialog memory: the folder of the last file picked.
    SaveLastDialogPath(folder.path() + QStringLiteral("/picked.jpg"), QStringLiteral("lastDialogPath"), true);
    // The dialog memory keeps the folder of the picked file, not the file itself.
    EXPECT_EQ(services->lastDialogPath(), folder.path());

    // The result writer, in the format of the ending.
    const std::vector<unsigned short> pixels(std::size_t(5) * 3 * 3, 40000);
    for (const char* name : {"gallery.jpg", "gallery.png"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(services->writeResultImage(path, pixels.data(), 5, 3));
        EXPECT_EQ(QImage(path).size(), QSize(5, 3));
    }
    EXPECT_FALSE(services->writeResultImage(folder.filePath(QStringLiteral("missing/x.jpg")), pixels.data(), 5, 3));

    // The variant browser exists once the window does.
    EXPECT_NE(HDRAlgorithmBrowser::Instance(), nullptr);
    EXPECT_EQ(m_Window->algorithmBrowser(), HDRAlgorithmBrowser::Instance());

    // The clipboard copy takes what the central view shows; the preview-mode button is read as it stands.
    m_Window->imagePreview()->setImage(QPixmap(21, 13));
    // Returns what the central view shows, here the 21 x 13 pixmap set directly.
    EXPECT_EQ(services->previewLabelPixmap().size(), QSize(21, 13));
    QPushButton* mode = m_Window->imagePreview()->previewModeButton();
    for (bool checked : {true, false}) {
        // Signals are blocked so setting the button does not toggle preview mode; the service
        // still reads the checked state as it stands.
        const QSignalBlocker quiet(mode);
        mode->setChecked(checked);
        EXPECT_EQ(services->isPreviewModeButtonChecked(), checked);
    }
    // A preset run after a reset ends the grey look.
    m_Window->setGreyPreview(true);
    // Clearing the reset flag is how a preset run ends the grey look.
    services->clearProjectResetFlag();
    EXPECT_FALSE(m_Window->isGreyPreview());
}

TEST_F(MainWindowRecalcTest, InterfaceStyleTable)
{
    struct Case { const char* sender; int code, colour; bool border; int font; };
    // Each style action sets its own code, colour, border and font; for example styleSheet4Act
    // gives code 3 with 0xBFBFBF and no border. The state is reset to code 2 before each so a
    // stale value would show.
    const Case cases[] = {{"styleSheet1Act", 0, 0x635F67, true, 1}, {"styleSheet2Act", 1, 0x67675F, false, 1},
                          {"styleSheet4Act", 3, 0xBFBFBF, false, 1}, {"styleSheet7Act", 6, 0x6F675F, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        m_Window->saveStyleCode(2, 0x5F5F5F, false, 1);
        m_Window->action(QString::fromLatin1(c.sender))->trigger();
        const CStyleService& s = m_Window->styleService();
        EXPECT_EQ(s.m_iStyleCode, c.code);
        EXPECT_EQ(s.m_iStyleColor, c.colour);
        EXPECT_EQ(s.m_bStyleBorder, c.border);
        EXPECT_EQ(s.m_iStyleFontSize, c.font);
    }
    m_Window->saveStyleCode(1, 0x67675F, false, 1);
    // A font action keeps code and colour but sets the font to 2 and the border on.
    m_Window->action("fontSize3Act")->trigger();
    EXPECT_EQ(m_Window->styleService().m_iStyleCode, 1);
    EXPECT_EQ(m_Window->styleService().m_iStyleColor, 0x67675F);
    EXPECT_TRUE(m_Window->styleService().m_bStyleBorder);
    EXPECT_EQ(m_Window->styleService().m_iStyleFontSize, 2);

    // The free style: unchanged when the window confirms what it was given, 99 with a new colour.
    m_Window->saveStyleCode(2, 0x5F5F5F, true, 1);
    {
        // Accepting the free style without changes keeps code 2; accepting a new colour from the
        // select window switches to code 99 with that colour and a border.
        MessageAnswerHook::ScopedModal modal([](QDialog*) { return int(QDialog::Accepted); });
        m_Window->action("styleSheetFreeAct")->trigger();
    }
    EXPECT_EQ(m_Window->styleService().m_iStyleCode, 2);
    {
        MessageAnswerHook::ScopedModal modal([](QDialog* dialog) {
            static_cast<HDRStyleSelectWindow*>(dialog)->SetStyleValues(0x336699, true);
            return int(QDialog::Accepted);
        });
        m_Window->action("styleSheetFreeAct")->trigger();
    }
    EXPECT_EQ(m_Window->styleService().m_iStyleCode, 99);
    EXPECT_EQ(m_Window->styleService().m_iStyleColor, 0x336699);
    EXPECT_TRUE(m_Window->styleService().m_bStyleBorder);
}

// ---- Style select window ----

TEST_F(MainWindowRecalcTest, StyleSelectWindowOpensAndAnswers)
{
    HDRStyleSelectWindow* w = m_Window->styleSelectWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("styleseelect_window"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Interface Stil anpassen"));
    EXPECT_EQ(w->fieldLabel()->size(), QSize(350, 150));
    EXPECT_EQ(w->previewLabel()->size(), QSize(150, 150));
    EXPECT_EQ(w->confirmButton()->size(), QSize(86, 34));
    EXPECT_EQ(w->discardButton()->text(), QStringLiteral("Verwerfen"));
    EXPECT_EQ(w->confirmButton()->toolTip(), QStringLiteral("<H4><p>tooltip Übernehmen</p></H4><p></p>"));

    struct Case { int colour; bool bright; };
    // 0x808080 checks the bright design box while 0x7F7F80 clears it; the preview pixel shows the
    // pending colour in both.
    for (const Case c : {Case{0x808080, true}, Case{0x7F7F80, false}}) {
        w->SetStyleValues(c.colour, false);
        w->show();
        EXPECT_EQ(w->brightDesignBox()->isChecked(), c.bright);
        EXPECT_EQ(w->previewLabel()->pixmap().size(), QSize(150, 150));
        EXPECT_EQ(w->previewLabel()->pixmap().toImage().pixel(5, 5) & 0xFFFFFF, unsigned(w->pendingColour()));
        w->hide();
    }

    // Clicks at the field's edges stay inside the open interval; moves without a button report nothing.
    QList<QPointF> reported;
    QObject::connect(w->fieldLabel(), &HDRStyleColorLabel::valueSelected,
                     [&](float x, float y) { reported.append(QPointF(x, y)); });
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w->fieldLabel(), &event);
    };
    // A press at (0, 0) and a drag to (400, 200), outside the 350 x 150 field, report 0.001 and
    // 0.999, kept inside the open interval; the move without a button reports nothing, so exactly
    // two values arrive.
    send(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(400, 200), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_FLOAT_EQ(float(reported[0].x()), 0.001f);
    EXPECT_FLOAT_EQ(float(reported[1].x()), 0.999f);
    EXPECT_FLOAT_EQ(float(reported[1].y()), 0.999f);

    // Discard keeps what was set; confirm after only the round box gives the found field colour.
    w->SetStyleValues(0x5F5F5F, false);
    w->show();
    const int found = w->pendingColour();
    // A field pick and the round box are dropped together by discard, leaving the colour set and
    // no round design.
    w->styleColorSelected(0.2f, 0.2f);
    w->roundDesignBox()->click();
    w->discardButton()->click();
    EXPECT_EQ(w->confirmedColour(), 0x5F5F5F);
    EXPECT_FALSE(w->confirmedRoundDesign());
    w->SetStyleValues(0x5F5F5F, false);
    w->show();
    // Confirming after only the round box gives the colour pending when the window was shown, with
    // the round design.
    w->roundDesignBox()->click();
    w->confirmButton()->click();
    EXPECT_EQ(w->confirmedColour(), found);
    EXPECT_TRUE(w->confirmedRoundDesign());
}

// ---- The HDR step through the work docks ----

class MainWindowWorkDocksTest : public MainWindowRecalcTest
{
protected:
    void SetUp() override
    {
        MainWindowRecalcTest::SetUp();
        // The test docks are added to the window and installed as its work docks, so the window's
        // HDR step talks to them.
        m_Operator = new TestOperatorDock(m_Window.get());
        m_Exposures = new TestExposureDock(m_Window.get());
        m_Window->addDockWidget(Qt::LeftDockWidgetArea, m_Exposures);
        m_Window->addDockWidget(Qt::LeftDockWidgetArea, m_Operator);
        m_Window->setWorkDocks(m_Exposures, m_Operator);
    }
    TestOperatorDock* m_Operator = nullptr;
    TestExposureDock* m_Exposures = nullptr;
};

TEST_F(MainWindowWorkDocksTest, OperatorChangeRunsTheSourceOnlyInRealTime)
{
    CExposureSeries* series = LoadSeries();
    // The dock reports the series' own kernel and parameters, so only a case's change counts as a
    // change.
    m_Operator->kernel = series->GetText();
    for (int row = 0; row < MP_MAX_PARAMETER; ++row) m_Operator->base[row] = series->GetParameter(row, 0);

    struct Case { const char* name; bool realTime; bool change; bool forced; bool ran; bool refreshEnabled; };
    const Case cases[] = {{"real time, changed", true, true, false, true, false},
                          {"real time, unchanged", true, false, false, false, false},
                          {"real time off, changed", false, true, false, false, true},
                          {"forced, unchanged", true, false, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set the series to what the dock reports, so only the case's change is a change.
        m_Window->operatorUpdatedForced();
        // Row 3 is raised by 0.25 to make the change.
        if (c.change) m_Operator->base[3] += 0.25f;
        RuntimeState::SetRealTimeMode(c.realTime);
        m_Window->imagePreview()->setRefreshEnabled(false);
        // The source step announces its fusion through the progress service.
        HDRProgressTestSink sink;
        // The presets dock is shown first so its being hidden afterwards proves the slot switched
        // to the HDR step.
        m_Window->presetsDock()->show();
        if (c.forced)
            m_Window->operatorUpdatedForced();
        else
            m_Window->operatorUpdated();
        // Only real time with a change, or the forced slot, runs the fusion; real time off with a
        // change enables refresh instead. In every case the series takes the dock's kernel and
        // parameters, up to the last row and set.
        EXPECT_EQ(CountMessages(sink, QStringLiteral("Berechne HDR-Bild")) > 0, c.ran);
        EXPECT_EQ(series->GetText(), m_Operator->kernel);
        EXPECT_FLOAT_EQ(series->GetParameter(3, 0), m_Operator->base[3]);
        EXPECT_FLOAT_EQ(series->GetParameter(MP_MAX_PARAMETER - 1, MP_MAX_PARAMETERSETS - 1),
                        m_Operator->CurrentParameter(MP_MAX_PARAMETER - 1, MP_MAX_PARAMETERSETS - 1));
        EXPECT_EQ(m_Window->imagePreview()->isRefreshButtonEnabled(), c.refreshEnabled);
        // The HDR step is shown, whatever ran.
        EXPECT_TRUE(m_Operator->isVisible());
        EXPECT_FALSE(m_Window->presetsDock()->isVisible());
    }
    RuntimeState::SetRealTimeMode(true);
}

TEST_F(MainWindowWorkDocksTest, WithoutSeriesTheOperatorDockCreatesOne)
{
    // Without a series the slot creates one from the dock's kernel and parameters and syncs the
    // de-ghost controls once; a second call keeps that series and does not sync again.
    ASSERT_EQ(m_Window->exposureSeries(), nullptr);
    m_Operator->kernel = QStringLiteral("MP_calcHDRKernelFixture");
    m_Operator->base[0] = 0.5f;
    EXPECT_TRUE(m_Window->prepareSeriesFromOperatorDock());
    ASSERT_NE(m_Window->exposureSeries(), nullptr);
    EXPECT_EQ(m_Window->exposureSeries()->GetText(), QStringLiteral("MP_calcHDRKernelFixture"));
    EXPECT_FLOAT_EQ(m_Window->exposureSeries()->GetParameter(0, 0), 0.5f);
    EXPECT_EQ(m_Operator->synced, 1);
    // A second call keeps the series.
    CExposureSeries* first = m_Window->exposureSeries();
    EXPECT_TRUE(m_Window->prepareSeriesFromOperatorDock());
    EXPECT_EQ(m_Window->exposureSeries(), first);
    EXPECT_EQ(m_Operator->synced, 1);
}

TEST_F(MainWindowWorkDocksTest, DockVisibilityChoosesTheStep)
{
    struct Case { const char* name; QDockWidget* sender; bool seriesStep; bool presetsStep; };
    // Each case starts from the other step, so a call that changes nothing shows.
    const Case cases[] = {{"exposures", m_Exposures, true, false}, {"operator", m_Operator, true, false},
                          {"presets", m_Window->presetsDock(), false, true},
                          {"post-processing", m_Window->postProcessingDock(), false, true}};
    // Taken down before the window goes: its docks hide while it is being destroyed, and the slot must not be
    // reached on a window that is half gone.
    std::vector<QMetaObject::Connection> connections;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Step 3 shows the presets docks and step 1 the series docks, so each case starts from the
        // step opposite the expected one.
        m_Window->updateDockWidgets(c.presetsStep ? 1 : 3);
        // UniqueConnection keeps a sender from being connected twice; every connection is kept so
        // it can be removed at the end.
        connections.push_back(QObject::connect(c.sender, &QDockWidget::visibilityChanged, m_Window.get(),
                                               &HDRMainWindow::dockVisibilityChanged, Qt::UniqueConnection));
        emit c.sender->visibilityChanged(true);
        EXPECT_EQ(m_Exposures->isVisible(), c.seriesStep);
        EXPECT_EQ(m_Operator->isVisible(), c.seriesStep);
        EXPECT_EQ(m_Window->presetsDock()->isVisible(), c.presetsStep);
        EXPECT_EQ(m_Window->postProcessingDock()->isVisible(), c.presetsStep);
    }
    // Another sender (the histogram dock) changes nothing.
    m_Window->updateDockWidgets(3);
    QDockWidget* other = m_Window->histogramDock();
    connections.push_back(
        QObject::connect(other, &QDockWidget::visibilityChanged, m_Window.get(), &HDRMainWindow::dockVisibilityChanged));
    // The histogram dock is not a step dock, so its visibility signal leaves the presets step
    // shown.
    emit other->visibilityChanged(true);
    EXPECT_TRUE(m_Window->presetsDock()->isVisible());
    EXPECT_FALSE(m_Operator->isVisible());
    for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
}

TEST_F(MainWindowWorkDocksTest, GlobalWeightResetsThePresetOnlyForAWeightedExposure)
{
    CExposureSeries* series = LoadSeries();
    CExposure* e = series->GetExposure(0);
    struct Case { float before; bool reset; };
    // With a weight of 0.7 the new weight resets preset 0; with -1 no reset is made. Both cases
    // store the new weight 0.4 and show the exposure step.
    for (const Case c : {Case{0.7f, true}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.before);
        m_Exposures->presetResets.clear();
        e->m_fGlobalWeight = c.before;
        m_Window->globalWeightChanged(e, 0.4f);
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.4f);
        EXPECT_EQ(m_Exposures->presetResets, c.reset ? QList<int>{0} : QList<int>{});
        EXPECT_TRUE(m_Exposures->isVisible());   // the exposure step is shown
    }
}

TEST_F(MainWindowWorkDocksTest, CompareDockRefreshIsLoggedOnlyWhileAWorkDockIsShown)
{
    LoadSeries();
    CCompareDockWidget* compare = m_Window->compareDock();
    compare->show();
    struct Case { const char* name; int step; bool compareVisible; bool logged; };
    // Refresh is logged in the HDR step (2) and the presets step (3), but only while the compare
    // dock is visible.
    const Case cases[] = {{"HDR step", 2, true, true}, {"presets step", 3, true, true},
                          {"compare dock hidden", 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Window->updateDockWidgets(c.step);
        compare->setVisible(c.compareVisible);
        testing::internal::CaptureStdout();
        m_Window->refreshCompareDock();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("m_pCompareDock->Refresh()\n") != std::string::npos, c.logged);
    }
    // Neither work dock on screen: nothing, even with the compare dock visible.
    m_Operator->hide();
    m_Exposures->hide();
    m_Window->presetsDock()->hide();
    m_Window->postProcessingDock()->hide();
    compare->show();
    testing::internal::CaptureStdout();
    m_Window->refreshCompareDock();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("m_pCompareDock->Refresh()"), std::string::npos);
}

TEST_F(MainWindowWorkDocksTest, EditingTheLatitudeLeavesThePostProcessingStep)
{
    LoadSeries();
    auto chain = LoadChain();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    ASSERT_EQ(m_Window->postProcessingChain(), chain.get());
    // Editing the latitude switches to edit mode 1, drops the chain, shows the exposures dock and
    // the series' colour image at 64 x 48.
    m_Window->editExposureLatitude();
    EXPECT_EQ(MP_UI_GetHDREditMode(), 1);
    EXPECT_EQ(m_Window->postProcessingChain(), nullptr);
    EXPECT_TRUE(m_Exposures->isVisible());
    EXPECT_FALSE(m_Window->presetsDock()->isVisible());
    EXPECT_FALSE(m_Window->action("postProcessingAct")->isChecked());
    // The series step shows the series' image, not the chain's result.
    EXPECT_EQ(ShownImage().size(), QSize(64, 48));
    EXPECT_FALSE(IsGrey(ShownImage(), 2));

    // The post-processing command unchecked by its own click goes back to its step without a run.
    QAction* act = m_Window->action("postProcessingAct");
    // The action is enabled and checked again by choosing the chain; its own trigger unchecks it,
    // and the window checks it back and shows the presets step without running the chain.
    act->setEnabled(true);
    m_Window->updatePostProcessing(chain.get(), nullptr);
    ASSERT_TRUE(act->isChecked());
    HDRProgressTestSink sink;
    act->trigger();   // unchecks it first
    EXPECT_TRUE(act->isChecked());
    EXPECT_TRUE(m_Window->presetsDock()->isVisible());
    EXPECT_EQ(CountMessages(sink, kAnnounce), 0);
}

TEST_F(MainWindowWorkDocksTest, SwapPixmapsFollowTheStep)
{
    CExposureSeries* series = LoadSeries();
    auto chain = LoadChain();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    ASSERT_TRUE(m_Window->action("postProcessingAct")->isChecked());
    // Post-processing step: the source is the series' image (colour), the result the chain's (grey).
    const QImage source = m_Window->getSwapPixmapSource().toImage();
    const QImage result = m_Window->getSwapPixmapResult().toImage();
    EXPECT_EQ(source.size(), QSize(64, 48));
    EXPECT_EQ(result.size(), CPostProcessing::GetResultSize());
    EXPECT_FALSE(IsGrey(source.convertToFormat(QImage::Format_RGB32), 2));
    EXPECT_TRUE(IsGrey(result.convertToFormat(QImage::Format_RGB32), 2));

    // The series step with an exposure shown in colour: the result is its colour preview.
    m_Window->editExposureLatitude();
    ASSERT_FALSE(m_Window->action("postProcessingAct")->isChecked());
    m_Window->displayExposureColour(series->GetExposure(0));
    QPixmap colour;
    // The expected pixmaps are built by the exposure itself with -1, -1 and compared with what the
    // window swaps in.
    series->GetExposure(0)->GetPreviewPixmapFiltered(&colour, -1, -1);
    EXPECT_EQ(m_Window->getSwapPixmapResult().size(), colour.size());
    // Shown as weight map: the weight map.
    m_Window->displayExposureWeightmap(series->GetExposure(0));
    QPixmap weights;
    series->GetExposure(0)->GetWeightMapPixmap(&weights, -1, -1);
    EXPECT_EQ(m_Window->getSwapPixmapResult().toImage(), weights.toImage());
    // No exposure shown: the series' image.
    m_Window->displayExposureWeightmap(series->GetExposure(0));
    ASSERT_EQ(m_Window->currentExposure(), nullptr);
    EXPECT_EQ(m_Window->getSwapPixmapResult().size(), QSize(64, 48));
}

TEST_F(MainWindowWorkDocksTest, LoadedProjectShowsTheHdrStep)
{
    LoadSeries();
    auto chain = LoadChain();
    m_Window->updatePostProcessing(chain.get(), nullptr);
    // A loaded project with the HDR step's docks shows the series step, drops the chain, hands the
    // series to the exposures dock and puts the save-result action on the main toolbar.
    m_Window->showLoadedState(true, false);
    EXPECT_TRUE(m_Exposures->isVisible());
    EXPECT_TRUE(m_Operator->isVisible());
    EXPECT_FALSE(m_Window->presetsDock()->isVisible());
    EXPECT_FALSE(m_Window->postProcessingDock()->isVisible());
    EXPECT_EQ(m_Window->postProcessingChain(), nullptr);
    EXPECT_FALSE(m_Window->action("postProcessingAct")->isChecked());
    EXPECT_EQ(m_Exposures->series, m_Window->exposureSeries());
    EXPECT_TRUE(m_Window->mainToolBar()->actions().contains(m_Window->action("saveResultImageAct")));
}

// Stands in for a project part that, while the project loads, makes a dock ask for its highlight.
class HighlightingParticipant : public IProject
{
public:
    explicit HighlightingParticipant(HDRMainWindow* window) : m_pWindow(window) {}
    void SaveProject(QSettings*, const QString&) override {}
    // Asks for the highlight during LoadProject and keeps the dock title seen at that moment.
    void LoadProject(QSettings*, const QString&) override
    {
        m_pWindow->highlightPostProcessingDockWidget();
        titleWhileLoading = m_pWindow->postProcessingDock()->windowTitle();
    }
    QString titleWhileLoading;

private:
    HDRMainWindow* m_pWindow;
};

TEST_F(MainWindowWorkDocksTest, HighlightsWaitWhileAProjectLoads)
{
    m_Window->updateDockWidgets(3);
    const QString plain = m_Window->postProcessingDock()->windowTitle();
    {
        HighlightingParticipant participant(m_Window.get());
        QTemporaryDir folder;
        QSettings settings(folder.path() + QStringLiteral("/p.ini"), QSettings::IniFormat);
        // LoadAll reaches the participant; its highlight must leave the title unchanged while
        // loading.
        IProject::LoadAll(&settings, folder.path());
        EXPECT_EQ(participant.titleWhileLoading, plain);
    }
    // Outside loading the same call marks the post-processing dock.
    m_Window->highlightPostProcessingDockWidget();
    // Outside loading the same call changes the title.
    EXPECT_NE(m_Window->postProcessingDock()->windowTitle(), plain);
}

TEST_F(MainWindowRecalcTest, InfoActionCheckedWhileDisabledKeepsTheDockHidden)
{
    QAction* info = m_Window->action("showInfoAct");
    // Checking the disabled info action keeps the dock hidden and emits no toggled signal; once
    // enabled, the same call shows the dock, still without a toggled signal.
    info->setEnabled(false);
    int toggles = 0;
    QObject::connect(info, &QAction::toggled, [&](bool) { ++toggles; });
    m_Window->setInfoActionChecked(true);
    EXPECT_TRUE(info->isChecked());
    EXPECT_FALSE(m_Window->infoDock()->isVisible());
    EXPECT_EQ(toggles, 0);
    info->setEnabled(true);
    m_Window->setInfoActionChecked(true);
    EXPECT_TRUE(m_Window->infoDock()->isVisible());
    EXPECT_EQ(toggles, 0);
}

// ---- RAW development ----

class MainWindowRawDevelopmentTest : public MainWindowRecalcTest
{
protected:
    static SRawModuleData Values(float ev)
    {
        CRawModuleValueContainer container;
        // Default values from a value container, with only the exposure EV changed.
        SRawModuleData values = BuildDefaults(container);
        *values.GetValue(SRawModuleData::eEXPOSE_EV) = ev;
        return values;
    }
    static std::vector<float> Step22(const HDRProgressTestSink& sink)
    {
        // Collects, in order, the progress values set for step 22.
        std::vector<float> progress;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == 22)
                progress.push_back(r.message.progress);
        return progress;
    }
};

TEST_F(MainWindowRawDevelopmentTest, DevelopsTheSeriesUnderItsStepThenRecalculates)
{
    CExposureSeries* series = LoadSeries();
    CExposure* exposure = series->GetExposure(0);
    const std::size_t samples = std::size_t(exposure->m_iWidth) * exposure->m_iHeight * 3;
    const std::vector<unsigned short> imageBefore(exposure->m_pImage, exposure->m_pImage + samples);
    // The recalculation after a geometry change rebuilds the series' preview-size result.
    const std::size_t previewSamples = std::size_t(series->m_iPreviewWidth) * series->m_iPreviewHeight * 3;
    ASSERT_NE(series->m_pPreview, nullptr);
    const std::vector<unsigned short> resultBefore(series->m_pPreview, series->m_pPreview + previewSamples);

    HDRProgressTestSink sink;
    // Developing at 0.75 EV reports 0, 1 and 1 for step 22, changes the exposure's pixels and
    // recalculates the series' preview, leaving no progress scope open.
    m_Window->runRawDevelopment(Values(0.75f));
    // Reported 0 on opening, 1 by the one image, 1 at the end.
    EXPECT_EQ(Step22(sink), (std::vector<float>{0.0f, 1.0f, 1.0f}));
    EXPECT_NE(std::vector<unsigned short>(exposure->m_pImage, exposure->m_pImage + samples), imageBefore);
    // The series' result was calculated again from the developed image.
    EXPECT_NE(std::vector<unsigned short>(series->m_pPreview, series->m_pPreview + previewSamples), resultBefore);
    EXPECT_FALSE(HDRProgressThread::HasActiveScope());
}

TEST_F(MainWindowRawDevelopmentTest, WithoutASeriesNothingHappens)
{
    HDRProgressTestSink sink;
    // Without a series nothing is reported and no series is created.
    m_Window->runRawDevelopment(Values(0.75f));
    EXPECT_TRUE(sink.records().isEmpty());
    EXPECT_EQ(m_Window->exposureSeries(), nullptr);
}

// ---- De-ghosting slots ----

// The RAW loading options window as far as de-ghosting reads it: its sharpness.
class SharpnessOptions : public RawLoadOptionsProvider
{
public:
    // Installs itself as the options provider when built and removes itself when destroyed, so it
    // is only in use inside its scope.
    explicit SharpnessOptions(float sharpness)
    {
        m_Options.deGhostSharpness = sharpness;
        setInstance(this);
    }
    ~SharpnessOptions() override { setInstance(nullptr); }
    RawLoadOptions snapshot() const override { return m_Options; }

private:
    RawLoadOptions m_Options;
};

TEST_F(MainWindowRecalcTest, DeGhostSlotsStartFromClearedMaps)
{
    // Preview size, scaling and the de-ghost settings are global; they are saved here and restored
    // at the end.
    const float previewSize = MP_UI_GetPreviewSize(), scaling = MP_UI_GetPreviewScalingFactor();
    const int local = MP_UI_GetDeGhostLocal(), method = MP_UI_GetDeGhostLocalMethod();
    ASSERT_TRUE(series_fixtures::UseGhostPreviewSize());
    CExposureSeries* series = series_fixtures::MakeGhostSeries();
    m_Window->setExposureSeries(series);
    // Copies every exposure's full and preview weight maps so two runs can be compared.
    auto maps = [series] {
        std::vector<std::vector<short>> all;
        for (const CExposure* e : series->Exposures()) {
            all.emplace_back(e->m_pWeightMap, e->m_pWeightMap + std::size_t(e->m_iWidth) * e->m_iHeight);
            all.emplace_back(e->m_pWeightMapPreview,
                             e->m_pWeightMapPreview + std::size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight);
        }
        return all;
    };
    m_Window->recalcOperatorPreview(false);
    const auto once = maps();
    // Index 0 is the first exposure's full-size map; a minimum below -17000 shows its ghost was
    // marked.
    EXPECT_LT(*std::min_element(once[0].begin(), once[0].end()), -17000);   // the first exposure's ghost
    m_Window->recalcOperatorPreview(false);
    // Equal maps after a second run show the maps are cleared before each run instead of adding
    // up.
    EXPECT_EQ(maps(), once);   // a second run starts again from empty maps
    // Applying the operator change leaves every weight map at zero.
    m_Window->applyOperatorChange(false);
    for (const auto& map : maps())
        EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](short v) { return v == 0; }));

    // The sharpness comes from the RAW loading options window installed after the main window.
    {
        SharpnessOptions options(0.8f);
        std::mutex mutex;
        std::vector<float> kernels;
        // The test body replaces the alignment tasks: task 10 reports 1, and task 9 at the full
        // ghost width records its first kernel parameter, under a mutex.
        CAlignmentThread::SetTaskBodyForTest([&](CAlignmentThread* task) {
            if (task->m_iTask == 10) task->m_iResult = 1;
            if (task->m_iTask == 9 && task->m_iWidth == series_fixtures::kGhostWidth) {
                std::lock_guard<std::mutex> lock(mutex);
                kernels.push_back(task->m_pParams->p[0][0]);
            }
        });
        m_Window->recalcOperatorPreview(false);
        CAlignmentThread::SetTaskBodyForTest(nullptr);
        ASSERT_EQ(kernels.size(), 2u);
        // Two kernels, each 0.48 * 1200 * (0.5 - 0.48 * 0.8) - 1: 0.5 - 0.384 leaves 0.116, times
        // 576 gives 66.816, minus 1 gives 65.816, so the 0.8 sharpness reached the kernel.
        for (float k : kernels) EXPECT_NEAR(k, 0.48f * 1200.0f * (0.5f - 0.48f * 0.8f) - 1.0f, 1e-4f);
        EXPECT_NEAR(kernels[0], 65.816f, 1e-3f);
    }
    MP_UI_SetPreviewSize(previewSize);
    MP_UI_SetPreviewScalingFactor(scaling);
    MP_UI_SetDeGhostLocal(local);
    MP_UI_SetDeGhostLocalMethod(method);
}

} // namespace
