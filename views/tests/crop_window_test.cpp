#include "crop_window.h"

#include "crop_label.h"
#include "gui/combo_box.h"
#include "gui/hide_capsule.h"
#include "gui/line_edit.h"
#include "gui/push_buttons.h"
#include "helper/maths.h"
#include "main_window_services.h"
#include "message_answer_hook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTranslator>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A main window whose display image is made here: 600 x 400 pixels that stand for a 6000 x 4000 result.
class FakeMainWindow : public MainWindowServices
{
public:
    // Size of the display image; resize changes it together with the pixel data.
    int width = 600, height = 400;
    std::vector<unsigned short> pixels;

    FakeMainWindow()
    {
        resize(600, 400);
        setInstance(this);
    }
    ~FakeMainWindow() override { setInstance(nullptr); }
    void resize(int w, int h)
    {
        width = w;
        height = h;
        // Three 16-bit channels per pixel, all set to mid grey.
        pixels.assign(std::size_t(w) * h * 3, 0x8000);
    }
    // Replaces the border placeholder with #123456 so tests can find the substituted colour in the
    // status label's style.
    QString getStyleSheet(const QString& sheet) override { return QString(sheet).replace("#STYLE_BORDERCOLOR", "#123456"); }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        *w = width;
        *h = height;
        return pixels.data();
    }
    int fullWidth = 0, fullHeight = 0;   // the full-size image; 0: ten times the display image
    void calcCropRectForImage(const SCropData& d, int* w, int* h) override
    {
        // With no full size set, a 600 × 400 display stands for 6000 × 4000, which yields the
        // status text "6000 x 4000  Pixel".
        const float fw = fullWidth > 0 ? float(fullWidth) : 10.0f * width;
        const float fh = fullHeight > 0 ? float(fullHeight) : 10.0f * height;
        *w = Helper::RoundToInt(d.rectCrop.Right() * fw) - Helper::RoundToInt(d.rectCrop.Left() * fw);
        *h = Helper::RoundToInt(d.rectCrop.Bottom() * fh) - Helper::RoundToInt(d.rectCrop.Top() * fh);
    }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Local and global positions are both given; sendEvent delivers the event synchronously, so
    // the label has handled it on return.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Drags the right edge of the selection half way to its left edge.
void dragRightEdgeIn(CCropWindow* window)
{
    CCropLabel* label = window->Label();
    const CCropHandle* right = label->Selection()->m_Handles[CCropSelection::eRIGHT];
    // Starts at the right handle's centre and moves left by a third of the selection's right
    // coordinate.
    const QPoint from(right->m_iX, right->m_iY);
    const QPoint to(from.x() - label->Selection()->m_Selection.Right() / 3, from.y());
    // Hovers over the handle, presses, moves with the left button held, then releases, in the
    // order a real drag produces.
    sendMouse(label, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(label, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

class CropWindowTest : public ::testing::Test {
protected:
    FakeMainWindow main;
    // Declared after main, so the service instance exists when the window is built and is cleared
    // only after the window is destroyed.
    CCropWindow window{nullptr};

    // Opens the window in mode, runs act on it while shown, and ends with the given code.
    SCropResult show(int mode, std::function<int(CCropWindow*)> act)
    {
        // Runs in place of the modal loop: act sees the shown window, and its return value becomes
        // the dialog result.
        MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
            d->show();
            const int code = act(&window);
            d->hide();
            return code;
        });
        return window.Show(mode);
    }
};

TEST(CropWindowSizeTest, SizesFollowTheScreen)
{
    struct Case {
        QSize screen, window;
        int unit;
    };
    // The window is four fifths of the screen in each direction, for example 1280 × 1024 gives
    // 1024 × 819.2, truncated to 819.
    const Case cases[] = {
        {{1920, 1080}, {1536, 864}, 4},
        {{1280, 1024}, {1024, 819}, 3},
        {{2560, 1440}, {2048, 1152}, 5},
        {{3840, 2160}, {3072, 1728}, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.window, CCropWindow::WindowSize(c.screen)) << c.screen.width();
        EXPECT_EQ(c.unit, CCropWindow::HandleUnit(c.screen)) << c.screen.width();
    }
}

TEST_F(CropWindowTest, ConstructionBuildsTheRows)
{
    EXPECT_EQ(QString("___EMPTY___"), window.StatusLabel()->text());
    EXPECT_EQ(QString("StatusLabel"), window.StatusLabel()->objectName());
    EXPECT_EQ(300, window.StatusLabel()->width());
    EXPECT_TRUE(window.StatusLabel()->styleSheet().contains("border-color: #123456"));
    CCropBottomControls* bottom = window.BottomControls();
    const std::vector<std::pair<QPushButton*, QString>> buttons = {
        {bottom->ResetButton(), "Reset"},       {bottom->AcceptButton(0), "Speichern"},
        {bottom->AcceptButton(1), "Übernehmen"}, {bottom->CancelButton(0), "Abbrechen"},
        {bottom->CancelButton(1), "Abbrechen"}};
    for (const auto& [button, text] : buttons) {
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(text, button->text());
        EXPECT_EQ(QSize(152, 34), button->size()) << text.toStdString();
    }
}

TEST_F(CropWindowTest, TakesAProjectSlotAndStoresNothing)
{
    bool found = false;
    // Looks through every participant slot for this window's IProject pointer.
    for (int i = 0; i < IProject::MaxParticipants; ++i) found |= IProject::Slot(i) == static_cast<IProject*>(&window);
    EXPECT_TRUE(found);
}

TEST_F(CropWindowTest, AnUnlaidLabelRendersNothing)
{
    // Visible but the label has no room for a preview: no pixmap, no image rect, the status text stays.
    window.Label()->setFixedSize(4 * window.Unit(), 4 * window.Unit());
    // Marks the window as visible without showing it, so Update works as if shown while the 4-unit
    // label has no room for a preview.
    window.setAttribute(Qt::WA_WState_Visible, true);
    window.Update(3);
    window.setAttribute(Qt::WA_WState_Visible, false);
    EXPECT_TRUE(window.Label()->pixmap().isNull());
    EXPECT_TRUE(window.Label()->Selection()->IsImageRectEmpty());
    EXPECT_EQ(QString("___EMPTY___"), window.StatusLabel()->text());
}

TEST_F(CropWindowTest, UpdateControlsFollowsTheRecord)
{
    show(0, [](CCropWindow* w) {
        SCropData d;
        d.aspectRatio.SetRatio(CAspectRatio::eMONITOR_16_9);
        d.iHelperType = 1;
        d.fHelperValue = 0.33333334f;
        d.bCenterMark = true;
        d.bHelperFlipY = true;
        CCropTopControls* top = w->TopControls();
        // Loads the record into the controls: helper type 1 with a third checks button 2, the
        // pairing HelperButtonsSetTheRecord also tests.
        top->UpdateControls(d);
        EXPECT_EQ(CAspectRatio::eMONITOR_16_9, CAspectRatio::FromVariant(top->AspectList()->currentData()));
        EXPECT_TRUE(top->HelperButton(2)->isChecked());
        EXPECT_TRUE(top->CenterMarkButton()->isChecked());
        EXPECT_TRUE(top->FlipYButton()->isChecked());
        // The controls change, but the window's own record keeps its default centre mark.
        EXPECT_FALSE(w->CropData().bCenterMark) << "loaded silently";

        d.fHelperValue = 0.5f;
        top->UpdateControls(d);
        // A helper value that no button stands for leaves all four helper buttons unchecked.
        for (int id = 0; id < 4; ++id) EXPECT_FALSE(top->HelperButton(id)->isChecked()) << id;
        return int(QDialog::Rejected);
    });
}

TEST_F(CropWindowTest, CancelGivesACancelledResetRecord)
{
    const SCropResult r = show(0, [](CCropWindow* w) {
        EXPECT_EQ(QString("Crop Window Title"), w->windowTitle());
        EXPECT_TRUE(w->SubtitleControls()->isVisible());
        EXPECT_TRUE(w->Separator()->isVisible());
        EXPECT_EQ(w->BottomControls()->AcceptButton(0), w->BottomControls()->AcceptCapsule()->currentWidget());
        return int(QDialog::Rejected);
    });
    // Rejecting marks the result as cancelled and returns a reset record with a free aspect of −1.
    EXPECT_TRUE(r.bCancelled);
    EXPECT_FALSE(r.cropData.bCropUsed);
    EXPECT_EQ(-1.0f, r.cropData.fAspect);
    EXPECT_TRUE(window.Label()->pixmap().isNull()) << "hiding drops the preview";
}

TEST_F(CropWindowTest, AcceptWithoutCropAndWithCropAndSubtitle)
{
    SCropResult r = show(0, [](CCropWindow* w) {
        EXPECT_EQ(QString("6000 x 4000  Pixel"), w->StatusLabel()->text());
        // Index 0 is the free aspect and index 1 the image's own ratio, where a new window starts.
        EXPECT_EQ(1, w->TopControls()->AspectList()->currentIndex()) << "starts on the image's own ratio";
        w->TopControls()->AspectList()->setCurrentIndex(0);   // free
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(r.bCancelled);
    // Free aspect with an untouched selection counts as no crop.
    EXPECT_FALSE(r.cropData.bCropUsed);

    QRectF expected;
    r = show(0, [&](CCropWindow* w) {
        dragRightEdgeIn(w);
        const auto n = w->Label()->Selection()->GetNormalizedSelection();
        expected = QRectF(QPointF(n.Left(), n.Top()), QPointF(n.Right(), n.Bottom()));
        EXPECT_LT(n.Right(), 0.9f);
        w->SubtitleControls()->TextField()->setText(QString::fromUtf8("Gruß"));
        // Position button 1 puts the subtitle at the top, so bTextBottom comes back false.
        w->SubtitleControls()->PositionButton(1)->click();
        EXPECT_NE(QString("6000 x 4000  Pixel"), w->StatusLabel()->text());
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(r.bCancelled);
    EXPECT_TRUE(r.cropData.bCropUsed);
    EXPECT_EQ(expected, QRectF(QPointF(r.cropData.rectCrop.Left(), r.cropData.rectCrop.Top()),
                               QPointF(r.cropData.rectCrop.Right(), r.cropData.rectCrop.Bottom())));
    EXPECT_EQ(QString::fromUtf8("Gruß"), r.cropData.strText);
    EXPECT_FALSE(r.cropData.bTextBottom);

    // Reopened: the crop is laid onto the image again; a double-click resets it, and the answer then
    // carries no crop (not the one of the last showing).
    r = show(0, [&](CCropWindow* w) {
        EXPECT_TRUE(w->Label()->IsCropUsed());
        const QRect sel = w->Label()->Selection()->m_Selection.ToRect();
        // A double-click inside the selection resets it to the whole image, so rectCrop's right
        // edge returns to 1.
        sendMouse(w->Label(), QEvent::MouseButtonDblClick, sel.center(), Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(w->Label()->IsCropUsed());
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(r.cropData.bCropUsed);
    EXPECT_EQ(1.0f, r.cropData.rectCrop.Right());
    EXPECT_EQ(QString::fromUtf8("Gruß"), r.cropData.strText) << "subtitle settings stay";
}

TEST_F(CropWindowTest, OwnRatioIsTheFullImagesRatio)
{
    // A 2000 x 1333 result shown through a 1000 x 667 reduction (ratio 1.49925): the cut of an untouched
    // selection takes the ratio handed over here, so it must be the full image's.
    main.resize(1000, 667);
    main.fullWidth = 2000;
    main.fullHeight = 1333;
    const SCropResult r = show(0, [](CCropWindow* w) {
        EXPECT_EQ(QString("2000 x 1333  Pixel"), w->StatusLabel()->text());
        return int(QDialog::Accepted);
    });
    ASSERT_FALSE(r.bCancelled);
    // Exact equality: the stored aspect must be the full image's ratio, not a value rebuilt from
    // the display image.
    EXPECT_EQ(2000.0f / 1333.0f, r.cropData.fAspect);
    EXPECT_EQ(2000.0f / 1333.0f, r.cropData.aspectRatio.fOriginalWidth);
}

TEST_F(CropWindowTest, SeriesModeNeedsACropAndDropsTheSubtitle)
{
    show(0, [](CCropWindow* w) {
        w->SubtitleControls()->TextField()->setText("Kept in mode 0");
        return int(QDialog::Rejected);
    });
    const SCropResult r = show(1, [](CCropWindow* w) {
        EXPECT_EQ(QString("Crop Window Exposure Series Title"), w->windowTitle());
        // Mode 1 hides the subtitle row and drops any text set in mode 0, returning an empty text
        // placed at the bottom.
        EXPECT_FALSE(w->SubtitleControls()->isVisible());
        QPushButton* apply = w->BottomControls()->AcceptButton(1);
        EXPECT_EQ(apply, w->BottomControls()->AcceptCapsule()->currentWidget());
        w->TopControls()->AspectList()->setCurrentIndex(0);
        // In mode 1, accepting needs a real crop: free aspect with the initial selection keeps
        // Apply disabled until a drag changes it.
        EXPECT_FALSE(apply->isEnabled());
        dragRightEdgeIn(w);
        EXPECT_TRUE(apply->isEnabled());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(r.cropData.bCropUsed);
    EXPECT_TRUE(r.cropData.strText.isEmpty());
    EXPECT_TRUE(r.cropData.bTextBottom);

    show(1, [](CCropWindow* w) {
        w->OnResetClicked();
        QPushButton* apply = w->BottomControls()->AcceptButton(1);
        EXPECT_FALSE(apply->isEnabled()) << "own ratio, initial selection";
        w->SetAspect(static_cast<int>(CAspectRatio::eMEDIUM_CLASSIC));
        EXPECT_TRUE(apply->isEnabled()) << "any other preset is a crop at once";
        return int(QDialog::Rejected);
    });

    // A mode with no title of its own shows the unknown-title text.
    show(7, [](CCropWindow* w) {
        EXPECT_EQ(QString("___UNKNOWN___"), w->windowTitle());
        return int(QDialog::Rejected);
    });
}

TEST_F(CropWindowTest, ReturnIsSwallowedOnlyWhileOpen)
{
    QLineEdit probe;
    int returns = 0;
    QObject::connect(&probe, &QLineEdit::returnPressed, [&] { ++returns; });
    auto pressReturn = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&probe, &press);
    };
    // While the window is open, Return sent to an unrelated line edit must not fire returnPressed;
    // once the window closes it does again.
    show(0, [&](CCropWindow*) {
        pressReturn();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(0, returns);
    pressReturn();
    EXPECT_EQ(1, returns);
}

TEST_F(CropWindowTest, AspectListAndRatioValues)
{
    show(0, [](CCropWindow* w) {
        CCropTopControls* top = w->TopControls();
        // 80 entries including separators; untranslated item keys show as they are.
        EXPECT_EQ(80, top->AspectList()->count());
        EXPECT_TRUE(top->IsFilled());
        EXPECT_EQ(QString("ItemDesc_Aspect_Foto (10 x 7)"), top->AspectList()->itemText(4));

        w->SetAspect(5);
        EXPECT_FLOAT_EQ(13.0f / 9.0f, w->CropData().fAspect);
        w->SetAspect(0);
        EXPECT_EQ(-1.0f, w->CropData().fAspect);
        // A free aspect shows "----" in the value boxes and disables them.
        EXPECT_EQ(QString("----"), top->ValueBox(0)->text());
        EXPECT_FALSE(top->ValueBox(0)->isEnabled());

        w->SetAspect(5);
        w->SetAspect(16.5f, 9.0f);
        // Setting numbers keeps the chosen preset id and only replaces the width, height and
        // aspect.
        EXPECT_EQ(5, w->CropData().aspectRatio.eRatio);
        EXPECT_FLOAT_EQ(16.5f / 9.0f, w->CropData().fAspect);
        // A non-finite number (from a script or a file) leaves the ratio as it was.
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        for (const auto& [a, b] : {std::pair{nan, 9.0f}, std::pair{16.0f, nan}, std::pair{inf, 2.0f}}) {
            w->SetAspect(a, b);
            EXPECT_FLOAT_EQ(16.5f, w->CropData().aspectRatio.fWidth);
            EXPECT_FLOAT_EQ(9.0f, w->CropData().aspectRatio.fHeight);
            EXPECT_FLOAT_EQ(16.5f / 9.0f, w->CropData().fAspect);
        }

        // Typing B with a preset selected switches to the user entry; A follows into the image's limits
        // (A in [minimum x B, maximum x B]), so the ratio stays one the image can hold.
        top->AspectList()->setCurrentIndex(top->AspectList()->findData(CAspectRatio::ToVariant(CAspectRatio::ePRINT_13X9)));
        const CCropSelection* s = w->Label()->Selection();
        // Height 999 with width 13 is far below the image's minimum ratio, so width rises to
        // minimum × 999, rounded to two decimals, and the list moves to the user entry at index 2.
        top->ValueBox(1)->setValue(999.0);
        EXPECT_EQ(2, top->AspectList()->currentIndex());
        EXPECT_EQ(CAspectRatio::ePRINT_13X9, w->CropData().aspectRatio.eRatio);
        EXPECT_FLOAT_EQ(999.0f, w->CropData().aspectRatio.fHeight);
        EXPECT_FLOAT_EQ(Helper::RoundToDecimals(s->m_fMinAspect * 999.0f, 2), w->CropData().aspectRatio.fWidth);

        // Selecting a separator or nothing changes nothing.
        const float aspect = w->CropData().fAspect;
        // Index 3 is a separator and −1 means no selection; both must leave the aspect unchanged.
        top->OnAspectSelected(3);
        top->OnAspectSelected(-1);
        EXPECT_EQ(aspect, w->CropData().fAspect);
        return int(QDialog::Rejected);
    });
}

TEST(CropWindowTranslationTest, EveryPresetReadsAsGermanText)
{
    FakeMainWindow main;
    QTranslator german;
    ASSERT_TRUE(german.load("translations/hdrondrel_de_DE.qm"));
    // The translator is installed only while Reset fills the list; the item texts keep their
    // German wording after it is removed.
    QCoreApplication::installTranslator(&german);
    CCropWindow window(nullptr);
    window.Reset(false, false);
    QCoreApplication::removeTranslator(&german);
    const GUI::CComboBox* list = window.TopControls()->AspectList();
    ASSERT_EQ(80, list->count());
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_FALSE(list->itemText(i).contains("ItemDesc")) << list->itemText(i).toStdString();
    }
    EXPECT_EQ(QString("Fotoabzug (10 x 7)"), list->itemText(4));
    EXPECT_EQ(QString("Monitor 2:3 (hoch)"), list->itemText(65));
}

TEST_F(CropWindowTest, SmallImagesDisableTheSelection)
{
    // The smallest display width that still allows a selection. One pixel less leaves only one
    // aspect entry and disables the selection controls.
    const int least = 24 * window.Unit() + 8;
    main.resize(least - 1, 500);
    show(0, [](CCropWindow* w) {
        EXPECT_EQ(1, w->TopControls()->AspectList()->count());
        EXPECT_FALSE(w->TopControls()->AspectList()->isEnabled());
        EXPECT_FALSE(w->TopControls()->AspectResetButton()->isEnabled());
        EXPECT_FALSE(w->TopControls()->IsFilled());
        return int(QDialog::Rejected);
    });
    main.resize(least, least);
    // Resetting after enlarging the image makes the next showing refill the aspect list with all
    // 80 entries.
    window.OnResetClicked();
    show(0, [](CCropWindow* w) {
        EXPECT_EQ(80, w->TopControls()->AspectList()->count());
        return int(QDialog::Rejected);
    });
}

TEST_F(CropWindowTest, HelperButtonsSetTheRecord)
{
    struct Case {
        int id;
        int type;
        float value;
        bool flips;
    };
    // Buttons 1 to 3 pick a helper type and value; 0 and an out-of-range id 9 both give no helper
    // (type 0, value −1). Flip X is enabled only for type 2.
    const Case cases[] = {{1, 1, 0.38196602f, false}, {2, 1, 0.33333334f, false}, {3, 2, 0.38196602f, true},
                          {0, 0, -1.0f, false},       {9, 0, -1.0f, false}};
    show(0, [&](CCropWindow* w) {
        for (const Case& c : cases) {
            w->TopControls()->OnHelperChanged(c.id);
            EXPECT_EQ(c.type, w->CropData().iHelperType) << c.id;
            EXPECT_EQ(c.value, w->CropData().fHelperValue) << c.id;
            EXPECT_EQ(c.flips, w->TopControls()->FlipXButton()->isEnabled()) << c.id;
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(CropWindowTest, PaintResultPaintsWhiteTextOnly)
{
    SCropData d;
    d.strText = "X";
    d.bTextBackground = true;
    QImage empty(0, 10, QImage::Format_ARGB32);
    QPainter p0(&empty);
    // A zero-width image gives the painter nothing to draw on; the call must return without
    // crashing.
    window.PaintResult(&p0, d);   // nothing to paint on, and no crash
    p0.end();

    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    window.PaintResult(&painter, d);
    painter.end();
    int white = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            // Even with a text background requested, every pixel stays either pure black or pure
            // white, so only the white text is painted.
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
            white += c == 0xFFFFFF;
        }
    EXPECT_GT(white, 0);
}

}  // namespace
