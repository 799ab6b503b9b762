/*
 * Checks how the selective painter's project data is saved and loaded. It covers the names of
 * settings groups and buffer files, how each record writes, limits and converts its keys, how
 * CSePa_ProjectData::Save replaces the SelectivePainter folder whole, and how Load reports a
 * missing, newer, damaged or linked folder. The fixture gives each test a temporary data folder,
 * switches compression on, and clears the process-wide memory budget, write hook and fault hook
 * afterwards, so a fault armed in one test cannot reach the next. FakeOptions is installed as the
 * options instance through OptionsGuard, and its multithread flag decides how many pieces each
 * buffer file is split into. Tests build projects with BuildPaintedProject or BuildOtherData and
 * save or load them with stdout captured. They then compare the parts with ExpectSameParts, or
 * read the INI text and the folder's files directly.
 */
#include "sepa_project_test_support.h"

#include "sepa_settings_io.h"

#include "buffer_files.h"
#include "common/options_window_services.h"
#include "common/remove_dir.h"
#include "mp_state.h"
#include "test_doubles.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace sepa_test;

namespace {

using Outcome = SSePa_ProjectReport::EOutcome;

// Replaces the options window for the tests; only the compression threading choice varies, taken
// from the public multithread field that a test sets before it saves.
class FakeOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 0; }
    bool MultithreadCompression() const override { return multithread; }
    // True by default, so a save splits each buffer file into one piece per ideal thread; tests
    // that expect exactly one file per buffer set it to false first.
    bool multithread = true;
};

// Installs the given options as the global instance for as long as the guard lives and clears the
// instance on destruction, so no pointer to a destroyed FakeOptions stays registered after a test.
class OptionsGuard
{
public:
    explicit OptionsGuard(OptionsWindowServices* options) { OptionsWindowServices::setInstance(options); }
    ~OptionsGuard() { OptionsWindowServices::setInstance(nullptr); }
};

// Counts the occurrences of line in text; the search resumes one character after each match, so
// overlapping matches count too, e.g. "aa" in "aaa" gives 2.
int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

// Messages and logs give paths with native separators, so expected paths are converted the same
// way before they are compared.
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

class SePaProjectData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngine();
        // Compression is enabled at level 1 so buffer files are written compressed; the
        // "compression switched off" case loads such files with compression disabled.
        MP_UI_SetCompressionEnabled(1);
        MP_UI_SetCompressionLevel(1);
        // The data folder is named like a project data folder inside the temporary directory; Save
        // creates the SelectivePainter subfolder in it.
        ASSERT_TRUE(temp.isValid());
        data = temp.path() + QStringLiteral("/project.tessarodata");
        QDir().mkpath(data);
    }
    // Compression, memory budget and hooks are process-wide, and an ASSERT can leave a test before
    // its own reset, so each is restored here again.
    void TearDown() override
    {
        MP_UI_SetCompressionEnabled(1);
        MP_TestSetMemoryBudget(0);
        SetBufferWriteHookForTest(nullptr);
        CSePa_ProjectData::SetFaultHookForTest(nullptr);
    }

    // The SelectivePainter subfolder is what Save replaces as a whole; Ini is its settings file
    // under the name IniFileName gives.
    QString Folder() const { return data + QStringLiteral("/SelectivePainter"); }
    QString Ini() const { return Folder() + QStringLiteral("/SelectivePainter.ini"); }

    // Captures stdout so the save log does not clutter the output, and returns the report for the
    // caller's checks.
    SSePa_ProjectReport SaveQuietly(ProjectParts& p, const QString& dataFolder)
    {
        StdoutCapture quiet;
        return CSePa_ProjectData::Save(dataFolder, p.Parts());
    }
    // Same as SaveQuietly, for Load.
    SSePa_ProjectReport LoadQuietly(ProjectParts& p, const QString& dataFolder)
    {
        StdoutCapture quiet;
        return CSePa_ProjectData::Load(dataFolder, p.Parts());
    }

    // The painted project saved into the data folder.
    void SavePainted()
    {
        ProjectParts painted;
        BuildPaintedProject(painted);
        // An ASSERT failure here returns only from this helper; the calling test still runs on.
        ASSERT_EQ(SaveQuietly(painted, data).outcome, SSePa_ProjectReport::kDone);
    }

    // Declared before optionsGuard, so the guard registers an already constructed object and is
    // destroyed before it.
    FakeOptions options;
    OptionsGuard optionsGuard{&options};
    QTemporaryDir temp;
    QString data;
};

// ---- Names ------------------------------------------------------------------------------------------------

TEST(SePaProjectNames, GroupAndFileNames)
{
    // Each case gives a record's code and index, the category and type passed to GroupName, and
    // the group name expected both from GroupName and from BeginGroup, which derives the name from
    // the code alone. The index is written with two digits (7 becomes 07), and a negative index
    // drops the suffix, as Type_3D shows.
    const struct
    {
        int code, index;
        QString category, type, expected;
    } cases[] = {
        {11, 7, "Mask", "Texture", "Mask_Texture_07"},
        {3, 7, "Type", "Texture", "Type_Texture_07"},
        {7, 7, "PaintParam", "Texture", "PaintParam_Texture_07"},
        {9, 13, "Mask", "Standard", "Mask_Standard_13"},
        {13, 2, "Image", "Composite", "Image_Composite_02"},
        {4, -1, "Type", "3D", "Type_3D"},
    };
    QTemporaryDir temp;
    // Each group is ended before the next case; otherwise the next BeginGroup would open a group
    // nested inside this one.
    for (const auto& c : cases) {
        const SSePa_ParamBase record(c.code, c.index);
        EXPECT_EQ(record.GroupName(c.category, c.type), c.expected);
        QSettings settings(temp.path() + "/g.ini", QSettings::IniFormat);
        ASSERT_TRUE(record.BeginGroup(settings));
        EXPECT_EQ(settings.group(), c.expected);
        settings.endGroup();
    }
    QSettings settings(temp.path() + "/g.ini", QSettings::IniFormat);
    // The override code names the group; the record's own code is not used then.
    ASSERT_TRUE(SSePa_ParamBase(9, 5).BeginGroup(settings, 1));
    // Override code 1 gives the Type_Standard name, while the index 05 still comes from the
    // record.
    EXPECT_EQ(settings.group(), "Type_Standard_05");
    settings.endGroup();
    // Codes 0, 14 and -1 are outside the table above: BeginGroup returns false and opens no group,
    // so the settings stay at the root.
    for (const int code : {0, 14, -1}) {
        EXPECT_FALSE(SSePa_ParamBase(code, 3).BeginGroup(settings)) << code;
        EXPECT_EQ(settings.group(), "") << code;
    }

    // A buffer file name is the folder, the base name, a two-digit index and .dat; 3 becomes 03,
    // and 15 stays 15.
    EXPECT_TRUE(CSePa_BufferContainer<TSePa_MaskBuffer>::BufferFileName("/f", "StandardMask", 3)
                    .endsWith("/StandardMask03.dat"));
    EXPECT_TRUE(CSePa_BufferContainer<TSePa_MaskBuffer>::BufferFileName("/f", "StandardMask", 15).endsWith("15.dat"));
    EXPECT_EQ(CSePa_ProjectData::IniFileName("/data/SelectivePainter"), "/data/SelectivePainter/SelectivePainter.ini");
}

// ---- Records -----------------------------------------------------------------------------------------------

TEST(SePaProjectRecords, MaskRecordWritesItsFourKeysAndReadsThemBack)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/m.ini";
    // Code 9 is the standard mask kind, so the record writes to Mask_Standard_03.
    SSePa_MaskBufferParam record(9, 3);
    record.bOccupied = true;
    record.bActive = true;
    record.fIntensityRel = 0.25f;
    record.iLayerFX = 2;
    {
        QSettings settings(path, QSettings::IniFormat);
        ASSERT_TRUE(record.BeginGroup(settings));
        record.SaveData(settings);
        settings.endGroup();
    }
    const QString text = QString::fromUtf8(ReadFile(path));
    EXPECT_TRUE(text.contains("[Mask_Standard_03]")) << text.toStdString();
    for (const char* line : {"bOccupied=true", "bActive=true", "fIntensityRel=0.25", "iLayerFX=2"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // QSettings writes @Variant for values it cannot store as plain text; its absence shows all
    // four keys are stored as readable text.
    EXPECT_FALSE(text.contains("@Variant"));

    SSePa_MaskBufferParam loaded(9, 3);
    QSettings settings(path, QSettings::IniFormat);
    ASSERT_TRUE(loaded.BeginGroup(settings));
    // With version 2, all four keys are read from the mask group itself; the version-1 tests below
    // show the other path.
    loaded.LoadData(settings, 2);
    settings.endGroup();
    EXPECT_TRUE(loaded.bOccupied);
    EXPECT_TRUE(loaded.bActive);
    EXPECT_EQ(loaded.fIntensityRel, 0.25f);
    EXPECT_EQ(loaded.iLayerFX, 2);
}

TEST(SePaProjectRecords, TypeRecordsWriteTheirOwnKeysOnly)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/t.ini";
    {
        QSettings settings(path, QSettings::IniFormat);
        // Codes 1 to 4 are saved, with index -1 for the 3D code. Only the composite (2) and
        // texture (3) groups appear below, so the standard and 3D type records write no group.
        for (const int code : {1, 2, 3, 4}) SSePa_TypeParam(code, code == 4 ? -1 : 1).Save(settings);
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_EQ(settings.childGroups(), QStringList({"Type_Composite_01", "Type_Texture_01"}));
    settings.beginGroup("Type_Composite_01");
    EXPECT_EQ(settings.childKeys().size(), 10);
    for (const char* key : {"strCOM_ImagePath", "bCOM_Tiling", "bCOM_AutoAspect", "iCOM_OriginalWidth",
                            "iCOM_OriginalHeight", "fCOM_ZoomRel", "fCOM_ScrollHRel", "fCOM_ScrollVRel",
                            "fCOM_LuminanceRel", "fCOM_AspectRel"})
        EXPECT_TRUE(settings.contains(key)) << key;
    settings.endGroup();
    settings.beginGroup("Type_Texture_01");
    // A texture record has 19 keys; the texture index defaults to -1 and the image structure to
    // 0.2, written as the text "0.2".
    EXPECT_EQ(settings.childKeys().size(), 19);
    EXPECT_EQ(settings.value("iTXT_TextureIdx").toInt(), -1);
    EXPECT_EQ(settings.value("fTXT_ImageStructureRel").toString(), "0.2");
    settings.endGroup();

    // Loading resets first: a missing group gives every default, a missing key that key's default.
    SSePa_TypeParam changed(3, 9);
    changed.iTXT_TextureIdx = 12;
    changed.fTXT_ScaleRel = 0.9f;
    changed.Load(settings);
    ExpectSameType(changed, SSePa_TypeParam(3, 9), "missing group");
    // Only the quality key is given: it is read as 1, while the scale that was set to 0.9 returns
    // to its default.
    WriteFile(path, "[Type_Texture_09]\niTXT_TextureQuality=1\n");
    QSettings partial(path, QSettings::IniFormat);
    changed.fTXT_ScaleRel = 0.9f;
    changed.Load(partial);
    EXPECT_EQ(changed.iTXT_TextureQuality, 1);
    EXPECT_EQ(changed.fTXT_ScaleRel, SSePa_TypeParam(3, 9).fTXT_ScaleRel);
}

TEST(SePaProjectRecords, ValuesOutsideTheirRangesAreLimitedWhereTheyAreRead)
{
    QTemporaryDir temp;
    // Each case writes one key into one group, loads a type record and a mask record from the
    // file, and reads one field through its lambda. Integers are clamped (quality 5 gives 2, -3
    // gives 0; width 99999 gives 32767). An out-of-range texture index falls back to -1 instead of
    // being clamped. Floats are clamped to 0..1, and nan, inf or text give the default. An
    // unreadable bool gives false.
    const struct
    {
        const char* group;
        const char* line;
        std::function<double(const SSePa_TypeParam&, const SSePa_MaskBufferParam&)> read;
        double expected;
    } cases[] = {
        {"Type_Texture_01", "iTXT_TextureQuality=5", [](auto& t, auto&) { return t.iTXT_TextureQuality; }, 2},
        {"Type_Texture_01", "iTXT_TextureQuality=-3", [](auto& t, auto&) { return t.iTXT_TextureQuality; }, 0},
        {"Type_Texture_01", "iTXT_TextureIdx=2000", [](auto& t, auto&) { return t.iTXT_TextureIdx; }, -1},
        {"Type_Texture_01", "iTXT_TextureIdx=1023", [](auto& t, auto&) { return t.iTXT_TextureIdx; }, 1023},
        {"Type_Texture_01", "fTXT_ScaleHRel=1.7", [](auto& t, auto&) { return t.fTXT_ScaleHRel; }, 1.0},
        {"Type_Texture_01", "fTXT_ScaleHRel=-0.2", [](auto& t, auto&) { return t.fTXT_ScaleHRel; }, 0.0},
        {"Type_Texture_01", "fTXT_ImageStructureRel=nan", [](auto& t, auto&) { return t.fTXT_ImageStructureRel; }, 0.2f},
        {"Type_Texture_01", "fTXT_ImageStructureRel=inf", [](auto& t, auto&) { return t.fTXT_ImageStructureRel; }, 0.2f},
        {"Type_Composite_01", "fCOM_ZoomRel=abc", [](auto& t, auto&) { return t.fCOM_ZoomRel; }, 0.5},
        {"Type_Composite_01", "iCOM_OriginalWidth=99999", [](auto& t, auto&) { return t.iCOM_OriginalWidth; }, 32767},
        {"Type_Composite_01", "iCOM_OriginalHeight=-5", [](auto& t, auto&) { return t.iCOM_OriginalHeight; }, 0},
        {"Mask_Texture_01", "fIntensityRel=abc", [](auto&, auto& m) { return m.fIntensityRel; }, 1.0},
        {"Mask_Texture_01", "fIntensityRel=1.7", [](auto&, auto& m) { return m.fIntensityRel; }, 1.0},
        {"Mask_Texture_01", "bActive=maybe", [](auto&, auto& m) { return m.bActive; }, 0},
        {"Mask_Texture_01", "iLayerFX=41", [](auto&, auto& m) { return m.iLayerFX; }, 41},
    };
    int caseIndex = 0;
    for (const auto& c : cases) {
        // A file of its own per case: QSettings keeps what it read of a path, and two cases of the same length
        // written within one second would look unchanged to it.
        const QString path = temp.path() + QStringLiteral("/r%1.ini").arg(caseIndex++);
        WriteFile(path, QByteArray("[") + c.group + "]\n" + c.line + "\n");
        QSettings settings(path, QSettings::IniFormat);
        // Groups starting with Type_Composite load with code 2, all others with the texture code
        // 3; index 1 matches the _01 groups. For the other cases the type record finds no group
        // and keeps its defaults.
        SSePa_TypeParam type(QByteArray(c.group).startsWith("Type_Composite") ? 2 : 3, 1);
        type.Load(settings);
        // Code 11 reads Mask_Texture_01; for Type_ cases the mask record finds no group and keeps
        // its defaults.
        SSePa_MaskBufferParam mask(11, 1);
        ASSERT_TRUE(mask.BeginGroup(settings));
        mask.LoadData(settings, 2);
        settings.endGroup();
        EXPECT_EQ(c.read(type, mask), c.expected) << c.line;
    }
}

TEST(SePaProjectRecords, PaintValuesRoundTripAndAreLimited)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/p.ini";
    // 0.123456789f checks that a float survives the text round trip without losing bits; the edge
    // values 1.0 and 0.0 check the limits are inclusive.
    SSePa_PaintValues values;
    values.m_bRayCastEnabled = true;
    values.m_fBrushSizeRel = 0.123456789f;
    values.m_fOpacityRel = 0.3f;
    values.m_fEdgeDetectRel = 1.0f;
    values.m_fSoftnessRel = 0.0f;
    values.m_fToleranceRel = 0.505f;
    {
        QSettings settings(path, QSettings::IniFormat);
        values.Save(settings);
    }
    QSettings settings(path, QSettings::IniFormat);
    // Seven keys are always written, including unset bools, which are stored as the text "false".
    EXPECT_EQ(settings.allKeys().size(), 7);
    EXPECT_EQ(settings.value("m_bPickLuminanceEnabled").toString(), "false");
    SSePa_PaintValues loaded;
    loaded.Load(settings);
    EXPECT_TRUE(loaded == values);

    // Unlike the type records, paint values are not reset before loading: the opacity 3.0 is
    // clamped to 1.0, but the unreadable softness leaves the earlier 0.4 in place.
    WriteFile(path, "m_fOpacityRel=3.0\nm_fSoftnessRel=x\n");
    QSettings hostile(path, QSettings::IniFormat);
    SSePa_PaintValues limited;
    limited.m_fSoftnessRel = 0.4f;
    limited.Load(hostile);
    EXPECT_EQ(limited.m_fOpacityRel, 1.0f);
    EXPECT_EQ(limited.m_fSoftnessRel, 0.4f);
}

// ---- Version 1 ---------------------------------------------------------------------------------------------

QByteArray CompositeMaskFile()
{
    // 64 by 48 samples of two bytes each. Only the low bytes are set, to i % 251, so sample 5
    // starts at byte 10 and holds 10; the load test below checks this value.
    QByteArray raw(64 * 48 * 2, '\0');
    for (int i = 0; i < raw.size(); i += 2) raw[i] = char(i % 251);
    return CompressBuffer(raw, 1);
}

TEST_F(SePaProjectData, VersionOneKeepsTheMaskKeysInTheTypeGroup)
{
    // With one thread the mask file is a single piece, matching the one file written below.
    options.multithread = false;
    // The type group holds version-1 mask values, and the mask group holds different version-2
    // values. With version 1, bActive, fIntensityRel and iLayerFX come from the type group and
    // bOccupied from the mask group. With version 2, all four come from the mask group, so bActive
    // is false, fIntensityRel 0.5 and iLayerFX 1.
    const QByteArray groups = "[Type_Composite_02]\nbActive=true\nfIntensityRel=0.25\niLayerFX=7\n"
                              "[Mask_Composite_02]\nbOccupied=true\nbActive=false\nfIntensityRel=0.5\niLayerFX=1\n";
    WriteFile(Folder() + "/CompositeMask02.dat", CompositeMaskFile());

    for (const int version : {1, 2}) {
        WriteFile(Ini(), "[General]\nVersionMajor=" + QByteArray::number(version) +
                             "\nVersionMinor=0\nMaskResolution=@Size(64 48)\n" + groups);
        ProjectParts parts;
        StdoutCapture capture;
        const SSePa_ProjectReport report = CSePa_ProjectData::Load(data, parts.Parts());
        const std::string log = capture.text();
        ASSERT_EQ(report.outcome, SSePa_ProjectReport::kDone) << version << report.message.toStdString();
        const SSePa_MaskBufferParam& p = *parts.masks.GetMainBufferParam(Slot(CSePa_MaskDescription::kComposite, 2));
        EXPECT_TRUE(p.bOccupied);
        EXPECT_EQ(p.bActive, version == 1);
        EXPECT_EQ(p.fIntensityRel, version == 1 ? 0.25f : 0.5f);
        EXPECT_EQ(p.iLayerFX, version == 1 ? 7 : 1);
        EXPECT_EQ(Samples(*parts.masks.GetBuffer(Slot(CSePa_MaskDescription::kComposite, 2)))[5], 10);
        // 12 standard, 4 composite and 16 texture masks; never the depth mask.
        EXPECT_EQ(Count(log, "SSePa_MaskBufferParam::LoadData() -> Converting saved data from V1.x to V2.x...\n"),
                  version == 1 ? 32 : 0);
        EXPECT_NE(log.find("Found data version  V" + std::to_string(version) + ".0"), std::string::npos);
    }
}

TEST_F(SePaProjectData, TheConversionReturnsToTheMaskGroup)
{
    const QString path = temp.path() + "/v1.ini";
    WriteFile(path, "[Type_Standard_05]\nbActive=true\n[Mask_Standard_05]\nbOccupied=true\n");
    QSettings settings(path, QSettings::IniFormat);
    SSePa_MaskBufferParam mask(9, 5);
    // After LoadData with version 1 has read from the type group, the settings must be back in the
    // mask group, so the caller's endGroup returns to the root.
    ASSERT_TRUE(mask.BeginGroup(settings));
    {
        StdoutCapture quiet;
        mask.LoadData(settings, 1);
    }
    EXPECT_EQ(settings.group(), "Mask_Standard_05");
    settings.endGroup();
    EXPECT_EQ(settings.group(), "");
    EXPECT_TRUE(mask.bOccupied);
    EXPECT_TRUE(mask.bActive);

    // The depth mask reads all four keys from its own group in any version.
    WriteFile(path, "[Type_3D]\nbActive=true\n[Mask_3D_00]\nbOccupied=true\n");
    QSettings depthSettings(path, QSettings::IniFormat);
    // Code 12 is the depth mask: even in version 1 it ignores Type_3D, so bActive stays false.
    SSePa_MaskBufferParam depth(12, 0);
    ASSERT_TRUE(depth.BeginGroup(depthSettings));
    depth.LoadData(depthSettings, 1);
    EXPECT_EQ(depthSettings.group(), "Mask_3D_00");
    depthSettings.endGroup();
    EXPECT_FALSE(depth.bActive);
}

// ---- Saving ------------------------------------------------------------------------------------------------

TEST_F(SePaProjectData, NothingPaintedWritesOnlyTheVersion)
{
    ProjectParts parts;
    StdoutCapture capture;
    // A project with nothing painted still writes the settings file with VersionMajor 2 and
    // VersionMinor 0, but no buffer files and no other keys.
    const SSePa_ProjectReport report = CSePa_ProjectData::Save(data, parts.Parts());
    const std::string log = capture.text();
    ASSERT_EQ(report.outcome, SSePa_ProjectReport::kDone);
    EXPECT_TRUE(report.message.isEmpty());
    EXPECT_EQ(FolderFiles(Folder()).keys(), QStringList({"SelectivePainter.ini"}));
    QSettings settings(Ini(), QSettings::IniFormat);
    EXPECT_EQ(settings.allKeys(), QStringList({"VersionMajor", "VersionMinor"}));
    EXPECT_EQ(settings.value("VersionMajor").toInt(), 2);
    EXPECT_EQ(settings.value("VersionMinor").toInt(), 0);
    EXPECT_NE(log.find("CSePa_MaskContainer::Save() -> There is nothing to save..."), std::string::npos);
    EXPECT_NE(log.find("CSePa_ImageContainer::Save() -> There is nothing to save..."), std::string::npos);
}

TEST_F(SePaProjectData, ThePaintedProjectsFolder)
{
    // With one thread, each occupied buffer gets exactly one file: here one standard mask and one
    // composite image.
    options.multithread = false;
    ProjectParts painted;
    BuildPaintedProject(painted);
    StdoutCapture capture;
    const SSePa_ProjectReport report = CSePa_ProjectData::Save(data, painted.Parts());
    const std::string log = capture.text();
    ASSERT_EQ(report.outcome, SSePa_ProjectReport::kDone) << report.message.toStdString();

    EXPECT_EQ(FolderFiles(Folder()).keys(),
              QStringList({"CompositeImage01.dat", "SelectivePainter.ini", "StandardMask03.dat"}));
    QSettings settings(Ini(), QSettings::IniFormat);
    const QStringList groups = settings.childGroups();
    const auto count = [&](const QString& prefix) {
        return std::count_if(groups.begin(), groups.end(), [&](const QString& g) { return g.startsWith(prefix); });
    };
    // 32 mask groups (12 standard, 4 composite, 16 texture) and 20 type groups, only composite and
    // texture. There are 4 image and 32 paint groups, and none for the 3D section, which is not
    // enabled.
    EXPECT_EQ(count("Mask_"), 32);
    EXPECT_EQ(count("Type_Composite_"), 4);
    EXPECT_EQ(count("Type_Texture_"), 16);
    EXPECT_EQ(count("Type_"), 20);
    EXPECT_EQ(count("Image_"), 4);
    EXPECT_EQ(count("PaintParam_"), 32);
    EXPECT_FALSE(groups.contains("Mask_3D_00") || groups.contains("Type_3D") || groups.contains("PaintParam_3D_00"));
    const QString text = QString::fromUtf8(ReadFile(Ini()));
    // QSettings stores a QSize as @Size(width height); both resolutions are 64 by 48.
    EXPECT_TRUE(text.contains("MaskResolution=@Size(64 48)"));
    EXPECT_TRUE(text.contains("CompositeImageResolution=@Size(64 48)"));
    EXPECT_FALSE(text.contains("@Variant"));
    // The samples as they are in memory once uncompressed.
    const QByteArray samples = UncompressBuffer(ReadFile(Folder() + "/StandardMask03.dat"));
    const std::vector<quint16> expected = Samples(*painted.masks.GetBuffer(Slot(0, 3)));
    ASSERT_EQ(samples.size(), qsizetype(expected.size() * 2));
    EXPECT_EQ(std::memcmp(samples.constData(), expected.data(), std::size_t(samples.size())), 0);

    EXPECT_NE(log.find("CSelectivePainter::SaveProject() -> " + Native(data).toStdString() + "\n"), std::string::npos);
    EXPECT_NE(log.find("CSelectivePainter::SaveProject() -> Saving data version  V2.0"), std::string::npos);
    EXPECT_NE(log.find("CSePa_MaskContainer::tSave() -> 3D section not enabled -> Skipping save of its parameter."),
              std::string::npos);
}

TEST_F(SePaProjectData, PiecesFollowTheMultithreadOption)
{
    // With multithreading, a buffer is split into max(1, threads) pieces. The first keeps the
    // plain name and the others get the suffixes 1 to n-1, so with 4 threads StandardMask03.dat,
    // .dat1, .dat2 and .dat3 are written and no .dat4 is. Loading afterwards checks that the
    // pieces are joined back in order.
    const int threads = MP_UI_GetIdealThreadCount();
    for (const bool multithread : {true, false}) {
        options.multithread = multithread;
        ProjectParts painted;
        BuildPaintedProject(painted);
        ASSERT_EQ(SaveQuietly(painted, data).outcome, SSePa_ProjectReport::kDone);
        const QStringList files = FolderFiles(Folder()).keys();
        const int pieces = multithread ? std::max(1, threads) : 1;
        EXPECT_TRUE(files.contains("StandardMask03.dat"));
        for (int k = 1; k < pieces; ++k) EXPECT_TRUE(files.contains("StandardMask03.dat" + QString::number(k))) << k;
        EXPECT_FALSE(files.contains("StandardMask03.dat" + QString::number(pieces))) << multithread;
        ProjectParts loaded;
        ASSERT_EQ(LoadQuietly(loaded, data).outcome, SSePa_ProjectReport::kDone);
        ExpectSameParts(painted, loaded);
    }
}

TEST_F(SePaProjectData, RoundTrip)
{
    ProjectParts painted;
    BuildPaintedProject(painted);
    ASSERT_EQ(SaveQuietly(painted, data).outcome, SSePa_ProjectReport::kDone);
    ProjectParts loaded;
    // The loaded parts start filled with other data, so the load must overwrite every part, not
    // only the saved ones.
    BuildOtherData(loaded);
    StdoutCapture capture;
    const SSePa_ProjectReport report = CSePa_ProjectData::Load(data, loaded.Parts());
    const std::string log = capture.text();
    EXPECT_EQ(report.outcome, SSePa_ProjectReport::kDone);
    EXPECT_TRUE(report.message.isEmpty());
    // A clean load names no files and leaves the message empty.
    EXPECT_TRUE(report.files.isEmpty());
    ExpectSameParts(painted, loaded);
    EXPECT_NE(log.find("CSelectivePainter::tLoadProject() -> " + Native(data).toStdString()), std::string::npos);
    EXPECT_NE(log.find("Found data version  V2.0"), std::string::npos);

    // An empty slot shows the checkerboard of a new image.
    CSePa_ImageContainer fresh(nullptr);
    {
        StdoutCapture quiet;
        fresh.Create(QSize(64, 48));
    }
    EXPECT_FALSE(loaded.images.GetBuffer(0)->IsOccupied());
    EXPECT_TRUE(Samples(*loaded.images.GetBuffer(0)) == Samples(*fresh.GetBuffer(0)));
}

TEST_F(SePaProjectData, LoadedBrushSettingsAreSavedAgain)
{
    SavePainted();
    ProjectParts loaded;
    ASSERT_EQ(LoadQuietly(loaded, data).outcome, SSePa_ProjectReport::kDone);
    // A loaded record is not marked as range-set, since the brush range is set only once the
    // painter is opened.
    EXPECT_FALSE(loaded.paint.Record(13)->bBrushRangeSet);
    // Saved without the painter being opened in between.
    const QString second = temp.path() + "/second.tessarodata";
    // Saving the loaded parts into a second data folder must still write all 32 paint groups, so
    // loaded records count as set even without the painter being opened.
    ASSERT_EQ(SaveQuietly(loaded, second).outcome, SSePa_ProjectReport::kDone);
    QSettings settings(second + "/SelectivePainter/SelectivePainter.ini", QSettings::IniFormat);
    const QStringList groups = settings.childGroups();
    EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](const QString& g) { return g.startsWith("PaintParam_"); }),
              32);
    ProjectParts again;
    ASSERT_EQ(LoadQuietly(again, second).outcome, SSePa_ProjectReport::kDone);
    // Record 13's opacity and ray-cast setting survive both round trips.
    EXPECT_EQ(again.paint.Record(13)->current.m_fOpacityRel, 0.3f);
    EXPECT_TRUE(again.paint.Record(13)->current.m_bRayCastEnabled);
    // A reset clears the mark: such a record is not written any more.
    again.paint.ResetPaintParams();
    EXPECT_FALSE(again.paint.Record(13)->bLoaded);
}

TEST_F(SePaProjectData, ASecondSaveReplacesTheFolderWhole)
{
    ProjectParts painted;
    BuildPaintedProject(painted);
    ASSERT_EQ(SaveQuietly(painted, data).outcome, SSePa_ProjectReport::kDone);
    ASSERT_TRUE(FolderFiles(Folder()).contains("StandardMask03.dat"));
    // Mask 3 is cleared and unoccupied, so the second save writes no file for it. Every file
    // starting with StandardMask03, pieces included, must be gone, because the folder is replaced
    // and not overwritten.
    TSePa_MaskBuffer* mask = painted.masks.GetBuffer(Slot(0, 3));
    FillUniform(*mask, 0);
    mask->GetParam()->bOccupied = false;
    ASSERT_EQ(SaveQuietly(painted, data).outcome, SSePa_ProjectReport::kDone);
    for (const QString& name : FolderFiles(Folder()).keys()) EXPECT_FALSE(name.startsWith("StandardMask03")) << name.toStdString();
    EXPECT_TRUE(FolderFiles(Folder()).contains("CompositeImage01.dat"));
    // The temporary .saving folder and the .old copy used while switching folders must both be
    // gone after a successful save.
    EXPECT_FALSE(QFileInfo::exists(Folder() + ".saving") || QFileInfo::exists(Folder() + ".old"));
}

// ---- A save that fails ---------------------------------------------------------------------------------------

TEST_F(SePaProjectData, AFailedSaveKeepsThePreviousFolder)
{
    options.multithread = false;
    // Each case makes one step of the save fail and names the path the report must give. The steps
    // are: writing a buffer piece, writing the settings file, moving the old folder to .old, and
    // moving the new folder into place.
    const struct
    {
        const char* name;
        std::function<void()> arm;
        QString concerned;
    } cases[] = {
        {"buffer file",
         [] {
             // The hook returns the byte count written; -1 makes any piece whose temporary name
             // contains the mask file's name fail, and every other write succeeds in full.
             SetBufferWriteHookForTest([](const QString& path, std::int64_t requested) -> std::int64_t {
                 // The piece goes under a temporary name that starts with the file's.
                 return path.contains("/StandardMask03.dat") ? -1 : requested;
             });
         },
         "/SelectivePainter/StandardMask03.dat"},
        {"settings file",
         [] {
             // The fault hook returns true to make the given step fail; here only the settings
             // write fails.
             CSePa_ProjectData::SetFaultHookForTest(
                 [](CSePa_ProjectData::Step step, const QString&) { return step == CSePa_ProjectData::Step::SettingsWrite; });
         },
         "/SelectivePainter/SelectivePainter.ini"},
        {"previous folder moved aside",
         [] {
             // Only the rename whose target ends in .old fails, so the previous folder cannot be
             // moved aside.
             CSePa_ProjectData::SetFaultHookForTest([](CSePa_ProjectData::Step step, const QString& target) {
                 return step == CSePa_ProjectData::Step::Rename && target.endsWith(".old");
             });
         },
         "/SelectivePainter"},
        {"new folder moved in",
         [] {
             CSePa_ProjectData::SetFaultHookForTest([](CSePa_ProjectData::Step step, const QString& target) {
                 return step == CSePa_ProjectData::Step::Rename && target.endsWith("/SelectivePainter");
             });
         },
         "/SelectivePainter"},
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly saved painted folder, and the changed project (seed 99)
        // makes a successful save detectable.
        SavePainted();
        const QMap<QString, QByteArray> before = FolderFiles(Folder());
        ProjectParts changed;
        BuildPaintedProject(changed, 99);
        c.arm();
        const SSePa_ProjectReport report = SaveQuietly(changed, data);
        // Both hooks are disarmed before any check, so a failing expectation cannot leave a fault
        // armed for the next case.
        SetBufferWriteHookForTest(nullptr);
        CSePa_ProjectData::SetFaultHookForTest(nullptr);
        EXPECT_EQ(report.outcome, SSePa_ProjectReport::kFailed) << c.name;
        ASSERT_EQ(report.files.size(), 1) << c.name;
        EXPECT_EQ(report.files[0], data + c.concerned) << c.name;
        EXPECT_EQ(report.message, "Die lokalen Anpassungen konnten nicht gespeichert werden: " + Native(data + c.concerned))
            << c.name;
        // After any failure, the folder is byte-identical to before, and no .saving or .old folder
        // is left.
        EXPECT_TRUE(FolderFiles(Folder()) == before) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Folder() + ".saving")) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Folder() + ".old")) << c.name;
    }
}

TEST_F(SePaProjectData, AnInterruptedSwitchIsSettledFirst)
{
    SavePainted();
    const QMap<QString, QByteArray> before = FolderFiles(Folder());
    // Simulates a save stopped between moving the old folder aside and moving the new one in: the
    // good data is only in .old, and .saving holds a half-written piece.
    ASSERT_TRUE(QDir().rename(Folder(), Folder() + ".old"));
    WriteFile(Folder() + ".saving/StandardMask03.dat", "half");

    ProjectParts changed;
    BuildPaintedProject(changed, 99);
    CSePa_ProjectData::SetFaultHookForTest(
        [](CSePa_ProjectData::Step step, const QString&) { return step == CSePa_ProjectData::Step::SettingsWrite; });
    // Even this save, which fails at the settings write, first moves .old back into place and
    // deletes .saving, so the earlier folder is intact afterwards.
    EXPECT_EQ(SaveQuietly(changed, data).outcome, SSePa_ProjectReport::kFailed);
    CSePa_ProjectData::SetFaultHookForTest(nullptr);
    EXPECT_TRUE(FolderFiles(Folder()) == before);
    EXPECT_FALSE(QFileInfo::exists(Folder() + ".old") || QFileInfo::exists(Folder() + ".saving"));

    // With the folder again only in .old, a successful save must settle that first, write the
    // changed project and leave no .old behind.
    ASSERT_TRUE(QDir().rename(Folder(), Folder() + ".old"));
    ASSERT_EQ(SaveQuietly(changed, data).outcome, SSePa_ProjectReport::kDone);
    EXPECT_FALSE(FolderFiles(Folder()) == before);
    EXPECT_FALSE(QFileInfo::exists(Folder() + ".old"));
    ProjectParts loaded;
    ASSERT_EQ(LoadQuietly(loaded, data).outcome, SSePa_ProjectReport::kDone);
    ExpectSameParts(changed, loaded);
}

TEST_F(SePaProjectData, ADataFolderThatCannotBeWrittenFails)
{
    // A file where the data folder should be: nothing can be created inside it (also for a privileged user).
    const QString blocked = temp.path() + "/blocked.tessarodata";
    WriteFile(blocked, "not a folder");
    ProjectParts painted;
    BuildPaintedProject(painted);
    const SSePa_ProjectReport report = SaveQuietly(painted, blocked);
    EXPECT_EQ(report.outcome, SSePa_ProjectReport::kFailed);
    EXPECT_FALSE(report.message.isEmpty());
    EXPECT_EQ(ReadFile(blocked), "not a folder");
}

// ---- A damaged folder ------------------------------------------------------------------------------------------

enum class After { Cleared, MasksEmpty, MasksAndImagesEmpty, Mask3Empty, Image1Empty, MasksAndImage1Damaged };

TEST_F(SePaProjectData, ADamagedFolderNeverBreaksTheLoad)
{
    const QString elsewhere = temp.path() + "/elsewhere.tessarodata";
    const QString unreadable = "Die lokalen Anpassungen des Projekts konnten nicht gelesen werden: ";
    const QString newer = "Die lokalen Anpassungen des Projekts stammen von einer neueren Programmversion";
    const QString damaged = "Einige Masken der lokalen Anpassungen konnten nicht gelesen werden und bleiben leer: ";
    // Removes the key's line if present and, unless the value is null, writes key=value directly
    // after [General]. A default-constructed QByteArray therefore only deletes the key, e.g. the
    // "no version" case.
    const auto setKey = [this](const char* key, const QByteArray& value) {
        QByteArray text = ReadFile(Ini());
        const qsizetype at = text.indexOf(QByteArray(key) + "=");
        const qsizetype end = at < 0 ? -1 : text.indexOf('\n', at);
        if (at >= 0) text.remove(at, end - at + 1);
        if (!value.isNull()) text.replace("[General]\n", "[General]\n" + QByteArray(key) + "=" + value + "\n");
        WriteFile(Ini(), text);
    };
    // Each case damages a freshly saved folder and gives the expected outcome, the start of the
    // message, the files named, and the state of the parts. A missing folder or settings file
    // gives kNothing, and a bad version or garbage gives kRefused with everything cleared. A bad
    // mask resolution drops all masks, while a damaged buffer file empties only that buffer.
    const struct
    {
        const char* name;
        std::function<void()> change;
        Outcome outcome;
        QString message;  // the start of the message; empty: no message
        QStringList files;
        After after;
    } cases[] = {
        {"no folder", [this] { removeDir(Folder()); }, SSePa_ProjectReport::kNothing, "", {}, After::Cleared},
        {"no settings file", [this] { QFile::remove(Ini()); }, SSePa_ProjectReport::kNothing, "", {}, After::Cleared},
        {"newer version", [&] { setKey("VersionMajor", "3"); }, SSePa_ProjectReport::kRefused, newer, {Ini()}, After::Cleared},
        {"no version", [&] { setKey("VersionMajor", QByteArray()); }, SSePa_ProjectReport::kRefused, unreadable, {Ini()}, After::Cleared},
        {"version abc", [&] { setKey("VersionMajor", "abc"); }, SSePa_ProjectReport::kRefused, unreadable, {Ini()}, After::Cleared},
        {"version 0", [&] { setKey("VersionMajor", "0"); }, SSePa_ProjectReport::kRefused, unreadable, {Ini()}, After::Cleared},
        {"random bytes",
         [this] {
             // Seeded with a fixed value, the generator writes the same 4096 bytes on every run.
             std::mt19937 random(3);
             QByteArray bytes(4096, '\0');
             for (char& b : bytes) b = char(random());
             WriteFile(Ini(), bytes);
         },
         SSePa_ProjectReport::kRefused, unreadable, {Ini()}, After::Cleared},
        {"mask resolution 0 x 0", [&] { setKey("MaskResolution", "@Size(0 0)"); }, SSePa_ProjectReport::kDone, "", {}, After::MasksEmpty},
        {"mask resolution abc", [&] { setKey("MaskResolution", "abc"); }, SSePa_ProjectReport::kDamaged, unreadable, {Ini()}, After::MasksEmpty},
        {"mask resolution too wide", [&] { setKey("MaskResolution", "@Size(40000 10)"); }, SSePa_ProjectReport::kDamaged, unreadable, {Ini()}, After::MasksEmpty},
        {"mask resolution too large", [&] { setKey("MaskResolution", "@Size(30000 30000)"); }, SSePa_ProjectReport::kDamaged, unreadable, {Ini()}, After::MasksEmpty},
        {"mask resolution negative", [&] { setKey("MaskResolution", "@Size(-64 48)"); }, SSePa_ProjectReport::kDamaged, unreadable, {Ini()}, After::MasksEmpty},
        {"memory budget", [] { MP_TestSetMemoryBudget(128 * 1024); }, SSePa_ProjectReport::kDamaged, unreadable, {Ini()}, After::MasksAndImagesEmpty},
        {"mask file cut in half",
         [this] {
             const QString path = Folder() + "/StandardMask03.dat";
             const QByteArray bytes = ReadFile(path);
             WriteFile(path, bytes.left(bytes.size() / 2));
         },
         SSePa_ProjectReport::kDamaged, damaged, {Folder() + "/StandardMask03.dat"}, After::Mask3Empty},
        {"mask file a link",
         [&] {
             ProjectParts other;
             BuildPaintedProject(other);
             ASSERT_EQ(SaveQuietly(other, elsewhere).outcome, SSePa_ProjectReport::kDone);
             QFile::remove(Folder() + "/StandardMask03.dat");
             ASSERT_TRUE(QFile::link(elsewhere + "/SelectivePainter/StandardMask03.dat", Folder() + "/StandardMask03.dat"));
         },
         SSePa_ProjectReport::kDamaged, damaged, {Folder() + "/StandardMask03.dat"}, After::Mask3Empty},
        {"image file missing", [this] { RemoveBufferFiles(Folder() + "/CompositeImage01.dat"); },
         SSePa_ProjectReport::kDamaged, damaged, {Folder() + "/CompositeImage01.dat"}, After::Image1Empty},
        {"compression switched off", [] { MP_UI_SetCompressionEnabled(0); }, SSePa_ProjectReport::kDamaged, damaged,
         {Folder() + "/StandardMask03.dat", Folder() + "/CompositeImage01.dat"}, After::MasksAndImage1Damaged},
    };
    for (const auto& c : cases) {
        // Leftovers of the previous case, including the folder saved elsewhere by the link case,
        // are removed before the painted project is saved again.
        removeDir(Folder());
        removeDir(elsewhere);
        SavePainted();
        c.change();
        ProjectParts loaded;
        BuildOtherData(loaded);
        const SSePa_ProjectReport report = LoadQuietly(loaded, data);
        // Budget and compression are reset right after the load, before any check, so the next
        // case and the comparisons run with normal settings.
        MP_TestSetMemoryBudget(0);
        MP_UI_SetCompressionEnabled(1);

        EXPECT_EQ(report.outcome, c.outcome) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(report.message.isEmpty()) << c.name << ": " << report.message.toStdString();
        } else {
            EXPECT_TRUE(report.message.startsWith(c.message)) << c.name << ": " << report.message.toStdString();
            for (const QString& file : c.files)
                EXPECT_TRUE(report.message.contains(Native(file))) << c.name << ": " << report.message.toStdString();
        }
        EXPECT_EQ(report.files, c.files) << c.name;

        // The expected state is built from a fresh painted project and then changed to match the
        // damage each case causes.
        ProjectParts painted;
        BuildPaintedProject(painted);
        ProjectParts empty;
        switch (c.after) {
        case After::Cleared: ExpectSameParts(empty, loaded); break;
        case After::MasksEmpty:
        case After::MasksAndImagesEmpty:
            EXPECT_FALSE(loaded.masks.IsCreated()) << c.name;
            EXPECT_EQ(loaded.masks.BufferCount(), 0u) << c.name;
            // A resolution problem drops only the masks, and the images are still created; an
            // exhausted memory budget leaves neither created.
            EXPECT_EQ(loaded.images.IsCreated(), c.after == After::MasksEmpty) << c.name;
            // Paint records below kFallback are loaded as saved even when no masks could be
            // created.
            for (int i = 0; i < CSePa_PaintParamSet::kFallback; ++i)
                EXPECT_TRUE(loaded.paint.Record(i)->current == painted.paint.Record(i)->current) << c.name << i;
            if (c.after == After::MasksEmpty) {
                EXPECT_TRUE(Samples(*loaded.images.GetBuffer(1)) == Samples(*painted.images.GetBuffer(1))) << c.name;
            }
            break;
        case After::Mask3Empty:
        case After::Image1Empty:
        case After::MasksAndImage1Damaged: {
            // The damaged buffers are empty and not occupied; everything else is as saved.
            const bool maskDamaged = c.after != After::Image1Empty;
            const bool imageDamaged = c.after != After::Mask3Empty;
            // A damaged mask is expected to be all zeros with a reset record. A damaged image is
            // expected to look like a new image, so the fresh container's slot 1 is copied in and
            // its record reset.
            TSePa_MaskBuffer* mask = painted.masks.GetBuffer(Slot(0, 3));
            if (maskDamaged) {
                FillUniform(*mask, 0);
                mask->GetParam()->Reset();
            }
            if (imageDamaged) {
                StdoutCapture quiet;
                CSePa_ImageContainer fresh(nullptr);
                fresh.Create(QSize(64, 48));
                CopyBuffer(*painted.images.GetBuffer(1), *fresh.GetBuffer(1));
                painted.images.GetBuffer(1)->GetParam()->Reset();
            }
            ExpectSameParts(painted, loaded);
            break;
        }
        }
    }
}

TEST_F(SePaProjectData, ALinkedFolderIsNotFollowed)
{
    const QString elsewhere = temp.path() + "/elsewhere.tessarodata";
    ProjectParts painted;
    BuildPaintedProject(painted);
    ASSERT_EQ(SaveQuietly(painted, elsewhere).outcome, SSePa_ProjectReport::kDone);
    // The SelectivePainter folder is a symbolic link to a folder saved elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere + "/SelectivePainter", Folder()));

    for (const bool iniLink : {false, true}) {
        if (iniLink) {  // the folder is real, its settings file a link
            // QFile::remove deletes the link itself; the target folder stays in place for the
            // settings-file link.
            QFile::remove(Folder());
            QDir().mkpath(Folder());
            ASSERT_TRUE(QFile::link(elsewhere + "/SelectivePainter/SelectivePainter.ini", Ini()));
        }
        ProjectParts loaded;
        BuildOtherData(loaded);
        StdoutCapture capture;
        const SSePa_ProjectReport report = CSePa_ProjectData::Load(data, loaded.Parts());
        const std::string log = capture.text();
        EXPECT_EQ(report.outcome, SSePa_ProjectReport::kRefused);
        EXPECT_TRUE(report.message.startsWith("Die lokalen Anpassungen des Projekts konnten nicht gelesen werden: "));
        // Load refuses in both passes: it logs one skipped link, never reaches the version, and
        // clears all parts.
        EXPECT_EQ(Count(log, "Skipped the link"), 1) << log;
        EXPECT_EQ(log.find("Found data version"), std::string::npos);
        ProjectParts empty;
        ExpectSameParts(empty, loaded);
    }
}

}  // namespace
