// The batch series entry: construction, labels and title, the context menu and its actions, the hover
// enlargement, the thumbnail painting, the preview and the two full-size results, and a batch entry's
// series staying out of the open project.
#include "batch_labels.h"
#include "batch_shared_state.h"
#include "batch_test_support.h"
#include "dynamics_curve.h"
#include "engine_test_support.h"
#include "exposure_series.h"
#include "fusion_record.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"
#include "presets_test_support.h"
#include "progress.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// Resolves the style markers to plain values, so a sheet that went through the main window is told apart
// from one that did not; answers the HDR operator dock's settings from its fields.
class BatchMainWindow : public MainWindowServices
{
public:
    // Registers itself for each test's lifetime, as the fixture member constructed per test.
    BatchMainWindow() { setInstance(this); }
    ~BatchMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return ResolveTestStyleMarkers(sheet); }
    QRect geometry() const override { return QRect(0, 0, 1600, 1000); }
    // An empty kernel stands for "no dock operator", as the fusion test relies on.
    QString hdrDockCurrentOperatorKernel() const override { return kernel; }
    void hdrDockCurrentParameters(float* block) const override
    {
        // The whole block is zeroed first, so only the two fields below carry values.
        std::fill(block, block + MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS, 0.0f);
        block[0] = firstParameter;
        // The block is laid out row by row, MP_MAX_PARAMETERSETS wide. Index MP_MAX_PARAMETERSETS
        // + 1 is row 1, column 1, which the fusion test reads back with GetParameter(1, 1).
        block[MP_MAX_PARAMETERSETS + 1] = secondRowParameter;
    }
    QString kernel;
    float firstParameter = 0.0f;
    float secondRowParameter = 0.0f;
};

class BatchOptions : public OptionsWindowServices
{
public:
    BatchOptions() { setInstance(this); }
    ~BatchOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    // Decides whether series titles carry the extension; tests set it before building a widget.
    bool batchAutoAddExtension() const override { return withExtension; }
    bool withExtension = false;
};

// A batch exposure of width x height with a colour gradient, full and preview image alike.
CExposureBatch* MakeBatchExposure(const QString& path, int width = 64, int height = 48, float luminance = 0.5f)
{
    auto* e = new CExposureBatch;
    e->SetFilePath(path);
    e->m_iWidth = width;
    e->m_iHeight = height;
    // The preview is the same size as the full image, so both buffers get the same fill.
    e->m_iPreviewWidth = width;
    e->m_iPreviewHeight = height;
    EXPECT_TRUE(e->AllocateBuffers());
    for (unsigned short* buffer : {e->m_pImage, e->m_pPreview})
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Each pixel holds three 16-bit values. The index is computed in std::size_t, so
                // the row product is not done in int.
                unsigned short* p = buffer + (std::size_t(y) * width + x) * 3;
                // At the default 64 x 48 every value fits 16 bits: x * 1000 peaks at 63000, y *
                // 1300 at 61100, and 20000 + x * y * 7 at 40727.
                p[0] = static_cast<unsigned short>(x * 1000);
                p[1] = static_cast<unsigned short>(y * 1300);
                p[2] = static_cast<unsigned short>(20000 + x * y * 7);
            }
    e->m_fAvgLuminance = luminance;
    // The caller owns the returned exposure until an AddExposure call accepts it.
    return e;
}

// Full-size test images: the loader brings images below 500 pixels up to that height, so these stay as made.
constexpr int kFullWidth = 600;
// 500 is the height the loader brings smaller images up to, so 600 x 500 images keep their size.
constexpr int kFullHeight = 500;

// Writes a width x height colour PNG and returns its path.
QString WriteImage(const QTemporaryDir& dir, const QString& name, int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x * 4, y * 5, 128));
    const QString path = dir.filePath(name);
    // The path is returned even if saving failed; the failure is only recorded by EXPECT.
    EXPECT_TRUE(image.save(path));
    return path;
}

// Runs fn on a thread of its own (as the batch run does) while this thread keeps serving queued calls.
template <typename Fn>
auto RunOnWorker(Fn fn)
{
    // The result is default-constructed, so it has a value before the worker writes it.
    decltype(fn()) result{};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // The result is written before done is set; the atomic store and the join below make that
        // write visible to this thread.
        result = fn();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Joining before returning ensures the worker has finished with the result and with fn's
    // captured references.
    worker.join();
    return result;
}

class BatchWidgetTest : public testing::Test
{
protected:
    // The batch state is static and outlives each test, so the preset index and the menu flag are
    // reset before every test.
    void SetUp() override
    {
        EnsureEngineInitialised();
        RuntimeState::SetPreviewMode(true);
        BatchSharedState::SetBatchPresetIndex(0);
        BatchSharedState::SetSeriesMenuOpen(false);
    }
    void TearDown() override
    {
        // An empty runner gives the real menu back, so a lambda capturing a destroyed widget is
        // never called later.
        HDRBatchExposureWidget::SetMenuRunnerForTest({});
        // Hides the hover enlargement, which is shared, so a label shown by one test does not leak
        // into the next.
        BatchSharedState::HideHoverPreview();
        RuntimeState::SetPreviewMode(true);
    }

    // Both service objects register themselves when the fixture is built and unregister when it is
    // destroyed, so every widget in a test finds them.
    BatchMainWindow window;
    BatchOptions options;
};

// ---- Construction and labels ---------------------------------------------------------------------------

TEST_F(BatchWidgetTest, ConstructionFollowsTheBrowserMode)
{
    struct Case
    {
        int mode;
        bool checkable;
        const char* tip;
    };
    // Mode 0 gives a checkable group box that starts checked. Mode 1, the browser, is not
    // checkable and adds " Browser" to the tooltip.
    for (const Case& c : {Case{0, true, "gefundene Belichtungsreihe zalmo"},
                          Case{1, false, "gefundene Belichtungsreihe zalmo Browser"}}) {
        SCOPED_TRACE(c.mode);
        HDRBatchExposureWidget widget(c.mode);
        EXPECT_EQ(widget.parent(), nullptr);
        EXPECT_EQ(widget.isCheckable(), c.checkable);
        if (c.checkable) EXPECT_TRUE(widget.isChecked());
        // The tooltip is the text wrapped in an H4 paragraph, followed by an empty paragraph.
        EXPECT_EQ(widget.toolTip(), QStringLiteral("<H4><p>") + QString::fromUtf8(c.tip) +
                                        QStringLiteral("</p></H4><p></p>"));
        // A new entry is not interactive; several tests below set the flag by hand to reach the
        // interactive paths.
        EXPECT_FALSE(widget.m_bInteractive);
        ASSERT_NE(widget.Series(), nullptr);
        EXPECT_EQ(widget.Series()->Count(), 0);
        EXPECT_TRUE(widget.GetSeriesList().empty());
    }
}

TEST_F(BatchWidgetTest, LayoutHoldsFifteenThumbnailsAGapAndThePreview)
{
    HDRBatchExposureWidget widget(0);
    auto* layout = qobject_cast<QHBoxLayout*>(widget.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 2, 4, 4));
    // Three items are expected: the spacer is item 1 and the preview label item 2.
    ASSERT_EQ(layout->count(), 3);
    ASSERT_NE(layout->itemAt(1)->spacerItem(), nullptr);
    // The gap between the thumbnails and the preview is a 57-pixel spacer.
    EXPECT_EQ(layout->itemAt(1)->spacerItem()->sizeHint().width(), 57);
    EXPECT_EQ(layout->itemAt(2)->widget(), widget.PreviewLabel());

    // Every thumbnail is a child of the entry with a fixed 44 x 34 size and no frame line, and it
    // starts without a pixmap.
    for (int i = 0; i < HDRBatchExposureWidget::ThumbnailCount; ++i) {
        HDRBatchThumbnailLabel* label = widget.ThumbnailLabel(i);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->parent(), &widget);
        EXPECT_EQ(label->size(), QSize(44, 34));
        EXPECT_EQ(label->minimumSize(), label->maximumSize());
        EXPECT_EQ(label->lineWidth(), 0);
        EXPECT_FALSE(label->m_bHighlightable);
        EXPECT_TRUE(label->pixmap().isNull());
    }
    // Asking for an index one past the last slot returns null.
    EXPECT_EQ(widget.ThumbnailLabel(HDRBatchExposureWidget::ThumbnailCount), nullptr);
    HDRPreviewLabel* preview = widget.PreviewLabel();
    EXPECT_EQ(preview->size(), QSize(84, 68));
    EXPECT_FALSE(preview->m_bHighlightable);
    // "#404040" is what the test main window puts in for colour markers, so this start proves the
    // sheet went through getStyleSheet.
    EXPECT_TRUE(preview->styleSheet().startsWith(QStringLiteral("QLabel { border: 1px solid #404040;")))
        << preview->styleSheet().toStdString();
    EXPECT_FALSE(preview->styleSheet().contains(QStringLiteral("STYLE_")));

    // A click on a thumbnail reports but never highlights.
    QSignalSpy clicked(widget.ThumbnailLabel(0), &HDRExposureLabel::clicked);
    // One click gives one clicked signal while the label stays unhighlighted.
    QTest::mouseClick(widget.ThumbnailLabel(0), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(widget.ThumbnailLabel(0)->m_bHighlighted);

    for (QAction* action : {widget.OpenAsProjectAction(), widget.DeactivateAction(), widget.RemoveSeriesAction()})
        EXPECT_EQ(action->parent(), &widget);
    EXPECT_EQ(widget.OpenAsProjectAction()->text(), QString::fromUtf8("Als Projekt öffnen"));
    EXPECT_EQ(widget.DeactivateAction()->text(), QStringLiteral("Bild deaktivieren"));
    EXPECT_EQ(widget.RemoveSeriesAction()->text(), QStringLiteral("Bild entfernen"));
}

TEST_F(BatchWidgetTest, OneImageFillsTheFirstSlotAndLeavesAnEmptySecond)
{
    HDRBatchExposureWidget widget(0);
    ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/photos/Bild.jpg"))));
    EXPECT_EQ(widget.Series()->Count(), 1);

    HDRBatchThumbnailLabel* first = widget.ThumbnailLabel(0);
    EXPECT_FALSE(first->pixmap().isNull());
    // The thumbnail keeps the image's own 64 x 48 pixmap; fitting it into the 44 x 34 slot happens
    // when it is painted.
    EXPECT_EQ(first->pixmap().size(), QSize(64, 48));
    // A filled slot gets a frame line of 2, against 0 for an empty one.
    EXPECT_EQ(first->lineWidth(), 2);
    EXPECT_TRUE(first->styleSheet().contains(QStringLiteral("background: rgb(46, 46, 46);")));
    EXPECT_FALSE(first->styleSheet().contains(QStringLiteral("STYLE_")));
    EXPECT_FALSE(first->isHidden());

    // The slot after the last image is shown empty, with no pixmap or style. The one after that is
    // hidden.
    EXPECT_FALSE(widget.ThumbnailLabel(1)->isHidden());
    EXPECT_TRUE(widget.ThumbnailLabel(1)->pixmap().isNull());
    EXPECT_TRUE(widget.ThumbnailLabel(1)->styleSheet().isEmpty());
    EXPECT_TRUE(widget.ThumbnailLabel(2)->isHidden());
    for (int i = 3; i < HDRBatchExposureWidget::ThumbnailCount; ++i)
        EXPECT_TRUE(widget.ThumbnailLabel(i)->pixmap().isNull()) << i;
    EXPECT_EQ(widget.PreviewLabel()->pixmap().size(), QSize(64, 48));
    // The title is the file name without its extension.
    EXPECT_EQ(widget.title(), QStringLiteral("Bild"));
}

TEST_F(BatchWidgetTest, AFullSeriesRefusesAndTheCallerKeepsTheExposure)
{
    HDRBatchExposureWidget widget(0);
    // Three exposures fill the series (the count checked below), and each one gets a different
    // luminance.
    for (int i = 0; i < CExposureSeries::MaxBatchExposures; ++i)
        ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/p/%1.jpg").arg(i), 64, 48, 0.2f * (i + 1))));
    EXPECT_FALSE(widget.ThumbnailLabel(2)->isHidden());
    const QString title = widget.title();
    // The pixmap's cache key changes whenever the pixmap is replaced, so comparing it later shows
    // the first slot was not redrawn.
    const qint64 firstKey = widget.ThumbnailLabel(0)->pixmap().cacheKey();

    // The unique_ptr keeps ownership, because a refused AddExposure must leave the exposure with
    // the caller.
    std::unique_ptr<CExposureBatch> fourth(MakeBatchExposure(QStringLiteral("/p/fourth.jpg")));
    EXPECT_FALSE(widget.AddExposure(fourth.get()));
    EXPECT_EQ(widget.Series()->Count(), 3);
    for (const CExposure* e : widget.Series()->Exposures()) EXPECT_NE(e, fourth.get());
    EXPECT_EQ(widget.title(), title);
    EXPECT_EQ(widget.ThumbnailLabel(0)->pixmap().cacheKey(), firstKey);
    // The refused image shows nowhere: slot 3 stays empty.
    EXPECT_TRUE(widget.ThumbnailLabel(3)->pixmap().isNull());
    // fourth is deleted here and the series deletes its three: a double free would show under the sanitizer.
}

TEST_F(BatchWidgetTest, TitleKeepsEveryLetterAndAddsTheExtensionOnRequest)
{
    struct Case
    {
        const char* name;
        const char* plain;
        const char* withExtension;
    };
    // The last dot splits the name. "archive.tar.gz" gives "archive.tar" and "gz". A name without
    // a dot serves as both parts, so "name" with the extension becomes "name_name".
    const Case cases[] = {
        {"Bild.jpg", "Bild", "Bild_jpg"},
        {"name", "name", "name_name"},
        {"a.b", "a", "a_b"},
        {"Über.jpg", "Über", "Über_jpg"},
        {"Öber.jpg", "Öber", "Öber_jpg"},
        {"archive.tar.gz", "archive.tar", "archive.tar_gz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(BatchSeriesTitle(name, false), QString::fromUtf8(c.plain));
        EXPECT_EQ(BatchSeriesTitle(name, true), QString::fromUtf8(c.withExtension));
        for (bool option : {false, true}) {
            // The option is read when the widget is built and filled, so it is set before the
            // widget exists.
            options.withExtension = option;
            HDRBatchExposureWidget widget(0);
            ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/photos/") + name)));
            EXPECT_EQ(widget.title(), QString::fromUtf8(option ? c.withExtension : c.plain));
        }
    }
    // Two names that differ only outside ASCII keep different titles (they name the result files).
    EXPECT_NE(BatchSeriesTitle(QString::fromUtf8("Über.jpg"), false),
              BatchSeriesTitle(QString::fromUtf8("Öber.jpg"), false));
}

// ---- Menu, actions and double click ---------------------------------------------------------------------

TEST_F(BatchWidgetTest, MenuEntriesFollowInteractiveAndBrowserMode)
{
    struct Case
    {
        bool interactive;
        int mode;
        QStringList entries;   // "-" a separator
    };
    const QString open = QString::fromUtf8("Als Projekt öffnen");
    // Interactive mode adds opening as a project. Mode 0 adds the deactivate entry, and
    // interactive mode 0 also adds the remove entry after a separator. A non-interactive browser
    // entry gets an empty menu.
    const QList<Case> cases = {
        {true, 0, {open, "-", "Bild deaktivieren", "Bild entfernen"}},
        {true, 1, {open}},
        {false, 0, {"Bild deaktivieren"}},
        {false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interactive << " " << c.mode);
        HDRBatchExposureWidget widget(c.mode);
        widget.m_bInteractive = c.interactive;
        // Starting unchecked shows whether opening the menu checks the entry.
        widget.setChecked(false);
        QStringList seen;
        bool checkedWhileOpen = false, flagWhileOpen = false;
        QPoint where;
        // The runner replaces the menu's exec. It records the entries and, while the menu is
        // "open", the checked state, the shared menu flag and the position.
        HDRBatchExposureWidget::SetMenuRunnerForTest([&](QMenu& menu, const QPoint& pos) {
            for (QAction* action : menu.actions()) seen << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // A browser entry is not checkable, so it counts as checked here.
            checkedWhileOpen = widget.isChecked() || !widget.isCheckable();
            flagWhileOpen = BatchSharedState::IsSeriesMenuOpen();
            where = pos;
        });
        // The local and global positions differ, so the test can tell which one the menu is opened
        // at.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
        QApplication::sendEvent(&widget, &event);
        EXPECT_EQ(seen, c.entries);
        EXPECT_TRUE(checkedWhileOpen);
        EXPECT_TRUE(flagWhileOpen);
        // The menu opens at the event's global position.
        EXPECT_EQ(where, QPoint(105, 205));
        // The shared flag is cleared again once the menu closes.
        EXPECT_FALSE(BatchSharedState::IsSeriesMenuOpen());
    }
}

TEST_F(BatchWidgetTest, ActionsAndThePreviewDoubleClickDispatch)
{
    HDRBatchExposureWidget widget(0);
    QSignalSpy open(&widget, &HDRBatchExposureWidget::openSeriesAsProject);
    QSignalSpy remove(&widget, &HDRBatchExposureWidget::removeSeries);

    // Opening as a project also leaves the entry checked.
    widget.OpenAsProjectAction()->trigger();
    EXPECT_EQ(open.count(), 1);
    EXPECT_TRUE(widget.isChecked());
    // Deactivating unchecks the entry without emitting either signal.
    widget.DeactivateAction()->trigger();
    EXPECT_FALSE(widget.isChecked());
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(remove.count(), 0);
    widget.RemoveSeriesAction()->trigger();
    EXPECT_EQ(remove.count(), 1);

    // The double click opens the series only once loading has finished; the label's own signal comes too.
    widget.setChecked(true);   // an unchecked group box disables its labels
    QSignalSpy labelDouble(widget.PreviewLabel(), &HDRExposureLabel::doubleClicked);
    for (bool interactive : {false, true}) {
        widget.m_bInteractive = interactive;
        open.clear();
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        // The event goes straight to the preview label, the same path as a user's double click.
        QApplication::sendEvent(widget.PreviewLabel(), &doubleClick);
        EXPECT_EQ(open.count(), interactive ? 1 : 0);
    }
    // The label reports both double clicks, whether or not the entry was interactive.
    EXPECT_EQ(labelDouble.count(), 2);
}

// ---- Hover ------------------------------------------------------------------------------------------------

TEST_F(BatchWidgetTest, HoverEnlargesAThumbnailAboveIt)
{
    // Held in a unique_ptr, so the widget can be destroyed in the middle of the test while
    // hovered.
    auto widget = std::make_unique<HDRBatchExposureWidget>(0);
    ASSERT_TRUE(widget->AddExposure(MakeBatchExposure(QStringLiteral("/p/a.jpg"))));
    widget->move(300, 400);
    widget->show();
    QLabel* hover = BatchSharedState::HoverPreviewLabel();
    HDRBatchThumbnailLabel* first = widget->ThumbnailLabel(0);

    // Not yet interactive: nothing.
    emit first->entered();
    EXPECT_FALSE(hover->isVisible());

    widget->m_bInteractive = true;
    emit first->entered();
    ASSERT_TRUE(hover->isVisible());
    // The enlargement shows the thumbnail's pixmap at its own 64 x 48 size.
    EXPECT_EQ(hover->size(), QSize(64, 48));
    const QPoint corner = first->mapToGlobal(QPoint(0, 0));
    // It is centred over the 44-pixel slot and sits 10 pixels above it. x = corner.x + 22 - 32 =
    // corner.x - 10, and y = corner.y - 48 - 10.
    EXPECT_EQ(hover->pos(), QPoint(corner.x() + 44 / 2 - 64 / 2, corner.y() - 48 - 10));
    EXPECT_EQ(BatchSharedState::HoveredLabel(), first);

    emit first->left();
    EXPECT_FALSE(hover->isVisible());
    // Leaving also drops the pixmap, not only the visibility.
    EXPECT_TRUE(hover->pixmap().isNull());
    EXPECT_EQ(BatchSharedState::HoveredLabel(), nullptr);

    // A slot beyond the series' images, and any label while a series menu is open: nothing.
    widget->ThumbnailLabel(5)->setPixmap(QPixmap(10, 10));
    emit widget->ThumbnailLabel(5)->entered();
    EXPECT_FALSE(hover->isVisible());
    BatchSharedState::SetSeriesMenuOpen(true);
    emit first->entered();
    EXPECT_FALSE(hover->isVisible());
    BatchSharedState::SetSeriesMenuOpen(false);

    // Opening the menu hides an enlargement that shows.
    emit first->entered();
    ASSERT_TRUE(hover->isVisible());
    // A menu that returns at once is enough, since only the hiding at opening is checked.
    HDRBatchExposureWidget::SetMenuRunnerForTest([](QMenu&, const QPoint&) {});
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(widget.get(), &event);
    EXPECT_FALSE(hover->isVisible());
    EXPECT_EQ(BatchSharedState::HoveredLabel(), nullptr);

    // The widget goes while hovered: no pointer to its label is left, and its enlargement goes too.
    emit first->entered();
    ASSERT_EQ(BatchSharedState::HoveredLabel(), first);
    // Destroying the entry must clear the shared pointer to its label and hide the enlargement.
    widget.reset();
    EXPECT_EQ(BatchSharedState::HoveredLabel(), nullptr);
    EXPECT_FALSE(hover->isVisible());
}

TEST_F(BatchWidgetTest, ThumbnailDrawsItsPixmapFittedAndCentred)
{
    QWidget parent;
    HDRBatchThumbnailLabel label(&parent);
    // The slot size and frame line are set as the entry would set them, with no entry around the
    // label.
    label.setFixedSize(44, 34);
    label.setLineWidth(0);
    QPixmap pixmap(100, 50);
    pixmap.fill(Qt::red);
    label.setPixmap(pixmap);
    // A black background makes the red pixels of the pixmap easy to find.
    parent.setStyleSheet(QStringLiteral("background: black;"));
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(44, 34));
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Reddish pixels are collected with loose limits, so colour smoothing does not move
            // the edges; "|=" grows one bounding rectangle.
            if (c.red() > 200 && c.green() < 50 && c.blue() < 50) drawn |= QRect(x, y, 1, 1);
        }
    // A 1-pixel inset leaves 42 x 32. The 100 x 50 pixmap is limited by the width, so it scales to
    // 42 x 21 and is centred vertically at (34 - 21) / 2 = 6.
    EXPECT_EQ(drawn, QRect(1, 6, 42, 21));
}

// ---- Preview and full size ------------------------------------------------------------------------------

// A presets dock with one preset of an empty (identity) chain, the batch preset.
class BatchPreviewTest : public BatchWidgetTest
{
protected:
    void SetUp() override
    {
        BatchWidgetTest::SetUp();
        // One system preset with an empty chain makes the preview equal to its input, so sizes and
        // sources can be checked directly.
        folder.AddSystemPreset(QStringLiteral("zalmopp_v3_identity.ini"),
                               PresetText(QStringLiteral("Identity"), QString(), QString(), QString()));
        parent = std::make_unique<FakeDockParent>();
        // The dock is a child of the fake parent and is deleted with it, so only the parent is
        // held in a unique_ptr.
        dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), parent.get());
        ASSERT_EQ(dock->GetPresetCount(), 1);
    }

    // The state before a run: the entry lists its image's path and its preview series is gone.
    static void ReadyForRun(HDRBatchExposureWidget& widget, const QString& path)
    {
        ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(path)));
        // The file list has to be built while the series still exists, since it is read from the
        // series.
        widget.BuildFileList();
        widget.DeleteSeries();
    }

    ProgramFolder folder;
    QTemporaryDir dir;
    std::unique_ptr<FakeDockParent> parent;
    HDRPresetsDockWidget* dock = nullptr;
};

TEST_F(BatchPreviewTest, PreviewShowsTheChainResultOnlyOnAVisibleWidgetWithASeries)
{
    HDRBatchExposureWidget widget(0);
    ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/p/a.jpg"), 80, 60)));
    const QPixmap marker(7, 7);
    widget.PreviewLabel()->setPixmap(marker);

    // A hidden entry is skipped, so the marker pixmap stays in place.
    widget.UpdatePreview(true);   // hidden: nothing
    EXPECT_EQ(widget.PreviewLabel()->pixmap().cacheKey(), marker.cacheKey());

    widget.show();
    widget.UpdatePreview(true);
    EXPECT_EQ(widget.PreviewLabel()->pixmap().size(), QSize(80, 60));
    // The thumbnail size used for post-processing follows the series, here 80 x 60.
    EXPECT_EQ(CPostProcessing::GetThumbnailSize(), QSize(80, 60));
    // The batch preset's post-processing now reads from this entry's series.
    EXPECT_EQ(dock->GetPresetBox(0)->GetPostProcessing()->GetSourceSeries(), widget.Series());

    widget.PreviewLabel()->setPixmap(marker);
    // With false the label still gets the 80 x 60 result in place of the marker.
    widget.UpdatePreview(false);
    EXPECT_EQ(widget.PreviewLabel()->pixmap().size(), QSize(80, 60));

    widget.DeleteSeries();
    // DeleteSeries leaves the entry without a series. UpdatePreview then leaves the label alone,
    // and BuildFileList gives an empty list.
    EXPECT_EQ(widget.Series(), nullptr);
    widget.PreviewLabel()->setPixmap(marker);
    widget.UpdatePreview(true);
    EXPECT_EQ(widget.PreviewLabel()->pixmap().cacheKey(), marker.cacheKey());
    widget.BuildFileList();
    EXPECT_TRUE(widget.GetSeriesList().empty());
}

TEST_F(BatchPreviewTest, FusionTakesTheDockSettingsOrKeepsTheSeriesOwn)
{
    HDRBatchExposureWidget widget(0);
    ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/p/a.jpg"))));
    widget.show();
    CExposureSeries* series = widget.Series();
    series->SetText(QStringLiteral("own"));
    series->SetParameter(0, 0, 0.75f);

    // With an empty kernel the series keeps its own text and parameters, and the preview is still
    // made.
    window.kernel.clear();   // no dock: the series keeps its settings
    widget.UpdatePreview(true);
    EXPECT_EQ(series->GetText(), QStringLiteral("own"));
    EXPECT_FLOAT_EQ(series->GetParameter(0, 0), 0.75f);
    EXPECT_FALSE(widget.PreviewLabel()->pixmap().isNull());

    window.kernel = QStringLiteral("MP_calcHDRFusion");
    window.firstParameter = 0.25f;
    window.secondRowParameter = 0.125f;
    // With a kernel named, the dock's operator and parameter block are copied into the series: (0,
    // 0) from block[0] and (1, 1) from the second row.
    widget.UpdatePreview(true);
    EXPECT_EQ(series->GetText(), QStringLiteral("MP_calcHDRFusion"));
    EXPECT_FLOAT_EQ(series->GetParameter(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(series->GetParameter(1, 1), 0.125f);
}

TEST_F(BatchPreviewTest, FileListNamesEveryExposureByPath)
{
    HDRBatchExposureWidget widget(0);
    ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/p/a.jpg"), 64, 48, 0.2f)));
    ASSERT_TRUE(widget.AddExposure(MakeBatchExposure(QStringLiteral("/p/b.jpg"), 64, 48, 0.8f)));
    widget.BuildFileList();
    const VecSExp list = widget.GetSeriesList();
    ASSERT_EQ(list.size(), 2u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each entry names its exposure by path. It carries no bitmap, and its luminance is -1
        // rather than the exposure's 0.2 or 0.8.
        EXPECT_EQ(list[i].m_strFileName, widget.Series()->GetExposure(int(i))->GetFilePath());
        EXPECT_EQ(list[i].m_pBitmap, nullptr);
        EXPECT_FLOAT_EQ(list[i].m_fPreviewLuminance, -1.0f);
    }
    widget.BuildFileList();   // refilled, not appended
    EXPECT_EQ(widget.GetSeriesList().size(), 2u);
}

TEST_F(BatchPreviewTest, FullSizeResultOnTheRunThread)
{
    HDRBatchExposureWidget widget(0);
    // 600 x 500 stays as written, so the result's size can be compared with the file.
    ReadyForRun(widget, WriteImage(dir, QStringLiteral("Bild.png"), kFullWidth, kFullHeight));

    // The sink collects every progress call made during the run, including those from the worker
    // thread.
    HDRProgressTestSink sink;
    unsigned short* result = RunOnWorker([&] { return widget.ProcessFullSize(); });
    ASSERT_NE(result, nullptr);
    // The returned pointer is the post-processing result buffer itself.
    EXPECT_EQ(result, CPostProcessing::GetResultBuffer());
    EXPECT_EQ(CPostProcessing::GetResultSize(), QSize(kFullWidth, kFullHeight));
    ASSERT_NE(widget.Series(), nullptr);
    // The series was reloaded from the file at full size.
    EXPECT_EQ(widget.Series()->m_iWidth, kFullWidth);
    EXPECT_EQ(widget.Series()->m_iHeight, kFullHeight);
    // The run switches out of preview mode and back again afterwards.
    EXPECT_TRUE(RuntimeState::IsPreviewMode());

    QStringList step11;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::PostMessageCall && r.message.step == 11)
            step11 << QStringLiteral("%1|%2").arg(r.message.type).arg(r.message.text);
    // Step 11 reports two ordinary messages, both naming the title "Bild" without its extension:
    // image preparation, then post-processing.
    EXPECT_EQ(step11, QStringList({QStringLiteral("0|Bildvorbereitung: Bild"), QStringLiteral("0|Post Processing: Bild")}));
}

TEST_F(BatchPreviewTest, MissingFileGivesNullAWarningAndTheFlagBack)
{
    HDRBatchExposureWidget widget(0);
    // This path is never written, so loading must fail.
    ReadyForRun(widget, dir.filePath(QStringLiteral("gone.png")));

    for (bool bitmap : {false, true}) {
        SCOPED_TRACE(bitmap ? "float bitmap" : "processed image");
        HDRProgressTestSink sink;
        const bool gotNull = RunOnWorker([&] {
            // Both full-size entry points are tried with the same missing file.
            return bitmap ? widget.CreateHDRBitmap() == nullptr : widget.ProcessFullSize() == nullptr;
        });
        EXPECT_TRUE(gotNull);
        // Even on failure the preview flag comes back.
        EXPECT_TRUE(RuntimeState::IsPreviewMode());
        bool warned = false;
        // The failure is reported as a step-11 message of type 1 with this text.
        for (const HDRProgressTestSink::Record& r : sink.records())
            if (r.message.step == 11 && r.message.type == 1 &&
                r.message.text == QStringLiteral("Belichtungsreihe konnte nicht geladen werden."))
                warned = true;
        EXPECT_TRUE(warned);
    }
}

TEST_F(BatchPreviewTest, FloatBitmapIsTheFusionOfTheFullSizeSeries)
{
    HDRBatchExposureWidget widget(0);
    ReadyForRun(widget, WriteImage(dir, QStringLiteral("Bild.png"), kFullWidth, kFullHeight));

    FIBITMAP* bitmap = RunOnWorker([&] { return widget.CreateHDRBitmap(); });
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    // The bitmap holds three floats per pixel at the file's full size.
    EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGBF);
    EXPECT_EQ(int(FreeImage_GetWidth(bitmap)), kFullWidth);
    EXPECT_EQ(int(FreeImage_GetHeight(bitmap)), kFullHeight);

    // The same series through the writer's record layout with dynamics 0.5 gives the same pixels.
    RuntimeState::SetPreviewMode(false);
    // The reference is computed outside preview mode, into a bitmap of the same type and size,
    // from the same full-size series.
    FIBITMAP* expected = FreeImage_AllocateT(FIT_RGBF, kFullWidth, kFullHeight, 96);
    auto record = std::make_unique<MP_ExposureRecord>();
    // The record is filled from the first active exposure with dynamics 0.5.
    FillFusionRecord(record.get(), *widget.Series(), false, FirstActiveExposure(*widget.Series()), 0.5f, expected);
    // The output curve is applied to all rows, 0 up to the full height.
    MP_ApplyOutputCurve(record.get(), 0, kFullHeight, 4);
    // Preview mode is restored right away, so a failing assertion below does not leave it off.
    RuntimeState::SetPreviewMode(true);
    bool anyLight = false;
    for (int y = 0; y < kFullHeight; ++y) {
        const auto* a = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(bitmap, y));
        const auto* b = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(expected, y));
        for (int x = 0; x < kFullWidth; ++x)
            ASSERT_TRUE(a[x].red == b[x].red && a[x].green == b[x].green && a[x].blue == b[x].blue)
                << x << "," << y << ": " << a[x].red << " " << b[x].red;
        // Two all-black bitmaps would also match, so at least one red value must be above zero.
        for (int x = 0; x < kFullWidth; ++x) anyLight = anyLight || a[x].red > 0.0f;
    }
    EXPECT_TRUE(anyLight);
    FreeImage_Unload(expected);
    FreeImage_Unload(bitmap);
}

TEST_F(BatchWidgetTest, FusionReferenceIsTheActiveMasterElseTheLastActive)
{
    struct Case
    {
        const char* name;
        bool active[3];
        bool master[3];
        int expected;   // index, -1 none
    };
    // An active exposure flagged master wins. Otherwise the last active exposure is the reference.
    // An inactive master is ignored, and with no exposure active the result is null even if a
    // master is set.
    const Case cases[] = {
        {"no master", {true, true, true}, {false, false, false}, 2},
        {"master flagged", {true, true, true}, {false, true, false}, 1},
        {"inactive master", {true, false, true}, {false, true, false}, 2},
        {"last inactive", {true, true, false}, {false, false, false}, 1},
        {"none active", {false, false, false}, {true, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a batch-entry series of three 8 x 8 exposures.
        CExposureSeries series(CExposureSeries::Role::BatchEntry);
        for (int i = 0; i < 3; ++i) series.AddBatchExposure(MakeBatchExposure(QString::number(i), 8, 8, 0.1f * (i + 1)));
        for (int i = 0; i < 3; ++i) {
            series.GetExposure(i)->m_bActive = c.active[i];
            series.GetExposure(i)->m_bMaster = c.master[i];
        }
        EXPECT_EQ(BatchFusionReference(series), c.expected < 0 ? nullptr : series.GetExposure(c.expected));
    }
}

// ---- The open project -------------------------------------------------------------------------------------

TEST_F(BatchWidgetTest, BatchSeriesStayOutOfTheOpenProject)
{
    QTemporaryDir dir;
    // Every key the project's save writes, with its value.
    auto savedKeys = [&](const QString& name) {
        // The project saves into an INI file, and the file is read back as a map from every key to
        // its value.
        QSettings settings(dir.filePath(name), QSettings::IniFormat);
        EXPECT_TRUE(IProject::SaveAll(&settings, dir.path()));
        settings.sync();
        QMap<QString, QString> values;
        for (const QString& key : settings.allKeys()) values[key] = settings.value(key).toString();
        return values;
    };

    // Building a series of the default role makes it the current one.
    CExposureSeries project;
    ASSERT_EQ(CExposureSeries::GetCurrent(), &project);
    const QMap<QString, QString> alone = savedKeys(QStringLiteral("alone.ini"));
    // The project's series is empty; a batch entry's series of one image would write a size of 1 over it.
    EXPECT_EQ(alone.value(QStringLiteral("ExposureSeries/Size")), QStringLiteral("0"));
    {
        // The entries live in an inner scope, so their destruction is covered by the check after
        // it.
        std::vector<std::unique_ptr<HDRBatchExposureWidget>> entries;
        for (int i = 0; i < 3; ++i) {
            entries.push_back(std::make_unique<HDRBatchExposureWidget>(0));
            ASSERT_TRUE(entries.back()->AddExposure(MakeBatchExposure(QStringLiteral("/p/%1.jpg").arg(i))));
        }
        EXPECT_EQ(CExposureSeries::GetCurrent(), &project);
        // No project slot may hold a batch entry's series.
        for (int slot = 0; slot < IProject::MaxParticipants; ++slot)
            for (const auto& entry : entries)
                EXPECT_NE(IProject::Slot(slot), static_cast<IProject*>(entry->Series())) << slot;
        // Saving with three batch entries alive must write exactly the same keys and values as the
        // project alone.
        EXPECT_EQ(savedKeys(QStringLiteral("with_batch.ini")), alone);
    }
    // Destroying the entries leaves the project as the current series.
    EXPECT_EQ(CExposureSeries::GetCurrent(), &project);
}

}  // namespace
