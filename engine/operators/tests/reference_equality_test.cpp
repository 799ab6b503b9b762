// The tuned per-pixel paths against their reference forms (tests/reference): every registered operator
// on seeded random images of awkward sizes, in every blending situation; the layer methods, the geometry
// weight, the blending sequence and the colour-space conversions on their own. Equal byte for byte: the
// tuning may change how fast a result comes, never a bit of it.

#include "engine_test_support.h"
#include "operator_families.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "reference/reference_operators.h"
#include "reference_paths.h"

#include "blend_rows.h"
#include "colour_space_rows.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "driver_frame.h"
#include "kernel_traits.h"
#include "record_completion.h"
#include "vector_level.h"
#include "layer_methods.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace reference {
// The light/shadow entry with the caller's colour map, as its reference build defines it.
int MP_MT_calcPixelLightShadowPrecalc(int width, int height, unsigned short* src, unsigned short* dst, int sbpp,
                                     int dbpp, MP_Params* params, unsigned short* spare, unsigned short* colourMap);
}   // namespace reference

namespace {

// CTest runs this program once as the processor allows and once held to each narrower vector level
// (TESSARO_TEST_VECTOR_LEVEL), so every build of every tuned path meets its reference here.
class VectorLevelFromEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (const char* level = std::getenv("TESSARO_TEST_VECTOR_LEVEL"))
            MP_SetVectorLevelLimit(static_cast<MP_VectorLevel>(std::atoi(level)));
    }
};
::testing::Environment* const kVectorLevel = ::testing::AddGlobalTestEnvironment(new VectorLevelFromEnvironment);

const MP_VectorLevel kVectorLevels[] = {MP_VectorBaseline, MP_VectorAvx2, MP_VectorAvx512};

struct Size {
    int width, height;
};
// One pixel; odd sizes that divide into no band or vector width; a wide strip of few rows.
const Size kSizes[] = {{1, 1}, {97, 61}, {1031, 7}};

std::vector<unsigned short> randomImage(int width, int height, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> img(std::size_t(width) * height * 3);
    // Mostly uniform samples, with runs of the extremes and of grey pixels mixed in: the branches of the
    // conversions and the clamps get both sides.
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const unsigned kind = random() % 8;
        for (int c = 0; c < 3; ++c) img[i + c] = static_cast<unsigned short>(random() & 0xFFFF);
        if (kind == 0) img[i + 1] = img[i + 2] = img[i];                    // grey
        if (kind == 1) img[i + static_cast<std::size_t>(random() % 3)] = 0;
        if (kind == 2) img[i + static_cast<std::size_t>(random() % 3)] = 65535;
    }
    return img;
}

// The shape texture operators read from the registry (a disc in the first slot of each bokeh operator's
// range), so they run their passes here rather than stopping at an empty slot.
void ensureShapeTextures()
{
    constexpr int kSize = 32;
    for (unsigned slot : {68u, 660u}) {
        if (MP_GetTextureData(slot))
            continue;
        MP_AllocTexture(slot, kSize, kSize, 6, 0);
        auto* texels = static_cast<unsigned short*>(MP_GetTextureData(slot));
        ASSERT_NE(texels, nullptr);
        for (int v = 0; v < kSize; ++v)
            for (int u = 0; u < kSize; ++u) {
                const float dx = float(u) - 15.5f, dy = float(v) - 15.5f;
                const unsigned short t = dx * dx + dy * dy <= 14.0f * 14.0f ? 65535 : 0;
                unsigned short* p = texels + (std::size_t(v) * kSize + std::size_t(u)) * 3;
                p[0] = p[1] = p[2] = t;
            }
    }
}

void ensureOperators()
{
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
    MP_RunDriverRegistrars();
    ensureShapeTextures();
    // The cubes read their sprites from slot 3 (64 rows per cube size): a synthetic sheet with holes (first
    // channel 0) and three shades, so both builds draw cells rather than stop at a missing texture.
    if (MP_GetTextureBytesPerPixel(3) != 6 || MP_GetTextureHeight(3) < 512) {
        MP_AllocTexture(3, 64, 512, 6, 0);
        if (auto* t = static_cast<unsigned short*>(MP_GetTextureData(3)))
            for (int v = 0; v < 512; ++v)
                for (int u = 0; u < 64; ++u) {
                    unsigned short* p = t + (std::size_t(v) * 64 + std::size_t(u)) * 3;
                    const unsigned short shade = (u + v) % 7 == 0 ? 0 : (u < 20 ? 43690 : (v % 64 < 9 ? 65535 : 30000));
                    p[0] = shade;
                    p[1] = static_cast<unsigned short>(shade / 2 + 1000);
                    p[2] = shade;
                }
    }
    // The analog grain stamps the texture of its default slot: a synthetic 16-bit RGB one, or both builds
    // would only agree on the missing texture.
    if (!MP_GetTextureData(900)) {
        MP_AllocTexture(900, 24, 20, 6, 0);
        if (auto* t = static_cast<unsigned short*>(MP_GetTextureData(900)))
            for (int i = 0; i < 24 * 20 * 3; ++i) t[i] = static_cast<unsigned short>((unsigned(i) * 2654435761u) >> 16);
    }
    // The moon paints the 8-bit RGB picture of slot 1.
    if (!MP_GetTextureData(1)) {
        MP_AllocTexture(1, 40, 30, 3, 0);
        if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(1)))
            for (int i = 0; i < 40 * 30 * 3; ++i) t[i] = static_cast<unsigned char>((unsigned(i) * 2654435761u) >> 24);
    }
    // The flags and motifs lay 8-bit RGB pictures of their first slots over the image, the theme mosaic cuts its
    // tiles from the RGB48 theme of slot 540: synthetic ones, so both builds draw rather than stop at an empty slot.
    for (unsigned slot : {360u, 420u, 480u}) {
        if (MP_GetTextureBytesPerPixel(slot) == 3) continue;
        MP_AllocTexture(slot, 29, 23, 3, 0);
        if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(slot)))
            for (int i = 0; i < 29 * 23 * 3; ++i) t[i] = static_cast<unsigned char>((unsigned(i + slot) * 2654435761u) >> 24);
    }
    if (MP_GetTextureBytesPerPixel(540) != 6) {
        MP_AllocTexture(540, 48, 42, 6, 0);
        if (auto* t = static_cast<unsigned short*>(MP_GetTextureData(540)))
            for (int i = 0; i < 48 * 42 * 3; ++i) t[i] = static_cast<unsigned short>((unsigned(i) * 2654435761u) >> 16);
    }
}

// ---- Records ------------------------------------------------------------------------------------------

// The parameter elements of a definition in record order, as the dock fills the record.
std::vector<QDomElement> rowsOf(const QDomElement& op)
{
    static const char* const kinds[] = {"slider", "position", "line", "spline", "color", "combo", "geometry"};
    std::vector<QDomElement> rows;
    for (const char* kind : kinds)
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)))
            rows.push_back(e);
    return rows;
}

struct DefaultRecord {
    MP_Params params;
    int comboRow;   // -1: the definition has none
};

DefaultRecord defaultRecord(const QDomElement& op)
{
    DefaultRecord d{};
    std::memset(&d.params, 0, sizeof d.params);
    MP_Params& p = d.params;
    p.loopstep = 1;
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 2.0f;
    p.lummin = 0.1f;   // the range the chain measures before an operator that reads it
    p.lummax = 0.9f;
    d.comboRow = -1;
    const std::vector<QDomElement> rows = rowsOf(op);
    for (std::size_t k = 0; k < rows.size() && k < MP_MAX_PARAMETER; ++k) {
        const QDomElement& e = rows[k];
        float* row = p.p[k];
        if (e.tagName() == QLatin1String("slider")) {
            row[0] = e.attribute(QStringLiteral("default")).toFloat();
        } else if (e.tagName() == QLatin1String("color")) {
            row[2] = e.attribute(QStringLiteral("r")).toFloat();
            row[3] = e.attribute(QStringLiteral("g")).toFloat();
            row[4] = e.attribute(QStringLiteral("b")).toFloat();
        } else if (e.tagName() == QLatin1String("spline")) {
            for (int i = 0; i < 6; ++i)   // a bent curve, so the curve tables are not the identity
                row[2 * i] = 0.2f * float(i), row[2 * i + 1] = 0.2f * float(i) * (1.4f - 0.08f * float(i));
        } else if (e.tagName() == QLatin1String("combo")) {
            row[1] = 100.0f;
            d.comboRow = int(k);
        }
    }
    return d;
}

// A soft ellipse and a hard near-rectangle that overlap, and a subtractive soft diamond inside them.
void softGeometry(MP_Params& p, int row)
{
    const float sets[2][8] = {{1.0f, 0.35f, 0.4f, 0.2f, 0.5f, 0.8f, 0.4f, 0.45f},
                              {2.0f, 0.15f, 0.2f, 0.3f, 0.0f, 0.7f, 0.5f, 0.5f}};
    std::memcpy(&p.p[row][0], sets, sizeof sets);
}

void hardGeometry(MP_Params& p, int row)
{
    const float sets[2][8] = {{1.0f, 0.3f, 0.25f, 1.0f, 1.0f, 1.0f, 0.6f, 0.4f},
                              {1.0f, 0.2f, 0.5f, 0.9f, 0.5f, 0.6f, 0.2f, 0.7f}};
    std::memcpy(&p.p[row][0], sets, sizeof sets);
}

struct Situation {
    const char* what;
    float opacity;
    int method;
    void (*geometry)(MP_Params&, int);
};
const Situation kSituations[] = {
    {"default record", 100.0f, 0, nullptr},
    {"opacity 50", 50.0f, 0, nullptr},
    {"soft geometry set", 100.0f, 0, softGeometry},
    {"hard geometry set at opacity 50", 50.0f, 0, hardGeometry},
    {"layer method 13 with soft geometry", 70.0f, 13, softGeometry},
    {"HSV method 52", 100.0f, 52, nullptr},
    {"HSL method 63 at opacity 50", 50.0f, 63, nullptr},
};

// Keys the operator list does not define: a range and a combo row in row 1 at 100 %.
bool outsideTheList(const QDomElement& op) { return op.isNull(); }

// The local tone mappers outside the list share one parameter layout: their record as their own tests start
// from it (radius 0.1, strength 0.5, light compression 0.25, rows 3 and 4 at 0.5, the gradation flat at 1,
// the combo in row 6, geometry in row 7), so their workers and blending situations run.
DefaultRecord toneMapperRecord(const DefaultRecord& listed)
{
    DefaultRecord d = listed;
    MP_Params& p = d.params;
    p.p[0][0] = 0.1f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.25f;
    p.p[3][0] = 0.5f;
    p.p[4][0] = 0.5f;
    for (int i = 0; i < 6; ++i) p.p[5][2 * i] = 0.2f * float(i), p.p[5][2 * i + 1] = 1.0f;
    p.p[6][1] = 100.0f;
    d.comboRow = 6;
    return d;
}

// Keys outside the list that have no blend row at all: rows 0 and 1 set to values that exercise them.
struct ListlessRecord {
    const char* key;
    float rows[2];
};
const ListlessRecord kListlessRecords[] = {
    {"MP_calcPixelSyntheticExposePicture", {0.7f, 0.0f}},   // over-exposure
    {"MP_calcPixelReExposePicture", {0.5f, 0.8f}},          // from 0.5 to 0.8
};
void applyListlessRecord(const char* key, DefaultRecord& d)
{
    for (const ListlessRecord& r : kListlessRecords)
        if (std::strcmp(r.key, key) == 0) {
            d.params.p[0][0] = r.rows[0];
            d.params.p[1][0] = r.rows[1];
            d.params.p[1][1] = 0.0f;
            d.comboRow = -1;
        }
}

// The RAW pre-pass keys read more rows than the two above: the pre-pass with smoothing and the dark step on,
// white neutral and unit matrices; the geometry with neutral rows except a turn, a vertical perspective and
// the automatic zoom, so the search runs too.
void applyRawPrePassRecord(const char* key, DefaultRecord& d)
{
    MP_Params& p = d.params;
    if (std::strcmp(key, "MP_calcPixelCombinedPrePass") == 0) {
        std::memset(p.p, 0, sizeof p.p);
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.5f;
        p.p[2][0] = p.p[2][1] = p.p[2][2] = 1.0f;
        for (int i = 0; i < 3; ++i) p.p[3][4 * i] = p.p[4][4 * i] = 1.0f;
        d.comboRow = -1;
    } else if (std::strcmp(key, "MP_calcPixelRAWGeometry") == 0) {
        std::memset(p.p, 0, sizeof p.p);
        for (int row : {0, 1, 2, 3, 5}) p.p[row][0] = 0.5f;
        p.p[6][0] = p.p[6][1] = p.p[7][0] = p.p[7][1] = 0.5f;
        for (int i = 0; i < 4; ++i) p.p[9][i] = 0.5f;
        p.p[3][0] = 0.8f;
        p.p[1][0] = 0.3f;
        p.p[8][0] = 1.0f;
        d.comboRow = -1;
    }
}

// The record a key's runs start from: its list entry, the shared layout of the tone mappers, or the rows of
// a key without a blend row.
DefaultRecord recordOf(const QDomDocument& doc, const char* key)
{
    const QDomElement def = oplist::definitionOf(doc, key);
    DefaultRecord d = defaultRecord(def);
    if (outsideTheList(def) && MP_isTMKernel(key)) return toneMapperRecord(d);
    if (outsideTheList(def)) d.comboRow = 1;
    applyListlessRecord(key, d);
    applyRawPrePassRecord(key, d);
    return d;
}

// ---- Every operator ------------------------------------------------------------------------------------

// The glass pane reads registry slot 2: a synthetic RGB48 texture there for the run, freed afterwards.
constexpr int kGlassTextureSlot = 2;
unsigned char glassTexel(std::size_t i) { return static_cast<unsigned char>((i * 2654435761u) >> 24); }

TEST(ReferenceEquality, EveryOperatorInEveryBlendingSituation)
{
    ensureOperators();
    const opkit::InstalledTexture glass(kGlassTextureSlot, 37, 29, 6, glassTexel);
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    ASSERT_GT(reference::kOperatorDriverCount, 0);
    std::uint32_t seed = 20261214u;
    for (int k = 0; k < reference::kOperatorDriverCount; ++k) {
        const reference::OperatorDriver& op = reference::kOperatorDrivers[k];
        SCOPED_TRACE(op.key);
        const MP_DriverFn fast = MP_GetDriver(op.key);
        ASSERT_NE(fast, nullptr);
        DefaultRecord base = recordOf(doc, op.key);
        for (const Situation& s : kSituations) {
            SCOPED_TRACE(s.what);
            if (base.comboRow < 0 && (s.opacity < 100.0f || s.method != 0 || s.geometry)) continue;
            for (const Size& size : kSizes) {
                SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
                MP_Params pFast = base.params;
                if (base.comboRow >= 0) {
                    pFast.p[base.comboRow][0] = float(s.method);
                    pFast.p[base.comboRow][1] = s.opacity;
                    if (s.geometry) s.geometry(pFast, base.comboRow + 1);
                }
                MP_Params pRef = pFast;
                const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
                std::vector<unsigned short> srcFast = src, srcRef = src;
                // The destination starts as a different image: a pixel a path forgets to write shows.
                const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
                std::vector<unsigned short> dstFast = start, dstRef = start;
                const bool mask = MP_isMaskKernel(op.key) != 0;

                if (mask) MP_UI_AllocWorkBuffers(size.width, size.height);
                const int rcFast = fast(size.width, size.height, srcFast.data(), dstFast.data(), 6, 6, &pFast);
                if (mask) MP_FreeWorkBuffers();
                if (mask) MP_UI_AllocWorkBuffers(size.width, size.height);
                const int rcRef = op.driver(size.width, size.height, srcRef.data(), dstRef.data(), 6, 6, &pRef);
                if (mask) MP_FreeWorkBuffers();

                EXPECT_EQ(rcFast, rcRef);
                EXPECT_TRUE(dstFast == dstRef) << "destination differs";
                EXPECT_TRUE(srcFast == srcRef) << "source differs";
            }
        }
    }
}

// The engine keeps image-sized blocks for the next request of their size, with whatever the last user left in
// them. Every operator on an image whose planes are that large, once on blocks that start as one fixed byte
// (what a fresh block is, as far as a path may rely on it) and once on blocks a run on another image has just
// given back: a plane read before it is written shows as a difference.
TEST(ReferenceEquality, EveryOperatorOnKeptBlocks)
{
    ensureOperators();
    const opkit::InstalledTexture glass(kGlassTextureSlot, 37, 29, 6, glassTexel);
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    // Odd sizes whose grey planes (2 bytes a pixel) are just above the size from which blocks are kept.
    const int width = 613, height = 431;
    ASSERT_GE(std::size_t(width) * height * 2, MP_ReuseMinimumBytes);
    std::uint32_t seed = 20261215u;
    int operatorsWithPlanes = 0;   // the test means something only where operators allocate planes
    for (int k = 0; k < reference::kOperatorDriverCount; ++k) {
        const char* key = reference::kOperatorDrivers[k].key;
        SCOPED_TRACE(key);
        const MP_DriverFn fast = MP_GetDriver(key);
        ASSERT_NE(fast, nullptr);
        const bool mask = MP_isMaskKernel(key) != 0;
        const MP_Params base = recordOf(doc, key).params;
        const std::vector<unsigned short> src = randomImage(width, height, seed++);
        const std::vector<unsigned short> other = randomImage(width, height, seed++);

        auto run = [&](const std::vector<unsigned short>& image) {
            MP_Params p = base;
            std::vector<unsigned short> in = image, out = randomImage(width, height, 7u);
            if (mask) MP_UI_AllocWorkBuffers(width, height);
            const int rc = fast(width, height, in.data(), out.data(), 6, 6, &p);
            if (mask) MP_FreeWorkBuffers();
            MP_ClearBuffer();
            return std::make_pair(rc, out);
        };

        MP_SetBlockKeeping(false);
        MP_TestPoisonAllocations(0);
        const auto fresh = run(src);
        MP_TestPoisonAllocations(-1);
        MP_SetBlockKeeping(true);
        run(other);   // leaves its planes behind, filled with another image's values
        if (MP_KeptBlockBytes() > 0) ++operatorsWithPlanes;
        const auto kept = run(src);
        MP_ReleaseKeptBlocks();

        EXPECT_EQ(kept.first, fresh.first);
        EXPECT_TRUE(kept.second == fresh.second) << "result differs on kept blocks";
    }
    EXPECT_GT(operatorsWithPlanes, 0);
}

// The neighbourhood operators with the radius and step a run really has (the record completed as the kernel
// runner completes it): the default records above walk a single sample, which leaves the interior walks of
// wide neighbourhoods untried.
TEST(ReferenceEquality, NeighbourhoodOperatorsWithCompletedRecords)
{
    ensureOperators();
    const MP_VectorLevel limit = MP_GetVectorLevel();   // what the run started with
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Case {
        const char* key;
        float radius;    // row 0
        float strength;  // row 1
        int width, height;
        int panorama;    // the engine's panorama mode during the run: neighbourhoods wrap at the sides
        bool patchy = false;   // a calm gradient with a few noisy patches instead of noise everywhere
    };
    const Case cases[] = {
        {"MP_calcPixelLocalContrast", 0.05f, 0.5f, 257, 193, 0},    // interior groups and a remainder per row
        {"MP_calcPixelLocalContrast", 0.2f, 0.9f, 1031, 41, 0},     // wide neighbourhood, rows clipped
        {"MP_calcPixelLocalContrast", 0.02f, 0.1f, 9, 300, 0},      // narrower than one group of pixels
        {"MP_calcPixelLocalContrast", 0.3f, 0.7f, 120, 80, 0},      // no interior column at all
        {"MP_calcPixelLocalContrast", 0.05f, 0.5f, 257, 193, 1},
        {"MP_calcPixelLocalContrast", 0.3f, 0.7f, 120, 80, 1},
        {"MP_calcPixelMaskLocalContrast", 0.05f, 0.5f, 257, 193, 0},
        // The mask leaves most groups of pixels alone: groups with and without detail side by side.
        {"MP_calcPixelLocalContrast", 0.05f, 0.6f, 301, 97, 0, true},
        {"MP_calcPixelLocalContrast", 0.03f, 0.8f, 613, 57, 0, true},
        // The bilateral smoothing and glare operators: interior walk, clipped borders, panorama wrap.
        {"MP_calcPixelChannelSmooth", 0.05f, 0.8f, 257, 193, 0},
        {"MP_calcPixelImageSmooth", 0.05f, 0.5f, 257, 193, 0},
        {"MP_calcPixelVeilingGlare", 0.05f, 0.6f, 257, 193, 0},
        {"MP_calcPixelChannelSmooth", 0.3f, 0.7f, 120, 80, 1},
        {"MP_calcPixelImageSmooth", 0.3f, 0.5f, 120, 80, 1},
        {"MP_calcPixelVeilingGlare", 0.3f, 0.6f, 120, 80, 1},
        // The relief slope walks: groups of pixels side by side in the interior, clipped or wrapped borders.
        {"MP_calcPixelLightTuner", 0.3f, 0.5f, 257, 93, 0},
        {"MP_calcPixelLightTuner", 0.3f, 0.5f, 120, 80, 1},
        {"MP_calcPixelSoftRelief", 0.2f, 0.7f, 131, 67, 0},
        {"MP_calcPixelSoftRelief", 0.2f, 0.7f, 131, 67, 1},
        {"MP_calcPixelAddReflector", 0.3f, 0.5f, 97, 61, 0},
        {"MP_calcPixelAddReflector", 0.3f, 0.5f, 101, 61, 1},
        // The wax paint and foil reliefs: groups of pixels side by side in the interior, clipped or wrapped borders.
        {"MP_calcPixelWaxPaint", 0.3f, 0.5f, 257, 93, 0},
        {"MP_calcPixelWaxPaint", 0.3f, 0.9f, 120, 80, 1},
        {"MP_calcPixelWaxPaint", 1.0f, 0.2f, 31, 67, 0},     // no interior column at all
        {"MP_calcPixelPlastics", 0.3f, 0.6f, 257, 93, 0},
        {"MP_calcPixelPlastics", 0.3f, 0.6f, 120, 80, 1},
        // The local tone mappers: stepped windows with clipped borders and an interior, and the panorama wrap
        // (their uncompleted default records above run the 3 x 3 window).
        {"MP_calcPixelTMmeandiff", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMmeandiff", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMmeanlog", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMmeanlog", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMmeanlin", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMmeanlin", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMmeanexp", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMmeanexp", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMfattal", 0.1f, 0.65f, 97, 61, 0},
        {"MP_calcPixelTMfattal", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMintense", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMintense", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMgradlum", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMgradlum", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMconstgradlum", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMconstgradlum", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMsigmoid", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMsigmoid", 0.5f, 0.7f, 67, 45, 1},
        {"MP_calcPixelTMlummeangrad", 0.1f, 0.5f, 97, 61, 0},
        {"MP_calcPixelTMlummeangrad", 0.5f, 0.7f, 67, 45, 1},
        // The local black-and-white threshold: clipped and wrapped windows, narrow and wide.
        {"MP_calcPixelTessaro", 0.1f, 0.5f, 131, 67, 0},
        {"MP_calcPixelTessaro", 0.1f, 0.5f, 131, 67, 1},
        {"MP_calcPixelTessaro", 0.5f, 0.6f, 97, 61, 0},
        {"MP_calcPixelTessaro", 0.5f, 0.6f, 97, 61, 1},
        // The bloom's means, 4 or 8 interior pixels side by side: wide and narrow windows, none interior, panorama.
        {"MP_calcPixelImageBloom", 0.05f, 0.5f, 257, 193, 0},
        {"MP_calcPixelImageBloom", 0.2f, 0.9f, 1031, 41, 0},
        {"MP_calcPixelImageBloom", 0.3f, 0.7f, 120, 80, 0},
        {"MP_calcPixelImageBloom", 0.05f, 0.5f, 257, 193, 1},
    };
    // A flat grey with three noisy squares of 5 to 12 pixels a side: the mask finds detail only near them.
    auto patchyImage = [](int width, int height, std::uint32_t seed) {
        std::vector<unsigned short> img(std::size_t(width) * height * 3, 30000);
        std::mt19937 random(seed);
        for (int n = 0; n < 3; ++n) {
            const int side = 5 + int(random() % 8), x0 = int(random() % unsigned(width)),
                      y0 = int(random() % unsigned(height));
            for (int y = y0; y < std::min(height, y0 + side); ++y)
                for (int x = x0; x < std::min(width, x0 + side); ++x)
                    for (int k = 0; k < 3; ++k)
                        img[(std::size_t(y) * width + x) * 3 + k] = static_cast<unsigned short>(random() & 0xFFFF);
        }
        return img;
    };
    std::uint32_t seed = 20261216u;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " radius " + std::to_string(c.radius) + ", " + std::to_string(c.width) +
                     " x " + std::to_string(c.height) + (c.panorama ? ", panorama" : ""));
        const MP_DriverFn fast = MP_GetDriver(c.key);
        const reference::OperatorDriver* ref = nullptr;
        for (int k = 0; k < reference::kOperatorDriverCount; ++k)
            if (std::strcmp(reference::kOperatorDrivers[k].key, c.key) == 0) ref = &reference::kOperatorDrivers[k];
        ASSERT_NE(fast, nullptr);
        ASSERT_NE(ref, nullptr);
        const std::vector<unsigned short> src =
            c.patchy ? patchyImage(c.width, c.height, seed++) : randomImage(c.width, c.height, seed++);
        const std::vector<unsigned short> start = randomImage(c.width, c.height, seed++);
        // Every build of the interior sums the processor can run: SSE2, AVX2, AVX-512.
        for (const MP_VectorLevel level : kVectorLevels) {
            MP_SetVectorLevelLimit(level);
            if (MP_GetVectorLevel() != level) continue;
            SCOPED_TRACE("vector level " + std::to_string(int(level)));
            const int panorama = MP_UI_GetPanoramaMode();
            MP_UI_SetPanoramaMode(c.panorama);
            MP_Params p = recordOf(doc, c.key).params;
            p.p[0][0] = c.radius;
            p.p[1][0] = c.strength;
            MP_completeKernelParams(c.key, c.width, c.height, &p, nullptr);
            ASSERT_GT(MP_FrameMaxHalfWidth(&p), 0);
            MP_Params pRef = p;
            MP_Params pInPlace = p;
            std::vector<unsigned short> srcFast = src, srcRef = src, dstFast = start, dstRef = start;
            const int rcFast = fast(c.width, c.height, srcFast.data(), dstFast.data(), 6, 6, &p);
            const int rcRef = ref->driver(c.width, c.height, srcRef.data(), dstRef.data(), 6, 6, &pRef);
            MP_UI_SetPanoramaMode(panorama);
            EXPECT_EQ(rcFast, rcRef);
            EXPECT_TRUE(dstFast == dstRef) << "destination differs";
            EXPECT_NE(dstFast, src);   // the operator did something
            // In place, as the chain runs it: pixels the mask leaves alone are not copied onto themselves.
            MP_UI_SetPanoramaMode(c.panorama);
            std::vector<unsigned short> inPlace = src;
            fast(c.width, c.height, inPlace.data(), inPlace.data(), 6, 6, &pInPlace);
            MP_UI_SetPanoramaMode(panorama);
            EXPECT_TRUE(inPlace == dstRef) << "result in place differs";
        }
    }
    MP_SetVectorLevelLimit(limit);
}

// The detail mask (3 x 3 variance through the power table) of the local contrast and mask operators against
// its previous form, on random grey planes of awkward sizes, with and without the panorama wrap.
TEST(ReferenceEquality, DetailMask)
{
    ensureOperators();
    const MP_VectorLevel limit = MP_GetVectorLevel();   // what the run started with
    struct Case {
        float strength, amount, invertSign;
    };
    const Case cases[] = {{0.8f, 0.0f, 1.0f}, {0.3f, 0.6f, 1.0f}, {0.95f, -0.4f, -1.0f}};
    const Size sizes[] = {{1, 1}, {97, 61}, {1031, 7}, {5, 4}, {6, 2}};
    std::uint32_t seed = 20261217u;
    const int panorama = MP_UI_GetPanoramaMode();
    for (int wrap = 0; wrap <= 1; ++wrap) {
        MP_UI_SetPanoramaMode(wrap);
        for (const Case& c : cases) {
            for (const Size& size : sizes) {
                SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", strength " +
                             std::to_string(c.strength) + (wrap ? ", panorama" : ""));
                const std::vector<unsigned short> rgb = randomImage(size.width, size.height, seed++);
                std::vector<unsigned short> grey(std::size_t(size.width) * size.height);
                for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = rgb[3 * i + (i % 3)];
                std::vector<unsigned short> ref(grey.size(), 2);
                MP_Params p{};
                reference_mask::MP_MT_CalcDetailMask(c.strength, c.amount, c.invertSign, true, 3, size.width,
                                                     size.height, grey.data(), ref.data(), &p);
                // Every build of the variances the processor can run: SSE2, AVX-512.
                for (const MP_VectorLevel level : {MP_VectorBaseline, MP_VectorAvx512}) {
                    MP_SetVectorLevelLimit(level);
                    if (MP_GetVectorLevel() != level) continue;
                    SCOPED_TRACE("vector level " + std::to_string(int(level)));
                    std::vector<unsigned short> fast(grey.size(), 1);
                    MP_MT_CalcDetailMask(c.strength, c.amount, c.invertSign, true, 3, size.width, size.height,
                                         grey.data(), fast.data(), &p);
                    EXPECT_TRUE(fast == ref) << "detail mask differs";
                }
                MP_SetVectorLevelLimit(limit);
            }
        }
    }
    MP_UI_SetPanoramaMode(panorama);
}

// The mask normalisation (range measured in vector lanes, the stretch through a table of the range where
// the image has many more pixels than the range has values) against its previous form.
TEST(ReferenceEquality, MaskNormalisation)
{
    ensureOperators();
    struct Case {
        const char* what;
        int width, height, lo, hi;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 0, 65535},
        {"full range, per pixel", 1031, 7, 0, 65535},
        {"narrow range, through the table", 613, 431, 20000, 20517},
        {"narrow range, rows shorter than a vector", 5, 3001, 100, 180},
        {"two values", 97, 61, 65534, 65535},
        {"one value: unchanged", 97, 61, 777, 777},
    };
    std::uint32_t seed = 20261218u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(seed++);
        std::vector<unsigned short> mask(std::size_t(c.width) * c.height);
        for (unsigned short& v : mask)
            v = static_cast<unsigned short>(c.lo + int(random() % unsigned(c.hi - c.lo + 1)));
        std::vector<unsigned short> fast = mask, ref = mask;
        MP_MT_NormalizeMask(fast.data(), c.width, c.height, nullptr);
        reference_mask::MP_MT_NormalizeMask(ref.data(), c.width, c.height, nullptr);
        EXPECT_TRUE(fast == ref) << "normalised mask differs";
        if (c.hi > c.lo && mask.size() > 2) {
            EXPECT_NE(fast, mask);   // the stretch did something
        }
    }
}

// The darkening exposures stretch by the range of the channel sums, which the driver gathers per band.
TEST(ReferenceEquality, DarkeningExposure)
{
    ensureOperators();
    const MP_DriverFn fast = MP_GetDriver("MP_calcPixelExposureValue");
    ASSERT_NE(fast, nullptr);
    struct Case {
        float ev, adjust, opacity;
    };
    const Case cases[] = {{0.1f, 0.5f, 100.0f}, {0.3f, 0.2f, 100.0f}, {0.45f, 0.9f, 50.0f}, {0.0f, 0.0f, 100.0f}};
    std::uint32_t seed = 4242u;
    for (const Case& c : cases) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::to_string(c.ev) + " at " + std::to_string(size.width) + " x " + std::to_string(size.height));
            MP_Params p{};
            p.loopstep = 1;
            p.p[0][0] = c.ev;
            p.p[1][0] = c.adjust;
            p.p[2][1] = c.opacity;
            MP_Params pRef = p;
            std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            std::vector<unsigned short> dstFast(src.size(), 7), dstRef(src.size(), 7);
            ASSERT_EQ(fast(size.width, size.height, src.data(), dstFast.data(), 6, 6, &p), MP_SUCCESS);
            ASSERT_EQ(reference::ref_MP_calcPixelExposureValue(size.width, size.height, src.data(), dstRef.data(), 6, 6,
                                                               &pRef),
                      MP_SUCCESS);
            EXPECT_TRUE(dstFast == dstRef);
        }
    }
}

// Smooth images (slow gradients with a fine ripple, a dark and a bright spot somewhere), where whole runs of
// pixels cannot move the range found so far and the scan passes over them.
std::vector<unsigned short> smoothImage(int width, int height, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> img(std::size_t(width) * height * 3);
    const int spotX = int(random() % unsigned(width)), spotY = int(random() % unsigned(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned short* p = &img[(std::size_t(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                const double v = 0.3 + 0.1 * c + 0.2 * std::sin(0.013 * x + 0.7 * c) * std::cos(0.021 * y) +
                                 0.01 * std::sin(0.9 * x + 0.3 * y + c);
                p[c] = static_cast<unsigned short>(std::clamp(v, 0.0, 1.0) * 65535.0);
            }
            const int d = std::abs(x - spotX) + std::abs(y - spotY);
            if (d == 0) p[0] = p[1] = p[2] = 1200;   // the darkest pixel
            if (d == 1) p[random() % 3] = 1500;      // its neighbours, one channel dark
            if (x == width - 1 - spotX && y == height - 1 - spotY) p[0] = p[1] = p[2] = 64000;   // the brightest
        }
    return img;
}

TEST(ReferenceEquality, DarkeningExposureOnSmoothImages)
{
    ensureOperators();
    const MP_DriverFn fast = MP_GetDriver("MP_calcPixelExposureValue");
    ASSERT_NE(fast, nullptr);
    const float evs[] = {0.1f, 0.3f, 0.45f};
    const Size sizes[] = {{1, 1}, {97, 61}, {1031, 7}, {17, 3}, {400, 40}};
    std::uint32_t seed = 777u;
    for (const float ev : evs) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::to_string(ev) + " at " + std::to_string(size.width) + " x " + std::to_string(size.height));
            MP_Params p{};
            p.loopstep = 1;
            p.p[0][0] = ev;
            p.p[1][0] = 0.5f;
            p.p[2][1] = 100.0f;
            MP_Params pRef = p;
            std::vector<unsigned short> src = smoothImage(size.width, size.height, seed++);
            std::vector<unsigned short> dstFast(src.size(), 7), dstRef(src.size(), 7);
            ASSERT_EQ(fast(size.width, size.height, src.data(), dstFast.data(), 6, 6, &p), MP_SUCCESS);
            ASSERT_EQ(reference::ref_MP_calcPixelExposureValue(size.width, size.height, src.data(), dstRef.data(), 6, 6,
                                                               &pRef),
                      MP_SUCCESS);
            EXPECT_TRUE(dstFast == dstRef);
        }
    }
}

// The weighed RGB's black points come from the channel histograms; with the clip sliders up, a count lost
// or doubled anywhere moves a black point and so every output sample of that channel.
// The centre light's plain form across the exponents its sliders reach: 0 at a full centre, 8 at a full border,
// 1 where both are neutral, 2 for a dark centre, and what a damaged record carries (a NaN, a huge amount). The
// picture holds every 16-bit sample, so each one meets many exponents; the off-centre position and the round
// aspect put the corners beyond the border's full distance.
TEST(ReferenceEquality, CentreLightAcrossItsExponents)
{
    ensureOperators();
    const MP_DriverFn fast = MP_GetDriver("MP_calcPixelCenterLight");
    ASSERT_NE(fast, nullptr);
    struct Case {
        const char* what;
        float centre, border, aspect, x, y;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"list defaults", 0.6f, 0.4f, 0.5f, 0.5f, 0.5f},
        {"full centre, full border", 1.0f, 0.0f, 0.5f, 0.5f, 0.5f},
        {"dark centre, dark border", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
        {"neutral", 0.5f, 0.5f, 1.0f, 0.5f, 0.5f},
        {"off-centre, round", 0.8f, 0.1f, 0.0f, 0.1f, 0.9f},
        {"huge amounts", 1.0e6f, -1.0e6f, 0.5f, 0.5f, 0.5f},
        {"NaN centre", nan, 0.3f, 0.5f, 0.5f, 0.5f},
    };
    constexpr int kWidth = 256, kHeight = 86;   // 66048 samples: every 16-bit value at least once
    std::vector<unsigned short> src(std::size_t(kWidth) * kHeight * 3);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>((i * 40503u) & 0xFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p{};
        p.loopstep = 1;
        p.p[0][0] = c.centre;
        p.p[1][0] = c.border;
        p.p[2][0] = c.aspect;
        p.p[3][0] = c.x;
        p.p[3][1] = c.y;
        p.p[4][1] = 100.0f;   // opacity 100 %, no geometry: the plain form
        MP_Params pRef = p;
        std::vector<unsigned short> dstFast(src.size(), 7), dstRef(src.size(), 7);
        ASSERT_EQ(fast(kWidth, kHeight, src.data(), dstFast.data(), 6, 6, &p), MP_SUCCESS);
        ASSERT_EQ(reference::ref_MP_calcPixelCenterLight(kWidth, kHeight, src.data(), dstRef.data(), 6, 6, &pRef),
                  MP_SUCCESS);
        EXPECT_TRUE(dstFast == dstRef) << "destination differs";
    }
}

TEST(ReferenceEquality, WeighedRGBBlackPoints)
{
    ensureOperators();
    const MP_DriverFn fast = MP_GetDriver("MP_calcPixelWeighedRGB");
    ASSERT_NE(fast, nullptr);
    struct Case {
        float clip[3], opacity;
    };
    const Case cases[] = {{{0.5f, 0.3f, 0.8f}, 100.0f}, {{0.05f, 0.9f, 0.2f}, 100.0f}, {{1.0f, 1.0f, 1.0f}, 50.0f}};
    std::uint32_t seed = 5151u;
    for (const Case& c : cases) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::to_string(c.clip[0]) + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            MP_Params p{};
            p.loopstep = 1;
            for (int ch = 0; ch < 3; ++ch) p.p[ch][0] = c.clip[ch];
            p.p[3][1] = c.opacity;
            MP_Params pRef = p;
            const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            std::vector<unsigned short> dstFast(src.size(), 7), dstRef(src.size(), 7);
            ASSERT_EQ(fast(size.width, size.height, const_cast<unsigned short*>(src.data()), dstFast.data(), 6, 6, &p),
                      MP_SUCCESS);
            ASSERT_EQ(reference::ref_MP_calcPixelWeighedRGB(size.width, size.height,
                                                            const_cast<unsigned short*>(src.data()), dstRef.data(),
                                                            6, 6, &pRef),
                      MP_SUCCESS);
            EXPECT_TRUE(dstFast == dstRef);
        }
    }
}

// ---- The shared paths on their own ------------------------------------------------------------------------

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameColour(MP_Color3f a, MP_Color3f b) { return sameBits(a.r, b.r) && sameBits(a.g, b.g) && sameBits(a.b, b.b); }

// Colours in and beyond 0..1, grey, black, white, ties between channels, and NaN.
std::vector<MP_Color3f> probeColours(std::uint32_t seed, int randomCount)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<MP_Color3f> c = {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                 {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0.3f, 0.3f, 0.7f}, {0.7f, 0.3f, 0.3f},
                                 {0.3f, 0.7f, 0.7f}, {-0.2f, 0.4f, 1.3f}, {1.5f, -0.5f, 0.25f}, {nan, 0.5f, 0.2f},
                                 {0.5f, nan, 0.2f}, {0.1f, 0.2f, nan}, {0.0f, -0.0f, 0.0f}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-0.3f, 1.3f);
    for (int i = 0; i < randomCount; ++i) {
        if (i % 5 == 4) c.push_back({wide(random), wide(random), wide(random)});
        else c.push_back({unit(random), unit(random), unit(random)});
    }
    // 16-bit samples as the blending path sees them.
    for (int i = 0; i < randomCount; ++i)
        c.push_back({MP_UShortToFloat(static_cast<unsigned short>(random())),
                     MP_UShortToFloat(static_cast<unsigned short>(random())),
                     MP_UShortToFloat(static_cast<unsigned short>(random()))});
    return c;
}

TEST(ReferenceEquality, ColourSpaceConversions)
{
    using Convert = void (*)(float, float, float, float*, float*, float*);
    struct Case {
        const char* what;
        Convert fast, ref;
        bool hueFirst;   // the input's first component is a hue (probe also outside 0..1)
    };
    const Case cases[] = {{"RGB to HSV", MP_RGBtoHSV, reference::RGBtoHSV, false},
                          {"HSV to RGB", MP_HSVtoRGB, reference::HSVtoRGB, true},
                          {"RGB to HSL", MP_RGBtoHSL, reference::RGBtoHSL, false},
                          {"HSL to RGB", MP_HSLtoRGB, reference::HSLtoRGB, true}};
    std::vector<MP_Color3f> inputs = probeColours(7u, 20000);
    const float extra[] = {-0.25f, 1.0f, 1.25f, 0.99999994f, 1.0f / 6.0f, 0.5f, 2.0f / 3.0f, -1e-8f,
                           std::numeric_limits<float>::infinity()};
    for (float h : extra) inputs.push_back({h, 0.5f, 0.6f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int differing = 0;
        for (const MP_Color3f& in : inputs) {
            // The inverse conversions leave the outputs alone for a hue outside 0..1: start both alike.
            float f[3] = {0.25f, 0.5f, 0.75f}, r[3] = {0.25f, 0.5f, 0.75f};
            c.fast(in.r, in.g, in.b, &f[0], &f[1], &f[2]);
            c.ref(in.r, in.g, in.b, &r[0], &r[1], &r[2]);
            if (!sameColour({f[0], f[1], f[2]}, {r[0], r[1], r[2]}) && ++differing <= 3)
                ADD_FAILURE() << "input " << in.r << ", " << in.g << ", " << in.b;
        }
        EXPECT_EQ(differing, 0);
    }
}

// The row forms, in the baseline build and (where the processor has it) the wide one, on buffers whose
// length fills no block evenly, converted into a separate buffer and in place.
TEST(ReferenceEquality, ColourSpaceRows)
{
    using Convert = void (*)(float, float, float, float*, float*, float*);
    using Row = void (*)(const float*, float*, std::size_t);
    struct Case {
        const char* what;
        Row row;
        Convert ref;
    };
    const Case cases[] = {{"RGB to HSV", MP_RGBtoHSVRow, reference::RGBtoHSV},
                          {"HSV to RGB", MP_HSVtoRGBRow, reference::HSVtoRGB},
                          {"RGB to HSL", MP_RGBtoHSLRow, reference::RGBtoHSL},
                          {"HSL to RGB", MP_HSLtoRGBRow, reference::HSLtoRGB}};
    std::vector<MP_Color3f> colours = probeColours(13u, 5000);
    // Hues at and beyond the sector edges; an infinite and a NaN hue.
    const float hues[] = {-0.25f, -0.0f, 0.0f, 1.0f, 1.25f, 0.99999994f, 1.0f / 6.0f, 0.16666667f, 0.5f,
                          2.0f / 3.0f, 0.6666667f, 5.0f / 6.0f, -1e-8f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    for (float h : hues) {
        colours.push_back({h, 0.5f, 0.6f});
        colours.push_back({h, 0.0f, 0.6f});
        colours.push_back({h, 1.0f, 0.3f});
    }
    std::vector<float> input;
    for (const MP_Color3f& c : colours) input.insert(input.end(), {c.r, c.g, c.b});
    const std::size_t pixels = colours.size();
    ASSERT_NE(pixels % 64, 0u);
    const MP_VectorLevel limit = MP_GetVectorLevel();
    const bool builds[] = {false, true};
    for (bool wide : builds) {
        MP_SetVectorLevelLimit(wide ? limit : MP_VectorBaseline);
        if (wide && !MP_ColourRowsWideVectorsActive()) continue;   // a processor without AVX2 (or held below it)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (wide ? ", wide build" : ", baseline build"));
            // Outputs start as a pattern of their own: a hue outside 0..1 must leave it alone.
            std::vector<float> want(input.size()), got(input.size());
            for (std::size_t i = 0; i < want.size(); ++i) want[i] = got[i] = 0.001f * float(i % 997);
            for (std::size_t p = 0; p < pixels; ++p)
                c.ref(input[3 * p], input[3 * p + 1], input[3 * p + 2], &want[3 * p], &want[3 * p + 1], &want[3 * p + 2]);
            c.row(input.data(), got.data(), pixels);
            EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0);
            // In place the output starts as the input, so the reference is run on a copy likewise.
            std::vector<float> inPlace = input, wantInPlace = input;
            for (std::size_t p = 0; p < pixels; ++p) {
                float* o = &wantInPlace[3 * p];
                c.ref(input[3 * p], input[3 * p + 1], input[3 * p + 2], &o[0], &o[1], &o[2]);
            }
            c.row(inPlace.data(), inPlace.data(), pixels);
            EXPECT_EQ(std::memcmp(inPlace.data(), wantInPlace.data(), inPlace.size() * sizeof(float)), 0);
            // Lengths 1 and 65 (a short block after a full one).
            for (std::size_t n : {std::size_t(1), std::size_t(65)}) {
                std::vector<float> part(3 * n, 0.25f), wantPart(3 * n, 0.25f);
                for (std::size_t p = 0; p < n; ++p)
                    c.ref(input[3 * p], input[3 * p + 1], input[3 * p + 2], &wantPart[3 * p], &wantPart[3 * p + 1],
                          &wantPart[3 * p + 2]);
                c.row(input.data(), part.data(), n);
                EXPECT_EQ(std::memcmp(part.data(), wantPart.data(), part.size() * sizeof(float)), 0) << n;
            }
        }
    }
    MP_SetVectorLevelLimit(limit);
}

TEST(ReferenceEquality, LayerMethodsWithOpacity)
{
    const std::vector<MP_Color3f> colours = probeColours(11u, 300);
    const float opacities[] = {1.0f, 0.5f, 0.99f, 0.0f, -0.25f, 1.5f, std::numeric_limits<float>::quiet_NaN()};
    for (int method = -1; method <= 70; ++method) {
        SCOPED_TRACE(method);
        int differing = 0;
        for (float opacity : opacities) {
            for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
                const MP_Color3f b = colours[i], e = colours[colours.size() - 1 - i];
                const MP_Color3f want = reference::calcLayerMethodOpacity(b, e, method, opacity);
                if (!sameColour(MP_applyLayerMethodOpacity(b, e, method, opacity), want)) ++differing;
                if (!sameColour(MP_calcLayerMethodOpacity(b, e, method, opacity), want)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

class ReferenceGeometry : public testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
    void TearDown() override
    {
        MP_Params none{};
        MP_calcGeometrySets(1, 1, 0, &none);   // no set left active for the next test
    }
};

using GeometrySetter = void (*)(MP_Params&, int);

void onlySubtractive(MP_Params& p, int row)
{
    const float set[8] = {2.0f, 0.3f, 0.3f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::memcpy(&p.p[row][0], set, sizeof set);
}

void manySoft(MP_Params& p, int row)
{
    for (int s = 0; s < 6; ++s) {
        const float set[8] = {s == 4 ? 2.0f : 1.0f, 0.1f + 0.05f * s, 0.2f, 0.1f * s, 0.2f * s, 1.0f - 0.1f * s,
                              0.15f * s, 0.9f - 0.12f * s};
        std::memcpy(&p.p[row][8 * s], set, sizeof set);
    }
}

struct GeometryCase {
    const char* what;
    GeometrySetter set;
};
const GeometryCase kGeometries[] = {{"soft", softGeometry},
                                    {"hard", hardGeometry},
                                    {"only subtractive", onlySubtractive},
                                    {"six overlapping", manySoft}};

TEST_F(ReferenceGeometry, InlineWeightEqualsTheLookup)
{
    for (const GeometryCase& g : kGeometries) {
        SCOPED_TRACE(g.what);
        for (const Size& size : kSizes) {
            SCOPED_TRACE(size.width);
            MP_Params p{};
            g.set(p, 4);
            ASSERT_EQ(MP_calcGeometrySets(size.width, size.height, 4, &p), MP_SUCCESS);
            int differing = 0;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    if (!sameBits(MP_geometryWeightAt(x, y, &p),
                                  MP_calcGeometryMethodOpacity(x, y, size.width, size.height, 4, &p)))
                        ++differing;
            EXPECT_EQ(differing, 0);
        }
    }
}

// The blending sequence with an effect that leaves 0..1 and one that turns grey pixels into NaN.
TEST_F(ReferenceGeometry, BlendPixelForEveryMethodAndGeometry)
{
    const auto effect = [](MP_Color3f c) {
        const float m = c.r == c.g && c.g == c.b ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
        return MP_Color3f{c.g * 1.3f - 0.1f + m, c.b * c.r, 1.0f - c.r};
    };
    const Size size{97, 61};
    const std::vector<unsigned short> src = randomImage(size.width, size.height, 99u);
    const GeometrySetter settings[] = {nullptr, softGeometry, hardGeometry};
    const float opacities[] = {1.0f, 0.5f};
    for (GeometrySetter g : settings) {
        MP_Params p{};
        if (g) g(p, 4);
        ASSERT_EQ(MP_calcGeometrySets(size.width, size.height, 4, &p), MP_SUCCESS);
        for (int method = 0; method <= 69; ++method) {
            for (float opacity : opacities) {
                SCOPED_TRACE(std::to_string(method) + " at " + std::to_string(opacity) + (g ? " with geometry" : ""));
                const MP_LayerBlend blend{method, opacity, p.geometry_needed};
                std::vector<unsigned short> fast(src.size()), ref(src.size());
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        const std::size_t i = (std::size_t(y) * size.width + x) * 3;
                        MP_blendPixel(&src[i], &fast[i], x, y, size.width, size.height, 4, blend, &p, effect);
                        reference::blendPixel(&src[i], &ref[i], x, y, size.width, size.height, 4, blend, &p, effect);
                    }
                }
                EXPECT_TRUE(fast == ref);
            }
        }
    }
}

// The row form of the blending sequence against one pixel at a time, on runs that start inside a row and end
// inside, across and exactly on the block edges, for every method, the opacities a record can hold and every
// kind of geometry. The effect leaves 0..1, gives -0 and NaN, so every select of the finish is taken.
TEST_F(ReferenceGeometry, BlendRowForEveryMethodOpacityAndGeometry)
{
    const auto effect = [](MP_Color3f c, int x) {
        const float m = c.r == c.g && c.g == c.b ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
        const float z = x % 7 == 3 ? -0.0f : c.b * c.r;
        return MP_Color3f{c.g * 1.3f - 0.1f + m, z, 1.0f - c.r + 0.01f * float(x % 5)};
    };
    const Size size{211, 9};
    const std::vector<unsigned short> src = randomImage(size.width, size.height, 4711u);
    struct Run {
        int x0, count;
    };
    const Run runs[] = {{0, 211}, {5, 64}, {3, 65}, {17, 1}, {1, 129}, {150, 61}};
    const GeometrySetter settings[] = {nullptr, softGeometry, hardGeometry, onlySubtractive, manySoft};
    const float opacities[] = {1.0f, 0.5f, 0.0f, -0.25f, 1.5f, std::numeric_limits<float>::quiet_NaN()};
    for (GeometrySetter g : settings) {
        MP_Params p{};
        if (g) g(p, 4);
        ASSERT_EQ(MP_calcGeometrySets(size.width, size.height, 4, &p), MP_SUCCESS);
        for (int method = 0; method <= 69; ++method) {
            int differing = 0;
            for (float opacity : opacities) {
                const MP_LayerBlend blend{method, opacity, p.geometry_needed};
                for (int y = 0; y < size.height; ++y) {
                    for (const Run& r : runs) {
                        const std::size_t at = (std::size_t(y) * size.width + std::size_t(r.x0)) * 3;
                        std::vector<unsigned short> fast(std::size_t(r.count) * 3, 1), ref(fast.size(), 2);
                        MP_blendRow(&src[at], fast.data(), r.x0, r.count, y, blend, &p, effect);
                        reference::blendRow(&src[at], ref.data(), r.x0, r.count, y, blend, &p, effect);
                        if (fast != ref) ++differing;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "method " << method << (g ? " with geometry" : "");
        }
    }
}

// The blend through per-channel tables against the pixel sequence with the same effect, for every method the
// tables take, with and without geometry. The channel effects are a fixed curve per channel that leaves
// 0..1 at both ends and holds a NaN and a -0.
TEST_F(ReferenceGeometry, ChannelTablesEqualThePixelSequence)
{
    static MP_ChannelBlendTables tables;
    std::vector<float> curve[3];
    for (int c = 0; c < 3; ++c) {
        curve[c].resize(65536);
        for (int v = 0; v < 65536; ++v)
            curve[c][std::size_t(v)] = 1.2f * std::sqrt(float(v) / 65535.0f) - 0.1f * float(c + 1);
        curve[c][777] = std::numeric_limits<float>::quiet_NaN();
        curve[c][4242] = -0.0f;
    }
    const auto effect = [&](MP_Color3f, const unsigned short* px) {
        return MP_Color3f{curve[0][px[0]], curve[1][px[1]], curve[2][px[2]]};
    };
    const Size size{1031, 7};
    std::vector<unsigned short> src = randomImage(size.width, size.height, 815u);
    src[3] = 777, src[7] = 4242, src[11] = 777;
    const GeometrySetter settings[] = {nullptr, softGeometry, manySoft};
    const float opacities[] = {1.0f, 0.5f, -0.25f};
    int methodsTabled = 0;
    for (GeometrySetter g : settings) {
        MP_Params p{};
        if (g) g(p, 4);
        ASSERT_EQ(MP_calcGeometrySets(size.width, size.height, 4, &p), MP_SUCCESS);
        for (int method = 0; method <= 69; ++method) {
            if (!MP_isChannelwiseMethod(method)) continue;
            if (!g) ++methodsTabled;
            for (float opacity : opacities) {
                SCOPED_TRACE(std::to_string(method) + " at " + std::to_string(opacity) + (g ? " with geometry" : ""));
                const MP_LayerBlend blend{method, opacity, p.geometry_needed};
                const float* const columns[3] = {curve[0].data(), curve[1].data(), curve[2].data()};
                MP_fillChannelBlendTables(tables, 0, 65536, columns, blend);
                std::vector<unsigned short> fast(src.size(), 1), ref(src.size(), 2);
                for (int y = 0; y < size.height; ++y) {
                    const std::size_t row = std::size_t(y) * size.width * 3;
                    MP_channelBlendRow(tables, &src[row], &fast[row], size.width, y, blend, &p);
                    reference::blendRow(&src[row], &ref[row], 0, size.width, y, blend, &p,
                                        [&](MP_Color3f b, int x) { return effect(b, &src[row + 3 * std::size_t(x)]); });
                }
                EXPECT_TRUE(fast == ref);
            }
        }
    }
    // No method, the per-channel formulas, the channel picks: the tables must take most methods.
    EXPECT_GE(methodsTabled, 36);
}

// The light/shadow operator with limits most pixels reach, with the colour map's luminance weights (the
// variant word) and, through its precalculated entry, without the limits: paths the default records hardly
// or never take.
TEST(ReferenceEquality, LightShadowVariants)
{
    ensureOperators();
    struct Case {
        const char* what;
        int variant;
        bool precalculated;
        float opacity;
        bool geometry;
    };
    const Case cases[] = {{"no colour map", 0, false, 100.0f, false},
                          {"colour map", 0x100, false, 100.0f, false},
                          {"colour map at opacity 50", 0x100, false, 50.0f, false},
                          {"neutral colour map with geometry", 0x1000, false, 100.0f, true},
                          {"precalculated, no limits", 0, true, 100.0f, false},
                          {"precalculated with a colour map", 0x100, true, 100.0f, false},
                          {"precalculated at opacity 50", 0x100, true, 50.0f, true}};
    std::uint32_t seed = 5151u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            MP_Params p{};
            p.loopstep = 1;
            MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
            // A low highlight limit (0.55) and a high shadow limit (0.3): many pixels of a random image meet one.
            const float sliders[4] = {0.1f, 0.6f, 0.6f, 0.25f};
            for (int k = 0; k < 4; ++k) p.p[k][0] = sliders[k];
            p.p[4][1] = c.opacity;
            if (c.geometry) softGeometry(p, 5);
            MP_Params pRef = p;
            const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
            std::vector<unsigned short> inFast = src, inRef = src, dstFast = start, dstRef = start;
            // The precalculated entry takes the caller's colour map; a smooth one, not the identity weights.
            std::vector<unsigned short> map(src.size()), spare(src.size());
            for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<unsigned short>(8000 + (i * 37) % 6000);
            std::vector<unsigned short> mapFast = map, mapRef = map;
            MP_UI_SetVariantOptions(c.variant);
            int rcFast, rcRef;
            if (c.precalculated) {
                rcFast = MP_MT_calcPixelLightShadowPrecalc(size.width, size.height, inFast.data(), dstFast.data(), 6, 6,
                                                           &p, spare.data(), mapFast.data());
                rcRef = reference::MP_MT_calcPixelLightShadowPrecalc(size.width, size.height, inRef.data(),
                                                                     dstRef.data(), 6, 6, &pRef, spare.data(),
                                                                     mapRef.data());
            } else {
                rcFast = MP_MT_calcPixelLightShadow(size.width, size.height, inFast.data(), dstFast.data(), 6, 6, &p);
                rcRef = reference::ref_MP_calcPixelLightShadow(size.width, size.height, inRef.data(), dstRef.data(), 6,
                                                              6, &pRef);
            }
            MP_UI_SetVariantOptions(0);
            EXPECT_EQ(rcFast, MP_SUCCESS);
            EXPECT_EQ(rcFast, rcRef);
            EXPECT_TRUE(dstFast == dstRef) << "destination differs";
        }
    }
}

// The streak operators add every step of their streaks into integer sums, once all into shared sums, fire and
// smoke now each task into rows of its own: on pictures tall and wide enough for many chunks and for streaks
// that leave a chunk's margin, with straight and bent streaks, at several thread counts (and so chunk heights)
// against the shared form.
TEST(ReferenceEquality, StreakOperatorsForEveryThreadCount)
{
    ensureOperators();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Case {
        const char* key;
        const char* what;
        int row;   // -1: the list defaults as they are
        float value;
    };
    const Case cases[] = {{"MP_calcPixelKirlian", "defaults", -1, 0.0f},
                          {"MP_calcPixelKirlian", "bent by the random field", 6, 0.8f},
                          {"MP_calcPixelFire", "defaults", -1, 0.0f},
                          {"MP_calcPixelFire", "strong wind", 4, 0.95f},
                          {"MP_calcPixelSmoke", "defaults", -1, 0.0f}};
    const Size sizes[] = {{83, 157}, {151, 46}};
    std::uint32_t seed = 20261216u;
    testing::internal::CaptureStdout();   // the drivers' timing lines
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ", " + c.what);
        const MP_DriverFn fast = MP_GetDriver(c.key);
        ASSERT_NE(fast, nullptr);
        MP_DriverFn ref = nullptr;
        for (int k = 0; k < reference::kOperatorDriverCount; ++k)
            if (std::strcmp(reference::kOperatorDrivers[k].key, c.key) == 0) ref = reference::kOperatorDrivers[k].driver;
        ASSERT_NE(ref, nullptr);
        MP_Params base = recordOf(doc, c.key).params;
        base.previewscalingfactor = 0.5f;
        if (c.row >= 0) base.p[c.row][0] = c.value;
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
            MP_FrameSetThreadCount(1);
            MP_Params pRef = base;
            std::vector<unsigned short> inRef = src, dstRef = start;
            const int rcRef = ref(size.width, size.height, inRef.data(), dstRef.data(), 6, 6, &pRef);
            ASSERT_EQ(rcRef, MP_SUCCESS);
            EXPECT_TRUE(dstRef != start);
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE(std::to_string(threads) + " threads");
                MP_FrameSetThreadCount(threads);
                MP_Params p = base;
                std::vector<unsigned short> in = src, dst = start;
                EXPECT_EQ(fast(size.width, size.height, in.data(), dst.data(), 6, 6, &p), rcRef);
                EXPECT_TRUE(dst == dstRef) << "destination differs";
            }
        }
    }
    MP_FrameSetThreadCount(0);
    testing::internal::GetCapturedStdout();
}

// The chroma balance side by side against its pixel-by-pixel form: the fewest and most iterations, the
// strongest pull, and luminance weights that fail its denominator (all 0: every pixel keeps its source) or sum
// above 1 (the root's argument held at 0), on rows that fill no lane group evenly.
TEST(ReferenceEquality, ChromaBalanceAcrossItsIterationsAndWeights)
{
    ensureOperators();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Case {
        const char* what;
        float strength, iterations;
        float weights[3];
        float opacity;
    };
    const Case cases[] = {{"one iteration", 0.5f, 0.0f, {0.299f, 0.587f, 0.114f}, 100.0f},
                          {"twenty iterations, full strength", 1.0f, 1.0f, {0.299f, 0.587f, 0.114f}, 100.0f},
                          {"no luminance weights", 0.7f, 0.5f, {0.0f, 0.0f, 0.0f}, 100.0f},
                          {"weights above 1", 0.7f, 0.5f, {0.6f, 0.7f, 0.3f}, 100.0f},
                          {"blended at opacity 40", 0.8f, 0.7f, {0.299f, 0.587f, 0.114f}, 40.0f}};
    const MP_DriverFn fast = MP_GetDriver("MP_calcPixelBalanceChroma");
    ASSERT_NE(fast, nullptr);
    std::uint32_t seed = 3131u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = recordOf(doc, "MP_calcPixelBalanceChroma").params;
        p.p[0][0] = c.strength;
        p.p[1][0] = c.iterations;
        p.p[3][1] = c.opacity;
        p.lumr = c.weights[0];
        p.lumg = c.weights[1];
        p.lumb = c.weights[2];
        for (const Size& size : {Size{13, 5}, Size{97, 61}}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
            MP_Params pFast = p, pRef = p;
            std::vector<unsigned short> inFast = src, inRef = src, dstFast = start, dstRef = start;
            const int rcFast = fast(size.width, size.height, inFast.data(), dstFast.data(), 6, 6, &pFast);
            const int rcRef = reference::ref_MP_calcPixelBalanceChroma(size.width, size.height, inRef.data(),
                                                                      dstRef.data(), 6, 6, &pRef);
            EXPECT_EQ(rcFast, MP_SUCCESS);
            EXPECT_EQ(rcFast, rcRef);
            EXPECT_TRUE(dstFast == dstRef) << "destination differs";
            // In place, as the chain runs it.
            std::vector<unsigned short> inPlace = src;
            MP_Params pPlace = p;
            fast(size.width, size.height, inPlace.data(), inPlace.data(), 6, 6, &pPlace);
            EXPECT_TRUE(inPlace == dstRef) << "in place differs";
        }
    }
}

// The reference build's driver of `key`, or null.
MP_DriverFn referenceDriverOf(const char* key)
{
    for (int k = 0; k < reference::kOperatorDriverCount; ++k)
        if (std::strcmp(reference::kOperatorDrivers[k].key, key) == 0) return reference::kOperatorDrivers[k].driver;
    return nullptr;
}

// The window operators that sum neighbouring pixels side by side against their one-pixel-at-a-time forms, with
// the radius a run really has: rows of odd widths whose interior ends in a part group, a strip narrower than
// any group's window, the panorama wrap, a blend, and for the artefact removal its smallest and largest rings
// (the largest leaving only a few pixels whose rings stay inside the row); every vector level, 1, 3 and 8
// threads.
TEST(ReferenceEquality, WindowSumsSideBySideForEveryThreadCount)
{
    ensureOperators();
    const MP_VectorLevel limit = MP_GetVectorLevel();   // what the run started with
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Setting {
        int row;
        float value;
    };
    struct Case {
        const char* key;
        const char* what;
        Setting settings[2];
        float opacity;
        int width, height;
        int panorama;
    };
    const Case cases[] = {
        {"MP_calcPixelLocalContour", "radius 0.05", {{0, 0.05f}, {1, 0.9f}}, 100.0f, 257, 61, 0},
        {"MP_calcPixelLocalContour", "radius 0.02, narrow", {{0, 0.02f}, {1, 0.2f}}, 100.0f, 23, 70, 0},
        {"MP_calcPixelLocalContour", "panorama", {{0, 0.05f}, {1, 0.9f}}, 100.0f, 131, 47, 1},
        {"MP_calcPixelLocalContour", "blended", {{0, 0.05f}, {1, 0.9f}}, 40.0f, 131, 47, 0},
        {"MP_calcPixelColorContrast", "radius 0.05", {{0, 0.05f}, {1, 0.8f}}, 100.0f, 257, 61, 0},
        {"MP_calcPixelColorContrast", "radius 0.02, narrow", {{0, 0.02f}, {1, 0.1f}}, 100.0f, 23, 70, 0},
        {"MP_calcPixelColorContrast", "panorama", {{0, 0.05f}, {1, 0.8f}}, 100.0f, 131, 47, 1},
        {"MP_calcPixelChannelSmooth", "radius 0.05", {{0, 0.05f}, {1, 0.8f}}, 100.0f, 257, 61, 0},
        {"MP_calcPixelChannelSmooth", "radius 0.02, narrow", {{0, 0.02f}, {1, 0.5f}}, 100.0f, 23, 70, 0},
        {"MP_calcPixelChannelSmooth", "blended", {{0, 0.05f}, {1, 0.8f}}, 40.0f, 131, 47, 0},
        {"MP_calcPixelRemoveArtifacts", "defaults", {{0, 0.3f}, {1, 0.3f}}, 100.0f, 97, 61, 0},
        {"MP_calcPixelRemoveArtifacts", "smallest rings", {{0, 0.9f}, {1, 0.0f}}, 100.0f, 29, 33, 0},
        {"MP_calcPixelRemoveArtifacts", "largest rings", {{0, 0.1f}, {1, 1.0f}}, 100.0f, 1100, 9, 0},
        {"MP_calcPixelRemoveArtifacts", "blended", {{0, 0.5f}, {1, 0.5f}}, 40.0f, 131, 47, 0},
    };
    std::uint32_t seed = 20261217u;
    testing::internal::CaptureStdout();   // the drivers' timing lines
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ", " + c.what);
        const MP_DriverFn fast = MP_GetDriver(c.key);
        ASSERT_NE(fast, nullptr);
        const MP_DriverFn ref = referenceDriverOf(c.key);
        ASSERT_NE(ref, nullptr);
        const DefaultRecord record = recordOf(doc, c.key);
        ASSERT_GE(record.comboRow, 0);
        MP_Params base = record.params;
        for (const Setting& s : c.settings) base.p[s.row][0] = s.value;
        base.p[record.comboRow][1] = c.opacity;
        const int panorama = MP_UI_GetPanoramaMode();
        MP_UI_SetPanoramaMode(c.panorama);
        MP_completeKernelParams(c.key, c.width, c.height, &base, nullptr);
        const std::vector<unsigned short> src = randomImage(c.width, c.height, seed++);
        const std::vector<unsigned short> start = randomImage(c.width, c.height, seed++);
        MP_FrameSetThreadCount(1);
        MP_Params pRef = base;
        std::vector<unsigned short> inRef = src, dstRef = start;
        const int rcRef = ref(c.width, c.height, inRef.data(), dstRef.data(), 6, 6, &pRef);
        EXPECT_EQ(rcRef, MP_SUCCESS);
        EXPECT_TRUE(dstRef != src) << "the operator changed nothing";
        // In place, as the chain runs it (the artefact removal cleans what dst holds, so this is a run of its own).
        MP_Params pRefPlace = base;
        std::vector<unsigned short> refInPlace = src;
        ASSERT_EQ(ref(c.width, c.height, refInPlace.data(), refInPlace.data(), 6, 6, &pRefPlace), MP_SUCCESS);
        for (const MP_VectorLevel level : kVectorLevels) {
            MP_SetVectorLevelLimit(level);
            if (MP_GetVectorLevel() != level) continue;
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE("vector level " + std::to_string(int(level)) + ", " + std::to_string(threads) +
                             " threads");
                MP_FrameSetThreadCount(threads);
                MP_Params p = base;
                std::vector<unsigned short> in = src, dst = start;
                EXPECT_EQ(fast(c.width, c.height, in.data(), dst.data(), 6, 6, &p), rcRef);
                EXPECT_TRUE(dst == dstRef) << "destination differs";
                MP_Params pPlace = base;
                std::vector<unsigned short> inPlace = src;
                fast(c.width, c.height, inPlace.data(), inPlace.data(), 6, 6, &pPlace);
                EXPECT_TRUE(inPlace == refInPlace) << "in place differs";
            }
        }
        MP_SetVectorLevelLimit(limit);
        MP_UI_SetPanoramaMode(panorama);
    }
    MP_FrameSetThreadCount(0);
    testing::internal::GetCapturedStdout();
}

}   // namespace

// Operators whose passes were cut into bands or lanes since their reference form: at 1, 3 and 8 threads
// against the reference run on one thread, on sizes that divide into no band or lane group evenly, a single
// pixel, a strip and images smaller than the operators' stamps and windows, plain, blended and in place.
TEST(ReferenceEquality, BandedOperatorsForEveryThreadCount)
{
    ensureOperators();
    const QDomDocument doc = oplist::operatorList();
    ASSERT_FALSE(doc.isNull());
    struct Setting {
        int row, column;
        float value;
    };
    struct Case {
        const char* key;
        const char* what;
        float previewScale;
        std::vector<Setting> settings;
        bool completed = false;   // radius, step and walk widths as the kernel runner completes them
    };
    const Case cases[] = {
        {"MP_calcPixelAnalogGrain", "list defaults on the preview", 0.204f, {}},
        {"MP_calcPixelAnalogGrain", "largest grain, full strength", 1.0f, {{1, 0, 1.0f}, {2, 0, 1.0f}}},
        {"MP_calcPixelAnalogGrain", "fine grain, tinted, blended at 40 %", 1.0f,
         {{2, 0, 0.0f}, {5, 2, 0.2f}, {5, 3, 0.9f}, {5, 4, 0.5f}, {6, 1, 40.0f}}},
        {"MP_calcPixelImageBloom", "list defaults, completed", 0.1f, {}, true},
        {"MP_calcPixelImageBloom", "small radius, strong, blended at 40 %", 0.1f,
         {{0, 0, 0.1f}, {1, 0, 0.9f}, {4, 1, 40.0f}}, true},
    };
    const Size sizes[] = {{1, 1}, {5, 3}, {83, 157}, {151, 46}, {1031, 7}};
    std::uint32_t seed = 20261217u;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ", " + c.what);
        const MP_DriverFn fast = MP_GetDriver(c.key);
        const MP_DriverFn ref = referenceDriverOf(c.key);
        ASSERT_NE(fast, nullptr);
        ASSERT_NE(ref, nullptr);
        MP_Params base = recordOf(doc, c.key).params;
        base.previewscalingfactor = c.previewScale;
        for (const Setting& s : c.settings) base.p[s.row][s.column] = s.value;
        const MP_Params listed = base;
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            base = listed;
            if (c.completed) MP_completeKernelParams(c.key, size.width, size.height, &base, nullptr);
            const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
            const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
            MP_FrameSetThreadCount(1);
            MP_Params pRef = base;
            std::vector<unsigned short> inRef = src, dstRef = start;
            ASSERT_EQ(ref(size.width, size.height, inRef.data(), dstRef.data(), 6, 6, &pRef), MP_SUCCESS);
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE(std::to_string(threads) + " threads");
                MP_FrameSetThreadCount(threads);
                MP_Params p = base;
                std::vector<unsigned short> in = src, dst = start;
                EXPECT_EQ(fast(size.width, size.height, in.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
                EXPECT_TRUE(dst == dstRef) << "destination differs";
                EXPECT_TRUE(in == src) << "source changed";
                // In place, as the chain runs it: a pass that reads a pixel after writing it shows here.
                MP_Params pPlace = base;
                std::vector<unsigned short> inPlace = src, refPlace = src;
                MP_Params pRefPlace = base;
                MP_FrameSetThreadCount(1);
                ref(size.width, size.height, refPlace.data(), refPlace.data(), 6, 6, &pRefPlace);
                MP_FrameSetThreadCount(threads);
                fast(size.width, size.height, inPlace.data(), inPlace.data(), 6, 6, &pPlace);
                EXPECT_TRUE(inPlace == refPlace) << "in place differs";
            }
        }
    }
    MP_FrameSetThreadCount(0);
}
