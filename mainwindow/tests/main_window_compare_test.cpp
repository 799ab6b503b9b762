/*
 * Tests that the main window builds exactly one geometry painter and one compare dock as named,
 * hidden children of itself, and that the MainWindowServices seam routes painter requests, compare
 * refreshes and action look-ups to them. Each test builds its own HDRMainWindow. Standard output
 * is captured around calls because the window prints timing and result lines, and the tests search
 * those lines. A scoped modal hook answers in place of the painter dialog's own modal loop, so
 * Show returns without user input.
 */
#include "hdr_main_window.h"

#include "common/message_answer_hook.h"
#include "postprocessing/dock/position_picker.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "views/compare/compare_dock.h"
#include "views/geometry/geometry_painter.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MainWindowCompare, PainterAndDockAreMadeOnceNamedAndHidden)
{
    // Capture starts before construction so the constructor's timing lines land in the log; the
    // searched text must match exactly what the window prints.
    testing::internal::CaptureStdout();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" ms - createGeometyPainterWindow"), std::string::npos);
    EXPECT_NE(log.find(" ms - createCompareDock"), std::string::npos);

    // findChildren searches recursively, so a count of 1 rules out a second painter anywhere below
    // the window, not only among direct children.
    const QList<CGeometryPainter*> painters = window.findChildren<CGeometryPainter*>();
    ASSERT_EQ(painters.size(), 1);
    EXPECT_EQ(painters.front(), window.geometryPainter());
    EXPECT_EQ(painters.front()->objectName(), QStringLiteral("geometry_painter_window"));
    EXPECT_EQ(painters.front()->parentWidget(), &window);
    // The static Instance accessor and the window's getter must give the same object, so code
    // reaching the painter either way sees one dialog.
    EXPECT_EQ(CGeometryPainter::Instance(), window.geometryPainter());

    const QList<CCompareDockWidget*> docks = window.findChildren<CCompareDockWidget*>();
    ASSERT_EQ(docks.size(), 1);
    EXPECT_EQ(docks.front(), window.compareDock());
    EXPECT_EQ(docks.front()->objectName(), QStringLiteral("compare_window"));
    EXPECT_EQ(docks.front()->parentWidget(), &window);

    // Visibility only means something once the window is shown, because a child of a hidden window
    // always reports false; after show, false proves both were kept hidden.
    window.show();
    EXPECT_FALSE(window.geometryPainter()->isVisible());
    EXPECT_FALSE(window.compareDock()->isVisible());
}

TEST(MainWindowCompare, GeometryButtonsReachThePainter)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices* services = &window;
    testing::internal::CaptureStdout();
    // With a null picker and no modal hook, the painter's Show returns 0 and the seam passes it
    // on; the printed line proves Show itself ran.
    EXPECT_EQ(services->execGeometryPainter(nullptr, QStringLiteral("x")), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CGeometryPainter::Show() -> Return value: 0"),
              std::string::npos);

    HDRPositionPicker picker(HDRPositionPicker::GeometryStore, QStringLiteral("Geometrie"), nullptr, 0);
    QString shownTitle;
    // The hook runs while the dialog would be open, so the title can be read then, and its
    // Accepted result comes back through Show as 1.
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        shownTitle = window.geometryPainter()->TitleLabel()->text();
        EXPECT_EQ(dialog, window.geometryPainter());
        return int(QDialog::Accepted);
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(services->execGeometryPainter(&picker, QStringLiteral("Lokaler Kontrast")), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CGeometryPainter::Show() -> Return value: 1"),
              std::string::npos);
    EXPECT_TRUE(shownTitle.contains(QStringLiteral("Lokaler Kontrast")));
}

TEST(MainWindowCompare, RefreshReachesOnlyAVisibleDock)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    MainWindowServices* services = &window;
    CCompareDockWidget* dock = window.compareDock();
    ASSERT_NE(dock, nullptr);
    // An update sets the dock's title back to its base title: a changed title shows whether one ran.
    dock->setWindowTitle(QStringLiteral("stale"));
    // The window is not shown yet, so the dock is not visible and the refresh must leave the stale
    // title alone.
    services->refreshCompareDock();
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("stale"));
    window.show();
    dock->show();
    // A visible dock alone is not enough: it compares a work step's images, so one of the two work docks
    // (HDR operator or post-processing) must be on screen as well.
    ASSERT_NE(window.postProcessingDock(), nullptr);
    window.postProcessingDock()->hide();
    dock->setWindowTitle(QStringLiteral("stale"));
    testing::internal::CaptureStdout();
    services->refreshCompareDock();
    // No printed Refresh line shows the window skipped the call itself, rather than the dock
    // ignoring it.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("m_pCompareDock->Refresh()"), std::string::npos);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("stale"));

    window.postProcessingDock()->show();
    testing::internal::CaptureStdout();
    services->refreshCompareDock();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("m_pCompareDock->Refresh()"), std::string::npos);
    // "Compare Window" is the base title an update restores, so this proves the refresh ran.
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Compare Window"));
}

TEST(MainWindowCompare, ActionsAreFoundByTheirMemberName)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const MainWindowServices* services = &window;
    QAction* action = window.action(QStringLiteral("postProcessingAct"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(services->isActionChecked(QStringLiteral("postProcessingAct")));
    action->setChecked(true);
    EXPECT_TRUE(services->isActionChecked(QStringLiteral("postProcessingAct")));
    // An unknown name and an empty name both read as unchecked rather than failing.
    EXPECT_FALSE(services->isActionChecked(QStringLiteral("noSuchAct")));
    EXPECT_FALSE(services->isActionChecked(QString()));
}

}  // namespace
