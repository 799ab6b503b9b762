// The seams the image model reads: RAW loading options snapshot, runtime flags, start mode and the
// luminance-weight push of the options window.
#include "main_window_services.h"
#include "options_window_services.h"
#include "raw_load_options.h"
#include "runtime_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// With no provider installed, current() is expected to return the options window's default values,
// field by field.
TEST(RawLoadOptionsTest, WithoutWindowTheSnapshotHoldsTheWindowDefaults)
{
    // Precondition: no earlier test in this process may leave a provider installed, or every
    // default below would come from that provider.
    ASSERT_EQ(RawLoadOptionsProvider::instance(), nullptr);
    const RawLoadOptions o = RawLoadOptions::current();
    EXPECT_TRUE(o.jpgPreviewLuminance);
    EXPECT_TRUE(o.normalize);
    EXPECT_TRUE(o.optimize);
    EXPECT_FALSE(o.orientation);
    EXPECT_EQ(o.scalePercent, 100.0f);
    EXPECT_EQ(o.scaleFilterIndex, 4);
    EXPECT_FALSE(o.denoiseGroup);
    EXPECT_EQ(o.denoiseQuality, 0);
    EXPECT_EQ(o.denoiseSlider, 0.24242425f);
    EXPECT_TRUE(o.denoiseDark);
    EXPECT_FALSE(o.denoiseHotPixel);
    EXPECT_FALSE(o.optimizeGroup);
    EXPECT_TRUE(o.optimizeExposure);
    EXPECT_FALSE(o.optimizeDarkGrey);
    EXPECT_FALSE(o.whiteBalanceGroup);
    EXPECT_EQ(o.whiteBalanceTemperature, -1.0f);
    EXPECT_FALSE(o.colorspaceGroup);
    EXPECT_EQ(o.colorspaceIndex, 1);
    EXPECT_FALSE(o.alignmentGroup);
    EXPECT_FALSE(o.alignmentDisplacement || o.alignmentRotate || o.alignmentZoom || o.alignmentDetail ||
                 o.alignmentMicroDetails || o.alignmentGenetic || o.automaticCrop);
    EXPECT_EQ(o.interpolationIndex, 0);
    EXPECT_EQ(o.alignQuality, 1);
    EXPECT_FALSE(o.deGhostGroup);
    EXPECT_TRUE(o.useLocalMTB);
    EXPECT_EQ(o.deGhostIntensity, 0.5f);
    EXPECT_EQ(o.deGhostSharpness, 0.4949495f);
    // Under the defaults the alignment group and all its corrections are off, so alignment is not
    // wanted.
    EXPECT_FALSE(o.alignmentWanted());
}

// Sets only orientation, the alignment group and one correction, so the test can tell its snapshot
// from the defaults.
class FakeRawWindow : public RawLoadOptionsProvider
{
public:
    RawLoadOptions snapshot() const override
    {
        RawLoadOptions o;
        o.orientation = true;
        o.alignmentGroup = true;
        o.alignmentZoom = true;
        return o;
    }
};

TEST(RawLoadOptionsTest, InstalledWindowGivesItsSnapshot)
{
    FakeRawWindow window;
    // The provider is a local object, so it is removed again before the checks run. That keeps a
    // failing check from leaving a dangling pointer installed for later tests.
    RawLoadOptionsProvider::setInstance(&window);
    const RawLoadOptions o = RawLoadOptions::current();
    RawLoadOptionsProvider::setInstance(nullptr);
    EXPECT_TRUE(o.orientation);
    EXPECT_TRUE(o.alignmentWanted());
    // An unchecked group hides its corrections.
    RawLoadOptions p = o;
    p.alignmentGroup = false;
    EXPECT_FALSE(p.alignmentWanted());
    // Once the provider is removed, current() falls back to the defaults, where orientation is
    // off.
    EXPECT_FALSE(RawLoadOptions::current().orientation);
}

// Both flags are expected to start set. The writer thread clears them and the main thread reads
// them after join(), so the change must be seen across threads.
TEST(RuntimeStateTest, FlagsStartSetAndAreSharedAcrossThreads)
{
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(RuntimeState::IsRealTimeMode());
    std::thread writer([] {
        RuntimeState::SetPreviewMode(false);
        RuntimeState::SetRealTimeMode(false);
    });
    writer.join();
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    // Both flags are set back so that later tests in the same process still see them start set.
    RuntimeState::SetPreviewMode(true);
    RuntimeState::SetRealTimeMode(true);
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
}

// Overrides the start mode and source application, so the test can check that an override replaces
// the base defaults.
class StartModeWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
    QString startMode() const override { return "FILTER"; }
    QString sourceApplication() const override { return "Lightroom"; }
};

// Overrides only getStyleSheet and geometry, so startMode and sourceApplication come from
// MainWindowServices itself.
class MinimalWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
};

TEST(MainWindowServicesTest, StartModeAndSourceApplicationDefaultToEmpty)
{
    MinimalWindow minimal;
    EXPECT_TRUE(minimal.startMode().isEmpty());
    EXPECT_TRUE(minimal.sourceApplication().isEmpty());
    StartModeWindow filter;
    EXPECT_EQ(filter.startMode(), "FILTER");
    EXPECT_EQ(filter.sourceApplication(), "Lightroom");
}

class CountingOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
    // Counts the calls, so the test can see that a call through the base pointer reaches this
    // override.
    void ApplyLuminanceWeights() override { ++calls; }
    int calls = 0;
};

// Leaves ApplyLuminanceWeights as the base class has it.
class PlainOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
};

TEST(OptionsWindowServicesTest, ApplyLuminanceWeightsIsOverridableAndDefaultsToNothing)
{
    PlainOptions plain;
    plain.ApplyLuminanceWeights();   // the default does nothing and must be callable
    CountingOptions counting;
    // Calling through a base pointer proves that the call is dispatched virtually, not just found
    // by name on the derived type.
    OptionsWindowServices* base = &counting;
    base->ApplyLuminanceWeights();
    EXPECT_EQ(counting.calls, 1);
}

}  // namespace
