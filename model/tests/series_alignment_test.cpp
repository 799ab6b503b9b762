// The series alignment: real searches on a textured series, the pass control and the task fields through a
// recording stand-in for the searches, the result messages, the temporary re-exposure of extreme images,
// the crop, the progress and the ways out on missing memory.
#include "alignment_thread.h"
#include "exposure_series.h"
#include "series_alignment.h"
#include "series_test_support.h"

#include "common/runtime_state.h"
#include "align_settings.h"
#include "engine_test_support.h"
#include "hdr_test_support.h"
#include "hdr.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"
#include "progress.h"
#include "resampling.h"
#include "statistics.h"

#include <QCoreApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float Gain = 1.0f / 256.0f;        // an improvement above the passes' minimum of 0.002
constexpr float SmallGain = 1.0f / 512.0f;   // one below it
// The search results as plain ints (the engine's two result enumerations do not mix in one expression).
constexpr int Aligned = MP_SUCCESS, NoGain = MP_ALIGN_NOGAIN, NoInfo = MP_ALIGN_NOINFO;

class SeriesAlignmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_AddOperatorFamilyRegistrars();   // the re-exposure kernel and the searches run for real
        MP_UI_SetPreviewSize(1.0f);
        RuntimeState::SetPreviewMode(true);
        m_multiPass = MP_UI_GetAlignMultiPass();
        m_mtb = MP_UI_GetAlignMTBSize();
        m_multithread = MP_UI_GetMultithreadCompression();
        MP_UI_SetMultithreadCompression(1);
        StdoutCapture quiet;
        MP_UI_SetAlignMTBSize(4);
        rawOptions.options.alignQuality = 1;
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_TestSetMemoryBudget(0);
        CAlignmentThread::SetTaskBodyForTest(nullptr);
        MP_UI_SetAlignMultiPass(m_multiPass);
        MP_UI_SetMultithreadCompression(m_multithread);
        StdoutCapture quiet;   // the settings print themselves while the log flag is on
        MP_UI_SetAlignMTBSize(m_mtb);
        MP_UI_SetAlignQuality(1);
        MP_UI_CalcZoomTable(1);
    }
    EngineSettingsGuard guard;
    FakeRawOptions rawOptions;
    int m_multiPass = 0, m_mtb = 4, m_multithread = 1;
};

// ---- Fixtures --------------------------------------------------------------------------------------------

// The engine's grey blob texture, moved by a known transform and computed at every pixel, so a moved copy is
// as sharp as the original.
void FillTexture(CExposure* e, alignkit::Mapping mapping)
{
    const alignkit::Image image = alignkit::TextureImage(e->m_iWidth, e->m_iHeight, 1, mapping);
    std::copy(image.begin(), image.end(), e->m_pImage);
    e->m_fAvgLuminance = MP_UI_GetAverageLuminance(float(e->m_iWidth), float(e->m_iHeight), e->m_pImage);
}

CExposure* Named(CExposure* e, const char* name, bool master = false)
{
    e->m_strFileName = name;
    e->m_bMaster = master;
    return e;
}

std::vector<unsigned short> Copy(const CExposure* e)
{
    return {e->m_pImage, e->m_pImage + std::size_t(e->m_iWidth) * e->m_iHeight * 3};
}

double Mean(const unsigned short* p, std::size_t samples)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < samples; ++i) sum += p[i];
    return sum / double(samples);
}

double Mean(const CExposure* e) { return Mean(e->m_pImage, std::size_t(e->m_iWidth) * e->m_iHeight * 3); }

// Mean absolute difference of the first channel over the image without a border of `margin` pixels.
double MeanAbsDifference(const CExposure* a, const CExposure* b, int margin)
{
    double sum = 0.0;
    long n = 0;
    for (int y = margin; y < a->m_iHeight - margin; ++y)
        for (int x = margin; x < a->m_iWidth - margin; ++x) {
            const std::size_t i = (std::size_t(y) * a->m_iWidth + x) * 3;
            sum += std::abs(int(a->m_pImage[i]) - int(b->m_pImage[i]));
            ++n;
        }
    return sum / double(n);
}

std::vector<QString> MessageTexts(const HDRProgressTestSink& sink, int type)
{
    std::vector<QString> texts;
    for (const auto& r : sink.records())
        if ((r.call == HDRProgressTestSink::PostMessageCall ||
             r.call == HDRProgressTestSink::PostMessageWithProgressCall) &&
            r.message.type == type)
            texts.push_back(r.message.text);
    return texts;
}

// ---- The recording stand-in for the pool's searches --------------------------------------------------------

struct SScripted
{
    int result = MP_SUCCESS;
    float gain = Gain;   // after - before on every result
    SAlignArea area{-1, -1, -1, -1};   // narrowed valid area of a global search; -1: the whole image
};
using Script = std::function<SScripted(int pass, int code, int index)>;

struct SRecordedTask
{
    int task, pass, index, slot, width, height, zoomTable, detailSize;
    float quality, radius, factor;
    const void* buffer;
    const void* referenceBitmap;
    const unsigned short* reference;
    const unsigned short* candidate;
    CExposure* exposure;
};

// Replaces every pool task while it lives: the five searches answer by the script, code 5 is counted per
// image, code 4 crops the image as the real task does.
class SearchStandIn
{
public:
    explicit SearchStandIn(Script script) : m_script(std::move(script))
    {
        CAlignmentThread::SetTaskBodyForTest([this](CAlignmentThread* t) { Run(t); });
    }
    ~SearchStandIn() { CAlignmentThread::SetTaskBodyForTest(nullptr); }

    std::vector<SRecordedTask> searches;
    std::map<const CExposure*, int> previewTasks;
    std::vector<SAlignArea> crops;
    // Observed by the searches: the mean of the candidate image and of the reference image.
    std::map<const CExposure*, double> candidateMean;
    double referenceMean = -1.0;

    // "pass:code:index" of every search task in the order the searches ran; the tasks of one search run at
    // once, so they are listed by image.
    std::string Trace() const
    {
        std::vector<std::pair<int, int>> order;   // (pass, code) of each search, as they started
        std::vector<std::pair<std::size_t, int>> keyed;
        for (const SRecordedTask& t : searches) {
            auto at = std::find(order.begin(), order.end(), std::make_pair(t.pass, t.task));
            if (at == order.end()) at = order.insert(order.end(), {t.pass, t.task});
            keyed.push_back({std::size_t(at - order.begin()), t.index});
        }
        std::sort(keyed.begin(), keyed.end());
        std::string trace;
        for (const auto& [search, index] : keyed)
            trace += (trace.empty() ? "" : " ") + std::to_string(order[search].first) + ":" +
                     std::to_string(order[search].second) + ":" + std::to_string(index);
        return trace;
    }

private:
    void Run(CAlignmentThread* t)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (t->m_iTask == 5) {
            ++previewTasks[t->m_pExposure];
            return;
        }
        if (t->m_iTask == 4) {
            crops.push_back({t->m_iLeft, t->m_iTop, t->m_iRight, t->m_iBottom});
            t->m_pExposure->Crop(t->m_iLeft, t->m_iTop, t->m_iRight, t->m_iBottom, false);
            return;
        }
        searches.push_back({t->m_iTask, t->m_iPass, t->m_iExposureIndex, t->m_iSlot, t->m_iWidth, t->m_iHeight,
                            t->m_iZoomTable, t->m_iDetailSize, t->m_fQuality, t->m_fRadius, t->m_fFactor, t->m_pBuffer,
                            t->m_pReferenceBitmap, t->m_pReference, t->m_pCandidate, t->m_pExposure});
        const std::size_t samples = std::size_t(t->m_iWidth) * t->m_iHeight * 3;
        candidateMean[t->m_pExposure] = Mean(t->m_pCandidate, samples);
        referenceMean = Mean(t->m_pReference, samples);
        const SScripted s = m_script(t->m_iPass, t->m_iTask, t->m_iExposureIndex);
        t->m_iResult = s.result;
        t->m_fMatchBefore = 0.5f;
        t->m_fMatchAfter = 0.5f + s.gain;
        if (t->m_iTask == 1 || t->m_iTask == 25 || t->m_iTask == 26) {
            t->m_iLeft = 0;
            t->m_iTop = 0;
            t->m_iRight = t->m_iWidth;
            t->m_iBottom = t->m_iHeight;
            if (s.area.left >= 0) {
                t->m_iLeft = s.area.left;
                t->m_iTop = s.area.top;
                t->m_iRight = s.area.right;
                t->m_iBottom = s.area.bottom;
            }
        }
    }

    Script m_script;
    std::mutex m_mutex;
};

SScripted Succeed(int, int, int) { return {}; }

// A series of flat 64 x 48 images: "a.tif" (index 0), the master "m.tif" (index 1) and "b.tif" (index 2).
struct FlatSeries
{
    FlatSeries()
    {
        series.AddBatchExposure(Named(MakeFlatExposure(64, 48, 32, 24, 20000), "a.tif"));
        series.AddBatchExposure(master = Named(MakeFlatExposure(64, 48, 32, 24, 30000), "m.tif", true));
        series.AddBatchExposure(Named(MakeFlatExposure(64, 48, 32, 24, 40000), "b.tif"));
    }
    CExposureSeries series;
    CExposure* master = nullptr;
};

struct SOn
{
    bool shift = false, rotate = false, zoom = false, detail = false, micro = false;
};

void AlignQuietly(CExposureSeries& series, SOn on, bool multiPass, int firstDetailPass = 2, bool crop = false,
                  CExposure* only = nullptr, std::string* log = nullptr)
{
    StdoutCapture out;
    series.Align(firstDetailPass, on.shift, on.rotate, on.zoom, on.detail, on.micro, 0.7f, 0.6f, crop, 1, multiPass,
                 only);
    const std::string text = out.text();
    if (log) *log = text;
}

// The trace of passes first..last, each with the same searches: "code:index" items.
std::string Passes(int first, int last, const std::string& perPass)
{
    std::string trace;
    for (int p = first; p <= last; ++p) {
        std::istringstream items(perPass);
        std::string item;
        while (items >> item) trace += (trace.empty() ? "" : " ") + std::to_string(p) + ":" + item;
    }
    return trace;
}

std::string Join(std::initializer_list<std::string> parts)
{
    std::string all;
    for (const std::string& p : parts)
        if (!p.empty()) all += (all.empty() ? "" : " ") + p;
    return all;
}

// ---- Real searches -----------------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, ShiftedAndRotatedCopiesComeIntoRegister)
{
    HDRProgressTestSink sink;
    constexpr int W = 256, H = 192;
    CExposure* master = Named(MakeFlatExposure(W, H, 128, 96, 0), "master.tif", true);
    CExposure* shifted = Named(MakeFlatExposure(W, H, 128, 96, 0), "shifted.tif");
    CExposure* rotated = Named(MakeFlatExposure(W, H, 128, 96, 0), "rotated.tif");
    // The content moved 5 pixels right and 3 up, and turned by 2 degrees about the centre (half a degree
    // moves the corners of so small an image by less than two pixels, within what the class bitmaps blur).
    FillTexture(master, {});
    FillTexture(shifted, alignkit::Shifted(-5.0f, 3.0f));
    FillTexture(rotated, alignkit::Rotated(2.0f, W * 0.5f, H * 0.5f));
    // Equal average luminance keeps the order of adding and the master flag where it was set.
    shifted->m_fAvgLuminance = rotated->m_fAvgLuminance = master->m_fAvgLuminance;
    CExposureSeries series;
    for (CExposure* e : {master, shifted, rotated}) series.AddBatchExposure(e);
    const std::vector<unsigned short> masterBefore = Copy(master);
    const double shiftedBefore = MeanAbsDifference(shifted, master, 12);
    const double rotatedBefore = MeanAbsDifference(rotated, master, 12);
    ASSERT_GT(shiftedBefore, 2000.0);
    ASSERT_GT(rotatedBefore, 500.0);

    // Several passes: the rotate search runs first and also takes a part of the shift for a turn about a far
    // centre, which the next pass's searches take back.
    SOn on;
    on.shift = on.rotate = true;
    AlignQuietly(series, on, true);

    // Within 12 pixels of the border the copies repeat their edges. Inside, what is left is mostly the
    // resampling's blur: less than an eighth of the difference before.
    EXPECT_LT(MeanAbsDifference(shifted, master, 12), shiftedBefore / 8.0);
    EXPECT_LT(MeanAbsDifference(rotated, master, 12), rotatedBefore / 8.0);
    const std::vector<QString> done = MessageTexts(sink, 0);
    for (const char* name : {"shifted.tif", "rotated.tif"})
        EXPECT_NE(std::find(done.begin(), done.end(), QString(name) + " wurde erfolgreich ausgerichtet"), done.end())
            << name;
    // The master is back at its level: the round trip through two truncating curves loses at most a code
    // value or two.
    EXPECT_NEAR(Mean(master), Mean(masterBefore.data(), masterBefore.size()), 2.0);
    // Every preview is the rescaled full image.
    for (CExposure* e : {master, shifted, rotated}) {
        std::vector<unsigned short> expected(std::size_t(128) * 96 * 3);
        MP_ScaleRGB48(128, 96, 128, W, H, 0, 0, W, H, e->m_pImage, expected.data());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e->m_pPreview)) << e->GetFileName().toStdString();
    }
}

// ---- Pass control --------------------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, PassControl)
{
    struct Case
    {
        const char* what;
        SOn on;
        bool multiPass;
        int preset;
        Script script;
        std::string trace;
    };
    SOn all{true, true, true, true, true};
    SOn shift{true, false, false, false, false};
    SOn shiftDetail{true, false, false, true, true};
    SOn rotateShift{true, true, false, false, false};
    SOn detail{false, false, false, true, false};
    const Case cases[] = {
        {"multi-pass off: one pass of rotate, shift and zoom", all, false, 2, Succeed,
         "1:25:0 1:25:2 1:1:0 1:1:2 1:26:0 1:26:2"},
        {"multi-pass on, preset 2: passes go on while they improve, at most 6", shift, true, 2, Succeed,
         Passes(1, 6, "1:0 1:2")},
        {"multi-pass on: two passes at least, then stop at an improvement of 0.002 or less", shift, true, 2,
         [](int, int, int) { return SScripted{MP_SUCCESS, SmallGain}; }, Passes(1, 2, "1:0 1:2")},
        {"pass 3 runs because pass 2 improved by more than 0.002, pass 4 not", shift, true, 2,
         [](int pass, int, int) { return SScripted{Aligned, pass <= 2 ? Gain : SmallGain}; },
         Passes(1, 3, "1:0 1:2")},
        {"preset 0 allows 4 passes", shift, true, 0, Succeed, Passes(1, 4, "1:0 1:2")},
        {"detail searches from pass 2; without any success they are not run again", shiftDetail, true, 2,
         [](int, int code, int) { return SScripted{code == 1 ? Aligned : NoGain}; },
         Join({Passes(1, 1, "1:0 1:2"), Passes(2, 2, "1:0 1:2 2:0 2:2 3:0 3:2"), Passes(3, 6, "1:0 1:2")})},
        {"an image answering -3 in the rotate search is not searched again", rotateShift, true, 2,
         [](int, int code, int index) { return SScripted{code == 25 && index == 0 ? NoInfo : Aligned}; },
         Join({"1:25:0", Passes(1, 6, "25:2 1:2")})},
        {"an image without success in a pass is left out of the later passes", shift, true, 2,
         [](int, int, int index) { return SScripted{index == 0 ? NoGain : Aligned, Gain * 2}; },
         Join({"1:1:0", Passes(1, 6, "1:2")})},
        {"a search's improvement is averaged over every image to align, not over the successful ones", shift,
         true, 2, [](int, int, int index) { return SScripted{index == 0 ? NoGain : Aligned, Gain}; },
         "1:1:0 1:1:2 2:1:2"},
        {"a detail search with one success runs again", shiftDetail, true, 2,
         [](int, int code, int index) { return SScripted{code == 1 || index == 2 ? Aligned : NoGain}; },
         Join({Passes(1, 1, "1:0 1:2"), Passes(2, 6, "1:0 1:2 2:0 2:2 3:0 3:2")})},
        {"detail alone: the first pass searches nothing and leaves every image in", detail, true, 2, Succeed,
         Passes(2, 6, "2:0 2:2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rawOptions.options.alignQuality = c.preset;
        FlatSeries f;
        SearchStandIn standIn(c.script);
        AlignQuietly(f.series, c.on, c.multiPass);
        EXPECT_EQ(standIn.Trace(), c.trace);
    }
}

TEST_F(SeriesAlignmentTest, SearchTasksCarryTheirArguments)
{
    FlatSeries f;
    SearchStandIn standIn(Succeed);
    SOn all{true, true, true, true, true};
    StdoutCapture out;
    f.series.Align(1, all.shift, all.rotate, all.zoom, all.detail, all.micro, 0.7f, 0.6f, false, 3, false, nullptr);
    const std::string log = out.text();
    ASSERT_EQ(standIn.searches.size(), 10u);
    std::map<int, std::set<const void*>> buffersPerSearch;
    for (const SRecordedTask& t : standIn.searches) {
        SCOPED_TRACE(testing::Message() << "code " << t.task << ", image " << t.index);
        EXPECT_EQ(t.slot, t.index);
        EXPECT_EQ(t.exposure, f.series.GetExposure(t.index));
        EXPECT_EQ(t.candidate, f.series.GetExposure(t.index)->m_pImage);
        EXPECT_EQ(t.reference, f.master->m_pImage);
        EXPECT_NE(t.referenceBitmap, nullptr);
        EXPECT_NE(t.buffer, nullptr);
        EXPECT_EQ(t.width, 64);
        EXPECT_EQ(t.height, 48);
        EXPECT_EQ(t.pass, 1);
        EXPECT_EQ(t.zoomTable, 3);
        EXPECT_FLOAT_EQ(t.quality, 0.6f);
        EXPECT_FLOAT_EQ(t.radius, 0.7f);
        EXPECT_FLOAT_EQ(t.factor, t.task == 1 || t.task == 3 ? 0.0f : 0.9f);
        EXPECT_EQ(t.detailSize, t.task == 2 ? 64 : 0);
        buffersPerSearch[t.task].insert(t.buffer);
    }
    // The two images of one search run at once, each with its own scratch buffer.
    for (const auto& [code, buffers] : buffersPerSearch) EXPECT_EQ(buffers.size(), 2u) << code;
    // Searches in the order rotate, shift, zoom, detail, micro-detail, with their timing lines.
    const std::regex timing(R"( *[0-9]+\.[0-9]{4} ms Align(Rotate|Scroll|Zoom|Detail|Mikro) Gesamt)");
    std::vector<std::string> order;
    for (std::sregex_iterator it(log.begin(), log.end(), timing), end; it != end; ++it) order.push_back((*it)[1]);
    EXPECT_EQ(order, (std::vector<std::string>{"Rotate", "Scroll", "Zoom", "Detail", "Mikro"}));
    EXPECT_NE(log.find(std::string(61, '_') + "\n"), std::string::npos);
    EXPECT_EQ(log.find(std::string(62, '_')), std::string::npos);
    EXPECT_NE(log.find("Alignment -> Radius: 0.7 Quality: 0.6\n"), std::string::npos);
    EXPECT_NE(log.find("2 Pictures found for alignment\n"), std::string::npos);
    // Each search's improvement: the sum over the images divided by the images to align, 2 / 256 / 2.
    EXPECT_NE(log.find("Alignment Pass 1 - avg.Improvement S:0.0039 R:0.0039 Z:0.0039 D:0.0039 M:0.0039\n"),
              std::string::npos);
    EXPECT_NE(log.find("Overall Improvement: 0.01953\n"), std::string::npos);
    EXPECT_NE(log.find("0 to Master - from 0.5 to 0.503906 - Error:0\n"), std::string::npos);

    // With memory for one search at a time, the tasks share the one scratch buffer one after the other.
    standIn.searches.clear();
    MP_TestSetMemoryBudget(std::uint64_t(64) * 48 * 8 + 65536);
    AlignQuietly(f.series, {true, false, false, false, false}, false);
    ASSERT_EQ(standIn.searches.size(), 2u);
    EXPECT_EQ(standIn.searches[0].buffer, standIn.searches[1].buffer);
    EXPECT_NE(standIn.searches[0].buffer, nullptr);
}

TEST_F(SeriesAlignmentTest, OnlyTheChosenImageIsAligned)
{
    FlatSeries f;
    SearchStandIn standIn(Succeed);
    AlignQuietly(f.series, {true, true, false, false, false}, false, 2, false, f.series.GetExposure(2));
    EXPECT_EQ(standIn.Trace(), "1:25:2 1:1:2");
    // Every image still gets its preview rebuilt.
    for (CExposure* e : f.series.Exposures()) EXPECT_EQ(standIn.previewTasks[e], 1) << e->GetFileName().toStdString();
}

// ---- Messages ----------------------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, ResultMessages)
{
    struct Case
    {
        int result;
        const char* text;   // null: no message
        int type;
        bool shiftedAfterwards;
        const char* rotateImprovement;
    };
    const Case cases[] = {
        {MP_SUCCESS, "b.tif wurde erfolgreich ausgerichtet", 0, true, "R:0.0039"},
        {MP_OUTOFMEMORY, "b.tif nicht genug freier Speicher verfügbar", 2, true, "R:0.0000"},
        {MP_ZEROPOINTER, "b.tif enthält einen Leerzeiger", 2, true, "R:0.0000"},
        {MP_ALIGN_NOINFO, "b.tif enthält zu wenig Information", 1, false, "R:0.0000"},
        {MP_ALIGN_ALREADY, "b.tif benötigt keine Ausrichtung", 1, true, "R:0.0000"},
        {MP_ALIGN_NOGAIN, "b.tif erreichte keine Verbesserung", 1, true, "R:0.0000"},
        {7, nullptr, 0, true, "R:0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        CExposureSeries series;
        series.AddBatchExposure(Named(MakeFlatExposure(64, 48, 32, 24, 30000), "m.tif", true));
        series.AddBatchExposure(Named(MakeFlatExposure(64, 48, 32, 24, 40000), "b.tif"));
        HDRProgressTestSink sink;
        // The rotate search answers the case's result; the shift search an unreported 7.
        SearchStandIn standIn([&](int, int code, int) { return SScripted{code == 25 ? c.result : 7}; });
        std::string log;
        AlignQuietly(series, {true, true, false, false, false}, false, 2, false, nullptr, &log);
        std::vector<SMessage> results;
        for (const auto& r : sink.records())
            if (r.message.text.startsWith("b.tif ")) results.push_back(r.message);
        if (c.text) {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0].text, Text(c.text));
            EXPECT_EQ(results[0].type, c.type);
            EXPECT_EQ(results[0].step, 6);
        } else {
            EXPECT_TRUE(results.empty());
        }
        EXPECT_EQ(standIn.Trace(), c.shiftedAfterwards ? "1:25:1 1:1:1" : "1:25:1");
        EXPECT_NE(log.find(c.rotateImprovement), std::string::npos);
    }
}

// ---- Re-exposure of extreme images -----------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, ExtremeLuminanceRule)
{
    struct Case
    {
        float luminance, value;
    };
    const Case cases[] = {
        {0.0f, 1.0f},   {0.02f, 0.9604f}, {0.021f, -1.0f}, {0.5f, -1.0f},
        {0.979f, -1.0f}, {0.98f, 0.0004f}, {1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.luminance);
        EXPECT_NEAR(ExtremeReExposureValue(c.luminance), c.value, 1e-6f);
    }
}

TEST_F(SeriesAlignmentTest, ExtremeImagesAreReExposedForTheSearchesAndBroughtBack)
{
    struct Image
    {
        const char* name;
        unsigned short grey;
        bool reExposed;
    };
    struct Case
    {
        Image first, second;
    };
    // Luminance 655 / 65535 = 0.01, 65000 / 65535 = 0.992, 1500 / 65535 = 0.023, 64000 / 65535 = 0.977.
    const Case cases[] = {
        {{"dark.tif", 655, true}, {"bright.tif", 65000, true}},
        {{"nearly dark.tif", 1500, false}, {"nearly bright.tif", 64000, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.name);
        CExposureSeries series;
        CExposure* master = Named(MakeFlatExposure(64, 48, 32, 24, 30000), "m.tif", true);
        CExposure* first = Named(MakeFlatExposure(64, 48, 32, 24, c.first.grey), c.first.name);
        CExposure* second = Named(MakeFlatExposure(64, 48, 32, 24, c.second.grey), c.second.name);
        for (CExposure* e : {master, first, second}) series.AddBatchExposure(e);
        HDRProgressTestSink sink;
        SearchStandIn standIn(Succeed);
        std::string log;
        AlignQuietly(series, {true, false, false, false, false}, false, 2, false, nullptr, &log);
        const std::vector<QString> info = MessageTexts(sink, 0);
        for (const Image& image : {c.first, c.second}) {
            SCOPED_TRACE(image.name);
            CExposure* e = image.grey == c.first.grey ? first : second;
            const double during = standIn.candidateMean[e];
            if (image.reExposed)
                EXPECT_GT(std::fabs(during - image.grey), 300.0);   // moved towards the mid-tones
            else
                EXPECT_EQ(during, double(image.grey));
            const QString message = QString(image.name) + " wird temporär umbelichtet";
            EXPECT_EQ(std::count(info.begin(), info.end(), message), image.reExposed ? 1 : 0);
            EXPECT_NEAR(Mean(e), double(image.grey), 1.0);
        }
        EXPECT_EQ(log.find("Umbelichtung von ") != std::string::npos, c.first.reExposed);
        // The master was at m = 1 - 0.458 during the searches (a little brighter) and is back now.
        EXPECT_GT(standIn.referenceMean, 30000.0 + 500.0);
        EXPECT_NEAR(Mean(master), 30000.0, 1.0);
        EXPECT_EQ(std::count(info.begin(), info.end(), Text("Masterbild wird temporär umbelichtet")), 1);
        EXPECT_EQ(std::count(info.begin(), info.end(), Text("Masterbild wird wieder hergestellt")), 1);
    }
}

// ---- Crop ------------------------------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, CommonAreaWidening)
{
    struct Case
    {
        const char* what;
        int width, height;
        SAlignArea area, widened;
        int steps;
    };
    const Case cases[] = {
        {"300 x 800 widened to 500 x 800", 2000, 1000, {850, 100, 1150, 900}, {750, 100, 1250, 900}, 100},
        {"low area widened downwards and upwards", 2000, 1000, {0, 400, 2000, 600}, {0, 250, 2000, 750}, 150},
        {"both directions at once", 2000, 1000, {900, 450, 1000, 550}, {700, 250, 1200, 750}, 200},
        {"held at the left border: the right edge alone moves", 2000, 1000, {0, 0, 300, 800}, {0, 0, 500, 800}, 200},
        {"large enough already", 2000, 1000, {10, 10, 1990, 990}, {10, 10, 1990, 990}, 0},
        {"an image below 500 pixels: stops after 1000 steps at its border", 256, 192, {10, 10, 200, 150},
         {0, 0, 256, 192}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SAlignArea area = c.area;
        EXPECT_EQ(WidenAlignmentArea(area, c.width, c.height), c.steps);
        EXPECT_EQ(area.left, c.widened.left);
        EXPECT_EQ(area.top, c.widened.top);
        EXPECT_EQ(area.right, c.widened.right);
        EXPECT_EQ(area.bottom, c.widened.bottom);
    }
}

TEST_F(SeriesAlignmentTest, CropToTheWidenedCommonArea)
{
    // Shift and rotate narrow the area of 600 x 500 images to 50..580 x 40..470 together; widened, the area
    // grows to the full height: 50, 0, 580, 500.
    auto narrowing = [](int, int code, int index) {
        SScripted s;
        if (code == 1 && index == 0) s.area = {50, 10, 600, 470};
        if (code == 25 && index == 2) s.area = {0, 40, 580, 500};
        return s;
    };
    for (const bool crop : {true, false}) {
        SCOPED_TRACE(crop ? "crop on" : "crop off");
        CExposureSeries series;
        series.AddBatchExposure(Named(MakeFlatExposure(600, 500, 300, 250, 20000), "a.tif"));
        CExposure* master = Named(MakeFlatExposure(600, 500, 300, 250, 30000), "m.tif", true);
        series.AddBatchExposure(master);
        series.AddBatchExposure(Named(MakeFlatExposure(600, 500, 300, 250, 40000), "b.tif"));
        HDRProgressTestSink sink;
        SearchStandIn standIn(narrowing);
        std::string log;
        AlignQuietly(series, {true, true, false, false, false}, false, 2, crop, nullptr, &log);
        const std::vector<QString> info = MessageTexts(sink, 0);
        const bool announced =
            std::find(info.begin(), info.end(), Text("Unnötige Bereiche werden entfernt")) != info.end();
        EXPECT_EQ(announced, crop);
        if (crop) {
            ASSERT_EQ(standIn.crops.size(), 3u);
            for (const SAlignArea& a : standIn.crops) {
                EXPECT_EQ(a.left, 50);
                EXPECT_EQ(a.top, 0);
                EXPECT_EQ(a.right, 580);
                EXPECT_EQ(a.bottom, 500);
            }
            EXPECT_NE(log.find("Count: 40 Cropped Size: 50,0 - 580,500"), std::string::npos);
        } else {
            EXPECT_TRUE(standIn.crops.empty());
        }
        const int width = crop ? 530 : 600;
        EXPECT_EQ(series.m_iWidth, width);
        EXPECT_EQ(series.m_iHeight, 500);
        for (CExposure* e : series.Exposures()) EXPECT_EQ(e->m_iWidth, width);
        EXPECT_NEAR(Mean(master), 30000.0, 1.0);   // restored after the crop, at its new size
    }
}

// ---- Progress ------------------------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, ProgressOfTheSearches)
{
    struct Case
    {
        const char* what;
        SOn on;
        float afterFirst;   // progress carried by the second search's messages
    };
    // Two searches on: each is worth 0.85 / 2 with the shift search on, 0.95 / 2 without it.
    const Case cases[] = {
        {"rotate and shift", {true, true, false, false, false}, 0.425f},
        {"rotate and zoom", {false, true, true, false, false}, 0.475f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlatSeries f;
        HDRProgressTestSink sink;
        SearchStandIn standIn([](int, int code, int index) {
            // Image 2 fails its first search and so stays out of the second: the message of image 0 is the
            // one the second search posts.
            return SScripted{code != 1 && code != 26 && index == 2 ? NoInfo : Aligned};
        });
        AlignQuietly(f.series, c.on, false);
        std::vector<float> successes;
        float last = -1.0f;
        for (const auto& r : sink.records()) {
            EXPECT_EQ(r.message.step, 6);
            if (r.message.text.endsWith("wurde erfolgreich ausgerichtet")) successes.push_back(r.message.progress);
            if (r.call == HDRProgressTestSink::SetStepProgressCall) last = r.message.progress;
        }
        ASSERT_EQ(successes.size(), 2u);
        EXPECT_FLOAT_EQ(successes[0], 0.0f);
        EXPECT_FLOAT_EQ(successes[1], c.afterFirst);
        EXPECT_FLOAT_EQ(last, 1.0f);
    }
}

TEST_F(SeriesAlignmentTest, TitleAndStepOfTheProgressWindow)
{
    FlatSeries f;
    SearchStandIn standIn(Succeed);
    HDRProgressThread scope(1, 0);
    HDRProgressWindow* window = scope.progressWindow();
    ASSERT_NE(window, nullptr);
    AlignQuietly(f.series, {true, false, false, false, false}, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Fortschritt Bildausrichtung");
    // Reports of a step the scope has not registered are dropped: these arrived on step 6.
    const QString log = window->logEdit()->toPlainText();
    EXPECT_TRUE(log.contains("Berechne Bildausrichtung"));
    EXPECT_TRUE(log.contains("b.tif wurde erfolgreich ausgerichtet"));
}

// ---- Series without work, bad input and missing memory ----------------------------------------------------------

TEST_F(SeriesAlignmentTest, NoMasterNothingHappens)
{
    FlatSeries f;
    f.master->m_bMaster = false;
    const std::vector<unsigned short> before = Copy(f.master);
    MP_UI_SetLogOutput(0);
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    SearchStandIn standIn(Succeed);
    AlignQuietly(f.series, {true, true, true, true, true}, true);
    EXPECT_TRUE(standIn.searches.empty());
    EXPECT_TRUE(standIn.previewTasks.empty());
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_TRUE(sink.records().isEmpty());
    EXPECT_EQ(Copy(f.master), before);
    EXPECT_EQ(MP_UI_GetLogOutput(), 0);
}

// The re-exposure runs of the kernel recorder on the master's image: "from>to" each.
std::vector<std::string> MasterReExposures(const KernelRecorder& recorder, const CExposure* master)
{
    std::vector<std::string> runs;
    for (const KernelRun& r : recorder.runs())
        if (r.key == "MP_calcPixelReExposePicture" && r.destination == master->m_pImage) {
            std::ostringstream s;
            s << r.params.p[0][0] << ">" << r.params.p[1][0];
            runs.push_back(s.str());
        }
    return runs;
}

TEST_F(SeriesAlignmentTest, NothingToAlignButTheMasterAndASyntheticImage)
{
    CExposureSeries series;
    CExposure* master = Named(MakeFlatExposure(64, 48, 32, 24, 30000), "m.tif", true);
    CExposure* synthetic = Named(MakeFlatExposure(64, 48, 32, 24, 100), "s.tif");
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = 0.8f;
    series.AddBatchExposure(master);
    series.AddBatchExposure(synthetic);
    SearchStandIn standIn(Succeed);
    std::string log;
    AlignQuietly(series, {true, true, true, false, false}, true, 2, false, nullptr, &log);
    EXPECT_TRUE(standIn.searches.empty());
    EXPECT_NE(log.find("0 Pictures found for alignment"), std::string::npos);
    EXPECT_NEAR(Mean(master), 30000.0, 1.0);
    // The synthetic image is the master re-exposed from 0.5 to its value, its preview rebuilt like every other.
    std::vector<unsigned short> expected = Copy(master);
    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));
    record->p[0][0] = 0.5f;
    record->p[1][0] = 0.8f;
    ASSERT_EQ(MP_MT_calcPixelReExposePicture(64, 48, expected.data(), expected.data(), 6, 6, record.get()), 0);
    EXPECT_EQ(Copy(synthetic), expected);
    EXPECT_EQ(standIn.previewTasks[master], 1);
    EXPECT_EQ(standIn.previewTasks[synthetic], 1);
}

TEST_F(SeriesAlignmentTest, ImageOfAnotherSizeIsLeftOut)
{
    CExposureSeries series;
    CExposure* master = Named(MakeFlatExposure(64, 48, 32, 24, 30000), "m.tif", true);
    series.AddBatchExposure(master);
    series.AddBatchExposure(Named(MakeFlatExposure(64, 48, 32, 24, 20000), "a.tif"));
    series.AddBatchExposure(Named(MakeFlatExposure(32, 24, 16, 12, 40000), "small.tif"));
    HDRProgressTestSink sink;
    SearchStandIn standIn(Succeed);
    AlignQuietly(series, {true, false, false, false, false}, false);
    EXPECT_EQ(standIn.Trace(), "1:1:0");
    EXPECT_TRUE(HasMessage(sink.records(), Text("small.tif enthält einen Leerzeiger"), 6, 2));
}

TEST_F(SeriesAlignmentTest, MasterRestoredWhenTheBitmapsHaveNoMemory)
{
    FlatSeries f;
    KernelRecorder recorder;   // no kernel allocates: the first allocation of the run is the first bitmap
    HDRProgressTestSink sink;
    SearchStandIn standIn(Succeed);
    MP_UI_SetLogOutput(0);
    MP_TestFailAllocations(1, 0);
    AlignQuietly(f.series, {true, true, false, false, false}, false);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(MP_UI_GetLogOutput(), 0);   // on for the run only
    EXPECT_TRUE(standIn.searches.empty());
    const std::vector<std::string> runs = MasterReExposures(recorder, f.master);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].substr(0, 4), "0.5>");
    EXPECT_EQ(runs[1].substr(runs[1].size() - 4), ">0.5");
    EXPECT_EQ(runs[0].substr(4), runs[1].substr(0, runs[1].size() - 4));   // from m back
    EXPECT_EQ(standIn.previewTasks.size(), 3u);
}

TEST_F(SeriesAlignmentTest, ScratchBuffersThatCannotBeAllocated)
{
    struct Case
    {
        const char* what;
        int failures;   // after the two bitmaps
        std::size_t searches;
        bool memoryMessage;
    };
    const Case cases[] = {
        {"one of two missing: both searches share the other", 1, 2, false},
        {"none: no search, one message", 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlatSeries f;
        KernelRecorder recorder;
        HDRProgressTestSink sink;
        SearchStandIn standIn(Succeed);
        MP_TestFailAllocations(c.failures, 2);
        AlignQuietly(f.series, {true, false, false, false, false}, false);
        MP_TestFailAllocations(0, 0);
        ASSERT_EQ(standIn.searches.size(), c.searches);
        for (const SRecordedTask& t : standIn.searches) {
            EXPECT_NE(t.buffer, nullptr);
            EXPECT_EQ(t.buffer, standIn.searches[0].buffer);
        }
        const std::vector<QString> errors = MessageTexts(sink, 2);
        EXPECT_EQ(errors.size(), c.memoryMessage ? 1u : 0u);
        if (c.memoryMessage) {
            EXPECT_EQ(errors[0], Text("nicht genug freier Speicher verfügbar"));
        }
        EXPECT_EQ(MasterReExposures(recorder, f.master).size(), 2u);
    }
}

// ---- Through the preparation ----------------------------------------------------------------------------------

TEST_F(SeriesAlignmentTest, PrepareHdrAlignsWithTheOptionsSnapshot)
{
    RawLoadOptions& o = rawOptions.options;
    o.alignmentGroup = true;
    o.alignmentDisplacement = true;
    o.alignmentRotate = false;
    o.alignmentZoom = true;
    o.alignmentDetail = true;
    o.alignmentMicroDetails = false;
    o.alignmentGenetic = true;
    o.alignQuality = 0;
    o.alignSearchRadius = 0.25f;   // below 0.5: 0.25 x 0.6 + 0.2
    o.alignAccuracy = 0.75f;
    o.interpolationIndex = 4;
    o.automaticCrop = false;
    FlatSeries f;
    SearchStandIn standIn(Succeed);
    StdoutCapture out;
    f.series.PrepareHDR(nullptr, 0);
    out.text();
    // Multi-pass with preset 0: up to four passes; the detail search from pass 2.
    EXPECT_EQ(standIn.Trace(), Join({Passes(1, 1, "1:0 1:2 26:0 26:2"), Passes(2, 4, "1:0 1:2 26:0 26:2 2:0 2:2")}));
    for (const SRecordedTask& t : standIn.searches) {
        EXPECT_FLOAT_EQ(t.radius, 0.35f);
        EXPECT_FLOAT_EQ(t.quality, 0.75f);
        EXPECT_EQ(t.zoomTable, 4);
    }
    EXPECT_EQ(MP_UI_GetAlignMultiPass(), 1);
    EXPECT_EQ(MP_align_max_passes, 4);
    for (CExposure* e : f.series.Exposures()) EXPECT_EQ(standIn.previewTasks[e], 1);
}

}  // namespace
