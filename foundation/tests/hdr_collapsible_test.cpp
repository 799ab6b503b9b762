/*
 * Tests of HDRCollapsible: the box's layout and header at construction, folding and unfolding by
 * click or call, the changed marker, switching collapsing off and on, and the content gap and
 * tooltip move. Each test builds its own box while the fixture's InfoMainWindowFake is the main
 * window, so style markers are resolved by that fake and its recorded requests can be checked. The
 * arrow state is checked by comparing the shown pixmap with the theme icons, which
 * TheFourArrowsArePairwiseDifferent checks are distinct to begin with.
 */
#include "foundation/gui/hdr_collapsible.h"

#include "info_main_window_fake.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The arrow shown, compared by image with the theme icon's 16-pixel picture.
bool ShowsArrow(const HDRCollapsible& box, const char* name)
{
    // Both images are converted to one format, so a pixmap that differs only in storage format
    // still compares equal.
    const QImage shown = box.ArrowLabel()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage wanted =
        QIcon::fromTheme(name).pixmap(16, QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
    // A missing theme icon gives a null image, and this returns false for it, so an absent icon
    // fails the check.
    return !wanted.isNull() && shown == wanted;
}

// The expected title style sheets after marker resolution: kHover4 for a box that can fold,
// kHover1 once collapsing is off.
const char* const kHover4 = "QLabel { font-size: 13px; font-weight: bold; } QLabel:hover { color: #aaaaaa; }";
const char* const kHover1 = "QLabel { font-size: 13px; font-weight: bold; } QLabel:hover { color: #dddddd; }";

class HDRCollapsibleTest : public ::testing::Test
{
protected:
    InfoMainWindowFake main;
};

}  // namespace

// If two arrows looked alike, ShowsArrow could not tell the states apart, so the other tests rely
// on these four pictures all differing.
TEST_F(HDRCollapsibleTest, TheFourArrowsArePairwiseDifferent)
{
    const char* names[] = {"CollapsableArrowUp", "CollapsableArrowDown", "CollapsableArrowUp_Changed",
                           "CollapsableArrowDown_Changed"};
    for (int i = 0; i < 4; ++i) {
        const QImage a = QIcon::fromTheme(names[i]).pixmap(16).toImage();
        ASSERT_FALSE(a.isNull()) << names[i];
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(a, QIcon::fromTheme(names[j]).pixmap(16).toImage()) << names[j];
    }
}

TEST_F(HDRCollapsibleTest, Construction)
{
    HDRCollapsible box;
    QVBoxLayout* layout = box.MainLayout();
    EXPECT_EQ(box.layout(), layout);
    EXPECT_EQ(layout->alignment(), Qt::AlignTop);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->contentsMargins(), QMargins(11, 2, 11, 11));
    EXPECT_EQ(layout->itemAt(0)->widget(), box.Header());
    EXPECT_EQ(box.ArrowLabel()->size(), QSize(22, 22));
    EXPECT_TRUE(ShowsArrow(box, "CollapsableArrowUp"));
    EXPECT_EQ(box.TitleLabel()->minimumWidth(), 200);
    EXPECT_EQ(box.TitleLabel()->maximumWidth(), 200);
    EXPECT_EQ(box.TitleLabel()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The unresolved text must have reached the fake, and the label holds the fake's answer,
    // kHover4.
    EXPECT_TRUE(main.resolved.contains("QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: bold; } "
                                       "QLabel:hover { color: #STYLE_TEXTCOLOR-4; }"));
    EXPECT_EQ(box.TitleLabel()->styleSheet(), QString(kHover4));
    EXPECT_TRUE(box.IsExpanded());
    EXPECT_FALSE(box.ChangedMarker());
    box.SetTitle("Details");
    EXPECT_EQ(box.TitleLabel()->text(), QString("Details"));
}

TEST_F(HDRCollapsibleTest, WithoutAMainWindowNoMarkerTextIsApplied)
{
    // With no main window the label gets no style sheet at all, not the raw marker text; the
    // fixture's fake is reinstalled afterwards for the tests that follow.
    MainWindowServices::setInstance(nullptr);
    HDRCollapsible box;
    EXPECT_EQ(box.TitleLabel()->styleSheet(), QString());
    MainWindowServices::setInstance(&main);
}

TEST_F(HDRCollapsibleTest, FoldUnfoldAndCollapsingMode)
{
    HDRCollapsible box;
    auto* squeezed = new QHBoxLayout();
    squeezed->setContentsMargins(3, 4, 5, 6);
    // With true, the layout's own margins (3, 4, 5, 6) are zeroed while folded and given back on
    // unfolding.
    box.AddLayout(squeezed, true);
    auto* content = new QLabel("Inhalt", &box);
    box.AddWidget(content, true, true);
    QWidget elsewhere;
    auto* placed = new QLabel("anderswo", &elsewhere);
    // The widget lives in another window, yet it is shown and hidden together with the box's
    // content.
    box.AddHiddenWidget(placed);
    box.show();
    elsewhere.show();
    QSignalSpy spy(&box, &HDRCollapsible::collapse);

    struct Expect { bool expanded; const char* arrow; int bottom; QMargins squeezedMargins; bool shown; int collapses; };
    const auto check = [&](const char* what, const Expect& e) {
        SCOPED_TRACE(what);
        EXPECT_EQ(box.IsExpanded(), e.expanded);
        if (e.arrow) {
            EXPECT_TRUE(ShowsArrow(box, e.arrow));
        }
        EXPECT_EQ(box.MainLayout()->contentsMargins().bottom(), e.bottom);
        EXPECT_EQ(box.MainLayout()->contentsMargins().left(), 11);
        EXPECT_EQ(squeezed->contentsMargins(), e.squeezedMargins);
        EXPECT_EQ(content->isVisible(), e.shown);
        EXPECT_EQ(placed->isVisible(), e.shown);
        EXPECT_EQ(spy.count(), e.collapses);
    };
    const QMargins own(3, 4, 5, 6), none(0, 0, 0, 0);

    // Signal counts in this trace: each SetExpanded call emits collapse, even when the state does
    // not change (fold 1, fold again 2, unfold 3). SetChangedMarker never emits.
    QTest::mouseClick(box.Header(), Qt::LeftButton);
    // Folding drops the bottom margin from 11 to 2; the left margin stays 11.
    check("header click folds", {false, "CollapsableArrowDown", 2, none, false, 1});
    box.SetExpanded(false);
    box.SetExpanded(true);
    check("folded twice, unfolded once", {true, "CollapsableArrowUp", 11, own, true, 3});

    box.SetExpanded(false);
    // The marker switches to the _Changed arrow while the fold state keeps choosing up or down.
    box.SetChangedMarker(true);
    EXPECT_TRUE(box.ChangedMarker());
    check("marker on a folded box", {false, "CollapsableArrowDown_Changed", 2, none, false, 4});
    box.SetExpanded(true);
    check("then unfolded", {true, "CollapsableArrowUp_Changed", 11, own, true, 5});
    box.SetChangedMarker(false);
    EXPECT_TRUE(ShowsArrow(box, "CollapsableArrowUp"));

    box.SetExpanded(false);
    box.EnableCollapsing(false);
    // Switching collapsing off unfolds the box and emits once (count 6 to 7); the arrow is hidden
    // and the hover colour changes.
    check("collapsing switched off unfolds", {true, nullptr, 11, own, true, 7});
    EXPECT_TRUE(box.ArrowLabel()->isHidden());
    EXPECT_EQ(box.TitleLabel()->styleSheet(), QString(kHover1));
    QTest::mouseClick(box.Header(), Qt::LeftButton);
    box.SetExpanded(false);
    check("clicks and folds are ignored", {true, nullptr, 11, own, true, 7});

    box.EnableCollapsing(true);
    // The fold state from before switching off (folded) comes back, with one more emission (8).
    check("switched on again: folded as before", {false, "CollapsableArrowDown", 2, none, false, 8});
    EXPECT_FALSE(box.ArrowLabel()->isHidden());
    EXPECT_EQ(box.TitleLabel()->styleSheet(), QString(kHover4));
    box.EnableCollapsing(true);   // no change, no signal
    EXPECT_EQ(spy.count(), 8);
}

TEST_F(HDRCollapsibleTest, ContentGapAndToolTip)
{
    HDRCollapsible box;
    const int before = box.MainLayout()->count();
    // CreateContentWidget appends exactly one widget, a transparent gap of fixed height 8, which
    // folds with the content.
    box.CreateContentWidget(8, true, true);
    ASSERT_EQ(box.MainLayout()->count(), before + 1);
    QWidget* gap = box.MainLayout()->itemAt(before)->widget();
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->minimumHeight(), 8);
    EXPECT_EQ(gap->maximumHeight(), 8);
    EXPECT_EQ(gap->styleSheet(), QString("background: transparent;"));
    box.show();
    EXPECT_TRUE(gap->isVisible());
    box.SetExpanded(false);
    EXPECT_FALSE(gap->isVisible());

    box.setToolTip("Hilfe");
    // MoveToolTip moves the tooltip from the box to the title label and clears it on the box.
    box.MoveToolTip();
    EXPECT_EQ(box.TitleLabel()->toolTip(), QString("Hilfe"));
    EXPECT_EQ(box.toolTip(), QString());
}
