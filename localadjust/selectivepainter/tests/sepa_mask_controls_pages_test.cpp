// The composite and texture pages of the mask panel: building, the control states, the value slots, loading,
// mirroring and clearing the composite image, choosing the texture, its quality and the perspective pick.

#include "selective_painter_test_support.h"
#include "sepa_texture_test_support.h"

#include "sepa_image.h"
#include "sepa_mask_controls.h"
#include "sepa_thumbnail.h"
#include "sepa_type_control_stack.h"

#include "common/message_answer_hook.h"
#include "gui/combo_box.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSpacerItem>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace sepa_test;

namespace {

// Masks given as (type, slot). Composite slot 2 goes with image buffer 2, which the load and turn
// tests inspect.
const CSePa_MaskDescription kComposite0(1, 0);
const CSePa_MaskDescription kComposite2(1, 2);
const CSePa_MaskDescription kTexture0(2, 0);
// Texture index used by the texture tests; ColourSlot makes it a plain colour where a test needs
// one.
constexpr int kSlot = 805;
// The path the fake window's file dialog answers unless a test changes it.
const QString kPath = QStringLiteral("/pictures/sky.png");

QString Tooltip(const char* key)
{
    // Expected tooltip markup: the key wrapped in an H4 paragraph, followed by an empty paragraph.
    return QStringLiteral("<H4><p>") + QString::fromLatin1(key) + QStringLiteral("</p></H4><p></p>");
}

// The texts of a slider's labels: minimum, maximum, caption.
QStringList Labels(const GUI::CSlider* slider)
{
    QStringList texts;
    // Labels without text are skipped, so a slider yields its minimum, maximum and caption texts
    // in child order.
    for (const QLabel* label : slider->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

// The image container with a mirror and flip that fail, as a failing allocation would make them.
class FailingImages : public CSePa_ImageContainer
{
public:
    FailingImages() : CSePa_ImageContainer(nullptr) {}

protected:
    // Both transforms throw instead of returning false, so the panel's handling of a thrown
    // allocation failure is exercised.
    bool tPerformMirror(quint32, TSePa_ImageBuffer&) override { throw std::bad_alloc(); }
    bool tPerformFlip(quint32, TSePa_ImageBuffer&) override { throw std::bad_alloc(); }
};

struct Boxes
{
    Boxes()
        : scoped([this](const MessageBoxRequest& r) {
              requests.push_back(r);
              return answer;
          })
    {
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::vector<MessageBoxRequest> requests;
    MessageAnswerHook::Scoped scoped;
};

class SePaMaskPagesTest : public SePaPanelFixture
{
protected:
    void SetUp() override
    {
        SePaPanelFixture::SetUp();
        // The fake file dialog answers kPath by default.
        window.fileName = kPath;
    }

    // Shows the page of type and selects the mask, active unless asked otherwise.
    void Choose(const CSePa_MaskDescription& d, bool active = true)
    {
        // The active flag is set before the page is shown, since the page's enabled states are
        // read from it.
        masks.GetBuffer(d)->GetParam()->bActive = active;
        {
            StdoutCapture quiet;
            // OnTypeSelected shows the type's page; Select then picks the mask on it.
            panel->OnTypeSelected(d.type);
        }
        Select(d);
    }
    void Refresh(quint32 flags = 0)
    {
        StdoutCapture quiet;
        // Update runs with the given flags, then any SigUpdate it caused is forgotten, so later
        // checks see only new signals.
        panel->Update(flags);
        updates.clear();
    }
    SSePa_TypeParam& P(const CSePa_MaskDescription& d) { return *masks.GetParam(d); }
    TSePa_ImageBuffer& Image(int i) { return *images.GetBuffer(i); }
    // A different colour in every pixel of image i, marked as loaded.
    void Gradient(int i)
    {
        TSePa_ImageBuffer& image = Image(i);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                // Each pixel has three quint16 channels, so pixel (x, y) starts at sample (y *
                // width + x) * 3.
                quint16* p = image.Data() + (std::size_t(y) * std::size_t(image.Width()) + std::size_t(x)) * 3;
                // Red carries x, green carries y and blue the image number. At 64 x 48 the largest
                // red is 63 * 1000 + 3 = 63003, still below 65535.
                p[0] = quint16(x * 1000 + i);
                p[1] = quint16(y * 1000 + i);
                p[2] = quint16(i * 100);
            }
        // Marked occupied so the image counts as holding a picture.
        image.GetParam()->bOccupied = true;
    }
    // Loads the fake loader's picture into the selected composite mask through the thumbnail.
    void LoadThroughThumbnail()
    {
        StdoutCapture quiet;
        // A thumbnail click opens the fake file dialog and loads kPath into the selected composite
        // mask.
        panel->COM_OnImageClicked();
        updates.clear();
    }
};

// ---- Composite page: building and states --------------------------------------------------------------------

TEST_F(SePaMaskPagesTest, CompositePageIsBuiltInOrder)
{
    Choose(kComposite2);
    CSePa_Thumbnail* thumbnail = panel->CompositeThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->size(), QSize(202, 151));
    EXPECT_EQ(thumbnail->RenderedMode(), CSePa_Thumbnail::eCheckerboard);
    EXPECT_EQ(thumbnail->toolTip(), Tooltip("tooltip Selective Painter Window Composite Image Selector"));

    struct ButtonCase {
        GUI::CPushButton* button;
        const char* tooltip;
        bool checkable;
    };
    // Tiling and auto aspect are toggles; mirror and flip are plain buttons. All are 26 x 26 and
    // start unchecked.
    for (const ButtonCase& c : {
             ButtonCase{panel->TilingButton(), "tooltip Selective Painter Window Composite Image Tiling", true},
             ButtonCase{panel->AutoAspectButton(), "tooltip Selective Painter Window Composite Image Auto Aspect", true},
             ButtonCase{panel->MirrorButton(), "tooltip Selective Painter Window Composite Image Flip Horizontally", false},
             ButtonCase{panel->FlipButton(), "tooltip Selective Painter Window Composite Image Flip Vertically", false}}) {
        SCOPED_TRACE(c.tooltip);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->size(), QSize(26, 26));
        EXPECT_EQ(c.button->isCheckable(), c.checkable);
        EXPECT_FALSE(c.button->isChecked());
        EXPECT_EQ(c.button->toolTip(), Tooltip(c.tooltip));
    }
    // One row: tiling, auto aspect, 13 pixels, mirror, flip.
    const int y = panel->TilingButton()->y();
    // The four buttons share a row and the two pairs have equal inner spacing; between the pairs
    // there is at least one button width plus 13.
    EXPECT_EQ(panel->MirrorButton()->y(), y);
    EXPECT_EQ(panel->AutoAspectButton()->x() - panel->TilingButton()->x(), panel->FlipButton()->x() - panel->MirrorButton()->x());
    EXPECT_GE(panel->MirrorButton()->x() - panel->AutoAspectButton()->x(), 26 + 13);

    struct SliderCase {
        int row;
        const char* caption;
        const char* tooltip;
    };
    const std::vector<SliderCase> sliders = {
        {CSePa_MaskControls::kComAspect, "Aspect", "tooltip Selective Painter Window Composite Image Aspect"},
        {CSePa_MaskControls::kComZoom, "Zoom", "tooltip Selective Painter Window Composite Image Zoom"},
        {CSePa_MaskControls::kComScrollH, "Scroll horizontal", "tooltip Selective Painter Window Composite Image Scroll Horizontal"},
        {CSePa_MaskControls::kComScrollV, "Scroll vertical", "tooltip Selective Painter Window Composite Image Scroll Vertical"},
        {CSePa_MaskControls::kComLuminance, "Luminance", "tooltip Selective Painter Window Composite Image Luminance"},
    };
    int previousTop = panel->TilingButton()->y();
    // Each slider lies below the previous one, starting below the button row.
    for (const SliderCase& c : sliders) {
        SCOPED_TRACE(c.caption);
        GUI::CSlider* slider = panel->CompositeSlider(c.row);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(Labels(slider), (QStringList{"-", "+", c.caption}));
        EXPECT_EQ(slider->toolTip(), Tooltip(c.tooltip));
        // Every composite slider defaults to 50.
        EXPECT_EQ(slider->GetSlider()->GetDefault(), 50);
        EXPECT_EQ(slider->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        EXPECT_EQ(slider->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
        EXPECT_TRUE(slider->GetSlider()->styleSheet().contains(
            "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3f3f3f, stop:1 #bfbfbf)"));
        EXPECT_GT(slider->y(), previousTop);
        previousTop = slider->y();
    }
    // The defaults button closes the page after 20 pixels.
    QVBoxLayout* page = panel->TypePageLayout(1);
    ASSERT_GE(page->count(), 3);
    // The 20-pixel spacer is second to last, and the defaults button follows it below the last
    // slider.
    QSpacerItem* gap = page->itemAt(page->count() - 2)->spacerItem();
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->sizeHint().height(), 20);
    ASSERT_NE(panel->CompositeDefaultsButton(), nullptr);
    EXPECT_GT(panel->CompositeDefaultsButton()->y(), previousTop);
    // The thumbnail heads the page, centred horizontally.
    EXPECT_EQ(page->itemAt(0)->widget(), thumbnail);
    EXPECT_EQ(page->itemAt(0)->alignment(), Qt::AlignHCenter);
}

TEST_F(SePaMaskPagesTest, CompositeControlStatesFollowTheRecord)
{
    struct Case {
        const char* name;
        bool active, image, autoAspect;
        float zoom;
        bool thumbnail, controls, aspect, defaults;
    };
    // Without an image every control except the thumbnail is off. The aspect slider is off with
    // auto aspect. Defaults is on only when a relative value differs from its default, here zoom
    // 0.7 against 0.5. An inactive mask disables everything.
    const Case cases[] = {
        {"no image path", true, false, false, 0.5f, true, false, false, false},
        {"image loaded, defaults", true, true, false, 0.5f, true, true, true, false},
        {"auto aspect", true, true, true, 0.5f, true, true, false, false},
        {"zoom 0.7", true, true, false, 0.7f, true, true, true, true},
        {"mask inactive", false, true, false, 0.7f, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(kComposite2, c.active);
        SSePa_TypeParam& p = P(kComposite2);
        // Reset first, so each case starts from a clean record.
        p.Reset();
        if (c.image) {
            // Loader result 0 makes LoadImage succeed and set the record's path.
            window.rgbResult = 0;
            {
                StdoutCapture quiet;
                ASSERT_TRUE(panel->LoadImage());
            }
        }
        p.bCOM_AutoAspect = c.autoAspect;
        p.fCOM_ZoomRel = c.zoom;
        // Flag 16 makes the panel read the record and its image again.
        Refresh(16);
        EXPECT_EQ(panel->CompositeThumbnail()->isEnabled(), c.thumbnail);
        for (int row : {CSePa_MaskControls::kComZoom, CSePa_MaskControls::kComScrollH, CSePa_MaskControls::kComScrollV,
                        CSePa_MaskControls::kComLuminance})
            EXPECT_EQ(panel->CompositeSlider(row)->isEnabled(), c.controls) << row;
        for (GUI::CPushButton* b : {panel->TilingButton(), panel->AutoAspectButton(), panel->MirrorButton(), panel->FlipButton()})
            EXPECT_EQ(b->isEnabled(), c.controls) << b->toolTip().toStdString();
        EXPECT_EQ(panel->CompositeSlider(CSePa_MaskControls::kComAspect)->isEnabled(), c.aspect);
        EXPECT_EQ(panel->CompositeDefaultsButton()->isEnabled(), c.defaults);
        EXPECT_EQ(panel->AutoAspectButton()->isChecked(), c.autoAspect);
        EXPECT_NEAR(panel->CompositeSlider(CSePa_MaskControls::kComZoom)->GetFactor(), c.zoom, 1e-6);
    }
}

TEST_F(SePaMaskPagesTest, CompositeValueSlotsStoreAndRecalculate)
{
    Choose(kComposite2);
    // The composite sliders are enabled only with an image, so one is loaded first.
    LoadThroughThumbnail();
    struct Case {
        int row;
        // Pointer to the float member that this slider row must write.
        float SSePa_TypeParam::*field;
    };
    for (const Case& c : {Case{CSePa_MaskControls::kComAspect, &SSePa_TypeParam::fCOM_AspectRel},
                          Case{CSePa_MaskControls::kComZoom, &SSePa_TypeParam::fCOM_ZoomRel},
                          Case{CSePa_MaskControls::kComScrollH, &SSePa_TypeParam::fCOM_ScrollHRel},
                          Case{CSePa_MaskControls::kComScrollV, &SSePa_TypeParam::fCOM_ScrollVRel},
                          Case{CSePa_MaskControls::kComLuminance, &SSePa_TypeParam::fCOM_LuminanceRel}}) {
        SCOPED_TRACE(c.row);
        // Snapshot taken to show that only this slider's field changes.
        const SSePa_TypeParam before = P(kComposite2);
        Poison();
        {
            StdoutCapture quiet;
            // Setting the factor fires the slider's slot, which stores the value, recalculates and
            // emits SigUpdate with flags 1.
            panel->CompositeSlider(c.row)->SetFactor(0.7f, false);
        }
        EXPECT_FLOAT_EQ(P(kComposite2).*c.field, 0.7f);
        for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i)
            if (&P(kComposite2).Rel(i) != &(P(kComposite2).*c.field)) {
                EXPECT_EQ(P(kComposite2).Rel(i), before.Rel(i)) << i;
            }
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
        updates.clear();
        // The record is read back into the slider without a signal.
        P(kComposite2).*c.field = 0.2f;
        {
            StdoutCapture quiet;
            // Update(0) pushes the record into the slider without emitting SigUpdate.
            panel->Update(0);
        }
        EXPECT_NEAR(panel->CompositeSlider(c.row)->GetFactor(), 0.2f, 1e-6);
        EXPECT_TRUE(updates.empty());
        updates.clear();
    }

    for (bool autoAspect : {false, true}) {
        // Tiling first, then auto aspect: a click checks the button, sets the record's flag and
        // recalculates.
        GUI::CPushButton* button = autoAspect ? panel->AutoAspectButton() : panel->TilingButton();
        Poison();
        {
            StdoutCapture quiet;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(autoAspect ? P(kComposite2).bCOM_AutoAspect : P(kComposite2).bCOM_Tiling);
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
        updates.clear();
        (autoAspect ? P(kComposite2).bCOM_AutoAspect : P(kComposite2).bCOM_Tiling) = false;
        Refresh();
        EXPECT_FALSE(button->isChecked());
    }
}

// ---- Composite page: the image -------------------------------------------------------------------------------

TEST_F(SePaMaskPagesTest, LoadingTheCompositeImage)
{
    struct Case {
        const char* name;
        bool texture;
        QString answer;
        int loader;
        bool result;
        const char* log;
    };
    // Each case gives the mask shown, the dialog's answer, the loader result, whether the load
    // succeeds and the expected log line. A cancel or a texture mask expects no line.
    const Case cases[] = {
        {"loaded", false, kPath, 0, true, "CSePa_MaskControls::LoadImage() -> Size: 100 / 50   File: /pictures/sky.png\n"},
        {"cancelled", false, QString(), 0, false, nullptr},
        {"not an image", false, kPath, -1, false, "CSePa_MaskControls::LoadImage() -> MP_OUTOFMEMORY\n"},
        {"no path", false, kPath, -8, false, "CSePa_MaskControls::LoadImage() -> MP_NOPATH\n"},
        {"no target", false, kPath, -2, false, "CSePa_MaskControls::LoadImage() -> MP_ZEROPOINTER\n"},
        {"no size", false, kPath, -7, false, "CSePa_MaskControls::LoadImage() -> MP_NORESOLUTION\n"},
        {"other", false, kPath, -3, false, "CSePa_MaskControls::LoadImage() -> ___UNKNOWN___\n"},
        {"texture mask", true, kPath, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four images go back to the checkerboard and unoccupied, so each case starts as if
        // nothing had been loaded.
        for (int i = 0; i < 4; ++i) {
            Image(i).SetCheckerboard();
            Image(i).GetParam()->bOccupied = false;
        }
        P(kComposite2).Reset();
        Choose(c.texture ? kTexture0 : kComposite2);
        window.fileName = c.answer;
        window.rgbResult = c.loader;
        // The fake window's counters are reset per case.
        window.fileDialogs = 0;
        window.rgbLoads.clear();
        const std::vector<quint16> before = Samples(Image(2));
        std::string log;
        {
            StdoutCapture out;
            panel->COM_OnImageClicked();
            log = out.text();
        }
        // A texture mask never opens the dialog; any composite case opens it once, even when it is
        // cancelled.
        EXPECT_EQ(window.fileDialogs, c.texture ? 0 : 1);
        const SSePa_TypeParam& p = P(kComposite2);
        if (c.result) {
            EXPECT_EQ(window.rgbLoads, QStringList{kPath});
            EXPECT_TRUE(window.rgbProgress);
            EXPECT_EQ(p.strCOM_ImagePath, kPath);
            // The record keeps the source size of 100 x 50, while image 2 holds a 64 x 48 version
            // of it.
            EXPECT_EQ(p.iCOM_OriginalWidth, 100);
            EXPECT_EQ(p.iCOM_OriginalHeight, 50);
            ASSERT_EQ(Image(2).Size(), QSize(64, 48));
            // Columns 0 to 31 read red and columns 32 to 63 read blue, in both the top and the
            // bottom row.
            EXPECT_EQ(PixelAt(Image(2), 0, 0), (Rgb{65535, 0, 0}));
            EXPECT_EQ(PixelAt(Image(2), 31, 47), (Rgb{65535, 0, 0}));
            EXPECT_EQ(PixelAt(Image(2), 32, 0), (Rgb{0, 0, 65535}));
            EXPECT_EQ(PixelAt(Image(2), 63, 47), (Rgb{0, 0, 65535}));
            EXPECT_TRUE(Image(2).GetParam()->bOccupied);
            EXPECT_EQ(updates, std::vector<quint32>{17});
            EXPECT_EQ(panel->CompositeThumbnail()->RenderedMode(), CSePa_Thumbnail::eImage);
            // The thumbnail's content points at image 2's own samples.
            EXPECT_EQ(panel->CompositeContent().image.m_pData, Image(2).Data());
        } else {
            // A failed load leaves the record as it was: no path names an image that is not there.
            EXPECT_TRUE(p.strCOM_ImagePath.isEmpty());
            EXPECT_EQ(p.iCOM_OriginalWidth, 0);
            EXPECT_EQ(p.iCOM_OriginalHeight, 0);
            EXPECT_EQ(Samples(Image(2)), before);
            EXPECT_FALSE(Image(2).GetParam()->bOccupied);
            EXPECT_TRUE(updates.empty());
            EXPECT_EQ(panel->CompositeThumbnail()->RenderedMode(), CSePa_Thumbnail::eCheckerboard);
        }
        // Where no line is expected, no LoadImage log may appear at all.
        if (c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("LoadImage()"), std::string::npos) << log;
        }
        updates.clear();
    }
    // A failed load after a good one keeps the loaded image and its record.
    Choose(kComposite2);
    // A good load, followed by a failing one with another file name.
    window.rgbResult = 0;
    LoadThroughThumbnail();
    const std::vector<quint16> loaded = Samples(Image(2));
    window.fileName = QStringLiteral("/pictures/broken.txt");
    window.rgbResult = -1;
    {
        StdoutCapture quiet;
        EXPECT_FALSE(panel->LoadImage());
    }
    EXPECT_EQ(P(kComposite2).strCOM_ImagePath, kPath);
    EXPECT_EQ(Samples(Image(2)), loaded);
    EXPECT_TRUE(Image(2).GetParam()->bOccupied);
}

TEST_F(SePaMaskPagesTest, MirrorAndFlipTurnTheSelectedImageOnly)
{
    Choose(kComposite2);
    // Distinct pixels in all four images, so any turned pixel or any touched neighbouring image
    // shows up.
    for (int i = 0; i < 4; ++i) Gradient(i);
    // A path marks the record as having an image, which enables the mirror and flip buttons.
    P(kComposite2).strCOM_ImagePath = kPath;
    Refresh();
    const std::vector<quint16> others[] = {Samples(Image(0)), Samples(Image(1)), Samples(Image(3))};
    const std::vector<quint16> original = Samples(Image(2));
    // A reference to image 2 itself, so reads after the click see the turned samples.
    const Helper::CRGB48Buffer& image = Image(2);

    struct Case {
        bool mirror;
        const char* log;
    };
    for (const Case& c : {Case{true, "CSePa_MaskControls::COM_OnImageFlipX()\n"},
                          Case{false, "CSePa_MaskControls::COM_OnImageFlipY()\n"}}) {
        SCOPED_TRACE(c.log);
        std::vector<Rgb> expected;
        // The expected result comes from the current pixels: mirror maps x to 63 - x and flip maps
        // y to 47 - y.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) expected.push_back(PixelAt(image, c.mirror ? 63 - x : x, c.mirror ? y : 47 - y));
        Poison();
        std::string log;
        {
            StdoutCapture out;
            QTest::mouseClick(c.mirror ? panel->MirrorButton() : panel->FlipButton(), Qt::LeftButton);
            log = out.text();
        }
        EXPECT_NE(log.find(c.log), std::string::npos);
        std::vector<Rgb> turned;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) turned.push_back(PixelAt(image, x, y));
        EXPECT_EQ(turned, expected);
        EXPECT_EQ(Samples(Image(0)), others[0]);
        EXPECT_EQ(Samples(Image(1)), others[1]);
        EXPECT_EQ(Samples(Image(3)), others[2]);
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{17});
        updates.clear();
        {
            StdoutCapture quiet;
            // A second turn in the same direction must give back the original samples.
            c.mirror ? panel->COM_OnImageFlipX() : panel->COM_OnImageFlipY();
        }
        EXPECT_EQ(Samples(Image(2)), original) << "twice restores the image";
        updates.clear();
    }

    // A container that is not created turns nothing, and the slot still recalculates.
    {
        StdoutCapture quiet;
        // With the image container destroyed, the turn has nothing to work on, but the slot still
        // emits SigUpdate with 17.
        images.Destroy();
        panel->COM_OnImageFlipX();
    }
    EXPECT_EQ(updates, std::vector<quint32>{17});
    updates.clear();

    // A failing transform is shown to the user and nothing is recalculated.
    FailingImages failing;
    {
        StdoutCapture quiet;
        failing.Create(QSize(64, 48));
    }
    // The host now hands out the failing container; it is restored at the end so the fixture's
    // teardown sees the real one.
    host.imageContainer = &failing;
    for (bool mirror : {true, false}) {
        // A fresh Boxes for each turn, so each throw must produce exactly one critical error box
        // and no update.
        Boxes boxes;
        {
            StdoutCapture quiet;
            mirror ? panel->COM_OnImageFlipX() : panel->COM_OnImageFlipY();
        }
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].title, QString("Critical Error"));
        EXPECT_TRUE(updates.empty());
    }
    host.imageContainer = &images;
}

TEST_F(SePaMaskPagesTest, RemovingACompositeMaskClearsItsImage)
{
    Choose(kComposite2);
    LoadThroughThumbnail();
    ASSERT_EQ(panel->CompositeThumbnail()->RenderedMode(), CSePa_Thumbnail::eImage);
    // Boxes answers Yes to the removal question.
    Boxes boxes;
    std::string log;
    {
        StdoutCapture out;
        panel->OnRemove();
        log = out.text();
    }
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_NE(log.find("CSePa_MaskControls::RemoveImage()\n"), std::string::npos);
    // Image 2 is back to the checkerboard, compared sample by sample with a freshly made one, and
    // the record loses its path and size.
    EXPECT_EQ(PixelAt(Image(2), 0, 0), (Rgb{22616, 22616, 22616}));
    Helper::CRGB48Buffer checker;
    checker.Create(QSize(64, 48));
    ASSERT_TRUE(checker.SetCheckerboard());
    EXPECT_EQ(std::vector<quint16>(Image(2).Data(), Image(2).Data() + 64 * 48 * 3),
              std::vector<quint16>(checker.Data(), checker.Data() + 64 * 48 * 3));
    EXPECT_TRUE(P(kComposite2).strCOM_ImagePath.isEmpty());
    EXPECT_EQ(P(kComposite2).iCOM_OriginalWidth, 0);
    EXPECT_EQ(P(kComposite2).iCOM_OriginalHeight, 0);
    EXPECT_EQ(panel->CompositeThumbnail()->RenderedMode(), CSePa_Thumbnail::eCheckerboard);
    EXPECT_FALSE(panel->CompositeContent().image.IsValid());
}

TEST_F(SePaMaskPagesTest, CompositeThumbnailRendersOnlyAfterAChange)
{
    Choose(kComposite2);
    LoadThroughThumbnail();
    // The icon's cache key changes only when the thumbnail renders again.
    const auto key = [&] { return panel->CompositeThumbnail()->icon().cacheKey(); };
    std::string log;
    {
        StdoutCapture out;
        // UpdateImageParam hands image 2's samples and its 64 x 48 size to the thumbnail's
        // content.
        panel->UpdateImageParam();
        log = out.text();
    }
    EXPECT_NE(log.find("CSePa_MaskControls::UpdateImageParam()\n"), std::string::npos);
    const Helper::SImageView& view = panel->CompositeContent().image;
    EXPECT_EQ(view.m_pData, Image(2).Data());
    EXPECT_EQ(view.m_iWidth, 64);
    EXPECT_EQ(view.m_iHeight, 48);

    Refresh(16);
    qint64 last = key();
    // Flags 0 and 1 keep the icon; only 16 renders it again.
    for (quint32 flags : {0u, 1u, 0u}) {
        Refresh(flags);
        EXPECT_EQ(key(), last) << flags;
    }
    Refresh(16);
    EXPECT_NE(key(), last) << "flag 16 reads the image again";
    last = key();
    Refresh(1);
    EXPECT_EQ(key(), last);

    // Another type's record has no composite content.
    Choose(kTexture0);
    {
        StdoutCapture out;
        // For a texture mask it logs nothing and leaves the composite content invalid.
        panel->UpdateImageParam();
        log = out.text();
    }
    EXPECT_EQ(log.find("UpdateImageParam()"), std::string::npos);
    EXPECT_FALSE(panel->CompositeContent().image.IsValid());
}

// ---- Texture page: building -------------------------------------------------------------------------------------

TEST_F(SePaMaskPagesTest, TexturePageIsBuiltInOrder)
{
    Choose(kTexture0);
    // Pending events are run before the widgets are inspected.
    QCoreApplication::processEvents();
    CSePa_Thumbnail* thumbnail = panel->TextureThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    // A square 151 x 151 thumbnail, unlike the 202 x 151 composite one.
    EXPECT_EQ(thumbnail->size(), QSize(151, 151));
    EXPECT_EQ(thumbnail->RenderedMode(), CSePa_Thumbnail::eCheckerboard);
    EXPECT_EQ(thumbnail->toolTip(), Tooltip("tooltip Selective Painter Window Texture Selector"));

    GUI::CComboBox* quality = panel->QualitySelector();
    EXPECT_EQ(quality->toolTip(), Tooltip("tooltip Selective Painter Window Texture Quality"));
    EXPECT_EQ(quality->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    EXPECT_EQ(quality->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(quality->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    ASSERT_EQ(quality->count(), 3);
    // Item text and item data both carry the quality number, 0 to 2.
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(quality->itemText(q), QString("Texture quality %1").arg(q));
        EXPECT_EQ(quality->itemData(q).toInt(), q);
    }

    struct Row {
        int row;
        const char* caption;
        const char* minText;
        const char* maxText;
        const char* tooltip;
        int defaultValue;
    };
    // The perspective rows have their own end labels. Scale and Specularity default to 0, Image
    // structure to 20 and the rest to 50.
    const std::vector<Row> rows = {
        {CSePa_MaskControls::kTxtScale, "Scale", "-", "+", "tooltip Selective Painter Window Texture Scale", 0},
        {CSePa_MaskControls::kTxtScaleH, "ScaleH", "-", "+", "tooltip Selective Painter Window Texture ScaleH", 50},
        {CSePa_MaskControls::kTxtScaleV, "ScaleV", "-", "+", "tooltip Selective Painter Window Texture ScaleV", 50},
        {CSePa_MaskControls::kTxtPerspectiveH, "PerspectiveH", "Links", "Rechts", "tooltip Selective Painter Window Texture PerspectiveH", 50},
        {CSePa_MaskControls::kTxtPerspectiveV, "PerspectiveV", "Oben", "Unten", "tooltip Selective Painter Window Texture PerspectiveV", 50},
        {CSePa_MaskControls::kTxtOffsetH, "OffsetH", "-", "+", "tooltip Selective Painter Window Texture OffsetH", 50},
        {CSePa_MaskControls::kTxtOffsetV, "OffsetV", "-", "+", "tooltip Selective Painter Window Texture OffsetV", 50},
        {CSePa_MaskControls::kTxtLuminance, "Luminance", "-", "+", "tooltip Selective Painter Window Texture Luminance", 50},
        {CSePa_MaskControls::kTxtContrast, "Contrast", "-", "+", "tooltip Selective Painter Window Texture Contrast", 50},
        {CSePa_MaskControls::kTxtGammaR, "GammaR", "-", "+", "tooltip Selective Painter Window Texture GammaR", 50},
        {CSePa_MaskControls::kTxtGammaG, "GammaG", "-", "+", "tooltip Selective Painter Window Texture GammaG", 50},
        {CSePa_MaskControls::kTxtGammaB, "GammaB", "-", "+", "tooltip Selective Painter Window Texture GammaB", 50},
        {CSePa_MaskControls::kTxtColorSource, "Color source", "-", "+", "tooltip Selective Painter Window Texture Color source", 50},
        {CSePa_MaskControls::kTxtSpecularity, "Specularity", "-", "+", "tooltip Selective Painter Window Texture Specularity", 0},
        {CSePa_MaskControls::kTxtImageStructure, "Image structure", "-", "+", "tooltip Selective Painter Window Texture Image Structure", 20},
        {CSePa_MaskControls::kTxtDistortH, "Distortion horizontal", "-", "+", "tooltip Selective Painter Window Texture Distortion Horizontal", 50},
        {CSePa_MaskControls::kTxtDistortV, "Distortion vertical", "-", "+", "tooltip Selective Painter Window Texture Distortion Vertical", 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        GUI::CSlider* slider = panel->TextureSlider(r.row);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(Labels(slider), (QStringList{r.minText, r.maxText, r.caption}));
        EXPECT_EQ(slider->toolTip(), Tooltip(r.tooltip));
        EXPECT_EQ(slider->GetSlider()->GetDefault(), r.defaultValue);
        EXPECT_EQ(slider->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    }
    // Style sheet of a slider's groove; three rows use their own gradients.
    const auto groove = [&](int row) { return panel->TextureSlider(row)->GetSlider()->styleSheet(); };
    EXPECT_TRUE(groove(CSePa_MaskControls::kTxtScaleH).contains(
        "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 #bfbfbf, "
        "stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f)"));
    EXPECT_TRUE(groove(CSePa_MaskControls::kTxtColorSource).contains(
        "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, stop:0.499 "
        "#7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, stop:0.875 #7fef7f, "
        "stop:1 #7f7fef)"));
    EXPECT_TRUE(groove(CSePa_MaskControls::kTxtImageStructure).contains(
        "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, stop:0.33 "
        "#8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, "
        "stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 "
        "#bfbfbf, stop:1.0 #bfbfbf)"));

    // The page top to bottom: what each layout item holds.
    const auto name = [&](QLayoutItem* item) -> QString {
        if (QSpacerItem* s = item->spacerItem()) return QString::number(s->sizeHint().height());
        if (item->widget() == thumbnail) return "thumbnail";
        if (item->widget() == quality) return "quality";
        if (auto* s = qobject_cast<GUI::CSlider*>(item->widget())) return Labels(s).value(2);
        if (QLayout* row = item->layout()) {
            QStringList parts;
            for (int i = 0; i < row->count(); ++i) {
                QLayoutItem* part = row->itemAt(i);
                if (QSpacerItem* s = part->spacerItem()) parts << QString::number(s->sizeHint().width());
                else if (part->widget() == panel->PickButton(true)) parts << "pickH";
                else if (part->widget() == panel->PickButton(false)) parts << "pickV";
                else if (part->widget() == panel->HelperButton(true)) parts << "helperH";
                else if (part->widget() == panel->HelperButton(false)) parts << "helperV";
                else if (part->widget() == panel->TextureDefaultsButton()) parts << "defaults";
                else if (auto* s = qobject_cast<GUI::CSlider*>(part->widget())) parts << Labels(s).value(2);
            }
            return parts.join('|');
        }
        return "?";
    };
    QStringList page;
    for (int i = 0; i < panel->TypePageLayout(2)->count(); ++i) page << name(panel->TypePageLayout(2)->itemAt(i));
    // Spacers of 10 and 20 split the page into groups, and each perspective row reads pick, 15,
    // slider, 15, helper.
    EXPECT_EQ(page, (QStringList{"thumbnail", "10", "quality", "Scale", "ScaleH", "ScaleV", "20",
                                 "pickH|15|PerspectiveH|15|helperH", "pickV|15|PerspectiveV|15|helperV", "OffsetH",
                                 "OffsetV", "20", "Luminance", "Contrast", "GammaR", "GammaG", "GammaB", "Color source",
                                 "20", "Specularity", "Image structure", "Distortion horizontal", "Distortion vertical",
                                 "20", "defaults"}));

    struct ButtonCase {
        GUI::CPushButton* button;
        const char* tooltip;
    };
    for (const ButtonCase& c : {ButtonCase{panel->PickButton(true), "tooltip Selective Painter Window Texture Pick PerspectiveH"},
                                ButtonCase{panel->HelperButton(true), "tooltip Selective Painter Window Texture Pick PerspectiveH Helper"},
                                ButtonCase{panel->PickButton(false), "tooltip Selective Painter Window Texture Pick PerspectiveV"},
                                ButtonCase{panel->HelperButton(false), "tooltip Selective Painter Window Texture Pick PerspectiveV Helper"}}) {
        SCOPED_TRACE(c.tooltip);
        EXPECT_EQ(c.button->size(), QSize(26, 26));
        // All four pick and helper buttons are 26 x 26 and checkable.
        EXPECT_TRUE(c.button->isCheckable());
        EXPECT_EQ(c.button->toolTip(), Tooltip(c.tooltip));
    }
}

// ---- Texture page: slots --------------------------------------------------------------------------------------

TEST_F(SePaMaskPagesTest, TextureValueSlotsStoreTheirOwnFieldAndRecalculate)
{
    Choose(kTexture0);
    // A texture index is set so that the texture controls are enabled.
    P(kTexture0).iTXT_TextureIdx = kSlot;
    Refresh();
    struct Case {
        int row;
        float SSePa_TypeParam::*field;
        const char* log;
    };
    const std::vector<Case> cases = {
        {CSePa_MaskControls::kTxtScale, &SSePa_TypeParam::fTXT_ScaleRel, nullptr},
        {CSePa_MaskControls::kTxtScaleH, &SSePa_TypeParam::fTXT_ScaleHRel, nullptr},
        {CSePa_MaskControls::kTxtScaleV, &SSePa_TypeParam::fTXT_ScaleVRel, nullptr},
        {CSePa_MaskControls::kTxtPerspectiveH, &SSePa_TypeParam::fTXT_PerspectiveHRel, "CSePa_MaskControls::TXT_OnPerspectiveH()\n"},
        {CSePa_MaskControls::kTxtPerspectiveV, &SSePa_TypeParam::fTXT_PerspectiveVRel, "CSePa_MaskControls::TXT_OnPerspectiveV()\n"},
        {CSePa_MaskControls::kTxtOffsetH, &SSePa_TypeParam::fTXT_OffsetHRel, nullptr},
        {CSePa_MaskControls::kTxtOffsetV, &SSePa_TypeParam::fTXT_OffsetVRel, nullptr},
        {CSePa_MaskControls::kTxtLuminance, &SSePa_TypeParam::fTXT_LuminanceRel, nullptr},
        {CSePa_MaskControls::kTxtContrast, &SSePa_TypeParam::fTXT_ContrastRel, nullptr},
        {CSePa_MaskControls::kTxtGammaR, &SSePa_TypeParam::fTXT_GammaRRel, nullptr},
        {CSePa_MaskControls::kTxtGammaG, &SSePa_TypeParam::fTXT_GammaGRel, nullptr},
        {CSePa_MaskControls::kTxtGammaB, &SSePa_TypeParam::fTXT_GammaBRel, nullptr},
        {CSePa_MaskControls::kTxtColorSource, &SSePa_TypeParam::fTXT_ColorSourceRel, nullptr},
        {CSePa_MaskControls::kTxtSpecularity, &SSePa_TypeParam::fTXT_SpecularityRel, nullptr},
        {CSePa_MaskControls::kTxtImageStructure, &SSePa_TypeParam::fTXT_ImageStructureRel, nullptr},
        {CSePa_MaskControls::kTxtDistortH, &SSePa_TypeParam::fTXT_DistortHRel, nullptr},
        {CSePa_MaskControls::kTxtDistortV, &SSePa_TypeParam::fTXT_DistortVRel, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Defaults are reset per case, so the snapshot compares against a known record.
        P(kTexture0).SetDefaults();
        const SSePa_TypeParam before = P(kTexture0);
        Refresh();
        Poison();
        std::string log;
        {
            StdoutCapture out;
            panel->TextureSlider(c.row)->SetFactor(0.3f, false);
            log = out.text();
        }
        EXPECT_FLOAT_EQ(P(kTexture0).*c.field, 0.3f);
        // Only the row's own field may change, matched by address as on the composite page.
        for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i)
            if (&P(kTexture0).Rel(i) != &(P(kTexture0).*c.field)) {
                EXPECT_EQ(P(kTexture0).Rel(i), before.Rel(i)) << i;
            }
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
        // Only the two perspective slots log a line of their own.
        if (c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos);
        }
        updates.clear();
    }
}

TEST_F(SePaMaskPagesTest, ChoosingATextureAndItsQuality)
{
    // ColourSlot makes slot 805 a plain green texture for the scope of the test.
    ColourSlot green(kSlot, QColor(0, 255, 0));
    Choose(kTexture0);
    QSignalSpy select(panel, &CSePa_MaskControls::SigSelectTexture);
    // A thumbnail click asks for a texture choice, passing the current index, which is -1 before
    // any choice.
    QTest::mouseClick(panel->TextureThumbnail(), Qt::LeftButton);
    ASSERT_EQ(select.count(), 1);
    EXPECT_EQ(select.at(0).at(0).toInt(), -1);

    Poison();
    std::string log;
    {
        StdoutCapture out;
        // Choosing slot 805 stores it, recalculates and renders the thumbnail from that texture.
        panel->TXT_OnSelect(kSlot);
        log = out.text();
    }
    EXPECT_NE(log.find("CSePa_MaskControls::TXT_OnSelect() -> Index: 805\n"), std::string::npos);
    EXPECT_EQ(P(kTexture0).iTXT_TextureIdx, kSlot);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{17});
    EXPECT_EQ(panel->TextureThumbnail()->RenderedMode(), CSePa_Thumbnail::eTexture);
    EXPECT_EQ(panel->TextureThumbnail()->TextureIndex(), kSlot);
    const QImage icon = IconImage(*panel->TextureThumbnail());
    ASSERT_FALSE(icon.isNull());
    // The alpha byte is masked off; the icon's centre must be pure green.
    EXPECT_EQ(icon.pixel(icon.width() / 2, icon.height() / 2) & 0xFFFFFF, 0x00FF00u);
    QTest::mouseClick(panel->TextureThumbnail(), Qt::LeftButton);
    ASSERT_EQ(select.count(), 2);
    EXPECT_EQ(select.at(1).at(0).toInt(), kSlot);

    updates.clear();
    Poison();
    {
        StdoutCapture out;
        // Changing the combo index fires the quality slot, which stores the value and emits flags
        // 1.
        panel->QualitySelector()->setCurrentIndex(2);
        log = out.text();
    }
    EXPECT_NE(log.find("CSePa_MaskControls::TXT_OnQualityChanged() -> Quality: 2\n"), std::string::npos);
    EXPECT_EQ(P(kTexture0).iTXT_TextureQuality, 2);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    updates.clear();
    P(kTexture0).iTXT_TextureQuality = 1;
    {
        StdoutCapture out;
        // Update(0) moves the combo to the record's quality without firing the slot again.
        panel->Update(0);
        log = out.text();
    }
    EXPECT_EQ(panel->QualitySelector()->currentIndex(), 1);
    EXPECT_EQ(log.find("TXT_OnQualityChanged"), std::string::npos);
    EXPECT_TRUE(updates.empty());
}

TEST_F(SePaMaskPagesTest, TextureThumbnailRendersOnlyAfterAChange)
{
    ColourSlot green(kSlot, QColor(0, 255, 0));
    Choose(kTexture0);
    P(kTexture0).iTXT_TextureIdx = kSlot;
    Refresh(0);
    EXPECT_EQ(panel->TextureThumbnail()->RenderedMode(), CSePa_Thumbnail::eCheckerboard) << "not read without flag 16";
    std::string log;
    {
        StdoutCapture out;
        // UpdateTextureParam copies the index into the thumbnail content, with nothing selected,
        // filled or imaged yet. The next Refresh(0) then renders the texture.
        panel->UpdateTextureParam();
        log = out.text();
    }
    EXPECT_NE(log.find("CSePa_MaskControls::UpdateTextureParam()\n"), std::string::npos);
    EXPECT_EQ(panel->TextureContent().iTextureIdx, kSlot);
    EXPECT_FALSE(panel->TextureContent().bSelected);
    EXPECT_FALSE(panel->TextureContent().bFilled);
    EXPECT_FALSE(panel->TextureContent().image.IsValid());
    Refresh(0);
    EXPECT_EQ(panel->TextureThumbnail()->RenderedMode(), CSePa_Thumbnail::eTexture);
    // Flags 0 and 1 keep the icon; flag 16 renders it again.
    const qint64 key = panel->TextureThumbnail()->icon().cacheKey();
    Refresh(0);
    Refresh(1);
    EXPECT_EQ(panel->TextureThumbnail()->icon().cacheKey(), key);
    Refresh(16);
    EXPECT_NE(panel->TextureThumbnail()->icon().cacheKey(), key);

    Choose(kComposite0);
    {
        StdoutCapture out;
        // For a composite mask the content goes back to index -1 and nothing is logged.
        panel->UpdateTextureParam();
        log = out.text();
    }
    EXPECT_EQ(log.find("UpdateTextureParam()"), std::string::npos);
    EXPECT_EQ(panel->TextureContent().iTextureIdx, -1);
}

TEST_F(SePaMaskPagesTest, PerspectivePickAndHelperButtons)
{
    Choose(kTexture0);
    P(kTexture0).iTXT_TextureIdx = kSlot;
    Refresh();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* log;
        std::optional<int> pick;
        std::optional<bool> horizontalHelper, verticalHelper;
    };
    // Each case calls one slot and gives the expected log line, the pick mode emitted if any, and
    // the helper flags afterwards. The helper cases run in order: H off leaves V on, V off turns
    // both off, and H on brings H back.
    const std::vector<Case> cases = {
        {"pick H on", [&] { panel->TXT_OnPickPerspectiveH(true); }, "CSePa_MaskControls::TXT_OnPiclPerspectiveH(): 1\n", 1, {}, {}},
        {"pick H off", [&] { panel->TXT_OnPickPerspectiveH(false); }, "CSePa_MaskControls::TXT_OnPiclPerspectiveH(): 0\n", 0, {}, {}},
        {"pick V on", [&] { panel->TXT_OnPickPerspectiveV(true); }, "CSePa_MaskControls::TXT_OnPickPerspectiveV(): 1\n", 2, {}, {}},
        {"pick V off", [&] { panel->TXT_OnPickPerspectiveV(false); }, "CSePa_MaskControls::TXT_OnPickPerspectiveV(): 0\n", 0, {}, {}},
        {"helper H off", [&] { panel->TXT_OnPickPerspectiveHelperH(false); },
         "CSePa_MaskControls::TXT_OnPickPerspectiveHelperH(): 0\n", {}, false, true},
        {"helper V off", [&] { panel->TXT_OnPickPerspectiveHelperV(false); },
         "CSePa_MaskControls::TXT_OnPickPerspectiveHelperV(): 0\n", {}, false, false},
        {"helper H on", [&] { panel->TXT_OnPickPerspectiveHelperH(true); },
         "CSePa_MaskControls::TXT_OnPickPerspectiveHelperH(): 1\n", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        // Both signals append to one list so their order can be checked: a pick signal, when there
        // is one, comes before the update with flags 0.
        const auto a = QObject::connect(panel, &CSePa_MaskControls::SigPickPerspective, panel,
                                        [&](int mode) { order.push_back("pick " + std::to_string(mode)); });
        const auto b = QObject::connect(panel, &CSePa_MaskControls::SigUpdate, panel,
                                        [&](quint32 f) { order.push_back("update " + std::to_string(f)); });
        std::string log;
        {
            StdoutCapture out;
            c.act();
            log = out.text();
        }
        // Disconnected before order goes out of scope at the end of the iteration, so later
        // emissions cannot write to a dead vector.
        QObject::disconnect(a);
        QObject::disconnect(b);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        if (c.pick) {
            EXPECT_EQ(order, (std::vector<std::string>{"pick " + std::to_string(*c.pick), "update 0"}));
        } else {
            EXPECT_EQ(order, std::vector<std::string>{"update 0"});
        }
        if (c.horizontalHelper) {
            EXPECT_EQ(panel->PerspectiveHelperFlag(true), *c.horizontalHelper);
        }
        if (c.verticalHelper) {
            EXPECT_EQ(panel->PerspectiveHelperFlag(false), *c.verticalHelper);
        }
    }
    // A click on the pick button starts the pick through the button's own signal.
    QSignalSpy pick(panel, &CSePa_MaskControls::SigPickPerspective);
    // Clicking the vertical pick button emits mode 2.
    QTest::mouseClick(panel->PickButton(false), Qt::LeftButton);
    ASSERT_EQ(pick.count(), 1);
    EXPECT_EQ(pick.at(0).at(0).toInt(), 2);

    // One helper is turned off first so the reset by OnRemove is visible.
    panel->TXT_OnPickPerspectiveHelperV(false);
    {
        StdoutCapture quiet;
        Boxes boxes;
        panel->OnRemove();   // resets the panel's state
    }
    EXPECT_TRUE(panel->PerspectiveHelperFlag(true));
    EXPECT_TRUE(panel->PerspectiveHelperFlag(false));
}

TEST_F(SePaMaskPagesTest, TextureControlStatesFollowTheRecordAndTheView)
{
    // A shown view gives the panel a drawn rectangle whose size decides the helper buttons.
    CSePa_Image view(&host);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    {
        StdoutCapture quiet;
        view.Refresh(1);
    }
    host.imageView = &view;

    struct Case {
        const char* name;
        bool active;
        int texture;
        QSize viewSize;
        float contrast;
        bool thumbnail, controls, helpers, defaults;
    };
    // Helpers need a texture and a drawn area over 300 in both directions. Defaults needs a
    // relative value off its default, here contrast 0.3. An inactive mask disables everything.
    const Case cases[] = {
        {"no texture", true, -1, {800, 600}, 0.5f, true, false, false, false},
        {"texture, large view", true, kSlot, {800, 600}, 0.5f, true, true, true, false},
        {"texture, small view", true, kSlot, {300, 400}, 0.5f, true, true, false, false},
        {"contrast 0.3", true, kSlot, {800, 600}, 0.3f, true, true, true, true},
        {"mask inactive", false, kSlot, {800, 600}, 0.3f, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.resize(c.viewSize);
        {
            StdoutCapture quiet;
            view.Refresh(1);
        }
        QCoreApplication::processEvents();
        const QRect drawn = view.DrawnRect();
        // Checks the premise: the drawn rectangle is over 300 in both sizes exactly when the view
        // is.
        ASSERT_EQ(drawn.width() > 300 && drawn.height() > 300, c.viewSize.width() > 300 && c.viewSize.height() > 300);
        Choose(kTexture0, c.active);
        SSePa_TypeParam& p = P(kTexture0);
        p.Reset();
        p.iTXT_TextureIdx = c.texture;
        p.fTXT_ContrastRel = c.contrast;
        Refresh(16);
        EXPECT_EQ(panel->TextureThumbnail()->isEnabled(), c.thumbnail);
        EXPECT_EQ(panel->QualitySelector()->isEnabled(), c.controls);
        for (int row = 0; row < CSePa_MaskControls::kTxtSliderCount; ++row)
            EXPECT_EQ(panel->TextureSlider(row)->isEnabled(), c.controls) << row;
        EXPECT_EQ(panel->PickButton(true)->isEnabled(), c.controls);
        EXPECT_EQ(panel->PickButton(false)->isEnabled(), c.controls);
        EXPECT_EQ(panel->HelperButton(true)->isEnabled(), c.helpers);
        EXPECT_EQ(panel->HelperButton(false)->isEnabled(), c.helpers);
        EXPECT_EQ(panel->TextureDefaultsButton()->isEnabled(), c.defaults);
        EXPECT_NEAR(panel->TextureSlider(CSePa_MaskControls::kTxtContrast)->GetFactor(), c.contrast, 1e-6);
    }
    // Without a view the pick buttons still work but the helpers stay off.
    host.imageView = nullptr;
    Choose(kTexture0);
    P(kTexture0).iTXT_TextureIdx = kSlot;
    Refresh();
    EXPECT_TRUE(panel->PickButton(true)->isEnabled());
    EXPECT_FALSE(panel->HelperButton(true)->isEnabled()) << "no view, no helper";
}

TEST_F(SePaMaskPagesTest, PickButtonsFollowThePickModeSilently)
{
    Choose(kTexture0);
    P(kTexture0).iTXT_TextureIdx = kSlot;
    QSignalSpy pick(panel, &CSePa_MaskControls::SigPickPerspective);
    struct Case {
        int mode;
        bool horizontal, vertical;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.mode);
        // The host's pick mode is read on refresh: 1 checks the horizontal button, 2 the vertical
        // one and 0 neither.
        host.pickMode = c.mode;
        Refresh();
        EXPECT_EQ(panel->PickButton(true)->isChecked(), c.horizontal);
        EXPECT_EQ(panel->PickButton(false)->isChecked(), c.vertical);
    }
    // Checking the buttons this way emits no pick signal.
    EXPECT_EQ(pick.count(), 0);
    // Both helpers start checked, and each follows its own flag on refresh.
    EXPECT_TRUE(panel->HelperButton(true)->isChecked());
    EXPECT_TRUE(panel->HelperButton(false)->isChecked());
    {
        StdoutCapture quiet;
        panel->TXT_OnPickPerspectiveHelperH(false);
    }
    Refresh();
    EXPECT_FALSE(panel->HelperButton(true)->isChecked());
    EXPECT_TRUE(panel->HelperButton(false)->isChecked());
}

TEST_F(SePaMaskPagesTest, DefaultsKeepTheTextureAndDisableTheButton)
{
    Choose(kTexture0);
    SSePa_TypeParam& p = P(kTexture0);
    p.iTXT_TextureIdx = kSlot;
    p.fTXT_ContrastRel = 0.3f;
    p.iTXT_TextureQuality = 2;
    Refresh();
    // Contrast 0.3 and quality 2 differ from the defaults, so the button is on.
    ASSERT_TRUE(panel->TextureDefaultsButton()->isEnabled());
    {
        Boxes boxes;
        StdoutCapture quiet;
        // The confirmation box is answered Yes by Boxes.
        QTest::mouseClick(panel->TextureDefaultsButton(), Qt::LeftButton);
        EXPECT_EQ(boxes.requests.size(), 1u);
    }
    for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i)
        EXPECT_FLOAT_EQ(p.Rel(i), SSePa_TypeParam::sRange(i).DefaultRel()) << i;
    EXPECT_EQ(p.iTXT_TextureQuality, 0);
    EXPECT_EQ(p.iTXT_TextureIdx, kSlot);
    EXPECT_FALSE(panel->TextureDefaultsButton()->isEnabled());
    EXPECT_EQ(panel->QualitySelector()->currentIndex(), 0);
    EXPECT_FLOAT_EQ(panel->TextureSlider(CSePa_MaskControls::kTxtContrast)->GetFactor(), 0.5f);

    // Only tiling changed: the defaults button stays off, as only the relative values and the quality count.
    Choose(kComposite2);
    LoadThroughThumbnail();
    P(kComposite2).bCOM_Tiling = true;
    Refresh();
    EXPECT_FALSE(panel->CompositeDefaultsButton()->isEnabled());
    // A relative value off its default enables the button; restoring the defaults keeps the path
    // and tiling.
    P(kComposite2).fCOM_LuminanceRel = 0.7f;
    Refresh();
    ASSERT_TRUE(panel->CompositeDefaultsButton()->isEnabled());
    {
        Boxes boxes;
        StdoutCapture quiet;
        panel->CompositeDefaultsButton()->click();
    }
    EXPECT_FALSE(panel->CompositeDefaultsButton()->isEnabled());
    EXPECT_EQ(P(kComposite2).strCOM_ImagePath, kPath) << "the image survives the defaults";
    EXPECT_TRUE(P(kComposite2).bCOM_Tiling);
}

// ---- Values from files and missing neighbours -----------------------------------------------------------------

TEST_F(SePaMaskPagesTest, ValuesOutsideTheRangeStayInsideTheSliders)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Choose(kTexture0);
    SSePa_TypeParam& t = P(kTexture0);
    t.iTXT_TextureIdx = kSlot;
    t.fTXT_ScaleRel = nan;
    t.fTXT_ContrastRel = 5.0f;
    t.fTXT_GammaRRel = -3.0f;
    t.iTXT_TextureQuality = 7;
    // NaN, 5 and -3 lie outside what the sliders can show, and quality 7 has no combo entry.
    Refresh();
    for (int row = 0; row < CSePa_MaskControls::kTxtSliderCount; ++row) {
        const int v = panel->TextureSlider(row)->GetValue();
        EXPECT_TRUE(v >= 0 && v <= 100) << row << ": " << v;
    }
    // A value above the range shows at the top, 100, and one below at the bottom, 0.
    EXPECT_EQ(panel->TextureSlider(CSePa_MaskControls::kTxtContrast)->GetValue(), 100);
    EXPECT_EQ(panel->TextureSlider(CSePa_MaskControls::kTxtGammaR)->GetValue(), 0);
    EXPECT_EQ(panel->QualitySelector()->currentIndex(), -1) << "an unknown quality shows no entry";

    Choose(kComposite2);
    // The path enables the composite sliders, whose NaN zoom and 2.0 aspect must also stay within
    // 0 to 100.
    P(kComposite2).strCOM_ImagePath = kPath;
    P(kComposite2).fCOM_ZoomRel = nan;
    P(kComposite2).fCOM_AspectRel = 2.0f;
    Refresh();
    for (int row = 0; row < CSePa_MaskControls::kComSliderCount; ++row) {
        const int v = panel->CompositeSlider(row)->GetValue();
        EXPECT_TRUE(v >= 0 && v <= 100) << row << ": " << v;
    }
}

}  // namespace

TEST(SePaMaskPagesWithoutNeighbours, SlotsSkipWhatIsMissing)
{
    EnsureEngine();
    FakeSePaMainWindow window;
    window.fileName = kPath;
    MainWindowGuard guard(&window);
    FakeHost host;
    CSePa_MaskContainer masks(nullptr, &host);
    QWidget frame;
    StdoutCapture quiet;
    // bare has a host without containers and orphan has no host at all. Both are children of
    // frame, which is declared last, so they are deleted before masks and host.
    auto* bare = new CSePa_MaskControls(&host, &frame);
    auto* orphan = new CSePa_MaskControls(nullptr, &frame);
    frame.show();
    for (CSePa_MaskControls* p : {bare, orphan}) {
        QSignalSpy update(p, &CSePa_MaskControls::SigUpdate);
        QSignalSpy select(p, &CSePa_MaskControls::SigSelectTexture);
        // All flags are set, so every update path runs against the missing neighbours.
        p->Update(0xFFFFFFFF);
        EXPECT_FALSE(p->LoadImage());
        p->COM_OnImageClicked();
        p->COM_OnImageFlipX();
        p->COM_OnImageFlipY();
        p->COM_OnTiling();
        p->COM_OnAutoAspect();
        for (int row = 0; row < CSePa_MaskControls::kComSliderCount; ++row) p->CompositeSlider(row)->SetFactor(0.9f, false);
        for (int row = 0; row < CSePa_MaskControls::kTxtSliderCount; ++row) p->TextureSlider(row)->SetFactor(0.9f, false);
        p->TXT_OnQualityChanged(2);
        p->TXT_OnSelect(kSlot);
        p->RemoveImage();
        p->UpdateImageParam();
        p->UpdateTextureParam();
        EXPECT_TRUE(update.empty()) << "nothing was stored, nothing recalculated";
        // The texture click still emits, with -1 since no texture is known.
        p->TXT_OnTextureClicked();
        ASSERT_EQ(select.count(), 1);
        EXPECT_EQ(select.at(0).at(0).toInt(), -1);
    }
    // No slot reached the file dialog or the loader.
    EXPECT_EQ(window.fileDialogs, 0);
    EXPECT_TRUE(window.rgbLoads.isEmpty());

    // A container but no image container and no view: nothing is asked, the helpers stay off.
    {
        StdoutCapture q;
        masks.Create(QSize(16, 12));
        masks.Prepare();
        masks.OnSelectMask(kComposite2);
    }
    // Now the host has a mask container, but still no image container and no view.
    host.maskContainer = &masks;
    masks.GetBuffer(kComposite2)->GetParam()->bActive = true;
    QSignalSpy update(bare, &CSePa_MaskControls::SigUpdate);
    // Loading needs the image container, so it fails before asking for a file.
    EXPECT_FALSE(bare->LoadImage());
    bare->COM_OnImageFlipX();
    EXPECT_EQ(window.fileDialogs, 0);
    EXPECT_TRUE(update.empty());
    masks.OnSelectMask(kTexture0);
    masks.GetParam(kTexture0)->iTXT_TextureIdx = kSlot;
    masks.GetBuffer(kTexture0)->GetParam()->bActive = true;
    bare->OnTypeSelected(2, true);
    masks.OnSelectMask(kTexture0);
    bare->Update(16);
    // A texture record enables the pick buttons; without a view the helpers stay off.
    EXPECT_TRUE(bare->PickButton(true)->isEnabled());
    EXPECT_FALSE(bare->HelperButton(true)->isEnabled());
    EXPECT_FALSE(bare->HelperButton(false)->isEnabled());
}

// Switching from a filled page to the empty one (an inactive mask of another type) must lay the common rows out
// again for the smaller panel, not leave them where the tall page had put them.
TEST_F(SePaMaskPagesTest, LeavingATallPageKeepsTheCommonRowsInPlace)
{
    // Several passes of pending events, so deferred layout requests are handled before anything is
    // measured.
    const auto Settle = [] {
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    };
    Choose(kComposite2);
    LoadThroughThumbnail();
    Settle();
    // Top of a widget in group box coordinates, so positions compare across page switches.
    const auto top = [&](QWidget* w) { return w->mapTo(panel->GroupBox(), QPoint(0, 0)).y(); };
    const int typeRow = top(panel->TypeButton(0));
    const int activation = top(panel->ActivationButton());
    const int undo = top(panel->UndoButton());
    const int groupTall = panel->GroupBox()->height();
    // The texture type's first mask is inactive: the panel shows the empty page.
    masks.GetBuffer(kTexture0)->GetParam()->bActive = false;
    {
        StdoutCapture quiet;
        // The switch must lay the common rows out again; the checks below compare them against
        // their positions on the tall page.
        panel->OnTypeSelected(2);
    }
    Settle();
    EXPECT_EQ(top(panel->TypeButton(0)), typeRow);
    EXPECT_EQ(top(panel->ActivationButton()), activation);
    EXPECT_EQ(top(panel->UndoButton()), undo);
    // The group box shrinks with the page while the common rows keep their positions.
    EXPECT_LT(panel->GroupBox()->height(), groupTall);
}
