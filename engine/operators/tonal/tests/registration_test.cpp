// The tonal core's 20 keys: every dispatcher slot filled and every driver running its default record;
// and the operator list's 18 definitions of this group, as the dock will read them.

#include "tonal_test_support.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_params.h"
#include "mp_state.h"

#include "operator_list_test_support.h"

#include <QDomDocument>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two gtest cases check the tonal core. The first test runs each of the 20 keys once: it looks up
// the key's operator-list definition, builds the record the dock would create from it and runs the
// CPU kernel on a small ramp image. The second test compares 18 definitions with the table from
// expectedDefinitions, attribute by attribute and child by child. parametersInRowOrder is shared
// by both tests: it fixes the row numbering that defaultRecord fills and that
// MP_getKernelGeometryIdx is checked against. Both tests call EnsureTonalEngine before touching
// the list or the dispatcher.
const char* const kMaskKeys[] = {
    "MP_calcPixelMaskRemove",     "MP_calcPixelMaskDetail",     "MP_calcPixelMaskNonDetail",
    "MP_calcPixelMaskLuminance",  "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor",
    "MP_calcPixelMaskHighlights", "MP_calcPixelMaskMidtones",   "MP_calcPixelMaskShadows",
    "MP_calcPixelMaskChannelR",   "MP_calcPixelMaskChannelG",   "MP_calcPixelMaskChannelB",
    "MP_calcPixelMaskMinMax",     "MP_calcPixelMaskGradation",
};
// Together with the 14 mask keys these six make the 20 the first test asserts. bwpoint and
// HalfWeighedBW have no definition in the list.
const char* const kPointKeys[] = {
    "MP_calcPixelbwpoint",        "MP_calcPixelmanualbwpoint", "MP_calcPixelautomaticbwpoint",
    "MP_calcPixelManualRGBpoint", "MP_calcPixelWeighedBW",     "MP_calcPixelHalfWeighedBW",
};

using oplist::operatorList;

using oplist::definitionOf;

// The parameter elements of a definition in record order: sliders, positions, lines, splines, colours,
// combos, geometries, each kind in document order.
std::vector<QDomElement> parametersInRowOrder(const QDomElement& op)
{
    // This kind order, not document order, numbers the rows. For example, a definition written as
    // combo, slider, geometry, slider gets rows 0 and 1 for the two sliders, row 2 for the combo
    // and row 3 for the geometry. Tags missing from this list get no row.
    static const char* const kinds[] = {"slider", "position", "line", "spline", "color", "combo", "geometry"};
    std::vector<QDomElement> rows;
    for (const char* kind : kinds)
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)))
            rows.push_back(e);
    return rows;
}

// The record an operator gets when the dock adds it: each element's default in its row.
std::unique_ptr<MP_Params> defaultRecord(const QDomElement& op)
{
    auto p = std::make_unique<MP_Params>();
    // Zeroing first means every field and row not set below reads 0, including position, line and
    // geometry rows.
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = 2.0f;
    const std::vector<QDomElement> rows = parametersInRowOrder(op);
    // Rows past MP_MAX_PARAMETER are dropped rather than written out of bounds.
    for (size_t k = 0; k < rows.size() && k < MP_MAX_PARAMETER; ++k) {
        const QDomElement& e = rows[k];
        float* row = p->p[k];
        if (e.tagName() == QLatin1String("slider")) {
            // A missing or non-numeric default parses as 0.
            row[0] = e.attribute(QStringLiteral("default")).toFloat();
        } else if (e.tagName() == QLatin1String("color")) {
            // A colour row keeps r, g and b in columns 2 to 4. Columns 0 and 1 stay at zero.
            row[2] = e.attribute(QStringLiteral("r")).toFloat();
            row[3] = e.attribute(QStringLiteral("g")).toFloat();
            row[4] = e.attribute(QStringLiteral("b")).toFloat();
        } else if (e.tagName() == QLatin1String("spline")) {
            // Writes six x,y pairs into columns 0 to 11. For example, i = 3 sets row[6] = row[7] =
            // 0.6.
            for (int i = 0; i < 6; ++i)   // the linear gradation preset: (0, 0), (0.2, 0.2) .. (1, 1)
                row[2 * i] = row[2 * i + 1] = 0.2f * float(i);
        } else if (e.tagName() == QLatin1String("combo")) {
            row[1] = 100.0f;
        }
    }
    return p;
}

TEST(TonalRegistration, EveryKeyHasADriverThatRunsItsDefaultRecord)
{
    EnsureTonalEngine();
    const QDomDocument doc = operatorList();
    ASSERT_FALSE(doc.isNull());
    std::vector<const char*> keys(std::begin(kMaskKeys), std::end(kMaskKeys));
    keys.insert(keys.end(), std::begin(kPointKeys), std::end(kPointKeys));
    ASSERT_EQ(keys.size(), 20u);

    // Odd width and height, so no dimension is a power of two or even.
    const int w = 17, h = 11;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
        std::unique_ptr<MP_Params> p;
        const QDomElement op = definitionOf(doc, key);
        if (op.isNull()) {
            // bwpoint and the half-weighted point are not in the list: a range, a combo row at 100 %.
            p = defaultRecord(op);
            p->lummin = 0.1f;
            p->lummax = 0.9f;
            p->p[1][1] = 100.0f;
        } else {
            p = defaultRecord(op);
        }
        // Three samples per pixel, 17 × 11 × 3 = 561 values.
        std::vector<unsigned short> src(size_t(w) * h * 3), dst(src.size());
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>((i * 977) % 65536);
        if (MP_isMaskKernel(key))
            MP_UI_AllocWorkBuffers(w, h);   // as the chain does before a mask operator
        // Every key must report MP_SUCCESS on its default record.
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, w, h, src.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        // Called after every key, mask or not, so no work buffer carries over to the next key.
        MP_FreeWorkBuffers();
    }
}

// One expected child of a definition. A null name or def skips that check, while tag and
// visibility are always compared.
struct Element {
    const char* tag;
    const char* name;   // null for combo and geometry
    const char* def;    // default (sliders, splines); null where none
    bool visible;
};

struct Definition {
    const char* key;
    const char* name;
    const char* type;
    const char* readBWpoint;
    std::vector<Element> elements;
};

// The slider block shared by the mask operators. The main slider is left out when main is null, as
// for MinMax and Gradation. For example, Highlights gives its main slider, then smoothing, a
// hidden luminance slider, a hidden invert slider and the show slider.
std::vector<Element> maskElements(const char* main, bool lumVisible, bool invertVisible)
{
    std::vector<Element> e;
    if (main)
        e.push_back({"slider", main, "0.5", true});
    e.push_back({"slider", "Maske glätten", "0.1", true});
    e.push_back({"slider", "Luminanz addieren", "0.5", lumVisible});
    e.push_back({"slider", "Maske invertieren", "0", invertVisible});
    e.push_back({"slider", "Maske anzeigen", "0", true});
    return e;
}

// Mask operators end with a combo and a geometry that the dock does not show.
std::vector<Element> withHiddenTail(std::vector<Element> e)
{
    e.push_back({"combo", nullptr, nullptr, false});
    e.push_back({"geometry", nullptr, nullptr, false});
    return e;
}

// Non-mask operators end with the same two elements, shown.
std::vector<Element> withTail(std::vector<Element> e)
{
    e.push_back({"combo", nullptr, nullptr, true});
    e.push_back({"geometry", nullptr, nullptr, true});
    return e;
}

// Order here does not matter, because each entry is looked up by key. The test asserts that there
// are 18 entries.
std::vector<Definition> expectedDefinitions()
{
    std::vector<Definition> d;
    auto mask = [&](const char* key, const char* name, const char* main, bool lum, bool inv) {
        d.push_back({key, name, "mask", "0", withHiddenTail(maskElements(main, lum, inv))});
    };
    // MaskRemove has only the hidden tail.
    d.push_back({"MP_calcPixelMaskRemove", "Maske entfernen", "mask", "0", withHiddenTail({})});
    mask("MP_calcPixelMaskDetail", "Maske - Details", "Details", true, true);
    mask("MP_calcPixelMaskNonDetail", "Maske - NonDetails", "NonDetails", true, true);
    mask("MP_calcPixelMaskLuminance", "Maske - Luminanz", "Luminanz", false, true);
    mask("MP_calcPixelMaskSaturation", "Maske - Sättigung", "Sättigung", true, true);
    {
        std::vector<Element> e = maskElements("Toleranz", true, true);
        e.push_back({"color", "Farbton", nullptr, true});
        d.push_back({"MP_calcPixelMaskColor", "Maske - Farbton", "mask", "0", withHiddenTail(e)});
    }
    mask("MP_calcPixelMaskHighlights", "Maske - Lichter", "Lichter", false, false);
    mask("MP_calcPixelMaskMidtones", "Maske - Mitteltöne", "Mitteltöne", false, true);
    mask("MP_calcPixelMaskShadows", "Maske - Schatten", "Schatten", false, false);
    mask("MP_calcPixelMaskChannelR", "Maske - Farbanteil Rot", "Stärke", true, true);
    mask("MP_calcPixelMaskChannelG", "Maske - Farbanteil Grün", "Stärke", true, true);
    mask("MP_calcPixelMaskChannelB", "Maske - Farbanteil Blau", "Stärke", true, true);
    {
        // MinMax puts its black and white point sliders ahead of the shared block.
        std::vector<Element> e{{"slider", "Schwarzpunkt", "0.251", true}, {"slider", "Weißpunkt", "0.750", true}};
        const std::vector<Element> common = maskElements(nullptr, false, true);
        e.insert(e.end(), common.begin(), common.end());
        d.push_back({"MP_calcPixelMaskMinMax", "Maske - MinMax", "mask", "0", withHiddenTail(e)});
    }
    {
        std::vector<Element> e = maskElements(nullptr, false, true);
        e.push_back({"spline", "Luminanz", "1", true});
        d.push_back({"MP_calcPixelMaskGradation", "Maske - Gradation", "mask", "0", withHiddenTail(e)});
    }
    d.push_back({"MP_calcPixelmanualbwpoint", "manueller Schwarz/Weißpunkt", "exposure", "0",
                 withTail({{"slider", "Schwarzpunkt", "0.0", true}, {"slider", "Weißpunkt", "1.0", true}})});
    // The only definition here with readBWpoint set to 1.
    d.push_back({"MP_calcPixelautomaticbwpoint", "automatischer Schwarz/Weißpunkt", "exposure", "1", withTail({})});
    d.push_back({"MP_calcPixelManualRGBpoint", "manueller RGB-Punkt", "color", "0",
                 withTail({{"slider", "Dunkelrot", "0.0", true},
                           {"slider", "Hellrot", "1.0", true},
                           {"slider", "Dunkelgrün", "0.0", true},
                           {"slider", "Hellgrün", "1.0", true},
                           {"slider", "Dunkelblau", "0.0", true},
                           {"slider", "Hellblau", "1.0", true}})});
    d.push_back({"MP_calcPixelWeighedBW", "gewogener Schwarz/Weißpunkt", "exposure", "0",
                 withTail({{"slider", "Spreizung", "0.0", true}})});
    return d;
}

TEST(TonalOperatorList, DefinitionsOfTheTonalCore)
{
    EnsureTonalEngine();
    const QDomDocument doc = operatorList();
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("operators"));
    const std::vector<Definition> expected = expectedDefinitions();
    ASSERT_EQ(expected.size(), 18u);

    for (const Definition& def : expected) {
        SCOPED_TRACE(def.key);
        int occurrences = 0;
        // The occurrence count makes a key defined twice fail, not just a missing one.
        const QDomElement op = definitionOf(doc, def.key, &occurrences);
        ASSERT_FALSE(op.isNull());
        EXPECT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), def.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), def.type);
        EXPECT_EQ(op.attribute(QStringLiteral("visible")), QStringLiteral("1"));
        EXPECT_EQ(op.attribute(QStringLiteral("version")), QStringLiteral("0"));
        EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        EXPECT_EQ(op.attribute(QStringLiteral("readBWpoint")).toStdString(), def.readBWpoint);

        // Elements in document order, as written.
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children.push_back(e);
        // Any extra or missing child fails here, before the element-by-element loop.
        ASSERT_EQ(children.size(), def.elements.size());
        for (size_t i = 0; i < children.size(); ++i) {
            const QDomElement& e = children[i];
            const Element& x = def.elements[i];
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (x.def) {
                // Defaults are compared as numbers, so a written "0.750" matches an expected
                // "0.75".
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toDouble(), QString::fromLatin1(x.def).toDouble());
            }
            // Any visible value other than "1", or none at all, counts as hidden.
            EXPECT_EQ(e.attribute(QStringLiteral("visible")) == QStringLiteral("1"), x.visible);
        }

        // The geometry element's row, counted in record order, is the row the engine reads.
        const std::vector<QDomElement> rows = parametersInRowOrder(op);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().tagName(), QStringLiteral("geometry"));
        // The geometry index is the row count minus one. For MaskColor, rows 0 to 4 are sliders,
        // row 5 the colour, row 6 the combo and row 7 the geometry, so the index must be 7.
        EXPECT_EQ(int(rows.size()) - 1, MP_getKernelGeometryIdx(def.key));
        // The record has MP_MAX_PARAMETER rows, so every listed element must fit.
        EXPECT_LE(rows.size(), size_t(MP_MAX_PARAMETER));
    }

    // The spread slider's ends and the colour's defaults, which no driver test reads.
    const QDomElement spread = definitionOf(doc, "MP_calcPixelWeighedBW").firstChildElement(QStringLiteral("slider"));
    EXPECT_EQ(spread.attribute(QStringLiteral("low")), QStringLiteral("niedrig"));
    EXPECT_EQ(spread.attribute(QStringLiteral("high")), QStringLiteral("hoch"));
    EXPECT_EQ(spread.attribute(QStringLiteral("unit")), QStringLiteral("%"));
    const QDomElement colour = definitionOf(doc, "MP_calcPixelMaskColor").firstChildElement(QStringLiteral("color"));
    for (const char* c : {"r", "g", "b"})
        EXPECT_EQ(colour.attribute(QLatin1String(c)), QStringLiteral("0.5")) << c;

    // Reached by key only, never offered in the list.
    for (const char* key : {"MP_calcPixelbwpoint", "MP_calcPixelHalfWeighedBW"}) {
        // Starting at -1 makes the check fail if definitionOf never writes the count.
        int occurrences = -1;
        definitionOf(doc, key, &occurrences);
        EXPECT_EQ(occurrences, 0) << key;
    }
}

} // namespace
