// The exposure series: construction, registry, adding, master, snapshot, access, names and removing.
#include "exposure_series.h"
#include "series_test_support.h"

#include "common/runtime_state.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SeriesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_UI_SetPreviewSize(1.0f);
        // Every test starts in preview mode with preview budget 1.0. TearDown disarms any
        // allocation failure left armed.
        RuntimeState::SetPreviewMode(true);
    }
    void TearDown() override { MP_TestFailAllocations(0, 0); }
    EngineSettingsGuard guard;
    FakeRawOptions rawOptions;
};

// A project participant that logs each save and load with its name, the folder, "s" or "-" for
// whether settings were passed, and whether IsSaving or IsLoading was set during the call.
class Participant : public IProject
{
public:
    explicit Participant(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void SaveProject(QSettings* s, const QString& folder) override
    {
        m_log->push_back("save " + m_name + " " + folder.toStdString() + (s ? " s" : " -") +
                         (IProject::IsSaving() ? " saving" : ""));
    }
    void LoadProject(QSettings* s, const QString& folder) override
    {
        m_log->push_back("load " + m_name + " " + folder.toStdString() + (s ? " s" : " -") +
                         (IProject::IsLoading() ? " loading" : ""));
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

}  // namespace

TEST_F(SeriesTest, ConstructionMakesTheCurrentRegisteredSeries)
{
    // No series may exist beforehand. Constructing one makes it the current series and places it
    // in a participant slot.
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    const int before = IExposure::InstanceCount();
    {
        CExposureSeries series;
        EXPECT_EQ(CExposureSeries::GetCurrent(), &series);
        bool registered = false;
        for (int i = 0; i < IProject::MaxParticipants; ++i)
            if (IProject::Slot(i) == static_cast<IProject*>(&series)) registered = true;
        EXPECT_TRUE(registered);
        EXPECT_EQ(series.m_iWidth, -1);
        EXPECT_EQ(series.m_iHeight, -1);
        EXPECT_EQ(series.m_iPreviewWidth, -1);
        EXPECT_EQ(series.m_iPreviewHeight, -1);
        EXPECT_EQ(series.GetDynamicRange(), 1.0f);
        EXPECT_EQ(series.GetDepthMapWidth(), 0);
        EXPECT_EQ(series.GetDepthMapHeight(), 0);
        EXPECT_EQ(series.GetDepthMap(), nullptr);
        EXPECT_TRUE(series.GetText().isEmpty());
        EXPECT_TRUE(series.IsFirstLoad());
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(series.GetParameter(r, i), 0.0f);
        // The series takes ownership of the exposure: once the scope ends, the instance count is
        // back to its earlier value.
        series.AddBatchExposure(MakeFlatExposure(600, 500, 60, 50, 1000));
        EXPECT_EQ(IExposure::InstanceCount(), before + 2);
    }
    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_EQ(IExposure::InstanceCount(), before);   // the exposure was deleted with the series
    // Destroying the series clears the current pointer and frees its slot, leaving every slot
    // empty.
    for (int i = 0; i < IProject::MaxParticipants; ++i) EXPECT_EQ(IProject::Slot(i), nullptr);
}

TEST_F(SeriesTest, RegistryHoldsSixteenInSlotOrderAndRefusesMoreLoudly)
{
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Participant>> p;
    // Sixteen participants fill all MaxParticipants slots, in construction order.
    for (int i = 0; i < 16; ++i) p.push_back(std::make_unique<Participant>(&log, std::to_string(i)));
    testing::internal::CaptureStderr();
    // A seventeenth participant is refused with a note on stderr and ends up in no slot.
    auto extra = std::make_unique<Participant>(&log, "extra");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "IProject: participant table full (16 slots); this participant is not saved with the project\n");
    for (int i = 0; i < IProject::MaxParticipants; ++i) EXPECT_NE(IProject::Slot(i), extra.get());

    // A project saved now would lack the refused participant's data: the save fails, every slot still written.
    EXPECT_FALSE(IProject::SaveAll(nullptr, "d"));
    ASSERT_EQ(log.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(log[std::size_t(i)], "save " + std::to_string(i) + " d - saving");
    EXPECT_FALSE(IProject::IsSaving());
    extra.reset();
    log.clear();
    EXPECT_TRUE(IProject::SaveAll(nullptr, "d"));
    EXPECT_EQ(log.size(), 16u);

    // Freeing slot 3 gives it to the next participant constructed.
    p[3].reset();
    p.push_back(std::make_unique<Participant>(&log, "new"));
    EXPECT_EQ(IProject::Slot(3), p.back().get());
    log.clear();
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "t", "t");
    IProject::LoadAll(&settings, "folder");
    ASSERT_EQ(log.size(), 16u);
    EXPECT_EQ(log[3], "load new folder s loading");
    EXPECT_EQ(log[15], "load 15 folder s loading");
    EXPECT_FALSE(IProject::IsLoading());
}

TEST_F(SeriesTest, AddExposureCases)
{
    KernelRecorder recorder;
    struct Case
    {
        const char* name;
        int existing;   // exposures already held (batch-made, 600 x 500)
        int w, h;       // 0: null bitmap
        bool result;
        int count;
        QString message;
        int step, type;
    };
    // The first bitmap sets the series size and is consumed. With one exposure held, "second"
    // posts the limit message (step 0, type 1) and returns true, but adds nothing and leaves the
    // bitmap alone. 499 wide is too low while 500 x 500 is accepted. A null bitmap cannot be
    // loaded. 640 x 480 against 600 x 500 is a mismatch.
    const QString full = Text("Die maximale Anzahl ladbarer Bilddateien ist erreicht.");
    const Case cases[] = {
        {"first", 0, 800, 600, true, 1, QString(), 0, 0},
        {"second", 1, 800, 600, true, 1, full, 0, 1},
        {"low", 0, 499, 800, false, 0, Text("f.jpg: Die geladene Bilddatei hat eine zu geringe Auflösung."), 1, 2},
        {"500", 0, 500, 500, true, 1, QString(), 0, 0},
        {"null", 0, 0, 0, false, 0, Text("f.jpg: Datei konnte nicht geladen werden."), 1, 2},
        {"mismatch", 2, 640, 480, false, 2, Text("f.jpg: Die geladene Bilddatei hat nicht die passene Auflösung."), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDRProgressTestSink sink;
        CExposureSeries series;
        for (int i = 0; i < c.existing; ++i) series.AddBatchExposure(MakeFlatExposure(600, 500, 60, 50, 1000));
        SExp entry;
        entry.m_strFileName = "/x/f.jpg";
        entry.m_pBitmap = c.w ? MakeBitmap24(c.w, c.h, [](int, int) { return 0x808080u; }) : nullptr;
        FIBITMAP* given = entry.m_pBitmap;
        // Log output goes to stdout, so the mismatch case can find its size-match line in the
        // captured text.
        MP_UI_SetLogOutput(1);
        StdoutCapture out;
        EXPECT_EQ(series.AddExposure(entry), c.result);
        const std::string text = out.text();
        MP_UI_SetLogOutput(0);
        EXPECT_EQ(series.Count(), c.count);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(HasMessage(sink.records(), c.message, c.step, c.type));
        }
        // None of these cases may report a memory shortage.
        EXPECT_FALSE(HasMessage(sink.records(), Text("Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2, 2));
        if (c.existing == 0 && c.result) {
            EXPECT_EQ(series.m_iWidth, c.w);
            EXPECT_EQ(series.m_iHeight, c.h);
            EXPECT_EQ(series.m_iPreviewWidth, series.GetExposure(0)->m_iPreviewWidth);
            EXPECT_EQ(series.m_iPreviewHeight, series.GetExposure(0)->m_iPreviewHeight);
            EXPECT_EQ(entry.m_pBitmap, nullptr);   // converted and unloaded
        }
        if (c.existing == 0 && !c.result) {
            EXPECT_EQ(series.m_iWidth, -1);
        }
        if (std::string(c.name) == "second") {
            EXPECT_EQ(entry.m_pBitmap, given);   // not touched
        }
        if (std::string(c.name) == "mismatch") {
            EXPECT_NE(text.find("  Size Match (Series - New Image): 600,500 - 640,480"), std::string::npos);
        }
        if (entry.m_pBitmap) FreeImage_Unload(entry.m_pBitmap);
    }
}

TEST_F(SeriesTest, AddExposureWhosePrepareFailsLeavesTheSeriesUnchanged)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    CExposureSeries series;
    const int before = IExposure::InstanceCount();
    SExp entry;
    entry.m_strFileName = "/x/f.jpg";
    entry.m_pBitmap = MakeBitmap24(800, 600, [](int, int) { return 0x808080u; });
    // Failing the first allocation makes AddExposure return false. Nothing is added, the series
    // size stays unset, no record is left alive, and the memory message comes with step 2 and type
    // 2.
    MP_TestFailAllocations(1, 0);
    EXPECT_FALSE(series.AddExposure(entry));
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(series.Count(), 0);
    EXPECT_EQ(series.m_iWidth, -1);
    EXPECT_EQ(IExposure::InstanceCount(), before);
    EXPECT_TRUE(HasMessage(sink.records(), Text("Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2, 2));
}

TEST_F(SeriesTest, UpdateMasterTable)
{
    struct Case
    {
        std::vector<float> lums;
        bool synthetic;
        int master;            // index in series order, -1 none
        const char* baseLine;  // expected log fragment, or null
    };
    // Each case gives the expected master index and a log fragment. When every exposure is
    // synthetic, no master is chosen and no flag is set.
    const Case cases[] = {
        {{0.05f, 0.5f, 0.95f}, false, 1, "MinLum: 0.5 - MaxLum: 0.5 -> BaseLum: 0.5"},
        {{0.02f, 0.95f, 0.97f}, false, 0, "-> BaseLum: 0.25"},
        {{0.3f, 0.3f}, false, 0, nullptr},
        {{0.3f, 0.6f}, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lums.size());
        CExposureSeries series;
        for (float l : c.lums) {
            CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000, l);
            e->m_bSynthetic = c.synthetic;
            series.AddBatchExposure(e);
        }
        MP_UI_SetLogOutput(1);
        StdoutCapture out;
        series.UpdateMaster();
        const std::string text = out.text();
        MP_UI_SetLogOutput(0);
        if (c.master < 0) {
            EXPECT_EQ(series.GetMaster(), nullptr);
            for (CExposure* e : series.Exposures()) EXPECT_FALSE(e->m_bMaster);
            continue;
        }
        EXPECT_EQ(series.GetMaster(), series.Exposures()[std::size_t(c.master)]);
        for (std::size_t i = 0; i < series.Exposures().size(); ++i)
            EXPECT_EQ(series.Exposures()[i]->m_bMaster, int(i) == c.master);
        EXPECT_NE(text.find("UpdateMaster()"), std::string::npos);
        if (c.baseLine) {
            EXPECT_NE(text.find(c.baseLine), std::string::npos) << text;
        }
        EXPECT_NE(text.find("Masterindex: " + std::to_string(c.master)), std::string::npos);
    }
}

TEST_F(SeriesTest, ChangedMasterReadsMetadataAndRebuildsSynthetics)
{
    KernelRecorder recorder;
    CExposureSeries series;
    // A bright real exposure next to a synthetic one with exposure value 0.8. Only the real one
    // can become master.
    CExposure* real = MakeFlatExposure(600, 500, 60, 50, 30000);
    CExposure* synthetic = MakeFlatExposure(600, 500, 60, 50, 1000);
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = 0.8f;
    series.AddBatchExposure(real);
    series.AddBatchExposure(synthetic);
    EXPECT_FALSE(real->m_bExifLoaded);
    // Choosing the master reads its metadata and rebuilds the synthetic with one
    // MP_calcPixelReExposePicture run. That run's parameters are expected to be 0.5 and the
    // synthetic's 0.8.
    series.UpdateMaster();
    EXPECT_EQ(series.GetMaster(), real);
    EXPECT_TRUE(real->m_bExifLoaded);
    const auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].key, "MP_calcPixelReExposePicture");
    EXPECT_EQ(runs[0].params.p[0][0], 0.5f);
    EXPECT_EQ(runs[0].params.p[1][0], 0.8f);
    // The same master again: no rebuild.
    recorder.clear();
    series.UpdateMaster();
    EXPECT_TRUE(recorder.runs().empty());
}

TEST_F(SeriesTest, SortAndBatchLimit)
{
    CExposureSeries series;
    CExposure* a = MakeFlatExposure(600, 500, 60, 50, 1000, 0.6f);
    CExposure* b = MakeFlatExposure(640, 480, 64, 48, 1000, 0.2f);
    CExposure* c = MakeFlatExposure(600, 500, 60, 50, 1000, 0.6f);
    series.AddBatchExposure(a);
    EXPECT_EQ(series.m_iWidth, 600);
    EXPECT_EQ(series.m_iPreviewHeight, 50);
    series.AddBatchExposure(b);
    // Exposures are kept sorted by ascending luminance, so b (0.2) moves to the front. The series
    // keeps the first exposure's sizes even though b differs.
    series.AddBatchExposure(c);
    EXPECT_EQ(series.m_iWidth, 600);   // sizes of the first
    ASSERT_EQ(series.Count(), 3);
    EXPECT_EQ(series.Exposures()[0], b);
    EXPECT_EQ(series.Exposures()[1], a);   // equal values keep their order
    EXPECT_EQ(series.Exposures()[2], c);
    std::unique_ptr<CExposure> fourth(MakeFlatExposure(600, 500, 60, 50, 1000, 0.1f));
    // A fourth batch exposure is refused and left with its caller.
    series.AddBatchExposure(fourth.get());
    EXPECT_EQ(series.Count(), 3);   // neither added nor deleted (the unique_ptr frees it)
    series.SwapExposures(0, 2);
    EXPECT_EQ(series.Exposures()[0], c);
    // After the swap, c is ahead of a. Both have luminance 0.6, and the stable sort keeps c ahead,
    // giving b, c, a.
    series.SortByLuminance();
    EXPECT_EQ(series.Exposures()[0], b);
    EXPECT_EQ(series.Exposures()[1], c);
    EXPECT_EQ(series.Exposures()[2], a);
}

TEST_F(SeriesTest, SnapshotSeesEveryChangeOfEveryExposure)
{
    CExposureSeries series;
    for (float l : {0.2f, 0.4f, 0.6f}) series.AddBatchExposure(MakeFlatExposure(600, 500, 60, 50, 1000, l));
    series.StoreState();
    // Passing true compares and then clears the snapshot, so the next comparison reports a change
    // for lack of one.
    EXPECT_FALSE(series.HasStateChanged(true));
    EXPECT_TRUE(series.HasStateChanged(false));   // the snapshot was cleared

    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    CExposure* third = series.Exposures()[2];
    const Change changes[] = {
        {"weight of the third", [&] { third->m_fGlobalWeight = 0.7f; }},
        {"active of the third", [&] { third->m_bActive = false; }},
        {"exposure value of the third", [&] { third->m_fExposureValue = 0.9f; }},
        {"text", [&] { series.SetText("MP_calcPixelX"); }},
        {"parameter", [&] { series.SetParameter(10, 255, 0.25f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // A fresh snapshot before each change, so each comparison sees only that one change.
        series.StoreState();
        EXPECT_FALSE(series.HasStateChanged(false));
        c.apply();
        EXPECT_TRUE(series.HasStateChanged(false));
    }
    // A different number of exposures is a change too.
    series.StoreState();
    // Removing an exposure changes the count, which the snapshot also compares.
    series.RemoveExposureKeepHDR(series.Exposures()[0], true, false);
    EXPECT_TRUE(series.HasStateChanged(false));
}

TEST_F(SeriesTest, AccessorsClampAndFollowThePreviewMode)
{
    CExposureSeries series;
    CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000);
    series.AddBatchExposure(e);
    e->m_strFileName = "a.tif";
    for (int index : {-5, 0, 7}) {
        SCOPED_TRACE(index);
        // Indexes -5 and 7 are clamped to the only exposure, at 0.
        EXPECT_EQ(series.GetExposure(index), e);
        RuntimeState::SetPreviewMode(true);
        // The buffer getters return the preview or full-size block according to the current mode.
        EXPECT_EQ(series.GetExposureBuffer(index), e->m_pPreview);
        EXPECT_EQ(series.GetExposureScratch(index), e->m_pScratchPreview);
        EXPECT_EQ(series.GetExposureWeightMap(index), e->m_pWeightMapPreview);
        RuntimeState::SetPreviewMode(false);
        EXPECT_EQ(series.GetExposureBuffer(index), e->m_pImage);
        EXPECT_EQ(series.GetExposureScratch(index), e->m_pScratch);
        EXPECT_EQ(series.GetExposureWeightMap(index), e->m_pWeightMap);
        EXPECT_EQ(series.GetExposureFileName(index), "a.tif");
    }
    e->m_pWeightMap[0] = 5;
    e->m_pWeightMap[600 * 500 - 1] = -5;
    e->m_pWeightMapPreview[60 * 50 - 1] = 7;
    // Clears both full and preview weight maps to their last element, whatever the current mode.
    series.ClearExposureMasks();
    EXPECT_EQ(e->m_pWeightMap[0], 0);
    EXPECT_EQ(e->m_pWeightMap[600 * 500 - 1], 0);
    EXPECT_EQ(e->m_pWeightMapPreview[60 * 50 - 1], 0);
    series.AddBatchExposure(MakeFlatExposure(600, 500, 60, 50, 1000));
    EXPECT_EQ(series.CountActive(), 2);
    e->m_bActive = false;
    EXPECT_EQ(series.CountActive(), 1);
    // True when the first name sorts after the second, ignoring case.
    EXPECT_FALSE(CompareFileNamesNoCase("a.jpg", "B.jpg"));
    EXPECT_TRUE(CompareFileNamesNoCase("b.jpg", "A.JPG"));
}

TEST_F(SeriesTest, SharedBufferCountsAndFrees)
{
    CExposureSeries series;
    ASSERT_EQ(CExposureSeries::SharedBufferUseCount(), 0u);
    // Each acquire counts up, and the buffer is freed when releases bring the count back to 0. A
    // release at 0 keeps it at 0. A failed acquire is still counted and needs its own release.
    EXPECT_TRUE(series.AcquireSharedBuffer());
    EXPECT_TRUE(series.AcquireSharedBuffer());
    EXPECT_NE(CExposureSeries::SharedBuffer(), nullptr);
    series.ReleaseSharedBuffer();
    EXPECT_NE(CExposureSeries::SharedBuffer(), nullptr);
    series.ReleaseSharedBuffer();
    EXPECT_EQ(CExposureSeries::SharedBuffer(), nullptr);
    series.ReleaseSharedBuffer();   // at 0: stays 0
    EXPECT_EQ(CExposureSeries::SharedBufferUseCount(), 0u);
    MP_TestFailAllocations(1, 0);
    EXPECT_FALSE(series.AcquireSharedBuffer());
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(CExposureSeries::SharedBufferUseCount(), 1u);   // counted also after a failure
    series.ReleaseSharedBuffer();
    EXPECT_EQ(CExposureSeries::SharedBufferUseCount(), 0u);
}

TEST_F(SeriesTest, SeriesNames)
{
    struct Case
    {
        const char* make;
        const char* model;
        int iso;
        bool master;
        bool sanitise;
        const char* expected;
    };
    // A maker found in the table is shortened and capitalised: "NIKON CORPORATION" becomes
    // "Nikon", and "  SONY  " is trimmed to "Sony". An ISO of -1 or 0 is left out. Sanitising
    // turns '/' into '_'. With no master exposure the name is "Unknown".
    const Case cases[] = {
        {"NIKON CORPORATION", "NIKON D800", 100, true, false, "Nikon D800 - ISO 100"},
        {"Canon", "EOS 5D Mark III/IV", -1, true, true, "Canon EOS 5D Mark III_IV"},
        {"  SONY  ", "ILCE-7M3", 0, true, false, "Sony ILCE-7M3"},
        {"Canon", "EOS", 100, false, true, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CExposureSeries series;
        CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000);
        e->m_strMake = c.make;
        e->m_strModel = c.model;
        e->m_iISO = c.iso;
        e->m_bMaster = c.master;
        series.AddBatchExposure(e);
        EXPECT_EQ(series.GetSeriesName(c.sanitise), QString(c.expected));
    }
    // Long texts are cut: model to 25, maker to 20 characters (the maker matches no table entry).
    CExposureSeries series;
    CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000);
    e->m_strMake = "Abcdefghijklmnopqrstuvwxy";          // 25
    e->m_strModel = "Zyxwvutsrqponmlkjihgfedcba1234";     // 30
    e->m_iISO = 200;
    e->m_bMaster = true;
    series.AddBatchExposure(e);
    // The maker is cut to 20 characters and the model to 25. A true argument appends the ISO.
    EXPECT_EQ(series.BuildSeriesName(false), QString("Abcdefghijklmnopqrst Zyxwvutsrqponmlkjihgfedcb"));
    EXPECT_EQ(series.BuildSeriesName(true), QString("Abcdefghijklmnopqrst Zyxwvutsrqponmlkjihgfedcb - ISO 200"));
}

TEST_F(SeriesTest, ExportFileNames)
{
    FakeMainWindow window;
    CExposureSeries series;
    for (const char* name : {"IMG_1002.JPG", "IMG_1001.JPG", "IMG_1003.JPG"}) {
        CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000);
        e->m_strFileName = name;
        series.AddBatchExposure(e);
    }
    // Starts from the lowest file name, then adds 2 and 3, where the other names differ here. An
    // argument of 11 gives three underscores before the last part. With the window's source set,
    // the order runs from IMG_1003 down. A single file drops only the text after its last dot.
    EXPECT_EQ(series.GetExportFileName(100), QString("IMG_1001_2_3"));
    EXPECT_EQ(series.GetExportFileName(11), QString("IMG_1001_2___3"));
    window.source = "Lightroom";
    EXPECT_EQ(series.GetExportFileName(100), QString("IMG_1003_2_1"));
    CExposureSeries one;
    CExposure* e = MakeFlatExposure(600, 500, 60, 50, 1000);
    e->m_strFileName = "photo.final.tif";
    one.AddBatchExposure(e);
    EXPECT_EQ(one.GetExportFileName(100), QString("photo.final"));
}
