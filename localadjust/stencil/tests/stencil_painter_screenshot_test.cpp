// The stencil painter on a real (virtual) display: three stencils on a seeded picture, the first selected, the
// second with a source placed by hand, the mouse over the window.

#include "painter_fixture.h"

#include "icon_theme.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using stencilpaint::Record;

TEST(StencilPainterScreenshot, SelectedTargetAndManualSource)
{
    // The engine and the icon theme are prepared before the painter is constructed.
    EnsureEngineInitialised();
    Resources::selectIconTheme();
    const opkit::Image picture = opkit::Noise(1200, 800, 20261216);
    CStencilPainter painter(nullptr);
    // Slots 0 and 2 search their sources. Slot 1 has the search off, so its source stays at (0.3,
    // 0.3) as placed.
    painter.SetStencil(0, Record(0.45, 0.5, 0.04f, true, 0.75, 0.55));
    painter.SetStencil(1, Record(0.5, 0.35, 0.03f, false, 0.3, 0.3));
    painter.SetStencil(2, Record(0.55, 0.62, 0.02f, true, 0.7, 0.7));
    QImage shot;
    QPoint rim;
    // Show's modal loop runs this lambda. It sets up the scene on the open window and returns the
    // result that ends Show.
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        dialog->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        CStencilLabel* view = painter.View();
        view->Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        painter.ShowSourcesButton()->click();
        // The cursor over the view plus a synthetic enter event make the painter treat the mouse
        // as over the window, which the outline needs.
        QCursor::setPos(dialog->mapToGlobal(view->geometry().center()));
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), dialog->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(dialog, &enter);
        painter.UpdateAll();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // This is the right rim of the selected target: its centre plus the 0.04 radius in pixels,
        // shifted by the view's offset because the grab covers the whole painter.
        rim = view->MapToWidget(QPointF(0.45, 0.5)).toPoint() + QPoint(int(view->ToPixels(0.04f)), 0) +
              view->mapTo(&painter, QPoint(0, 0));
        shot = painter.grab().toImage().convertToFormat(QImage::Format_RGB32);
        dialog->accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(painter.Show(picture.data(), 1200, 800));

    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/stencil_painter.png");

    ASSERT_EQ(shot.size(), QSize(1632, 918));
    int white = 0;
    // Any white pixel in the 3 x 3 block around the rim point counts as the drawn outline, which
    // allows for one pixel of rounding.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) white += (shot.pixel(rim + QPoint(dx, dy)) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 0);
}

}   // namespace
