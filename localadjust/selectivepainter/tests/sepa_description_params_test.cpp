/*
 * Checks the slot tables of CSePa_MaskDescription, its enabled lookup, construction and validity,
 * and the meta type names it registers. It also checks the default, reset and comparison rules of
 * the parameter structs and the brush area, plus the two exception texts. The tables of rows print
 * their row on failure. StdoutCapture either asserts the exact log line of a miss or silences
 * logging.
 */
#include "sepa_mask_description.h"
#include "sepa_params.h"

#include "helper/image_buffer.h"
#include "helper/maths.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(SePaMaskDescription, SlotTables)
{
    struct Row { int type, arg, expected; };
    // Ids are type x 100 + slot within the type's capacity: type 1 slot 2 gives 102 and type 2
    // slot 15 gives 215. Type 2 slot 16 lies past the capacity of 16 and gives -1. Type 3 gives -1
    // even for slot 0, although its capacity is 1, and negative slots or types give -1.
    for (const Row& r : {Row{0, 7, 7}, Row{3, 0, -1}, Row{1, 2, 102}, Row{2, 16, -1}, Row{9, 0, -1}, Row{0, 14, -1},
                         Row{0, -1, -1}, Row{2, 15, 215}, Row{-5, 0, -1}})
        EXPECT_EQ(CSePa_MaskDescription::sIdAt(r.type, r.arg), r.expected) << r.type << " / " << r.arg;
    // sIndexOf inverts the table: 203 in type 2 is slot 3 and 100 in type 1 is slot 0. Id 5 is not
    // in type 1, so it gives -1.
    for (const Row& r : {Row{2, 203, 3}, Row{1, 5, -1}, Row{0, 13, 13}, Row{0, 14, -1}, Row{0, -1, -1},
                         Row{1, 100, 0}, Row{3, 0, -1}, Row{7, 200, -1}})
        EXPECT_EQ(CSePa_MaskDescription::sIndexOf(r.type, r.arg), r.expected) << r.type << " / " << r.arg;

    // Type 0 has 14 slots of which 12 are enabled and available, and type 3 has one slot with none
    // enabled. Type 4 and negative types have no slots.
    const int capacity[] = {14, 4, 16, 1, 0}, enabled[] = {12, 4, 16, 0, 0}, available[] = {12, 4, 16, 0, 0};
    StdoutCapture quiet;
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(CSePa_MaskDescription::sCapacity(type), capacity[type]) << type;
        EXPECT_EQ(CSePa_MaskDescription::sEnabledCount(type), enabled[type]) << type;
        EXPECT_EQ(CSePa_MaskDescription::sAvailableCount(type), available[type]) << type;
    }
    EXPECT_EQ(CSePa_MaskDescription::sCapacity(-1), 0);
    EXPECT_EQ(CSePa_MaskDescription::FromId(2, 201).Capacity(), 16);
}

TEST(SePaMaskDescription, EnabledLookupLogsMisses)
{
    struct Row { int type, id; bool enabled; const char* line; };
    // sIdAt gives -1 for type 3, so the depth row looks up id -1 and logs it as such.
    const int depthId = CSePa_MaskDescription::sIdAt(3, 0);
    for (const Row& r : {Row{0, 7, false, "CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: 0 / 7\n"},
                         Row{0, 12, false, "CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: 0 / 12\n"},
                         Row{3, depthId, false, "CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: 3 / -1\n"},
                         Row{1, 5, true, ""}, Row{0, 13, true, ""}, Row{2, 215, true, ""},
                         Row{4, 0, false, "CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: 4 / 0\n"}}) {
        StdoutCapture capture;
        EXPECT_EQ(CSePa_MaskDescription::sIsEnabled(r.type, r.id), r.enabled) << r.type << " / " << r.id;
        EXPECT_EQ(capture.text(), std::string(r.line));
    }
}

TEST(SePaMaskDescription, ConstructionAndValidity)
{
    StdoutCapture quiet;
    struct Row { int type, slot, expectedType, expectedId; };
    // The constructor takes a slot and falls back to type and id -1 when that slot is not enabled.
    // Slot 7 of type 0 and the past-capacity slot 16 of type 2 both fall back this way.
    for (const Row& r : {Row{0, 7, -1, -1}, Row{1, 2, 1, 102}, Row{2, 15, 2, 215}, Row{3, 0, -1, -1}, Row{0, 3, 0, 3},
                         Row{2, 16, -1, -1}, Row{-1, 0, -1, -1}}) {
        const CSePa_MaskDescription d(r.type, r.slot);
        EXPECT_EQ(d.type, r.expectedType) << r.type << " / " << r.slot;
        EXPECT_EQ(d.id, r.expectedId) << r.type << " / " << r.slot;
    }
    EXPECT_FALSE(CSePa_MaskDescription().IsValid());
    struct Valid { int type, id; bool valid; };
    // FromId only checks that the id lies within its type's table, so 0/7 is valid although that
    // mask is not enabled. Slot 14 of type 0 and any type-3 id fail.
    for (const Valid& v : {Valid{0, 7, true}, Valid{1, 5, false}, Valid{3, 200, false}, Valid{-1, -1, false},
                           Valid{5, 0, false}, Valid{0, -7, false}, Valid{2, 203, true}, Valid{1, 103, true},
                           Valid{0, 14, false}})
        EXPECT_EQ(CSePa_MaskDescription::FromId(v.type, v.id).IsValid(), v.valid) << v.type << " / " << v.id;
}

TEST(SePaMaskDescription, MetaTypesHaveTheirOwnNames)
{
    CSePa_MaskDescription::sRegisterMetaTypes();
    // Each registered name must resolve to the meta type of the matching C++ type.
    const QMetaType description = QMetaType::fromName("CSePa_MaskDescription");
    const QMetaType pixel = QMetaType::fromName("TSePa_MaskBuffer_Pixel");
    ASSERT_TRUE(description.isValid());
    ASSERT_TRUE(pixel.isValid());
    EXPECT_EQ(description, QMetaType::fromType<CSePa_MaskDescription>());
    EXPECT_EQ(pixel, QMetaType::fromType<Helper::CMono16Buffer::SPixel>());
}

TEST(SePaParams, MaskBufferParamResets)
{
    SSePa_MaskBufferParam fresh(9, 4);
    SSePa_MaskBufferParam used(9, 4);
    used.bOccupied = used.bActive = true;
    used.fIntensityRel = 0.25f;
    used.iLayerFX = 3;
    // After Reset a used param equals a fresh one: flags cleared, intensity 1.0 and layer FX 0.
    // Code, index and bMain keep their values.
    used.Reset();
    for (const SSePa_MaskBufferParam* p : {&fresh, &used}) {
        EXPECT_FALSE(p->bOccupied);
        EXPECT_FALSE(p->bActive);
        EXPECT_FLOAT_EQ(p->fIntensityRel, 1.0f);
        EXPECT_EQ(p->iLayerFX, 0);
        EXPECT_EQ(p->iCode, 9);
        EXPECT_EQ(p->iIndex, 4);
        EXPECT_TRUE(p->bMain);
    }
    EXPECT_FLOAT_EQ(SSePa_TypeParam::sIntensityRange().DefaultRel(), 1.0f);
}

TEST(SePaParams, TypeParamDefaults)
{
    const SSePa_TypeParam p(3, 7);
    EXPECT_EQ(p.iCode, 3);
    EXPECT_EQ(p.iIndex, 7);
    EXPECT_TRUE(p.bMain);
    EXPECT_TRUE(p.strCOM_ImagePath.isEmpty());
    EXPECT_FALSE(p.bCOM_Tiling);
    EXPECT_FALSE(p.bCOM_AutoAspect);
    EXPECT_EQ(p.iCOM_OriginalWidth, 0);
    EXPECT_EQ(p.iCOM_OriginalHeight, 0);
    EXPECT_EQ(p.iTXT_TextureIdx, -1);
    EXPECT_EQ(p.iTXT_TextureQuality, 0);
    // The program's fixed defaults: every composite value and most texture values sit in the middle.
    const float expected[SSePa_TypeParam::kRelCount] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f,
                                                        0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f,
                                                        0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f};
    for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i) {
        const SSePa_RelRange& r = SSePa_TypeParam::sRange(i);
        EXPECT_FLOAT_EQ(p.Rel(i), expected[i]) << i;
        // Each stored relative default is where the range default sits between min and max, as
        // computed by InverseLerp.
        EXPECT_FLOAT_EQ(p.Rel(i), Helper::InverseLerp(r.min, r.max, r.def)) << i;
    }
    EXPECT_FLOAT_EQ(p.fTXT_ScaleRel, 0.0f);
    EXPECT_FLOAT_EQ(p.fTXT_SpecularityRel, 0.0f);
    EXPECT_FLOAT_EQ(p.fTXT_ImageStructureRel, 0.2f);
    EXPECT_FLOAT_EQ(p.fCOM_ZoomRel, 0.5f);
}

TEST(SePaParams, DiffersComparesValuesAndQualityOnly)
{
    // Differs counts only the relative values and the texture quality. Path, tiling, aspect,
    // original size and texture index are ignored.
    const SSePa_TypeParam fresh(2, 1);
    using Change = std::function<void(SSePa_TypeParam&)>;
    struct Row { const char* what; Change change; bool differs; };
    std::vector<Row> rows = {
        {"nothing", [](SSePa_TypeParam&) {}, false},
        {"path", [](SSePa_TypeParam& p) { p.strCOM_ImagePath = "/tmp/x.png"; }, false},
        {"tiling", [](SSePa_TypeParam& p) { p.bCOM_Tiling = true; }, false},
        {"auto aspect", [](SSePa_TypeParam& p) { p.bCOM_AutoAspect = true; }, false},
        {"size", [](SSePa_TypeParam& p) { p.iCOM_OriginalWidth = 640; p.iCOM_OriginalHeight = 480; }, false},
        {"texture", [](SSePa_TypeParam& p) { p.iTXT_TextureIdx = 4; }, false},
        {"quality", [](SSePa_TypeParam& p) { p.iTXT_TextureQuality = 2; }, true},
    };
    for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i)
        rows.push_back({"relative value", [i](SSePa_TypeParam& p) { p.Rel(i) += 0.125f; }, true});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SSePa_TypeParam p(2, 1);
        // The param is made dirty and then Reset, so each row starts equal to fresh; a leftover
        // Rel(3) or quality would make the nothing row fail.
        p.Rel(3) = 0.9f;
        p.iTXT_TextureQuality = 1;
        p.Reset();
        rows[r].change(p);
        EXPECT_EQ(p.Differs(fresh), rows[r].differs) << rows[r].what << " row " << r;
    }
}

TEST(SePaParams, SetDefaultsKeepsIdentityResetClearsIt)
{
    SSePa_TypeParam p(2, 0);
    p.strCOM_ImagePath = "/a.png";
    p.bCOM_Tiling = p.bCOM_AutoAspect = true;
    p.iCOM_OriginalWidth = 30;
    p.iCOM_OriginalHeight = 20;
    p.iTXT_TextureIdx = 5;
    p.iTXT_TextureQuality = 2;
    p.fCOM_ZoomRel = 0.9f;
    // SetDefaults resets the quality to 0 and the relative values, such as zoom back to 0.5. It
    // keeps the path, the flags, the original size and the texture index.
    p.SetDefaults();
    EXPECT_EQ(p.strCOM_ImagePath, QString("/a.png"));
    EXPECT_TRUE(p.bCOM_Tiling && p.bCOM_AutoAspect);
    EXPECT_EQ(p.iCOM_OriginalWidth, 30);
    EXPECT_EQ(p.iTXT_TextureIdx, 5);
    EXPECT_EQ(p.iTXT_TextureQuality, 0);
    EXPECT_FLOAT_EQ(p.fCOM_ZoomRel, 0.5f);
    // Reset clears those identity fields as well: empty path, flags off, size 0 and texture index
    // -1.
    p.Reset();
    EXPECT_TRUE(p.strCOM_ImagePath.isEmpty());
    EXPECT_FALSE(p.bCOM_Tiling || p.bCOM_AutoAspect);
    EXPECT_EQ(p.iCOM_OriginalWidth, 0);
    EXPECT_EQ(p.iCOM_OriginalHeight, 0);
    EXPECT_EQ(p.iTXT_TextureIdx, -1);
}

TEST(SePaParams, BrushAreaUsability)
{
    const QImage image(4, 4, QImage::Format_ARGB32);
    SSePa_BrushArea reset;
    EXPECT_FALSE(reset.IsUsable());
    struct Row { QPoint widget, pos; int px; float rel; bool withImage; bool usable; };
    // Usable needs a positive pixel size and relative size, no negative widget or position
    // coordinate, and a non-null image. Zero coordinates with size 1 and 0.01 pass.
    for (const Row& r : {Row{{5, 5}, {20, 20}, 10, 0.1f, true, true}, Row{{5, 5}, {20, 20}, 0, 0.1f, true, false},
                         Row{{5, 5}, {20, 20}, 10, 0.0f, true, false}, Row{{-1, 5}, {20, 20}, 10, 0.1f, true, false},
                         Row{{5, 5}, {20, -3}, 10, 0.1f, true, false}, Row{{5, 5}, {20, 20}, 10, 0.1f, false, false},
                         Row{{0, 0}, {0, 0}, 1, 0.01f, true, true}}) {
        SSePa_BrushArea b;
        b.Set(r.widget, r.pos, r.px, r.rel, r.withImage ? image : QImage());
        EXPECT_EQ(b.IsUsable(), r.usable) << r.px << " " << r.rel;
        // Reset makes any area unusable and sets its pixel size to 0.
        b.Reset();
        EXPECT_FALSE(b.IsUsable());
        EXPECT_EQ(b.sizePx, 0);
    }
}

TEST(SePaParams, ExceptionTexts)
{
    // The exception texts must match these strings exactly.
    EXPECT_STREQ(CSePa_ExceptionMasksNotAvailable().what(), "Masks are not available");
    EXPECT_STREQ(CSePa_ExceptionImagesNotAvailable().what(), "Images are not available");
}
