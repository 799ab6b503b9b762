/*
 * Checks the preset side of CAspectRatio: how SetValues clamps and refuses input, and the numbers
 * SetRatio loads for each preset, including the image's own ratio. It also covers the description
 * keys and group separators of the preset list, the QVariant round trip, and the cancelled
 * starting state of SCropResult.
 */
#include "crop_data.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <limits>

namespace {

TEST(AspectRatioTest, SetValuesClampsToTheValueBoxRange)
{
    CAspectRatio r;
    // Width 0.5 is raised to the minimum of 1, and height 2000 is lowered to 999.99.
    r.SetValues(0.5f, 2000.0f, CAspectRatio::eUSER);
    EXPECT_EQ(1.0f, r.fWidth);
    EXPECT_FLOAT_EQ(999.99f, r.fHeight);
    EXPECT_EQ(CAspectRatio::eUSER, r.eRatio);
}

TEST(AspectRatioTest, SetValuesRefusesNonFiniteNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct { const char* what; float width, height; } cases[] = {
        {"NaN width", nan, 9.0f}, {"NaN height", 16.0f, nan}, {"infinite width", inf, 9.0f},
        {"negative infinite height", 16.0f, -inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAspectRatio r;
        // A known state comes first, so the check below can show that the non-finite call changed
        // neither the numbers nor eRatio.
        r.SetValues(4.0f, 3.0f, CAspectRatio::ePRINT_13X9);
        r.SetValues(c.width, c.height, CAspectRatio::eUSER);
        EXPECT_EQ(4.0f, r.fWidth);
        EXPECT_EQ(3.0f, r.fHeight);
        EXPECT_EQ(CAspectRatio::ePRINT_13X9, r.eRatio);
    }
}

TEST(AspectRatioTest, SetRatioTakesThePresetNumbers)
{
    struct Case {
        int value;
        float originalW, originalH;   // fOriginalWidth, fOriginalHeight: the loaded image's own ratio
        float width, height;
    };
    const Case cases[] = {
        {0, 1.5f, 1.0f, 1.0f, 1.0f},   // free: -1, -1 clamped to 1, 1 by SetValues
        {1, 1.5f, 1.0f, 1.5f, 1.0f},   // own ratio of a 6000 x 4000 image
        {1, 1.0f, 1.5f, 1.0f, 1.5f},   // own ratio of a 4000 x 6000 image
        {2, 1.5f, 1.0f, 1.0f, 1.0f},
        {3, 1.5f, 1.0f, 10.0f, 7.0f},
        {19, 1.5f, 1.0f, 4.0f, 3.0f},
        {21, 1.5f, 1.0f, 6.0f, 6.0f},
        {38, 1.5f, 1.0f, 29.7f, 21.0f},
        {46, 1.5f, 1.0f, 16.18f, 10.0f},
        {52, 1.5f, 1.0f, 15.24f, 10.16f},
        {57, 1.5f, 1.0f, 2.0f, 3.0f},
        {71, 1.5f, 1.0f, 16.0f, 25.0f},
    };
    for (const Case& c : cases) {
        CAspectRatio r;
        r.fOriginalWidth = c.originalW;
        r.fOriginalHeight = c.originalH;
        // SetRatio records the preset in eRatio and loads its width and height; the own-ratio
        // preset copies fOriginalWidth and fOriginalHeight.
        r.SetRatio(static_cast<CAspectRatio::ERatios>(c.value));
        EXPECT_EQ(c.value, r.eRatio);
        EXPECT_FLOAT_EQ(c.width, r.fWidth) << c.value;
        EXPECT_FLOAT_EQ(c.height, r.fHeight) << c.value;
    }
}

TEST(AspectRatioTest, SetRatioOutsideThePresetsLeavesMinusOne)
{
    for (int value : {-1, 72, 1000}) {
        CAspectRatio r;
        r.SetRatio(CAspectRatio::ePRINT_13X9);
        r.SetRatio(static_cast<CAspectRatio::ERatios>(value));
        // Out-of-table values give an unclamped -1 : -1, unlike the free preset's 1 : 1, and leave
        // eRatio at the earlier preset.
        EXPECT_EQ(-1.0f, r.fWidth) << value;
        EXPECT_EQ(-1.0f, r.fHeight) << value;
        EXPECT_EQ(CAspectRatio::ePRINT_13X9, r.eRatio) << value;
    }
}

TEST(AspectRatioTest, DescriptionsJoinTheirKeys)
{
    EXPECT_EQ(QString("ItemDesc_Aspect_Free"), CAspectRatio::Description(0));
    // Key parts are joined with the literal ___SPACE___ marker.
    EXPECT_EQ(QString("ItemDesc_Aspect_Foto___SPACE___(10 x 7)"), CAspectRatio::Description(3));
    EXPECT_EQ(QString("ItemDesc_Aspect_Monitor___SPACE___2:3___SPACE___(hoch)"), CAspectRatio::Description(57));
    // 72 gives an empty string, matching the out-of-table values that SetRatio refuses.
    EXPECT_TRUE(CAspectRatio::Description(72).isEmpty());
    for (int v = 0; v < CAspectRatio::kPresetCount; ++v) EXPECT_FALSE(CAspectRatio::Description(v).isEmpty()) << v;
}

TEST(AspectRatioTest, SeparatorsSplitTheGroups)
{
    QList<int> separators;
    // One value past each end of the list is included to check that no separator appears there.
    for (int v = -1; v <= CAspectRatio::kPresetCount; ++v) {
        if (CAspectRatio::SeparatorBefore(v)) separators << v;
    }
    EXPECT_EQ((QList<int>{3, 19, 26, 32, 38, 46, 48, 56}), separators);
}

TEST(AspectRatioTest, ValuesTravelAsARegisteredVariant)
{
    // ToVariant stores the registered enum type, which FromVariant reads back. A plain int is
    // accepted too, while another type or an empty variant gives 0.
    const QVariant v = CAspectRatio::ToVariant(CAspectRatio::eMONITOR_16_9);
    EXPECT_STREQ("CAspectRatio::ERatios", v.metaType().name());
    EXPECT_EQ(64, CAspectRatio::FromVariant(v));
    EXPECT_EQ(7, CAspectRatio::FromVariant(QVariant(7)));
    EXPECT_EQ(0, CAspectRatio::FromVariant(QVariant(QPoint(3, 4))));
    EXPECT_EQ(0, CAspectRatio::FromVariant(QVariant()));
}

TEST(CropResultTest, StartsCancelledWithAResetRecord)
{
    SCropResult result;
    EXPECT_TRUE(result.bCancelled);
    EXPECT_FALSE(result.cropData.bCropUsed);
    EXPECT_EQ(-1.0f, result.cropData.fAspect);
    EXPECT_TRUE(result.cropData.strText.isEmpty());
}

}  // namespace
