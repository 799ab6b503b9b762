/*
 * Tests the post-processing data types: a parameter that holds a kind and a value array, an
 * operator that holds a kernel name, flags and a list of parameters, and a chain (CPostProcessing)
 * that holds operators plus preset metadata. The tests check default values, the value count for
 * each kind, deep copies of operators and chains, the cap on parameters, the translation of
 * display names through an installed Qt translator, the colour code picked from blend parameters,
 * kernel lookup through a replaceable catalogue, and plain setters. The translator list and the
 * kernel catalogue are process-wide, so the tests that touch them install and restore them around
 * their use.
 */
#include "post_processing.h"
#include "pp_operator.h"
#include "preset_file.h"

#include <QCoreApplication>
#include <QMap>
#include <QTranslator>

#include <gtest/gtest.h>

#include "test_doubles.h"

#include <memory>

namespace {


// Installs its MapTranslator as an application translator for as long as the scope lives, so tr()
// lookups made by the chain see the test's entries. Removing it in the destructor keeps later
// tests free of these entries.
class TranslatorScope
{
public:
    TranslatorScope() { QCoreApplication::installTranslator(&translator); }
    ~TranslatorScope() { QCoreApplication::removeTranslator(&translator); }
    MapTranslator translator;
};

// Builds a parameter of the given kind with only the listed value slots set. Each index must lie
// inside pfValues, which the defaults test shows has 256 entries.
SPPParameter Param(qint32 kind, std::initializer_list<std::pair<int, float>> values = {})
{
    SPPParameter p(kind);
    for (const auto& [index, value] : values)
        p.pfValues[index] = value;
    return p;
}

} // namespace

TEST(PPOperatorTest, DefaultsAfterConstruction)
{
    // A default parameter has kind 0 and all 256 values at zero.
    SPPParameter p;
    EXPECT_EQ(p.eType, 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(p.pfValues[i], 0.0f) << i;

    // A default operator is active, yet it has no kernel, no name, no parameters and no
    // calculation flag set.
    SPPOperator op;
    EXPECT_TRUE(op.sKernel.isEmpty());
    EXPECT_EQ(op.uiKernelHash, 0u);
    EXPECT_TRUE(op.sName.isEmpty());
    EXPECT_EQ(op.eType, 0);
    EXPECT_TRUE(op.bActive);
    EXPECT_EQ(op.iprecalcSmooth, 0);
    EXPECT_FALSE(op.bReadBWPoint);
    EXPECT_FALSE(op.bCalcBW);
    EXPECT_FALSE(op.bCalcGradation);
    EXPECT_FALSE(op.bPano);
    EXPECT_EQ(op.ParameterCount(), 0);

    // A fresh chain has every category strength at 1.0 and every one of the four detection colours
    // at 0xFFFFFF, while all other values are empty or zero.
    auto chain = std::make_unique<CPostProcessing>();
    EXPECT_EQ(chain->GetOperatorCount(), 0);
    EXPECT_TRUE(chain->GetRawDisplayName().isEmpty());
    EXPECT_TRUE(chain->GetCategory().isEmpty());
    EXPECT_TRUE(chain->GetFilePath().isEmpty());
    EXPECT_TRUE(chain->GetSearchTag().isEmpty());
    EXPECT_TRUE(chain->GetSearchTagText().isEmpty());
    EXPECT_FALSE(chain->IsForcedRecalculation());
    EXPECT_FALSE(chain->IsChanged());
    EXPECT_FALSE(chain->IsTileChanged());
    EXPECT_EQ(chain->GetTimeStamp(), 0);
    EXPECT_EQ(chain->GetFactorA(), 0.0f);
    EXPECT_EQ(chain->GetFactorB(), 0.0f);
    EXPECT_EQ(chain->GetStructureType(), 0);
    EXPECT_EQ(chain->GetStructureSmoothing(), 0.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chain->GetCategoryStrength(i), 1.0f);
        EXPECT_EQ(chain->GetDetectionColour(i), 0xFFFFFF);
    }
    EXPECT_FALSE(chain->GetShowStructure());
    EXPECT_EQ(chain->GetFlags(), 0);
    EXPECT_EQ(chain->GetFilmValue1(), 0.0f);
    EXPECT_EQ(chain->GetFilmValue2(), 0.0f);
    EXPECT_EQ(chain->GetSourceSeries(), nullptr);
}

TEST(PPOperatorTest, ValueCountsPerKind)
{
    // The counts for kinds 0 to 6. Both ends show that a kind outside that range reports 0 values.
    const int expected[] = {1, 2, 12, 5, 4, 2, 256};
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(PP_ParamValueCount(kind), expected[kind]) << kind;
    EXPECT_EQ(PP_ParamValueCount(7), 0);
    EXPECT_EQ(PP_ParamValueCount(-1), 0);
}

// Changing a copy's parameter value or name must leave the source untouched, both for the
// operator's copy constructor and for the chain's.
TEST(PPOperatorTest, CopiesAreDeep)
{
    SPPOperator op;
    op.sKernel = "MP_calcPixelSepia";
    op.sName = "Sepia";
    op.bPano = true;
    op.AddParameter(Param(eSLIDER, {{0, 0.5f}}));

    SPPOperator copy(op);
    EXPECT_EQ(copy.sName, "Sepia");
    EXPECT_TRUE(copy.bPano);
    copy.parameters[0].pfValues[0] = 0.9f;
    EXPECT_EQ(op.parameters[0].pfValues[0], 0.5f);

    auto chain = std::make_unique<CPostProcessing>();
    chain->Operators().push_back(op);
    // Operators() hands out a mutable list, so the copy is edited in place.
    auto other = std::make_unique<CPostProcessing>(*chain);
    other->Operators()[0].parameters[0].pfValues[0] = 0.1f;
    other->Operators()[0].sName = "changed";
    EXPECT_EQ(chain->Operators()[0].parameters[0].pfValues[0], 0.5f);
    EXPECT_EQ(chain->Operators()[0].sName, "Sepia");
    EXPECT_TRUE(other->Operators()[0].bPano);
}

// AddParameter returns true while fewer than 256 parameters are stored. The 257th call returns
// false and is not stored, so the count stays at 256.
TEST(PPOperatorTest, AddParameterStopsAt256)
{
    SPPOperator op;
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(op.AddParameter(SPPParameter(eSLIDER)));
    EXPECT_FALSE(op.AddParameter(SPPParameter(eGEO)));
    EXPECT_EQ(op.ParameterCount(), 256);
}

// Names are looked up in the context "PPPreset" and categories in "PPPresetCategory". The category
// "user" turns translation off. A name with no entry falls back to the raw name, and non-ASCII
// keys match when given as UTF-8.
TEST(PPOperatorTest, DisplayNamesAndCategoryTranslation)
{
    TranslatorScope scope;
    // Each key is a pair of context and source text.
    auto& t = scope.translator.entries;
    t[{"PPPreset", "Sepia"}] = "Sepia (EN)";
    t[{"PPPreset", "Mein Look"}] = "My look";
    t[{"PPPresetCategory", "tone"}] = "Toning";
    t[{"PPPreset", QString::fromUtf8("Körnig")}] = "Grainy";

    CPostProcessing chain;
    chain.SetCategory("user");
    chain.SetDisplayName("Mein Look");
    EXPECT_EQ(chain.GetDisplayName(), "Mein Look");  // a user preset is never translated

    chain.SetCategory("tone");
    chain.SetDisplayName("Sepia");
    EXPECT_EQ(chain.GetDisplayName(), "Sepia (EN)");
    // GetCategoryAndName joins the translated category and the translated name with one space.
    // With an empty category it gives the name alone.
    EXPECT_EQ(chain.GetCategoryAndName(), "Toning Sepia (EN)");

    chain.SetDisplayName("Unbekannt");
    EXPECT_EQ(chain.GetDisplayName(), "Unbekannt");

    chain.SetDisplayName(QString::fromUtf8("Körnig"));
    EXPECT_EQ(chain.GetDisplayName(), "Grainy");

    chain.SetCategory("");
    chain.SetDisplayName("Sepia");
    EXPECT_EQ(chain.GetCategoryAndName(), "Sepia (EN)");
}

// Only value 0 of a COMBO parameter sets the method, truncated to an integer: 0 gives 0, 37 gives
// 2, 38 gives 3, 39 gives 4, and the other value tested (5) gives 1. Without a COMBO parameter,
// and for any index outside the list, the code is 0xFFFF.
TEST(PPOperatorTest, OperatorColor)
{
    struct Case
    {
        const char* what;
        std::vector<SPPParameter> params;
        int expected;
    };
    // With method 38, this GEO value turns the plain code 3 into 0x83, which is 3 with bit 0x80
    // added.
    SPPParameter geoSet5 = Param(eGEO, {{40, 1.0f}});
    // The same value one slot later leaves method 38 at plain 3.
    SPPParameter geoUnused = Param(eGEO, {{41, 1.0f}});  // not the first value of a set
    const std::vector<Case> cases = {
        {"no blend element", {Param(eSLIDER), Param(eGEO)}, 0xFFFF},
        {"method 0", {Param(eCOMBO, {{1, 100.0f}}), Param(eGEO)}, 0},
        {"method 37", {Param(eCOMBO, {{0, 37.0f}}), Param(eGEO)}, 2},
        {"method 38", {Param(eCOMBO, {{0, 38.0f}}), Param(eGEO)}, 3},
        {"method 39", {Param(eCOMBO, {{0, 39.0f}}), Param(eGEO)}, 4},
        {"method 5", {Param(eCOMBO, {{0, 5.0f}}), Param(eGEO)}, 1},
        {"method 38.9 truncates", {Param(eCOMBO, {{0, 38.9f}})}, 3},
        {"method 38, set 5 in use", {Param(eCOMBO, {{0, 38.0f}}), geoSet5}, 0x83},
        {"method 38, value 41 is no set start", {Param(eCOMBO, {{0, 38.0f}}), geoUnused}, 3},
        {"last blend element decides", {Param(eCOMBO, {{0, 37.0f}}), Param(eCOMBO, {{0, 0.0f}})}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPostProcessing chain;
        SPPOperator op;
        op.parameters = c.params;
        chain.Operators().push_back(op);
        EXPECT_EQ(chain.GetOperatorColor(0), c.expected);
        EXPECT_EQ(chain.GetOperatorColor(-1), 0xFFFF);
        EXPECT_EQ(chain.GetOperatorColor(1), 0xFFFF);
    }
}

// The catalogue maps a key to its canonical key. A kernel counts as known only when the returned
// key equals the asked key, ignoring case, so a catalogue that returns a longer key for a prefix
// does not make the prefix known.
TEST(PPOperatorTest, IsKnownKernelIsCaseBlindButExact)
{
    // The catalogue is global, so it is saved here and restored at the end.
    const PPKernelCatalogue previous = PP_GetKernelCatalogue();
    const QStringList keys = {"MP_calcPixelLocalContrast", "MP_calcPixelTMmeandiff"};
    PP_SetKernelCatalogue([keys](const QString& key) {
        for (const QString& k : keys)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return k;
        return QString();
    });
    EXPECT_TRUE(CPostProcessing::IsKnownKernel("MP_calcPixelLocalContrast"));
    EXPECT_TRUE(CPostProcessing::IsKnownKernel("mp_calcpixellocalcontrast"));
    EXPECT_FALSE(CPostProcessing::IsKnownKernel("MP_calcPixelSepia"));
    EXPECT_FALSE(CPostProcessing::IsKnownKernel(""));
    EXPECT_FALSE(CPostProcessing::IsKnownKernel("MP_calcPixelLocal"));
    EXPECT_FALSE(CPostProcessing::IsKnownKernel("MP_calcPixelTMmean"));

    // A careless catalogue that answers prefixes does not let a cut key through.
    PP_SetKernelCatalogue([](const QString&) { return QString("MP_calcPixelTMmeandiff"); });
    EXPECT_FALSE(CPostProcessing::IsKnownKernel("MP_calcPixelTMmean"));

    // An empty function object stands for no catalogue at all.
    PP_SetKernelCatalogue({});
    EXPECT_FALSE(CPostProcessing::IsKnownKernel("MP_calcPixelLocalContrast"));  // no catalogue: nothing known
    PP_SetKernelCatalogue(previous);
}

TEST(PPOperatorTest, SettersStoreValues)
{
    CPostProcessing chain;
    chain.SetFactorA(0.25f);
    chain.SetFactorB(0.75f);
    chain.SetFlags(7);
    // The argument order is type, smoothing, four category strengths, the show flag and four
    // detection colours, as the getters below show.
    chain.SetStructure(3, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, true, 0x112233, 0x445566, 0x778899, 0xAABBCC);
    // A pointer made from an integer. It is only compared with what the getter returns.
    auto* series = reinterpret_cast<CExposureSeries*>(quintptr(0x1000));  // only stored, never dereferenced
    chain.SetSourceSeries(series);

    EXPECT_EQ(chain.GetFactorA(), 0.25f);
    EXPECT_EQ(chain.GetFactorB(), 0.75f);
    EXPECT_EQ(chain.GetFlags(), 7);
    EXPECT_EQ(chain.GetStructureType(), 3);
    EXPECT_EQ(chain.GetStructureSmoothing(), 0.1f);
    EXPECT_EQ(chain.GetCategoryStrength(0), 0.2f);
    EXPECT_EQ(chain.GetCategoryStrength(1), 0.3f);
    EXPECT_EQ(chain.GetCategoryStrength(2), 0.4f);
    EXPECT_EQ(chain.GetCategoryStrength(3), 0.6f);
    EXPECT_TRUE(chain.GetShowStructure());
    EXPECT_EQ(chain.GetDetectionColour(0), 0x112233);
    EXPECT_EQ(chain.GetDetectionColour(1), 0x445566);
    EXPECT_EQ(chain.GetDetectionColour(2), 0x778899);
    EXPECT_EQ(chain.GetDetectionColour(3), 0xAABBCC);
    EXPECT_EQ(chain.GetSourceSeries(), series);
}
