#pragma once

// The stencil painter shown on a seeded 1200 x 800 picture. The view is held at 606 x 406, so its image area
// (margin 3) is 600 x 400 and the fitted picture exactly that; the overview is held at 248 x 140. While a test
// body runs inside Shown(), the window is open (driven through the modal hook) and closes afterwards.

#include "stencil_label.h"
#include "stencil_painter.h"
#include "stencil_radar.h"

#include "engine_test_support.h"
#include "gui/opacity_widgets.h"
#include "gui/slider.h"
#include "message_answer_hook.h"
#include "operator_test_kit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace stencilpaint {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr float kInitialZoom = 1.8333334f;

inline SStencilParam Record(double dstx, double dsty, float radius, bool search, double srcx, double srcy)
{
    SStencilParam p;
    p.Init();
    p.dstx = dstx;
    p.dsty = dsty;
    p.srcx = srcx;
    p.srcy = srcy;
    p.radius = radius;
    p.findbestmatch = search ? 1 : 0;
    return p;
}

class PainterTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        picture = opkit::Noise(kWidth, kHeight, 20261216);
        MakePainter();
    }

    void MakePainter()
    {
        painter = std::make_unique<CStencilPainter>(nullptr);
        painter->View()->setFixedSize(606, 406);
        painter->Radar()->setFixedSize(248, 140);
    }

    // Opens the painter on pixels (the fixture picture by default), runs body while it is open, then ends the
    // modal run with `ending` (QDialog::Accepted or Rejected). Returns what Show returned.
    bool Shown(const std::function<void()>& body, int ending = QDialog::Accepted, const unsigned short* pixels = nullptr,
               int width = kWidth, int height = kHeight)
    {
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            ++modalRuns;
            dialog->show();
            QCoreApplication::processEvents();
            body();
            if (ending == QDialog::Accepted)
                dialog->accept();
            else
                dialog->reject();
            return ending;
        });
        return painter->Show(pixels ? pixels : picture.data(), width, height);
    }

    CStencilLabel* View() const { return painter->View(); }
    CStencilSet* Set() const { return painter->View()->Set(); }

    // The mouse over the painter window (and over the view).
    void EnterWindow()
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(painter.get(), &enter);
        QEnterEvent enterView(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(View(), &enterView);
    }

    static void Mouse(QWidget* w, QEvent::Type type, const QPointF& pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton)
    {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) held |= button;
        if (type == QEvent::MouseMove) button = Qt::NoButton;
        QMouseEvent event(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }

    static void Wheel(QWidget* w, const QPointF& pos, int delta)
    {
        QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &event);
    }

    opkit::Image picture;
    std::unique_ptr<CStencilPainter> painter;
    int modalRuns = 0;
};

}   // namespace stencilpaint
