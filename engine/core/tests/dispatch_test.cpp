/*
 * Tests the kernel dispatch table and its driver slots: a fixed list of 298 keys, each with a
 * family and a slot for a driver function. MP_UI_CalcKernelCPU runs the driver of every key that
 * begins with the requested key, in table order, and returns the last driver's result, or
 * MP_SUCCESS when no key matched. The DispatchSlots fixture saves all slots and the log flag.
 * Tests fill the slots with recordingDriver instances that log their arguments into g_calls and
 * return g_results, and TearDown puts the saved drivers back. Registration accepts only complete
 * keys, and registrars run once whether they are added before or after MP_RunDriverRegistrars.
 */
#include "dispatch.h"

#include "mp_state.h"
#include "mp_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Must equal MP_GetKernelKeyCount(); SetUp asserts this before reading any slot, since the saved
// and recording arrays are sized by it.
constexpr int kKeyCount = 298;

// What one recording driver saw when it ran.
struct DriverCall {
    int entry;
    int width, height;
    unsigned short* src;
    unsigned short* dst;
    int srcBytesPerPixel, dstBytesPerPixel;
    MP_Params* params;
    // A copy of the global MP_DriverProgressContext taken at call time, showing the step, offset
    // and scale the dispatcher stored before calling the driver.
    MP_DriverProgress progress;   // the context as the driver found it
};

// Shared by every recordingDriver instance; tests clear it before each dispatch they inspect.
std::vector<DriverCall> g_calls;
// Slot i's driver returns element i; fillEverySlot sets it to 1000 + i, so a result names the
// entry that produced it.
std::array<int, kKeyCount> g_results{};   // what each entry's driver returns

// One distinct driver per entry, so a call tells which slot ran. Each marks dst so a run shows in it.
template <int I>
int recordingDriver(int width, int height, unsigned short* src, unsigned short* dst, int srcBpp, int dstBpp,
                    MP_Params* params)
{
    // The progress context is read here, inside the driver, so the record shows what was stored
    // before this call.
    g_calls.push_back({I, width, height, src, dst, srcBpp, dstBpp, params, MP_DriverProgressContext});
    // Writes I + 1, which is never 7, so dst[0] still holding 7 shows that no driver ran.
    dst[0] = static_cast<unsigned short>(I + 1);
    return g_results[I];
}

// Expands the index pack into one distinct function per entry, so a log record names the slot that
// ran.
template <int... I>
std::array<MP_DriverFn, sizeof...(I)> makeRecordingDrivers(std::integer_sequence<int, I...>)
{
    return {&recordingDriver<I>...};
}
// Element i is recordingDriver<i>, built once at static initialisation.
const std::array<MP_DriverFn, kKeyCount> kRecordingDrivers =
    makeRecordingDrivers(std::make_integer_sequence<int, kKeyCount>{});

// Entry indices of the logged calls in call order, for comparing with a case's expected list.
std::vector<int> entriesRun()
{
    std::vector<int> entries;
    for (const DriverCall& call : g_calls) entries.push_back(call.entry);
    return entries;
}

// Inclusive at both ends: range(18, 31) yields 14 values.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

// Saves every slot and the log flag, and puts them back, so the families' drivers (when a test program
// links them) are there again for the next test.
class DispatchSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The saved array holds kKeyCount drivers, so a table of another size would leave slots
        // unsaved or read past it.
        ASSERT_EQ(MP_GetKernelKeyCount(), kKeyCount);
        // Slots are read by key through MP_GetKernelKey, the same way TearDown writes them back.
        for (int i = 0; i < kKeyCount; ++i) m_saved[i] = MP_GetDriver(MP_GetKernelKey(i));
        m_logOutput = MP_UI_GetLogOutput();
        g_calls.clear();
    }
    void TearDown() override
    {
        // Restores whatever was registered before the test, including nullptr for slots that were
        // empty.
        for (int i = 0; i < kKeyCount; ++i) MP_RegisterDriver(MP_GetKernelKey(i), m_saved[i]);
        MP_UI_SetLogOutput(m_logOutput);
        g_calls.clear();
    }
    // ASSERT_TRUE inside this void helper only returns from the helper on failure; the calling
    // test carries on.
    static void fillEverySlot()
    {
        for (int i = 0; i < kKeyCount; ++i) {
            // Every table key is complete, so each registration is expected to succeed.
            ASSERT_TRUE(MP_RegisterDriver(MP_GetKernelKey(i), kRecordingDrivers[i]));
            // 1000 + i gives every entry a distinct result, so the value returned by a dispatch
            // identifies the last entry run.
            g_results[i] = 1000 + i;
        }
    }

private:
    std::array<MP_DriverFn, kKeyCount> m_saved{};
    int m_logOutput = 0;
};

// Besides pinning keys at fixed positions, this checks that no key begins another key. That lets a
// complete key run only its own driver, while a shorter key runs several.
TEST(DispatchTable, HoldsTheKeysInOrderEachOnceAndNoneALeadingPartOfAnother)
{
    ASSERT_EQ(MP_GetKernelKeyCount(), 298);
    EXPECT_STREQ(MP_GetKernelKey(0), "MP_calcPixelCombinedPrePass");
    EXPECT_STREQ(MP_GetKernelKey(63), "MP_calcPixelbwpoint");
    EXPECT_STREQ(MP_GetKernelKey(160), "MP_calcPixelGreyscale");
    EXPECT_STREQ(MP_GetKernelKey(233), "MP_calcPixelTessaro");
    EXPECT_STREQ(MP_GetKernelKey(297), "MP_calcPixelHDRlinBlurHorVer");
    EXPECT_EQ(MP_GetKernelKey(-1), nullptr);
    EXPECT_EQ(MP_GetKernelKey(298), nullptr);

    std::set<std::string> seen;
    for (int i = 0; i < 298; ++i) {
        const std::string key = MP_GetKernelKey(i);
        SCOPED_TRACE(key);
        // rfind(prefix, 0) == 0 is a starts-with test: it only looks for a match at position 0.
        EXPECT_EQ(key.rfind("MP_calcPixel", 0), 0u);
        EXPECT_TRUE(seen.insert(key).second) << "occurs twice";
        for (int j = 0; j < 298; ++j) {
            if (j == i) continue;
            // Each key is compared with all 297 others.
            EXPECT_NE(std::string(MP_GetKernelKey(j)).rfind(key, 0), 0u) << "leads " << MP_GetKernelKey(j);
        }
    }
}

TEST(DispatchTable, EachEntryCarriesItsFamily)
{
    // Indexed by the enum value; every entry is asserted not to be None before it is counted.
    std::array<int, 7> counts{};
    for (int i = 0; i < 298; ++i) {
        const MP_KernelFamily family = MP_GetKernelFamily(i);
        ASSERT_NE(family, MP_KernelFamily::None) << MP_GetKernelKey(i);
        ++counts[static_cast<int>(family)];
    }
    // 48 + 42 + 38 + 32 + 44 + 53 + 41 = 298, so together the seven counts cover every entry.
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Tonal)], 48);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Neighbourhood)], 42);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Curves)], 38);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Detail)], 32);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Hdr)], 44);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Artistic)], 53);
    EXPECT_EQ(counts[static_cast<int>(MP_KernelFamily::Effects)], 41);

    const std::pair<int, MP_KernelFamily> samples[] = {
        {0, MP_KernelFamily::Hdr},             // CombinedPrePass
        {2, MP_KernelFamily::Detail},          // Enhance
        {5, MP_KernelFamily::Effects},         // Oilpaint
        {18, MP_KernelFamily::Tonal},          // MaskRemove
        {96, MP_KernelFamily::Neighbourhood},  // Sharpen
        {111, MP_KernelFamily::Curves},        // HueShift
        {115, MP_KernelFamily::Artistic},      // LensCorrection
        {160, MP_KernelFamily::Tonal},         // Greyscale
        {233, MP_KernelFamily::Artistic},      // Tessaro
        {254, MP_KernelFamily::Curves},        // percentbwpoint
        {258, MP_KernelFamily::Tonal},         // RedEyes
        {297, MP_KernelFamily::Hdr},           // HDRlinBlurHorVer
    };
    for (const auto& [index, family] : samples) {
        SCOPED_TRACE(MP_GetKernelKey(index));
        EXPECT_EQ(MP_GetKernelFamily(index), family);
    }
    // Out-of-range indices on either side give None.
    EXPECT_EQ(MP_GetKernelFamily(-1), MP_KernelFamily::None);
    EXPECT_EQ(MP_GetKernelFamily(298), MP_KernelFamily::None);
}

struct DispatchCase {
    const char* what;
    const char* key;
    std::vector<int> entries;   // drivers that run, in order (0-based table index)
};

TEST_F(DispatchSlots, RunsEveryMatchingDriverInTableOrderAndReturnsTheLastResult)
{
    fillEverySlot();
    // The 14 indices 18..31 and the three added ones make the seventeen entries that begin with
    // "MP_calcPixelMask", kept in table order because that is the order they run in.
    std::vector<int> mask = range(18, 31);   // MaskRemove .. MaskGradation
    mask.insert(mask.end(), {41, 83, 99});   // MaskDeNoiseLumHD, MaskLocalContrast, MaskHDLumSharpen
    // The empty key begins every key, so it runs all 298 drivers in order. A key with an extra
    // letter or a different case begins none.
    const DispatchCase cases[] = {
        {"a complete key runs its own driver once", "MP_calcPixelGreyscale", {160}},
        {"the last entry is reached", "MP_calcPixelHDRlinBlurHorVer", {297}},
        {"the first entry", "MP_calcPixelCombinedPrePass", {0}},
        {"a key in no entry runs nothing", "MP_calcPixelNoSuchKey", {}},
        {"a leading part runs each entry it begins", "MP_calcPixelTMmean", {6, 7, 8, 9}},
        {"the seventeen mask entries", "MP_calcPixelMask", mask},
        {"a key with a letter appended matches nothing", "MP_calcPixelGreyscaleX", {}},
        {"lower-case name", "MP_calcPixelbwpoint", {63}},
        {"the match is case-sensitive", "MP_calcPixelBwpoint", {}},
        {"an empty key runs every driver", "", range(0, 297)},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        unsigned short src[6] = {1, 2, 3, 4, 5, 6};
        unsigned short dst[6] = {7, 7, 7, 7, 7, 7};
        MP_Params* record = reinterpret_cast<MP_Params*>(0x1000);   // handed on, never read here
        // Width 3, height 2, 6 and 8 bytes per pixel, then step 12, offset 0.125 and scale 0.75,
        // which every driver must find in the progress context.
        const int result = MP_UI_CalcKernelCPU(c.key, 3, 2, src, dst, 6, 8, record, 12, 0.125f, 0.75f);

        EXPECT_EQ(entriesRun(), c.entries);
        // With several matches the result is the last entry's in table order: "MP_calcPixelTMmean"
        // runs 6..9 and returns 1009.
        EXPECT_EQ(result, c.entries.empty() ? MP_SUCCESS : 1000 + c.entries.back());
        if (c.entries.empty()) {
            // No recording driver wrote its mark, so dst[0] keeps 7.
            EXPECT_EQ(dst[0], 7) << "dst was written";
        }
        for (const DriverCall& call : g_calls) {
            EXPECT_EQ(call.width, 3);
            EXPECT_EQ(call.height, 2);
            EXPECT_EQ(call.src, src);
            EXPECT_EQ(call.dst, dst);
            EXPECT_EQ(call.srcBytesPerPixel, 6);
            EXPECT_EQ(call.dstBytesPerPixel, 8);
            EXPECT_EQ(call.params, record);
            // Every driver in the walk finds the same step, offset and scale that were passed to
            // the dispatch.
            EXPECT_EQ(call.progress.step, 12);
            EXPECT_EQ(call.progress.offset, 0.125f);
            EXPECT_EQ(call.progress.scale, 0.75f);
        }
    }
}

TEST_F(DispatchSlots, NullPointersRunNothingButStoreTheProgressContext)
{
    fillEverySlot();
    unsigned short image[6] = {};
    struct NullCase {
        const char* what;
        const char* key;
        unsigned short* src;
        unsigned short* dst;
        int step;
        float offset, scale;
    };
    const NullCase cases[] = {
        {"null dst", "MP_calcPixelGreyscale", image, nullptr, 5, 0.25f, 0.5f},
        {"null src", "MP_calcPixelGreyscale", nullptr, image, 6, 0.5f, 0.25f},
        {"null key", nullptr, image, image, 7, 0.75f, 0.125f},
        {"null key and dst", nullptr, image, nullptr, -1, 0.0f, 1.0f},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeds the context with values no case uses, so the checks below show that the call
        // stored the new ones although it ran no driver.
        MP_DriverProgressContext = MP_DriverProgress{99, 9.0f, 9.0f};
        // A null key is refused like a null pointer, unlike the empty key, which runs every
        // driver.
        EXPECT_EQ(MP_UI_CalcKernelCPU(c.key, 3, 1, c.src, c.dst, 6, 6, nullptr, c.step, c.offset, c.scale),
                  MP_ZEROPOINTER);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(MP_DriverProgressContext.step, c.step);
        EXPECT_EQ(MP_DriverProgressContext.offset, c.offset);
        EXPECT_EQ(MP_DriverProgressContext.scale, c.scale);
    }
}

TEST_F(DispatchSlots, ADriverFailureComesBackUnchangedAndDoesNotEndTheWalk)
{
    fillEverySlot();
    unsigned short image[6] = {};
    // Only entry 160 matches this key, so its failure code is returned as it is.
    g_results[160] = MP_OUTOFMEMORY;
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelGreyscale", 1, 1, image, image, 6, 6, nullptr, 0, 0, 1),
              MP_OUTOFMEMORY);

    g_calls.clear();
    g_results[7] = MP_OUTOFMEMORY;   // TMmeanlog fails, TMmeanexp after it succeeds
    // Entry 7's failure is overwritten because entries 8 and 9 run after it; entry 9 returns 1009.
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelTMmean", 1, 1, image, image, 6, 6, nullptr, 0, 0, 1), 1009);
    // The walk goes on past the failing entry 7.
    EXPECT_EQ(entriesRun(), (std::vector<int>{6, 7, 8, 9}));

    g_calls.clear();
    g_results[9] = MP_OUTOFMEMORY;   // the last one decides
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelTMmean", 1, 1, image, image, 6, 6, nullptr, 0, 0, 1),
              MP_OUTOFMEMORY);
}

TEST_F(DispatchSlots, AnEmptySlotAnswersNoDriverAndSaysSoWhileLogging)
{
    unsigned short src[6] = {1, 2, 3, 4, 5, 6};
    unsigned short dst[6] = {7, 7, 7, 7, 7, 7};
    // Registering nullptr under a complete key succeeds and empties that slot.
    ASSERT_TRUE(MP_RegisterDriver("MP_calcPixelGreyscale", nullptr));
    ASSERT_EQ(MP_GetDriver("MP_calcPixelGreyscale"), nullptr);

    // With logging on, the empty slot prints exactly one line naming the key, ending in a newline.
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    const int logged = MP_UI_CalcKernelCPU("MP_calcPixelGreyscale", 1, 1, src, dst, 6, 6, nullptr, 0, 0, 1);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged, MP_NODRIVER);
    // Pins the numeric value of the no-driver code.
    EXPECT_EQ(MP_NODRIVER, -100);
    EXPECT_NE(line.find("MP_calcPixelGreyscale"), std::string::npos) << line;
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    // No driver ran, so dst keeps its 7.
    EXPECT_EQ(dst[0], 7);

    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelGreyscale", 1, 1, src, dst, 6, 6, nullptr, 0, 0, 1), MP_NODRIVER);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Among filled slots an empty one only decides the result when it is the last to run.
    fillEverySlot();
    // With slot 7 empty, the walk skips it and the result still comes from entry 9.
    MP_RegisterDriver("MP_calcPixelTMmeanlog", nullptr);
    g_calls.clear();
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelTMmean", 1, 1, src, dst, 6, 6, nullptr, 0, 0, 1), 1009);
    EXPECT_EQ(entriesRun(), (std::vector<int>{6, 8, 9}));
    MP_RegisterDriver("MP_calcPixelTMmeanexp", nullptr);
    // TMmeanexp is the last of the four, so its empty slot decides the result: MP_NODRIVER,
    // although entries 6 and 8 ran.
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelTMmean", 1, 1, src, dst, 6, 6, nullptr, 0, 0, 1), MP_NODRIVER);
}

TEST_F(DispatchSlots, RegistrationTakesExactKeysOnly)
{
    const MP_DriverFn greyscale = kRecordingDrivers[160];
    ASSERT_TRUE(MP_RegisterDriver("MP_calcPixelGreyscale", greyscale));
    EXPECT_EQ(MP_GetDriver("MP_calcPixelGreyscale"), greyscale);
    ASSERT_TRUE(MP_RegisterDriver("MP_calcPixelTessaro", kRecordingDrivers[233]));
    EXPECT_EQ(MP_GetDriver("MP_calcPixelTessaro"), kRecordingDrivers[233]);

    // Refused keys: one missing its last letter, one with a letter appended, one in the wrong
    // case, a leading part of several keys, the bare prefix, the empty string, a name in no entry,
    // and null.
    const char* refused[] = {"MP_calcPixelGreyscal", "MP_calcPixelGreyscaleX", "MP_calcPixelgreyscale",
                             "MP_calcPixelTMmean", "MP_calcPixel", "", "MP_calcPixel3dshowz", nullptr};
    for (const char* key : refused) {
        SCOPED_TRACE(key ? key : "(null)");
        EXPECT_FALSE(MP_RegisterDriver(key, kRecordingDrivers[0]));
        // A lookup by a refused key finds no slot either.
        EXPECT_EQ(MP_GetDriver(key), nullptr);
    }
    // A refused leading part changed none of the slots it begins.
    EXPECT_EQ(MP_GetDriver("MP_calcPixelGreyscale"), greyscale);
    // Slots 6..9, all begun by the refused "MP_calcPixelTMmean", did not take the driver.
    for (int i = 6; i <= 9; ++i) EXPECT_NE(MP_GetDriver(MP_GetKernelKey(i)), kRecordingDrivers[0]);
}

// These counters persist across repeated runs in one process, so the test compares them with their
// values at its start.
int g_firstRegistrarRuns = 0;
int g_lateRegistrarRuns = 0;
void firstRegistrar()
{
    ++g_firstRegistrarRuns;
    // Fills slot 170 with the recording driver of the same index, so the dispatch at the end
    // returns g_results[170].
    MP_RegisterDriver("MP_calcPixelMandelbrot", kRecordingDrivers[170]);
}
void lateRegistrar()
{
    ++g_lateRegistrarRuns;
    MP_RegisterDriver("MP_calcPixelStars", kRecordingDrivers[204]);
}

TEST_F(DispatchSlots, RegistrarsFillTheirSlotsAtInitOrAtOnceAfterIt)
{
    // Added like a test program or start-up adds a family's registrar; whether init has already run in
    // this process or not, the slots are filled once init has run the registrars.
    const int firstBefore = g_firstRegistrarRuns, lateBefore = g_lateRegistrarRuns;   // --gtest_repeat
    MP_AddDriverRegistrar(firstRegistrar);
    MP_RunDriverRegistrars();   // what MP_UI_Init does before it builds the sample images
    EXPECT_EQ(g_firstRegistrarRuns, firstBefore + 1);
    EXPECT_EQ(MP_GetDriver("MP_calcPixelMandelbrot"), kRecordingDrivers[170]);

    // After init a registrar runs at once.
    MP_AddDriverRegistrar(lateRegistrar);
    // Added after the registrars have run, this registrar runs inside MP_AddDriverRegistrar
    // itself.
    EXPECT_EQ(g_lateRegistrarRuns, lateBefore + 1);
    EXPECT_EQ(MP_GetDriver("MP_calcPixelStars"), kRecordingDrivers[204]);

    // Each registrar runs once: a second init keeps what tests or families put in the slots since.
    MP_RunDriverRegistrars();
    // Neither counter moved: the second run skips registrars that have already run.
    EXPECT_EQ(g_firstRegistrarRuns, firstBefore + 1);
    EXPECT_EQ(g_lateRegistrarRuns, lateBefore + 1);

    unsigned short image[6] = {};
    g_results[170] = 17;
    // The slot filled by the registrar is reached by dispatch, and its driver's result comes back
    // unchanged.
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelMandelbrot", 1, 1, image, image, 6, 6, nullptr, 0, 0, 1), 17);
}

}  // namespace
