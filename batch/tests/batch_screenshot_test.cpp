// Window check under a virtual X server: the batch window with a scanned folder of three images, grabbed to
// a PNG in the build folder and checked by simple properties (never pixel by pixel).

#include "batch_test_support.h"
#include "engine_test_support.h"
#include "exposure_series.h"
#include "batch_labels.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "image_input.h"

#include "common/main_window_services.h"
#include "common/runtime_state.h"
#include "common/tests/screenshot_support.h"
#include "foundation/gui/line_edit.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registers itself as the main-window services instance for as long as it lives. Style markers are
// resolved by the shared helper, and the geometry is a fixed 1600 x 1000, so the batch window has
// a known screen to lay out against.
class LookMainWindow : public MainWindowServices
{
public:
    LookMainWindow() { setInstance(this); }
    // Unregisters on destruction, so nothing later reaches a main window that no longer exists.
    ~LookMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return ResolveTestStyleMarkers(sheet); }
    QRect geometry() const override { return QRect(0, 0, 1600, 1000); }
};

// Writes a 600 x 500 gradient over x and y, with one channel held at shade. The three files then
// differ, and none of their thumbnails is a single colour.
void WriteJpeg(const QString& path, int shade)
{
    FIBITMAP* bitmap = FreeImage_Allocate(600, 500, 24);
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < 500; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < 600; ++x) {
            // x / 3 peaks at 199 and y / 2 at 249, so no value overflows a byte.
            row[x * 3 + 0] = BYTE(x / 3);
            row[x * 3 + 1] = BYTE(shade);
            row[x * 3 + 2] = BYTE(y / 2);
        }
    }
    EXPECT_TRUE(FreeImage_SaveQString(FIF_JPEG, bitmap, path, 0));
    FreeImage_Unload(bitmap);
}

TEST(BatchWindowLook, ScannedFolderShowsItsSeriesInOrder)
{
    EnsureEngineInitialised();
    // The window is checked in preview mode, with the same setting the batch widget tests use.
    RuntimeState::SetPreviewMode(true);
    LookMainWindow main;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files are written out of alphabetical order, so the order on screen cannot come from the
    // order they were created.
    WriteJpeg(dir.filePath("b.jpg"), 40);
    WriteJpeg(dir.filePath("a.jpg"), 120);
    WriteJpeg(dir.filePath("c.jpg"), 220);

    HDRBatchWindow window(nullptr, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Setting the source folder's text is what starts the scan here; no other call is made.
    window.SourceLineEdit()->setText(dir.path());
    // Waits up to 20 seconds for both the loading and the thumbnail previews to finish, since the
    // grab is only meaningful after both.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.IsLoading() && window.PreviewsDone(); }, 20000));

    const QImage shot = SaveGrab(&window, "batch_window");
    // The grab is saved as a PNG in the build folder; a single-colour image would mean nothing was
    // painted.
    EXPECT_FALSE(IsUniform(shot));
    const auto& series = window.SeriesWidgets();
    ASSERT_EQ(series.size(), 3);
    // Listed c, b, a; shown a, b, c from the top, each inside the visible list area with a thumbnail.
    QScrollArea* area = window.SeriesScrollArea();
    int lastTop = -1;
    // Walks the entries from the last index to the first, which is top to bottom on screen.
    for (int i = 2; i >= 0; --i) {
        HDRBatchExposureWidget* w = series[i];
        EXPECT_TRUE(w->isVisible());
        // The entry's rectangle is mapped into the viewport's coordinates, so it can be tested
        // against the visible part of the scroll area.
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(area->viewport()->rect().contains(r)) << i;
        // Tops must strictly increase, so no two entries share a row or overlap at their top edge.
        EXPECT_GT(r.top(), lastTop);
        lastTop = r.top();
        const QImage thumb = SaveGrab(w->ThumbnailLabel(0), QString("batch_window_thumbnail_%1").arg(i));
        EXPECT_FALSE(IsUniform(thumb)) << i;
    }
    // A finished scan leaves the progress bar full, with the start button shown and the exit
    // button hidden.
    EXPECT_EQ(window.ProgressBar()->value(), 100);
    EXPECT_TRUE(window.StartButton()->isVisible());
    EXPECT_FALSE(window.ExitButton()->isVisible());
    const QRect inside(QPoint(0, 0), window.size());
    // The main controls must lie wholly inside the window's own rectangle, so none is clipped.
    for (QWidget* control : {static_cast<QWidget*>(window.StartButton()), static_cast<QWidget*>(window.ProgressBar()),
                             static_cast<QWidget*>(window.SourceLineEdit())})
        EXPECT_TRUE(inside.contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())));
}

}  // namespace
