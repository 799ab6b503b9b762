// Hostile record values: not a number, infinities, huge values and a value just past a slider's end, in every
// row in turn and in all rows at once, for every key of the dispatch table. Each run ends (a watchdog ends
// the process if one does not: a hang, not a speed check), and either succeeds with a picture that owes
// nothing to uninitialised memory or fails with a code and leaves the destination untouched.

#include "operator_sweep.h"

#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kShards = 8;
constexpr int kAllRows = -1;

const float kHostile[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          1.0e30f,
                          -1.0e30f,
                          4.29e6f,
                          5.0f};

// Values that can make a driver skip a loop or a pass (a count that comes out 0 or negative), leaving memory it
// then reads unwritten; the large finite ones ask for more work instead.
bool skipsWork(float value)
{
    return !std::isfinite(value) || std::fabs(value) >= 1.0e30f;
}

std::string describe(const std::string& key, int row, float value)
{
    return key + (row == kAllRows ? std::string(", every row") : ", row " + std::to_string(row)) + " = " +
           std::to_string(value);
}

// The key's default record with `value` in the first twelve entries of `row` (or of every row): the values of
// a slider, position, line, curve, colour or combo, and the first sets of a geometry row.
std::unique_ptr<MP_Params> hostileRecord(const std::string& key, int row, float value)
{
    auto p = sweep::DefaultRecord(key);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        if (row == kAllRows || r == row)
            for (int k = 0; k < 12; ++k) p->p[r][k] = value;
    return p;
}

struct Result {
    int code;
    sweep::Image picture;
};

// One run in place, as the chain runs every operator, the scratch block and fresh allocations filled with
// `poison`.
Result run(sweep::Watchdog& watchdog, const std::string& key, const MP_Params& record, const sweep::Image& photo,
           int width, int height, int poison, const std::string& what)
{
    sweep::Image img = photo;
    MP_ClearBuffer();
    MP_TestPoisonAllocations(poison);
    MP_ResetRandomSeeds();
    watchdog.begin(what);
    const int code = sweep::RunKey(key, record, img.data(), img.data(), width, height);
    watchdog.done();
    MP_TestPoisonAllocations(-1);
    if (code != MP_SUCCESS) EXPECT_TRUE(img == photo) << what << ": failed with " << code << " and wrote";
    return {code, img};
}

// Runs every hostile case of `keys` on a width x height photo; with `poisonCheck` every successful run with a
// value that may skip work is repeated with other bytes in fresh memory and must give the same picture.
void sweepKeys(const std::vector<std::string>& keys, int width, int height, bool poisonCheck)
{
    sweep::Watchdog watchdog;
    const sweep::Image photo = sweep::PhotoFixture(width, height, 6101u);
    for (const std::string& key : keys) {
        const int listed = sweep::ListRowCount(key);
        std::vector<int> rows;
        for (int r = 0; r < (listed > 0 ? listed : MP_MAX_PARAMETER); ++r) rows.push_back(r);
        rows.push_back(kAllRows);
        for (const int row : rows)
            for (const float value : kHostile) {
                const std::string what = describe(key, row, value);
                const auto record = hostileRecord(key, row, value);
                const Result first = run(watchdog, key, *record, photo, width, height, 0x3C, what);
                if (poisonCheck && first.code == MP_SUCCESS && skipsWork(value)) {
                    const Result second = run(watchdog, key, *record, photo, width, height, 0xC3, what);
                    EXPECT_EQ(second.code, first.code) << what;
                    EXPECT_TRUE(second.picture == first.picture) << what << ": the picture reads uninitialised memory";
                }
            }
    }
}

class HostileValues : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        sweep::EnsureSweepEngine();
        sweep::InstallSweepTextures();
        // Two bands: the pictures are tiny, and thousands of runs would spend more on starting tasks than on
        // pixels. Results do not depend on the count.
        MP_FrameSetThreadCount(2);
    }
    opkit::SettingsGuard guard;
};

TEST_P(HostileValues, EveryRunEndsWithAPictureOrAFailure)
{
    sweepKeys(sweep::ShardKeys(GetParam(), kShards), 47, 31, true);
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileValues, ::testing::Range(0, kShards));

// A row that sets a loop count, a radius or a step is read limited to its slider's range: a value past an end
// gives the very picture of that end (and so no more work). Rows as the list names them.
struct PastTheEnd {
    const char* key;
    std::vector<int> rows;   // every row given gets the value, the reference gets `end` there
    float value, end;
    int width, height;
};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const PastTheEnd kPastTheEnd[] = {
    // "Iterationen": 5 + 6 x slider iterations; not a number, or below the range, runs the first five.
    {"MP_calcPixelAutoRGBTransform", {1}, 4.29e6f, 1.0f, 97, 61},
    {"MP_calcPixelAutoRGBTransform", {1}, kInf, 1.0f, 97, 61},
    {"MP_calcPixelAutoRGBTransform", {1}, kNaN, 0.0f, 97, 61},
    {"MP_calcPixelAutoRGBTransform", {1}, -1.0e30f, 0.0f, 97, 61},
    {"MP_calcPixelAutoRGBTransform", {0}, 5.0f, 1.0f, 97, 61},
    // Passes (absolute): at most 500, each of radius total / passes.
    {"MP_calcPixelHDRlinBlurHorVer", {0, 1}, 1.0e30f, 500.0f, 97, 61},
    {"MP_calcPixelHDRlinBlurHorVer", {0, 1}, 4.29e6f, 500.0f, 97, 61},
    // Length, radius, expansion, fluctuation and attraction of the ornament; radius also on a photograph.
    {"MP_calcPixelOrnament", {0, 2}, 5.0f, 1.0f, 97, 61},
    {"MP_calcPixelOrnament", {4, 5}, 4.29e6f, 1.0f, 97, 61},
    {"MP_calcPixelOrnament", {1}, 5.0f, 1.0f, 1224, 816},
    // "Schärfe" of the iterative denoise: each step's strength.
    {"MP_calcPixelDeNoiseIterative", {2}, 4.29e6f, 1.0f, 97, 61},
    // Radius sliders read by the run entry's kernel widths and by the drivers themselves.
    {"MP_calcPixelDeNoiseVariance", {0}, 5.0f, 1.0f, 97, 61},
    {"MP_calcPixelChromaticAberration", {0}, 4.29e6f, 1.0f, 97, 61},
    {"MP_calcPixelLocalContrast", {0}, kInf, 1.0f, 97, 61},
};

TEST(HostileValuesPastTheEnd, GiveThePictureOfTheEnd)
{
    sweep::EnsureSweepEngine();
    opkit::SettingsGuard guard;
    sweep::Watchdog watchdog;
    for (const PastTheEnd& c : kPastTheEnd) {
        const std::string what = std::string(c.key) + " row " + std::to_string(c.rows.front()) + " = " +
                                 std::to_string(c.value) + " on " + std::to_string(c.width) + " x " +
                                 std::to_string(c.height);
        SCOPED_TRACE(what);
        const sweep::Image photo = sweep::PhotoFixture(c.width, c.height, 6102u);
        auto hostile = sweep::DefaultRecord(c.key), end = sweep::DefaultRecord(c.key);
        for (const int row : c.rows) {
            hostile->p[row][0] = c.value;
            end->p[row][0] = c.end;
        }
        sweep::Image atTheEnd = photo, past = photo;
        MP_ResetRandomSeeds();
        watchdog.begin(what + ", at the end");
        ASSERT_EQ(sweep::RunKey(c.key, *end, atTheEnd.data(), atTheEnd.data(), c.width, c.height), MP_SUCCESS);
        MP_ResetRandomSeeds();
        watchdog.begin(what);
        EXPECT_EQ(sweep::RunKey(c.key, *hostile, past.data(), past.data(), c.width, c.height), MP_SUCCESS);
        watchdog.done();
        EXPECT_NE(atTheEnd, photo) << "the fixture shows nothing";
        EXPECT_TRUE(past == atTheEnd) << "the value past the end is not read as the end";
    }
}

}   // namespace
