/*
 * Tests CStencilSet on its own, without a window. It covers the fixed pool of SP_MAX_STENCILS
 * slots and how free slots read, creation with a search and sorting by radius, deletion and the
 * selection that follows it, and clamping of records against the picture size. It also covers
 * target and source moves, overlap tests, best-match searches and the packed block handed to the
 * engine. The fixture counts SigCreatePixmap emissions so each test can check when the set asks
 * for a new display, and it keeps its own copy of the picture whose pointer SetImage receives.
 * Searches print to stdout, so the tests that run them capture it.
 */
#include "stencil_set.h"

#include "engine_test_support.h"
#include "operator_test_kit.h"
#include "stencil_fixture.h"

#include "mp_alloc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using opkit::Image;

// Builds a record from Init's defaults with the given target, radius, search flag and source. Only
// these fields are overridden, so opacity keeps its default.
SStencilParam Record(double dstx, double dsty, float radius, bool search = true, double srcx = 0.5,
                     double srcy = 0.5)
{
    SStencilParam p;
    p.Init();
    p.findbestmatch = search ? 1 : 0;
    p.radius = radius;
    p.dstx = dstx;
    p.dsty = dsty;
    p.srcx = srcx;
    p.srcy = srcy;
    return p;
}

// These are the values of a freshly initialised record: search on, radius 0.025, full opacity, and
// target and source in the centre.
void ExpectDefaults(const SStencilParam* p)
{
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->findbestmatch, 1);
    EXPECT_EQ(p->radius, 0.025f);
    EXPECT_EQ(p->opacity, 1.0f);
    EXPECT_EQ(p->dstx, 0.5);
    EXPECT_EQ(p->dsty, 0.5);
    EXPECT_EQ(p->srcx, 0.5);
    EXPECT_EQ(p->srcy, 0.5);
}

class StencilSet : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        QObject::connect(&m_set, &CStencilSet::SigCreatePixmap, [this] { ++m_signals; });
    }
    void SetPicture(int w, int h, const Image& img)
    {
        // The image is copied into the fixture first, so the data pointer given to the set stays
        // valid even when the argument was a temporary.
        m_picture = img;
        m_set.SetImage(m_picture.data(), w, h);
    }
    // Runs f with the searches' lines kept off the test output.
    template <typename F> void Quietly(F f)
    {
        testing::internal::CaptureStdout();
        f();
        m_out = testing::internal::GetCapturedStdout();
    }
    // Slot of the stencil whose target x is `dstx`, or -1.
    int SlotOf(double dstx) const
    {
        for (int i = 0; i < SP_MAX_STENCILS; ++i)
            if (m_set.StencilAt(i)->IsUsed() && m_set.StencilAt(i)->Param().dstx == dstx) return i;
        return -1;
    }

    opkit::SettingsGuard m_settings;
    CStencilSet m_set;
    Image m_picture;
    int m_signals = 0;
    std::string m_out;
};

TEST_F(StencilSet, FreeSlotsReadAsFreshDefaults)
{
    EXPECT_EQ(m_set.GetStencilCount(), 0u);
    // Slot 5 is free, and 200 and -1 are out of range; all three read as default records.
    for (int index : {5, 200, -1}) {
        SCOPED_TRACE(index);
        ExpectDefaults(m_set.GetStencil(index));
    }
    // A caller that wrote into the returned record does not change what the next caller reads.
    auto* p = const_cast<SStencilParam*>(m_set.GetStencil(5));
    p->radius = 0.04f;
    p->dstx = 0.1;
    p->findbestmatch = 0;
    ExpectDefaults(m_set.GetStencil(5));
    EXPECT_EQ(m_set.GetSelected(), -1);
    EXPECT_EQ(m_set.GetHovered(), -1);
}

TEST_F(StencilSet, HoldsAtMost200AndAllocatesNothingWhileEditing)
{
    const SStencilParam templ = Record(0.0, 0.0, 0.025f);
    MP_TestResetAllocationCount();
    for (int i = 0; i < SP_MAX_STENCILS; ++i)
        ASSERT_EQ(m_set.CreateStencil(QPointF(i / 200.0, 0.5), templ), i);   // equal radii: the sort keeps order
    EXPECT_EQ(m_set.GetStencilCount(), 200u);
    // On a full set, CreateStencil returns 200, one past the last slot, and adds nothing.
    // SetStencil at 250 is likewise ignored.
    EXPECT_EQ(m_set.CreateStencil(QPointF(0.9, 0.9), templ), 200);
    EXPECT_EQ(m_set.GetStencilCount(), 200u);
    m_set.SetStencil(250, Record(0.7, 0.7, 0.03f));
    EXPECT_EQ(m_set.GetStencilCount(), 200u);
    // SelectOther(true) with nothing selected picks slot 0, which DeleteSelected then removes.
    // None of these edits may allocate.
    m_set.SelectOther(true);
    m_set.DeleteSelected();
    m_set.SortByRadius();
    m_set.SelectOther(false);
    m_set.DeselectAll();
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    // No search ran without a picture: sources stay where the template put them.
    EXPECT_EQ(m_set.GetStencil(0)->srcx, 0.5);
    EXPECT_EQ(m_set.GetStencilCount(), 199u);
    EXPECT_FALSE(m_set.StencilAt(199)->IsUsed());
}

TEST_F(StencilSet, CreateSearchesAndSortsByRadius)
{
    SetPicture(128, 128, opkit::Noise(128, 128, 21));
    Quietly([&] {
        // Stencils are kept in descending radius. The 0.03 stencil lands in slot 1, between 0.04
        // and 0.02, and CreateStencil returns that slot.
        EXPECT_EQ(m_set.CreateStencil(QPointF(0.2, 0.2), Record(0, 0, 0.04f)), 0);
        EXPECT_EQ(m_set.CreateStencil(QPointF(0.8, 0.2), Record(0, 0, 0.02f)), 1);
        EXPECT_EQ(m_set.CreateStencil(QPointF(0.5, 0.8), Record(0, 0, 0.03f)), 1);
    });
    ASSERT_EQ(m_set.GetStencilCount(), 3u);
    EXPECT_EQ(m_set.GetStencil(0)->radius, 0.04f);
    EXPECT_EQ(m_set.GetStencil(1)->radius, 0.03f);
    EXPECT_EQ(m_set.GetStencil(2)->radius, 0.02f);
    EXPECT_EQ(m_set.GetStencil(1)->dstx, 0.5);
    // Every new stencil got a searched source that touches no target.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_set.GetStencil(i)->findbestmatch, 1);
        // A searched source overlaps no target, its own included.
        for (int j = 0; j < 3; ++j) EXPECT_FALSE(m_set.StencilAt(i)->SourceOverlapsTarget(*m_set.StencilAt(j))) << j;
    }
}

TEST_F(StencilSet, SortKeepsIdentityAndSelection)
{
    const float radii[4] = {0.02f, 0.03f, 0.02f, 0.04f};   // A, B, C, D
    CStencil* ids[4];
    for (int i = 0; i < 4; ++i) {
        m_set.SetStencil(unsigned(i), Record(0.1 * (i + 1), 0.5, radii[i]));
        ids[i] = m_set.StencilAt(i);
    }
    // Selection, hover and grab offset are set on A to check that they travel with it.
    ids[0]->SourceHandle().SetSelected(true);   // A
    ids[0]->TargetHandle().SetHovered(true);
    ids[0]->SourceHandle().SetGrabOffset(QPointF(0.01, 0.02));
    m_set.SortByRadius();
    // Descending radius puts D (0.04) first and B (0.03) second. A and C share 0.02 and end up as
    // C, then A.
    CStencil* const expected[4] = {ids[3], ids[1], ids[2], ids[0]};   // D, B, C, A
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_set.StencilAt(i), expected[i]) << i;
    // Selection and hover follow the object, now in slot 3, and so does its grab offset.
    EXPECT_EQ(m_set.GetSelected(), 3);
    EXPECT_EQ(m_set.GetHovered(), 3);
    EXPECT_EQ(m_set.StencilAt(3)->SourceHandle().GrabOffset(), QPointF(0.01, 0.02));
}

TEST_F(StencilSet, DeleteSelected)
{
    struct Case {
        const char* what;
        int stencils;              // A, B, C ... at dstx 0.1, 0.2, 0.3 ...
        int selected;              // -1: none
        std::vector<double> left;  // dstx of the remaining stencils in slot order
        int selectedAfter;
        int emitted;
    };
    // After a delete the previous slot is selected, and deleting slot 0 selects the last remaining
    // slot. Deleting the only stencil leaves no selection. Without a selection nothing changes and
    // no signal is sent.
    const Case cases[] = {
        {"middle of three", 3, 1, {0.1, 0.3}, 0, 1},
        {"first of three selects the last", 3, 0, {0.2, 0.3}, 1, 1},
        {"last of three", 3, 2, {0.1, 0.2}, 1, 1},
        {"the only stencil", 1, 0, {}, -1, 1},
        {"no selection", 3, -1, {0.1, 0.2, 0.3}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_set.ResetStencils();
        for (int i = 0; i < c.stencils; ++i) m_set.SetStencil(unsigned(i), Record((i + 1) / 10.0, 0.5, 0.02f));
        if (c.selected >= 0) m_set.StencilAt(c.selected)->TargetHandle().SetSelected(true);
        m_signals = 0;
        m_set.DeleteSelected();
        ASSERT_EQ(m_set.GetStencilCount(), unsigned(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(m_set.GetStencil(int(i))->dstx, c.left[i]) << i;
        EXPECT_EQ(m_set.GetSelected(), c.selectedAfter);
        if (c.selectedAfter >= 0) {
            // The new selection is on the target handle, not the source.
            EXPECT_TRUE(m_set.StencilAt(c.selectedAfter)->TargetHandle().IsSelected());
            EXPECT_FALSE(m_set.StencilAt(c.selectedAfter)->SourceHandle().IsSelected());
        }
        EXPECT_EQ(m_signals, c.emitted);
    }
    // A full set: the freed last slot is free with fresh state.
    m_set.ResetStencils();
    for (int i = 0; i < SP_MAX_STENCILS; ++i) m_set.SetStencil(unsigned(i), Record(i / 200.0, 0.5, 0.02f));
    // This is a full set, with slot 5 selected through its source and slot 199 hovered. Deleting
    // shifts slots 6 to 199 down by one.
    m_set.StencilAt(199)->SourceHandle().SetHovered(true);
    m_set.StencilAt(5)->SourceHandle().SetSelected(true);
    m_set.DeleteSelected();
    EXPECT_EQ(m_set.GetStencilCount(), 199u);
    EXPECT_FALSE(m_set.StencilAt(199)->IsUsed());
    EXPECT_FALSE(m_set.StencilAt(199)->IsHovered());
    // Slot 198 now holds what was in slot 199.
    EXPECT_EQ(m_set.GetStencil(198)->dstx, 199 / 200.0);
    // The selection moves to slot 4, the slot before the deleted one.
    EXPECT_EQ(m_set.GetSelected(), 4);
    EXPECT_EQ(m_set.GetHovered(), -1);   // moving down copies records, never the circles' hover state
}

TEST_F(StencilSet, SelectOtherWalksTheUsedStencils)
{
    for (int i = 0; i < 3; ++i) m_set.SetStencil(unsigned(i), Record((i + 1) / 10.0, 0.5, 0.02f));
    m_set.SelectOther(true);
    EXPECT_EQ(m_set.GetSelected(), 0);
    m_set.DeselectAll();
    m_set.SelectOther(false);
    // Stepping backwards from no selection starts at the last used slot, 2.
    EXPECT_EQ(m_set.GetSelected(), 2);
    EXPECT_TRUE(m_set.StencilAt(2)->TargetHandle().IsSelected());
    EXPECT_FALSE(m_set.StencilAt(2)->SourceHandle().IsSelected());
    m_set.SelectOther(true);   // from the last used slot forward wraps to 0
    EXPECT_EQ(m_set.GetSelected(), 0);
    m_set.SelectOther(false);
    EXPECT_EQ(m_set.GetSelected(), 2);
    m_set.SelectOther(false);
    EXPECT_EQ(m_set.GetSelected(), 1);
    EXPECT_FALSE(m_set.StencilAt(2)->IsSelected());   // one selection at a time

    // A hovered source is set so that ResetStencils can be seen clearing hover as well as
    // selection.
    m_set.StencilAt(0)->SourceHandle().SetHovered(true);
    m_set.DeselectAll();
    EXPECT_EQ(m_set.GetSelected(), -1);
    m_set.SelectOther(true);
    m_set.ResetStencils();
    EXPECT_EQ(m_set.GetSelected(), -1);
    EXPECT_EQ(m_set.GetHovered(), -1);
    EXPECT_EQ(m_set.GetStencilCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(m_set.StencilAt(i)->IsSelected());
        EXPECT_FALSE(m_set.StencilAt(i)->IsHovered());
    }
    m_set.SelectOther(true);   // nothing used: nothing selected
    EXPECT_EQ(m_set.GetSelected(), -1);
}

TEST_F(StencilSet, ClampKeepsRecordsInRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int w, h;
        SStencilParam in;
        float radius;
        double dstx, dsty, srcx, srcy;
    };
    // On 400 x 200 the 0.05 radius is measured on the shorter side, which gives 10 px. A source
    // therefore stays 10/400 = 0.025 and 10/200 = 0.05 from the low edges, and at most 0.975 and
    // 0.95. Targets only stay on the picture: -1 becomes 0 and 2 becomes the last pixel, 399/400 =
    // 0.9975 and 199/200 = 0.995. Portrait swaps the fractions, radii clamp to 0.009 ... 0.05, and
    // NaN falls back to the defaults.
    const Case cases[] = {
        {"landscape, low corner", 400, 200, Record(-1, -1, 0.05f, true, 0, 0), 0.05f, 0, 0, 0.025, 0.05},
        {"landscape, high corner", 400, 200, Record(2, 2, 0.05f, true, 1, 1), 0.05f, 0.9975, 0.995, 0.975, 0.95},
        {"portrait, low corner", 200, 400, Record(0.5, 0.5, 0.05f, true, 0, 0), 0.05f, 0.5, 0.5, 0.05, 0.025},
        {"portrait, high corner", 200, 400, Record(0.5, 0.5, 0.05f, true, 1, 1), 0.05f, 0.5, 0.5, 0.95, 0.975},
        {"radius too large", 400, 200, Record(0.5, 0.5, 0.2f), 0.05f, 0.5, 0.5, 0.5, 0.5},
        {"radius too small", 400, 200, Record(0.5, 0.5, 0.001f), 0.009f, 0.5, 0.5, 0.5, 0.5},
        {"no picture counts as 1 x 1", 0, 0, Record(0.5, 0.5, 0.03125f, true, 0, 1), 0.03125f, 0, 0, 0.03125, 0.96875},
        {"undefined values", 400, 200, Record(nan, nan, std::numeric_limits<float>::quiet_NaN(), true, nan, nan),
         0.025f, 0.5, 0.5, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The uniform image is at least 1 x 1 so that it has a valid size; the 0 x 0 case passes a
        // null pointer instead.
        const Image img = opkit::Uniform(std::max(c.w, 1), std::max(c.h, 1), {1, 1, 1});
        // With no picture the set works as if it were 1 x 1. The target collapses to 0, and radius
        // 0.03125 keeps the source 0.03125 in from each edge.
        m_set.SetImage(c.w > 0 ? img.data() : nullptr, c.w, c.h);
        m_set.SetStencil(0, c.in);
        m_set.StencilAt(0)->Clamp();
        const SStencilParam* p = m_set.GetStencil(0);
        EXPECT_EQ(p->radius, c.radius);
        EXPECT_DOUBLE_EQ(p->dstx, c.dstx);
        EXPECT_DOUBLE_EQ(p->dsty, c.dsty);
        EXPECT_DOUBLE_EQ(p->srcx, c.srcx);
        EXPECT_DOUBLE_EQ(p->srcy, c.srcy);
    }
}

TEST_F(StencilSet, MovingTargetsAndSetPoint)
{
    const Image img = opkit::Uniform(400, 200, {1, 1, 1});
    m_set.SetImage(img.data(), 400, 200);
    m_set.SetStencil(0, Record(0.5, 0.5, 0.02f));
    CStencil* s = m_set.StencilAt(0);
    // Moves are in pixels: +10 of 400 gives 0.525 and -5 of 200 gives 0.475.
    s->MoveTarget(10, -5);
    EXPECT_DOUBLE_EQ(s->Param().dstx, 0.525);
    EXPECT_DOUBLE_EQ(s->Param().dsty, 0.475);
    // A free slot does not move.
    m_set.StencilAt(1)->MoveTarget(10, -5);   // free slot
    EXPECT_EQ(m_set.StencilAt(1)->Param().dstx, 0.5);
    m_set.ClearImage();
    // Without a picture the move does nothing, so dstx stays at 0.525.
    s->MoveTarget(10, -5);
    EXPECT_DOUBLE_EQ(s->Param().dstx, 0.525);

    // Placing the target keeps the search flag. Placing the source switches the search off and
    // makes the source manual.
    s->TargetHandle().SetPoint(QPointF(0.1, 0.2));
    EXPECT_EQ(s->Param().dstx, 0.1);
    EXPECT_EQ(s->Param().dsty, 0.2);
    EXPECT_EQ(s->Param().findbestmatch, 1);
    EXPECT_EQ(s->TargetHandle().Point(), QPointF(0.1, 0.2));
    s->SourceHandle().SetPoint(QPointF(0.3, 0.4));
    EXPECT_EQ(s->Param().srcx, 0.3);
    EXPECT_EQ(s->Param().srcy, 0.4);
    EXPECT_EQ(s->Param().findbestmatch, 0);
}

TEST_F(StencilSet, SourceOverlapsTargetWhenTheCirclesTouch)
{
    const Image img = opkit::Uniform(128, 128, {1, 1, 1});
    m_set.SetImage(img.data(), 128, 128);
    // Radius 1/32 of 128 px is 4 px.
    const float r = 1.0f / 32.0f;   // 4 px
    m_set.SetStencil(0, Record(0.5, 0.5, r));
    // The source sits 8 px right of A's target, so the two 4 px circles just touch, which counts
    // as overlapping. At 8.125 px they no longer do.
    m_set.SetStencil(1, Record(0.9, 0.9, r, false, 0.5 + 8.0 / 128.0, 0.5));
    EXPECT_TRUE(m_set.StencilAt(1)->SourceOverlapsTarget(*m_set.StencilAt(0)));
    m_set.StencilAt(1)->Param().srcx = 0.5 + 8.125 / 128.0;
    EXPECT_FALSE(m_set.StencilAt(1)->SourceOverlapsTarget(*m_set.StencilAt(0)));
    m_set.StencilAt(1)->Param().srcx = 0.5;
    EXPECT_FALSE(m_set.StencilAt(1)->SourceOverlapsTarget(*m_set.StencilAt(2)));   // a free slot takes no part
}

TEST_F(StencilSet, FindBestMatch)
{
    SetPicture(64, 64, stencilfix::PlantedPicture());
    m_set.SetStencil(0, Record(0.25, 0.25, 0.1f));
    Quietly([&] { m_set.FindBestMatch(0); });
    // The match lands on pixel (45, 40) of the 64 x 64 grid, which is 0.703125 and 0.625, with a
    // logged error of 0.
    EXPECT_EQ(m_set.GetStencil(0)->srcx, 0.703125);
    EXPECT_EQ(m_set.GetStencil(0)->srcy, 0.625);
    EXPECT_EQ(m_set.GetStencil(0)->findbestmatch, 1);
    // One successful search sends one SigCreatePixmap.
    EXPECT_EQ(m_signals, 1);
    EXPECT_NE(m_out.find("MP_StencilFindBestMatch - r=0.10 - ME: 0.000000"), std::string::npos) << m_out;

    // Nothing happens for a manual source, without a picture or for a free slot.
    m_signals = 0;
    // A manual source, no picture, a free slot and an out-of-range slot are each a no-op, with no
    // signal and no output.
    m_set.SetStencil(0, Record(0.25, 0.25, 0.1f, false));
    Quietly([&] { m_set.FindBestMatch(0); });
    m_set.SetStencil(0, Record(0.25, 0.25, 0.1f));
    m_set.ClearImage();
    Quietly([&] {
        m_set.FindBestMatch(0);
        m_set.FindBestMatch(7);
        m_set.FindBestMatch(250);
    });
    EXPECT_EQ(m_signals, 0);
    EXPECT_EQ(m_set.GetStencil(0)->srcx, 0.5);
    EXPECT_TRUE(m_out.empty()) << m_out;

    // A failing search (every position excluded) switches the search off and keeps the source.
    m_set.SetImage(m_picture.data(), 64, 64);
    // Radius 0.45 leaves every position excluded. The search fails, switches findbestmatch off and
    // keeps the source, but a signal is still sent.
    m_set.SetStencil(0, Record(0.5, 0.5, 0.45f));
    Quietly([&] { m_set.FindBestMatch(0); });
    EXPECT_EQ(m_set.GetStencil(0)->findbestmatch, 0);
    EXPECT_EQ(m_set.GetStencil(0)->srcx, 0.5);
    EXPECT_EQ(m_set.GetStencil(0)->srcy, 0.5);
    EXPECT_EQ(m_signals, 1);
}

TEST_F(StencilSet, RematchOverlappingSearchesOnlyAutomaticSources)
{
    SetPicture(128, 128, opkit::Noise(128, 128, 33));
    m_set.SetStencil(0, Record(0.3, 0.3, 0.05f));                      // A
    // B and C both have sources lying on A's target; only B searches.
    m_set.SetStencil(1, Record(0.7, 0.7, 0.05f, true, 0.3, 0.32));     // B: automatic, on A's target
    m_set.SetStencil(2, Record(0.7, 0.3, 0.05f, false, 0.31, 0.3));    // C: manual, on A's target
    // Rematching around slot 0 moves B off every target and leaves C's manual source alone, with
    // one signal for all of it.
    Quietly([&] { m_set.RematchOverlapping(0); });
    const CStencil* b = m_set.StencilAt(1);
    EXPECT_NE(QPointF(b->Param().srcx, b->Param().srcy), QPointF(0.3, 0.32));
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(b->SourceOverlapsTarget(*m_set.StencilAt(t))) << t;
    EXPECT_EQ(m_set.GetStencil(2)->srcx, 0.31);
    EXPECT_EQ(m_set.GetStencil(2)->srcy, 0.3);
    EXPECT_EQ(m_set.GetStencil(0)->srcx, 0.5);   // A itself is not searched again
    EXPECT_EQ(m_signals, 1);
}

TEST_F(StencilSet, FillStencilParamsPacksTheUsedStencils)
{
    m_set.SetStencil(0, Record(0.1, 0.2, 0.03f, true, 0.3, 0.4));
    m_set.SetStencil(1, Record(0.15, 0.25, 0.02f, true, 0.35, 0.45));
    m_set.SetStencil(2, Record(1.0 / 3.0, 0.9, 0.01f, true, 0.6, 0.7));
    const SStencilBlock* b = m_set.FillStencilParams();
    ASSERT_EQ(b->count, 3u);
    // The block stores floats, so the expectations are float values; 1/3 is compared after the
    // same narrowing.
    const float expected[3][5] = {{0.1f, 0.2f, 0.3f, 0.4f, 0.03f},
                                  {0.15f, 0.25f, 0.35f, 0.45f, 0.02f},
                                  {float(1.0 / 3.0), 0.9f, 0.6f, 0.7f, 0.01f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->dstx[i], expected[i][0]);
        EXPECT_EQ(b->dsty[i], expected[i][1]);
        EXPECT_EQ(b->srcx[i], expected[i][2]);
        EXPECT_EQ(b->srcy[i], expected[i][3]);
        EXPECT_EQ(b->radius[i], expected[i][4]);
    }
    m_set.ResetStencils();
    b = m_set.FillStencilParams();
    EXPECT_EQ(b->count, 0u);
    // After ResetStencils the count is 0 and every slot, not just the three used before, reads as
    // zero.
    for (int i = 0; i < SP_MAX_STENCILS; ++i)
        ASSERT_TRUE(b->dstx[i] == 0 && b->dsty[i] == 0 && b->srcx[i] == 0 && b->srcy[i] == 0 && b->radius[i] == 0) << i;
}

}   // namespace
