// The colour module's dialog: construction, the engine record, the skipped calculations, the update order's
// parts, the picking lock, aborting and closing, the keys and the display and histogram panels.

#include "cm_module_test_support.h"

#include "cm_update_flags.h"

#include "gui/color_element.h"
#include "gui/slider.h"
#include "helper/exceptions.h"

#include <QPushButton>
#include <QSignalSpy>

#include <cstring>

using namespace ColorModule;

namespace {

// Compares the result with the preview byte by byte, over the preview's sample count times two
// because both hold 16-bit samples. A result without data gives false before any memory is
// compared, and the result must hold at least as many samples as the preview.
bool SameAsPreview(CColorModule& dialog, const PreviewWindow& window)
{
    const Helper::CRGB48Buffer& result = dialog.GetResultBuffer();
    return result.Data() && std::memcmp(result.Data(), window.preview.data(), window.preview.size() * 2) == 0;
}

}   // namespace

// Construction alone gives one layer, already open, the pick widget disabled since no pick runs,
// and every panel tied to the module. The mask colour indices start at 0 for the pickable mask and
// 1 for the modified mask. Only the show sizes the buffers and runs the engine.
TEST_F(ColourModuleDialog, ConstructionAndFirstShow)
{
    testing::internal::CaptureStdout();
    CColorModule dialog(nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dialog.windowTitle(), "Farbmodul");
    ASSERT_EQ(dialog.GetColorControls()->GetLayerCount(), 1);
    EXPECT_EQ(dialog.GetColorControls()->GetOpenLayer(), 0);
    EXPECT_FALSE(dialog.GetPickWidget()->isEnabled());
    EXPECT_TRUE(dialog.GetImageControls()->HasModule());
    EXPECT_TRUE(dialog.GetRadarControls()->HasModule());
    EXPECT_TRUE(dialog.GetHistogrammControls()->HasModule());
    EXPECT_TRUE(dialog.GetDisplayControls()->HasModule());
    EXPECT_TRUE(dialog.GetPageControls()->HasModule());
    EXPECT_TRUE(dialog.GetColorControls()->HasModule());
    EXPECT_GE(dialog.width(), 1000);
    EXPECT_GE(dialog.height(), 700);
    EXPECT_TRUE(dialog.GetDisplayControls()->IsRealtime());
    EXPECT_EQ(dialog.GetDisplayControls()->GetPickableMaskColorIndex(), 0);
    EXPECT_EQ(dialog.GetDisplayControls()->GetModifiedMaskColorIndex(), 1);

    // Engine runs are counted from what the code prints, so the show and its queued events must
    // run inside the capture.
    StdoutCapture out;
    dialog.show();
    QApplication::processEvents();
    const std::string text = out.Stop();
    // Both buffers take the preview's size, 64 x 48, at the first show.
    EXPECT_EQ(dialog.GetResultBuffer().Size(), QSize(64, 48));
    EXPECT_EQ(dialog.GetMaskBuffer().Size(), QSize(64, 48));
    EXPECT_EQ(EngineRuns(text), 1);
    // The open layer is not active: the result is the preview.
    EXPECT_TRUE(SameAsPreview(dialog, m_window));
}

// With the preview cleared nothing may run: neither the first show nor an update with 0xFF reaches
// the engine, and the result, the mask and the display image all stay empty.
TEST_F(ColourModuleDialog, WithoutAPreviewNothingIsCalculated)
{
    m_window.Clear();
    StdoutCapture out;
    CColorModule dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    dialog.OnUpdate(0xFF);
    const std::string text = out.Stop();
    EXPECT_FALSE(dialog.GetResultBuffer().IsValid());
    EXPECT_EQ(dialog.GetMaskBuffer().Data(), nullptr);
    EXPECT_EQ(EngineRuns(text), 0);
    EXPECT_TRUE(dialog.GetImage()->GetDisplayImage().isNull());
}

// A request whose record equals the last one of its usage is skipped. Traced: the first all-layers
// result runs and its repeat is skipped (1, 1). Then result(0) and mask(0) both run on the first
// pass, because result(0) differs from the cached all-layers record and the mask cache is empty,
// and both are skipped on the second pass (2, 2).
TEST_F(ColourModuleDialog, EqualRequestsAreCalculatedOnce)
{
    CColorModule& dialog = ShowDialog();
    MakeRedToGreen(0);
    {
        StdoutCapture out;
        EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(-1, false)));
        EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(-1, false)));
        const std::string text = out.Stop();
        EXPECT_EQ(EngineRuns(text), 1);
        EXPECT_EQ(Skips(text), 1);
    }
    {
        // Result and mask keep their own caches.
        StdoutCapture out;
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(0, false)));
            EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(0, true)));
        }
        const std::string text = out.Stop();
        EXPECT_EQ(EngineRuns(text), 2);
        EXPECT_EQ(Skips(text), 2);
    }
    {
        // Another usage is never calculated.
        MP_CMEffectParams other = dialog.PrepareBaseData(-1, false);
        // A usage that is neither eRESULT nor eMASK is still answered with true, but it counts as
        // a skip and never reaches the engine.
        other.usage = 7;
        StdoutCapture out;
        EXPECT_TRUE(dialog.CalcImage(other));
        const std::string text = out.Stop();
        EXPECT_EQ(EngineRuns(text), 0);
        EXPECT_EQ(Skips(text), 1);
    }
}

// A record with zero size and null buffers is refused with false and does not enter the mask
// cache. The valid mask request after it still runs, the second refusal is again false, and only
// the last valid request is skipped, so refusals count neither as runs nor as skips.
TEST_F(ColourModuleDialog, ARefusedRecordLeavesTheCache)
{
    CColorModule& dialog = ShowDialog();
    MakeRedToGreen(0);
    MP_CMEffectParams refused = dialog.PrepareBaseData(-1, true);
    refused.width = refused.height = 0;
    refused.src = nullptr;
    refused.dst = nullptr;
    StdoutCapture out;
    EXPECT_FALSE(dialog.CalcImage(refused));
    // The mask cache is still empty: the valid request runs, and its twin is skipped.
    EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(-1, true)));
    EXPECT_FALSE(dialog.CalcImage(refused));
    EXPECT_TRUE(dialog.CalcImage(dialog.PrepareBaseData(-1, true)));
    const std::string text = out.Stop();
    EXPECT_EQ(EngineRuns(text), 1);
    EXPECT_EQ(Skips(text), 1);
}

// Hiding and showing again forces a calculation even though the preview keeps its pointer and
// size. With the open layer inactive, the new result is a copy of the changed preview.
TEST_F(ColourModuleDialog, ShowingAgainCalculatesAgain)
{
    CColorModule& dialog = ShowDialog();
    dialog.hide();
    // The preview changed in place, keeping its pointer and size.
    m_window.SetBands(64, 48);
    // Overwrites the first 300 samples (100 RGB pixels) so the new preview differs from the old
    // one.
    std::fill(m_window.preview.begin(), m_window.preview.begin() + 300, quint16(12345));
    StdoutCapture out;
    dialog.show();
    QApplication::processEvents();
    const std::string text = out.Stop();
    EXPECT_EQ(EngineRuns(text), 1);
    EXPECT_TRUE(SameAsPreview(dialog, m_window));
}

// Three layers, with layer 1 left inactive. The record takes each layer's settings into the slot
// of the same index, and its active flags are set only for active layers inside the counted range.
TEST_F(ColourModuleDialog, PrepareBaseDataTakesTheCountedActiveLayers)
{
    CColorModule& dialog = ShowDialog();
    List()->AddLayer();
    List()->AddLayer();
    MakeRedToGreen(0);
    MakeRedToGreen(2);
    List()->GetLayer(2)->GetData().Settings.fDstVal = 0.25f;
    List()->GetLayer(2)->GetData().Settings.bInvert = true;

    std::string text;
    {
        StdoutCapture out;
        const MP_CMEffectParams& all = dialog.PrepareBaseData(-1, false);
        text = out.Stop();
        // A count of -1 takes all layers: slots 0 and 2 are active, slot 1 is not, and slot 3,
        // past the last layer, is 0.
        EXPECT_EQ(all.usage, MP_CMEffectParams::eRESULT);
        EXPECT_EQ(all.active[0], 1);
        EXPECT_EQ(all.active[1], 0);
        EXPECT_EQ(all.active[2], 1);
        EXPECT_EQ(all.active[3], 0);
        const SLayerSettings& s = List()->GetLayer(2)->GetData().Settings;
        EXPECT_EQ(all.hueFrom[2], s.fSrcHueFrom);
        EXPECT_EQ(all.hueTo[2], s.fSrcHueTo);
        EXPECT_EQ(all.satFrom[2], s.fSrcSatFrom);
        EXPECT_EQ(all.value[2], s.fSrcVal);
        EXPECT_EQ(all.softness[2], s.fSoftness);
        EXPECT_EQ(all.invert[2], 1);
        EXPECT_EQ(all.invert[0], 0);
        EXPECT_EQ(all.dstVal[2], 0.25f);
        // The green target of MakeRedToGreen is stored as a hue of one third of the circle, 120 of
        // 360 degrees.
        EXPECT_EQ(all.dstHue[0], 1.0f / 3.0f);
        EXPECT_EQ(all.dstSatContrast[2], s.fDstSatContrast);
        EXPECT_EQ(all.width, 64);
        EXPECT_EQ(all.src, m_window.preview.data());
        EXPECT_EQ(all.dst, dialog.GetResultBuffer().Data());
    }
    EXPECT_NE(text.find("ColorModule::SData::PrepareBaseData() -> Data usage: eRESULT\n"), std::string::npos);
    EXPECT_NE(text.find("ColorModule::SData::PrepareBaseData() -> Using all layer.\n"), std::string::npos);

    {
        StdoutCapture out;
        // A count of 1 takes only layer 0, so slot 2 is cleared even though layer 2 is active.
        const MP_CMEffectParams& first = dialog.PrepareBaseData(1, false);
        text = out.Stop();
        EXPECT_EQ(first.active[0], 1);
        EXPECT_EQ(first.active[2], 0);
    }
    EXPECT_NE(text.find("ColorModule::SData::PrepareBaseData() -> Using first 1 layer.\n"), std::string::npos);

    {
        StdoutCapture out;
        // The mask usage writes into the mask buffer. A count of 2 covers layers 0 and 1, and
        // layer 1 is inactive, so only slot 0 is set.
        const MP_CMEffectParams& mask = dialog.PrepareBaseData(2, true);
        text = out.Stop();
        EXPECT_EQ(mask.usage, MP_CMEffectParams::eMASK);
        EXPECT_EQ(mask.dst, dialog.GetMaskBuffer().Data());
        EXPECT_EQ(mask.active[0], 1);
        EXPECT_EQ(mask.active[2], 0);
    }
    EXPECT_NE(text.find("-> Data usage: eMASK\n"), std::string::npos);
}

// Buffers of 32 x 24 against the 64 x 48 preview make PrepareBaseData throw. The record it leaves
// shows the order of its steps: the active flags were already filled, while the width and the
// source pointer were not yet set.
TEST_F(ColourModuleDialog, AMismatchedBufferThrowsBeforeTheEngineRuns)
{
    CColorModule& dialog = ShowDialog();
    MakeRedToGreen(0);
    dialog.GetResultBuffer().Create(QSize(32, 24));
    dialog.GetMaskBuffer().Create(QSize(32, 24));
    StdoutCapture out;
    EXPECT_THROW(dialog.PrepareBaseData(-1, false), Helper::CExceptionInvalidImageMetric);
    EXPECT_EQ(dialog.GetData().active[0], 1);
    EXPECT_EQ(dialog.GetData().width, 0);
    EXPECT_EQ(dialog.GetData().src, nullptr);
    // Inside the update the view reports it and goes on.
    List()->GetLayer(0)->GetData().bShowMask = true;
    // Inside OnUpdate the same exception is caught: it is printed under CImage::Update, the engine
    // never runs, and the exception does not leave the update.
    dialog.OnUpdate(115);
    const std::string text = out.Stop();
    EXPECT_EQ(EngineRuns(text), 0);
    EXPECT_NE(text.find("ColorModule::CImage::Update() -> "), std::string::npos);
}

// Each panel picture is rebuilt only by its own flag. Both buffers are turned white in place and a
// repaint changes neither picture. The radar flag turns the overview pixel opaque white but leaves
// the histogram alone, and only the histogram flag changes the graph.
TEST_F(ColourModuleDialog, UpdateRebuildsOverviewAndHistogramOnlyWhenAsked)
{
    CColorModule& dialog = ShowDialog();
    CRadarImage* radar = dialog.GetRadarControls()->GetRadarImage();
    CHistogrammImage* histogram = dialog.GetHistogrammControls()->GetHistogramImage();
    const QRgb radarBefore = radar->GetImage().pixel(2, 2);
    const QImage histogramBefore = histogram->GetImage().copy();
    ASSERT_FALSE(histogramBefore.isNull());

    // A new picture in the same buffers.
    std::fill(m_window.preview.begin(), m_window.preview.end(), quint16(65535));
    std::fill(dialog.GetResultBuffer().Data(), dialog.GetResultBuffer().Data() + 64 * 48 * 3, quint16(65535));
    testing::internal::CaptureStdout();
    dialog.OnUpdate(eUPDATE_REPAINT);
    EXPECT_EQ(radar->GetImage().pixel(2, 2), radarBefore);
    EXPECT_EQ(histogram->GetImage(), histogramBefore);
    dialog.OnUpdate(eUPDATE_RADAR);
    EXPECT_EQ(radar->GetImage().pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(histogram->GetImage(), histogramBefore);
    dialog.OnUpdate(eUPDATE_HISTOGRAM);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(histogram->GetImage(), histogramBefore);
}

// A 3000 x 2000 preview is large enough that the fitted view is not at 1:1. So the 1:1 button
// starts enabled and is disabled once the view reaches its 1:1 zoom, while the radar controls pass
// on no update.
TEST_F(ColourModuleDialog, ZoomControlsFollowTheView)
{
    m_window.SetBands(3000, 2000);
    CColorModule& dialog = ShowDialog();
    CRadarControls* radar = dialog.GetRadarControls();
    FlagRecorder flags(radar);
    testing::internal::CaptureStdout();
    dialog.OnUpdate(0);
    EXPECT_TRUE(radar->GetOneToOneButton()->isEnabled());
    View()->OnZoom1To1();
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(View()->GetZoom(), View()->GetZoomFor1To1(1.0f));
    EXPECT_FALSE(radar->GetOneToOneButton()->isEnabled());
    // The slider shows the position silently.
    EXPECT_NEAR(radar->GetZoomSlider()->GetFactor(), View()->GetZoomSliderPos(), 0.006);
    EXPECT_GT(radar->GetZoomSlider()->GetFactor(), 0.0f);
    EXPECT_TRUE(flags.flags.isEmpty());

    // Display controls: the real-time button shows the flag and its icon.
    QPushButton* realtime = dialog.GetDisplayControls()->GetRealtimeButton();
    // The real-time button starts checked, matching IsRealtime from construction. A click turns
    // off the dialog's flag and swaps the icon by name.
    EXPECT_TRUE(realtime->isChecked());
    EXPECT_EQ(realtime->icon().name(), "CM_Realtime_on");
    realtime->click();
    EXPECT_FALSE(dialog.IsRealtime());
    EXPECT_FALSE(realtime->isChecked());
    EXPECT_EQ(realtime->icon().name(), "CM_Realtime_off");
}

// Both kinds of pick lock the radar, histogram, display and page panels. The image controls stay
// usable, the pick widget turns on, and only a target pick shows the colour wheel.
TEST_F(ColourModuleDialog, PickingLocksThePanelsAndAbortEndsIt)
{
    CColorModule& dialog = ShowDialog();
    const QVector<QWidget*> locked = {dialog.GetRadarControls(), dialog.GetHistogrammControls(),
                                      dialog.GetDisplayControls(), dialog.GetPageControls()};
    struct SCase {
        const char* name;
        bool target;
    };
    for (const SCase& c : {SCase{"source", false}, SCase{"target", true}}) {
        SCOPED_TRACE(c.name);
        MakeRedToGreen(0);
        testing::internal::CaptureStdout();
        if (c.target)
            List()->OnSCPickDestinationColor();
        else
            List()->OnSCPickSourceColor();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(dialog.IsPicking());
        for (QWidget* panel : locked) EXPECT_FALSE(panel->isEnabled()) << panel->metaObject()->className();
        EXPECT_TRUE(dialog.GetImageControls()->isEnabled());
        EXPECT_TRUE(dialog.GetPickWidget()->isEnabled());
        EXPECT_EQ(View()->IsShowColorWheel(), c.target);

        // The pick widget's click aborts.
        StdoutCapture out;
        // Clicking the pick widget goes through OnAbort, which ends the pick and undoes the locks,
        // the widget and the wheel. The printed name is matched exactly as the code prints it.
        dialog.GetPickWidget()->click();
        const std::string text = out.Stop();
        EXPECT_NE(text.find("CColorModule;:OnAbort()\n"), std::string::npos);
        EXPECT_FALSE(dialog.IsPicking());
        for (QWidget* panel : locked) EXPECT_TRUE(panel->isEnabled()) << panel->metaObject()->className();
        EXPECT_FALSE(dialog.GetPickWidget()->isEnabled());
        EXPECT_FALSE(View()->IsShowColorWheel());
    }
}

// ScopedModal replaces the modal loop of Show with the lambda, which gets the dialog widget and
// returns its result. A pick started while shown is ended by the reject, which also leaves no
// override cursor; the close button on the page panel accepts.
TEST_F(ColourModuleDialog, RejectEndsThePickAndCloseAccepts)
{
    testing::internal::CaptureStdout();
    CColorModule dialog(nullptr);
    bool pickedWhileShown = false;
    GUI::CDialog::EResult rejected;
    {
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            d->show();
            QApplication::processEvents();
            dialog.GetColorControls()->OnSCPickSourceColor();
            pickedWhileShown = dialog.IsPicking();
            d->reject();
            return d->result();
        });
        rejected = dialog.Show();
    }
    EXPECT_TRUE(pickedWhileShown);
    EXPECT_EQ(rejected, GUI::CDialog::eREJECTED);
    EXPECT_FALSE(dialog.IsPicking());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    GUI::CDialog::EResult accepted;
    {
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            d->show();
            dialog.GetPageControls()->GetCloseButton()->click();
            return d->result();
        });
        accepted = dialog.Show();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(accepted, GUI::CDialog::eACCEPTED);
}

// Shortcuts reach the dialog only when its window is active, hence the activation and the wait.
// Ctrl+N adds layer 1 and Ctrl+2 toggles that layer's open state. A second Ctrl+2 is pressed only
// if the first one closed it, so layer 1 ends open. P then starts a source pick in the open layer.
TEST_F(ColourModuleDialog, Keys)
{
    CColorModule& dialog = ShowDialog();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    testing::internal::CaptureStdout();
    QTest::keyClick(&dialog, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(List()->GetLayerCount(), 2);
    ASSERT_NE(List()->GetLayer(1), nullptr);
    const bool wasOpen = List()->GetLayer(1)->IsOpen();
    QTest::keyClick(&dialog, Qt::Key_2, Qt::ControlModifier);
    EXPECT_NE(List()->GetLayer(1)->IsOpen(), wasOpen);
    if (!List()->GetLayer(1)->IsOpen()) QTest::keyClick(&dialog, Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(List()->GetOpenLayer(), 1);
    QTest::keyClick(&dialog, Qt::Key_P);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(List()->GetSrcPickLayer(), 1);
}

// Modified-mask indices 1 to 7 have their own colours, while 0, 8 and -1 all give white. The
// pickable mask is white only for index 1 and black otherwise.
TEST_F(ColourModuleDialog, DisplayControlsColoursAndSignals)
{
    struct SCase {
        int index;
        QColor colour;
    };
    const SCase modified[] = {{0, QColor(255, 255, 255)}, {1, QColor(255, 32, 32)}, {2, QColor(255, 165, 32)},
                              {3, QColor(224, 224, 32)},  {4, QColor(32, 192, 32)}, {5, QColor(48, 224, 224)},
                              {6, QColor(64, 64, 255)},   {7, QColor(192, 32, 192)}, {8, QColor(255, 255, 255)},
                              {-1, QColor(255, 255, 255)}};
    for (const SCase& c : modified) EXPECT_EQ(CDisplayControls::ModifiedMaskColor(c.index), c.colour) << c.index;
    EXPECT_EQ(CDisplayControls::PickableMaskColor(0), QColor(0, 0, 0));
    EXPECT_EQ(CDisplayControls::PickableMaskColor(1), QColor(255, 255, 255));
    EXPECT_EQ(CDisplayControls::PickableMaskColor(5), QColor(0, 0, 0));

    ScopedResolver style;
    CDisplayControls controls(nullptr, nullptr);
    FlagRecorder flags(&controls);
    // Choosing the index already set, 1 from construction, emits nothing; a new index emits one
    // update with 64.
    controls.OnMMColorChanged(1);
    EXPECT_TRUE(flags.flags.isEmpty());
    controls.OnMMColorChanged(4);
    EXPECT_EQ(flags.flags, QVector<uint>({64}));
    EXPECT_EQ(controls.GetModifiedMaskColor(), QColor(32, 192, 32));
    flags.Clear();
    controls.OnPMColorChanged(true);
    // The second equal call is ignored, so two calls record a single 64.
    controls.OnPMColorChanged(true);
    EXPECT_EQ(flags.flags, QVector<uint>({64}));
    EXPECT_EQ(controls.GetPickableMaskColor(), QColor(255, 255, 255));
    flags.Clear();
    // Switching real time off emits one update with 0.
    controls.OnRealtimeUpdate(false);
    EXPECT_EQ(flags.flags, QVector<uint>({0}));
    EXPECT_FALSE(controls.IsRealtime());
    // A click on a colour button takes its colour; the refresh's echo of the checked button changes nothing.
    flags.Clear();
    controls.GetModifiedMaskButton(6)->click();
    EXPECT_EQ(controls.GetModifiedMaskColorIndex(), 6);
    EXPECT_EQ(flags.flags, QVector<uint>({64}));
    flags.Clear();
    // After Refresh, button 6 and the pickable button stay checked, matching modified index 6 and
    // the white pickable colour chosen above.
    controls.Refresh(0);
    EXPECT_TRUE(controls.GetModifiedMaskButton(6)->isChecked());
    EXPECT_TRUE(controls.GetPickableMaskButton()->isChecked());
    EXPECT_TRUE(flags.flags.isEmpty());
    // Without a dialog the panel is never locked.
    EXPECT_TRUE(controls.isEnabled());
}

// The three colour elements follow the mouse. Inside the image each is enabled with the given
// colour; outside, each is disabled and reset to black, whatever colour is passed.
TEST_F(ColourModuleDialog, HistogramControlsShowTheColourUnderTheMouse)
{
    ScopedResolver style;
    CHistogrammControls controls(nullptr, nullptr);
    const QColor colour(200, 100, 50);
    controls.OnSetMouseColor(true, colour);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_TRUE(controls.GetColorElement(kind)->isEnabled());
        EXPECT_EQ(controls.GetColorElement(kind)->GetColor(), colour);
    }
    controls.OnSetMouseColor(false, colour);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_FALSE(controls.GetColorElement(kind)->isEnabled());
        EXPECT_EQ(controls.GetColorElement(kind)->GetColor(), QColor(0, 0, 0));
    }
}
