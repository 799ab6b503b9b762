/*
 * Exercises CStencilPainter as a whole window: its fixed size, layout and tooltips, how Show
 * accepts a picture and reports how it ended, which controls are enabled in which state, when
 * shortcuts are live and what they do, and the display pixmaps. Most checks run inside the
 * fixture's Shown helper, so the lambda acts on the window while it is up. Modal message boxes and
 * the window's own modal loop are answered by MessageAnswerHook callbacks. Stencils are placed
 * directly with SetStencil and selected through the set's handles, and UpdateAll is then called so
 * the controls reflect the new state.
 */
#include "painter_fixture.h"

#include "display_conversion.h"
#include "options_window_services.h"
#include "progress.h"
#include "stencil_engine.h"

#include "gui/hdr_slider.h"
#include "gui/opacity_widgets.h"
#include "gui/slider.h"
#include "shortcuts/shortcut_manager.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace {

using stencilpaint::kHeight;
using stencilpaint::kInitialZoom;
using stencilpaint::kWidth;
using stencilpaint::PainterTest;
using stencilpaint::Record;

// Options service whose confirmation setting each case changes through the public queries flag;
// the other two answers are fixed.
class FakeOptions : public OptionsWindowServices {
public:
    int progressBarIndex() const override { return 3; }
    bool viewGammaOption() const override { return false; }
    bool securityQueriesEnabled() const override { return queries; }
    bool queries = true;
};

// Counts non-overlapping occurrences, because each search resumes just past the previous match:
// "aa" in "aaaa" counts 2.
int CountOf(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
    return n;
}

// Turns one picture pixel into the 32-bit value a display pixmap holds, using the same
// RGB48-to-ARGB8888 conversion, so pixmap pixels can be compared exactly.
QRgb Converted(const opkit::Image& img, int width, int x, int y)
{
    const opkit::Rgb p = opkit::PixelAt(img, width, x, y);
    unsigned int out = 0;
    MP_MT_ConvertRGB48toARGB8888(1, 1, p.data(), &out);
    return out;
}

class StencilPainterWindow : public PainterTest {};

TEST(StencilPainterSizes, WindowAndSliderRules)
{
    // The dialog takes 85 % of the screen in each direction: 1920 x 1080 gives 1632 x 918, and
    // 2560 x 1440 gives 2176 x 1224.
    EXPECT_EQ(CStencilPainter::DialogSizeForScreen(QSize(1920, 1080)), QSize(1632, 918));
    EXPECT_EQ(CStencilPainter::DialogSizeForScreen(QSize(2560, 1440)), QSize(2176, 1224));
    struct Case {
        float position, size;
    };
    // Slider position maps linearly onto a radius from 0.009 to 0.05, that is 0.009 + 0.041 *
    // position, so 0.5 gives 0.0295. Positions below 0 or above 1 clamp to the ends.
    for (const Case& c : {Case{0.0f, 0.009f}, Case{1.0f, 0.05f}, Case{0.5f, 0.0295f}, Case{-1.0f, 0.009f},
                          Case{2.0f, 0.05f}})
        EXPECT_NEAR(CStencilPainter::SizeFromPosition(c.position), c.size, 1e-6) << c.position;
    // The inverse mapping: 0.025 gives (0.025 - 0.009) / 0.041 ≈ 0.3902. Sizes outside the range
    // clamp, so 0.2 gives 1, and both 0.0 and 0.009 give 0.
    for (const Case& c : {Case{0.3902f, 0.025f}, Case{1.0f, 0.2f}, Case{0.0f, 0.0f}, Case{0.0f, 0.009f}})
        EXPECT_NEAR(CStencilPainter::PositionFromSize(c.size), c.position, 1e-4) << c.size;
}

TEST_F(StencilPainterWindow, IsAFixedWindowModalToolWindow)
{
    CStencilPainter fresh(nullptr);
    // The expected size is derived from the primary screen, so the test holds on any display.
    // Minimum and maximum size equal it, so the window cannot be resized.
    const QSize expected = CStencilPainter::DialogSizeForScreen(QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(fresh.size(), expected);
    EXPECT_EQ(fresh.minimumSize(), expected);
    EXPECT_EQ(fresh.maximumSize(), expected);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Stencil Painter"));
    EXPECT_EQ(fresh.windowModality(), Qt::WindowModal);
    // Every bit of this flag mask must be set, and the minimise and maximise buttons must be
    // absent.
    EXPECT_EQ(int(fresh.windowFlags()) & 0x0a001103, 0x0a001103);
    EXPECT_FALSE(fresh.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(fresh.Radar()->width(), 248);
    // The radar has a fixed width of 248 and keeps the dialog's aspect ratio. On a 1920 x 1080
    // screen, 248 * 918 / 1632 = 139.5, which rounds to 140.
    EXPECT_EQ(fresh.Radar()->height(), int(std::lround(248.0 * expected.height() / expected.width())));
    // Before any picture is shown, the corrections group carries a plain title; the counted title
    // checked in later tests appears only once the window is up.
    EXPECT_EQ(fresh.CorrectionsGroup()->title(), QStringLiteral("Placeholder"));
    EXPECT_FALSE(fresh.isVisible());
}

TEST_F(StencilPainterWindow, ControlsSitInTheirGroupsWithTheirTooltips)
{
    painter = std::make_unique<CStencilPainter>(nullptr);   // the view takes what the column leaves
    Shown([&] {
        auto pos = [&](QWidget* w) { return w->mapTo(painter.get(), QPoint(0, 0)); };
        // The view ends left of the control column. The three groups and the finish button stack
        // from top to bottom, with the radar above the zoom slider.
        EXPECT_LT(pos(View()).x() + View()->width(), pos(painter->GeneralGroup()).x() + 1);
        EXPECT_LT(pos(painter->GeneralGroup()).y(), pos(painter->CorrectionsGroup()).y());
        EXPECT_LT(pos(painter->CorrectionsGroup()).y(), pos(painter->SelectionGroup()).y());
        EXPECT_LT(pos(painter->SelectionGroup()).y(), pos(painter->FinishButton()).y());
        EXPECT_LT(pos(painter->Radar()).y(), pos(painter->ZoomSlider()).y());
        for (QWidget* group : std::initializer_list<QWidget*>{painter->GeneralGroup(), painter->CorrectionsGroup(),
                                                              painter->SelectionGroup()})
            EXPECT_EQ(group->width(), 268);
        EXPECT_EQ(painter->ShowVariationButton()->size(), QSize(34, 20));
        EXPECT_EQ(painter->IntensitySlider()->width(), 180);
        EXPECT_EQ(painter->StencilsEnabledButton()->size(), QSize(76, 20));
        EXPECT_EQ(painter->ShowSourcesButton()->size(), QSize(76, 20));
        EXPECT_EQ(painter->NewStencilButton()->size(), QSize(34, 34));
        EXPECT_EQ(painter->NewSizeSlider()->width(), 180);
        EXPECT_EQ(painter->RecalcAllButton()->size(), QSize(76, 34));
        EXPECT_EQ(painter->DeleteAllButton()->size(), QSize(76, 34));
        EXPECT_EQ(painter->SelectedSizeSlider()->width(), 248);
        EXPECT_EQ(painter->BestMatchButton()->size(), QSize(76, 34));
        EXPECT_EQ(painter->DeleteButton()->size(), QSize(76, 34));
        EXPECT_EQ(painter->FinishButton()->size(), QSize(248, 34));
        // Visible texts are German while the tooltip keys are English, so both are compared
        // literally.
        EXPECT_EQ(painter->FinishButton()->text(), QStringLiteral("Beenden"));
        EXPECT_EQ(painter->GeneralGroup()->title(), QStringLiteral("Allgemeine Elemente"));
        EXPECT_EQ(painter->SelectionGroup()->title(), QStringLiteral("Selektierter Bereich"));
        EXPECT_EQ(painter->CorrectionsGroup()->title(), QStringLiteral("Korrektureinheiten  ( 0/200 )"));

        const std::pair<QWidget*, const char*> tips[] = {
            {painter->ZoomSlider(), "Zoom"}, {painter->ShowVariationButton(), "Show Variation"},
            {painter->IntensitySlider(), "Variation Intensity"}, {painter->StencilsEnabledButton(), "Stencil Active"},
            {painter->ShowSourcesButton(), "Show Sources"}, {painter->NewStencilButton(), "New Stencil"},
            {painter->NewSizeSlider(), "New Stencil Size"}, {painter->RecalcAllButton(), "Recalc All"},
            {painter->DeleteAllButton(), "Delete All"}, {painter->SelectedSizeSlider(), "Stencil Size"},
            {painter->BestMatchButton(), "Best Match"}, {painter->DeleteButton(), "Delete"},
            {painter->FinishButton(), "Finish"}};
        // Every tooltip uses the same HTML frame, with the control's key inserted as %1.
        for (const auto& [widget, key] : tips)
            EXPECT_EQ(widget->toolTip(), QStringLiteral("<H4><p>tooltip Stencil Window %1</p></H4><p></p>")
                                             .arg(QString::fromLatin1(key)));
    });
}

TEST_F(StencilPainterWindow, ShowRefusesMissingOrImpossiblePictures)
{
    struct Case {
        bool null;
        int width, height;
        const char* printed;
    };
    // A null picture and zero or negative sizes are refused silently. Only the 70000 x 70000 case
    // gets as far as the buffers and fails there, printing the buffer message.
    for (const Case& c : {Case{true, kWidth, kHeight, ""}, Case{false, 0, kHeight, ""}, Case{false, -5, kHeight, ""},
                          Case{false, kWidth, -5, ""},
                          Case{false, 70000, 70000, "CStencilPainter::Show() -> Buffers not available.\n"}}) {
        SCOPED_TRACE(c.width);
        testing::internal::CaptureStdout();
        // modalRuns must stay 0: a refused picture never opens the window.
        modalRuns = 0;
        MessageAnswerHook::ScopedModal modal([&](QDialog*) {
            ++modalRuns;
            return int(QDialog::Accepted);
        });
        EXPECT_FALSE(painter->Show(c.null ? nullptr : picture.data(), c.width, c.height));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(modalRuns, 0);
        // A refusal leaves no display pixmap behind.
        EXPECT_EQ(painter->GetPixmap(0), nullptr);
    }
}

TEST_F(StencilPainterWindow, ShowReportsHowTheWindowEndedAndReleasesThePicture)
{
    struct Case {
        int ending;
        bool controlled, result;
    };
    // Both dialog results count as success. Only CloseControlled makes Show return false, even
    // though the dialog also ends as rejected in that case.
    for (const Case& c : {Case{QDialog::Accepted, false, true}, Case{QDialog::Rejected, false, true},
                          Case{QDialog::Rejected, true, false}}) {
        testing::internal::CaptureStdout();
        MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
            dialog->show();
            // While the window is up, the picture is loaded and pixmap 0 exists.
            EXPECT_NE(painter->GetPixmap(0), nullptr);
            if (c.controlled) painter->CloseControlled();
            return c.ending;
        });
        EXPECT_EQ(painter->Show(picture.data(), kWidth, kHeight), c.result);
        const std::string out = testing::internal::GetCapturedStdout();
        // Show prints its result exactly once per call.
        EXPECT_EQ(CountOf(out, c.result ? "CStencilPainter::Show() -> Return value: 1\n"
                                        : "CStencilPainter::Show() -> Return value: 0\n"),
                  1);
        // After Show returns, the pixmap, the stored width and the set's image are all released,
        // whatever the ending.
        EXPECT_EQ(painter->GetPixmap(0), nullptr);
        EXPECT_EQ(painter->ImageWidth(), 0);
        EXPECT_FALSE(Set()->HasImage());
    }
    // Without the picture no search runs: the stencil keeps its source.
    painter->SetStencil(0, Record(0.3, 0.3, 0.03f, true, 0.6, 0.6));
    // This stencil has its search switched on, but with the picture released FindBestMatch does
    // nothing, so srcx stays at 0.6.
    View()->FindBestMatch(0);
    EXPECT_EQ(painter->GetStencil(0)->srcx, 0.6);
    // "Beenden" accepts.
    EXPECT_TRUE(Shown([&] { painter->FinishButton()->click(); }));
}

TEST_F(StencilPainterWindow, ShowingStartsAtTheInitialZoomOutsideNewStencilMode)
{
    // The new-stencil button is enabled by hand so the click can switch the mode on before the
    // window is shown.
    painter->NewStencilButton()->setEnabled(true);
    painter->NewStencilButton()->click();
    ASSERT_TRUE(painter->IsNewStencilMode());
    Shown([&] {
        EXPECT_FALSE(painter->IsNewStencilMode());
        EXPECT_FALSE(painter->NewStencilButton()->isChecked());
        EXPECT_FLOAT_EQ(View()->GetZoom(), kInitialZoom);
        // Zoom slider value 20 is the slider's default and corresponds to the initial zoom.
        EXPECT_EQ(painter->ZoomSlider()->GetValue(), 20);
        // The slider's default is the initial zoom: moving away and back to the default zooms there.
        painter->ZoomSlider()->SetValue(60, false);
        EXPECT_GT(View()->GetZoom(), kInitialZoom);
        painter->ZoomSlider()->SetValue(20, false);
        // Back at 20, the zoom is 20^0.2 ≈ 1.82, which matches kInitialZoom as checked above.
        EXPECT_NEAR(View()->GetZoom(), std::pow(20.0f, 0.2f), 1e-4);
    });
}

TEST_F(StencilPainterWindow, ResetPutsEverythingBack)
{
    Shown([&] {
        painter->SetStencil(0, Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
        painter->ShowVariationButton()->click();
        painter->IntensitySlider()->SetValueRel(0.8f);
        // valueUpdated is emitted by hand so the painter picks up the 0.8 that was just set on the
        // slider.
        emit painter->IntensitySlider()->valueUpdated();
        painter->StencilsEnabledButton()->click();
        painter->ShowSourcesButton()->click();
        painter->NewSizeSlider()->SetValue(80, false);
        painter->NewStencilButton()->click();
        // These asserts prove the state really changed, so the checks after Reset cannot pass by
        // default.
        ASSERT_NEAR(painter->VariationIntensity(), 0.8f, 1e-6);
        ASSERT_NE(painter->Template().radius, 0.025f);
        painter->Reset();
        EXPECT_EQ(painter->GetStencilCount(), 0u);
        EXPECT_EQ(painter->VariationIntensity(), 0.5f);
        EXPECT_EQ(painter->Template().radius, 0.025f);
        EXPECT_EQ(painter->Template().findbestmatch, 1);
        EXPECT_FALSE(painter->IsShowVariation());
        EXPECT_FALSE(painter->ShowVariationButton()->isChecked());
        EXPECT_TRUE(painter->IsStencilsEnabled());
        EXPECT_TRUE(painter->StencilsEnabledButton()->isChecked());
        EXPECT_FALSE(painter->IsShowSources());
        EXPECT_FALSE(painter->ShowSourcesButton()->isChecked());
        EXPECT_FALSE(painter->IsNewStencilMode());
        EXPECT_FALSE(painter->NewStencilButton()->isChecked());
        // Reset sets the zoom to exactly 1.0, not to the initial zoom that Show uses.
        EXPECT_EQ(View()->GetZoom(), 1.0f);
    });
}

TEST_F(StencilPainterWindow, ControlsFollowTheState)
{
    Shown([&] {
        struct Expect {
            bool newButton, newSize, selectedSize, del, bestMatch, recalc, intensity;
            float opacity;
        };
        auto check = [&](const char* name, const Expect& e) {
            SCOPED_TRACE(name);
            // Enabled states and opacities are refreshed by UpdateAll, so each check calls it
            // first.
            painter->UpdateAll();
            EXPECT_EQ(painter->NewStencilButton()->isEnabled(), e.newButton);
            EXPECT_EQ(painter->NewSizeSlider()->IsEnabled(), e.newSize);
            EXPECT_EQ(painter->SelectedSizeSlider()->IsEnabled(), e.selectedSize);
            EXPECT_EQ(painter->DeleteButton()->isEnabled(), e.del);
            EXPECT_EQ(painter->BestMatchButton()->isEnabled(), e.bestMatch);
            EXPECT_EQ(painter->RecalcAllButton()->isEnabled(), e.recalc);
            // Delete All follows the same rule as Recalc All and is enabled whenever stencils
            // exist.
            EXPECT_EQ(painter->DeleteAllButton()->isEnabled(), e.recalc);
            EXPECT_EQ(painter->IntensitySlider()->isEnabled(), e.intensity);
            EXPECT_EQ(painter->CorrectionsGroup()->GetOpacity(), e.opacity);
            EXPECT_EQ(painter->SelectionGroup()->GetOpacity(), e.opacity);
            EXPECT_EQ(painter->DeleteAllButton()->GetOpacity(), e.opacity);
        };
        check("empty", {true, false, false, false, false, false, false, 1.0f});

        painter->SetStencil(0, Record(0.3, 0.3, 0.04f, false, 0.6, 0.6));
        painter->SetStencil(1, Record(0.7, 0.3, 0.02f, true, 0.2, 0.6));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        // Slot 0 has a manual source, so Best Match is offered. The size slider shows radius 0.04
        // as round(100 * (0.04 - 0.009) / 0.041) = round(75.6) = 76.
        check("manual source selected", {true, false, true, true, true, true, false, 1.0f});
        EXPECT_EQ(painter->SelectedSizeSlider()->GetValue(),
                  int(std::lround(100.0f * CStencilPainter::PositionFromSize(0.04f))));
        Set()->DeselectAll();
        Set()->StencilAt(1)->TargetHandle().SetSelected(true);
        // An automatic source leaves Best Match disabled while the other selection controls stay
        // on.
        check("automatic source selected", {true, false, true, true, false, true, false, 1.0f});

        painter->ShowVariationButton()->click();
        painter->NewStencilButton()->click();
        // In new-stencil mode the new-size slider is active and the selection controls are off.
        // The intensity slider follows the variation button clicked just before.
        check("new-stencil mode", {true, true, false, false, false, true, true, 1.0f});
        painter->NewStencilButton()->click();

        // Zoomed fully out, editing is off even with a stencil selected. The editing controls are
        // disabled and the groups fade to opacity 0.25.
        View()->SetZoomRel(0.0f);
        Set()->StencilAt(1)->TargetHandle().SetSelected(true);
        check("no editing", {false, false, false, false, false, true, true, 0.25f});

        View()->SetInitialZoom();
        // Filling all 200 slots disables creating new stencils. The group title counts used slots
        // against that maximum.
        for (unsigned i = 0; i < 200; ++i) painter->SetStencil(i, Record(0.5, 0.5, 0.02f, false, 0.3, 0.3));
        Set()->DeselectAll();
        check("full", {false, false, false, false, false, true, true, 1.0f});
        EXPECT_EQ(painter->CorrectionsGroup()->title(), QStringLiteral("Korrektureinheiten  ( 200/200 )"));
    });
}

TEST_F(StencilPainterWindow, RecalculateAllSearchesTheAutomaticSources)
{
    Shown([&] {
        {
            // With no stencils, Recalc All prints no timing and reports no progress.
            HDRProgressTestSink sink;
            testing::internal::CaptureStdout();
            // The button is disabled on an empty set, so it is enabled by hand to reach the
            // handler.
            painter->RecalcAllButton()->setEnabled(true);
            painter->RecalcAllButton()->click();
            EXPECT_EQ(CountOf(testing::internal::GetCapturedStdout(), "OnRecalcAll: "), 0);
            EXPECT_TRUE(sink.records().isEmpty());
        }
        painter->SetStencil(0, Record(0.2, 0.3, 0.03f, true, 0.5, 0.5));
        painter->SetStencil(1, Record(0.5, 0.7, 0.03f, false, 0.8, 0.8));
        painter->SetStencil(2, Record(0.8, 0.3, 0.03f, true, 0.5, 0.5));
        painter->UpdateAll();
        HDRProgressTestSink sink;
        testing::internal::CaptureStdout();
        painter->RecalcAllButton()->click();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(CountOf(out, "OnRecalcAll: "), 1);
        EXPECT_NE(out.find(" ms\n", out.find("OnRecalcAll: ")), std::string::npos);
        std::vector<float> progress;
        // Step 19 carries the recalculation progress; records for other steps are ignored.
        for (const HDRProgressTestSink::Record& r : sink.records())
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == 19)
                progress.push_back(r.message.progress);
        // There is one report per used stencil, the manual one included: three stencils give 1/3,
        // 2/3 and 1.
        ASSERT_EQ(progress.size(), 3u);
        EXPECT_FLOAT_EQ(progress[0], 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(progress[1], 2.0f / 3.0f);
        EXPECT_FLOAT_EQ(progress[2], 1.0f);
        EXPECT_NE(QPointF(painter->GetStencil(0)->srcx, painter->GetStencil(0)->srcy), QPointF(0.5, 0.5));
        EXPECT_NE(QPointF(painter->GetStencil(2)->srcx, painter->GetStencil(2)->srcy), QPointF(0.5, 0.5));
        // Slot 1's manual source stays where it was.
        EXPECT_EQ(QPointF(painter->GetStencil(1)->srcx, painter->GetStencil(1)->srcy), QPointF(0.8, 0.8));
    });
}

TEST_F(StencilPainterWindow, DeletingAsksUnlessConfirmationsAreOff)
{
    FakeOptions options;
    // The painter reads the confirmation setting through this global instance. It is cleared at
    // the end so later tests see none.
    OptionsWindowServices::setInstance(&options);
    struct Case {
        bool queries;
        QMessageBox::StandardButton answer;
        bool deleted;
        int questions;
    };
    // With queries on, No keeps both stencils and Yes deletes them. With queries off, deleting
    // happens without asking, whatever the answer would be.
    for (const Case& c : {Case{true, QMessageBox::No, false, 1}, Case{true, QMessageBox::Yes, true, 1},
                          Case{false, QMessageBox::No, true, 0}}) {
        SCOPED_TRACE(c.queries);
        options.queries = c.queries;
        QStringList asked;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            // Each request is joined as title|text|accept|reject so it can be checked with one
            // string comparison.
            asked << r.title + QStringLiteral("|") + r.text + QStringLiteral("|") + r.acceptText +
                         QStringLiteral("|") + r.rejectText;
            return c.answer;
        });
        Shown([&] {
            painter->SetStencil(0, Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
            painter->SetStencil(1, Record(0.7, 0.3, 0.02f, false, 0.2, 0.6));
            Set()->StencilAt(1)->TargetHandle().SetSelected(true);
            painter->UpdateAll();
            painter->DeleteButton()->click();
            EXPECT_EQ(painter->GetStencilCount(), c.deleted ? 1u : 2u);
            painter->UpdateAll();
            painter->DeleteAllButton()->click();
            EXPECT_EQ(painter->GetStencilCount(), c.deleted ? 0u : 2u);
        });
        // When queries are on, Delete and Delete All each ask once.
        ASSERT_EQ(asked.size(), 2 * c.questions);
        if (c.questions) {
            EXPECT_EQ(asked[0], QStringLiteral("Korrektur löschen|Soll die ausgewählte Korrektur wirklich gelöscht "
                                               "werden?|Ja|Nein"));
            EXPECT_EQ(asked[1], QStringLiteral("Alle Korrekturen löschen|Sollen alle Korrekturen wirklich gelöscht "
                                               "werden?|Ja|Nein"));
        }
        // Shown runs again in the next case, so the stencils are cleared first.
        painter->Reset();
    }
    OptionsWindowServices::setInstance(nullptr);
}

TEST_F(StencilPainterWindow, SelectionActionsNeedASelection)
{
    int questions = 0;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) {
        ++questions;
        return QMessageBox::Yes;
    });
    Shown([&] {
        const SStencilParam stored = Record(0.3, 0.3, 0.03f, false, 0.6, 0.6);
        painter->SetStencil(0, stored);
        painter->UpdateAll();
        // The buttons and slider are forced on although nothing is selected. This shows that the
        // handlers themselves check for a selection.
        painter->DeleteButton()->setEnabled(true);
        painter->DeleteButton()->click();
        painter->BestMatchButton()->setEnabled(true);
        painter->BestMatchButton()->click();
        painter->SelectedSizeSlider()->SetEnabled(true);
        painter->SelectedSizeSlider()->SetValue(90, false);
        // The view's best-match toggle is likewise ignored without a selection.
        emit View()->SigToggleBestMatch();
        EXPECT_EQ(questions, 0);
        EXPECT_EQ(painter->GetStencilCount(), 1u);
        const SStencilParam* now = painter->GetStencil(0);
        EXPECT_EQ(now->radius, stored.radius);
        EXPECT_EQ(now->findbestmatch, 0);
        EXPECT_EQ(now->dstx, stored.dstx);
        EXPECT_EQ(now->srcx, stored.srcx);
    });
}

TEST_F(StencilPainterWindow, ResizingTheSelectionMakesItsSourceAutomatic)
{
    Shown([&] {
        painter->SetStencil(0, Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        painter->UpdateAll();
        GUI::CSlider* size = painter->SelectedSizeSlider();
        QSignalBlocker quiet(size);   // the two reports are sent one at a time below
        size->SetValue(80, true);
        quiet.unblock();
        // OnSizeUpdated is called by name through the meta-object system, so it must stay an
        // invokable slot under that name.
        QMetaObject::invokeMethod(painter.get(), "OnSizeUpdated");
        // Position 0.8 gives radius 0.009 + 0.041 * 0.8 = 0.0418. Resizing makes the source
        // automatic but does not search yet.
        EXPECT_FLOAT_EQ(painter->GetStencil(0)->radius, CStencilPainter::SizeFromPosition(0.8f));
        EXPECT_EQ(painter->GetStencil(0)->findbestmatch, 1);
        EXPECT_EQ(painter->GetStencil(0)->srcx, 0.6);   // no search yet
        // Finishing the slider drag runs the search.
        emit size->SigControlFinished();
        // The slot is read again because a changed radius can move the stencil when the set sorts
        // by radius.
        const int slot = View()->GetSelected();
        ASSERT_GE(slot, 0);
        EXPECT_NE(QPointF(painter->GetStencil(slot)->srcx, painter->GetStencil(slot)->srcy), QPointF(0.6, 0.6));

        // Best match switches the search on; the toggle switches it off and on again.
        painter->SetStencil(unsigned(slot), Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
        // The first toggle switches the search on and runs it at once. The second switches it off
        // without moving the source back.
        emit View()->SigToggleBestMatch();
        EXPECT_EQ(painter->GetStencil(slot)->findbestmatch, 1);
        EXPECT_NE(painter->GetStencil(slot)->srcx, 0.6);
        emit View()->SigToggleBestMatch();
        EXPECT_EQ(painter->GetStencil(slot)->findbestmatch, 0);
        painter->SetStencil(unsigned(slot), Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
        painter->UpdateAll();
        // Best Match, which UpdateAll enables for a manual source, likewise switches the search on
        // and runs it.
        painter->BestMatchButton()->click();
        EXPECT_EQ(painter->GetStencil(slot)->findbestmatch, 1);
        EXPECT_NE(painter->GetStencil(slot)->srcx, 0.6);
    });
}

// Writes the given ini text into the temporary directory and returns the path for the shortcut
// manager to load.
QString ShortcutFile(const QTemporaryDir& dir, const QByteArray& section)
{
    const QString path = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(section);
    return path;
}

// Binds every stencil painter action to a key.
const QByteArray kAllShortcuts = "[StencilPainter]\nzoomIn=I\nzoomOut=O\nenableStencils=E\nnewStencil=N\n"
                                 "deleteSelected=Del\nsizePlus=U\nsizeMinus=J\nselectPrevious=P\nselectNext=X\n"
                                 "moveLeft=Left\nmoveRight=Right\nmoveUp=Up\nmoveDown=Down\n";

TEST_F(StencilPainterWindow, ShortcutsAreBlockedUntilTheyMayAct)
{
    QTemporaryDir dir;
    CShortcutManager manager(ShortcutFile(dir, kAllShortcuts));
    painter->InitShortcuts(&manager);
    // Right after InitShortcuts, every shortcut exists but has its signals blocked.
    for (int i = 0; i < CStencilPainter::eSC_COUNT; ++i) {
        ASSERT_NE(painter->ShortcutAt(i), nullptr) << i;
        EXPECT_TRUE(painter->ShortcutAt(i)->signalsBlocked()) << i;
    }
    // The move range holds more entries than the four direction keys: offset 8 is the Left key
    // combined with Ctrl.
    EXPECT_EQ(painter->ShortcutAt(CStencilPainter::eSC_MOVE_FIRST + 8)->key(),
              QKeySequence(Qt::CTRL | Qt::Key_Left));
    // Move shortcuts do not auto-repeat.
    EXPECT_FALSE(painter->ShortcutAt(CStencilPainter::eSC_MOVE_FIRST)->autoRepeat());
    Shown([&] {
        auto active = [&](int i) { return !painter->ShortcutAt(i)->signalsBlocked(); };
        // With the mouse outside the window, only zoom in and zoom out are live.
        painter->UpdateAll();   // the mouse is outside
        for (int i = 0; i < CStencilPainter::eSC_COUNT; ++i)
            EXPECT_EQ(active(i), i == CStencilPainter::eSC_ZOOM_IN || i == CStencilPainter::eSC_ZOOM_OUT) << i;
        EnterWindow();
        // Once the mouse is over the window, every shortcut is live.
        for (int i = 0; i < CStencilPainter::eSC_COUNT; ++i) EXPECT_TRUE(active(i)) << i;
        View()->SetZoomRel(0.0f);
        painter->UpdateAll();
        for (int i = 0; i < CStencilPainter::eSC_COUNT; ++i)
            EXPECT_EQ(active(i), i <= CStencilPainter::eSC_ENABLE_STENCILS) << i;

        // enableStencils clicks the switch; selectNext selects the next stencil.
        emit painter->ShortcutAt(CStencilPainter::eSC_ENABLE_STENCILS)->activated();
        EXPECT_FALSE(painter->IsStencilsEnabled());
        View()->SetInitialZoom();
        painter->SetStencil(0, Record(0.3, 0.3, 0.03f, false, 0.6, 0.6));
        painter->SetStencil(1, Record(0.7, 0.3, 0.03f, false, 0.2, 0.6));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        painter->UpdateAll();
        emit painter->ShortcutAt(CStencilPainter::eSC_SELECT_NEXT)->activated();
        EXPECT_EQ(View()->GetSelected(), 1);
    });
}

TEST_F(StencilPainterWindow, MoveShortcutsMoveTheSelectedTargetInPixels)
{
    QTemporaryDir dir;
    CShortcutManager manager(ShortcutFile(dir, kAllShortcuts));
    painter->InitShortcuts(&manager);
    Shown([&] {
        EnterWindow();
        painter->SetStencil(0, Record(0.5, 0.5, 0.03f, false, 0.2, 0.2));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        painter->UpdateAll();
        struct Case {
            int code;
            double dx, dy;
        };
        // Each case gives a move offset and its expected shift: 8 is -10 px in x, 7 is +5 px in y,
        // 6 is -5 px in y, 1 is +1 px in x and 2 is -1 px in y. Pixels are divided by the picture
        // size because targets are stored as fractions.
        for (const Case& c : {Case{8, -10.0 / kWidth, 0.0}, Case{7, 0.0, 5.0 / kHeight}, Case{6, 0.0, -5.0 / kHeight},
                              Case{1, 1.0 / kWidth, 0.0}, Case{2, 0.0, -1.0 / kHeight}}) {
            const SStencilParam before = *painter->GetStencil(0);
            emit painter->ShortcutAt(CStencilPainter::eSC_MOVE_FIRST + c.code)->activated();
            EXPECT_NEAR(painter->GetStencil(0)->dstx - before.dstx, c.dx, 1e-12) << c.code;
            EXPECT_NEAR(painter->GetStencil(0)->dsty - before.dsty, c.dy, 1e-12) << c.code;
            EXPECT_EQ(painter->GetStencil(0)->srcx, 0.2);   // a manual source stays
        }
        // Beyond the right edge, the refresh pulls the target back onto the last column.
        SStencilParam edge = *painter->GetStencil(0);
        // The target is placed at pixel 1195 so that the move at offset 9 leaves the picture.
        edge.dstx = 1195.0 / kWidth;
        painter->SetStencil(0, edge);
        emit painter->ShortcutAt(CStencilPainter::eSC_MOVE_FIRST + 9)->activated();
        // The refresh clamps the result to 1199, the last column, rather than to 1.0.
        EXPECT_EQ(painter->GetStencil(0)->dstx, 1199.0 / kWidth);

        // Nothing moves without a selection.
        Set()->DeselectAll();
        const SStencilParam still = *painter->GetStencil(0);
        // With nothing selected, the move is ignored.
        emit painter->ShortcutAt(CStencilPainter::eSC_MOVE_FIRST + 8)->activated();
        EXPECT_EQ(painter->GetStencil(0)->dstx, still.dstx);
    });
}

TEST_F(StencilPainterWindow, ShortcutsNeedAManagerAndBoundKeys)
{
    // A null manager creates no shortcuts, and a section without bindings creates none either, so
    // every entry stays null.
    painter->InitShortcuts(nullptr);
    QTemporaryDir dir;
    CShortcutManager manager(ShortcutFile(dir, "[StencilPainter]\n"));
    painter->InitShortcuts(&manager);
    for (int i = 0; i < CStencilPainter::eSC_COUNT; ++i) EXPECT_EQ(painter->ShortcutAt(i), nullptr) << i;
    Shown([&] { EnterWindow(); });   // refreshing with no shortcuts is harmless
}

TEST_F(StencilPainterWindow, DisplayImagesShowTheStencilsAndTheVariation)
{
    Shown([&] {
        // Only pixmap 0 (corrected display) and pixmap 1 (plain picture) exist; any other index
        // gives null.
        EXPECT_EQ(painter->GetPixmap(2), nullptr);
        EXPECT_EQ(painter->GetPixmap(-1), nullptr);
        painter->SetStencil(0, Record(0.25, 0.5, 0.02f, false, 0.75, 0.25));
        // SigCreatePixmap only marks the pixmap stale. GetPixmap rebuilds it on demand and clears
        // the mark.
        emit View()->SigCreatePixmap();
        EXPECT_TRUE(painter->IsPixmapStale());
        const QImage corrected = painter->GetPixmap(0)->toImage();
        EXPECT_FALSE(painter->IsPixmapStale());
        ASSERT_EQ(corrected.size(), QSize(kWidth, kHeight));
        // The target at (0.25, 0.5) is read at pixel (300, 400) and its source at (0.75, 0.25) at
        // (900, 200), so the target's centre shows the source pixel.
        EXPECT_EQ(corrected.pixel(300, 400), Converted(picture, kWidth, 900, 200));
        const QImage plain = painter->GetPixmap(1)->toImage();
        EXPECT_EQ(plain.pixel(300, 400), Converted(picture, kWidth, 300, 400));

        painter->StencilsEnabledButton()->click();
        // With stencils switched off, the corrected pixmap equals the plain one.
        EXPECT_EQ(painter->GetPixmap(0)->toImage(), painter->GetPixmap(1)->toImage());
        painter->StencilsEnabledButton()->click();

        painter->ShowVariationButton()->click();
        painter->IntensitySlider()->SetValueRel(0.3f);
        emit painter->IntensitySlider()->valueUpdated();
        // The expected variation is rebuilt with the engine calls in the painter's order: the
        // stencil block is applied to a copy, then the variation is rendered in place at the
        // chosen intensity.
        opkit::Image expected = picture;
        const SStencilBlock* block = painter->FillStencilParams();
        MP_StencilApplyBlock(block, expected.data(), picture.data(), kWidth, kHeight);
        MP_StencilRenderVariation(painter->VariationIntensity(), kWidth, kHeight, expected.data(), expected.data());
        const QImage variation = painter->GetPixmap(0)->toImage();
        for (const QPoint& p : {QPoint(0, 0), QPoint(300, 400), QPoint(1199, 799), QPoint(640, 123)})
            EXPECT_EQ(variation.pixel(p), Converted(expected, kWidth, p.x(), p.y())) << p.x();
    });
}

TEST_F(StencilPainterWindow, LeavingIntoAChildKeepsTheMouseOverTheWindow)
{
    Shown([&] {
        painter->SetStencil(0, Record(0.4, 0.5, 0.03f, false, 0.6, 0.5));
        Set()->StencilAt(0)->TargetHandle().SetSelected(true);
        EnterWindow();
        ASSERT_TRUE(painter->IsMouseOverWindow());
        // The cursor is moved onto the view before the Leave arrives, so the painter finds it
        // still inside and keeps the mouse over the window.
        QCursor::setPos(painter->mapToGlobal(View()->geometry().center()));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(painter.get(), &leave);
        EXPECT_TRUE(painter->IsMouseOverWindow());

        // Only with the cursor really outside does Leave clear the flag.
        QCursor::setPos(painter->mapToGlobal(QPoint(-50, -50)));
        QCoreApplication::sendEvent(painter.get(), &leave);
        EXPECT_FALSE(painter->IsMouseOverWindow());
        // With the mouse away no outline is drawn: the view shows the display picture only.
        const QImage shown = View()->grab().toImage();
        // This is the rim of the selected target: its centre plus radius 0.03, both in view
        // pixels.
        const QPoint rim = View()->MapToWidget(QPointF(0.4, 0.5)).toPoint() + QPoint(int(View()->ToPixels(0.03f)), 0);
        const QImage display = painter->GetPixmap(0)->toImage();
        for (int dx = -2; dx <= 2; ++dx)
            EXPECT_NE(shown.pixel(rim + QPoint(dx, 0)) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_FALSE(display.isNull());
    });
}

}   // namespace
