// The selective painter's tool bar above its centre on a virtual display: a 1600 x 950 window over a
// 3000 x 2000 picture (grey left half, colour ramp right half), one standard mask selected.

#include "selective_painter_test_support.h"

#include "sepa_central_controls.h"
#include "sepa_color_wheel.h"
#include "sepa_color_wheel_label.h"
#include "sepa_image.h"
#include "sepa_paint_controls.h"

#include "gui/hide_capsule.h"
#include "gui/slider.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <set>

using namespace sepa_test;

namespace {

// The picture size passed to SetImages before it is filled.
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

class SePaToolbarScreens : public SePaPainterFixture
{
protected:
    // Images are set and filled before Ready; the host pointers are in place before the bar is
    // built, and the view pointer once the centre exists.
    void SetUp() override
    {
        SePaPainterFixture::SetUp();
        SetImages(kWidth, kHeight);
        FillGreyAndRamp(window);
        Ready();

        top = std::make_unique<QWidget>();
        top->resize(1600, 950);
        // The bar sits above the centre, and the centre's stretch of 1 hands it all the remaining
        // height.
        auto* column = new QVBoxLayout(top.get());
        host.painter = &painter;
        host.maskContainer = &masks;
        bar = new CSePa_PaintControls(&host, &params, top.get());
        centre = new CSePa_CentralControls(&host, new FakeSelectorPage, top.get());
        host.imageView = centre->ImageView();
        column->addWidget(bar);
        column->addWidget(centre, 1);
        // A stop from the centre goes to the bar, and updates from either side pass through
        // Update, as in the dialog.
        QObject::connect(centre, &CSePa_CentralControls::SigStopPainting, bar, &CSePa_PaintControls::OnStopPainting);
        QObject::connect(centre, &CSePa_CentralControls::SigUpdate, [this](quint32 flags) { Update(flags); });
        QObject::connect(bar, &CSePa_PaintControls::SigUpdate, [this](quint32 flags) { Update(flags); });
        top->show();
        // The view is initialised only after the window is exposed, and the first Update follows
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
        centre->ImageView()->Init();
        Update(1 | 2);
    }
    // The bar and centre are children of top and are deleted with it, so their pointers are stale
    // after this.
    void TearDown() override { top.reset(); }

    // What the dialog does with every update: the owner answers from the centre, the view and the bar follow.
    void Update(quint32 flags)
    {
        StdoutCapture quiet;
        host.centralPage = centre->CurrentPage();
        host.pickMode = centre->PickMode();
        centre->ImageView()->Refresh(flags);
        bar->UpdateFromParam();
    }
    QImage Grab(const QString& name)
    {
        // A few event passes let pending layout and repaints finish before the grab.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Converted to RGB32, so pixel comparisons ignore alpha; the screenshot directory is
        // created if it is missing.
        const QImage shot = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(TESSARO_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/" + name));
        return shot;
    }
    // The widget's rectangle in top's coordinates, matching the grabbed image.
    QRect InTop(QWidget* w) const { return QRect(w->mapTo(top.get(), QPoint(0, 0)), w->size()); }
    // Adds the grey value of each pixel in r; QRect's right and bottom are inclusive, so the loops
    // include them.
    static qint64 Sum(const QImage& shot, const QRect& r)
    {
        qint64 sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) sum += qGray(shot.pixel(x, y));
        return sum;
    }
    // isVisibleTo reflects the state set through the capsules even where a parent hides the
    // widget.
    bool Visible(QWidget* w) const { return w->isVisibleTo(top.get()); }
    void ClickTool(int id)
    {
        StdoutCapture quiet;
        // A real mouse click on the tool button, so the bar handles it as it would a user's click.
        QTest::mouseClick(bar->ToolButton(id), Qt::LeftButton);
    }

    std::unique_ptr<QWidget> top;
    CSePa_PaintControls* bar = nullptr;
    CSePa_CentralControls* centre = nullptr;
};

}  // namespace

TEST_F(SePaToolbarScreens, BarFollowsTheTool)
{
    // Add: tool 0 checked, the brush-mode buttons and four sliders.
    ClickTool(0);
    const QImage add = Grab("selective_painter_bar_add.png");
    // The bar must end above where the centre starts.
    EXPECT_LT(InTop(bar).bottom(), InTop(centre).top());
    // A checked tool button must not be drawn like the unchecked tool 2, and tool 2 must not be
    // all black.
    const qint64 checked = Sum(add, InTop(bar->ToolButton(0)));
    EXPECT_NE(checked, Sum(add, InTop(bar->ToolButton(2))));
    EXPECT_EQ(Sum(add, InTop(bar->ToolButton(2))) != 0, true);
    for (GUI::CSlider* s : {bar->SizeSlider(), bar->OpacitySlider(), bar->EdgeDetectSlider(), bar->SoftnessSlider()})
        EXPECT_TRUE(Visible(s));
    EXPECT_FALSE(Visible(bar->ToleranceSlider()));
    EXPECT_TRUE(Visible(bar->LeftModeCapsule()->GetObject(bar->BrushModeIndex())));
    EXPECT_FALSE(Visible(bar->LeftModeCapsule()->GetObject(bar->PickModeIndex())));
    // The size slider is drawn: its area is not the bar's plain background.
    const QRect size = InTop(bar->SizeSlider());
    std::set<QRgb> colours;
    // Sampling every third pixel across the middle of the slider: more than two colours shows it
    // was drawn.
    for (int x = size.left(); x <= size.right(); x += 3) colours.insert(add.pixel(x, size.center().y()));
    EXPECT_GT(colours.size(), 2u);

    // Pick: the tolerance slider and the pick buttons only.
    ClickTool(5);
    Grab("selective_painter_bar_pick.png");
    EXPECT_TRUE(Visible(bar->ToleranceSlider()));
    for (GUI::CSlider* s : {bar->SizeSlider(), bar->OpacitySlider(), bar->EdgeDetectSlider(), bar->SoftnessSlider()})
        EXPECT_FALSE(Visible(s));
    EXPECT_TRUE(Visible(bar->RightModeCapsule()->GetObject(bar->PickModeIndex())));
    EXPECT_FALSE(Visible(bar->RightModeCapsule()->GetObject(bar->BrushModeIndex())));

    // Fill: opacity only.
    ClickTool(6);
    Grab("selective_painter_bar_fill.png");
    EXPECT_TRUE(Visible(bar->OpacitySlider()));
    for (GUI::CSlider* s : {bar->SizeSlider(), bar->ToleranceSlider(), bar->EdgeDetectSlider(), bar->SoftnessSlider()})
        EXPECT_FALSE(Visible(s));
    EXPECT_EQ(bar->LeftModeCapsule()->currentIndex(), 0);
}

TEST_F(SePaToolbarScreens, SelectorAndColourWheelPages)
{
    ClickTool(0);
    // Opening the selector for slot 805 swaps the image view for the selector, disables and
    // unchecks tool 0, and sets the size capsule back to index 0.
    centre->OnOpenSelector(805);
    Grab("selective_painter_centre_selector.png");
    EXPECT_FALSE(Visible(centre->ImageView()));
    EXPECT_TRUE(Visible(centre->Selector()));
    EXPECT_FALSE(bar->ToolButton(0)->isEnabled());
    EXPECT_FALSE(bar->ToolButton(0)->isChecked());
    EXPECT_EQ(bar->SizeToleranceCapsule()->currentIndex(), 0);

    {
        StdoutCapture quiet;
        centre->OnOpenColorWheel(0, QColor(255, 0, 0));
    }
    const QImage smooth = Grab("selective_painter_colour_wheel_smooth.png");
    CSePa_ColorWheelLabel* label = centre->ColorWheel()->Label();
    const QRect wheel = InTop(label);
    const QPoint c = wheel.topLeft() + label->Centre();
    const int r = label->Radius();
    ASSERT_GT(r, 50);
    // Twelve pixels in from the top of the rim, under the marker, is where the red the wheel was
    // opened with shows.
    const QColor rim = smooth.pixelColor(c + QPoint(0, -r + 12));   // below the marker
    EXPECT_GT(rim.red(), 240);
    EXPECT_LT(rim.green(), 40);
    EXPECT_LT(rim.blue(), 40);
    EXPECT_EQ(smooth.pixelColor(c), QColor(255, 255, 255));
    // The marker sits at the top of the wheel.
    EXPECT_NEAR(label->Marker().x(), label->Centre().x(), 1);
    EXPECT_LT(label->Marker().y(), label->Centre().y() - r + 5);
    // Counts the distinct colours along the radius leftward from the centre, stopping two pixels
    // short of the rim.
    const auto distinctAlongRadius = [&](const QImage& shot) {
        std::set<QRgb> colours;
        for (int d = 0; d < r - 2; ++d) colours.insert(shot.pixel(c + QPoint(-d, 0)));
        return colours.size();
    };
    const std::size_t smoothColours = distinctAlongRadius(smooth);

    {
        StdoutCapture quiet;
        // The grating button turns the smooth wheel into a few flat bands: at most 7 colours
        // against more than 40, while the rim and the marker stay put.
        QTest::mouseClick(centre->ColorWheel()->GratingButton(), Qt::LeftButton);
    }
    const QImage grating = Grab("selective_painter_colour_wheel_grating.png");
    const std::size_t gratingColours = distinctAlongRadius(grating);
    EXPECT_LE(gratingColours, 7u);
    EXPECT_GT(smoothColours, 40u);
    const QColor gratingRim = grating.pixelColor(c + QPoint(0, -r + 12));
    EXPECT_GT(gratingRim.red(), 240);
    EXPECT_LT(gratingRim.green(), 40);
    EXPECT_NEAR(label->Marker().x(), label->Centre().x(), 1);
}
