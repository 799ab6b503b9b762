// The selective painter's image view and its side bar on a virtual display: a 3000 x 2000 picture (grey left
// half, colour ramp right half) with one occupied standard mask (a disc on the right half) shown in yellow.

#include "selective_painter_test_support.h"

#include "sepa_image.h"
#include "sepa_main_controls.h"
#include "sepa_radar.h"

#include "gui/slider.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using namespace sepa_test;

namespace {

// The disc centre (2250, 1000) with radius 400 spans x 1850 to 2650, so the disc lies entirely in
// the right half of the 3000-wide picture.
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
const QPoint kDisc(2250, 1000);
constexpr int kDiscRadius = 400;

class SePaImageScreens : public SePaPainterFixture
{
protected:
    void SetUp() override
    {
        SePaPainterFixture::SetUp();
        SetImages(kWidth, kHeight);
        FillGreyAndRamp(window);
        // This colour is the mask colour the overlay is drawn in; the checks below rely on its red
        // and green being well above its blue.
        host.colour = QColor(224, 224, 32);
        Ready();
        TSePa_MaskBuffer& mask = Mask(CSePa_MaskDescription::FromId(0, 0));
        // Mask samples inside the disc are 65535 and all others are 0. The distance is compared
        // squared, so no square root is needed.
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x) {
                const int dx = x - kDisc.x(), dy = y - kDisc.y();
                mask.Data()[std::size_t(y) * std::size_t(mask.Width()) + std::size_t(x)] =
                    dx * dx + dy * dy <= kDiscRadius * kDiscRadius ? 65535 : 0;
            }
        // The overlay is rebuilt after the mask data is written; without this the view would show
        // the overlay of the empty mask.
        masks.RefreshOverlay();

        top = std::make_unique<QWidget>();
        top->resize(1400, 900);
        auto* row = new QHBoxLayout(top.get());
        // The host must point to the painter and the mask container before the view and the side
        // bar are built, because both are constructed with the host.
        host.painter = &painter;
        host.maskContainer = &masks;
        view = new CSePa_Image(&host, top.get());
        host.imageView = view;
        controls = new CSePa_MainControls(&host, top.get());
        row->addWidget(view, 1);
        row->addWidget(controls, 0, Qt::AlignTop);
        // The two connections link the view and the radar in both directions: the view reports its
        // visible area to the radar, and a radar click moves the view centre.
        QObject::connect(view, &CSePa_Image::SigSetZoomAera, controls->Radar(), &CSePa_Radar::OnSetZoomAera);
        QObject::connect(controls->Radar(), &CSePa_Radar::SigSetZoomCenter, view, &CSePa_Image::OnSetZoomCenter);
        QObject::connect(view, &CSePa_Image::SigUpdate, [this](quint32 flags) { Update(flags); });
        top->show();
        // The top widget must be exposed before the radar state is restored and before any grab;
        // an unexposed widget has no real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
        controls->RestoreRadarState();
        view->Init();
        // Both flag bits are passed in one update, so the view and the side bar start from a full
        // refresh.
        Update(1 | 2);
        Settle();
    }
    void TearDown() override { top.reset(); }

    // What the dialog does with every update: the view first, then the side bar.
    void Update(quint32 flags)
    {
        StdoutCapture quiet;
        view->Refresh(flags);
        controls->Update(flags);
    }
    void Settle()
    {
        // Several passes let queued signals and the repaints they trigger finish before a grab.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QImage Grab(const QString& name)
    {
        Settle();
        // The shot is converted to RGB32 so that masking pixel() with 0xFFFFFF compares colour
        // only.
        const QImage shot = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(TESSARO_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/" + name));
        return shot;
    }
    QPoint InTop(QWidget* w, const QPoint& p) const { return w->mapTo(top.get(), p); }
    // Mean grey of a rectangle of the shot.
    static double MeanGrey(const QImage& shot, const QRect& r)
    {
        double sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) sum += qGray(shot.pixel(x, y));
        // The loops include both the right and the bottom edge, so the number of pixels summed
        // equals width times height.
        return sum / (double(r.width()) * r.height());
    }
    QRect RadarFrameInTop() const
    {
        const QRect z = controls->Radar()->ZoomRectInRadar();
        // The zoom frame is in radar coordinates; both corners are mapped to the top widget so it
        // can be compared with pixels of the grabbed shot.
        return QRect(InTop(controls->Radar(), z.topLeft()), InTop(controls->Radar(), z.bottomRight()));
    }

    std::unique_ptr<QWidget> top;
    CSePa_Image* view = nullptr;
    CSePa_MainControls* controls = nullptr;
};

}  // namespace

TEST_F(SePaImageScreens, FittedMagnifiedBrushAndGuide)
{
    // Zoom 1: centred with bands, the grey half grey, the disc tinted, the radar framing the whole overview.
    const QImage fitted = Grab("selective_painter_view_fitted.png");
    const QRect drawn = view->DrawnRect();
    ASSERT_TRUE(drawn.isValid());
    // A fitted picture leaves bands on at least one side, so the drawn rectangle starts away from
    // the widget edge in x or y.
    EXPECT_TRUE(drawn.top() > 0 || drawn.left() > 0);
    // The left-half rectangle is inset by 4 pixels on every side so that border pixels do not
    // disturb the mean grey.
    const QRect leftHalf(InTop(view, drawn.topLeft() + QPoint(4, 4)),
                         QSize(drawn.width() / 2 - 8, drawn.height() - 8));
    EXPECT_NEAR(MeanGrey(fitted, leftHalf), 0x80, 8);
    // The disc centre is mapped proportionally: 2250 / 3000 = 0.75 of the drawn width and 1000 /
    // 2000 = 0.5 of its height.
    const QPoint disc = InTop(view, drawn.topLeft() + QPoint(kDisc.x() * drawn.width() / kWidth,
                                                             kDisc.y() * drawn.height() / kHeight));
    const QColor tinted = fitted.pixelColor(disc);
    EXPECT_GT(tinted.red(), tinted.blue() + 40);
    EXPECT_GT(tinted.green(), tinted.blue() + 40);
    const QRect frame = RadarFrameInTop();
    const QRect overview(InTop(controls->Radar(), controls->Radar()->RadarImageRect().topLeft()),
                         controls->Radar()->RadarImageRect().size());
    // At zoom 1 the radar frame covers the whole overview, so their top-left corners coincide and
    // the frame's white edges are sampled at a corner and at two edge midpoints.
    EXPECT_EQ(frame.topLeft(), overview.topLeft());
    for (const QPoint p : {frame.topLeft(), QPoint(frame.center().x(), frame.top()), QPoint(frame.left(), frame.center().y())})
        EXPECT_EQ(fitted.pixel(p) & 0xFFFFFF, 0xFFFFFFu);

    // Slider at 0.6: magnified, the radar frame smaller and inside the overview.
    controls->ZoomSlider()->SetFactor(0.6f, false);
    const QImage magnified = Grab("selective_painter_view_magnified.png");
    EXPECT_GT(view->Zoom(), 2.0f);
    const QRect small = RadarFrameInTop();
    EXPECT_LT(small.width(), frame.width());
    // The overview is widened by one pixel on each side to allow for rounding of the frame
    // corners.
    EXPECT_TRUE(overview.adjusted(-1, -1, 1, 1).contains(small));
    EXPECT_EQ(magnified.pixel(small.topLeft()) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(magnified.pixel(QPoint(small.center().x(), small.top())) & 0xFFFFFF, 0xFFFFFFu);

    // Add mode with the pointer over the grey half: the brush shows there in the mask colour.
    view->OnZoomMin();
    {
        StdoutCapture quiet;
        painter.SetActive(1, 0);
    }
    // A quarter of the drawn width and half its height is the middle of the grey left half, well
    // away from the disc.
    const QPoint over = view->DrawnRect().topLeft() + QPoint(view->DrawnRect().width() / 4, view->DrawnRect().height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(over), view->mapToGlobal(QPointF(over)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    const QImage brush = Grab("selective_painter_view_brush.png");
    ASSERT_TRUE(painter.GetBrushArea().IsUsable());
    const QColor atBrush = brush.pixelColor(InTop(view, over));
    EXPECT_GT(atBrush.red(), atBrush.blue() + 30);
    EXPECT_GT(atBrush.green(), atBrush.blue() + 30);
    const QPoint far = over + QPoint(0, view->DrawnRect().height() / 2 - 10);
    // The far point is 10 pixels above the bottom of the drawn picture; it is checked for plain
    // grey only when the brush rectangle does not reach it.
    if (!view->BrushRect().contains(far)) EXPECT_NEAR(qGray(brush.pixel(InTop(view, far))), 0x80, 4);

    // No tool, horizontal perspective pick: the white guide line at the pointer and the helper grid.
    {
        StdoutCapture quiet;
        painter.SetActive(0, -1);
    }
    // With no tool and this pick mode, the view draws a vertical guide line at the pointer.
    host.pickMode = 1;
    const QPoint guide = over + QPoint(40, 0);
    QMouseEvent hover(QEvent::MouseMove, QPointF(guide), view->mapToGlobal(QPointF(guide)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &hover);
    const QImage guided = Grab("selective_painter_view_guide.png");
    int whiteInColumn = 0;
    // The first and last rows are skipped, and only 90 percent of the rows in the column must be
    // white.
    for (int y = view->DrawnRect().top() + 1; y < view->DrawnRect().bottom(); ++y)
        whiteInColumn += (guided.pixel(InTop(view, QPoint(guide.x(), y))) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_GT(whiteInColumn, view->DrawnRect().height() * 9 / 10);
    // The grid brightens pixels away from the guide line on the grey half.
    int brighter = 0;
    // Only pixels more than 3 to the left of the guide are counted, which leaves out the line and
    // its darker edges, so brighter pixels can only come from the grid.
    for (int y = view->DrawnRect().top(); y <= view->DrawnRect().bottom(); ++y)
        for (int x = view->DrawnRect().left(); x < guide.x() - 3; ++x)
            brighter += qGray(guided.pixel(InTop(view, QPoint(x, y)))) > 0x80 + 20;
    EXPECT_GT(brighter, 200);
}
