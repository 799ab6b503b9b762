// The selective painter's dialog: its build, its showing and closing through the modal hook, the
// transforms that keep its masks aligned with the series, its shortcuts, its project folder and the copy of
// its effects that the chain applies.

#include "gui/push_buttons.h"
#include "selective_painter_test_support.h"
#include "sepa_project_test_support.h"

#include "../sepa_dialog.h"
#include "sepa_central_controls.h"
#include "sepa_image.h"
#include "sepa_main_controls.h"
#include "sepa_page_controls.h"
#include "sepa_paint_controls.h"
#include "sepa_radar.h"
#include "sepa_selector.h"

#include "common/message_answer_hook.h"
#include "common/painter_mask_set.h"
#include "gui/hdr_collapsible.h"
#include "model/buffer_files.h"
#include "model/project_participant.h"
#include "shortcuts/shortcut_manager.h"
#include "sp_effects.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

using namespace sepa_test;

namespace {

// Google Test cases drive one CSelectivePainter at a time against a fake main window that supplies
// a 64 x 48 preview and result image, and a message-box hook that records every request. A
// dialog's Show is only run through ShowAndDo, whose modal hook stands in for the event loop: it
// shows the dialog, runs the test's action, and returns whatever result the action left. Effects
// are checked by passing a 30000 image and a 20000 original through ApplyEffects. A painted blend
// mask pulls its pixels fully to 20000, and no mask leaves the image at 30000. A derived fixture
// adds a temporary project folder for save and load.
const CSePa_MaskDescription kBlendMask(CSePa_MaskDescription::kStandard, 0);
// Standard mask 3, the mask the project tests paint and expect to find saved as
// StandardMask03.dat.
const CSePa_MaskDescription kStandard3(CSePa_MaskDescription::kStandard, 3);

// The kit's main window with a collapsible store that also records what is saved.
class RecordingMainWindow : public FakeSePaMainWindow
{
public:
    // Each save writes into the map under its key, so a later save of the same key replaces the
    // earlier value; tests clear the map before a showing to see what that close stored.
    void saveCollapsibleState(const QString& key, bool collapsed) override { collapsibles[key] = collapsed; }
};

// Each test gets a fresh fixture: the window is registered through the guard, and every message
// box is recorded and answered with Ok so none blocks.
class SePaDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine must exist before any dialog is built; then every test starts from 64 x 48
        // images, preview 30000 and result 20000.
        EnsureEngine();
        SetImages(64, 48, 30000, 20000);
    }

    // The preview (what the painter paints over) and the result image (the chain's input) of one size.
    void SetImages(int width, int height, quint16 preview, quint16 result)
    {
        window.previewWidth = width;
        window.previewHeight = height;
        // Three interleaved channels per pixel, counted in std::size_t so the product cannot
        // overflow int; 64 x 48 gives 9216 samples.
        window.preview.assign(std::size_t(width) * std::size_t(height) * 3, preview);
        // The result gets the same sample count as the preview; only the tests that need a
        // mismatch resize one of them afterwards.
        window.result.assign(window.preview.size(), result);
    }

    std::unique_ptr<CSelectivePainter> MakeDialog()
    {
        // The constructor prints (it runs Clear), so its output is swallowed here.
        StdoutCapture quiet;
        return std::make_unique<CSelectivePainter>(nullptr);
    }

    // Shows the dialog through the modal hook, runs act while it is shown and answers its result; the
    // standard output of the whole run lands in log.
    bool ShowAndDo(CSelectivePainter& dialog, const std::function<void(CSelectivePainter&)>& act)
    {
        // The hook receives the dialog being shown; counting its runs lets a test tell whether
        // Show got as far as the modal step.
        MessageAnswerHook::ScopedModal modal([&](QDialog* shown) {
            ++modalRuns;
            shown->show();
            // Activating the window lets QTest key clicks such as Escape reach the dialog.
            QApplication::setActiveWindow(shown);
            act(dialog);
            // If the action closes nothing, this is simply the dialog's current result.
            return shown->result();
        });
        // Opened after the hook so the capture covers everything Show prints, including its
        // return-value line; each call replaces log.
        StdoutCapture capture;
        const bool result = dialog.Show();
        log = capture.text();
        return result;
    }

    static void ClickClose(CSelectivePainter& dialog)
    {
        // A left click on the page controls' close button, which hides the dialog and accepts it.
        QTest::mouseClick(dialog.PageControls()->CloseButton(), Qt::LeftButton);
    }

    // Paints standard mask 0 (blend towards the original) with 65535 in the 10 x 10 block at (20, 20).
    static void PaintBlendBlock(CSelectivePainter& dialog)
    {
        TSePa_MaskBuffer* mask = dialog.MaskContainer()->GetBuffer(kBlendMask);
        // The whole mask is zeroed first, so anything painted in an earlier showing of a reused
        // dialog is gone.
        FillUniform(*mask, 0);
        for (int y = 20; y < 30; ++y)
            for (int x = 20; x < 30; ++x) mask->Data()[std::size_t(y) * std::size_t(mask->Width()) + std::size_t(x)] = 65535;
        // The mask is marked occupied and active with full intensity; with these settings the
        // tests expect the chain to show the original under the block.
        mask->GetParam()->bOccupied = true;
        mask->GetParam()->bActive = true;
        mask->GetParam()->fIntensityRel = 1.0f;
    }

    // The 64 x 48 image of 30000 with the original of 20000 after the dialog's effects.
    std::vector<quint16> Applied(CSelectivePainter& dialog)
    {
        // Sizes match the default images, so the mask created at showing (64 x 48) lines up with
        // this image pixel for pixel.
        std::vector<quint16> image(64 * 48 * 3, 30000);
        const std::vector<quint16> original(image.size(), 20000);
        dialog.ApplyEffects(image.data(), 64, 48, original.data(), 64, 48);
        return image;
    }

    static bool BlockShowsOriginal(const std::vector<quint16>& image)
    {
        // Every sample is checked: inside the block all three channels must be 20000 (fully the
        // original), and outside it all must still be 30000.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inBlock = x >= 20 && x < 30 && y >= 20 && y < 30;
                for (int c = 0; c < 3; ++c)
                    if (image[(std::size_t(y) * 64 + std::size_t(x)) * 3 + std::size_t(c)] != (inBlock ? 20000 : 30000))
                        return false;
            }
        return true;
    }

    static bool Untouched(const std::vector<quint16>& image)
    {
        // True only if ApplyEffects changed no sample at all.
        return std::all_of(image.begin(), image.end(), [](quint16 v) { return v == 30000; });
    }

    RecordingMainWindow window;
    // Declared after window, so the guard is built after it and destroyed before it; the window is
    // never left registered after it is gone.
    MainWindowGuard guard{&window};
    std::vector<MessageBoxRequest> boxes;
    // The hook records each request and always answers Ok; tests read boxes for title, icon and
    // text.
    MessageAnswerHook::Scoped boxHook{[this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Ok;
    }};
    // Counts how often the modal hook ran; tests reset it before each showing.
    int modalRuns = 0;
    std::string log;
};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// ---- Construction -------------------------------------------------------------------------------------------

TEST(SePaDialogSize, NineTenthsOfTheScreenTruncated)
{
    // Each expected size is one below the exact nine tenths: 1920 x 1080 gives 1727 x 971, not
    // 1728 x 972, and 800 x 600 gives 719 x 539.
    const struct
    {
        QSize screen;
        QSize expected;
    } cases[] = {{{1920, 1080}, {1727, 971}}, {{2560, 1440}, {2303, 1295}}, {{800, 600}, {719, 539}}};
    // The screen width is streamed so a failure names the case.
    for (const auto& c : cases) EXPECT_EQ(SelectivePainterDialogSize(c.screen), c.expected) << c.screen.width();
}

TEST_F(SePaDialogTest, BuiltAsAFixedWindowModalDialog)
{
    StdoutCapture capture;
    auto dialog = std::make_unique<CSelectivePainter>(nullptr);
    // Construction already runs Clear, as its printed trace shows.
    EXPECT_TRUE(Contains(capture.text(), "CSelectivePainter::Clear()\n"));

    // Minimum and maximum size are both set to the size derived from the primary screen, so the
    // window cannot be resized.
    const QSize expected = SelectivePainterDialogSize(QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(dialog->minimumSize(), expected);
    EXPECT_EQ(dialog->maximumSize(), expected);
    // Qt adds the system menu to any window with a close button; nothing else may join the five.
    EXPECT_EQ(dialog->windowFlags(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                         Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowSystemMenuHint);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(dialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Selective Painter Window"));

    // Nothing of a project before a showing: no masks, an empty record, the display at its start.
    EXPECT_FALSE(dialog->MaskContainer()->IsCreated());
    EXPECT_FALSE(dialog->ImageContainer()->IsCreated());
    // Colour index 3 is the display's starting colour; later tests change it to 6 to see it reset.
    EXPECT_EQ(dialog->MaskDisplayControls()->ColourIndex(), 3);
    // With nothing painted, the chain leaves its input unchanged.
    EXPECT_TRUE(Untouched(Applied(*dialog)));
}

TEST_F(SePaDialogTest, HoldsAProjectSlotWhileItLives)
{
    // Scans every participant slot for the pointer and returns -1 when it is absent.
    auto slotOf = [](const IProject* p) {
        for (int i = 0; i < IProject::MaxParticipants; ++i)
            if (IProject::Slot(i) == p) return i;
        return -1;
    };
    auto dialog = MakeDialog();
    // The dialog itself is the project participant.
    const IProject* participant = dialog.get();
    const int slot = slotOf(participant);
    ASSERT_GE(slot, 0);
    // Destroying the dialog must empty the slot it held.
    dialog.reset();
    EXPECT_EQ(IProject::Slot(slot), nullptr);
}

TEST_F(SePaDialogTest, PanelsSitInTheirColumns)
{
    auto dialog = MakeDialog();
    const char* names[] = {"sepa_paint_controls", "sepa_central_controls", "sepa_main_controls",
                           "sepa_mask_display_controls", "sepa_mask_controls", "sepa_page_controls"};
    // Asserted first, so the rect lambda below never dereferences a missing child.
    for (const char* name : names) ASSERT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;

    StdoutCapture quiet;
    // Shown directly rather than through Show, so no modal hook runs and the test only measures
    // layout.
    dialog->show();
    // Geometry is checked only after the window is exposed and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto rect = [&](const char* name) { return dialog->findChild<QWidget*>(name)->geometry(); };
    // The paint controls sit directly above the central controls and share their left edge.
    EXPECT_LE(rect("sepa_paint_controls").bottom(), rect("sepa_central_controls").top());
    EXPECT_EQ(rect("sepa_paint_controls").left(), rect("sepa_central_controls").left());
    const char* right[] = {"sepa_main_controls", "sepa_mask_display_controls", "sepa_mask_controls", "sepa_page_controls"};
    // Each right-hand panel starts right of the central controls, and each sits below the one
    // listed before it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(rect(right[i]).left(), rect("sepa_central_controls").right()) << right[i];
        if (i > 0) EXPECT_LE(rect(right[i - 1]).bottom(), rect(right[i]).top()) << right[i];
    }

    QPushButton* close = dialog->PageControls()->CloseButton();
    EXPECT_EQ(close->objectName(), QStringLiteral("sepa_close_button"));
    EXPECT_EQ(close->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(close->size(), QSize(280, 34));
    EXPECT_EQ(close->toolTip(), QStringLiteral("<H4><p>tooltip Selective Painter Window Close</p></H4><p></p>"));
    const QRect bar = dialog->PageControls()->rect();
    // The close button must be centred on its bar to within one pixel.
    EXPECT_LE(std::abs(close->geometry().center().x() - bar.center().x()), 1);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The close button accepts the dialog rather than rejecting it.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(SePaDialogTest, EachConnectionIsMadeOnce)
{
    auto dialog = MakeDialog();
    CSePa_CentralControls* centre = dialog->CentralControls();
    QObject* view = centre->ImageView();
    QObject* radar = dialog->MainControls()->Radar();
    QObject* painter = dialog->Painter();
    QObject* masks = dialog->MaskContainer();
    QObject* paint = dialog->PaintControls();
    QObject* display = dialog->MaskDisplayControls();
    QObject* maskPanel = dialog->MaskControls();
    QObject* main = dialog->MainControls();
    QObject* d = dialog.get();
    const struct
    {
        QObject* sender;
        const char* signal;
        QObject* receiver;
        const char* slot;
    } rows[] = {
        {masks, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {painter, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {paint, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {painter, SIGNAL(SigRestoreEditFocus()), paint, SLOT(OnRestoreEditFocus())},
        {centre, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {view, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {centre, SIGNAL(SigStopPainting()), paint, SLOT(OnStopPainting())},
        {view, SIGNAL(SigSetZoomAera(Helper::CRectF)), radar, SLOT(OnSetZoomAera(Helper::CRectF))},
        {dialog->Selector(), SIGNAL(SigTextureSelect(int)), maskPanel, SLOT(TXT_OnSelect(int))},
        {centre, SIGNAL(SigZoomMin()), view, SLOT(OnZoomMin())},
        {d, SIGNAL(SigResetSelector()), centre, SLOT(OnResetSelector())},
        {main, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {radar, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {radar, SIGNAL(SigSetZoomCenter(QPointF)), view, SLOT(OnSetZoomCenter(QPointF))},
        {radar, SIGNAL(SigWheel(int)), view, SLOT(OnWheel(int))},
        {display, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {maskPanel, SIGNAL(SigStopPainting()), paint, SLOT(OnStopPainting())},
        {maskPanel, SIGNAL(SigSelected(CSePa_MaskDescription)), masks, SLOT(OnSelectMask(CSePa_MaskDescription))},
        {maskPanel, SIGNAL(SigUpdate(quint32)), d, SLOT(OnUpdate(quint32))},
        {maskPanel, SIGNAL(SigSelectTexture(int)), centre, SLOT(OnOpenSelector(int))},
        {maskPanel, SIGNAL(SigOpenColorWheel(int,QColor)), centre, SLOT(OnOpenColorWheel(int,QColor))},
        {maskPanel, SIGNAL(SigPickPerspective(int)), centre, SLOT(OnPickPerspective(int))},
        {view, SIGNAL(SigPickPerspective(int)), centre, SLOT(OnPickPerspective(int))},
        {view, SIGNAL(SigSetPerspective(float)), centre, SLOT(OnSetPerspective(float))},
        {view, SIGNAL(SigImageEntered()), maskPanel, SLOT(OnImageEntered())},
    };
    for (const auto& row : rows) {
        // The first disconnect must find the connection; the second must find none left, so the
        // test fails if a row was never connected.
        EXPECT_TRUE(QObject::disconnect(row.sender, row.signal, row.receiver, row.slot)) << row.signal << row.slot;
        EXPECT_FALSE(QObject::disconnect(row.sender, row.signal, row.receiver, row.slot)) << row.signal << row.slot;
    }
}

TEST_F(SePaDialogTest, ConnectionsCarryTheirWork)
{
    auto dialog = MakeDialog();
    {
        StdoutCapture quiet;
        // Masks are created at 64 x 48 and prepared without a showing, so the texture mask
        // selected below has parameters to receive the selector's choice.
        dialog->MaskContainer()->Create(QSize(64, 48));
        dialog->MaskContainer()->Prepare();
    }
    const CSePa_MaskDescription texture5(CSePa_MaskDescription::kTexture, 5);
    dialog->MaskContainer()->OnSelectMask(texture5);
    StdoutCapture quiet;

    // The mask panel's texture request opens the selector page.
    emit dialog->MaskControls()->SigSelectTexture(805);
    EXPECT_EQ(dialog->CentralPage(), CSePa_CentralControls::kSelectorPage);
    // The selector's choice lands in the selected texture mask.
    emit dialog->Selector()->SigTextureSelect(805);
    EXPECT_EQ(dialog->MaskContainer()->GetParam(texture5)->iTXT_TextureIdx, 805);
    dialog->CentralControls()->OnCloseCentralControls();

    // A perspective pick is stored before the view's signal returns.
    dialog->CentralControls()->OnPickPerspective(1);
    emit dialog->CentralControls()->ImageView()->SigSetPerspective(0.25f);
    EXPECT_FLOAT_EQ(dialog->MaskContainer()->GetParam(texture5)->fTXT_PerspectiveHRel, 0.1875f);
    EXPECT_EQ(dialog->PerspectivePickMode(), 0);
}

// The texture page's own pick button starts the pick in the shown dialog; the view's answer lands in the
// selected texture mask and ends the pick, so the window can be closed again.
TEST_F(SePaDialogTest, ThePickButtonOfTheTexturePageStoresThePickedPerspective)
{
    auto dialog = MakeDialog();
    const CSePa_MaskDescription texture5(CSePa_MaskDescription::kTexture, 5);
    // Each sentinel is the value that fails its later check, so an early return inside the action
    // cannot pass by accident.
    int modeDuringPick = -1;
    bool closeEnabledDuringPick = true;
    float stored = -1.0f;
    bool pickReady = false;
    bool closeEnabledAfterPick = false;
    const bool shown = ShowAndDo(*dialog, [&](CSelectivePainter& d) {
        d.MaskControls()->OnTypeSelected(CSePa_MaskDescription::kTexture, true);
        d.MaskContainer()->OnSelectMask(texture5);
        // The texture page shows for an active mask, as after a click on its activation button.
        d.MaskContainer()->GetMainBufferParam(texture5)->bActive = true;
        d.MaskContainer()->GetBuffer(texture5)->GetParam()->bActive = true;
        // A texture is chosen through the selector first: only then can its perspective be picked.
        emit d.MaskControls()->SigSelectTexture(805);
        emit d.Selector()->SigTextureSelect(805);
        d.CentralControls()->OnCloseCentralControls();
        // The controls are refreshed with every update bit, so the pick button's visibility and
        // enabled state reflect the chosen texture.
        d.UpdateControls(3);
        d.MaskControls()->Update(0xFFFFFFFF);
        GUI::CPushButton* pick = d.MaskControls()->PickButton(true);
        pickReady = pick && pick->isVisible() && pick->isEnabled();
        // Without a usable pick button the action stops; the ASSERT after the showing reports it.
        if (!pickReady) return;
        QTest::mouseClick(pick, Qt::LeftButton);
        modeDuringPick = d.PerspectivePickMode();
        // While a pick runs, the close button is disabled.
        closeEnabledDuringPick = d.PageControls()->CloseButton()->isEnabled();
        emit d.CentralControls()->ImageView()->SigSetPerspective(0.25f);
        stored = d.MaskContainer()->GetParam(texture5)->fTXT_PerspectiveHRel;
        // The controls are refreshed again so the close button shows the state after the pick
        // ended.
        d.UpdateControls(3);
        closeEnabledAfterPick = d.PageControls()->CloseButton()->isEnabled();
        // Closing inside the action makes Show return true.
        ClickClose(d);
    });
    ASSERT_TRUE(pickReady);
    EXPECT_TRUE(shown);
    EXPECT_EQ(modeDuringPick, 1);
    EXPECT_FALSE(closeEnabledDuringPick);
    EXPECT_FLOAT_EQ(stored, 0.1875f);
    EXPECT_EQ(dialog->PerspectivePickMode(), 0);
    EXPECT_TRUE(closeEnabledAfterPick);
}

// ---- Show, update, close --------------------------------------------------------------------------------------

TEST_F(SePaDialogTest, AFailedPreparationShowsNothingAndClearsAll)
{
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        const char* text;
    } cases[] = {
        {"no series", [this] { SetImages(0, 0, 0, 0); window.preview.clear(); window.result.clear(); },
         "A system error has occurred: Invalid parameter detected."},
        {"result and preview differ", [this] { window.resultWidth = 64; window.resultHeight = 48; window.previewWidth = 32;
                                               window.previewHeight = 24; window.preview.resize(32 * 24 * 3); },
         "Invalid image metric detected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is not rebuilt inside the loop, so SetUp restores the default images for
        // each case.
        SetUp();
        // Each case starts with a result size of -1; the second case then sets its own.
        window.resultWidth = window.resultHeight = -1;
        auto dialog = MakeDialog();
        {
            StdoutCapture quiet;
            // The colour is moved to 6 so the test can see that the failed Show puts it back to 3.
            dialog->MaskDisplayControls()->OnMaskColorChanged(6);
        }
        c.arrange();
        boxes.clear();
        modalRuns = 0;
        EXPECT_FALSE(ShowAndDo(*dialog, [](CSelectivePainter&) {}));
        // No modal run: Show gives up before the dialog is ever shown.
        EXPECT_EQ(modalRuns, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Critical Error"));
        EXPECT_TRUE(boxes[0].text.contains(QString::fromLatin1(c.text))) << boxes[0].text.toStdString();
        // The display returns to its start: colour 3, override off, opacity 0.5.
        EXPECT_EQ(dialog->MaskDisplayControls()->ColourIndex(), 3);
        EXPECT_FALSE(dialog->MaskDisplayControls()->IsOverrideOn());
        EXPECT_FLOAT_EQ(dialog->MaskDisplayControls()->GetOpacity(), 0.5f);
        EXPECT_FALSE(dialog->MaskContainer()->IsCreated());
        EXPECT_FALSE(dialog->ImageContainer()->IsCreated());
        // Show's return-value line is printed even when it fails.
        EXPECT_TRUE(Contains(log, "CSelectivePainter::Show() -> Return value: 0\n"));
    }
}

TEST_F(SePaDialogTest, EveryWayOfClosingReleasesTheWorkData)
{
    const struct
    {
        const char* name;
        std::function<void(CSelectivePainter&)> act;
        bool expected;
    } cases[] = {
        {"close button", [](CSelectivePainter& d) { ClickClose(d); }, true},
        {"escape on the image page", [](CSelectivePainter& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
        {"controlled close", [](CSelectivePainter& d) { d.CloseControlled(); }, false},
        {"escape leaves the selector first",
         [](CSelectivePainter& d) {
             // The first Escape only leaves the selector and keeps the window open; the second
             // closes it.
             d.CentralControls()->OnOpenSelector(805);
             QTest::keyClick(&d, Qt::Key_Escape);
             EXPECT_TRUE(d.isVisible());
             EXPECT_EQ(d.CentralPage(), CSePa_CentralControls::kImagePage);
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         true},
    };
    // One dialog serves every case, so each showing starts from whatever the previous close left.
    auto dialog = MakeDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so the check below proves that this close saved the radar state.
        window.collapsibles.clear();
        modalRuns = 0;
        EXPECT_EQ(ShowAndDo(*dialog, [&](CSelectivePainter& d) {
                      // A block is painted before each way of closing, so the chain check
                      // afterwards shows the masks survived.
                      PaintBlendBlock(d);
                      c.act(d);
                  }),
                  c.expected);
        EXPECT_EQ(modalRuns, 1);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Contains(log, c.expected ? "CSelectivePainter::Show() -> Return value: 1\n"
                                             : "CSelectivePainter::Show() -> Return value: 0\n"));
        ASSERT_TRUE(window.collapsibles.contains(QStringLiteral("SelectivePainter/Radar")));
        // The stored flag is the opposite of the radar panel's expanded state.
        EXPECT_EQ(window.collapsibles.value(QStringLiteral("SelectivePainter/Radar")),
                  !dialog->MainControls()->Collapsible()->IsExpanded());
        // Closing drops the radar pixmap, the ready image container and the paint record's image
        // pointers, and sets the brush position to -1.
        EXPECT_TRUE(dialog->MainControls()->Radar()->pixmap().isNull());
        EXPECT_FALSE(dialog->ImageContainer()->IsReady());
        const MP_SPEffectParams& record = dialog->Painter()->GetEffectParams();
        EXPECT_EQ(record.pSource, nullptr);
        EXPECT_EQ(record.pDest, nullptr);
        EXPECT_EQ(record.pOriginal, nullptr);
        EXPECT_EQ(record.iBrushX, -1);
        // What was painted stays for the chain, whichever way the window closed.
        EXPECT_TRUE(BlockShowsOriginal(Applied(*dialog)));
    }
}

TEST_F(SePaDialogTest, RejectIsIgnoredAwayFromTheImagePage)
{
    const struct
    {
        const char* name;
        std::function<void(CSelectivePainter&)> open;
    } cases[] = {
        {"selector", [](CSelectivePainter& d) { d.CentralControls()->OnOpenSelector(805); }},
        {"colour wheel", [](CSelectivePainter& d) { d.CentralControls()->OnOpenColorWheel(1, QColor(10, 20, 30)); }},
        {"perspective pick", [](CSelectivePainter& d) { d.CentralControls()->OnPickPerspective(2); }},
    };
    auto dialog = MakeDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ShowAndDo(*dialog, [&](CSelectivePainter& d) {
            c.open(d);
            // Away from the image page, the page controls are disabled.
            EXPECT_FALSE(d.PageControls()->isEnabled());
            // A reject here is ignored and the window stays open.
            d.reject();
            EXPECT_TRUE(d.isVisible());
            d.CentralControls()->OnCloseCentralControls();
            EXPECT_TRUE(d.PageControls()->isEnabled());
            // Back on the image page, the same reject ends the showing; the test expects Show to
            // return true for it.
            d.reject();
        }));
        // Every showing starts again on the image page without a pick.
        EXPECT_EQ(dialog->CentralPage(), CSePa_CentralControls::kImagePage);
    }
}

TEST_F(SePaDialogTest, AResetClosesTheWindowWhateverItShows)
{
    const struct
    {
        const char* name;
        std::function<void(CSelectivePainter&)> open;
    } cases[] = {
        {"image page", [](CSelectivePainter&) {}},
        {"selector", [](CSelectivePainter& d) { d.CentralControls()->OnOpenSelector(805); }},
        {"colour wheel", [](CSelectivePainter& d) { d.CentralControls()->OnOpenColorWheel(1, QColor(10, 20, 30)); }},
        {"perspective pick", [](CSelectivePainter& d) { d.CentralControls()->OnPickPerspective(1); }},
    };
    auto dialog = MakeDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ShowAndDo(*dialog, [&](CSelectivePainter& d) {
            c.open(d);
            // CloseForReset hides the window from any page, and Show then returns false.
            d.CloseForReset();
            EXPECT_FALSE(d.isVisible());
        }));
    }
    // A hidden window is left alone.
    dialog->CloseForReset();
    EXPECT_FALSE(dialog->isVisible());
}

// ---- Clear, transforms, hand-over -------------------------------------------------------------------------------

TEST_F(SePaDialogTest, TheChainAppliesWhatWasPaintedUntilCleared)
{
    auto dialog = MakeDialog();
    EXPECT_TRUE(Untouched(Applied(*dialog)));
    ASSERT_TRUE(ShowAndDo(*dialog, [](CSelectivePainter& d) {
        PaintBlendBlock(d);
        ClickClose(d);
    }));
    EXPECT_TRUE(BlockShowsOriginal(Applied(*dialog)));

    SPainterMaskSetView view;
    // The painted masks can be handed over at their 64 x 48 size.
    EXPECT_TRUE(dialog->FillMaskSet(&view));
    EXPECT_EQ(view.width, 64);
    EXPECT_EQ(view.height, 48);

    StdoutCapture capture;
    // Clear drops the masks; the hand-over then fails and the chain no longer changes the image.
    dialog->Clear();
    EXPECT_TRUE(Contains(capture.text(), "CSelectivePainter::Clear()\n"));
    EXPECT_FALSE(dialog->MaskContainer()->IsCreated());
    EXPECT_FALSE(dialog->FillMaskSet(&view));
    EXPECT_TRUE(Untouched(Applied(*dialog)));
}

TEST_F(SePaDialogTest, TransformsKeepTheMasksOnTheirPixels)
{
    auto dialog = MakeDialog();
    ASSERT_TRUE(ShowAndDo(*dialog, [](CSelectivePainter& d) {
        PaintBlendBlock(d);
        ClickClose(d);
    }));
    TSePa_MaskBuffer* mask = dialog->MaskContainer()->GetBuffer(kBlendMask);
    // A copy of every mask sample, compared after each pair of inverse transforms.
    const std::vector<quint16> before = Samples(*mask);
    StdoutCapture quiet;

    // Mirroring moves the block from columns 20..29 to 34..43; twice restores it.
    dialog->PerformMirror();
    EXPECT_EQ(mask->Data()[20 * 64 + 34], 65535);
    EXPECT_EQ(mask->Data()[20 * 64 + 20], 0);
    dialog->PerformMirror();
    EXPECT_EQ(Samples(*mask), before);

    // A rotation swaps width and height of both the mask container and the image container.
    dialog->PerformRotateLeft();
    EXPECT_EQ(dialog->MaskContainer()->Size(), QSize(48, 64));
    EXPECT_EQ(dialog->ImageContainer()->Size(), QSize(48, 64));
    dialog->PerformRotateRight();
    EXPECT_EQ(Samples(*mask), before);
    dialog->PerformFlip();
    dialog->PerformFlip();
    EXPECT_EQ(Samples(*mask), before);
    // After the round trips the chain still finds the block at its first place.
    EXPECT_TRUE(BlockShowsOriginal(Applied(*dialog)));

    // A crop keeps the block at its new place, and the chain applies it there at once.
    dialog->PerformCrop(10, 10, 50, 40);
    EXPECT_EQ(dialog->MaskContainer()->Size(), QSize(40, 30));
    EXPECT_EQ(mask->Data()[10 * 40 + 10], 65535);
    EXPECT_EQ(mask->Data()[9 * 40 + 10], 0);
    std::vector<quint16> image(40 * 30 * 3, 30000);
    const std::vector<quint16> original(image.size(), 20000);
    // The chain now takes 40 x 30 images and applies the cropped mask at its new place straight
    // away.
    dialog->ApplyEffects(image.data(), 40, 30, original.data(), 40, 30);
    // First channel of pixel (10, 10) takes the original; one row above, the image is unchanged.
    EXPECT_EQ(image[(10 * 40 + 10) * 3], 20000);
    EXPECT_EQ(image[(9 * 40 + 10) * 3], 30000);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SePaDialogTest, ACropOutsideTheMasksClearsAllAndTellsTheUser)
{
    auto dialog = MakeDialog();
    ASSERT_TRUE(ShowAndDo(*dialog, [](CSelectivePainter& d) {
        PaintBlendBlock(d);
        // Colour 6 is set so the reset to 3 after the failed crop can be seen.
        d.MaskDisplayControls()->OnMaskColorChanged(6);
        ClickClose(d);
    }));
    StdoutCapture quiet;
    // A right edge of 65 lies beyond the 64-pixel width of the masks.
    dialog->PerformCrop(0, 0, 65, 48);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("A system error has occurred: Invalid parameter detected."));
    EXPECT_FALSE(dialog->MaskContainer()->IsCreated());
    EXPECT_FALSE(dialog->ImageContainer()->IsCreated());
    EXPECT_EQ(dialog->MaskDisplayControls()->ColourIndex(), 3);
    EXPECT_TRUE(Untouched(Applied(*dialog)));
}

// ---- Shortcuts -----------------------------------------------------------------------------------------------------

TEST_F(SePaDialogTest, ShortcutsComeFromTheSelectivePainterSection)
{
    auto dialog = MakeDialog();
    // Without a manager no shortcuts are added.
    const auto before = dialog->findChildren<QShortcut*>().size();
    dialog->InitShortcuts(nullptr);
    EXPECT_EQ(dialog->findChildren<QShortcut*>().size(), before);

    // Built from the shipped shortcut definitions that the build supplies.
    CShortcutManager manager(QStringLiteral(TESSARO_SHIPPED_SHORTCUTS));
    {
        StdoutCapture quiet;
        dialog->InitShortcuts(&manager);
    }
    // Collects the key text of every shortcut found under a panel.
    auto keysOf = [&](QWidget* panel) {
        QStringList keys;
        for (QShortcut* s : panel->findChildren<QShortcut*>()) keys << s->key().toString();
        return keys;
    };
    EXPECT_TRUE(keysOf(dialog->MaskDisplayControls()).contains(QStringLiteral("O")));
    EXPECT_TRUE(keysOf(dialog->MaskDisplayControls()).contains(QStringLiteral("Shift+O")));
    EXPECT_TRUE(keysOf(dialog->CentralControls()->ImageView()).contains(QStringLiteral("Ctrl+1")));
    const SShortcutCategory* category = nullptr;
    // The used categories must include one named SelectivePainter, and it must hold the opacity
    // toggle with two sequences.
    for (const auto& c : manager.UsedCategories())
        if (c->name == QStringLiteral("SelectivePainter")) category = c.get();
    ASSERT_NE(category, nullptr);
    const SShortcutEntry* opacity = nullptr;
    for (const auto& e : category->entries)
        if (e->name == QStringLiteral("toggleMaskOpacity")) opacity = e.get();
    ASSERT_NE(opacity, nullptr);
    EXPECT_EQ(opacity->sequences.size(), 2);
    // The panels own their shortcuts; the manager is not kept.
    EXPECT_GT(dialog->findChildren<QShortcut*>().size(), before);
}

// ---- Project ----------------------------------------------------------------------------------------------------

class SePaDialogProjectTest : public SePaDialogTest
{
protected:
    void SetUp() override
    {
        SePaDialogTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        // The project data folder lies inside the temporary directory, which removes it when the
        // test ends.
        data = temp.path() + QStringLiteral("/project.tessarodata");
        QDir().mkpath(data);
    }
    // Resetting the write hook here keeps a test that stops early from leaving it active for the
    // next one.
    void TearDown() override { SetBufferWriteHookForTest(nullptr); }

    // Standard mask 3 painted and active, colour index 6 and a changed paint record in a shown dialog.
    std::unique_ptr<CSelectivePainter> PaintedDialog()
    {
        auto dialog = MakeDialog();
        EXPECT_TRUE(ShowAndDo(*dialog, [](CSelectivePainter& d) {
            TSePa_MaskBuffer* mask = d.MaskContainer()->GetBuffer(kStandard3);
            // Mask 3 is filled with seeded samples, so the comparison after a load checks real
            // content and not a uniform value.
            FillSeeded(*mask, 11);
            mask->GetParam()->bOccupied = true;
            mask->GetParam()->bActive = true;
            d.PaintParams()->GetParam(kStandard3)->current.m_fOpacityRel = 0.3f;
            d.MaskDisplayControls()->OnMaskColorChanged(6);
            ClickClose(d);
        }));
        return dialog;
    }

    QTemporaryDir temp;
    QString data;
};

TEST_F(SePaDialogProjectTest, SavedAndLoadedIntoAnotherDialog)
{
    auto painted = PaintedDialog();
    auto other = MakeDialog();
    // Only the painted dialog writes; the other would write an empty folder over it.
    other->Clear();
    {
        StdoutCapture quiet;
        // Saving writes a SelectivePainter subfolder with an ini file and one data file per
        // painted mask.
        painted->SaveProject(nullptr, data);
    }
    QSettings ini(data + QStringLiteral("/SelectivePainter/SelectivePainter.ini"), QSettings::IniFormat);
    // The saved major version is 2; the load test below raises it to 3 to be refused.
    EXPECT_EQ(ini.value(QStringLiteral("VersionMajor")).toInt(), 2);
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/SelectivePainter/StandardMask03.dat")));

    {
        StdoutCapture quiet;
        other->LoadProject(nullptr, data);
    }
    EXPECT_TRUE(boxes.empty());
    // The loaded mask must match the saved one sample for sample.
    EXPECT_EQ(Samples(*other->MaskContainer()->GetBuffer(kStandard3)), Samples(*painted->MaskContainer()->GetBuffer(kStandard3)));
    EXPECT_FLOAT_EQ(other->PaintParams()->GetParam(kStandard3)->current.m_fOpacityRel, 0.3f);
    // Prepared for the chain without a showing; the display is not part of the project.
    EXPECT_NE(other->Painter()->GetEffectParams().pMask[3], nullptr);
    EXPECT_EQ(other->Painter()->GetEffectParams().iMaskWidth, 64);
    EXPECT_EQ(other->MaskDisplayControls()->ColourIndex(), 3);
}

TEST_F(SePaDialogProjectTest, AFailedWriteFailsTheProjectSave)
{
    auto painted = PaintedDialog();
    // The write hook makes only the mask 3 file report -1, and passes every other write through at
    // its requested size.
    SetBufferWriteHookForTest([](const QString& path, std::int64_t requested) -> std::int64_t {
        return path.contains(QStringLiteral("/StandardMask03.dat")) ? -1 : requested;
    });
    StdoutCapture capture;
    // SaveAll saves every participant; one failed write fails the whole save, which prints a
    // message but shows no box.
    EXPECT_FALSE(IProject::SaveAll(nullptr, data));
    EXPECT_FALSE(capture.text().empty());
    EXPECT_TRUE(boxes.empty());
    SetBufferWriteHookForTest(nullptr);
    // With the hook removed, the same save succeeds.
    EXPECT_TRUE(IProject::SaveAll(nullptr, data));
}

TEST_F(SePaDialogProjectTest, ALoadThatCannotBeUsedClearsAndWarns)
{
    auto painted = PaintedDialog();
    {
        StdoutCapture quiet;
        painted->SaveProject(nullptr, data);
    }
    {
        // Scoped so QSettings writes the raised version to disk when it is destroyed, before the
        // load reads it.
        QSettings ini(data + QStringLiteral("/SelectivePainter/SelectivePainter.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("VersionMajor"), 3);
    }
    {
        StdoutCapture quiet;
        painted->LoadProject(nullptr, data);
    }
    // A refused load shows one warning box (German title and text), drops the masks and leaves the
    // chain without effect.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("neueren Programmversion")));
    EXPECT_FALSE(painted->MaskContainer()->IsCreated());
    EXPECT_TRUE(Untouched(Applied(*painted)));

    // No folder at all: nothing loaded, nothing said.
    boxes.clear();
    // A fresh painted dialog, so this check starts with masks in place.
    auto again = PaintedDialog();
    {
        StdoutCapture quiet;
        again->LoadProject(nullptr, temp.path() + QStringLiteral("/elsewhere.tessarodata"));
    }
    EXPECT_TRUE(boxes.empty());
    // Loading from a folder that does not exist shows no box, yet the painted masks are gone
    // afterwards.
    EXPECT_FALSE(again->MaskContainer()->IsCreated());
}

}  // namespace
