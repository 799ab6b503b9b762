// The exposure series' project data: keys, data files, codec, messages, refused project content, and the
// parallel data-buffer helpers.
#include "alignment_thread.h"
#include "buffer_files.h"
#include "data_buffers.h"
#include "exposure_codec.h"
#include "exposure_series.h"
#include "image_input.h"
#include "series_test_support.h"

#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "white_balance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Main-window fake whose save-mode answer can change after the first query. A test can use it to
// tell whether a save reads the mode once or once per piece.
class SaveModeMainWindow : public FakeMainWindow
{
public:
    // The first answer, then `later` for every further call.
    int GetSaveMode() const override { return calls_++ == 0 ? first : later; }
    // Both answers default to 8, so tests that never touch them save in that mode.
    int first = 8;
    int later = 8;
    // Mutable so the const getter can count, atomic so the post-increment lets exactly one caller
    // see 0 even if several threads query it. Tests reset it to 0 before a save whose first query
    // matters.
    mutable std::atomic<int> calls_{0};
};

// Options-window fake that registers itself as the global instance for the fixture's lifetime. The
// round-trip test's file counts show that `multithread` decides whether compressed data is split
// into parallel pieces.
class FakeOptionsWindow : public OptionsWindowServices
{
public:
    // Registering in the constructor and clearing in the destructor leaves no registration
    // pointing at a destroyed fixture.
    FakeOptionsWindow() { setInstance(this); }
    ~FakeOptionsWindow() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool MultithreadCompression() const override { return multithread; }
    bool multithread = false;
};

struct WriteHookGuard
{
    // Clearing the hook in a destructor means it is still removed when an ASSERT returns early
    // from a test body, before the next test writes files.
    ~WriteHookGuard() { SetBufferWriteHookForTest(nullptr); }
};

// Copies n samples starting at p, so comparisons do not depend on the buffer's owner staying
// alive.
std::vector<unsigned short> Pixels(const unsigned short* p, std::size_t n) { return {p, p + n}; }

// Pixel (x, y) channel c: a gradient that uses the full 16 bits and odd and even values alike.
unsigned short GradientSample(int x, int y, int c) { return static_cast<unsigned short>(97 * x + 53 * y + 5000 * c + (x * y) % 7); }

// Builds a w x h exposure filled with GradientSample and a signed weight map. Its flags and floats
// are set to a mix of true, false and non-default values, so a round trip can tell every field
// apart. Example: x=599, y=499, c=2 gives 58103+26447+10000+1 = 94551, which the cast wraps to
// 29015.
CExposure* MakeGradientExposure(int w, int h)
{
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    // The preview size is derived from the image size before the exposure is made. The 0.1f
    // argument is passed as given.
    MP_UI_CalcPreviewSize(float(w), float(h), 0.1f, &pw, &ph, &scale);
    CExposure* e = MakeFlatExposure(w, h, int(pw), int(ph), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) e->m_pImage[(std::size_t(y) * w + x) * 3 + c] = GradientSample(x, y, c);
            // Example: x=1, y=0 gives 37, while x=0, y=1 gives -91, so both signs reach the stored
            // map.
            e->m_pWeightMap[std::size_t(y) * w + x] = short((x * 37 - y * 91) % 32000);   // signed both ways
        }
    // The path is only stored and compared. The round-trip test expects both the bare file name
    // and this full path back after loading.
    e->SetFilePath(QDir::tempPath() + "/bilder/aufnahme_01.tif");
    e->m_bActive = false;
    e->m_bMaster = true;
    e->m_bDark = true;
    e->m_bFlat = false;
    e->m_bSynthetic = false;
    e->m_fGlobalWeight = 0.25f;
    e->m_fExposureValue = 0.7f;
    e->m_fAvgLuminance = 0.4f;
    return e;
}

// Lists only regular files, sorted by name, so a test can compare a folder's exact contents with a
// literal list. Any leftover temporary shows up as an extra entry.
QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// True when any record carries exactly this text, whatever its step or type.
bool HasText(const QList<HDRProgressTestSink::Record>& records, const QString& text)
{
    return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.message.text == text; });
}

// The texts, types and progress values posted on one step, in order.
struct Post
{
    QString text;
    int type;
    float progress;
};
// Records with empty text are dropped, so only texted messages count toward the sizes the tests
// assert.
std::vector<Post> PostsOn(const QList<HDRProgressTestSink::Record>& records, int step)
{
    std::vector<Post> posts;
    for (const auto& r : records)
        if (r.message.step == step && !r.message.text.isEmpty())
            posts.push_back({r.message.text, r.message.type, r.message.progress});
    return posts;
}

// Fixture that puts the engine in preview mode with compression on at level 1. It saves the global
// compression and scaling settings so TearDown can restore them. Each test gets a temporary folder
// holding project.ini and a data subfolder. The fakes declared as members stay registered for the
// whole test.
class SeriesProjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_UI_SetPreviewSize(1.0f);
        RuntimeState::SetPreviewMode(true);
        // These globals outlive a test, so their values are captured here before being changed and
        // are put back in TearDown.
        m_compress = MP_UI_GetCompressionEnabled();
        m_level = MP_UI_GetCompressionLevel();
        m_scaling = MP_UI_GetPreviewScalingFactor();
        MP_UI_SetCompressionEnabled(1);
        MP_UI_SetCompressionLevel(1);
        // An ASSERT in SetUp stops the test before its body runs if no temporary folder could be
        // made.
        ASSERT_TRUE(m_dir.isValid());
        m_data = m_dir.filePath("data");
        QDir().mkpath(m_data);
        m_ini = m_dir.filePath("project.ini");
    }
    void TearDown() override
    {
        // Allocation fault injection and the task hook are switched off here, so a test that stops
        // on a failed ASSERT cannot leave them active for the next test.
        MP_TestFailAllocations(0, 0);
        CAlignmentThread::SetTaskBodyForTest(nullptr);
        MP_UI_SetCompressionEnabled(m_compress);
        MP_UI_SetCompressionLevel(m_level);
        MP_UI_SetPreviewScalingFactor(m_scaling);
        RuntimeState::SetPreviewMode(true);
    }

    // Saves a one-exposure series of w x h and returns a copy of its image.
    std::vector<unsigned short> SaveGradientProject(int w, int h, float scaling = 0.5f)
    {
        CExposureSeries series;
        CExposure* e = MakeGradientExposure(w, h);
        series.AddBatchExposure(e);
        // The scaling factor is set right before the save because the project stores whatever
        // factor is current at that moment.
        MP_UI_SetPreviewScalingFactor(scaling);
        QSettings settings(m_ini, QSettings::IniFormat);
        series.SaveProject(&settings, m_data);
        // The copy is taken while the series is still in scope; callers never touch e afterwards.
        return Pixels(e->m_pImage, std::size_t(w) * h * 3);
    }

    // An invalid QVariant removes the key. Each call opens its own QSettings, which writes the
    // change to the ini file when destroyed, so the next Load reads it.
    void SetKey(const QString& key, const QVariant& value)
    {
        QSettings settings(m_ini, QSettings::IniFormat);
        if (value.isValid())
            settings.setValue(key, value);
        else
            settings.remove(key);
    }

    // Always loads into a fresh series, so nothing from the save carries over in memory.
    std::unique_ptr<CExposureSeries> Load()
    {
        auto series = std::make_unique<CExposureSeries>();
        QSettings settings(m_ini, QSettings::IniFormat);
        series->LoadProject(&settings, m_data);
        return series;
    }

    EngineSettingsGuard guard;
    FakeRawOptions rawOptions;
    SaveModeMainWindow mainWindow;
    FakeOptionsWindow options;
    QTemporaryDir m_dir;
    QString m_data, m_ini;
    // These defaults only matter if SetUp stops before reading the real values.
    int m_compress = 1, m_level = 1;
    float m_scaling = 1.0f;
};

// One round-trip configuration: a label for SCOPED_TRACE, whether compression is on, the save mode
// the main window reports, and whether the options window asks for parallel pieces.
struct RoundTripCase
{
    const char* what;
    bool compress;
    int saveMode;
    bool multithread;
};

TEST_F(SeriesProjectTest, RoundTripKeepsKeysFilesAndImage)
{
    const int w = 600, h = 500;
    const std::size_t n = std::size_t(w) * h * 3;
    // The raw case turns compression off entirely. The other three compress, with save mode 3 or
    // 8, and the last splits the data into one piece per ideal thread.
    const RoundTripCase cases[] = {{"raw", false, 8, false},
                                   {"mode 3", true, 3, false},
                                   {"mode 8", true, 8, false},
                                   {"mode 8, parallel pieces", true, 8, true}};
    for (const RoundTripCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own temporary folder, so files from an earlier case cannot satisfy
        // this case's file checks.
        QTemporaryDir dir;
        const QString ini = dir.filePath("p.ini"), data = dir.filePath("data");
        QDir().mkpath(data);
        MP_UI_SetCompressionEnabled(k.compress ? 1 : 0);
        mainWindow.first = mainWindow.later = k.saveMode;
        options.multithread = k.multithread;

        std::vector<unsigned short> original, weights;
        {
            CExposureSeries series;
            CExposure* e = MakeGradientExposure(w, h);
            series.AddBatchExposure(e);
            original = Pixels(e->m_pImage, n);
            weights = Pixels(reinterpret_cast<unsigned short*>(e->m_pWeightMap), std::size_t(w) * h);
            MP_UI_SetPreviewScalingFactor(0.5f);
            QSettings settings(ini, QSettings::IniFormat);
            // The save goes through IProject::SaveAll rather than series.SaveProject, and the
            // image in memory must be unchanged afterwards.
            IProject::SaveAll(&settings, data);
            EXPECT_EQ(Pixels(e->m_pImage, n), original) << "a save leaves the image in memory alone";
        }
        {
            QSettings settings(ini, QSettings::IniFormat);
            // Both lists are sorted, so QSettings' key order does not matter. The exact match
            // demands that no key is missing and none is extra: six series keys plus ten per
            // exposure.
            QStringList keys = settings.allKeys();
            keys.sort();
            QStringList expected{"ExposureSeries/Size", "ExposureSeries/Width", "ExposureSeries/Height",
                                 "ExposureSeries/WidthPrev", "ExposureSeries/HeightPrev", "ExposureSeries/ScalingFactor"};
            for (const char* name : {"FileName", "FilePath", "Active", "Master", "Dark", "Flat", "Synthetic",
                                     "GlobalWeight", "ExposureValue", "AvgLuminance"})
                expected << QString("Exposure0000/") + name;
            expected.sort();
            EXPECT_EQ(keys, expected);
            EXPECT_EQ(settings.value("ExposureSeries/Size").toInt(), 1);
            // The weight must read back as the text 0.25, so the float is stored in its short
            // textual form.
            EXPECT_EQ(settings.value("Exposure0000/GlobalWeight").toString(), "0.25");
        }
        QStringList files = Files(data);
        if (!k.multithread) {
            EXPECT_EQ(files, (QStringList{"CMap0000.dat", "MWMap0000.dat"}));
        } else {
            // With parallel pieces, each of the two maps is split into one file per ideal thread.
            // With 4 threads that is 8 files, the last image piece named CMap0000.dat3. With one
            // thread the suffixed name is not required.
            const int pieces = MP_UI_GetIdealThreadCount();
            EXPECT_EQ(files.size(), 2 * pieces);
            EXPECT_TRUE(files.contains(QString("CMap0000.dat%1").arg(pieces - 1)) || pieces == 1);
        }

        // The factor is moved away from 0.5 before loading, so the 0.5 expected afterwards must
        // come from the project.
        MP_UI_SetPreviewScalingFactor(1.0f);
        // The series is constructed before LoadAll, and the test then reads all loaded data off
        // this object, so the load must reach it.
        CExposureSeries loaded;
        {
            QSettings settings(ini, QSettings::IniFormat);
            IProject::LoadAll(&settings, data);
        }
        ASSERT_EQ(loaded.Count(), 1);
        CExposure* e = loaded.GetExposure(0);
        EXPECT_EQ(loaded.GetMaster(), e);
        EXPECT_EQ(loaded.m_iWidth, w);
        EXPECT_EQ(loaded.m_iHeight, h);
        EXPECT_EQ(e->m_iPreviewWidth, loaded.m_iPreviewWidth);
        EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactor(), 0.5f);
        EXPECT_EQ(e->GetFileName(), "aufnahme_01.tif");
        EXPECT_EQ(e->GetFilePath(), QDir::tempPath() + "/bilder/aufnahme_01.tif");
        EXPECT_FALSE(e->m_bActive);
        EXPECT_TRUE(e->m_bMaster);
        EXPECT_TRUE(e->m_bDark);
        EXPECT_FALSE(e->m_bFlat);
        EXPECT_FALSE(e->m_bSynthetic);
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.25f);
        EXPECT_FLOAT_EQ(e->m_fExposureValue, 0.7f);
        EXPECT_FLOAT_EQ(e->m_fAvgLuminance, 0.4f);
        EXPECT_EQ(Pixels(reinterpret_cast<unsigned short*>(e->m_pWeightMap), std::size_t(w) * h), weights);

        const std::vector<unsigned short> image = Pixels(e->m_pImage, n);
        // Uncompressed data must come back bit for bit.
        if (!k.compress) {
            EXPECT_EQ(image, original);
        } else if (k.saveMode == 3) {
            // In mode 3, each sample keeps its upper 15 bits, while its lowest bit is taken from
            // the first pixel of the same row and channel. Example: at x=1, y=0, c=0 the original
            // is 97 and the row's first sample is 0, so 96 is expected.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const unsigned v = original[(std::size_t(y) * w + x) * 3 + c];
                        const unsigned first = original[std::size_t(y) * w * 3 + c];
                        ASSERT_EQ(image[(std::size_t(y) * w + x) * 3 + c], (v & ~1u) | (first & 1u));
                    }
        } else {
            // Mode 8, with or without parallel pieces, is only held to a largest per-sample
            // difference of 128.
            int worst = 0;
            for (std::size_t i = 0; i < n; ++i) worst = std::max(worst, std::abs(int(image[i]) - int(original[i])));
            EXPECT_LE(worst, 128);
        }
        // The preview is the loaded image scaled down.
        const int pw = e->m_iPreviewWidth, ph = e->m_iPreviewHeight;
        // The expected preview is recomputed from the loaded image with MP_ScaleRGB48, and the
        // exposure's preview must match it exactly.
        std::vector<unsigned short> preview(std::size_t(pw) * ph * 3, 0);
        EXPECT_EQ(MP_ScaleRGB48(float(pw), float(ph), float(pw), float(w), float(h), 0, 0, float(w), float(h),
                                e->m_pImage, preview.data()),
                  MP_SUCCESS);
        EXPECT_EQ(Pixels(e->m_pPreview, preview.size()), preview);
    }
}

// Saving posts exactly four texted messages on step 9, and loading posts exactly six on step 10.
// Their texts, types and progress values are fixed in this order.
TEST_F(SeriesProjectTest, SaveAndLoadMessages)
{
    HDRProgressTestSink sink;
    SaveGradientProject(64, 48);
    const std::vector<Post> save = PostsOn(sink.records(), 9);
    ASSERT_EQ(save.size(), 4u);
    EXPECT_EQ(save[0].text, "Speichere Projektdatei.");
    EXPECT_EQ(save[0].type, 0);
    EXPECT_EQ(save[1].text, "Belichtungsreihenbild wird komprimiert ... 1/1");
    EXPECT_EQ(save[1].type, 0);
    EXPECT_FLOAT_EQ(save[1].progress, 0.75f);
    EXPECT_EQ(save[2].text, "Bitte Geduld");
    EXPECT_EQ(save[2].type, 1);
    EXPECT_EQ(save[3].text, "Projekt gespeichert");
    EXPECT_EQ(save[3].type, 0);

    // Clearing the sink keeps the save's messages out of the load's list.
    sink.clear();
    auto series = Load();
    const std::vector<Post> load = PostsOn(sink.records(), 10);
    ASSERT_EQ(load.size(), 6u);
    const char* texts[] = {"Lade Projektdatei.", "Belichtungsreihenbild wird dekomprimiert ... 1/1", "Bitte Geduld",
                           "Erzeuge Previewbilder", "Erzeuge synthetische Bilder", "Projekt geladen"};
    const int types[] = {0, 0, 1, 0, 0, 0};
    const float progress[] = {-1.0f, 0.8f, -1.0f, 0.8f, 0.92f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(load[i].text, texts[i]);
        EXPECT_EQ(load[i].type, types[i]);
        EXPECT_FLOAT_EQ(load[i].progress, progress[i]);
    }
}

// A save whose image write comes up short must report a file error and skip the success message.
// It still writes the ini keys but must keep the earlier data files byte for byte, leaving no
// temporary behind.
TEST_F(SeriesProjectTest, AFailedWriteIsReportedKeepsTheKeysAndThePreviousFiles)
{
    const std::vector<unsigned short> first = SaveGradientProject(64, 48);
    // The first save's image file is kept as bytes so the test can show the failing save left it
    // unchanged.
    const QByteArray previousImage = [&] {
        QFile f(m_data + "/CMap0000.dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(previousImage.isEmpty());
    // The ini is removed, so any keys found later can only have been written by the failing save.
    QFile::remove(m_ini);

    WriteHookGuard hook;
    // For any path containing CMap, the hook reports only half the requested bytes as written. The
    // image write fails while the weight-map write succeeds.
    SetBufferWriteHookForTest([](const QString& path, std::int64_t requested) {
        return path.contains("CMap") ? requested / 2 : requested;
    });
    HDRProgressTestSink sink;
    {
        CExposureSeries series;
        CExposure* e = MakeGradientExposure(64, 48);
        // Different pixel content, so an overwritten image file would no longer equal
        // previousImage.
        for (std::size_t i = 0; i < 64 * 48 * 3; ++i) e->m_pImage[i] = 4242;   // other content
        series.AddBatchExposure(e);
        QSettings settings(m_ini, QSettings::IniFormat);
        series.SaveProject(&settings, m_data);
    }
    const auto records = sink.records();
    EXPECT_TRUE(HasMessage(records, "Dateifehler: Eine Datei konnte nicht geschrieben werden", 9, 2));
    EXPECT_FALSE(HasText(records, "Projekt gespeichert"));
    {
        QSettings settings(m_ini, QSettings::IniFormat);
        EXPECT_EQ(settings.value("ExposureSeries/Size").toInt(), 1);
        EXPECT_EQ(settings.value("Exposure0000/FileName").toString(), "aufnahme_01.tif");
    }
    QFile f(m_data + "/CMap0000.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), previousImage);
    EXPECT_EQ(Files(m_data), (QStringList{"CMap0000.dat", "MWMap0000.dat"})) << "no temporary left behind";
    // The hook is cleared before loading, and the kept files must still load as one exposure.
    SetBufferWriteHookForTest(nullptr);
    auto loaded = Load();
    ASSERT_EQ(loaded->Count(), 1);
}

TEST_F(SeriesProjectTest, AnEmptySeriesWritesItsSixKeysAndRemovesOldDataFiles)
{
    // Stale data files, including suffixed piece names, plus one name the series does not use.
    for (const char* name : {"CMap0000.dat", "CMap0000.dat1", "MWMap0000.dat", "MWMap0000.dat1", "MWMap0000.dat2", "Other.dat"}) {
        QFile f(m_data + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    {
        CExposureSeries series;
        QSettings settings(m_ini, QSettings::IniFormat);
        series.SaveProject(&settings, m_data);
    }
    QSettings settings(m_ini, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"ExposureSeries/Height", "ExposureSeries/HeightPrev", "ExposureSeries/ScalingFactor",
                                 "ExposureSeries/Size", "ExposureSeries/Width", "ExposureSeries/WidthPrev"}));
    EXPECT_EQ(settings.value("ExposureSeries/Size").toInt(), 0);
    // Every CMap and MWMap file, suffixed or not, is deleted by saving an empty series, while
    // Other.dat is left alone.
    EXPECT_EQ(Files(m_data), QStringList{"Other.dat"});
    // Its unset sizes come back refused: the series stays as constructed.
    auto loaded = Load();
    EXPECT_EQ(loaded->Count(), 0);
    EXPECT_EQ(loaded->m_iWidth, -1);
}

// Size may claim more exposures than the project holds. Only exposure 0 has keys and files, and
// exactly one exposure is loaded. Its removed Dark and Flat keys read back as false.
TEST_F(SeriesProjectTest, SizeThreeLoadsOneAndMissingDarkAndFlatAreFalse)
{
    SaveGradientProject(64, 48);
    SetKey("ExposureSeries/Size", 3);
    SetKey("Exposure0000/Dark", QVariant());
    SetKey("Exposure0000/Flat", QVariant());
    auto series = Load();
    ASSERT_EQ(series->Count(), 1);
    EXPECT_FALSE(series->GetExposure(0)->m_bDark);
    EXPECT_FALSE(series->GetExposure(0)->m_bFlat);
}

// The first query answers 8 and every later one answers 3. The stored file must equal the whole
// image encoded in mode 8, so the save reads the mode once and uses it for every piece.
TEST_F(SeriesProjectTest, TheSaveModeIsReadOnceBeforeThePoolStarts)
{
    mainWindow.first = 8;
    mainWindow.later = 3;
    mainWindow.calls_ = 0;
    const std::vector<unsigned short> original = SaveGradientProject(64, 48);
    std::vector<unsigned short> stored(original.size(), 0);
    // 64 x 48 x 3 samples at 2 bytes each is 18432 bytes read back from the stored file.
    ASSERT_TRUE(ReadBufferFile(stored.data(), std::int64_t(stored.size()) * 2, m_data + "/CMap0000.dat", true));
    std::vector<unsigned short> expected = original;
    ASSERT_EQ(MP_EncodeExposureBuffer(expected.data(), 64, 48, 8), MP_SUCCESS);
    EXPECT_EQ(stored, expected);
}

// With log output on, stdout is captured over one save and one load. The capture must contain both
// headings after a rule of 61 underscores, the thread line and each timing tail.
TEST_F(SeriesProjectTest, LogLines)
{
    const int log = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(1);
    std::string text;
    {
        StdoutCapture capture;
        SaveGradientProject(64, 48);
        auto series = Load();
        text = capture.text();
    }
    MP_UI_SetLogOutput(log);
    const std::string rule = std::string(61, '_') + "\n";
    EXPECT_NE(text.find(rule + "Save Project\n"), std::string::npos);
    EXPECT_NE(text.find(rule + "Load Project\n"), std::string::npos);
    EXPECT_NE(text.find(std::string(" threads at 64BIT\n")), std::string::npos);
    EXPECT_NE(text.find("Using up to "), std::string::npos);
    for (const char* tail : {" ms Save Project time\n", " ms time for Load\n", " ms Zoom Previews\n"})
        EXPECT_NE(text.find(tail), std::string::npos) << tail;
}

// `loads` marks keys that still yield an empty project without the failure message; the other
// cases must be refused outright.
struct KeyCase
{
    const char* what;
    std::vector<std::pair<const char*, QVariant>> keys;   // an invalid QVariant removes the key
    bool loads;
};

// Refused widths and heights include 0, negative, 40000, non-numeric, missing and 30000 x 30000. A
// non-numeric or negative Size instead gives an empty project with no complaint.
TEST_F(SeriesProjectTest, ProjectSizesAreCheckedBeforeAnythingIsAllocated)
{
    const KeyCase cases[] = {
        {"width 0", {{"ExposureSeries/Width", 0}}, false},
        {"width -5", {{"ExposureSeries/Width", -5}}, false},
        {"width 40000", {{"ExposureSeries/Width", 40000}}, false},
        {"width abc", {{"ExposureSeries/Width", "abc"}}, false},
        {"height absent", {{"ExposureSeries/Height", QVariant()}}, false},
        {"30000 x 30000", {{"ExposureSeries/Width", 30000}, {"ExposureSeries/Height", 30000}}, false},
        {"size abc", {{"ExposureSeries/Size", "abc"}}, true},
        {"size -2", {{"ExposureSeries/Size", -2}}, true},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.what);
        SaveGradientProject(64, 48);
        for (const auto& [key, value] : k.keys) SetKey(key, value);
        HDRProgressTestSink sink;
        auto series = std::make_unique<CExposureSeries>();
        // Counting starts just before LoadProject, so allocations made by the save and by SetKey
        // are not counted.
        MP_TestResetAllocationCount();
        {
            QSettings settings(m_ini, QSettings::IniFormat);
            series->LoadProject(&settings, m_data);
        }
        EXPECT_EQ(series->Count(), 0);
        EXPECT_EQ(series->GetMaster(), nullptr);
        const auto records = sink.records();
        if (k.loads) {   // a count that is no count: an empty project, nothing to complain about
            EXPECT_FALSE(HasText(records, "Projekt could not be loaded"));
        } else {
            EXPECT_TRUE(HasMessage(records, "Projekt could not be loaded", 10, 2));
            // A refused size must be caught before any allocation the counter sees, and the series
            // keeps its constructed width of -1.
            EXPECT_EQ(MP_TestAllocationCount(), 0);
            EXPECT_EQ(series->m_iWidth, -1);
        }
    }
}

TEST_F(SeriesProjectTest, PreviewSizesScalingAndExposureValuesFromTheProjectAreMended)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> keys;
        bool previewRecomputed;
        bool factorFromPreview;
        float weight, value, luminance;
    };
    // Preview sizes wider than the image or zero are recomputed. Bad or missing scaling factors
    // are rebuilt from the preview. Weight, exposure value and luminance are brought into range,
    // as the expected numbers show.
    const Case cases[] = {
        {"preview wider than the image", {{"ExposureSeries/WidthPrev", 65}}, true, false, 0.25f, 0.7f, 0.4f},
        {"preview height 0", {{"ExposureSeries/HeightPrev", 0}}, true, false, 0.25f, 0.7f, 0.4f},
        {"factor nan", {{"ExposureSeries/ScalingFactor", "nan"}}, false, true, 0.25f, 0.7f, 0.4f},
        {"factor -1", {{"ExposureSeries/ScalingFactor", -1}}, false, true, 0.25f, 0.7f, 0.4f},
        {"factor 0", {{"ExposureSeries/ScalingFactor", 0}}, false, true, 0.25f, 0.7f, 0.4f},
        {"factor absent", {{"ExposureSeries/ScalingFactor", QVariant()}}, false, true, 0.25f, 0.7f, 0.4f},
        {"weight nan, value 3, luminance inf",
         {{"Exposure0000/GlobalWeight", "nan"}, {"Exposure0000/ExposureValue", 3}, {"Exposure0000/AvgLuminance", "inf"}},
         false, false, 0.0f, 1.0f, 0.0f},
        {"weight 7", {{"Exposure0000/GlobalWeight", 7}}, false, false, 1.0f, 0.7f, 0.4f},
        {"weight -1", {{"Exposure0000/GlobalWeight", -1}}, false, false, 0.0f, 0.7f, 0.4f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SaveGradientProject(64, 48, 0.5f);
        int savedPw = 0, savedPh = 0;
        {
            QSettings settings(m_ini, QSettings::IniFormat);
            savedPw = settings.value("ExposureSeries/WidthPrev").toInt();
            savedPh = settings.value("ExposureSeries/HeightPrev").toInt();
        }
        for (const auto& [key, value] : k.keys) SetKey(key, value);
        HDRProgressTestSink sink;
        // The factor is set to 0.123 first, a value no case expects, so a factor the load never
        // set would be caught.
        MP_UI_SetPreviewScalingFactor(0.123f);
        auto series = Load();
        ASSERT_EQ(series->Count(), 1);
        EXPECT_TRUE(HasText(sink.records(), "Projekt geladen"));
        // A preview width of 65 for a 64-pixel image, or a height of 0, is discarded and
        // recalculated from 64 x 48 with the current preview size.
        if (k.previewRecomputed) {
            float pw = 0, ph = 0, scale = 0;
            MP_UI_CalcPreviewSize(64, 48, MP_UI_GetPreviewSize(), &pw, &ph, &scale);
            EXPECT_EQ(series->m_iPreviewWidth, int(pw));
            EXPECT_EQ(series->m_iPreviewHeight, int(ph));
        } else {
            EXPECT_EQ(series->m_iPreviewWidth, savedPw);
            EXPECT_EQ(series->m_iPreviewHeight, savedPh);
        }
        // A missing, zero, negative or NaN factor is rebuilt as preview width over image width.
        // For instance, a preview 16 pixels wide would give 16/64 = 0.25.
        if (k.factorFromPreview) {
            EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactor(), float(series->m_iPreviewWidth) / 64.0f);
        } else if (!k.previewRecomputed) {
            EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactor(), 0.5f);
        }
        const CExposure* e = series->GetExposure(0);
        // The expectations show the weight held to 0..1 (7 gives 1, -1 gives 0), NaN and infinity
        // read as 0, and an exposure value of 3 brought to 1.
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, k.weight);
        EXPECT_FLOAT_EQ(e->m_fExposureValue, k.value);
        EXPECT_FLOAT_EQ(e->m_fAvgLuminance, k.luminance);
    }
}

TEST_F(SeriesProjectTest, DamagedDataFilesAreReported)
{
    struct Case
    {
        const char* what;
        bool compress;
        std::function<void(const QString& data)> damage;
        bool imageFails;
    };
    // Shortens the file in place by `by` bytes.
    auto truncate = [](const QString& path, int by) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() - by));
    };
    // Overwrites the first four bytes of the file in place, leaving its length unchanged.
    auto overclaim = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const char big[4] = {0x10, 0, 0, 0};
        f.write(big, 4);
    };
    const Case cases[] = {
        {"image one byte short", false, [&](const QString& d) { truncate(d + "/CMap0000.dat", 1); }, true},
        {"image missing", true, [](const QString& d) { QFile::remove(d + "/CMap0000.dat"); }, true},
        {"image claims more than its size", true, [&](const QString& d) { overclaim(d + "/CMap0000.dat"); }, true},
        {"weight map missing", true, [](const QString& d) { QFile::remove(d + "/MWMap0000.dat"); }, false},
        {"weight map damaged", true, [&](const QString& d) { truncate(d + "/MWMap0000.dat", 5); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MP_UI_SetCompressionEnabled(k.compress ? 1 : 0);
        const std::vector<unsigned short> original = SaveGradientProject(64, 48);
        k.damage(m_data);
        HDRProgressTestSink sink;
        auto series = Load();
        const auto records = sink.records();
        const QString readError = "Dateifehler: Eine Datei konnte nicht gelesen werden";
        if (k.imageFails) {
            EXPECT_EQ(series->Count(), 0);
            EXPECT_EQ(series->GetMaster(), nullptr);
            const auto posts = PostsOn(records, 10);
            ASSERT_GE(posts.size(), 2u);
            // On failure, the second-last post is the read error with type 2 and the last is the
            // failure message, also type 2.
            EXPECT_EQ(posts[posts.size() - 2].text, readError);
            EXPECT_EQ(posts[posts.size() - 2].type, 2);
            EXPECT_EQ(posts.back().text, "Projekt could not be loaded");
            EXPECT_EQ(posts.back().type, 2);
            EXPECT_FALSE(HasText(records, "Projekt geladen"));
        } else {
            ASSERT_EQ(series->Count(), 1);
            const CExposure* e = series->GetExposure(0);
            // The weight map must come back all zeros, while the image is still loaded at full
            // length.
            EXPECT_TRUE(std::all_of(e->m_pWeightMap, e->m_pWeightMap + 64 * 48, [](short v) { return v == 0; }));
            EXPECT_EQ(Pixels(e->m_pImage, original.size()).size(), original.size());
            EXPECT_TRUE(HasMessage(records, readError, 10, 1));
            EXPECT_TRUE(HasMessage(records, "Projekt geladen", 10, 0));
        }
    }
}

TEST_F(SeriesProjectTest, DataFilesThatDoNotHoldTheClaimedSizeAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char* what;
        bool compress;
        std::vector<std::pair<const char*, QVariant>> keys;
        std::function<void(const QString& data)> damage;
    };
    auto replace = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // At 32767 x 16383 the image would need 536,821,761 pixels times 6 bytes, about 3.2 GB, far
    // above the 64 MiB allocation limit set below.
    const QVariant width(32767), height(16383);
    const Case cases[] = {
        {"32767 x 16383 with a ten-byte image file", false,
         {{"ExposureSeries/Width", width}, {"ExposureSeries/Height", height}},
         [&](const QString& d) { replace(d + "/CMap0000.dat", "0123456789"); }},
        {"a compressed piece declaring 4 GiB", true,
         {{"ExposureSeries/Width", width}, {"ExposureSeries/Height", height}},
         [&](const QString& d) { replace(d + "/CMap0000.dat", QByteArray("\xff\xff\xff\xff") + QByteArray(600, 'x')); }},
        {"twice the saved height: a second piece that is not there", false, {{"ExposureSeries/Height", 96}},
         [](const QString&) {}},
        {"a compressed image declaring less than the size", true, {{"ExposureSeries/Height", 96}},
         [](const QString&) {}},
        {"a synthetic exposure without its weight map", true, {{"Exposure0000/Synthetic", true}},
         [](const QString& d) { QFile::remove(d + "/MWMap0000.dat"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MP_UI_SetCompressionEnabled(k.compress ? 1 : 0);
        SaveGradientProject(64, 48);
        for (const auto& [key, value] : k.keys) SetKey(key, value);
        k.damage(m_data);
        HDRProgressTestSink sink;
        MP_TestLimitAllocationBytes(std::size_t(64) << 20);   // a reader that allocates first fails, not the machine
        MP_TestResetAllocationCount();
        auto series = Load();
        // Counting starts right before Load, so 0 allocations means the file contents were checked
        // against the claimed size before any buffer was reserved.
        const long allocations = MP_TestAllocationCount();
        // The limit is lifted at once, so the assertions and the next case run without it.
        MP_TestLimitAllocationBytes(0);
        EXPECT_EQ(series->Count(), 0);
        EXPECT_EQ(allocations, 0);
        const auto posts = PostsOn(sink.records(), 10);
        ASSERT_GE(posts.size(), 2u);
        EXPECT_EQ(posts[posts.size() - 2].text, "Dateifehler: Eine Datei konnte nicht gelesen werden");
        EXPECT_EQ(posts[posts.size() - 2].type, 2);
        EXPECT_EQ(posts.back().text, "Projekt could not be loaded");
    }
}

TEST_F(SeriesProjectTest, TheReadErrorIsTranslatedInPieces)
{
    QTranslator english;
    // The translation file is looked up relative to the working directory, and the test stops if
    // it cannot be loaded.
    ASSERT_TRUE(english.load("translations/hdrondrel_en_GB.qm"));
    QCoreApplication::installTranslator(&english);
    SaveGradientProject(64, 48);
    QFile::remove(m_data + "/MWMap0000.dat");
    HDRProgressTestSink sink;
    auto series = Load();
    // The translator is removed before checking, so a failed expectation does not leave later
    // tests with translated texts.
    QCoreApplication::removeTranslator(&english);
    EXPECT_TRUE(HasMessage(sink.records(), "File error: A file could not be read", 10, 1));
}

// With allocations failing and a task hook that counts calls, the load must give up with the
// failure message before a single alignment task runs.
TEST_F(SeriesProjectTest, FailedAllocationGivesUpBeforeAnyTask)
{
    SaveGradientProject(64, 48);
    std::atomic<int> tasks{0};
    CAlignmentThread::SetTaskBodyForTest([&](CAlignmentThread*) { ++tasks; });
    HDRProgressTestSink sink;
    auto series = std::make_unique<CExposureSeries>();
    // The argument 1000 is passed as given. The first line after the load switches the failure off
    // again, and TearDown does so as well.
    MP_TestFailAllocations(1000);
    {
        QSettings settings(m_ini, QSettings::IniFormat);
        series->LoadProject(&settings, m_data);
    }
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(series->Count(), 0);
    EXPECT_EQ(series->GetMaster(), nullptr);
    EXPECT_EQ(tasks.load(), 0);
    EXPECT_TRUE(HasMessage(sink.records(), "Projekt could not be loaded", 10, 2));
}

TEST_F(SeriesProjectTest, ASyntheticExposureIsRebuiltFromItsOwnFile)
{
    const int w = 640, h = 520;   // loading scales smaller images up to 500 pixels a side
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        // FreeImage stores scanlines bottom up, so image row y is written to scanline h-1-y and
        // the file reads top down like the expected values.
        auto* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, h - 1 - y));
        // WORD wraps each channel. For example, x=100 gives a red of 81100 - 65536 = 15564.
        for (int x = 0; x < w; ++x) line[x] = FIRGB16{WORD(x * 811), WORD(y * 1091), WORD((x + y) * 377)};
    }
    const QString tif = m_dir.filePath("synthetic_source.tif");
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, bitmap, tif, 0));
    FreeImage_Unload(bitmap);
    // A stale image file, which saving the synthetic exposure must delete.
    QFile old(m_data + "/CMap0000.dat");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old image");
    old.close();
    {
        CExposureSeries series;
        CExposure* e = MakeGradientExposure(w, h);
        e->SetFilePath(tif);
        e->m_bSynthetic = true;
        series.AddBatchExposure(e);
        QSettings settings(m_ini, QSettings::IniFormat);
        series.SaveProject(&settings, m_data);
    }
    // Only the weight map remains: the synthetic exposure's image is not written and the old CMap
    // file is removed.
    EXPECT_EQ(Files(m_data), QStringList{"MWMap0000.dat"});

    // Preview mode is switched off before loading, and the rebuilt image is compared pixel for
    // pixel with the file's full-size data.
    RuntimeState::SetPreviewMode(false);
    auto series = Load();
    ASSERT_EQ(series->Count(), 1);
    const CExposure* e = series->GetExposure(0);
    bool same = true;
    for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x) {
            const unsigned short* p = e->m_pImage + (std::size_t(y) * w + x) * 3;
            same = p[0] == WORD(x * 811) && p[1] == WORD(y * 1091) && p[2] == WORD((x + y) * 377);
        }
    EXPECT_TRUE(same) << "the image is the file's pixels";

    // Once its source file is gone, the synthetic exposure cannot be rebuilt and the whole load
    // fails.
    QFile::remove(tif);
    HDRProgressTestSink sink;
    auto without = Load();
    EXPECT_EQ(without->Count(), 0);
    EXPECT_TRUE(HasMessage(sink.records(), "Projekt could not be loaded", 10, 2));
}

TEST_F(SeriesProjectTest, DataBufferHelpers)
{
    std::vector<unsigned char> mask1(64 * 48 * 2), image(64 * 48 * 6), mask2(32 * 16 * 2);
    for (std::size_t i = 0; i < mask1.size(); ++i) mask1[i] = static_cast<unsigned char>(i * 7);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 13 + 1);
    for (std::size_t i = 0; i < mask2.size(); ++i) mask2[i] = static_cast<unsigned char>(i * 3 + 5);
    // The middle entry points into a folder that does not exist, so its save fails while the other
    // two succeed.
    const QString names[3] = {m_data + "/mask1.dat", m_data + "/missing/image.dat", m_data + "/mask2.dat"};
    void* buffers[3] = {mask1.data(), image.data(), mask2.data()};
    const int widths[3] = {64, 64, 32}, heights[3] = {48, 48, 16}, bpp[3] = {2, 6, 2};

    std::string log;
    {
        StdoutCapture capture;
        // A nonzero return reports a failed entry. The later cases show 0 only when every entry
        // succeeds or is skipped.
        EXPECT_NE(MT_SaveDataBuffer(3, names, buffers, widths, heights, bpp), 0);
        // A null names or widths array fails the whole call with MP_ZEROPOINTER.
        EXPECT_EQ(MT_SaveDataBuffer(3, nullptr, buffers, widths, heights, bpp), MP_ZEROPOINTER);
        EXPECT_EQ(MT_LoadDataBuffer(3, names, buffers, nullptr, heights, bpp), MP_ZEROPOINTER);
        log = capture.text();
    }
    EXPECT_NE(log.find("MT_SaveDataBuffer\n"), std::string::npos);
    EXPECT_NE(log.find("MT_LoadDataBuffer\n"), std::string::npos);
    EXPECT_NE(log.find(" - 64Bit Threads:"), std::string::npos);
    EXPECT_NE(log.find(" - Error:-2"), std::string::npos);
    EXPECT_EQ(Files(m_data), (QStringList{"mask1.dat", "mask2.dat"}));

    // Targets start as 0xEE, so bytes a load left alone would stand out.
    std::vector<unsigned char> back1(mask1.size(), 0xEE), backImage(image.size(), 0xEE), back2(mask2.size(), 0xEE);
    void* targets[3] = {back1.data(), backImage.data(), back2.data()};
    EXPECT_NE(MT_LoadDataBuffer(3, names, targets, widths, heights, bpp), 0);
    EXPECT_EQ(back1, mask1);
    EXPECT_EQ(back2, mask2);
    // The failed entry's target is zero-filled, while the other two entries are restored exactly.
    EXPECT_EQ(backImage, std::vector<unsigned char>(image.size(), 0)) << "the failed entry is zero-filled";

    // A null entry is skipped; a negative factor fails without touching file or buffer; 0 bytes succeed.
    const QString more[3] = {m_data + "/skipped.dat", m_data + "/negative.dat", m_data + "/empty.dat"};
    std::vector<unsigned char> untouched(8, 0x5C);
    void* entries[3] = {nullptr, untouched.data(), untouched.data()};
    const int w2[3] = {4, -4, 0}, h2[3] = {2, 2, 2}, b2[3] = {1, 1, 1};
    // A negative width fails that entry without writing a file or changing its buffer. The null
    // entry is skipped, and the zero-byte entry succeeds.
    EXPECT_NE(MT_SaveDataBuffer(3, more, entries, w2, h2, b2), 0);
    EXPECT_NE(MT_LoadDataBuffer(3, more, entries, w2, h2, b2), 0);
    EXPECT_EQ(untouched, std::vector<unsigned char>(8, 0x5C));
    const int w3[3] = {4, 0, 0};
    // With the negative width replaced by 0, every entry succeeds or is skipped and both calls
    // return 0.
    EXPECT_EQ(MT_SaveDataBuffer(3, more, entries, w3, h2, b2), 0);
    EXPECT_EQ(MT_LoadDataBuffer(3, more, entries, w3, h2, b2), 0);
    // No file was created for the skipped, negative or zero-byte entries.
    EXPECT_EQ(Files(m_data), (QStringList{"mask1.dat", "mask2.dat"}));
}

// Per-entry results name the entry that failed: a save into a missing folder, a load of a missing file, and a
// skipped null entry that counts as done.
TEST_F(SeriesProjectTest, DataBufferEntryResults)
{
    std::vector<unsigned char> good(8 * 4 * 2, 0x31), bad(8 * 4 * 2, 0x47);
    const QString names[3] = {m_data + "/good.dat", m_data + "/missing/bad.dat", m_data + "/null.dat"};
    void* buffers[3] = {good.data(), bad.data(), nullptr};
    const int widths[3] = {8, 8, 8}, heights[3] = {4, 4, 4}, bpp[3] = {2, 2, 2};
    // Results start at 7 so an entry the call never set would show. After the calls, 0 marks
    // success or a skipped null entry, and 1 marks a failure.
    int results[3] = {7, 7, 7};
    EXPECT_NE(MT_SaveDataBuffer(3, names, buffers, widths, heights, bpp, results), 0);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], 0);

    // The good buffer is zeroed, so the load must restore its 0x31 bytes from good.dat.
    std::fill(good.begin(), good.end(), 0);
    int loaded[3] = {7, 7, 7};
    EXPECT_NE(MT_LoadDataBuffer(3, names, buffers, widths, heights, bpp, loaded), 0);
    EXPECT_EQ(loaded[0], 0);
    EXPECT_EQ(loaded[1], 1);
    EXPECT_EQ(loaded[2], 0);
    EXPECT_EQ(good, std::vector<unsigned char>(good.size(), 0x31));

    int all[1] = {7};
    const QString one[1] = {m_data + "/good.dat"};
    // A single-entry load that succeeds returns 0 and sets its one result to 0.
    EXPECT_EQ(MT_LoadDataBuffer(1, one, buffers, widths, heights, bpp, all), 0);
    EXPECT_EQ(all[0], 0);
}

// The real engine end to end: a JPEG through LoadImages and the full-size result, saved, loaded into a new
// series and computed again.
TEST_F(SeriesProjectTest, EndToEndResultSurvivesSaveAndLoad)
{
    const int w = 800, h = 600;
    // Each pixel packs red x*255/w into bits 16-23, green y*255/h into bits 8-15, and blue 77. At
    // x=400, red is 400*255/800 = 127.
    FIBITMAP* eight = MakeBitmap24(w, h, [](int x, int y) { return unsigned(x * 255 / w) << 16 | unsigned(y * 255 / h) << 8 | 77u; });
    const QString jpg = m_dir.filePath("project_e2e.jpg");
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, eight, jpg, JPEG_QUALITYGOOD));
    FreeImage_Unload(eight);
    const std::size_t n = std::size_t(w) * h * 3;

    // Computes the full-size result with preview mode off, then switches it back on for the saves
    // and loads. An empty vector stands for a missing result image.
    auto result = [](CExposureSeries& series) {
        RuntimeState::SetPreviewMode(false);
        EXPECT_TRUE(series.CalcHDR(true));
        RuntimeState::SetPreviewMode(true);
        return series.m_pImage ? Pixels(series.m_pImage, std::size_t(series.m_iWidth) * series.m_iHeight * 3)
                               : std::vector<unsigned short>();
    };
    auto reload = [&](const QString& data) {
        auto series = std::make_unique<CExposureSeries>();
        QSettings settings(m_ini, QSettings::IniFormat);
        series->LoadProject(&settings, data);
        return series;
    };

    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        MP_UI_SetCompressionEnabled(compress ? 1 : 0);
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QDir().mkpath(data);
        std::vector<unsigned short> first;
        {
            CExposureSeries series;
            VecSExp list(1);
            list[0].m_strFileName = jpg;
            series.LoadImages(list);
            ASSERT_EQ(series.Count(), 1);
            first = result(series);
            ASSERT_EQ(first.size(), n);
            QSettings settings(m_ini, QSettings::IniFormat);
            series.SaveProject(&settings, data);

            // A second save into the same folder that fails keeps the first save's files.
            WriteHookGuard hook;
            // The hook reports -1 for every write, so this second save fails. The first save's
            // files must then still load and give the same result.
            SetBufferWriteHookForTest([](const QString&, std::int64_t) { return std::int64_t(-1); });
            series.SaveProject(&settings, data);
        }
        auto loaded = reload(data);
        ASSERT_EQ(loaded->Count(), 1);
        const std::vector<unsigned short> second = result(*loaded);
        ASSERT_EQ(second.size(), n);
        // Compressed data is held to a largest per-sample difference of 128, while uncompressed
        // data must give an identical result.
        if (compress) {
            int worst = 0;
            for (std::size_t i = 0; i < n; ++i) worst = std::max(worst, std::abs(int(first[i]) - int(second[i])));
            EXPECT_LE(worst, 128);
        } else {
            EXPECT_EQ(second, first);
        }
    }
}

}  // namespace
