// The colour point operators (greyscale, colour filter, colour intensity, tint, red eyes) run their rows in
// vector blocks. Against their previous per-pixel form (tests/reference), byte for byte: on settings away
// from the defaults (so every branch of the per-pixel form is taken somewhere), at sizes around the block
// width, in place and into another buffer, in every blending situation, with each vector build of the rows
// the processor can run.

#include "engine_test_support.h"
#include "vector_level_equality.h"
#include "reference/reference_operators.h"

#include "colour_ops_rows.h"
#include "mp_params.h"
#include "mp_state.h"
#include "vector_level.h"
#include "tonal/colour_ops.h"
#include "tonal/tint_redeye.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

struct Operator {
    const char* name;
    Driver product;
    Driver reference;
    int comboRow;
    int splineRow;   // -1: none
};

const Operator kGreyscale{"greyscale", MP_MT_calcPixelGreyscale, reference::ref_MP_calcPixelGreyscale, 6, -1};
const Operator kFilter{"colour filter", MP_MT_calcPixelColorFilter, reference::ref_MP_calcPixelColorFilter, 3, -1};
const Operator kIntensity{"colour intensity", MP_MT_calcPixelColorIntensity,
                          reference::ref_MP_calcPixelColorIntensity, 2, 1};
const Operator kTint{"tint", MP_MT_calcPixelColorTint, reference::ref_MP_calcPixelColorTint, 2, 1};
const Operator kRedEyes{"red eyes", MP_MT_calcPixelRedEyes, reference::ref_MP_calcPixelRedEyes, 1, -1};

struct Setting {
    const Operator* op;
    const char* what;
    float rows[6];                     // p[k][0] of the first rows
    float lumr, lumg, lumb;            // luminance weights of the record
};

const Setting kSettings[] = {
    {&kGreyscale, "unequal hue weights", {0.1f, 0.9f, 0.3f, 0.7f, 0.0f, 1.0f}, 0.3333f, 0.3334f, 0.3333f},
    {&kGreyscale, "negative and large hue weights", {-0.4f, 2.5f, 0.5f, -1.0f, 1.5f, 0.25f}, 0.3333f, 0.3334f,
     0.3333f},
    {&kFilter, "orange filter, part decoloured", {0.08f, 0.35f, 0.4f}, 0.3333f, 0.3334f, 0.3333f},
    {&kFilter, "strong filter: negative weights", {0.61f, 0.9f, 0.0f}, 0.3333f, 0.3334f, 0.3333f},
    {&kFilter, "no filter colour, full grey", {0.5f, 0.25f, 1.0f}, 0.3333f, 0.3334f, 0.3333f},
    {&kIntensity, "weak curve", {0.2f}, 0.3f, 0.59f, 0.11f},
    {&kIntensity, "strong curve", {0.95f}, 0.3333f, 0.3334f, 0.3333f},
    {&kTint, "strong bleaching", {0.6f}, 0.3f, 0.59f, 0.11f},
    {&kTint, "weights beyond the 32-bit sums", {0.3f}, 1.0f, -1.0f, 0.0f},
    {&kTint, "weights summing above 1", {0.2f}, 0.9f, 0.8f, 0.2f},
    {&kTint, "a negative weight", {0.45f}, 0.9f, -0.5f, 0.4f},
    {&kTint, "weights far beyond 1", {0.2f}, 1.5f, 1.5f, 1.2f},
    {&kRedEyes, "no correction", {0.0f}, 0.3333f, 0.3334f, 0.3333f},
    {&kRedEyes, "half correction", {0.5f}, 0.3333f, 0.3334f, 0.3333f},
    {&kRedEyes, "full correction (threshold 0)", {1.0f}, 0.3333f, 0.3334f, 0.3333f},
};

struct Situation {
    const char* what;
    float method, opacity;
    bool geometry, soft;
};
const Situation kSituations[] = {
    {"plain", 0.0f, 100.0f, false, false},
    {"opacity 50", 0.0f, 50.0f, false, false},
    {"soft geometry set", 0.0f, 100.0f, true, true},
    {"hard geometry set at opacity 30, layer method 13", 13.0f, 30.0f, true, false},
    {"HSL method 63", 63.0f, 100.0f, false, false},
};

struct Size {
    int width, height;
};
// One pixel, one block less one, one block, one block and one, a wide strip of few rows.
const Size kSizes[] = {{1, 1}, {63, 5}, {64, 3}, {65, 4}, {1031, 7}};

std::vector<unsigned short> randomImage(int width, int height, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> img(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const unsigned kind = random() % 8;
        for (int c = 0; c < 3; ++c) img[i + c] = static_cast<unsigned short>(random() & 0xFFFF);
        if (kind == 0) img[i + 1] = img[i + 2] = img[i];   // grey, black and white among them
        if (kind == 1) img[i + static_cast<std::size_t>(random() % 3)] = 0;
        if (kind == 2) img[i + static_cast<std::size_t>(random() % 3)] = 65535;
        if (kind == 3) img[i + 1] = img[i + 2] = static_cast<unsigned short>(random() & 0x3FF);   // red eyes
    }
    if (!img.empty()) img[0] = img[1] = img[2] = 0;   // black has no hue
    return img;
}

MP_Params recordFor(const Setting& s, const Situation& sit)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.previewscalingfactor = 1.0f;
    p.lumr = s.lumr;
    p.lumg = s.lumg;
    p.lumb = s.lumb;
    const int rows = s.op->splineRow >= 0 ? s.op->splineRow : s.op->comboRow;
    for (int k = 0; k < rows && k < 6; ++k) p.p[k][0] = s.rows[k];
    if (s.op->splineRow >= 0) {   // a bent masking curve
        for (int i = 0; i < 6; ++i) {
            p.p[s.op->splineRow][2 * i] = 0.2f * float(i);
            p.p[s.op->splineRow][2 * i + 1] = 0.2f * float(i) * (1.4f - 0.08f * float(i));
        }
    }
    p.p[s.op->comboRow][0] = sit.method;
    p.p[s.op->comboRow][1] = sit.opacity;
    if (sit.geometry) {
        const float soft[8] = {1.0f, 0.35f, 0.4f, 0.2f, 0.5f, 0.8f, 0.4f, 0.45f};
        const float hard[8] = {1.0f, 0.3f, 0.25f, 1.0f, 1.0f, 1.0f, 0.6f, 0.4f};
        const float cut[8] = {2.0f, 0.15f, 0.2f, 0.3f, 0.0f, 0.7f, 0.5f, 0.5f};   // a subtractive set inside
        std::memcpy(&p.p[s.op->comboRow + 1][0], sit.soft ? soft : hard, sizeof soft);
        std::memcpy(&p.p[s.op->comboRow + 1][8], cut, sizeof cut);
    }
    return p;
}

class ColourRowsEquality : public VectorLevelEquality {};

TEST_P(ColourRowsEquality, EqualsThePerPixelForm)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    ASSERT_EQ(MP_GetVectorLevel(), GetParam());
    std::uint32_t seed = 20261215u;
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(std::string(s.op->name) + ", " + s.what);
        for (const Situation& sit : kSituations) {
            SCOPED_TRACE(sit.what);
            for (const Size& size : kSizes) {
                SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
                for (const bool inPlace : {false, true}) {
                    SCOPED_TRACE(inPlace ? "in place" : "into another buffer");
                    const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
                    const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
                    std::vector<unsigned short> srcFast = src, srcRef = src;
                    std::vector<unsigned short> dstFast = inPlace ? src : start, dstRef = dstFast;
                    MP_Params pFast = recordFor(s, sit), pRef = pFast;
                    unsigned short* inFast = inPlace ? dstFast.data() : srcFast.data();
                    unsigned short* inRef = inPlace ? dstRef.data() : srcRef.data();
                    const int rcFast = s.op->product(size.width, size.height, inFast, dstFast.data(), 6, 6, &pFast);
                    const int rcRef = s.op->reference(size.width, size.height, inRef, dstRef.data(), 6, 6, &pRef);
                    ASSERT_EQ(rcFast, rcRef);
                    ASSERT_EQ(rcFast, MP_SUCCESS);
                    EXPECT_TRUE(dstFast == dstRef) << "destination differs";
                    EXPECT_TRUE(srcFast == srcRef) << "source differs";
                }
            }
        }
    }
}

// Every 16-bit value in every channel (pixel i holds i, i and 65535 - i): each value's way through the blended
// forms, the round trip of a channel the effect leaves alone included (its float lies within ulps of a step of
// the 16-bit scale). The random images cover a few thousand values per case.
TEST_P(ColourRowsEquality, EveryValueThroughTheBlendedForms)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    const int width = 256, height = 256;
    std::vector<unsigned short> src(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < src.size() / 3; ++i) {
        src[3 * i] = src[3 * i + 1] = static_cast<unsigned short>(i);
        src[3 * i + 2] = static_cast<unsigned short>(65535 - i);
    }
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(std::string(s.op->name) + ", " + s.what);
        for (const Situation& sit : kSituations) {
            SCOPED_TRACE(sit.what);
            std::vector<unsigned short> inFast = src, inRef = src, dstFast(src.size(), 1), dstRef(src.size(), 1);
            MP_Params pFast = recordFor(s, sit), pRef = pFast;
            ASSERT_EQ(s.op->product(width, height, inFast.data(), dstFast.data(), 6, 6, &pFast), MP_SUCCESS);
            ASSERT_EQ(s.op->reference(width, height, inRef.data(), dstRef.data(), 6, 6, &pRef), MP_SUCCESS);
            EXPECT_TRUE(dstFast == dstRef) << "destination differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ColourRowsEquality, ::testing::ValuesIn(kEveryVectorLevel), VectorLevelName);

}   // namespace
