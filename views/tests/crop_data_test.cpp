/*
 * Checks the data record behind the crop window. It covers the defaults SCropData starts with and
 * returns to on Reset, the clamping done by its ranged rectangle and by CAspectRatio::SetValues,
 * and copies made by assignment and by construction. ExpectDefaults and ExpectUnitRanges state the
 * reset state once for several tests. Scribble moves every field off its default, so a reset or a
 * copy that skipped a field would show. Each test works on its own records.
 */
#include "crop_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every field of a record that has just been built or reset: no crop, free ratio, default subtitle.
void ExpectDefaults(const SCropData& d)
{
    EXPECT_FALSE(d.bCropUsed);
    EXPECT_EQ(d.rectCrop.Left(), 0.0f);
    EXPECT_EQ(d.rectCrop.Top(), 0.0f);
    EXPECT_EQ(d.rectCrop.Right(), 1.0f);
    EXPECT_EQ(d.rectCrop.Bottom(), 1.0f);
    // Both numbers are -1 rather than 0 after a reset; the selection tests treat an fAspect of -1
    // as a free ratio.
    EXPECT_EQ(d.fAspect, -1.0f);
    EXPECT_EQ(d.fHelperValue, -1.0f);
    EXPECT_FALSE(d.bCenterMark);
    EXPECT_FALSE(d.bCenterCrop);
    EXPECT_FALSE(d.bHelperFlipX);
    EXPECT_FALSE(d.bHelperFlipY);
    EXPECT_EQ(d.iHelperType, 0);
    // The free preset stores 1 : 1, not -1 : -1, because its -1 values pass through the clamping
    // of SetValues, as the ratio tests show.
    EXPECT_EQ(d.aspectRatio.eRatio, CAspectRatio::eFREE);
    EXPECT_EQ(d.aspectRatio.fWidth, 1.0f);
    EXPECT_EQ(d.aspectRatio.fHeight, 1.0f);
    EXPECT_TRUE(d.bTextBottom);
    EXPECT_FALSE(d.bTextBackground);
    EXPECT_EQ(d.iTextSize, 1);
    EXPECT_TRUE(d.strText.isEmpty());
    EXPECT_EQ(d.strFont, QString("Arial"));
}

// Ranges [0, 1] on both axes: values outside are clamped back into the image.
void ExpectUnitRanges(const SCropData& d)
{
    // Each coordinate carries its own range, so the range of every corner's X and Y is checked,
    // not just the values.
    const auto& tl = d.rectCrop.TopLeft();
    const auto& br = d.rectCrop.BottomRight();
    for (const auto* v : {&tl.X(), &tl.Y(), &br.X(), &br.Y()}) {
        EXPECT_EQ(v->Min(), 0.0f);
        EXPECT_EQ(v->Max(), 1.0f);
    }
}

// A record with every field moved away from its default, as the crop window leaves it.
void Scribble(SCropData& d)
{
    d.bCropUsed = true;
    // Arguments are left, top, right, bottom; all four lie inside the default [0, 1] ranges, so
    // none is clamped here.
    d.rectCrop.SetValues(0.125f, 0.25f, 0.625f, 0.875f);
    d.fAspect = 1.5f;
    d.fHelperValue = 0.33333334f;
    d.bCenterMark = true;
    d.bCenterCrop = true;
    d.bHelperFlipX = true;
    d.bHelperFlipY = true;
    d.iHelperType = 2;
    // The variant test shows that value 64 is eMONITOR_16_9. 16 and 9 lie inside the accepted 1 to
    // 999.99 range, so SetValues keeps them.
    d.aspectRatio.SetValues(16.0f, 9.0f, CAspectRatio::ERatios(64));
    // These are set after SetValues, which leaves the image's own ratio alone. The reset case
    // below expects these 1.5 : 1 values to survive Reset.
    d.aspectRatio.fOriginalWidth = 1.5f;
    d.aspectRatio.fOriginalHeight = 1.0f;
    d.bTextBottom = false;
    d.bTextBackground = true;
    d.iTextSize = 2;
    d.strText = QStringLiteral("Grüße aus Köln");
    d.strFont = QStringLiteral("DejaVu Serif");
}

TEST(CropData, EnumeratorValues)
{
    // The values are stored in the crop window's preset list and compared with list entries.
    EXPECT_EQ(int(CAspectRatio::eFREE), 0);
    EXPECT_EQ(int(CAspectRatio::eORIGINAL), 1);
    EXPECT_EQ(int(CAspectRatio::eUSER), 2);
}

TEST(CropData, DefaultsAfterConstructionAndReset)
{
    struct Case {
        const char* what;
        std::function<void(SCropData&)> prepare;
        float originalWidth, originalHeight;   // the image's own ratio: only the constructor sets it
    };
    const Case cases[] = {
        {"freshly constructed", [](SCropData&) {}, 1.0f, 1.0f},
        {"every field changed, then reset",
         [](SCropData& d) {
             Scribble(d);
             d.Reset();
         },
         1.5f, 1.0f},
        {"rectangle moved to its range ends, then reset",
         [](SCropData& d) {
             // Left and top go to the top of their range and right and bottom to the bottom, an
             // inverted rectangle the ranges still allow; Reset must return it to 0, 0, 1, 1.
             d.rectCrop.SetValues(1.0f, 1.0f, 0.0f, 0.0f);
             d.Reset();
         },
         1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCropData d;
        c.prepare(d);
        ExpectDefaults(d);
        ExpectUnitRanges(d);
        // Reset keeps the image's own ratio, so only a freshly built record shows the
        // constructor's 1 : 1 here.
        EXPECT_EQ(d.aspectRatio.fOriginalWidth, c.originalWidth);
        EXPECT_EQ(d.aspectRatio.fOriginalHeight, c.originalHeight);
    }
}

TEST(CropData, RectangleStaysInsideTheImage)
{
    SCropData d;
    // Each value is clamped on its own and not reordered: -0.5 becomes 0, 2 becomes 1, 1.25
    // becomes 1 and -3 becomes 0, which leaves top below bottom.
    d.rectCrop.SetValues(-0.5f, 2.0f, 1.25f, -3.0f);
    EXPECT_EQ(d.rectCrop.Left(), 0.0f);
    EXPECT_EQ(d.rectCrop.Top(), 1.0f);
    EXPECT_EQ(d.rectCrop.Right(), 1.0f);
    EXPECT_EQ(d.rectCrop.Bottom(), 0.0f);
}

TEST(CropData, AspectValuesClampedToBoxRange)
{
    struct Case { const char* what; float width, height, expectedWidth, expectedHeight; };
    const Case cases[] = {
        {"reset's -1 : -1 becomes 1 : 1", -1.0f, -1.0f, 1.0f, 1.0f},
        {"zero raised to the minimum", 0.0f, 0.5f, 1.0f, 1.0f},
        {"inside the range kept", 29.7f, 21.0f, 29.7f, 21.0f},
        {"above the range lowered", 1000.0f, 5000.0f, 999.99f, 999.99f},
        {"range ends kept", 1.0f, 999.99f, 1.0f, 999.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAspectRatio a;
        // Set before SetValues so the last check can show the call leaves it untouched.
        a.fOriginalWidth = 1.25f;
        a.SetValues(c.width, c.height, CAspectRatio::eUSER);
        EXPECT_EQ(a.fWidth, c.expectedWidth);
        EXPECT_EQ(a.fHeight, c.expectedHeight);
        EXPECT_EQ(a.eRatio, CAspectRatio::eUSER);
        EXPECT_EQ(a.fOriginalWidth, 1.25f);   // the image's own ratio is not a ratio number
    }
}

TEST(CropData, CopyTakesEveryFieldAndOwnsItsStrings)
{
    SCropData source;
    Scribble(source);
    // Arguments are x min, x max, y min, y max. Tightening them to [0, 0.5] clamps right from
    // 0.625 and bottom from 0.875 down to 0.5, while left 0.125 and top 0.25 stay.
    source.rectCrop.SetRanges(0.0f, 0.5f, 0.0f, 0.5f);   // ranges travel with the values

    SCropData copy;
    copy = source;
    SCropData constructed(source);
    for (const SCropData* d : {&copy, &constructed}) {
        SCOPED_TRACE(d == &copy ? "assigned" : "copy-constructed");
        EXPECT_TRUE(d->bCropUsed);
        EXPECT_EQ(d->rectCrop.Left(), 0.125f);
        EXPECT_EQ(d->rectCrop.Top(), 0.25f);
        EXPECT_EQ(d->rectCrop.Right(), 0.5f);
        EXPECT_EQ(d->rectCrop.Bottom(), 0.5f);
        // The copy keeps the tightened 0.5 maximum, so ranges are copied along with values.
        EXPECT_EQ(d->rectCrop.BottomRight().X().Max(), 0.5f);
        EXPECT_EQ(d->fAspect, 1.5f);
        EXPECT_EQ(d->fHelperValue, 0.33333334f);
        EXPECT_TRUE(d->bCenterMark);
        EXPECT_TRUE(d->bCenterCrop);
        EXPECT_TRUE(d->bHelperFlipX);
        EXPECT_TRUE(d->bHelperFlipY);
        EXPECT_EQ(d->iHelperType, 2);
        EXPECT_EQ(int(d->aspectRatio.eRatio), 64);
        EXPECT_EQ(d->aspectRatio.fWidth, 16.0f);
        EXPECT_EQ(d->aspectRatio.fHeight, 9.0f);
        EXPECT_EQ(d->aspectRatio.fOriginalWidth, 1.5f);
        EXPECT_EQ(d->aspectRatio.fOriginalHeight, 1.0f);
        EXPECT_FALSE(d->bTextBottom);
        EXPECT_TRUE(d->bTextBackground);
        EXPECT_EQ(d->iTextSize, 2);
        EXPECT_EQ(d->strText, QString("Grüße aus Köln"));
        EXPECT_EQ(d->strFont, QString("DejaVu Serif"));
    }

    // Changing the source's strings afterwards, in place and by reset, leaves the copies alone.
    source.strText[0] = QChar('X');
    // QString shares its data until it is written to, so these writes show the copies were
    // detached and not left reading the source's text.
    source.strFont.append(QStringLiteral(" Bold"));
    EXPECT_EQ(copy.strText, QString("Grüße aus Köln"));
    EXPECT_EQ(copy.strFont, QString("DejaVu Serif"));
    // Resetting the source must not clear the copies either.
    source.Reset();
    EXPECT_EQ(constructed.strText, QString("Grüße aus Köln"));
    EXPECT_TRUE(copy.bCropUsed);

    // And the other way round: editing the copy does not reach the source.
    copy.strText[0] = QChar('Y');
    EXPECT_TRUE(source.strText.isEmpty());
    EXPECT_EQ(constructed.strText, QString("Grüße aus Köln"));
}

}  // namespace
