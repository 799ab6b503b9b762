// The colour module's dialog on a virtual display: a source picked with a click on the red band and a green
// target turn the red band of the result green.

#include "cm_module_test_support.h"

#include <QDir>
#include <QPixmap>

using namespace ColorModule;

TEST_F(ColourModuleDialog, RedBandTurnsGreenOnScreen)
{
    m_window.SetBands(640, 480);
    testing::internal::CaptureStdout();
    m_dialog = std::make_unique<CColorModule>(nullptr);
    m_dialog->resize(1600, 1000);
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();

    CImage* view = View();
    List()->OnSCPickSourceColor();
    const QRectF r = view->GetImageRect();
    const QPoint red(int(r.left() + 0.15 * r.width()), int(r.top() + 0.5 * r.height()));
    QTest::mouseMove(view, red);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, red);
    ASSERT_EQ(List()->GetSrcPickLayer(), -1);
    ASSERT_TRUE(List()->GetLayer(0)->GetData().bActive);

    List()->OnSCPickDestinationColor();
    ASSERT_TRUE(view->IsShowColorWheel());
    List()->OnSetDstColor(QColor(0, 255, 0), QPointF(0.5, 0.2));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    testing::internal::GetCapturedStdout();

    const std::array<quint16, 3> p = PixelOf(m_dialog->GetResultBuffer().Data(), 640, 50, 240);
    EXPECT_GT(p[1], 2 * p[0]);
    EXPECT_GT(p[1], 2 * p[2]);

    const QImage shot = m_dialog->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1600, 1000));
    // The view on screen shows the green band.
    const QPoint onScreen = view->mapTo(m_dialog.get(), red);
    const QColor seen = shot.pixelColor(onScreen);
    EXPECT_GT(seen.green(), 2 * seen.red());
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/colour_module_dialog.png"));
}
