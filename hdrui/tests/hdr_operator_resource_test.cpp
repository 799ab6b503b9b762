// The fusion-method list and the fusion presets, without widgets: which operators and parameters the reading
// rules take, where each parameter's slider goes, and what the shipped list and the preset table hold.

#include "hdr_fusion_presets.h"
#include "hdr_operator_resource.h"

#include "hdr_operator_dock_test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads the operator list bundled in the Qt resources. EXPECT_TRUE is used rather than ASSERT_TRUE
// because gtest's ASSERT macros only work in void functions. A failed open is recorded, but
// parsing still goes ahead, and the reader then gets the empty bytes of an unopened file.
SHDROperatorList ReadShipped()
{
    QFile file(QStringLiteral(":/operators/HDROperators.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ReadHDROperatorList(file.readAll());
}

// Collects the operator names in list order, so each case can compare which operators were taken
// with one equality.
QStringList Names(const SHDROperatorList& list)
{
    QStringList names;
    for (const SHDROperatorRecord& op : list.operators)
        names << op.sName;
    return names;
}

TEST(HDROperatorDockResource, ShippedListHoldsTwoFusionMethodsWithTheirFiveParameters)
{
    const SHDROperatorList list = ReadShipped();
    EXPECT_TRUE(list.sError.isEmpty()) << list.sError.toStdString();
    // ASSERT stops here if the count is wrong, so the indexing of operators[0] and [1] below never
    // runs past the vector.
    ASSERT_EQ(list.operators.size(), 2u);
    EXPECT_EQ(list.operators[0].sName, QStringLiteral("Durchschnitt"));
    EXPECT_EQ(list.operators[0].sKernel, QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(list.operators[1].sName, QStringLiteral("Entropie"));
    EXPECT_EQ(list.operators[1].sKernel, QStringLiteral("MP_calcPixelFastHDRentropy"));

    // One row per parameter slot. Both shipped operators carry the same five parameters in the
    // same order. They differ only in the two visible columns, picked by operator row at the last
    // check of the loop.
    struct Expected
    {
        const char* name;
        int order;
        const char* low;
        const char* high;
        const char* unit;
        int min, max;
        float fDefault;
        int grating;
        const char* style;
        const char* tooltip;
        const char* visibleAverage;
        const char* visibleEntropy;
    };
    const Expected expected[] = {
        {"Radius", 4, "niedrig", "hoch", "px", 0, 100, 0.01f, 5, " ", "tooltip Radius", "0", "0"},
        {"Halo-Anpassung", 3, "gering", "hoch", " ", 0, 100, 0.5f, 0, "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
         "tooltip Halo Anpassung", "0", "0"},
        {"Entrauschung", 0, "scharf", "weich", "%", 0, 100, 0.0f, 0, "stop:0 #bfbfbf, stop:1 #3f3f3f",
         "tooltip Entrauschung", "1", "1"},
        {"Nacht-Tag", 2, "Nacht", "Tag", "min", -360, 360, 0.5f, 0, "stop:0 #07070f, stop:1 #efefcf", "tooltip Nacht-Tag",
         "0", "1"},
        {"Glättung", 1, "hart", "weich", "%", 0, 100, 0.5f, 0, " ", "tooltip Glättung", "0", "1"},
    };
    for (size_t row = 0; row < 2; ++row) {
        const SHDROperatorRecord& op = list.operators[row];
        EXPECT_EQ(op.iVersion, 0);
        EXPECT_EQ(op.iWhiteOpacity, 0);
        // ASSERT ends the test before parameters[slot] could index past a shorter vector.
        ASSERT_EQ(op.parameters.size(), 5u);
        for (size_t slot = 0; slot < 5; ++slot) {
            const Expected& e = expected[slot];
            const SHDRParameterRecord& p = op.parameters[slot];
            // Labels any failure inside the inner loop with the operator and parameter name, since
            // the same expectations run ten times.
            SCOPED_TRACE(std::string(op.sName.toStdString()) + " / " + e.name);
            EXPECT_EQ(p.sName, QString::fromUtf8(e.name));
            EXPECT_EQ(p.iOrder, e.order);
            EXPECT_EQ(p.sLow, QString::fromUtf8(e.low));
            EXPECT_EQ(p.sHigh, QString::fromUtf8(e.high));
            EXPECT_EQ(p.sUnit, QString::fromUtf8(e.unit));
            EXPECT_EQ(p.iMin, e.min);
            EXPECT_EQ(p.iMax, e.max);
            EXPECT_EQ(p.fDefault, e.fDefault);
            EXPECT_EQ(p.iGrating, e.grating);   // "0.0" is no base-10 integer
            EXPECT_EQ(p.sStyle, QString::fromUtf8(e.style));
            EXPECT_EQ(p.sTooltip, QString::fromUtf8(e.tooltip));
            EXPECT_EQ(p.sType, QStringLiteral("slider"));
            EXPECT_EQ(p.sVisible, QString::fromLatin1(row == 0 ? e.visibleAverage : e.visibleEntropy));
        }
    }
    // Top to bottom: one slider for the average, three for the entropy (Entrauschung, Glättung, Nacht-Tag).
    EXPECT_EQ(list.operators[0].SliderSlots(), std::vector<int>({2}));
    // Worked: the entropy's visible parameters are Entrauschung (slot 2, order 0), Nacht-Tag (slot
    // 3, order 2) and Glättung (slot 4, order 1). Sorted by order they give 2, 4, 3. The average
    // has only Entrauschung visible, so it gives {2}.
    EXPECT_EQ(list.operators[1].SliderSlots(), std::vector<int>({2, 4, 3}));
}

TEST(HDROperatorDockResource, OnlyVisibleOperatorsOfAKnownVersionAreTaken)
{
    // The same single slider parameter serves every operator here, so only the operator attributes
    // decide what is taken.
    const QString params = SliderParameter(QStringLiteral("p"), 0);
    struct Case
    {
        const char* what;
        QString operators;
        QStringList taken;
    };
    // Together these cases pin the version bound at 300, keep an unparsable version, and take
    // visible only when it is the exact text "1". A padded " 1", "true" and a missing attribute
    // all drop the operator.
    const Case cases[] = {
        {"an invisible operator before a visible one",
         OperatorElement(QStringLiteral("visible=\"0\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""), params) +
             OperatorElement(QStringLiteral("visible=\"1\" version=\"0\" name=\"B\" kernel=\"kb\" whiteopacity=\"0\""), params),
         {QStringLiteral("B")}},
        {"version 301 is newer than this program",
         OperatorElement(QStringLiteral("visible=\"1\" version=\"301\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""), params) +
             OperatorElement(QStringLiteral("visible=\"1\" version=\"0\" name=\"B\" kernel=\"kb\" whiteopacity=\"0\""), params),
         {QStringLiteral("B")}},
        {"version 300 and a non-numeric version are taken",
         OperatorElement(QStringLiteral("visible=\"1\" version=\"300\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""), params) +
             OperatorElement(QStringLiteral("visible=\"1\" version=\"abc\" name=\"B\" kernel=\"kb\" whiteopacity=\"0\""), params),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"a missing visible attribute reads empty",
         OperatorElement(QStringLiteral("version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""), params), {}},
        {"visible must be exactly 1",
         OperatorElement(QStringLiteral("visible=\"true\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""), params) +
             OperatorElement(QStringLiteral("visible=\" 1\" version=\"0\" name=\"B\" kernel=\"kb\" whiteopacity=\"0\""), params),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is read as a whole document. The error must stay empty even when no operator
        // is taken, since filtering is not a parse failure.
        const SHDROperatorList list = ReadHDROperatorList(OperatorDocument(c.operators));
        EXPECT_TRUE(list.sError.isEmpty());
        EXPECT_EQ(Names(list), c.taken);
    }
}

TEST(HDROperatorDockResource, ASlidersSlotIsItsDocumentPositionAndOrderOnlyPlacesIt)
{
    const QString header = QStringLiteral("visible=\"1\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\"");
    // Expects exactly one operator. It returns an empty vector when there is none, so the
    // comparison fails instead of indexing an empty list.
    auto slotsOf = [&](const QString& parameters) {
        const SHDROperatorList list = ReadHDROperatorList(OperatorDocument(OperatorElement(header, parameters)));
        EXPECT_EQ(list.operators.size(), 1u);
        return list.operators.empty() ? std::vector<int>() : list.operators[0].SliderSlots();
    };
    // Shorthand for a complete visible slider; extra adds attributes and order sets its placement.
    auto p = [](const char* name, int order, const char* extra = "") {
        return SliderParameter(QString::fromLatin1(name), order, QString::fromLatin1(extra));
    };
    struct Case
    {
        const char* what;
        QString parameters;
        std::vector<int> placed;
    };
    // Thirteen sliders p0..p12 whose orders equal their document positions.
    QString thirteen;
    for (int j = 0; j < 13; ++j)
        thirteen += SliderParameter(QStringLiteral("p%1").arg(j), j);
    // Worked, first case: a (slot 0, order 2), b (slot 1, order 0) and c (slot 2, order 1) sort by
    // order to b, c, a, giving {1, 2, 0}. In the third case, a's order 3 equals the three
    // elements, so a is dropped and b, c keep slots 1 and 2. For thirteen, only slots 0..10 get a
    // slider.
    const Case cases[] = {
        {"ascending order, whatever the document order", p("a", 2) + p("b", 0) + p("c", 1), {1, 2, 0}},
        {"equal orders keep document order", p("a", 1) + p("b", 0) + p("c", 0), {1, 2, 0}},
        {"an order equal to the element count gives no slider; later slots keep their numbers",
         p("a", 3) + p("b", 0) + p("c", 1), {1, 2}},
        {"a negative order gives no slider", p("a", -1) + p("b", 0), {1}},
        {"hidden, unknown type and missing visible give no slider",
         SliderParameter(QStringLiteral("a"), 0).replace(QStringLiteral("visible=\"1\""), QStringLiteral("visible=\"0\"")) +
             SliderParameter(QStringLiteral("b"), 1).replace(QStringLiteral("type=\"slider\""), QStringLiteral("type=\"combo\"")) +
             SliderParameter(QStringLiteral("c"), 2).remove(QStringLiteral("visible=\"1\" ")) + p("d", 3),
         {3}},
        {"elements beyond the eleventh have no row in the parameter block", thirteen,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(slotsOf(c.parameters), c.placed);
    }
}

TEST(HDROperatorDockResource, AttributesReadAsNumbersOrTextsByTheRules)
{
    // The first parameter lacks name, min and style, and has a hex max, a non-numeric default and
    // a decimal grating. The second parameter has a padded min and well-formed values. This
    // separates the number rules from the text rules.
    const QString op = OperatorElement(
        QStringLiteral("visible=\"1\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"128\""),
        QStringLiteral("<parameter visible=\"1\" type=\"slider\" order=\"0\" max=\"0x10\" default=\"abc\" grating=\"0.0\"/>\n"
                       "<parameter visible=\"1\" type=\"slider\" order=\"1\" min=\" 7\" max=\"360\" default=\"0.25\" "
                       "grating=\"5\"/>\n"));
    // whiteopacity is read from the operator element itself; 128 shows it is parsed as a base-10
    // integer.
    const SHDROperatorList list = ReadHDROperatorList(OperatorDocument(op));
    ASSERT_EQ(list.operators.size(), 1u);
    EXPECT_EQ(list.operators[0].iWhiteOpacity, 128);
    const SHDRParameterRecord& first = list.operators[0].parameters.at(0);
    EXPECT_EQ(first.iMin, 0);               // missing
    EXPECT_EQ(first.iMax, 0);               // not base 10
    EXPECT_EQ(first.fDefault, 0.0f);        // not a number
    EXPECT_EQ(first.iGrating, 0);           // "0.0" is not an integer
    EXPECT_TRUE(first.sName.isEmpty());     // missing texts read empty
    EXPECT_TRUE(first.sStyle.isEmpty());
    const SHDRParameterRecord& second = list.operators[0].parameters.at(1);
    EXPECT_EQ(second.iMin, 7);              // Qt's integer parse takes surrounding blanks
    EXPECT_EQ(second.iMax, 360);
    EXPECT_EQ(second.fDefault, 0.25f);
    EXPECT_EQ(second.iGrating, 5);
}

TEST(HDROperatorDockResource, ADocumentThatDoesNotParseGivesOneErrorLineAndNoOperators)
{
    // The operator opened on line 3 is never closed: the parent's end tag on the same line does not match.
    const QByteArray broken = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
                              "<operator visible=\"1\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\"></operators>\n";
    // The bytes are handed over directly, so no file is involved, yet the message names
    // HDROperators.xml.
    const SHDROperatorList list = ReadHDROperatorList(broken);
    EXPECT_TRUE(list.operators.empty());
    // The whole error must be one line naming the reader's position. The column is left open, and
    // only the line, 3, is pinned.
    const QRegularExpression line(QStringLiteral("^ERROR in HDROperators\\.xml: .+ at line 3 column [0-9]+$"));
    EXPECT_TRUE(line.match(list.sError).hasMatch()) << list.sError.toStdString();
}

TEST(HDROperatorDockPresets, TableHoldsTheGuardAndTheSeventyEightPresets)
{
    // The guard stands for an empty combo (index -1) and for any index the table does not have.
    for (const int index : {-1, -2, 78, 1000}) {
        SCOPED_TRACE(index);
        // Out-of-range indexes, negative ones included, all return the guard: row -1, a null name
        // and five zero values.
        const SHDRFusionPreset& guard = HDRFusionPresetForIndex(index);
        EXPECT_EQ(guard.iOperatorRow, -1);
        EXPECT_EQ(guard.pName, nullptr);
        for (const float v : guard.fValues)
            EXPECT_EQ(v, 0.0f);
    }
    // Spot checks of single presets; the walk below covers the rest of the table only through its
    // names and rows.
    struct Pinned
    {
        int index;
        const char* name;
        int row;
        float values[5];
    };
    const Pinned pinned[] = {
        {0, "HDR Preset Durchschintt", 0, {0.01f, 0, 0.2f, 0.5f, 0}},
        {1, "HDR Preset Entropie scharf", 1, {0.01f, 0.5f, 0, 0.5f, 0}},
        {3, "HDR Preset Entropie weich", 1, {0.01f, 0.5f, 0, 0.5f, 0.2f}},
        {4, "HDR Preset Entropie sehr weich", 1, {0.01f, 0.5f, 0.1f, 0.5f, 0.5f}},
        {11, "HDR Preset Farbmix sehr weich", 3, {0.01f, 0.2f, 0.1f, 0.5f, 1}},
        {43, "HDR Preset RGBabsDist sehr weich", 13, {0.01f, 0.5f, 0.1f, 0.5f, 0.75f}},
        {54, "HDR Preset FocusStackPMSE scharf", 17, {0.5f, 0.5f, 0, 0, 0.25f}},
        {72, "HDR Preset DetailRemoveMedian scharf", 23, {0, 0.6f, 0, 0, 0.05f}},
        {77, "HDR Preset DetailRevealLUM weich", 24, {0.1f, 0.6f, 0, 0, 0.2f}},
    };
    // EXPECT_STREQ compares the C strings by content, so a preset name need not be the same
    // pointer as the expected literal.
    for (const Pinned& p : pinned) {
        SCOPED_TRACE(p.name);
        const SHDRFusionPreset& preset = HDRFusionPresetForIndex(p.index);
        EXPECT_STREQ(preset.pName, p.name);
        EXPECT_EQ(preset.iOperatorRow, p.row);
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(preset.fValues[slot], p.values[slot]) << "slot " << slot;
    }
    // The combo takes the first presets whose operator exists: that only works while rows never decrease.
    int presetsForTwoOperators = 0;
    // Every index from 0 to 77 must hold a named preset, and rows may never fall from one index to
    // the next.
    for (int index = 0; index < 78; ++index) {
        const SHDRFusionPreset& preset = HDRFusionPresetForIndex(index);
        ASSERT_NE(preset.pName, nullptr);
        if (index > 0) {
            EXPECT_GE(preset.iOperatorRow, HDRFusionPresetForIndex(index - 1).iOperatorRow) << index;
        }
        // Rows 0 and 1 are the two shipped operators. Because rows never decrease, the presets
        // counted here form a prefix of the table.
        presetsForTwoOperators += preset.iOperatorRow < 2 ? 1 : 0;
    }
    // Worked: a prefix of five means indexes 0..4. That matches the pinned index 0 at row 0 and
    // indexes 1, 3 and 4 at row 1, with index 11 already at row 3.
    EXPECT_EQ(presetsForTwoOperators, 5);
}

}  // namespace
