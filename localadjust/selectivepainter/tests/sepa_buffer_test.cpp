/*
 * Tests the buffer layer on its own: the mask and image buffers' mirror, flip, quarter turns and
 * crop against worked results and a plain per-pixel mapping, the refusals that must leave a
 * destination untouched, span zeroing, copying by samples in use, value reads and inversion, and
 * the record each constructor sets. Each test sizes its destination with Recreate before the call,
 * since every transform checks that size and returns false on a mismatch, then compares the
 * results through Samples.
 */
#include "selective_painter_test_support.h"

#include "sepa_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace sepa_test;

namespace {

using Transform = std::function<bool(const TSePa_MaskBuffer&, TSePa_MaskBuffer&)>;
using ImageTransform = std::function<bool(const TSePa_ImageBuffer&, TSePa_ImageBuffer&)>;

}  // namespace

// The 3 x 2 mask [1 2 3; 4 5 6] and a 2 x 1 image of two pixels through every kind of transform.
TEST(SePaBuffer, TransformsOfMasksAndImages)
{
    TSePa_MaskBuffer mask;
    Make(mask, 3, 2, {1, 2, 3, 4, 5, 6});
    // The image holds two pixels of three samples each, (10, 11, 12) then (20, 21, 22), so its
    // transforms move whole triples.
    TSePa_ImageBuffer image;
    Make(image, 2, 1, {10, 11, 12, 20, 21, 22});
    struct Row {
        const char* name;
        Transform run;
        ImageTransform runImage;
        QSize size;
        std::vector<quint16> expected;
        QSize imageSize;
        std::vector<quint16> expectedImage;
    };
    // Both corners are inclusive: columns 1..2 of both mask rows give 2, 3, 5, 6, and the
    // one-pixel image rectangle at (1, 0) keeps only the second pixel.
    const QRect crop(QPoint(1, 0), QPoint(2, 1));
    const QRect cropImage(QPoint(1, 0), QPoint(1, 0));
    // Worked left turn of [1 2 3; 4 5 6]: the last column 3, 6 becomes the first row of the 2 x 3
    // result, then 2, 5 and 1, 4; the right turn reads the first column bottom-up, giving 4 1, 5
    // 2, 6 3. A flip of the one-row image changes nothing.
    const std::vector<Row> rows = {
        {"mirror", [](auto& s, auto& d) { return s.MirrorInto(d); }, [](auto& s, auto& d) { return s.MirrorInto(d); },
         {3, 2}, {3, 2, 1, 6, 5, 4}, {2, 1}, {20, 21, 22, 10, 11, 12}},
        {"flip", [](auto& s, auto& d) { return s.FlipInto(d); }, [](auto& s, auto& d) { return s.FlipInto(d); },
         {3, 2}, {4, 5, 6, 1, 2, 3}, {2, 1}, {10, 11, 12, 20, 21, 22}},
        {"left", [](auto& s, auto& d) { return s.RotateLeftInto(d); }, [](auto& s, auto& d) { return s.RotateLeftInto(d); },
         {2, 3}, {3, 6, 2, 5, 1, 4}, {1, 2}, {20, 21, 22, 10, 11, 12}},
        {"right", [](auto& s, auto& d) { return s.RotateRightInto(d); },
         [](auto& s, auto& d) { return s.RotateRightInto(d); }, {2, 3}, {4, 1, 5, 2, 6, 3}, {1, 2},
         {10, 11, 12, 20, 21, 22}},
        {"crop", [crop](auto& s, auto& d) { return s.CropInto(crop, d); },
         [cropImage](auto& s, auto& d) { return s.CropInto(cropImage, d); }, {2, 2}, {2, 3, 5, 6}, {1, 1}, {20, 21, 22}},
    };
    for (const Row& r : rows) {
        TSePa_MaskBuffer out;
        // The destination gets the output shape first, e.g. 2 x 3 for a turn of the 3 x 2 mask.
        out.Recreate(r.size);
        EXPECT_TRUE(r.run(mask, out)) << r.name;
        EXPECT_EQ(Samples(out), r.expected) << r.name;
        TSePa_ImageBuffer outImage;
        outImage.Recreate(r.imageSize);
        EXPECT_TRUE(r.runImage(image, outImage)) << r.name;
        EXPECT_EQ(Samples(outImage), r.expectedImage) << r.name;
    }
}

TEST(SePaBuffer, TurnsAndReflectionsRestore)
{
    TSePa_MaskBuffer mask;
    Make(mask, 3, 2, {1, 2, 3, 4, 5, 6});
    const std::vector<quint16> original = Samples(mask);
    // a takes the turned 2 x 3 shape and b the original 3 x 2, so left then right must give back
    // every sample.
    TSePa_MaskBuffer a, b;
    a.Recreate({2, 3});
    b.Recreate({3, 2});
    ASSERT_TRUE(mask.RotateLeftInto(a));
    ASSERT_TRUE(a.RotateRightInto(b));
    EXPECT_EQ(Samples(b), original);

    TSePa_MaskBuffer turn[4];
    const TSePa_MaskBuffer* from = &mask;
    // Each step sizes its destination by swapping the previous buffer's width and height, so after
    // four left turns the shape and the samples are the original's again.
    for (int i = 0; i < 4; ++i) {
        turn[i].Recreate(QSize(from->Height(), from->Width()));
        ASSERT_TRUE(from->RotateLeftInto(turn[i]));
        from = &turn[i];
    }
    EXPECT_EQ(Samples(turn[3]), original);

    // A one-column mirror and a one-row flip map every sample onto itself.
    TSePa_MaskBuffer column, row, out1, out2;
    Make(column, 1, 3, {7, 8, 9});
    Make(row, 3, 1, {7, 8, 9});
    out1.Recreate({1, 3});
    out2.Recreate({3, 1});
    ASSERT_TRUE(column.MirrorInto(out1));
    ASSERT_TRUE(row.FlipInto(out2));
    EXPECT_EQ(Samples(out1), Samples(column));
    EXPECT_EQ(Samples(out2), Samples(row));
}

// A larger mask than one tile of the quarter turn: every pixel lands where the mapping says.
TEST(SePaBuffer, QuarterTurnsAcrossTiles)
{
    TSePa_MaskBuffer mask, left, right;
    mask.Recreate({131, 70});
    FillSeeded(mask, 3);
    left.Recreate({70, 131});
    right.Recreate({70, 131});
    ASSERT_TRUE(mask.RotateLeftInto(left));
    ASSERT_TRUE(mask.RotateRightInto(right));
    const int w = 131, h = 70;
    bool same = true;
    for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x) {
            const quint16 v = mask.GetValue({x, y});
            // Left takes (x, y) to (y, w-1-x) and right to (h-1-y, x); the corner (0, 0) lands at
            // (0, 130) and (69, 0). The loops stop at the first mismatch.
            same = left.GetValue({y, w - 1 - x}) == v && right.GetValue({h - 1 - y, x}) == v;
        }
    EXPECT_TRUE(same);
}

// The masks' vector paths (eight-sample blocks, pixel by pixel at the edges) against the plain per-pixel
// mapping, sample for sample, on sizes below, at and across the block, strip and tile widths.
TEST(SePaBuffer, MaskVectorPathsEqualThePlainMapping)
{
    // Taller than 2048 rows: destination rows longer than a page take the square tiles.
    const QSize sizes[] = {{1, 1}, {7, 3}, {8, 8}, {9, 8}, {16, 17}, {23, 64}, {65, 72}, {131, 70}, {200, 9},
                           {530, 24}, {19, 2100}, {70, 2049}};
    for (const QSize& size : sizes) {
        const int w = size.width(), h = size.height();
        TSePa_MaskBuffer mask, mirror, left, right;
        mask.Recreate(size);
        // The seed follows from the size, e.g. 19 x 2100 gives 21100, so each size gets its own
        // pattern.
        FillSeeded(mask, unsigned(w * 1000 + h));
        mirror.Recreate(size);
        left.Recreate({h, w});
        right.Recreate({h, w});
        ASSERT_TRUE(mask.MirrorInto(mirror)) << w << " x " << h;
        ASSERT_TRUE(mask.RotateLeftInto(left)) << w << " x " << h;
        ASSERT_TRUE(mask.RotateRightInto(right)) << w << " x " << h;
        // The reference index formulas: a mirror keeps the row and reverses x, a left turn writes
        // source column x to destination row w-1-x, and a right turn writes it to row x at column
        // h-1-y.
        std::vector<quint16> plainMirror(std::size_t(w) * h), plainLeft(plainMirror.size()), plainRight(plainMirror.size());
        const quint16* src = mask.Data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const quint16 v = src[std::size_t(y) * w + x];
                plainMirror[std::size_t(y) * w + (w - 1 - x)] = v;
                plainLeft[std::size_t(w - 1 - x) * h + y] = v;
                plainRight[std::size_t(x) * h + (h - 1 - y)] = v;
            }
        EXPECT_EQ(Samples(mirror), plainMirror) << w << " x " << h;
        EXPECT_EQ(Samples(left), plainLeft) << w << " x " << h;
        EXPECT_EQ(Samples(right), plainRight) << w << " x " << h;
    }
}

// Zeroing hands large spans' pages back: every sample of the span reads 0 afterwards, including those in
// the partial pages at both ends, and nothing outside it changes.
TEST(SePaBuffer, ZeroSamplesClearsExactlyTheSpan)
{
    // Two spans: 5 samples and 3 << 19 = 1572864 samples; the 0xA5A5 padding on both sides reveals
    // any write outside the span.
    for (const std::size_t count : {std::size_t(5), std::size_t(3) << 19}) {
        std::vector<quint16> memory(count + 4099, 0xA5A5);
        const std::size_t offset = 2051;  // neither the span's start nor its end on a page boundary
        SePa_ZeroSamples(memory.data() + offset, count);
        const auto zero = [](quint16 v) { return v == 0; };
        const auto untouched = [](quint16 v) { return v == 0xA5A5; };
        EXPECT_TRUE(std::all_of(memory.begin(), memory.begin() + offset, untouched)) << count;
        EXPECT_TRUE(std::all_of(memory.begin() + offset, memory.begin() + offset + count, zero)) << count;
        EXPECT_TRUE(std::all_of(memory.begin() + offset + count, memory.end(), untouched)) << count;
    }
    // A null start must return without touching memory.
    SePa_ZeroSamples(nullptr, 10);  // nothing to clear
}

TEST(SePaBuffer, RefusedTransformsLeaveTheDestination)
{
    TSePa_MaskBuffer mask, empty;
    Make(mask, 3, 2, {1, 2, 3, 4, 5, 6});
    // Every row breaks one precondition: an empty source, a destination of the wrong shape, or a
    // crop rectangle reaching past the source (QRect(1, 0, 3, 2) covers columns 1..3 of a width-3
    // mask) or starting at a negative coordinate.
    struct Row { const char* name; const TSePa_MaskBuffer* source; QSize size; std::function<bool(const TSePa_MaskBuffer&, TSePa_MaskBuffer&)> run; };
    const std::vector<Row> rows = {
        {"no data", &empty, {3, 2}, [](auto& s, auto& d) { return s.MirrorInto(d); }},
        {"mirror size", &mask, {2, 3}, [](auto& s, auto& d) { return s.MirrorInto(d); }},
        {"flip size", &mask, {3, 3}, [](auto& s, auto& d) { return s.FlipInto(d); }},
        {"left size", &mask, {3, 2}, [](auto& s, auto& d) { return s.RotateLeftInto(d); }},
        {"right size", &mask, {3, 2}, [](auto& s, auto& d) { return s.RotateRightInto(d); }},
        {"crop one too wide", &mask, {3, 2}, [](auto& s, auto& d) { return s.CropInto(QRect(1, 0, 3, 2), d); }},
        {"crop too high", &mask, {2, 2}, [](auto& s, auto& d) { return s.CropInto(QRect(0, 1, 2, 2), d); }},
        {"crop negative left", &mask, {2, 2}, [](auto& s, auto& d) { return s.CropInto(QRect(-1, 0, 2, 2), d); }},
        {"crop negative top", &mask, {2, 1}, [](auto& s, auto& d) { return s.CropInto(QRect(0, -1, 2, 1), d); }},
        {"crop size", &mask, {2, 1}, [](auto& s, auto& d) { return s.CropInto(QRect(0, 0, 2, 2), d); }},
    };
    for (const Row& r : rows) {
        TSePa_MaskBuffer out;
        out.Recreate(r.size);
        // 0xBEEF in every sample shows any write a refused call made.
        FillUniform(out, 0xBEEF);
        EXPECT_FALSE(r.run(*r.source, out)) << r.name;
        EXPECT_EQ(Samples(out), std::vector<quint16>(out.SamplesInUse(), 0xBEEF)) << r.name;
    }
    TSePa_MaskBuffer flat;
    flat.Recreate({2, 1});
    flat.Destroy();  // width and height 0 as a height-0 crop needs
    EXPECT_TRUE(mask.CropInto(QRect(QPoint(1, 1), QPoint(0, 0)), flat)) << "a rectangle of height 0 copies nothing";
}

TEST(SePaBuffer, CopyUsesTheSamplesInUse)
{
    // CopyBuffer takes the destination first and compares only the counts of samples in use: 4 x 6
    // and 6 x 4 both hold 24 and copy, while 5 x 5 holds 25 and is refused, as is an empty side.
    TSePa_MaskBuffer a, b, empty;
    a.Recreate({4, 6});
    FillSeeded(a, 1);
    b.Recreate({6, 4});
    EXPECT_TRUE(CopyBuffer(b, a));
    EXPECT_EQ(Samples(b), Samples(a));
    TSePa_MaskBuffer c;
    c.Recreate({5, 5});
    EXPECT_FALSE(CopyBuffer(c, a));
    EXPECT_FALSE(CopyBuffer(empty, a));
    EXPECT_FALSE(CopyBuffer(a, empty));

    // Shrunk with Create, the larger array stays; only the 2 x 2 samples in use may travel.
    TSePa_MaskBuffer shrunk, small;
    shrunk.Recreate({10, 10});
    FillUniform(shrunk, 9);
    // Create with a smaller size keeps the 100-sample array, so Count stays above the 4 samples in
    // use.
    shrunk.Create({2, 2});
    ASSERT_GT(shrunk.Count(), shrunk.SamplesInUse());
    small.Recreate({2, 2});
    FillUniform(small, 1);
    EXPECT_TRUE(CopyBuffer(shrunk, small));
    EXPECT_EQ(Samples(shrunk), std::vector<quint16>(4, 1));
    EXPECT_EQ(shrunk.Data()[4], 9) << "samples beyond those in use are not written";
    EXPECT_FALSE(CopyBuffer(small, a)) << "24 samples in use against 4";
}

TEST(SePaBuffer, ValuesAndInversion)
{
    TSePa_MaskBuffer mask;
    // Points outside the 3 x 2 area, on either side, read 0 instead of failing.
    Make(mask, 3, 2, {1, 2, 3, 4, 5, 65535});
    EXPECT_EQ(mask.GetValue({1, 1}), 5);
    EXPECT_EQ(mask.GetValue({2, 1}), 65535);
    for (const QPoint& outside : {QPoint(3, 0), QPoint(0, 2), QPoint(-1, 0), QPoint(0, -1)})
        EXPECT_EQ(mask.GetValue(outside), 0) << outside.x() << "," << outside.y();
    // Inversion maps v to 65535 - v, so 1 becomes 65534 and 65535 becomes 0; a second inversion
    // restores the samples, and the buffer counts as occupied both times.
    mask.Invert();
    EXPECT_TRUE(mask.IsOccupied());
    EXPECT_EQ(Samples(mask), (std::vector<quint16>{65534, 65533, 65532, 65531, 65530, 0}));
    mask.Invert();
    EXPECT_EQ(Samples(mask), (std::vector<quint16>{1, 2, 3, 4, 5, 65535}));
    EXPECT_TRUE(mask.IsOccupied());

    TSePa_MaskBuffer empty;
    // An empty buffer still becomes occupied by inversion, and reading it gives 0.
    empty.Invert();
    EXPECT_TRUE(empty.IsOccupied());
    EXPECT_EQ(empty.GetValue({0, 0}), 0);
}

TEST(SePaBuffer, ConstructionSetsRecordAndDisplay)
{
    // A default mask buffer has code 0, index -1, the main flag and the overlay on, and relative
    // intensity 1.
    const TSePa_MaskBuffer plain;
    EXPECT_EQ(plain.GetParam()->iCode, 0);
    EXPECT_EQ(plain.GetParam()->iIndex, -1);
    EXPECT_TRUE(plain.GetParam()->bMain);
    EXPECT_TRUE(plain.bOverlay);
    EXPECT_FLOAT_EQ(plain.GetParam()->fIntensityRel, 1.0f);
    // The constructor's arguments set, in order, the code, the index, the main flag and the
    // overlay, so the false fourth argument turns the overlay off.
    const TSePa_MaskBuffer depth(12, 0, true, false);
    EXPECT_EQ(depth.GetParam()->iCode, 12);
    EXPECT_FALSE(depth.bOverlay);
    // The image buffer takes the same arguments: index 2 from the second and main off from the
    // false third.
    const TSePa_ImageBuffer image(13, 2, false, true);
    EXPECT_EQ(image.GetParam()->iIndex, 2);
    EXPECT_FALSE(image.GetParam()->bMain);
}
