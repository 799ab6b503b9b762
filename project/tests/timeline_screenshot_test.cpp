// The undo timeline as it looks docked under a main window: three entries, the newest highlighted.

#include "project_test_support.h"
#include "remove_dir.h"
#include "screenshot_support.h"
#include "timeline/hdr_timeline_dock_widget.h"

#include "foundation/style/style_service.h"
#include "hdrui/hdr_exposure_label.h"

#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Resolves the labels' style markers with the program's own default style.
class StyledWindow : public MainWindowServices
{
public:
    // Registering itself as the services instance sends the labels' style lookups to m_style. The
    // destructor unregisters it, so the instance does not outlive the test.
    StyledWindow() { setInstance(this); }
    ~StyledWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return m_style.getStyleSheet(sheet); }
    QRect geometry() const override { return QRect(); }

private:
    CStyleService m_style;
};

// Averages qGray over the rect with inclusive bounds, so a 100 x 60 area counts 6000 pixels. An
// empty rect returns 0 instead of dividing by zero.
double MeanGrey(const QImage& image, const QRect& area)
{
    double sum = 0.0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    return count ? sum / count : 0.0;
}

TEST(TimelineScreenshot, ThreeEntriesDockedAtTheBottom)
{
    StyledWindow styles;
    UserPaths::ensureUserFolder();
    QMainWindow window;
    window.setCentralWidget(new QLabel("image"));
    auto* dock = new HDRTimelineDockWidget("Timeline Window", &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.resize(1200, 800);
    // The three greys rise, so the entries must grow brighter from left to right. Each 160 x 120
    // thumbnail is one flat value.
    const quint16 greys[3] = {0x2000, 0x8000, 0xE000};
    for (int n = 0; n < 3; ++n) {
        std::vector<unsigned short> thumb(160 * 120 * 3, greys[n]);
        dock->AddEntry(thumb.data(), 160, 120, n, QString("Punkt %1").arg(n), true);
    }
    const QImage shot = ShowAndGrab(&window, "timeline_dock", 200);
    ASSERT_FALSE(shot.isNull());

    EXPECT_EQ(dock->height(), 188);
    EXPECT_GE(dock->geometry().top(), window.height() / 2) << "docked at the bottom";

    QRect rects[3];
    for (int n = 0; n < 3; ++n) {
        HDRExposureLabel* label = dock->label(n);
        EXPECT_EQ(label->size(), QSize(160, 120));
        rects[n] = QRect(label->mapTo(&window, QPoint(0, 0)), label->size());
    }
    EXPECT_LT(rects[0].left(), rects[1].left());
    EXPECT_LT(rects[1].left(), rects[2].left());
    // Equal steps between neighbouring left edges mean the entries are evenly spaced.
    EXPECT_EQ(rects[1].left() - rects[0].left(), rects[2].left() - rects[1].left());

    double means[3];
    // Cutting 30 pixels from each side keeps only the 100 x 60 inside of each label, clear of its
    // frame. The 40-level margins then show that the three greys really differ.
    for (int n = 0; n < 3; ++n) means[n] = MeanGrey(shot, rects[n].adjusted(30, 30, -30, -30));
    EXPECT_LT(means[0] + 40, means[1]);
    EXPECT_LT(means[1] + 40, means[2]);

    // The highlighted (newest) label's frame differs from the plain frames and is brighter.
    auto frame = [&](int n) { return MeanGrey(shot, QRect(rects[n].left(), rects[n].center().y(), 1, 10)); };
    // Each frame sample is a column 1 pixel wide and 10 tall on the label's left edge, starting at
    // its vertical centre.
    EXPECT_TRUE(dock->label(2)->m_bHighlighted);
    EXPECT_GT(frame(2), frame(0) + 10);
    EXPECT_GT(frame(2), frame(1) + 10);
    // Removes undo folders 0 to 2, so later tests start without them.
    for (int n = 0; n < 3; ++n) removeDir(UserUndoFolder(n));
}

}  // namespace
