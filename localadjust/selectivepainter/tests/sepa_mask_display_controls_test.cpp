/*
 * Tests the selective painter's mask display controls and its type control stack on widgets built
 * by the panel fixture, which supplies `display`, `host`, `masks`, `panel` and the `updates` list.
 * A colour button or `OnMaskColorChanged` picks an entry of an eight-colour table. That colour
 * restyles the opacity slider's groove, goes to the host and re-renders the mask overlay. The Min
 * and Max override slots lay a fixed opacity over the slider's value until they are toggled off,
 * and `Update` and `Reset` bring the slider back in line with the stored state. The stack tests
 * cover which page is shown per type, enter and leave signals, and the gradient a nested page
 * copies from its host.
 */
#include "selective_painter_test_support.h"

#include "sepa_image.h"
#include "sepa_mask_display_controls.h"
#include "sepa_type_control_stack.h"

#include "gui/slider.h"
#include "helper/colours.h"
#include "shortcuts/shortcut_manager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QFile>
#include <QLayout>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace sepa_test;

namespace {

class SePaMaskDisplayTest : public SePaPanelFixture
{
};

// `section('#', -1)` keeps the text after the last hash, so "stop:0 #3f3f3f, stop:1 #a8a818"
// yields "a8a818", the groove's end colour without its hash.
QString GrooveEnd(const CSePa_MaskDisplayControls& d) { return d.GrooveStops().section('#', -1); }

}  // namespace

// ---- Mask display controls ---------------------------------------------------------------------------------

TEST_F(SePaMaskDisplayTest, Construction)
{
    GUI::CSlider* slider = display->OpacitySlider();
    EXPECT_EQ(slider->minimumWidth(), 276);
    EXPECT_EQ(slider->maximumWidth(), 276);
    EXPECT_EQ(slider->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(slider->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    // The slider starts at half opacity, matching `GetOpacity` below.
    EXPECT_NEAR(slider->GetFactor(), 0.5f, 0.01f);
    EXPECT_EQ(display->minimumWidth(), 300);
    EXPECT_EQ(display->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    const QList<QAbstractButton*> buttons = display->ColourButtons()->buttons();
    ASSERT_EQ(buttons.size(), 8);
    EXPECT_TRUE(display->ColourButtons()->exclusive());
    for (int id = 0; id < 8; ++id) {
        QAbstractButton* b = display->ColourButtons()->button(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size(), QSize(16, 16));
        EXPECT_TRUE(b->isCheckable());
        // Only button 3 starts checked, the yellow (224, 224, 32) that `GetMaskColor` reports.
        EXPECT_EQ(b->isChecked(), id == 3);
        EXPECT_EQ(b->toolTip(), QString("<H4><p>tooltip Selective Painter Window Mask Color</p></H4><p></p>"));
    }
    // The groove end a8a818 is the mask colour at three quarters: 224 × 0.75 = 168 = 0xa8 and 32 ×
    // 0.75 = 24 = 0x18.
    EXPECT_EQ(display->GrooveStops(), QString("stop:0 #3f3f3f, stop:1 #a8a818"));
    EXPECT_EQ(display->GetMaskColor(), QColor(224, 224, 32));
    EXPECT_FLOAT_EQ(display->GetOpacity(), 0.5f);
}

TEST_F(SePaMaskDisplayTest, ColourTable)
{
    const QColor table[] = {{255, 255, 255}, {255, 32, 32}, {255, 165, 32}, {224, 224, 32},
                            {32, 192, 32},   {48, 224, 224}, {64, 64, 255},  {192, 32, 192}};
    // Index 3 is left out because it is the starting colour; 9 and -1 lie outside the table and
    // must fall back to white.
    for (int id : {0, 1, 2, 4, 5, 6, 7, 9, -1}) {
        SCOPED_TRACE(id);
        // Swallows the trace line the slot prints, so test output stays clean.
        StdoutCapture quiet;
        display->OnMaskColorChanged(id);
        EXPECT_EQ(display->GetMaskColor(), id >= 0 && id < 8 ? table[id] : QColor(255, 255, 255));
        // Every change is forwarded to the host, which must hold the same colour.
        EXPECT_EQ(host.MaskColor(), display->GetMaskColor());
    }
}

TEST_F(SePaMaskDisplayTest, ColourChangeRestylesAndRendersTheOverlay)
{
    // Paints an 8×8 block of the first mask at full strength and renders the overlay once, so the
    // click below has an overlay to recolour.
    const CSePa_MaskDescription selected(0, 0);
    {
        StdoutCapture quiet;
        Paint(selected, QRect(0, 0, 8, 8), 65535);
        masks.RefreshOverlay();
    }
    // Clearing here counts only what the click itself emits.
    updates.clear();
    QTest::mouseClick(display->ColourButtons()->button(6), Qt::LeftButton);
    EXPECT_EQ(display->ColourIndex(), 6);
    // 3030bf is the blue (64, 64, 255) at three quarters, the same rule as the default groove end.
    EXPECT_EQ(GrooveEnd(*display), QString("3030bf"));
    EXPECT_EQ(updates, std::vector<quint32>{0});
    const QImage* overlay = masks.GetOverlayImage();
    ASSERT_FALSE(overlay->isNull());
    // Pixel (2, 2) lies inside the painted block, so it shows the new mask colour.
    const QColor c = overlay->pixelColor(2, 2);
    EXPECT_NEAR(c.red(), 64, 2);
    EXPECT_NEAR(c.green(), 64, 2);
    EXPECT_NEAR(c.blue(), 255, 2);

    updates.clear();
    // Clicking the already checked button of an exclusive group changes nothing, so no update is
    // sent.
    QTest::mouseClick(display->ColourButtons()->button(6), Qt::LeftButton);
    EXPECT_TRUE(updates.empty());
}

TEST_F(SePaMaskDisplayTest, OpacityAndOverride)
{
    // Moving the slider alone sends one update and sets the opacity, which serves as the baseline
    // for the override cases.
    display->OpacitySlider()->SetFactor(0.7f, false);
    EXPECT_NEAR(display->GetOpacity(), 0.7f, 0.01f);
    EXPECT_EQ(updates, std::vector<quint32>{0});
    const float slider = display->GetOpacity();

    enum Key { kMin, kMax };
    struct Step {
        Key key;
        bool on;
        float opacity;   // < 0: the slider's
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Each case starts with the override off, because every previous case ends by toggling it off.
    // Pressing the same key twice toggles it back, while the other key switches the fixed value
    // and keeps the override on.
    const Case cases[] = {
        {"min twice", {{kMin, true, 0.0f}, {kMin, false, -1}}},
        {"min then max", {{kMin, true, 0.0f}, {kMax, true, 1.0f}, {kMax, false, -1}}},
        {"max twice", {{kMax, true, 1.0f}, {kMax, false, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& s : c.steps) {
            updates.clear();
            StdoutCapture out;
            if (s.key == kMin) display->OnOpacityOverwriteMin();
            else display->OnOpacityOverwriteMax();
            // Each slot prints a trace line with its own name, which tells which slot ran.
            EXPECT_EQ(out.text(), s.key == kMin ? "CSePa_MaskDisplayControls::OnOpacityOverwriteMin(): \n"
                                                : "CSePa_MaskDisplayControls::OnOpacityOverwriteMax(): \n");
            EXPECT_EQ(display->IsOverrideOn(), s.on);
            EXPECT_FLOAT_EQ(display->GetOpacity(), s.opacity < 0 ? slider : s.opacity);
            EXPECT_EQ(updates, std::vector<quint32>{0});
            display->Update();
            // `Update` disables the slider exactly while the override holds the opacity.
            EXPECT_EQ(display->OpacitySlider()->IsEnabled(), !s.on);
        }
    }
}

TEST_F(SePaMaskDisplayTest, UpdateAndReset)
{
    display->OpacitySlider()->SetFactor(0.7f, false);
    {
        StdoutCapture quiet;
        display->OnMaskColorChanged(6);
        display->OnOpacityOverwriteMax();
    }
    // The slider shows the stored opacity again after it was moved without its slot.
    display->OpacitySlider()->SetFactor(0.2f, true);
    // The spy starts after the setup, so of `Update`, `Reset` and the final Max only one signal is
    // expected in total.
    QSignalSpy update(display, &CSePa_MaskDisplayControls::SigUpdate);
    display->Update();
    EXPECT_NEAR(display->OpacitySlider()->GetFactor(), 0.7f, 0.01f);
    EXPECT_FALSE(display->OpacitySlider()->IsEnabled());

    display->Reset();
    EXPECT_FLOAT_EQ(display->GetOpacity(), 0.5f);
    EXPECT_NEAR(display->OpacitySlider()->GetFactor(), 0.5f, 0.01f);
    EXPECT_FALSE(display->IsOverrideOn());
    EXPECT_EQ(display->ColourIndex(), 3);
    EXPECT_TRUE(display->ColourButtons()->button(3)->isChecked());
    // `Reset` restores colour 3, so the groove returns to its default end.
    EXPECT_EQ(GrooveEnd(*display), QString("a8a818"));
    // The override was reset with its value: one Max switches it on at 1 again.
    {
        StdoutCapture quiet;
        display->OnOpacityOverwriteMax();
    }
    EXPECT_TRUE(display->IsOverrideOn());
    EXPECT_EQ(update.count(), 1);
}

TEST_F(SePaMaskDisplayTest, OverrideShortcuts)
{
    QTemporaryDir dir;
    // The file binds the opacity toggle to O; `InitShortcuts` adds Shift+O as the second key.
    CShortcutManager manager(WriteShortcutFile(dir.path(), "[SelectivePainter]\ntoggleMaskOpacity=O\n"));
    display->InitShortcuts(&manager);
    const QList<QShortcut*> shortcuts = display->findChildren<QShortcut*>();
    // Both shortcuts are children of the display, so they live and die with it.
    ASSERT_EQ(shortcuts.size(), 2);
    for (QShortcut* s : shortcuts) {
        EXPECT_EQ(s->parent(), display);
        const bool shift = s->key() == QKeySequence("Shift+O");
        EXPECT_TRUE(shift || s->key() == QKeySequence("O")) << s->key().toString().toStdString();
        StdoutCapture out;
        emit s->activated();
        EXPECT_EQ(out.text(), shift ? "CSePa_MaskDisplayControls::OnOpacityOverwriteMax(): \n"
                                    : "CSePa_MaskDisplayControls::OnOpacityOverwriteMin(): \n");
        // Either order of activation works: O sets 0, and Shift+O afterwards switches to 1 as in
        // "min then max", or sets 1 directly.
        EXPECT_FLOAT_EQ(display->GetOpacity(), shift ? 1.0f : 0.0f);
    }

    // Neither a manager with a missing file nor a null manager creates shortcuts or prints
    // anything.
    CShortcutManager empty(dir.filePath("missing.ini"));
    FakeHost bare;
    CSePa_MaskDisplayControls other(&bare, nullptr);
    StdoutCapture out;
    other.InitShortcuts(&empty);
    other.InitShortcuts(nullptr);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(other.findChildren<QShortcut*>().isEmpty());
}

TEST(SePaMaskDisplayWithoutContainer, ColourChangeWithoutMasks)
{
    FakeHost host;
    // Without a mask container, and for `orphan` even without a host, a colour change still sets
    // the colour and signals once.
    CSePa_MaskDisplayControls display(&host, nullptr);
    CSePa_MaskDisplayControls orphan(nullptr, nullptr);
    for (CSePa_MaskDisplayControls* d : {&display, &orphan}) {
        QSignalSpy update(d, &CSePa_MaskDisplayControls::SigUpdate);
        d->OnMaskColorChanged(1);
        EXPECT_EQ(d->GetMaskColor(), QColor(255, 32, 32));
        EXPECT_EQ(update.count(), 1);
    }
}

// ---- Type control stack ------------------------------------------------------------------------------------

namespace {

// A stack with four plain pages after its empty page, as the mask panel builds it.
struct StackWithPages
{
    // Four pages after the stack's own empty page put type t at index t + 1.
    StackWithPages()
    {
        for (int i = 0; i < 4; ++i) {
            auto* page = new QWidget(&stack);
            page->setObjectName("TypeControl");
            page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
            stack.addWidget(page);
        }
    }
    CSePa_TypeControlStack stack{nullptr};
};

// Resolves the two box colours as the style service would.
class StyledWindow : public FakeSePaMainWindow
{
public:
    QString getStyleSheet(const QString& sheet) override
    {
        // The longer token is replaced first, because "#STYLE_BOXCOLOR" is its prefix and would
        // otherwise turn it into "#506070+1".
        QString s = sheet;
        s.replace("#STYLE_BOXCOLOR+1", "#102030");
        s.replace("#STYLE_BOXCOLOR", "#506070");
        return s;
    }
};

}  // namespace

TEST(SePaTypeControlStack, Construction)
{
    CSePa_TypeControlStack stack(nullptr);
    // A fresh stack has type -1 and only its nested empty page, which has no host yet.
    EXPECT_EQ(stack.Type(), -1);
    ASSERT_EQ(stack.count(), 1);
    auto* page = dynamic_cast<CSePa_TypeControlStack::CNestedTypeControl*>(stack.widget(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QString("TypeControl"));
    EXPECT_EQ(page->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(page->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
    ASSERT_NE(page->layout(), nullptr);
    EXPECT_EQ(page->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(page->Host(), nullptr);
}

TEST(SePaTypeControlStack, ShowTypePage)
{
    struct Case {
        int type;
        bool shown;
        int page;
    };
    // With shown true, a type's page is at its index plus one, so type 1 shows index 2. With shown
    // false, the empty page shows whatever the type.
    for (const Case& c : {Case{-1, true, 0}, Case{1, true, 2}, Case{3, true, 4}, Case{2, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.shown);
        StackWithPages s;
        s.stack.SetType(c.type);
        s.stack.ShowTypePage(c.shown);
        EXPECT_EQ(s.stack.currentIndex(), c.page);
        if (c.page == 0) continue;
        for (int i = 0; i < s.stack.count(); ++i) {
            // The current page gets vertical Maximum and the rest Ignored, which keeps the other
            // pages' size hints out of the stack's size.
            EXPECT_EQ(s.stack.widget(i)->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
            EXPECT_EQ(s.stack.widget(i)->sizePolicy().verticalPolicy(),
                      i == c.page ? QSizePolicy::Maximum : QSizePolicy::Ignored) << i;
        }
    }
}

TEST(SePaTypeControlStack, EnterAndLeaveOnlyForTheDepthType)
{
    FakeHost host;
    CSePa_Image view(&host);
    // Type 3 forwards enter and leave to the image, whose slots log visibility 1 and 0. Type 0
    // must emit and log neither.
    for (int type : {3, 0}) {
        SCOPED_TRACE(type);
        StackWithPages s;
        QObject::connect(&s.stack, &CSePa_TypeControlStack::SigEnter, &view, &CSePa_Image::OnShowOnMaskControls);
        QObject::connect(&s.stack, &CSePa_TypeControlStack::SigLeave, &view, &CSePa_Image::OnHideOnMaskControls);
        QSignalSpy enter(&s.stack, &CSePa_TypeControlStack::SigEnter);
        QSignalSpy leave(&s.stack, &CSePa_TypeControlStack::SigLeave);
        s.stack.SetType(type);
        StdoutCapture out;
        QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&s.stack, &in);
        QEvent away(QEvent::Leave);
        QCoreApplication::sendEvent(&s.stack, &away);
        const std::string log = out.text();
        EXPECT_EQ(enter.count(), type == 3 ? 1 : 0);
        EXPECT_EQ(leave.count(), type == 3 ? 1 : 0);
        EXPECT_EQ(log.find("CSePa_Image::SetOnMaskControlsVisible(): 1\n") != std::string::npos, type == 3);
        EXPECT_EQ(log.find("CSePa_Image::SetOnMaskControlsVisible(): 0\n") != std::string::npos, type == 3);
    }
}

TEST(SePaTypeControlStack, MatchBackgroundContinuesTheHostsGradient)
{
    QWidget host;
    host.setFixedSize(120, 200);
    // The control covers y 50 to 150 of a 200 pixel host, so its top and bottom sit at 0.25 and
    // 0.75 of the host's height.
    CSePa_TypeControlStack::CNestedTypeControl control(&host);
    control.setGeometry(0, 50, 120, 100);
    control.setStyleSheet("#TypeControl { }");

    // Without a main window or without a host the sheet stays.
    control.SetHost(&host);
    // With a host but no main window for style lookup, the sheet is left unchanged.
    control.MatchBackground();
    EXPECT_EQ(control.styleSheet(), QString("#TypeControl { }"));
    StyledWindow window;
    MainWindowGuard guard(&window);
    // With the styled window installed but no host, the sheet is also left unchanged.
    control.SetHost(nullptr);
    control.MatchBackground();
    EXPECT_EQ(control.styleSheet(), QString("#TypeControl { }"));

    control.SetHost(&host);
    control.MatchBackground();
    const QColor c0("#102030"), c1("#506070");
    // The expected stops are the host's box gradient sampled at 0.25 and 0.75, each darkened by
    // 115.
    const QString cs = Helper::InterpolateColor(c0, c1, 0.25f).darker(115).name().mid(1);
    const QString ce = Helper::InterpolateColor(c0, c1, 0.75f).darker(115).name().mid(1);
    EXPECT_EQ(control.styleSheet(), QString("#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                            "stop: 0 #%1, stop: 1 #%2); }")
                                        .arg(cs, ce));
    // Distinct ends show that a real gradient was written, not a flat colour.
    EXPECT_NE(cs, ce);
}

TEST_F(SePaMaskDisplayTest, MaskPanelTypePages)
{
    CSePa_TypeControlStack* stack = panel->TypeStack();
    // The mask panel's stack holds the empty page plus one page per type 0 to 3.
    ASSERT_EQ(stack->count(), 5);
    // The empty page takes its gradient from the panel's group box.
    EXPECT_EQ(stack->EmptyPage()->Host(), panel->GroupBox());
    EXPECT_EQ(stack->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        QWidget* page = stack->widget(type + 1);
        EXPECT_EQ(page->objectName(), QString("TypeControl"));
        EXPECT_EQ(page->layout(), panel->TypePageLayout(type));
        if (type == 0 || type == 3) EXPECT_EQ(page->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    // There is no fifth type, so its layout lookup gives null.
    EXPECT_EQ(panel->TypePageLayout(4), nullptr);
}
