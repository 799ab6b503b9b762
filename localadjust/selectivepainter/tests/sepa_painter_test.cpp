#include "selective_painter_test_support.h"

#include "sp_fill_pick.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace sepa_test;

namespace {

CSePa_MaskDescription Std(int slot) { return CSePa_MaskDescription::FromId(0, slot); }
CSePa_MaskDescription Com(int slot) { return CSePa_MaskDescription::FromId(1, 100 + slot); }
CSePa_MaskDescription Tex(int slot) { return CSePa_MaskDescription::FromId(2, 200 + slot); }

bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

}  // namespace

namespace {

constexpr quint16 kPoison = 4321;

class SePaPainter : public SePaPainterFixture
{
protected:
    // The selected record's brush at 2..16 pixels: the general preset's size gives 9 pixels, a window of
    // 4 pixels to each side of the centre, small enough to see its edges on 64 x 48.
    static constexpr float kSmallBrush = 16.0f / 1024.0f;

    // press, no movement, release in a brush mode
    std::string Click(const QPoint& at)
    {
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
        int inside = 0, outside = 0;
        const Helper::CRGB48Buffer& work = painter.WorkImage();
        for (int y = 0; y < work.Height(); ++y)
            for (int x = 0; x < work.Width(); ++x)
                if (PixelAt(work, x, y) == Rgb{kPoison, kPoison, kPoison}) ++(rect.contains(x, y) ? inside : outside);
        return {inside, outside};
    }
    int PixelCount() const { return painter.WorkImage().Width() * painter.WorkImage().Height(); }

    void SetActive(int mode)
    {
        StdoutCapture quiet;
        painter.SetActive(mode, -1);
    }

    bool clickResult = false;
};

}  // namespace

// ---- Modes and blocks -------------------------------------------------------------------------------------

TEST_F(SePaPainter, SetActiveStoresKnownModesOnly)
{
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
    for (int mode = 0; mode <= 8; ++mode) {
        SetActive(mode);
        EXPECT_EQ(painter.IsBrushMode(), mode >= 1 && mode <= 5) << mode;
    }
}

TEST_F(SePaPainter, BrushAreaOnlyInBrushModes)
{
    Ready(Std(0), kSmallBrush);
    SetActive(3);
    painter.UpdateBrush({7, 8}, {20, 10});
    EXPECT_TRUE(painter.GetBrushArea().IsUsable());
    EXPECT_EQ(painter.GetBrushArea().imagePos, QPoint(20, 10));
    EXPECT_EQ(painter.GetBrushArea().widgetPos, QPoint(7, 8));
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
    QSignalSpy stop(&painter, &CSePa_Painter::SigStopPainting);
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
    {
        StdoutCapture capture;
        painter.BeginPickMaskBlock();
        EXPECT_EQ(painter.BlockState(), 3);
        EXPECT_TRUE(painter.EndPickMaskBlock());
        text = capture.text();
    }
    EXPECT_EQ(text, "CSePa_Painter::BeginPickMaskBlock()\nCSePa_Painter::EndPickMaskBlock()\n");
    EXPECT_EQ(painter.BlockState(), 0);
    EXPECT_EQ(stop.count(), 1);
}

TEST_F(SePaPainter, BeginOpensItsBlockOnlyInItsMode)
{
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
        StdoutCapture capture;
        if (c.begin) (painter.*c.begin)();
        EXPECT_FALSE((painter.*c.end)());
        EXPECT_EQ(painter.BlockState(), c.state);
        EXPECT_FALSE(Has(capture.text(), "CalcResult"));
        EXPECT_EQ(PoisonedInsideOutside(QRect()).second, PixelCount());
    }
}

TEST_F(SePaPainter, ClipLevelIsTheOpacityInSixteenBits)
{
    struct Case { float opacity; quint16 level; };
    const Case cases[] = {{0.0f, 0}, {0.5f, 32768}, {1.0f, 65535}, {0.25f, 16384}, {-1.0f, 0}, {2.0f, 65535}};
    for (const Case& c : cases) EXPECT_EQ(CSePa_Painter::ClipLevel(c.opacity), c.level) << c.opacity;
}

TEST_F(SePaPainter, StampSpacingFollowsTheBrush)
{
    Ready();
    CSePa_PaintParam& record = *params.GetParam(Std(0));
    struct Case { int brushPx, spacing; };
    for (const Case& c : {Case{2, 1}, Case{7, 1}, Case{12, 3}, Case{21, 5}, Case{40, 5}}) {
        record.InitBrushRange(float(c.brushPx) / 1024.0f);
        record.current.m_fBrushSizeRel = 1.0f;
        EXPECT_EQ(painter.GetBrushSpacing(), c.spacing) << c.brushPx;
    }

    // The last one, a 40-pixel brush (spacing 5), stamped at (10, 10).
    SetActive(1);
    EXPECT_TRUE(painter.IsStampDue({10, 10})) << "no stamp yet";
    std::string text;
    {
        StdoutCapture capture;
        painter.BeginDrawBlock();
        painter.UpdateBrush({10, 10}, {10, 10});
        painter.ApplyBrush();
        EXPECT_FALSE(painter.IsStampDue({13, 10}));
        EXPECT_TRUE(painter.IsStampDue({15, 10}));
        EXPECT_TRUE(painter.IsStampDue({13, 14}));
        painter.UpdateBrush({13, 10}, {13, 10});
        painter.ApplyBrush();   // 3 pixels: no stamp
        painter.UpdateBrush({15, 10}, {15, 10});
        painter.ApplyBrush();   // 5 pixels: a stamp
        EXPECT_TRUE(painter.EndDrawBlock());
        text = capture.text();
    }
    EXPECT_TRUE(Has(text, "CSePa_Painter::EndDrawBlock() -> 2 Brush(es) has/have been committed.\n")) << text;
    EXPECT_TRUE(Has(text, "CSePa_Painter::CalcResult() -> Brush area only: No\n")) << text;
}
