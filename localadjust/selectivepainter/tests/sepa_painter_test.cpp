/*
 * Drives the selective painter as the editor does, against a fixture that supplies masks, paint
 * records, images and a window with preview and result images (64 x 48 unless a test changes
 * them). SetActive chooses a mode, a Begin…Block call opens a block and takes an undo copy of the
 * selected mask, UpdateBrush/ApplyBrush, Pick or Fill work inside that block, and the matching
 * End…Block closes it and recalculates the work image. Stdout is captured throughout because the
 * painter prints a trace line for each step, and several checks read those lines. Before a
 * recalculation the work image is filled with a marker value, so a check can count which pixels
 * the pass rewrote. The last tests check the effect record that PrepareData fills for the engine:
 * with images for internal use, with masks only for external use.
 */
#include "selective_painter_test_support.h"

#include "sp_fill_pick.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

using namespace sepa_test;

namespace {

// Descriptions for slots of the three mask groups. PrepareData later carries them in pMask,
// pComMask and pTxtMask, so Std(0), Com(2) and Tex(5) land at index 0, 2 and 5 of those arrays.
CSePa_MaskDescription Std(int slot) { return CSePa_MaskDescription::FromId(0, slot); }
CSePa_MaskDescription Com(int slot) { return CSePa_MaskDescription::FromId(1, 100 + slot); }
CSePa_MaskDescription Tex(int slot) { return CSePa_MaskDescription::FromId(2, 200 + slot); }

// Substring search on captured trace text, so a check does not depend on the other lines the same
// call prints.
bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

}  // namespace

namespace {

// Marker written into every channel of the work image before a recalculation. A pixel that still
// holds it on all three channels was not rewritten by the pass.
constexpr quint16 kPoison = 4321;

// Fixture with one painter and its masks and records. The helpers here swallow the painter's trace
// output wherever a test does not read it.
class SePaPainter : public SePaPainterFixture
{
protected:
    // The selected record's brush at 2..16 pixels: the general preset's size gives 9 pixels, a window of
    // 4 pixels to each side of the centre, small enough to see its edges on 64 x 48.
    static constexpr float kSmallBrush = 16.0f / 1024.0f;

    // press, no movement, release in a brush mode
    std::string Click(const QPoint& at)
    {
        // The capture spans the whole block, so the returned text holds the EndDrawBlock and
        // CalcResult lines the tests look for. EndDrawBlock's result goes to clickResult because
        // the return value is already taken by the text.
        StdoutCapture capture;
        painter.BeginDrawBlock();
        painter.UpdateBrush(at, at);
        painter.ApplyBrush();
        clickResult = painter.EndDrawBlock();
        return capture.text();
    }

    // Pixels of the work image inside and outside rect that still hold the poison.
    std::pair<int, int> PoisonedInsideOutside(const QRect& rect) const
    {
        // With an empty rect no pixel counts as inside, so .second is the total of poisoned
        // pixels. A value equal to PixelCount() means the pass wrote nothing; {0, 0} means it
        // rewrote every pixel.
        int inside = 0, outside = 0;
        const Helper::CRGB48Buffer& work = painter.WorkImage();
        for (int y = 0; y < work.Height(); ++y)
            for (int x = 0; x < work.Width(); ++x)
                if (PixelAt(work, x, y) == Rgb{kPoison, kPoison, kPoison}) ++(rect.contains(x, y) ? inside : outside);
        return {inside, outside};
    }
    // Taken from the work image as it is now, which is not 64 x 48 after a test recreates it at 32
    // x 24.
    int PixelCount() const { return painter.WorkImage().Width() * painter.WorkImage().Height(); }

    // Runs f with the trace lines captured (a failing check inside would be swallowed with them).
    template <typename F>
    void Quietly(F f)
    {
        StdoutCapture quiet;
        f();
    }

    // Always passes data id -1 and discards the SetActive trace line.
    void SetActive(int mode)
    {
        StdoutCapture quiet;
        painter.SetActive(mode, -1);
    }

    // EndDrawBlock's result for the last Click. The tests expect false where no stamp was
    // committed or where the mask's size differs from the preview's.
    bool clickResult = false;
};

}  // namespace

// ---- Modes and blocks -------------------------------------------------------------------------------------

TEST_F(SePaPainter, SetActiveStoresKnownModesOnly)
{
    // Each case holds the arguments given, the mode and id the painter keeps, and the trace line.
    // The line reports the given values even when the mode is refused and stored as 0 with id -1.
    struct Case { int mode, dataId, storedMode, storedId; const char* line; };
    const Case cases[] = {
        {1, 4, 1, 4, "CSePa_Painter::SetActive() -> Mode: 1 - DataId: 4\n"},
        {0, 4, 0, -1, "CSePa_Painter::SetActive() -> Mode: 0 - DataId: 4\n"},
        {42, 1, 0, -1, "CSePa_Painter::SetActive() -> Mode: 42 - DataId: 1\n"},
        {-3, 2, 0, -1, "CSePa_Painter::SetActive() -> Mode: -3 - DataId: 2\n"},
        {7, 2, 7, 2, "CSePa_Painter::SetActive() -> Mode: 7 - DataId: 2\n"},
        {8, -1, 8, -1, "CSePa_Painter::SetActive() -> Mode: 8 - DataId: -1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        StdoutCapture capture;
        painter.SetActive(c.mode, c.dataId);
        EXPECT_EQ(capture.text(), c.line);
        EXPECT_EQ(painter.Mode(), c.storedMode);
        EXPECT_EQ(painter.DataId(), c.storedId);
    }
    // Modes 1 to 5 are brush modes; 0, 6, 7 and 8 are not.
    for (int mode = 0; mode <= 8; ++mode) {
        SetActive(mode);
        EXPECT_EQ(painter.IsBrushMode(), mode >= 1 && mode <= 5) << mode;
    }
}

TEST_F(SePaPainter, BrushAreaOnlyInBrushModes)
{
    Ready(Std(0), kSmallBrush);
    SetActive(3);
    // UpdateBrush takes the widget position first and the image position second, as the two checks
    // below show.
    painter.UpdateBrush({7, 8}, {20, 10});
    EXPECT_TRUE(painter.GetBrushArea().IsUsable());
    EXPECT_EQ(painter.GetBrushArea().imagePos, QPoint(20, 10));
    EXPECT_EQ(painter.GetBrushArea().widgetPos, QPoint(7, 8));
    // Leaving the brush modes hides the area (invalid, image position -1, -1) without forgetting
    // it.
    for (int mode : {0, 6, 7, 8}) {
        SetActive(mode);
        EXPECT_FALSE(painter.GetBrushArea().valid) << mode;
        EXPECT_EQ(painter.GetBrushArea().imagePos, QPoint(-1, -1)) << mode;
    }
    SetActive(1);   // the brush was kept
    EXPECT_EQ(painter.GetBrushArea().imagePos, QPoint(20, 10));
}

TEST_F(SePaPainter, MaskValuePickBlockOnlyInItsMode)
{
    Ready();
    // Only closing a mask value pick block emits SigStopPainting, so begins refused in other modes
    // must not emit it.
    QSignalSpy stop(&painter, &CSePa_Painter::SigStopPainting);
    // Outside mode 7 the begin is ignored: no block opens and the end reports false.
    for (int mode : {0, 1, 6, 8}) {
        SetActive(mode);
        painter.BeginPickMaskBlock();
        EXPECT_EQ(painter.BlockState(), 0) << mode;
        EXPECT_FALSE(painter.EndPickMaskBlock()) << mode;
    }
    EXPECT_EQ(stop.count(), 0);

    SetActive(7);
    EXPECT_FALSE(painter.EndPickMaskBlock()) << "no block open";
    std::string text;
    int openState = 0;
    bool closed = false;
    {
        StdoutCapture capture;
        painter.BeginPickMaskBlock();
        openState = painter.BlockState();
        closed = painter.EndPickMaskBlock();
        text = capture.text();
    }
    // State 3 marks the mask value pick block, next to 1 for a stroke, 2 for a pick and 4 for a
    // fill.
    EXPECT_EQ(openState, 3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(text, "CSePa_Painter::BeginPickMaskBlock()\nCSePa_Painter::EndPickMaskBlock()\n");
    EXPECT_EQ(painter.BlockState(), 0);
    EXPECT_EQ(stop.count(), 1);
}

TEST_F(SePaPainter, BeginOpensItsBlockOnlyInItsMode)
{
    // Each case holds a begin method, the mode that accepts it, a mode that refuses it, the block
    // state it opens, and the warning it prints when the selected mask is switched off.
    struct Case {
        const char* what;
        void (CSePa_Painter::*begin)();
        int mode, wrongMode, state;
        const char* inactiveLine;
    };
    const Case cases[] = {
        {"stroke, add", &CSePa_Painter::BeginDrawBlock, 1, 6, 1,
         "CSePa_Painter::BeginDrawBlock()\nCSePa_Painter::BeginDrawBlock() -> Mask needs to be enabled.\n"},
        {"stroke, smooth", &CSePa_Painter::BeginDrawBlock, 5, 0, 1,
         "CSePa_Painter::BeginDrawBlock() -> Mask needs to be enabled.\n"},
        {"pick", &CSePa_Painter::BeginPickBlock, 6, 1, 2,
         "CSePa_Painter::BeginPickBlock()\nCSePa_Painter::BeginPickBlock() -> Mask needs to be anabled.\n"},
        {"fill", &CSePa_Painter::BeginFillBlock, 8, 6, 4,
         "CSePa_Painter::BeginFillBlock()\nCSePa_Painter::BeginFillBlock() -> Mask needs to be anabled.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready(Std(3));
        FillUniform(Mask(Std(3)), 7);
        Mask(Std(3)).GetParam()->bActive = false;   // the masks outlive Ready() at an unchanged size
        QSignalSpy focus(&painter, &CSePa_Painter::SigRestoreEditFocus);

        // In the wrong mode the begin does nothing: no block, no focus signal, no undo copy.
        SetActive(c.wrongMode);
        (painter.*c.begin)();
        EXPECT_EQ(painter.BlockState(), 0);
        EXPECT_EQ(focus.count(), 0);
        EXPECT_FALSE(masks.HasUndo());

        SetActive(c.mode);
        std::string text;
        {
            StdoutCapture capture;
            (painter.*c.begin)();
            text = capture.text();
        }
        EXPECT_EQ(painter.BlockState(), c.state);
        EXPECT_EQ(focus.count(), 1);
        EXPECT_TRUE(Has(text, c.inactiveLine)) << text;
        ASSERT_TRUE(masks.HasUndo());
        // Changes the mask after the block opened. Undoing must bring back the value from before
        // the begin, which shows where the copy was taken.
        FillUniform(Mask(Std(3)), 9);
        EXPECT_TRUE(masks.UndoSelectedMask());
        EXPECT_EQ(Mask(Std(3)).Data()[0], 7) << "the undo copy was taken when the block began";

        // An active mask is not reported.
        Mask(Std(3)).GetParam()->bActive = true;
        {
            StdoutCapture capture;
            (painter.*c.begin)();
            text = capture.text();
        }
        EXPECT_FALSE(Has(text, "needs to be")) << text;
    }
}

TEST_F(SePaPainter, EachEndClosesOnlyItsOwnBlock)
{
    struct Case {
        const char* what;
        int mode;
        void (CSePa_Painter::*begin)();
        bool (CSePa_Painter::*end)();
        int state;
    };
    // Each case opens one block, or none, and then calls an end of another kind or an end with
    // nothing open. The end must fail, leave the open block as it was, skip CalcResult and leave
    // the poisoned work image untouched.
    const Case cases[] = {
        {"a stroke end in pick mode", 6, &CSePa_Painter::BeginPickBlock, &CSePa_Painter::EndDrawBlock, 2},
        {"a pick end in add mode", 1, &CSePa_Painter::BeginDrawBlock, &CSePa_Painter::EndPickBlock, 1},
        {"a fill end in pick mode", 6, &CSePa_Painter::BeginPickBlock, &CSePa_Painter::EndFillBlock, 2},
        {"a fill end in fill mode without a block", 8, nullptr, &CSePa_Painter::EndFillBlock, 0},
        {"a pick end in pick mode without a block", 6, nullptr, &CSePa_Painter::EndPickBlock, 0},
        {"a stroke end in add mode without a block", 1, nullptr, &CSePa_Painter::EndDrawBlock, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready();
        PoisonWorkImage(kPoison);
        SetActive(c.mode);
        bool closed = true;
        std::string text;
        {
            StdoutCapture capture;
            if (c.begin) (painter.*c.begin)();
            closed = (painter.*c.end)();
            text = capture.text();
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(painter.BlockState(), c.state);
        EXPECT_FALSE(Has(text, "CalcResult"));
        EXPECT_EQ(PoisonedInsideOutside(QRect()).second, PixelCount());
    }
}

TEST_F(SePaPainter, ClipLevelIsTheOpacityInSixteenBits)
{
    // 0.5 gives 32768 and 0.25 gives 16384. Opacities below 0 or above 1 end at 0 and 65535.
    struct Case { float opacity; quint16 level; };
    const Case cases[] = {{0.0f, 0}, {0.5f, 32768}, {1.0f, 65535}, {0.25f, 16384}, {-1.0f, 0}, {2.0f, 65535}};
    for (const Case& c : cases) EXPECT_EQ(CSePa_Painter::ClipLevel(c.opacity), c.level) << c.opacity;
}

TEST_F(SePaPainter, StampSpacingFollowsTheBrush)
{
    Ready();
    CSePa_PaintParam& record = *params.GetParam(Std(0));
    struct Case { int brushPx, spacing; };
    // Spacing as checked here: 1 for 2 and 7 pixels, 3 for 12, and 5 for both 21 and 40.
    for (const Case& c : {Case{2, 1}, Case{7, 1}, Case{12, 3}, Case{21, 5}, Case{40, 5}}) {
        record.InitBrushRange(float(c.brushPx) / 1024.0f);
        record.current.m_fBrushSizeRel = 1.0f;
        EXPECT_EQ(painter.GetBrushSpacing(), c.spacing) << c.brushPx;
    }

    // The last one, a 40-pixel brush (spacing 5), stamped at (10, 10).
    SetActive(1);
    // With no stamp in the current stroke, any position is due.
    EXPECT_TRUE(painter.IsStampDue({10, 10})) << "no stamp yet";
    Quietly([&] {
        painter.BeginDrawBlock();
        painter.UpdateBrush({10, 10}, {10, 10});
        painter.ApplyBrush();
    });
    // Distances from the stamp at (10, 10): (13, 10) is 3 away, under the spacing of 5, while (15,
    // 10) is 5 away and (13, 14) is sqrt(9 + 16) = 5 away, so both are due.
    EXPECT_FALSE(painter.IsStampDue({13, 10}));
    EXPECT_TRUE(painter.IsStampDue({15, 10}));
    EXPECT_TRUE(painter.IsStampDue({13, 14}));
    std::string text;
    bool calculated = false;
    {
        StdoutCapture capture;
        painter.UpdateBrush({13, 10}, {13, 10});
        painter.ApplyBrush();   // 3 pixels: no stamp
        painter.UpdateBrush({15, 10}, {15, 10});
        painter.ApplyBrush();   // 5 pixels: a stamp
        calculated = painter.EndDrawBlock();
        text = capture.text();
    }
    EXPECT_TRUE(calculated);
    // Two stamps were committed, at (10, 10) and at (15, 10); the move to (13, 10) added none.
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndDrawBlock() -> 2 Brush(es) has/have been committed.\n")) << text;
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Brush area only: No\n")) << text;
}

// ---- Strokes, picks and fills -----------------------------------------------------------------------------

TEST_F(SePaPainter, ClickOnAnActiveMaskRecalculatesTheBrushWindowOnly)
{
    Ready(Std(0), kSmallBrush);
    Mask(Std(0)).GetParam()->bActive = true;
    SetActive(1);
    PoisonWorkImage(kPoison);

    // The mask was switched on beforehand, so the pass stays inside the brush window, unlike the
    // click on an inactive mask further down.
    const std::string text = Click({32, 24});
    EXPECT_TRUE(clickResult);
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndDrawBlock() -> 1 Brush(es) has/have been committed.\n")) << text;
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Brush area only: Yes\n")) << text;
    EXPECT_EQ(painter.BlockState(), 0);
    EXPECT_TRUE(Mask(Std(0)).IsOccupied());
    // Only the stamp's neighbourhood gains mask value; points well away from the 9-pixel brush
    // stay 0.
    EXPECT_GT(Mask(Std(0)).GetValue({32, 24}), 0);
    EXPECT_EQ(Mask(Std(0)).GetValue({2, 2}), 0);
    EXPECT_EQ(Mask(Std(0)).GetValue({50, 40}), 0);

    // A 9-pixel brush: trunc(512 x 9 / 1024) = 4 pixels to each side of the centre.
    const QRect window(28, 20, 8, 8);
    EXPECT_EQ(PoisonedInsideOutside(window), std::make_pair(0, PixelCount() - 64));
    // The centre moved towards the result image; the window's corner (mask 0) is a copy of the preview.
    const Rgb centre = PixelAt(painter.WorkImage(), 32, 24);
    EXPECT_LT(centre[0], kPreviewRgb[0]);
    EXPECT_GT(centre[2], kPreviewRgb[2]);
    EXPECT_EQ(PixelAt(painter.WorkImage(), 28, 20), kPreviewRgb);
}

// The end of a stroke renders the overlay again only where the stamps may have changed the mask: the overlay
// then holds the bytes a whole render gives. A soft brush spreads past the square the stamps render, so the
// overlay differs from a whole render until the stroke ends. Brushes over the middle, a corner and the far edge,
// every brush mode, rays and fill, one click and a stroke of stamps.
TEST_F(SePaPainter, StrokeEndLeavesTheOverlayOfAWholeRender)
{
    // Larger images for the big brush used below, with stamps in the middle, near corners and at
    // the far edge.
    SetImages(320, 240);
    struct Case {
        int mode;
        bool rays;
        std::vector<QPoint> stamps;
    };
    const Case cases[] = {
        {1, false, {{160, 120}}},
        {1, true, {{160, 120}}},
        {3, false, {{2, 1}}},
        {2, true, {{318, 238}}},
        {4, false, {{100, 80}, {130, 90}, {170, 110}}},
        {5, true, {{30, 200}, {60, 200}}},
        {1, true, {{260, 30}, {290, 60}, {319, 90}}},
    };
    // Copies the whole overlay image, so two snapshots can be compared byte for byte.
    const auto bytes = [&] {
        const QImage* overlay = masks.GetOverlayImage();
        return std::vector<uchar>(overlay->constBits(), overlay->constBits() + overlay->sizeInBytes());
    };
    bool spreadPastTheSquare = false;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.rays ? ", rays" : ", fill") + " at " +
                     std::to_string(c.stamps.front().x()) + ", " + std::to_string(c.stamps.front().y()) + ", " +
                     std::to_string(c.stamps.size()) + " stamp(s)");
        Ready(Std(0), 256.0f / 1024.0f);
        // The seed differs per mode, so each case starts from other mask content; the overlay is
        // rendered from that content before the stroke.
        FillSeeded(Mask(Std(0)), 4711u + unsigned(c.mode));
        Mask(Std(0)).GetParam()->bActive = true;
        Quietly([&] { masks.RefreshOverlay(); });
        CSePa_PaintParam& record = *params.GetParam(Std(0));
        record.current.m_fBrushSizeRel = 0.8f;   // about 200 pixels: its softness spreads past the square
        record.current.m_fSoftnessRel = 1.0f;
        record.current.m_bRayCastEnabled = c.rays;
        SetActive(c.mode);
        std::vector<uchar> duringStroke, atEnd;
        Quietly([&] {
            painter.BeginDrawBlock();
            for (const QPoint& at : c.stamps) {
                painter.UpdateBrush(at, at);
                painter.ApplyBrush();
            }
            // Taken before EndDrawBlock: the overlay as the stamps alone left it.
            duringStroke = bytes();
            EXPECT_TRUE(painter.EndDrawBlock());
            atEnd = bytes();
            // A whole render, compared below with the bytes taken at the end of the stroke.
            masks.RefreshOverlay();
        });
        ASSERT_FALSE(atEnd.empty());
        EXPECT_TRUE(atEnd == bytes()) << "the overlay differs from a whole render";
        // At least one case must differ during the stroke; otherwise the rerender at the stroke's
        // end is never exercised.
        spreadPastTheSquare = spreadPastTheSquare || duringStroke != atEnd;
    }
    EXPECT_TRUE(spreadPastTheSquare) << "no stroke reached past its stamps' squares: the cases show nothing";
}

TEST_F(SePaPainter, SingleStampWindowStaysAroundTheStamp)
{
    Ready(Std(0), kSmallBrush);
    Mask(Std(0)).GetParam()->bActive = true;
    SetActive(1);
    PoisonWorkImage(kPoison);
    bool calculated = false;
    {
        StdoutCapture quiet;
        painter.BeginDrawBlock();
        painter.UpdateBrush({32, 24}, {32, 24});
        painter.ApplyBrush();
        painter.UpdateBrush({33, 24}, {33, 24});   // less than the spacing of 2: no second stamp
        painter.ApplyBrush();
        calculated = painter.EndDrawBlock();
    }
    EXPECT_TRUE(calculated);
    // The window is the same 8 x 8 as for a single click, so the second update added no stamp that
    // would widen it.
    EXPECT_EQ(PoisonedInsideOutside(QRect(28, 20, 8, 8)), std::make_pair(0, PixelCount() - 64));
}

TEST_F(SePaPainter, ClickOnAnInactiveMaskActivatesItAndRecalculatesEverything)
{
    Ready(Std(0), kSmallBrush);
    SetActive(1);
    PoisonWorkImage(kPoison);
    // The mask starts switched off. The click turns it on and the pass covers the whole image, so
    // no pixel keeps the poison.
    const std::string text = Click({32, 24});
    EXPECT_TRUE(clickResult);
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndDrawBlock() -> 1 Brush(es) has/have been committed.\n")) << text;
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Brush area only: No\n")) << text;
    EXPECT_TRUE(Mask(Std(0)).IsOccupied());
    EXPECT_TRUE(Mask(Std(0)).GetParam()->bActive);
    EXPECT_EQ(PoisonedInsideOutside(QRect()), std::make_pair(0, 0));
    // (2, 2) lies away from the stamp, and the whole-image pass leaves the preview colour there.
    EXPECT_EQ(PixelAt(painter.WorkImage(), 2, 2), kPreviewRgb);
    EXPECT_NE(PixelAt(painter.WorkImage(), 32, 24), kPreviewRgb);
}

TEST_F(SePaPainter, ClickWithoutAValidSelectionStampsNothing)
{
    // A default description selects no mask.
    Ready(CSePa_MaskDescription(), kSmallBrush);
    SetActive(1);
    PoisonWorkImage(kPoison);
    const std::string text = Click({32, 24});
    EXPECT_FALSE(clickResult);
    // No stamp is committed, EndDrawBlock returns false and no pass runs, so the poison stays
    // everywhere.
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndDrawBlock() -> 0 Brush(es) has/have been committed.\n")) << text;
    EXPECT_FALSE(Has(text, "CalcResult")) << text;
    EXPECT_EQ(painter.BlockState(), 0);
    EXPECT_EQ(PoisonedInsideOutside(QRect()).second, PixelCount());
}

TEST_F(SePaPainter, EveryBrushModeStampsTheSelectedMask)
{
    // Modes 1 and 2 raise the value under the brush from 0, and modes 3 and 4 lower it from 60000.
    // The point (60, 5) lies far from the click and must keep its value.
    struct Case { int mode; quint16 before; bool raises, lowers; };
    const Case cases[] = {
        {1, 0, true, false}, {2, 0, true, false}, {3, 60000, false, true}, {4, 60000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Ready(Std(2), kSmallBrush);
        FillUniform(Mask(Std(2)), c.before);
        SetActive(c.mode);
        Click({20, 20});
        const quint16 after = Mask(Std(2)).GetValue({20, 20});
        if (c.raises) EXPECT_GT(after, c.before);
        if (c.lowers) EXPECT_LT(after, c.before);
        EXPECT_EQ(Mask(Std(2)).GetValue({60, 5}), c.before);
    }

    // Clipped painting stops at the opacity: at opacity 0.25 no stamp raises a value above 16384.
    Ready(Std(2), kSmallBrush);
    FillUniform(Mask(Std(2)), 0);
    params.GetParam(Std(2))->current.m_fOpacityRel = 0.25f;
    SetActive(2);
    // Six clicks on the same spot would keep raising the value; the clip level for 0.25, 16384,
    // caps them.
    for (int i = 0; i < 6; ++i) Click({20, 20});
    const std::vector<quint16> clipped = Samples(Mask(Std(2)));
    EXPECT_LE(*std::max_element(clipped.begin(), clipped.end()), 16384);
    EXPECT_GT(Mask(Std(2)).GetValue({20, 20}), 0);

    // Smoothing pulls a lone peak down.
    FillSinglePixel(Mask(Std(2)), 20, 20, 65535);
    SetActive(5);
    Click({20, 20});
    EXPECT_LT(Mask(Std(2)).GetValue({20, 20}), 65535);
}

TEST_F(SePaPainter, UpdateBrushRendersTheSelectedRecordsBrush)
{
    Ready(Std(0), kSmallBrush);
    // The host's colour tints the brush preview: red, with no green or blue, at the centre.
    host.colour = QColor(255, 0, 0);
    SetActive(1);
    painter.UpdateBrush({100, 90}, {32, 24});
    const SSePa_BrushArea brush = painter.GetBrushArea();
    const SSePa_BrushSettings settings = params.GetParam(Std(0))->GetBrushSettings();
    ASSERT_TRUE(brush.IsUsable());
    // kSmallBrush gives 9 pixels, and the area's sizes match the record's brush settings.
    EXPECT_EQ(brush.sizePx, 9);
    EXPECT_EQ(brush.sizePx, settings.iBrushSize);
    EXPECT_EQ(brush.sizeRel, settings.fBrushSize);
    // The preview is a 1024 x 1024 ARGB image: 1024 pixels x 4 bytes = 4096 bytes per line.
    EXPECT_EQ(brush.preview.size(), QSize(1024, 1024));
    EXPECT_EQ(brush.preview.bytesPerLine(), 4096);
    EXPECT_EQ(brush.preview.format(), QImage::Format_ARGB32);
    const QRgb centre = brush.preview.pixel(512, 512);
    EXPECT_GT(qAlpha(centre), 0);
    EXPECT_GT(qRed(centre), 0);
    EXPECT_EQ(qGreen(centre), 0);
    EXPECT_EQ(qBlue(centre), 0);
    EXPECT_EQ(qAlpha(brush.preview.pixel(10, 10)), 0) << "far from the centre the brush is transparent";

    // Each point lies just past an edge of the 64 x 48 image (x = 64, y = 48) or just before it
    // (-1). A valid update first shows that the outside point alone makes the area invalid.
    for (const QPoint& outside : {QPoint(64, 10), QPoint(10, 48), QPoint(-1, 3), QPoint(3, -1)}) {
        painter.UpdateBrush({1, 1}, {32, 24});
        painter.UpdateBrush({1, 1}, outside);
        EXPECT_FALSE(painter.GetBrushArea().valid) << outside.x() << "," << outside.y();
    }
    painter.UpdateBrush({1, 1}, {32, 24});
    // Without a preview image the area turns invalid even at a point inside.
    window.preview.clear();
    painter.UpdateBrush({1, 1}, {32, 24});
    EXPECT_FALSE(painter.GetBrushArea().valid) << "no preview image";
}

namespace {

constexpr Rgb kPatchRgb = {60000, 60000, 60000};

}  // namespace

TEST_F(SePaPainter, PickPreviewsAndRaisesTheSelectedMask)
{
    for (bool luminance : {false, true}) {
        SCOPED_TRACE(luminance ? "luminance" : "colour");
        // A bright grey patch on the orange preview: it differs in colour and in luminance.
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                for (int c = 0; c < 3; ++c) window.preview[(std::size_t(y) * 64 + std::size_t(x)) * 3 + std::size_t(c)] = kPatchRgb[std::size_t(c)];
        Ready(Std(4));
        // One pass picks by colour and one by luminance. The patch differs from the preview in
        // both, so each pass selects it.
        params.GetParam(Std(4))->current.m_bPickLuminanceEnabled = luminance;
        TSePa_MaskBuffer& mask = Mask(Std(4));
        FillSinglePixel(mask, 50, 40, 50000);
        SetActive(6);

        {
            StdoutCapture quiet;
            // A preview pick writes the selected region into the pick preview buffer: full value
            // at (16, 16), inside the patch from 8 to 23, and 0 at (50, 40), outside it.
            painter.Pick({15, 15}, true);
        }
        TSePa_MaskBuffer& preview = *masks.GetPickPreviewBuffer();
        EXPECT_EQ(preview.GetValue({16, 16}), 65535);
        EXPECT_EQ(preview.GetValue({50, 40}), 0);
        EXPECT_FALSE(masks.GetPickPreviewImage()->isNull());
        EXPECT_EQ(mask.GetValue({16, 16}), 0) << "a preview leaves the mask alone";

        {
            StdoutCapture quiet;
            // A pick that isn't a preview writes only inside a pick block.
            painter.Pick({15, 15}, false);   // no pick block yet
        }
        EXPECT_EQ(mask.GetValue({16, 16}), 0);

        PoisonWorkImage(kPoison);
        std::string text;
        bool closed = false;
        {
            StdoutCapture capture;
            painter.BeginPickBlock();
            // Inside a block the pick raises the mask over the selected region. The 50000 set
            // earlier at (50, 40), outside that region, stays.
            painter.Pick({15, 15}, false);
            closed = painter.EndPickBlock();
            text = capture.text();
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(mask.GetValue({16, 16}), 65535);
        EXPECT_EQ(mask.GetValue({50, 40}), 50000) << "a pick only raises";
        EXPECT_TRUE(mask.IsOccupied());
        EXPECT_TRUE(mask.GetParam()->bActive);
        EXPECT_TRUE(Has(text, "CSePa_Painter::EndPickBlock()\n")) << text;
        EXPECT_FALSE(Has(text, "Brush area only")) << "only brush modes say so";
        // Closing the pick block recalculates the whole image.
        EXPECT_EQ(PoisonedInsideOutside(QRect()), std::make_pair(0, 0));

        {
            StdoutCapture quiet;
            // x = 70 is past the right edge of the 64-pixel image.
            painter.Pick({70, 15}, true);
        }
        EXPECT_TRUE(AllZero(preview)) << "a preview outside the image clears the pick preview";
        EXPECT_TRUE(masks.GetPickPreviewImage()->isNull() ||
                    qAlpha(masks.GetPickPreviewImage()->pixel(16, 16)) == 0);
        // Images of 64 x 48 again before the next pass.
        SetImages(64, 48);
    }
}

TEST_F(SePaPainter, FillMatchesTheEngineAtTheOpacityLevel)
{
    Ready(Std(5));
    TSePa_MaskBuffer& mask = Mask(Std(5));
    // A wall across the mask bounds the fill to the left part.
    FillUniform(mask, 0);
    // Column 30 is set to full in every row. A fill started at (10, 10) can't cross it, so (40,
    // 10) stays 0.
    for (int y = 0; y < 48; ++y) mask.Data()[std::size_t(y) * 64 + 30] = 65535;
    std::vector<quint16> expected = Samples(mask);
    params.GetParam(Std(5))->current.m_fOpacityRel = 0.75f;
    // The expected samples come from calling the engine's fill directly on a copy, with the clip
    // level of the record's opacity; the painter must produce the same samples.
    MP_UI_FillMaskAtPos(10, 10, 64, 48, expected.data(), CSePa_Painter::ClipLevel(0.75f));
    // Makes sure the fill changes something, so the equality below is not trivial.
    ASSERT_NE(expected, Samples(mask));

    SetActive(8);
    PoisonWorkImage(kPoison);
    std::string text;
    bool closed = false;
    {
        StdoutCapture capture;
        painter.BeginFillBlock();
        painter.Fill({10, 10});
        closed = painter.EndFillBlock();
        text = capture.text();
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(Samples(mask), expected);
    EXPECT_EQ(mask.GetValue({40, 10}), 0);
    EXPECT_TRUE(mask.IsOccupied());
    EXPECT_TRUE(mask.GetParam()->bActive);
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndFillBlock()\n")) << text;
    EXPECT_EQ(PoisonedInsideOutside(QRect()), std::make_pair(0, 0));

    // A release outside the image fills nothing but still closes the block over the whole image.
    FillUniform(mask, 0);
    PoisonWorkImage(kPoison);
    {
        StdoutCapture capture;
        painter.BeginFillBlock();
        // x = 64 is the first column past the image.
        painter.Fill({64, 10});
        closed = painter.EndFillBlock();
        text = capture.text();
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Has(text, "CSePa_Painter::Fill() -> Position isn't within image.\n")) << text;
    EXPECT_TRUE(AllZero(mask));
    EXPECT_EQ(PoisonedInsideOutside(QRect()), std::make_pair(0, 0));
}

TEST_F(SePaPainter, MasksOfAnotherSizeThanThePreviewAreNotTouched)
{
    // Masks of 32 x 24 against images of 64 x 48.
    Ready(Std(0), kSmallBrush, QSize(32, 24));
    ASSERT_EQ(Mask(Std(0)).Size(), QSize(32, 24));

    SetActive(1);
    Click({10, 10});
    EXPECT_FALSE(clickResult);
    EXPECT_TRUE(AllZero(Mask(Std(0))));

    // A patch of another colour so that a pick would write something.
    for (std::size_t i = 0; i < 3 * 64 * 10; ++i) window.preview[i] = 60000;
    // The first ten rows of the preview (3 channels x 64 pixels x 10 rows) were set to 60000 so
    // that a pick would find a region. With the mask at another size, nothing is written to the
    // pick preview buffer or to the mask.
    SetActive(6);
    Quietly([&] { painter.Pick({5, 5}, true); });
    EXPECT_TRUE(AllZero(*masks.GetPickPreviewBuffer()));
    Quietly([&] {
        painter.BeginPickBlock();
        painter.Pick({5, 5}, false);
        painter.EndPickBlock();
    });
    EXPECT_TRUE(AllZero(Mask(Std(0))));

    SetActive(8);
    Quietly([&] {
        painter.BeginFillBlock();
        painter.Fill({5, 5});
        painter.EndFillBlock();
    });
    EXPECT_TRUE(AllZero(Mask(Std(0))));
    EXPECT_FALSE(Mask(Std(0)).IsOccupied());
}

// ---- The effect record ------------------------------------------------------------------------------------

namespace {

// Compares two arrays byte for byte, so floats are compared by bit pattern and a NaN matches an
// identical NaN.
template <typename T, std::size_t N>
bool Same(const T (&a)[N], const T (&b)[N])
{
    return std::memcmp(a, b, sizeof(a)) == 0;
}

// Checks the listed fields of two effect records: scalars through EXPECT_EQ, arrays through Same.
void ExpectSameRecord(const MP_SPEffectParams& a, const MP_SPEffectParams& b)
{
    EXPECT_EQ(a.iBrushX, b.iBrushX);
    EXPECT_EQ(a.iBrushY, b.iBrushY);
    EXPECT_EQ(a.fBrushScale, b.fBrushScale);
    EXPECT_EQ(a.iWidth, b.iWidth);
    EXPECT_EQ(a.iHeight, b.iHeight);
    EXPECT_EQ(a.pOriginal, b.pOriginal);
    EXPECT_EQ(a.pSource, b.pSource);
    EXPECT_EQ(a.pDest, b.pDest);
    EXPECT_EQ(a.iMaskWidth, b.iMaskWidth);
    EXPECT_EQ(a.iMaskHeight, b.iMaskHeight);
// Streams the field's name into the failure message, so a mismatch names the array.
#define SEPA_EXPECT_SAME(field) EXPECT_TRUE(Same(a.field, b.field)) << #field
    SEPA_EXPECT_SAME(pMask);
    SEPA_EXPECT_SAME(bActive);
    SEPA_EXPECT_SAME(fIntensity);
    SEPA_EXPECT_SAME(pComMask);
    SEPA_EXPECT_SAME(pComImage);
    SEPA_EXPECT_SAME(bComActive);
    SEPA_EXPECT_SAME(fComIntensity);
    SEPA_EXPECT_SAME(fComZoom);
    SEPA_EXPECT_SAME(fComScrollH);
    SEPA_EXPECT_SAME(fComScrollV);
    SEPA_EXPECT_SAME(bComTiling);
    SEPA_EXPECT_SAME(fComLuminance);
    SEPA_EXPECT_SAME(bComAutoAspect);
    SEPA_EXPECT_SAME(fComAspect);
    SEPA_EXPECT_SAME(iComOriginalWidth);
    SEPA_EXPECT_SAME(iComOriginalHeight);
    SEPA_EXPECT_SAME(iComLayerFX);
    SEPA_EXPECT_SAME(pTxtMask);
    SEPA_EXPECT_SAME(bTxtActive);
    SEPA_EXPECT_SAME(fTxtIntensity);
    SEPA_EXPECT_SAME(iTxtTextureIdx);
    SEPA_EXPECT_SAME(iTxtTextureQuality);
    SEPA_EXPECT_SAME(iTxtReserved);
    SEPA_EXPECT_SAME(fTxtScale);
    SEPA_EXPECT_SAME(fTxtScaleH);
    SEPA_EXPECT_SAME(fTxtScaleV);
    SEPA_EXPECT_SAME(fTxtPerspectiveH);
    SEPA_EXPECT_SAME(fTxtPerspectiveV);
    SEPA_EXPECT_SAME(fTxtOffsetH);
    SEPA_EXPECT_SAME(fTxtOffsetV);
    SEPA_EXPECT_SAME(fTxtLuminance);
    SEPA_EXPECT_SAME(fTxtContrast);
    SEPA_EXPECT_SAME(fTxtGammaR);
    SEPA_EXPECT_SAME(fTxtGammaG);
    SEPA_EXPECT_SAME(fTxtGammaB);
    SEPA_EXPECT_SAME(fTxtColorSource);
    SEPA_EXPECT_SAME(fTxtSpecularity);
    SEPA_EXPECT_SAME(fTxtImageStructure);
    SEPA_EXPECT_SAME(fTxtDistortH);
    SEPA_EXPECT_SAME(fTxtDistortV);
    SEPA_EXPECT_SAME(iTxtLayerFX);
#undef SEPA_EXPECT_SAME
}

}  // namespace

TEST_F(SePaPainter, ResetEffectParamsEmptiesTheRecord)
{
    // The empty record is all zero except the brush position, which is -1, -1, and every texture
    // index, which is -1.
    MP_SPEffectParams expected{};
    expected.iBrushX = expected.iBrushY = -1;
    std::fill(std::begin(expected.iTxtTextureIdx), std::end(expected.iTxtTextureIdx), -1);
    {
        SCOPED_TRACE("a new painter");
        ExpectSameRecord(painter.GetEffectParams(), expected);
    }

    Ready();
    // PrepareData(true) fills the record for internal use, image pointers included, so the reset
    // has something to clear.
    Quietly([&] { painter.PrepareData(true); });   // everything filled that can be
    ASSERT_NE(painter.GetEffectParams().pDest, nullptr);
    painter.ResetEffectParams();
    ExpectSameRecord(painter.GetEffectParams(), expected);
}

TEST_F(SePaPainter, PrepareForExternalUseCarriesMasksWithoutImages)
{
    Ready();
    // Four slots across the three groups get content and are marked occupied; only Std(0) is
    // switched on below.
    for (const CSePa_MaskDescription& d : {Std(0), Std(3), Com(2), Tex(5)}) {
        FillSeeded(Mask(d), 3);
        Mask(d).GetParam()->bOccupied = true;
    }
    Mask(Std(0)).GetParam()->bActive = true;
    Mask(Std(0)).GetParam()->fIntensityRel = 0.5f;
    std::string text;
    {
        StdoutCapture capture;
        // For external use the record carries mask pointers, activity and intensity, but no image
        // pointers and no image size.
        painter.PrepareData(false);
        text = capture.text();
    }
    const MP_SPEffectParams& p = painter.GetEffectParams();
    EXPECT_EQ(p.iBrushX, -1);
    EXPECT_EQ(p.iBrushY, -1);
    EXPECT_EQ(p.pOriginal, nullptr);
    EXPECT_EQ(p.pSource, nullptr);
    EXPECT_EQ(p.pDest, nullptr);
    EXPECT_EQ(p.iWidth, 0);
    EXPECT_EQ(p.iHeight, 0);
    EXPECT_EQ(p.iMaskWidth, 64);
    EXPECT_EQ(p.iMaskHeight, 48);
    EXPECT_EQ(p.pMask[0], Mask(Std(0)).Data());
    EXPECT_EQ(p.pMask[3], Mask(Std(3)).Data());
    EXPECT_EQ(p.pComMask[2], Mask(Com(2)).Data());
    EXPECT_EQ(p.pTxtMask[5], Mask(Tex(5)).Data());
    EXPECT_EQ(p.bActive[0], 1);
    EXPECT_EQ(p.bActive[3], 0) << "occupied but switched off";
    EXPECT_EQ(p.fIntensity[0], 0.5f);
    // Slots that were not filled get no pointer and stay off.
    EXPECT_EQ(p.pMask[7], nullptr);
    EXPECT_EQ(p.pMask[12], nullptr);
    EXPECT_EQ(p.bActive[7], 0);
    EXPECT_TRUE(Has(text, "CSePa_Painter::PrepareData() -> Prepared for external use.\n")) << text;

    // Without created masks nothing is handed over.
    {
        StdoutCapture quiet;
        // With the masks destroyed, the mask size returns to 0 and the checked pointers are null.
        masks.Destroy();
        painter.PrepareData(false);
    }
    EXPECT_EQ(painter.GetEffectParams().iMaskWidth, 0);
    EXPECT_EQ(painter.GetEffectParams().pMask[0], nullptr);
    EXPECT_EQ(painter.GetEffectParams().pTxtMask[5], nullptr);
}

TEST_F(SePaPainter, PrepareDataMapsTheRelativeValuesIntoTheirRanges)
{
    Ready();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SSePa_TypeParam& com = *masks.GetParam(Com(2));
    com.fCOM_ZoomRel = 0.25f;
    com.fCOM_ScrollHRel = 0.0f;
    com.fCOM_ScrollVRel = 1.0f;
    com.fCOM_LuminanceRel = 1.0f;
    com.fCOM_AspectRel = 0.5f;
    com.bCOM_Tiling = true;
    com.bCOM_AutoAspect = true;
    com.iCOM_OriginalWidth = 300;
    com.iCOM_OriginalHeight = 200;
    Mask(Com(2)).GetParam()->iLayerFX = 3;
    Mask(Com(2)).GetParam()->bActive = true;
    Mask(Com(2)).GetParam()->fIntensityRel = 0.25f;

    SSePa_TypeParam& tex = *masks.GetParam(Tex(5));
    tex.fTXT_ScaleRel = 0.5f;
    tex.fTXT_SpecularityRel = 1.0f;
    tex.fTXT_ImageStructureRel = 0.2f;
    tex.fTXT_ContrastRel = 0.75f;
    tex.fTXT_GammaRRel = 0.3f;
    tex.fTXT_LuminanceRel = 1.5f;   // from a project file: the range's end
    tex.fTXT_DistortHRel = nan;     // the range's start
    tex.iTXT_TextureIdx = 800;
    tex.iTXT_TextureQuality = 2;
    Mask(Tex(5)).GetParam()->iLayerFX = 13;
    Mask(Tex(5)).GetParam()->fIntensityRel = 1.5f;
    Mask(Std(1)).GetParam()->fIntensityRel = nan;
    {
        StdoutCapture quiet;
        painter.PrepareData(false);
    }
    const MP_SPEffectParams& p = painter.GetEffectParams();
    // Relative values map into the engine's ranges: zoom 0.25 to 0.75, horizontal scroll 0 to -1,
    // vertical scroll 1 to 1, luminance 1 to 1.9 and aspect 0.5 to 1.0.
    EXPECT_EQ(p.fComZoom[2], 0.75f);
    EXPECT_EQ(p.fComScrollH[2], -1.0f);
    EXPECT_EQ(p.fComScrollV[2], 1.0f);
    EXPECT_EQ(p.fComLuminance[2], 1.9f);
    EXPECT_EQ(p.fComAspect[2], 1.0f);
    EXPECT_EQ(p.bComTiling[2], 1);
    EXPECT_EQ(p.bComAutoAspect[2], 1);
    EXPECT_EQ(p.iComOriginalWidth[2], 300);
    EXPECT_EQ(p.iComOriginalHeight[2], 200);
    EXPECT_EQ(p.iComLayerFX[2], 3);
    EXPECT_EQ(p.bComActive[2], 1);
    EXPECT_EQ(p.bComActive[1], 0);
    EXPECT_EQ(p.fComIntensity[2], 0.25f);

    // Texture values are mapped the same way: scale 0.5 to 10.5, specularity 1 to 256, image
    // structure 0.2 to 0.4 and contrast 0.75 to 0.5. The out-of-range 1.5 ends at 2.0 and the NaN
    // at -1.
    EXPECT_EQ(p.fTxtScale[5], 10.5f);
    EXPECT_EQ(p.fTxtSpecularity[5], 256.0f);
    EXPECT_EQ(p.fTxtImageStructure[5], 0.4f);
    EXPECT_EQ(p.fTxtContrast[5], 0.5f);
    EXPECT_EQ(p.fTxtGammaR[5], 0.3f);
    EXPECT_EQ(p.fTxtLuminance[5], 2.0f);
    EXPECT_EQ(p.fTxtDistortH[5], -1.0f);
    EXPECT_EQ(p.iTxtTextureIdx[5], 800);
    EXPECT_EQ(p.iTxtTextureQuality[5], 2);
    EXPECT_EQ(p.iTxtLayerFX[5], 13);
    EXPECT_EQ(p.iTxtReserved[5], 0);
    // An intensity of 1.5 is held at 1.0, and a NaN intensity becomes 0.
    EXPECT_EQ(p.fTxtIntensity[5], 1.0f);
    EXPECT_EQ(p.fIntensity[1], 0.0f);
    EXPECT_EQ(p.iTxtTextureIdx[6], -1) << "an untouched texture keeps its empty index";
}

TEST_F(SePaPainter, CompositeImagesOnlyAtTheMaskSize)
{
    Ready();
    Quietly([&] { painter.PrepareData(false); });
    // At the mask size, 64 x 48, the composite image of slot 2 is handed over.
    ASSERT_NE(images.FindBuffer(2), nullptr);
    EXPECT_EQ(painter.GetEffectParams().pComImage[2], images.FindBuffer(2)->Data());

    Quietly([&] {
        // At 32 x 24 the composite images are not handed over at all.
        images.Create({32, 24});
        painter.PrepareData(false);
    });
    EXPECT_EQ(painter.GetEffectParams().pComImage[2], nullptr) << "read at the mask size, it would be overrun";

    Quietly([&] {
        images.Destroy();
        painter.PrepareData(false);
    });
    EXPECT_EQ(painter.GetEffectParams().pComImage[2], nullptr);

    // A painter built without an image container still carries the masks.
    CSePa_Painter withoutImages(&host, &masks, nullptr, &params);
    Quietly([&] { withoutImages.PrepareData(false); });
    EXPECT_EQ(withoutImages.GetEffectParams().pComImage[2], nullptr);
    EXPECT_EQ(withoutImages.GetEffectParams().iMaskWidth, 64);
}

TEST_F(SePaPainter, PrepareForShowChecksMasksAndImages)
{
    // Before any masks exist, the painter refuses to show.
    EXPECT_THROW(painter.PrepareForShow(), CSePa_ExceptionMasksNotAvailable);

    {
        StdoutCapture quiet;
        masks.Create({64, 48});
        window.resultWidth = 64;
        window.resultHeight = 48;
        // The result is 64 x 48 but the preview is 32 x 24.
        SetImages(32, 24);
    }
    std::string message;
    Quietly([&] {
        try {
            painter.PrepareForShow();
        } catch (const Helper::CExceptionInvalidImageMetric& e) {
            message = e.what();
        }
    });
    EXPECT_EQ(message, "Invalid image metric detected") << "a result and a preview of different sizes";
    window.preview.clear();
    // No preview at all.
    window.resultWidth = window.resultHeight = -1;
    bool thrown = false;
    Quietly([&] {
        try {
            painter.PrepareForShow();
        } catch (const Helper::CExceptionInvalidImageMetric&) {
            thrown = true;
        }
    });
    EXPECT_TRUE(thrown) << "no preview";

    SetImages(64, 48);
    Ready(Std(0), kSmallBrush);
    SetActive(1);
    painter.UpdateBrush({5, 5}, {5, 5});
    {
        StdoutCapture quiet;
        painter.BeginDrawBlock();
        painter.PrepareForShow();
    }
    // Showing resets the painter: mode 0, no open block, and no brush area, even after returning
    // to a brush mode. The work image is created at the preview size as a copy of the preview.
    EXPECT_EQ(painter.Mode(), 0);
    EXPECT_EQ(painter.BlockState(), 0);
    SetActive(1);
    EXPECT_FALSE(painter.GetBrushArea().valid);
    ASSERT_EQ(painter.WorkImage().Size(), QSize(64, 48));
    EXPECT_TRUE(std::equal(window.preview.begin(), window.preview.end(), painter.WorkImage().Data()));
}

TEST_F(SePaPainter, CalcResultBlendsTowardsTheResultImage)
{
    // 4 x 4 images keep the per-pixel check short.
    SetImages(4, 4);
    Ready();
    // A full, switched-on mask at intensity 1, so every pixel takes the same blended value.
    FillUniform(Mask(Std(0)), 65535);
    Mask(Std(0)).GetParam()->bActive = true;
    Mask(Std(0)).GetParam()->fIntensityRel = 1.0f;
    std::string text;
    {
        StdoutCapture capture;
        // A default brush area is not usable, so the pass covers the whole image.
        painter.CalcResult(SSePa_BrushArea());
        text = capture.text();
    }
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Calculation: MP_SUCCESS\n")) << text;
    EXPECT_TRUE(Has(text, "CSePa_Painter::PrepareData() -> Prepared for internal use.\n")) << text;
    EXPECT_FALSE(Has(text, "Brush area only")) << "mode 0 does not say so";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(painter.WorkImage(), x, y), (Rgb{10001, 29999, 49997})) << x << "," << y;

    const MP_SPEffectParams& p = painter.GetEffectParams();
    // For internal use the result image is the original, the preview is the source and the work
    // image is the destination.
    EXPECT_EQ(p.pOriginal, window.result.data());
    EXPECT_EQ(p.pSource, window.preview.data());
    EXPECT_EQ(p.pDest, painter.WorkImage().Data());
    EXPECT_EQ(p.iWidth, 4);
    EXPECT_EQ(p.iHeight, 4);
}

TEST_F(SePaPainter, CalcResultWindowFollowsAUsableBrushOnly)
{
    Ready();
    FillUniform(Mask(Std(0)), 65535);
    Mask(Std(0)).GetParam()->bActive = true;
    const QImage preview(4, 4, QImage::Format_ARGB32);

    SSePa_BrushArea area;
    // An 8-pixel brush at (10, 10): trunc(512 x 8 / 1024) = 4 pixels to each side, a window from 6
    // to 13 on both axes.
    area.Set({10, 10}, {10, 10}, 8, 8.0f / 1024.0f, preview);
    PoisonWorkImage(kPoison);
    {
        StdoutCapture quiet;
        painter.CalcResult(area);
    }
    EXPECT_EQ(PoisonedInsideOutside(QRect(6, 6, 8, 8)), std::make_pair(0, PixelCount() - 64));
    EXPECT_EQ(PixelAt(painter.WorkImage(), 10, 10), (Rgb{10001, 29999, 49997}));

    // A valid area of size 0 would be a window of nothing: the whole image instead.
    area.sizeRel = 0.0f;
    PoisonWorkImage(kPoison);
    std::string text;
    {
        StdoutCapture capture;
        // Mode 1, so the trace line about the brush area is printed; in mode 0 it is left out.
        SetActive(1);
        painter.CalcResult(area);
        text = capture.text();
    }
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Brush area only: No\n")) << text;
    EXPECT_EQ(PoisonedInsideOutside(QRect()), std::make_pair(0, 0));
    // The record then carries no brush position and a scale of 0.
    EXPECT_EQ(painter.GetEffectParams().iBrushX, -1);
    EXPECT_EQ(painter.GetEffectParams().fBrushScale, 0.0f);
}

TEST_F(SePaPainter, ImagesOfDifferentSizesAreNotHandedToThePass)
{
    Ready();
    FillUniform(Mask(Std(0)), 65535);
    Mask(Std(0)).GetParam()->bActive = true;
    struct Case { const char* what; QSize work; int resultWidth; };
    // A work image of another size than the preview, or a result of another width. In both cases
    // the pass gets null image pointers, the engine reports MP_ZEROPOINTER and the work image
    // keeps its poison.
    const Case cases[] = {
        {"a work image left at another size", QSize(32, 24), -1},
        {"a result image of another width", QSize(64, 48), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter.WorkImage().Create(c.work);
        window.resultWidth = c.resultWidth;
        PoisonWorkImage(kPoison);
        std::string text;
        {
            StdoutCapture capture;
            painter.CalcResult(SSePa_BrushArea());
            text = capture.text();
        }
        const MP_SPEffectParams& p = painter.GetEffectParams();
        EXPECT_EQ(p.pOriginal, nullptr);
        EXPECT_EQ(p.pSource, nullptr);
        EXPECT_EQ(p.pDest, nullptr);
        EXPECT_EQ(p.iWidth, 0);
        EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Calculation: MP_ZEROPOINTER\n")) << text;
        EXPECT_EQ(PoisonedInsideOutside(QRect()).second, PixelCount());
    }
}

TEST_F(SePaPainter, ReleaseAfterShowKeepsTheRecordForPostProcessing)
{
    Ready(Std(0), kSmallBrush);
    FillUniform(Mask(Std(0)), 30000);
    Mask(Std(0)).GetParam()->bActive = true;
    SetActive(1);
    // A valid brush area that the release must drop.
    painter.UpdateBrush({5, 5}, {5, 5});
    std::string text;
    {
        StdoutCapture capture;
        painter.CalcResult(SSePa_BrushArea());
        // Releasing after a pass switches the record to external use. The masks stay for
        // post-processing, while the image pointers and the work image are dropped.
        painter.ReleaseAfterShow();
        text = capture.text();
    }
    EXPECT_TRUE(Has(text, "CSePa_Painter::PrepareData() -> Prepared for external use.\n")) << text;
    const MP_SPEffectParams& p = painter.GetEffectParams();
    EXPECT_EQ(p.pDest, nullptr);
    EXPECT_EQ(p.pSource, nullptr);
    EXPECT_EQ(p.pMask[0], Mask(Std(0)).Data());
    EXPECT_EQ(p.bActive[0], 1);
    EXPECT_EQ(painter.WorkImage().Data(), nullptr);
    EXPECT_FALSE(painter.GetBrushArea().valid);
}

TEST(SePaPainterConstruction, NeedsMasksAndRecords)
{
    CSePa_PaintParamSet params;
    CSePa_MaskContainer masks(nullptr, nullptr);
    // Masks and paint records are required; host and images may be null.
    EXPECT_THROW(CSePa_Painter(nullptr, nullptr, nullptr, &params), Helper::CExceptionInvalidParameter);
    EXPECT_THROW(CSePa_Painter(nullptr, &masks, nullptr, nullptr), Helper::CExceptionInvalidParameter);
    CSePa_Painter painter(nullptr, &masks, nullptr, &params);
    // A new painter starts inactive: mode 0, data id -1, no open block.
    EXPECT_EQ(painter.Mode(), 0);
    EXPECT_EQ(painter.DataId(), -1);
    EXPECT_EQ(painter.BlockState(), 0);
}
