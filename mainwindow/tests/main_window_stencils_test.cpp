/*
 * Checks the stencil painter inside the main window: exactly one hidden painter is created at
 * startup with its shortcuts bound, the MainWindowServices stencil calls read and write that
 * painter's stencils, and the stencils survive a save and load through the post-processing dock.
 * The fixture installs a silent project before building each window and captures stdout during
 * construction so the startup log can be searched.
 */
#include "hdr_main_window.h"

#include "common/project_services.h"
#include "localadjust/stencil/stencil_painter.h"
#include "postprocessing/dock/post_processing_dock.h"

#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class QuietProject : public ProjectServices {
public:
    // Ignores the command line that the constructor hands over, so startup does no loading.
    void interpretReceivedMessage(const QString&, bool) override {}
};

class StencilWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ProjectServices::setInstance(&project);
        // Starts capturing here so that startLog holds everything the constructor printed,
        // including the painter's creation timing line.
        testing::internal::CaptureStdout();
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        startLog = testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // Destroys the window while the project it was built with is still installed, and only
        // then clears the instance.
        window.reset();
        ProjectServices::setInstance(nullptr);
    }

    // Builds a stencil whose four coordinates are fixed offsets of x. For example, x = 0.2 gives a
    // destination of (0.2, 0.25) and a source of (0.4, 0.45).
    static SStencilParam Record(double x, float radius, bool search)
    {
        SStencilParam r;
        r.Init();
        r.dstx = x;
        r.dsty = x + 0.05;
        r.srcx = x + 0.2;
        r.srcy = x + 0.25;
        r.radius = radius;
        r.findbestmatch = search ? 1 : 0;
        return r;
    }

    QuietProject project;
    std::unique_ptr<HDRMainWindow> window;
    std::string startLog;
};

TEST_F(StencilWindow, OnePainterIsMadeAtStartWithItsShortcuts)
{
    auto* painter = window->findChild<CStencilPainter*>(QStringLiteral("stencil_painter_window"),
                                                        Qt::FindDirectChildrenOnly);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter, window->stencilPainter());
    EXPECT_EQ(painter->parentWidget(), window.get());
    EXPECT_FALSE(painter->isVisible());
    EXPECT_NE(startLog.find(" ms - createStencilPainterWindow"), std::string::npos);
    // The shipped shortcut file binds the painter's keys.
    ASSERT_NE(painter->ShortcutAt(CStencilPainter::eSC_NEW_STENCIL), nullptr);
    EXPECT_EQ(painter->ShortcutAt(CStencilPainter::eSC_NEW_STENCIL)->key(), QKeySequence(Qt::Key_N));
    EXPECT_TRUE(painter->ShortcutAt(CStencilPainter::eSC_NEW_STENCIL)->signalsBlocked());
}

TEST_F(StencilWindow, TheSeamsReachThePaintersStencils)
{
    MainWindowServices* main = window.get();
    const SStencilParam r = Record(0.2, 0.03f, true), r2 = Record(0.4, 0.02f, false);
    main->setStencil(0, r);
    main->setStencil(1, r2);
    // Index -1 is expected to add nothing, because the count stays at 2 afterwards.
    main->setStencil(-1, Record(0.9, 0.04f, true));
    EXPECT_EQ(main->stencilCount(), 2);
    SStencilParam x;
    main->getStencil(1, &x);
    EXPECT_EQ(x.dstx, r2.dstx);
    EXPECT_EQ(x.srcy, r2.srcy);
    EXPECT_EQ(x.radius, r2.radius);
    EXPECT_EQ(x.findbestmatch, 0);
    // Index 7 is past the last stencil, so x is expected to come back with the values Init sets.
    main->getStencil(7, &x);
    SStencilParam defaults;
    defaults.Init();
    EXPECT_EQ(x.dstx, defaults.dstx);
    EXPECT_EQ(x.radius, defaults.radius);
    EXPECT_EQ(x.findbestmatch, defaults.findbestmatch);
    const SStencilBlock* block = main->FillStencilParams();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->count, 2u);
    // The block holds coordinates as float, so the expected value is narrowed the same way.
    EXPECT_EQ(block->dstx[1], float(r2.dstx));
    // With no widget to show on, the painter is expected to refuse and return false.
    EXPECT_FALSE(main->showStencilPainter(nullptr, 10, 10));

    // Both reset entry points are checked, and each must leave zero stencils.
    main->resetStencilPainter();
    EXPECT_EQ(main->stencilCount(), 0);
    main->setStencil(0, r);
    main->stencilPainterReset();
    EXPECT_EQ(main->stencilCount(), 0);
}

TEST_F(StencilWindow, StencilsTravelWithTheProject)
{
    MainWindowServices* main = window.get();
    HDRPostProcessingDockWidget* dock = window->postProcessingDock();
    ASSERT_NE(dock, nullptr);
    // Uses a coordinate with many digits so that the single-precision round trip in the project
    // file shows as a difference.
    const SStencilParam first = Record(0.123456789012345, 0.03f, true), second = Record(0.6, 0.02f, false);
    main->setStencil(0, first);
    main->setStencil(1, second);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("project.ini")), QSettings::IniFormat);
    dock->SaveProject(&settings, QString());
    // Clears the stencils first so that the later count of 2 can only come from LoadProject.
    main->stencilPainterReset();
    ASSERT_EQ(main->stencilCount(), 0);

    dock->LoadProject(&settings, QString());
    ASSERT_EQ(main->stencilCount(), 2);
    SStencilParam a, b;
    main->getStencil(0, &a);
    main->getStencil(1, &b);
    EXPECT_EQ(a.dstx, double(float(first.dstx)));   // stored coordinates come back in single precision
    EXPECT_EQ(a.srcy, double(float(first.srcy)));
    EXPECT_EQ(a.findbestmatch, 1);
    EXPECT_EQ(b.dstx, double(float(second.dstx)));
    EXPECT_EQ(b.radius, second.radius);
    EXPECT_EQ(b.findbestmatch, 0);

    // Asks for 250 stencils, but loading is expected to cap the count at 200.
    settings.setValue(QStringLiteral("PostProcessingDock/StencilAmount"), 250);
    dock->LoadProject(&settings, QString());
    EXPECT_EQ(main->stencilCount(), 200);
}

}   // namespace
