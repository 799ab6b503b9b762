// The texture selector and the series analysis report on a real display: what the user sees is checked by
// simple properties of grabs (cells filled and not flat, the selection frame's colour, the report's buttons).

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"
#include "texture_selector.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_slider.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Grabs the whole top-level window that holds the widget, not just the widget, so pixel positions
// are in window coordinates; converting to RGB32 lets pixel() return comparable QRgb values
// whatever format the screen delivers.
QImage GrabWidget(QWidget* widget)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(widget->window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Gives the widget's rectangle in its top-level window's coordinates, the same frame as the image
// GrabWidget returns, so a cell or button can be looked up in a grab directly.
QRect RectIn(QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Compares every pixel of the rectangle, bounds included, with the top-left one and stops at the
// first difference; the rectangle must lie inside the image.
bool IsUniform(const QImage& image, const QRect& rect)
{
    const QRgb first = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// Twelve 32 x 32 textures in slots 0 .. 11: a diagonal ramp in a colour of the slot's own.
struct Textures
{
    // Each slot's buffer is written as three unsigned shorts per pixel; a slot whose data pointer
    // is null is skipped, and the test checks the last slot to catch that case.
    Textures()
    {
        for (unsigned slot = 0; slot < 12; ++slot) {
            MP_AllocTexture(slot, 32, 32, 6, 1);
            auto* data = static_cast<unsigned short*>(MP_GetTextureData(slot));
            if (!data) continue;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    unsigned short* p = data + (y * 32 + x) * 3;
                    // x + y runs from 0 to 62, so the ramp runs from 0 to 62000 and stays below
                    // the unsigned short limit of 65535.
                    const unsigned short ramp = static_cast<unsigned short>((x + y) * 1000);
                    // The slot number modulo 3 picks the ramped channel and the other two stay at
                    // 8000: slot 5 gives 5 % 3 = 2, a blue ramp on a flat red and green.
                    p[0] = slot % 3 == 0 ? ramp : 8000;
                    p[1] = slot % 3 == 1 ? ramp : 8000;
                    p[2] = slot % 3 == 2 ? ramp : 8000;
                }
        }
    }
    // Frees all twelve slots, whether or not their allocation gave data.
    ~Textures()
    {
        for (unsigned slot = 0; slot < 12; ++slot) MP_FreeTexture(slot);
    }
};

TEST(MainWindowToolsScreenshot, TextureSelectorShowsTwelveFilledCellsWithTheSelectionFramed)
{
    EnsureProgramEngineInitialised();
    Textures textures;
    // Slot 11 having data shows that every allocation in the fixture reached the end of the loop.
    ASSERT_NE(MP_GetTextureData(11), nullptr);
    CTextureSelector selector(nullptr);
    selector.setObjectName(QStringLiteral("texture_selector_window"));
    // A slider ranging over the twelve slots; the selector is run on it, and the silent set gives
    // it the current slot 5 without emitting a change.
    HDRSlider slider(nullptr, QString(), QString(), QString(), QString(), 0, 11, false);
    slider.SetValueSilent(5);
    // Parks the pointer in the screen's corner, away from the dialog's cells, before anything is
    // shown and grabbed.
    QCursor::setPos(0, 0);

    QImage shot;
    std::vector<QRect> cells;
    int iconSize = 0;
    // The hook receives the dialog the selector runs modally and returns its result, so the test
    // shows, inspects and closes it itself.
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Gives the dialog time to lay out and paint its icons before the buttons are measured and
        // the window is grabbed.
        QTest::qWait(300);
        for (int r = 0; r < CTextureSelector::kRows; ++r)
            for (int c = 0; c < CTextureSelector::kColumns; ++c) {
                QPushButton* b = selector.button(r, c);
                // Only visible, enabled buttons count as cells, collected row by row, so with four
                // columns cells[5] is the second row's second cell.
                if (b->isVisible() && b->isEnabled()) cells.push_back(RectIn(b));
            }
        iconSize = selector.button(0, 0)->iconSize().width();
        shot = GrabWidget(dialog);
        // Rejecting leaves the slider's value as it was, which is why Exec is expected to return
        // the preset 5.
        dialog->reject();
        return dialog->result();
    });
    EXPECT_EQ(selector.Exec(&slider), 5);
    // The grab is also written out as a file so it can be looked at.
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/texture_selector.png"));

    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(iconSize, 241);   // four by three on a 1920 x 1080 screen
    // Four columns and three rows of cells.
    std::vector<int> lefts, tops;
    // Collects each distinct left and top edge; a grid of four columns and three rows yields
    // exactly four and three.
    for (const QRect& cell : cells) {
        if (std::find(lefts.begin(), lefts.end(), cell.left()) == lefts.end()) lefts.push_back(cell.left());
        if (std::find(tops.begin(), tops.end(), cell.top()) == tops.end()) tops.push_back(cell.top());
        ASSERT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(cell));
        // An 8-pixel inset on every side leaves out the button's border, so only the icon area is
        // checked; the texture's ramp must make it non-uniform.
        EXPECT_FALSE(IsUniform(shot, cell.adjusted(8, 8, -8, -8)));
    }
    EXPECT_EQ(lefts.size(), 4u);
    EXPECT_EQ(tops.size(), 3u);

    // The selected slot (5: second row, second column) carries the red frame at its icon's corner.
    const QRect selected = cells[5];
    // Integer division puts the corner 120 pixels up and left of the centre for an icon size of
    // 241.
    const QPoint iconCorner = selected.center() - QPoint(iconSize / 2, iconSize / 2);
    int redPixels = 0;
    // A 5 x 5 neighbourhood around the corner tolerates the frame being drawn a couple of pixels
    // off.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QRgb p = shot.pixel(iconCorner + QPoint(dx, dy));
            // Pure-looking red: a red channel above 200 with green and blue both below 60.
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++redPixels;
        }
    EXPECT_GT(redPixels, 0);
    // Slot 0 is not selected, so none of the 25 pixels at its icon corner may count as red.
    const QRect other = cells[0];
    const QPoint otherCorner = other.center() - QPoint(iconSize / 2, iconSize / 2);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QRgb p = shot.pixel(otherCorner + QPoint(dx, dy));
            EXPECT_FALSE(qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60);
        }
}

// An 8 x 8 exposure whose full image and preview share the size; if buffer allocation fails, the
// exposure is returned unfilled.
CExposure* MakeExposure(const QString& name, unsigned short value)
{
    auto* exposure = new CExposure();
    exposure->m_iWidth = exposure->m_iPreviewWidth = 8;
    exposure->m_iHeight = exposure->m_iPreviewHeight = 8;
    exposure->m_strFileName = name;
    exposure->m_strFilePath = QStringLiteral("/tmp/") + name;
    if (!exposure->AllocateBuffers()) return exposure;
    // Each pixel's three channels get (i % 8) * value, i % 8 being the column: with 4000 the rows
    // ramp from 0 to 28000, and 0 gives a black image; every weight is 30000.
    for (int i = 0; i < 64; ++i) {
        exposure->m_pWeightMap[i] = exposure->m_pWeightMapPreview[i] = 30000;
        for (int c = 0; c < 3; ++c)
            exposure->m_pImage[i * 3 + c] = exposure->m_pPreview[i * 3 + c] =
                static_cast<unsigned short>(value ? (i % 8) * value : 0);
    }
    return exposure;
}

TEST(MainWindowToolsScreenshot, AnalysisReportShowsItsButtons)
{
    EnsureProgramEngineInitialised();
    SilentProject project;
    // The project is installed before the window is built and cleared only after the inner block
    // has destroyed the window, so the window never outlives it.
    ProjectServices::setInstance(&project);
    {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        auto* series = new CExposureSeries();
        CExposure* dark = MakeExposure(QStringLiteral("dark.tif"), 0);
        // The two exposures differ in average luminance, 0 against 0.5, and in image content,
        // which gives the analysis two unlike members.
        dark->m_fAvgLuminance = 0.0f;
        CExposure* normal = MakeExposure(QStringLiteral("normal.tif"), 4000);
        normal->m_fAvgLuminance = 0.5f;
        series->AddBatchExposure(dark);
        series->AddBatchExposure(normal);
        series->UpdateMaster();
        window.setExposureSeries(series);
        // Preview mode is off during the analysis and switched back on afterwards.
        RuntimeState::SetPreviewMode(false);
        QCursor::setPos(0, 0);

        // The real box runs; a timer looks at it once it is on screen and closes it with "Schließen".
        QImage shot;
        QStringList buttonTexts;
        QRect closeRect;
        QString text;
        bool seen = false;
        // The analysis blocks in the real message box's own loop; a 100 ms timer keeps firing
        // inside that loop and is the only way to reach the box.
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Does nothing until a visible modal message box exists, and handles it only once;
            // later ticks return early.
            if (!box || !box->isVisible() || seen) return;
            seen = true;
            // Lets the box paint before its text is read and it is grabbed.
            QTest::qWait(300);
            text = box->text();
            QPushButton* close = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                buttonTexts << b->text();
                if (b->text() == QStringLiteral("Schließen")) close = qobject_cast<QPushButton*>(b);
            }
            shot = GrabWidget(box);
            // With no close button found the box is rejected so the analysis still returns; the
            // assertion on the button texts then fails.
            if (close) {
                closeRect = RectIn(close);
                close->click();
            } else {
                box->reject();
            }
        });
        poll.start();
        // Output the analysis prints is captured and dropped to keep it out of the test log.
        testing::internal::CaptureStdout();
        window.analyseExposureSeries();
        testing::internal::GetCapturedStdout();
        poll.stop();
        RuntimeState::SetPreviewMode(true);

        // Without the timer having seen a box, nothing else collected here is meaningful.
        ASSERT_TRUE(seen);
        QDir().mkpath(TESSARO_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/analysis_report.png"));
        EXPECT_EQ(text, QStringLiteral("Analyse der aktiven Belichtungsreihe"));
        EXPECT_TRUE(buttonTexts.contains(QStringLiteral("Belichtungsprobleme deaktivieren")));
        ASSERT_TRUE(buttonTexts.contains(QStringLiteral("Schließen")));
        // "Schließen" is drawn in the reddish look of the cancel buttons.
        ASSERT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(closeRect));
        long red = 0, green = 0;
        // Sums red and green over an 8 x 4 patch set 4 pixels in and 2 down from the button's
        // top-left corner, inside its face but past the frame.
        for (int y = closeRect.top() + 2; y < closeRect.top() + 6; ++y)
            for (int x = closeRect.left() + 4; x < closeRect.left() + 12; ++x) {
                red += qRed(shot.pixel(x, y));
                green += qGreen(shot.pixel(x, y));
            }
        EXPECT_GT(red, green);
        // Closed: nothing was deactivated.
        EXPECT_TRUE(dark->m_bActive);
        EXPECT_TRUE(normal->m_bActive);
    }
    ProjectServices::setInstance(nullptr);
}

// The strongest difference in brightness from the row's ground colour among the pixels of the text column of
// one menu row (the icon column left out): how clearly the entry's text stands out.
int TextContrast(const QImage& image, const QRect& row)
{
    // The text column starts 32 pixels in and drops 8 more at the right: a 200-pixel row gives a
    // 160-pixel column, clipped to the image.
    const QRect text = QRect(row.left() + 32, row.top(), row.width() - 40, row.height()).intersected(image.rect());
    // The most frequent colour of the column is taken as the menu's ground colour.
    const QRgb ground = MostFrequentColour(image, text).first;
    int strongest = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            strongest = std::max(strongest, std::abs(qGray(image.pixel(x, y)) - qGray(ground)));
    return strongest;
}

// Under the program's style sheet a disabled command of the tools menu is drawn greyed: its text stands out
// from the menu far less than the text of an enabled command.
TEST(MainWindowToolsScreenshot, DisabledToolsCommandsAreGreyed)
{
    EnsureProgramEngineInitialised();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* tools = nullptr;
    for (QAction* entry : window.menuBar()->actions())
        if (entry->menu() && entry->text() == QStringLiteral("Extras")) tools = entry->menu();
    ASSERT_NE(tools, nullptr);
    QList<QAction*> enabled, disabled;
    for (QAction* action : tools->actions()) {
        // Separators, hidden entries and submenus are left out; only plain commands are compared.
        if (action->isSeparator() || !action->isVisible() || action->menu()) continue;
        (action->isEnabled() ? enabled : disabled) << action;
    }
    ASSERT_FALSE(enabled.isEmpty());
    ASSERT_FALSE(disabled.isEmpty()) << "the tools menu of a window without a photo has disabled commands";

    // The menu is popped up over the window's top-left area and grabbed as its own window.
    tools->popup(window.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    QTest::qWait(200);
    const QImage shot = GrabWidget(tools);
    QDir().mkpath(TESSARO_SCREENSHOT_DIR);
    shot.save(QString(TESSARO_SCREENSHOT_DIR) + "/tools-menu.png");
    // Starts at the highest possible contrast so the loop keeps the faintest enabled entry.
    int faintestEnabled = 255;
    for (QAction* action : enabled) {
        const int contrast = TextContrast(shot, tools->actionGeometry(action));
        faintestEnabled = std::min(faintestEnabled, contrast);
    }
    // Every enabled entry's text must differ by more than 60 grey levels from the menu's ground.
    EXPECT_GT(faintestEnabled, 60);
    for (QAction* action : disabled) {
        SCOPED_TRACE(action->text().toStdString());
        const int contrast = TextContrast(shot, tools->actionGeometry(action));
        EXPECT_GT(contrast, 0) << "a disabled command still shows its text";
        // Integer form of contrast below 70 percent of the faintest enabled entry: with a faintest
        // of 100, a disabled entry must stay under 70.
        EXPECT_LT(contrast * 10, faintestEnabled * 7) << contrast << " against " << faintestEnabled;
    }
    tools->hide();
}

}  // namespace
