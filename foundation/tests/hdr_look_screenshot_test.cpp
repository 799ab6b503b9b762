// Window check under a virtual X server: the slider control in each form, a group folded and unfolded, the
// gradient picker and a question box are grabbed to PNGs in the build folder and checked by simple
// properties (never pixel by pixel).

#include "common/tests/screenshot_support.h"
#include "foundation/dialogs/hdr_gradient_window.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"

#include "info_main_window_fake.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own InfoMainWindowFake, so style markers are resolved while the widgets are
// built.
class HDRLook : public ::testing::Test
{
protected:
    InfoMainWindowFake main;
};

}  // namespace

TEST_F(HDRLook, SliderForms)
{
    // Five constructor forms, from the one with the most arguments down to the end texts only.
    auto full = std::make_unique<HDRSlider>(nullptr, "Körnung", "fein", "grob", "px", 0, 200, 5, 1, false,
                                            "stop:0 #3f3f3f, stop:1 #bfbfbf", false);
    auto normal = std::make_unique<HDRSlider>(nullptr, "Stärke", "wenig", "viel", "px", 0, 100, false);
    auto percent = std::make_unique<HDRSlider>(nullptr, "Deckkraft", "0", "100", false);
    auto ends = std::make_unique<HDRSlider>(nullptr, "links", "rechts");
    auto compact = std::make_unique<HDRSlider>(nullptr, "Radius", "klein", "groß", "px", 1, 500, true);
    struct Shot { HDRSlider* slider; const char* name; };
    const Shot shots[] = {{full.get(), "slider_full"}, {normal.get(), "slider_normal"},
                          {percent.get(), "slider_percent"}, {ends.get(), "slider_end_texts"},
                          {compact.get(), "slider_compact"}};
    QImage normalShot, endsShot;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        // A common width of 280 with each form's own height keeps the grabs comparable.
        s.slider->resize(280, s.slider->sizeHint().height());
        // Setting the value to 30 % puts the handle away from both ends.
        s.slider->SetValueRel(0.3f);
        const QImage shot = ShowAndGrab(s.slider, s.name);
        EXPECT_FALSE(IsUniform(shot));
        if (s.slider == normal.get()) normalShot = shot;
        if (s.slider == ends.get()) endsShot = shot;
    }
    // Only the end texts and the slider: no row with the caption and the number field.
    EXPECT_LT(endsShot.height(), normalShot.height());
}

TEST_F(HDRLook, GroupFoldedIsLower)
{
    HDRCollapsible box;
    box.SetTitle("Details");
    for (int i = 0; i < 3; ++i) box.AddWidget(new QLabel(QString("Zeile %1").arg(i), &box), true, true);
    // The first grab is taken at the unfolded size hint.
    box.resize(280, box.sizeHint().height());
    const QImage open = ShowAndGrab(&box, "group_expanded");
    EXPECT_FALSE(IsUniform(open));
    box.SetExpanded(false);
    // adjustSize shrinks the widget to its folded hint; without it the grab would keep the open
    // height and the height comparison would fail.
    box.adjustSize();
    const QImage folded = ShowAndGrab(&box, "group_folded");
    EXPECT_FALSE(IsUniform(folded));
    EXPECT_LT(folded.height(), open.height());
}

TEST_F(HDRLook, GradientPickerShowsDifferentPictures)
{
    HDRGradientWindow window;
    const QImage shot = ShowAndGrab(&window, "gradient_window");
    EXPECT_FALSE(IsUniform(shot));
    QSet<QByteArray> areas;
    for (QPushButton* b : window.PresetButtons()) {
        // Each preset button's area is cut from the window grab, using the button's geometry.
        const QImage area = shot.copy(b->geometry());
        EXPECT_FALSE(IsUniform(area));
        // The raw pixels of each area go into a set, so identical pictures count once.
        areas.insert(QByteArray(reinterpret_cast<const char*>(area.constBits()), area.sizeInBytes()));
    }
    // 56 entries means 56 preset areas that all differ from one another.
    EXPECT_EQ(areas.size(), 56);   // pairwise different
    window.hide();
}

TEST_F(HDRLook, QuestionBoxShowsTwoButtons)
{
    HDRMessageBox box(nullptr, QMessageBox::Question, "Frage", "Wirklich löschen?", "Ja", "Nein");
    const QImage shot = ShowAndGrab(&box, "message_box");
    EXPECT_FALSE(IsUniform(shot));
    // The two buttons must not overlap, each must show something, and their pictures must differ.
    const QRect accept = box.acceptButton()->geometry(), reject = box.rejectButton()->geometry();
    EXPECT_FALSE(accept.intersects(reject));
    EXPECT_FALSE(IsUniform(shot.copy(accept)));
    EXPECT_FALSE(IsUniform(shot.copy(reject)));
    EXPECT_NE(shot.copy(accept), shot.copy(reject));   // different words, different pictures
    box.hide();
}
