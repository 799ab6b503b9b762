// The colour module's layer pass converts the selected pixels of a block together, through the vector row
// conversions. Against its per-pixel form (tests/reference), byte for byte: layers that select nothing, part of
// the picture or all of it, moves that wrap the hue, reach hue 1, clamp, or carry a NaN, as first and as later
// layer, in place and into another buffer, at sizes around the block width, with each vector build the processor
// can run and with several thread counts (the rows are dealt out among the threads).

#include "engine_test_support.h"
#include "vector_level_equality.h"
#include "reference/cm_layer_reference.h"

#include "cm_effects.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Layer {
    const char* what;
    float hueFrom, hueTo, satFrom, satTo, value, softness;
    int invert;
    MP_CMLayerMoves moves;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const Layer kLayers[] = {
    {"reds to green, soft", 0.95f, 0.05f, 0.8f, 1.0f, 1.0f, 0.5f, 0, {1.0f / 3.0f, 0.0f, 0.0f, 1.0f, 1.0f}},
    {"hue wraps upward, contrasts up", 0.3f, 0.7f, 0.2f, 0.9f, 0.4f, 0.8f, 0, {0.45f, 0.1f, -0.2f, 1.8f, 1.6f}},
    {"hue wraps downward, contrasts down", 0.6f, 0.2f, 0.1f, 0.7f, 0.0f, 1.0f, 1, {-0.7f, -0.3f, 0.3f, 0.3f, 0.4f}},
    {"everything, hue reaching 1", 0.2f, 0.4f, 0.9f, 0.2f, 0.5f, 0.0f, 1, {0.5f, 0.0f, 0.0f, 1.0f, 1.0f}},
    {"nothing", 0.2f, 0.4f, 0.9f, 0.2f, 0.5f, 0.0f, 0, {0.2f, 0.0f, 0.0f, 1.0f, 1.0f}},
    {"NaN hue shift", 0.95f, 0.05f, 0.3f, 1.0f, 0.2f, 0.6f, 1, {kNaN, 0.05f, -0.05f, 1.0f, 1.0f}},
};

struct Size {
    int width, height;
};
// One pixel, one block less one, one block, one block and one, a wide strip.
const Size kSizes[] = {{1, 1}, {63, 5}, {64, 3}, {65, 4}, {1031, 7}};

std::vector<unsigned short> randomImage(int width, int height, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> img(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const unsigned kind = random() % 6;
        for (int c = 0; c < 3; ++c) img[i + c] = static_cast<unsigned short>(random() & 0xFFFF);
        if (kind == 0) img[i + 1] = img[i + 2] = img[i];   // greys, black and white among them
        if (kind == 1) img[i + static_cast<std::size_t>(random() % 3)] = 0;
        if (kind == 2) img[i + static_cast<std::size_t>(random() % 3)] = 65535;
    }
    if (!img.empty()) img[0] = img[1] = img[2] = 0;
    return img;
}

// The pass takes its thread count from the engine's set-up: the engine is started again with another count
// for the life of the object, and with the previous one afterwards.
class EngineThreads
{
public:
    explicit EngineThreads(int threads) : m_path(MP_UI_GetTexturesPath()), m_saved(MP_UI_GetIdealThreadCount())
    {
        Start(threads);
    }
    ~EngineThreads() { Start(m_saved); }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

private:
    void Start(int threads)
    {
        testing::internal::CaptureStdout();
        MP_UI_Init(m_path.c_str(), threads);
        testing::internal::GetCapturedStdout();
        // The start empties the geometry tables; other tests of the process expect them grown.
        static MP_Params empty{};
        MP_calcGeometrySets(1024, 1024, 0, &empty);
    }
    std::string m_path;
    int m_saved;
};

class ColourModuleEquality : public VectorLevelEquality {};

TEST_P(ColourModuleEquality, LayerPassEqualsThePerPixelForm)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    std::uint32_t seed = 20261216u;
    for (const Layer& l : kLayers) {
        SCOPED_TRACE(l.what);
        MP_CM_CreateFalloffTable(l.value);
        MP_CM_CreateRGBTable(l.hueFrom, l.hueTo, l.satFrom, l.satTo, l.value, l.softness, l.invert);
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            for (const bool first : {true, false}) {
                for (const bool inPlace : {false, true}) {
                    SCOPED_TRACE(std::string(first ? "first layer" : "later layer") +
                                 (inPlace ? ", in place" : ", into another buffer"));
                    const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
                    const std::vector<unsigned short> start = randomImage(size.width, size.height, seed++);
                    std::vector<unsigned short> dstFast = inPlace ? src : start, dstRef = dstFast;
                    const unsigned short* inFast = inPlace ? dstFast.data() : src.data();
                    const unsigned short* inRef = inPlace ? dstRef.data() : src.data();
                    ASSERT_EQ(MP_CM_CalcCMLayer(inFast, dstFast.data(), size.width, size.height, l.moves, first),
                              MP_SUCCESS);
                    reference::ref_MP_CM_CalcCMLayer(inRef, dstRef.data(), size.width, size.height, l.moves, first);
                    EXPECT_TRUE(dstFast == dstRef) << "destination differs";
                }
            }
        }
    }
}

// A block's rows on one thread, on three (rows dealt out unevenly) and on more threads than the image has rows.
TEST_P(ColourModuleEquality, LayerPassIsTheSameOnAnyThreadCount)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    std::uint32_t seed = 7u;
    for (const int threads : {1, 3, 9}) {
        EngineThreads engine(threads);
        SCOPED_TRACE(std::to_string(threads) + " threads");
        for (const Layer& l : kLayers) {
            SCOPED_TRACE(l.what);
            MP_CM_CreateFalloffTable(l.value);
            MP_CM_CreateRGBTable(l.hueFrom, l.hueTo, l.satFrom, l.satTo, l.value, l.softness, l.invert);
            for (const bool first : {true, false}) {
                const Size size{131, 5};
                const std::vector<unsigned short> src = randomImage(size.width, size.height, seed++);
                std::vector<unsigned short> dstFast = randomImage(size.width, size.height, seed++), dstRef = dstFast;
                ASSERT_EQ(MP_CM_CalcCMLayer(src.data(), dstFast.data(), size.width, size.height, l.moves, first),
                          MP_SUCCESS);
                reference::ref_MP_CM_CalcCMLayer(src.data(), dstRef.data(), size.width, size.height, l.moves, first);
                EXPECT_TRUE(dstFast == dstRef) << (first ? "first layer" : "later layer") << ": destination differs";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ColourModuleEquality, ::testing::ValuesIn(kEveryVectorLevel), VectorLevelName);

}   // namespace
