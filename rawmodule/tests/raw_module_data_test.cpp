// The RAW development record: block layout, names, equality, header check and the settings store.
#include "values/raw_content.h"
#include "values/raw_module_data.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <string>

namespace {

using E = SRawModuleData::EValueFloat;
using B = SRawModuleData::EValueBool;

// Our own copy of the enumerator names: they are the keys of every profile file ever written.
const char* const kNames[86] = {
    "eWHITEBALANCE_TEMPERATURE", "eWHITEBALANCE_RED", "eWHITEBALANCE_GREEN", "eWHITEBALANCE_BLUE",
    "eDENOISE_QUALITY", "eDENOISE_NOISE", "eDENOISE_COLOR", "eDENOISE_COLORCLOUDS", "eDENOISE_BANDING",
    "eDENOISE_SMOOTH", "eDENOISE_HOTPIXEL", "eDENOISE_SHARPEN", "eCOLORBALANCE_CR", "eCOLORBALANCE_MG",
    "eCOLORBALANCE_YB", "eCOLORBALANCE_WHITE", "eCOLORBALANCE_WHITE_CR", "eCOLORBALANCE_WHITE_MG",
    "eCOLORBALANCE_WHITE_YB", "eCOLORBALANCE_BLACK", "eCOLORBALANCE_BLACK_CR", "eCOLORBALANCE_BLACK_MG",
    "eCOLORBALANCE_BLACK_YB", "eEXPOSE_EV", "eEXPOSE_EV_FINE", "eEXPOSE_BRILLIANCE", "eEXPOSE_GAMMA",
    "eEXPOSE_DYN_BRIGHTNESS", "eEXPOSE_CONTRAST", "eEXPOSE_SHADOWS", "eEXPOSE_LIGHTS", "eEXPOSE_BALANCE_SHADOWS",
    "eEXPOSE_BALANCE_LIGHTS", "eEXPOSE_BLACKPOINT", "eEXPOSE_WHITEPOINT", "eDETAIL_CLARITY",
    "eDETAIL_CLARITY_SHADOWS", "eDETAIL_CLARITY_MIDTONES", "eDETAIL_CLARITY_LIGHTS", "eDETAIL_MICRODETAIL",
    "eDETAIL_MICRODETAIL_SHADOWS", "eDETAIL_MICRODETAIL_MIDTONES", "eDETAIL_MICRODETAIL_LIGHTS", "eCOLOR_CA_GREEN",
    "eCOLOR_CA_BLUE", "eCOLOR_CA_RED", "eCOLOR_ABERRATION", "eCOLOR_DYNAMIC", "eCOLOR_INTENSITY", "eCOLOR_SHADOWS",
    "eCOLOR_LIGHTS", "eCOLOR_GAMMA_RED", "eCOLOR_GAMMA_GREEN", "eCOLOR_GAMMA_BLUE", "eCOLOR_HUE", "ePALETTE_RED",
    "ePALETTE_ORANGE", "ePALETTE_YELLOW", "ePALETTE_GREEN", "ePALETTE_CYAN", "ePALETTE_BLUE", "ePALETTE_PURPLE",
    "ePALETTE_MAGENTA", "eDISTORTION_VIGNETTE", "eDISTORTION_LENS", "eDISTORTION_ROTATE", "eDISTORTION_VERTICAL",
    "eDISTORTION_HORIZONTAL", "eDISTORTION_ZOOM", "eDISTORTION_TRAPEZH", "eDISTORTION_TRAPEZV",
    "eDISTORTION_STRETCHV", "eDISTORTION_STRETCHH", "eDISTORTION_ASPECT", "eDISTORTION_SCROLLH",
    "eDISTORTION_SCROLLV", "eFX_FOG", "eFX_HIGHLIGHTS", "eFX_GAUSS_BLUR", "eFX_AURA", "eFX_SEPIA", "eFX_GRAIN",
    "eFX_ND_TOP", "eFX_ND_BOTTOM", "eFX_ND_LEFT", "eFX_ND_RIGHT",};

// Maps an enumerator index to its expected word position in the block. Indexes 0 to 75 keep their
// own index. The ten effect indexes 76 to 85 are looked up in the table, so 78 (Gaussian blur)
// gives effects[2] = 81. The table never yields 76 or 87, which the tests fill with the autofit
// and panorama flags. The index must lie in 0..85.
int ExpectedPosition(int index)
{
    // fog, highlights, Gaussian blur, aura, sepia, grain, ND top, bottom, left, right
    static const int effects[10] = {77, 78, 81, 82, 79, 80, 83, 84, 85, 86};
    return index < 76 ? index : effects[index - 76];
}

// Counts non-overlapping matches by restarting each search just past the previous match, so "aaaa"
// holds "aa" twice. Callers always pass a non-empty part.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Each test gets a fresh temporary directory for its profile file. The active-value lists reached
// through RawContent::lists() outlive a single test, so the fixture resets them on both sides.
class RawModuleValuesTest : public ::testing::Test
{
protected:
    // Resetting before as well as after means a test starts with no value active, even if an
    // earlier test failed before its TearDown work mattered.
    void SetUp() override { RawContent::lists().resetAll(); }
    void TearDown() override { RawContent::lists().resetAll(); }

    // The profile lives inside m_dir, so it disappears with the fixture and tests never see each
    // other's files.
    QString IniPath() const { return m_dir.filePath(QStringLiteral("profile.prf")); }

    // Returns an empty string when the file cannot be opened, for example before anything has been
    // written.
    QString FileText() const
    {
        QFile file(IniPath());
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll());
    }

    // Truncate replaces any earlier content. ASSERT_TRUE here only leaves this helper, so the
    // calling test carries on after a failed open.
    void WriteFile(const QByteArray& text) const
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Returns everything Store printed. The QSettings object sits in an inner scope so it is
    // destroyed, and its file written, before the log is taken and before any later QSettings
    // reads the file.
    std::string Store(const SRawModuleData& data) const
    {
        testing::internal::CaptureStdout();
        {
            QSettings settings(IniPath(), QSettings::IniFormat);
            data.Store(&settings);
        }
        return testing::internal::GetCapturedStdout();
    }

    // Restores into a fresh record from the profile, with defaults supplying inactive or unusable
    // entries. Its printed log is handed back only when the caller asks for it.
    SRawModuleData Restore(const SRawModuleData& defaults, std::string* log = nullptr) const
    {
        SRawModuleData data;
        testing::internal::CaptureStdout();
        {
            QSettings settings(IniPath(), QSettings::IniFormat);
            data.Restore(&settings, defaults);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        if (log) *log = out;
        return data;
    }

    // Marks all 86 float values and both flags active, so Store writes every key and Restore reads
    // every key.
    static void ActivateAll()
    {
        for (int i = 0; i < 86; ++i) RawContent::lists().activeFloatValues.Add(i);
        for (int i = 0; i < 2; ++i) RawContent::lists().activeBoolValues.Add(i);
    }

    QTemporaryDir m_dir;
};

// Gives each value a distinct non-zero number, so a value written to the wrong word shows up as a
// mismatch at that position.
TEST_F(RawModuleValuesTest, EveryValueSitsAtItsBlockPosition)
{
    SRawModuleData data;
    std::array<quint32, 88> expected{};
    for (int i = 0; i < 86; ++i) {
        // For example, i = 0 stores 0.01 and i = 85 stores 0.86.
        const float v = 0.01f * float(i + 1);
        ASSERT_NE(data.GetValue(E(i)), nullptr) << i;
        *data.GetValue(E(i)) = v;
        // Compares raw bits via bit_cast, so the float values and the integer flag words can share
        // one exact expected array.
        expected[ExpectedPosition(i)] = std::bit_cast<quint32>(v);
        EXPECT_EQ(SRawModuleData::BlockPosition(E(i)), ExpectedPosition(i)) << i;
    }
    *data.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT) = 1;
    *data.GetFlag(SRawModuleData::ePANORAMA_MODE) = 1;
    // Position 76 holds the autofit flag, between the last regular value at 75 and the first
    // effect at 77.
    expected[76] = 1;
    expected[87] = 1;
    // BlockWords is expected to return the 88 words in block order: 86 values plus 2 flags.
    const std::array<quint32, 88> words = data.BlockWords();
    for (int p = 0; p < 88; ++p) EXPECT_EQ(words[p], expected[p]) << "block position " << p;

    // The words are the record's first bytes, as the development receives them.
    EXPECT_EQ(static_cast<const void*>(&data), static_cast<const void*>(&data.sBlock));
    EXPECT_EQ(data.sBlock.fEffects[79 - 77], 0.01f * 81);   // eFX_SEPIA (index 80) at position 79
    EXPECT_EQ(data.sBlock.fEffects[81 - 77], 0.01f * 79);   // eFX_GAUSS_BLUR (index 78) at position 81
}

// Names must match kNames exactly, because they are the profile keys. Any index outside the
// enumerators must be rejected rather than read.
TEST_F(RawModuleValuesTest, NamesAreTheEnumeratorsAndUnknownIndexesAreNull)
{
    SRawModuleData data;
    for (int i = 0; i < 86; ++i) EXPECT_EQ(SRawModuleData::GetValueName(E(i)), QString::fromLatin1(kNames[i])) << i;
    EXPECT_EQ(SRawModuleData::GetValueName(SRawModuleData::eDISTORTION_LENS), "eDISTORTION_LENS");
    EXPECT_EQ(SRawModuleData::GetBoolName(SRawModuleData::eDISTORTION_AUTOFIT), "eDISTORTION_AUTOFIT");
    EXPECT_EQ(SRawModuleData::GetBoolName(SRawModuleData::ePANORAMA_MODE), "ePANORAMA_MODE");

    // Covers the first index past the end, negative values and the int extremes, through both the
    // non-const and const GetValue.
    for (int bad : {86, -1, 1000, INT_MIN}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(data.GetValue(E(bad)), nullptr);
        EXPECT_EQ(std::as_const(data).GetValue(E(bad)), nullptr);
        EXPECT_EQ(SRawModuleData::GetValueName(E(bad)), "___UNKNOWN___");
        EXPECT_EQ(SRawModuleData::BlockPosition(E(bad)), -1);
    }
    // Only flag indexes 0 and 1 exist, so 2 is already out of range.
    for (int bad : {2, -1, INT_MAX}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(data.GetFlag(B(bad)), nullptr);
        EXPECT_EQ(SRawModuleData::GetBoolName(B(bad)), "___UNKNOWN___");
    }
}

// Clear must restore exactly the state of a default-constructed record, checked against both a
// fresh record and a filled-then-cleared one.
TEST_F(RawModuleValuesTest, NewAndClearedRecordsAreEmpty)
{
    SRawModuleData filled;
    for (int i = 0; i < 86; ++i) *filled.GetValue(E(i)) = 0.5f;
    *filled.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT) = 1;
    *filled.GetFlag(SRawModuleData::ePANORAMA_MODE) = 1;
    filled.strName = "Name";
    filled.strHash = "0123";
    filled.iType = 1;
    filled.iVersionMajor = 3;
    filled.iVersionMinor = 7;
    // Every field was set to a non-default value above, so a field that Clear skips would fail one
    // of the checks below.
    filled.Clear();

    const SRawModuleData fresh;
    for (const SRawModuleData* data : std::initializer_list<const SRawModuleData*>{&fresh, &filled}) {
        // A new record starts at version 1.0, not 0.0. Restore from a file without a header yields
        // 0.0 instead.
        EXPECT_EQ(data->iVersionMajor, 1);
        EXPECT_EQ(data->iVersionMinor, 0);
        EXPECT_TRUE(data->strName.isEmpty());
        EXPECT_TRUE(data->strHash.isEmpty());
        EXPECT_EQ(data->iType, 0);
        for (quint32 word : data->BlockWords()) EXPECT_EQ(word, 0u);   // 0.0f and flag 0 are all zero bits
    }
}

// Equality limits each value to 0..1 before comparing and treats flags as on or off. It allows
// only a tiny float difference and ignores the header fields.
TEST_F(RawModuleValuesTest, EqualityComparesLimitedValuesAndFlagsOnly)
{
    struct Case {
        const char* what;
        void (*change)(SRawModuleData& a, SRawModuleData& b);
        bool equal;
    };
    // Both records start equal and empty; each lambda changes one or both before the comparison.
    const Case cases[] = {
        {"1.5 and 1.0 are both 1", [](SRawModuleData& a, SRawModuleData& b) { *a.GetValue(E(5)) = 1.5f; *b.GetValue(E(5)) = 1.0f; }, true},
        {"-0.2 and 0.0 are both 0", [](SRawModuleData& a, SRawModuleData&) { *a.GetValue(E(85)) = -0.2f; }, true},
        {"a difference of 2e-6 counts", [](SRawModuleData& a, SRawModuleData& b) { *a.GetValue(E(40)) = 0.5f; *b.GetValue(E(40)) = 0.5f + 2e-6f; }, false},
        {"a difference below 1.19e-6 does not", [](SRawModuleData& a, SRawModuleData& b) { *a.GetValue(E(40)) = 0.5f; *b.GetValue(E(40)) = 0.5f + 1e-6f; }, true},
        {"the last effect value counts", [](SRawModuleData& a, SRawModuleData&) { *a.GetValue(SRawModuleData::eFX_ND_RIGHT) = 0.3f; }, false},
        {"flag words 2 and 1 are both on", [](SRawModuleData& a, SRawModuleData& b) { *a.GetFlag(B(1)) = 2; *b.GetFlag(B(1)) = 1; }, true},
        {"flag on against off", [](SRawModuleData& a, SRawModuleData&) { *a.GetFlag(B(0)) = 1; }, false},
        {"names, hashes, types and versions are ignored", [](SRawModuleData& a, SRawModuleData&) {
             a.strName = "A"; a.strHash = "abc"; a.iType = 1; a.iVersionMajor = 9; a.iVersionMinor = 4; }, true},
        {"a value that is not a number equals nothing", [](SRawModuleData& a, SRawModuleData& b) {
             *a.GetValue(E(3)) = std::nanf(""); *b.GetValue(E(3)) = std::nanf(""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SRawModuleData a, b;
        c.change(a, b);
        // Checking both orders makes sure the limiting and tolerance act the same whichever side
        // holds the changed value.
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
    }
}

// IsValid checks name, type, hash and then major version, stopping at the first failure. It prints
// only that one message. An empty hash is reported with the name message, and the major version
// only needs to be at least 1.
TEST_F(RawModuleValuesTest, IsValidChecksTheHeaderInOrder)
{
    struct Case {
        const char* what;
        QString name, hash;
        int type, major, minor;
        bool valid;
        const char* log;
    };
    const QString hash = QStringLiteral("abc");
    const Case cases[] = {
        {"all fields match", "Cam", hash, 0, 1, 0, true, ""},
        {"empty name", "", hash, 0, 1, 0, false, "strName isn't valid: \n"},
        {"empty hash names the name", "Cam", "", 0, 1, 0, false, "strName isn't valid: Cam\n"},
        {"name checked before type", "", hash, 1, 0, 0, false, "strName isn't valid: \n"},
        {"wrong type", "Cam", hash, 1, 1, 0, false, "iType isn't valid: 1 - Expected: 0\n"},
        {"type checked before hash", "Cam", "xyz", 1, 1, 0, false, "iType isn't valid: 1 - Expected: 0\n"},
        {"hash case matters", "Cam", "ABC", 0, 1, 0, false, "strHash isn't valid: ABC\n"},
        {"hash checked before version", "Cam", "ABC", 0, 0, 0, false, "strHash isn't valid: ABC\n"},
        {"major 0", "Cam", hash, 0, 0, 0, false, "iVersionMajor isn't valid: 0\n"},
        {"major -1", "Cam", hash, 0, -1, 0, false, "iVersionMajor isn't valid: -1\n"},
        {"major 2 has no upper limit", "Cam", hash, 0, 2, 0, true, ""},
        {"minor is never checked", "Cam", hash, 0, 1, -5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SRawModuleData data;
        data.strName = c.name;
        data.strHash = c.hash;
        data.iType = c.type;
        data.iVersionMajor = c.major;
        data.iVersionMinor = c.minor;
        testing::internal::CaptureStdout();
        // Every case is checked against hash "abc" and type 0, so a type of 1 or the hash "ABC"
        // fails.
        const bool valid = data.IsValid(hash, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        EXPECT_EQ(valid, c.valid);
    }
}

// With nothing active, Store writes only the Header group. It leaves keys already in the file
// untouched and logs a skip for each value and flag.
TEST_F(RawModuleValuesTest, StoreWithNothingActiveWritesOnlyTheHeader)
{
    // The key is written first so the test can show that Store never removes or overwrites
    // inactive keys.
    WriteFile("[Param]\neEXPOSE_EV=0.75\n");
    SRawModuleData data;
    // A non-ASCII name checks that the header text survives the INI encoding.
    data.strName = QStringLiteral("Kamera Ä");
    data.strHash = QStringLiteral("0123456789abcdef0123456789abcdef");
    data.iType = 1;
    for (int i = 0; i < 86; ++i) *data.GetValue(E(i)) = 0.5f;
    const std::string log = Store(data);

    QSettings settings(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.allKeys(), QStringList({"Header/iType", "Header/iVersionMajor", "Header/iVersionMinor",
                                               "Header/strHash", "Header/strName", "Param/eEXPOSE_EV"}));
    EXPECT_EQ(settings.value("Header/iVersionMajor").toInt(), 1);
    EXPECT_EQ(settings.value("Header/iVersionMinor").toInt(), 0);
    EXPECT_EQ(settings.value("Header/strName").toString(), data.strName);
    EXPECT_EQ(settings.value("Header/strHash").toString(), data.strHash);
    EXPECT_EQ(settings.value("Header/iType").toInt(), 1);
    EXPECT_EQ(settings.value("Param/eEXPOSE_EV").toString(), "0.75");   // an inactive key stays as it was

    // rfind with start 0 only matches at the very beginning, so this checks that the file line
    // opens the log.
    EXPECT_EQ(log.rfind("SRawModuleData::Store() -> File: " + IniPath().toStdString() + "\n", 0), 0u) << log;
    // 88 skips are the 86 values plus the 2 flags.
    EXPECT_EQ(CountOf(log, "  SRawModuleData::WriteToSettings() -> Skipping unused value '"), 88);
    EXPECT_EQ(CountOf(log, "Skipping unused value 'eWHITEBALANCE_TEMPERATURE'.\n"), 1);
    EXPECT_EQ(CountOf(log, "Skipping unused value 'ePANORAMA_MODE'.\n"), 1);
}

// Four values and both flags are active, so 88 - 6 = 82 entries are skipped. Active values are
// limited to 0..1 on write, and a NaN is written as 0.
TEST_F(RawModuleValuesTest, StoreWritesExactlyTheActiveValuesLimited)
{
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eFX_SEPIA);
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eEXPOSE_EV);
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eCOLOR_HUE);
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eDENOISE_NOISE);
    RawContent::lists().activeBoolValues.Add(SRawModuleData::eDISTORTION_AUTOFIT);
    RawContent::lists().activeBoolValues.Add(SRawModuleData::ePANORAMA_MODE);
    SRawModuleData data;
    for (int i = 0; i < 86; ++i) *data.GetValue(E(i)) = 0.125f;
    *data.GetValue(SRawModuleData::eFX_SEPIA) = 0.25f;
    *data.GetValue(SRawModuleData::eEXPOSE_EV) = 1.7f;
    *data.GetValue(SRawModuleData::eCOLOR_HUE) = -0.3f;
    *data.GetValue(SRawModuleData::eDENOISE_NOISE) = std::nanf("");   // never reaches a file
    *data.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT) = 5;
    const std::string log = Store(data);
    EXPECT_EQ(CountOf(log, "Skipping unused value"), 82);

    QSettings settings(IniPath(), QSettings::IniFormat);
    settings.beginGroup("Param");
    EXPECT_EQ(settings.allKeys(), QStringList({"eCOLOR_HUE", "eDENOISE_NOISE", "eDISTORTION_AUTOFIT", "eEXPOSE_EV",
                                               "eFX_SEPIA", "ePANORAMA_MODE"}));
    EXPECT_EQ(settings.value("eFX_SEPIA").toFloat(), 0.25f);
    // 1.7 is limited to 1, which the file holds as the plain text "1".
    EXPECT_EQ(settings.value("eEXPOSE_EV").toFloat(), 1.0f);
    EXPECT_EQ(settings.value("eCOLOR_HUE").toFloat(), 0.0f);
    EXPECT_EQ(settings.value("eDENOISE_NOISE").toFloat(), 0.0f);

    // Plain decimal text and booleans in the file, no serialised variants.
    const QString text = FileText();
    EXPECT_TRUE(text.contains("eFX_SEPIA=0.25\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("eEXPOSE_EV=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("eDISTORTION_AUTOFIT=true\n")) << text.toStdString();
    // The panorama flag is active but its word is still 0, so it is written as false rather than
    // skipped.
    EXPECT_TRUE(text.contains("ePANORAMA_MODE=false\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("@Variant")) << text.toStdString();
}

// Restore reads the header straight from the file. An active value comes from the file when
// readable and finite, limited to 0..1; otherwise it uses the default. Inactive values always use
// the default, which is limited too.
TEST_F(RawModuleValuesTest, RestoreTakesActiveKeysFromTheFileAndTheRestFromTheDefaults)
{
    WriteFile("[Header]\niVersionMajor=2\niVersionMinor=3\nstrName=Cam\nstrHash=abc\niType=1\n"
              "[Param]\n"
              "eEXPOSE_CONTRAST=0.25\n"      // active, plain decimal text
              "eEXPOSE_SHADOWS=1.7\n"        // active, limited to 1
              "eEXPOSE_LIGHTS=-3\n"          // active, limited to 0
              "eEXPOSE_EV=nan\n"             // active, not finite: the default
              "eEXPOSE_GAMMA=inf\n"          // active, not finite: the default
              "eEXPOSE_BRILLIANCE=abc\n"     // active, unreadable: the default
              "eFX_SEPIA=0.9\n"              // inactive: the default, whatever the file holds
              "eDISTORTION_AUTOFIT=false\n"  // active flag
              "ePANORAMA_MODE=true\n");      // inactive flag
    for (E e : {SRawModuleData::eEXPOSE_CONTRAST, SRawModuleData::eEXPOSE_SHADOWS, SRawModuleData::eEXPOSE_LIGHTS,
                SRawModuleData::eEXPOSE_EV, SRawModuleData::eEXPOSE_GAMMA, SRawModuleData::eEXPOSE_BRILLIANCE,
                SRawModuleData::eEXPOSE_WHITEPOINT})   // the last one is active but missing in the file
        RawContent::lists().activeFloatValues.Add(e);
    RawContent::lists().activeBoolValues.Add(SRawModuleData::eDISTORTION_AUTOFIT);

    SRawModuleData defaults;
    for (int i = 0; i < 86; ++i) *defaults.GetValue(E(i)) = 0.5f;
    *defaults.GetValue(SRawModuleData::eEXPOSE_WHITEPOINT) = 1.0f;
    *defaults.GetValue(SRawModuleData::eFX_SEPIA) = 1.4f;   // a default is limited as well
    *defaults.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT) = 1;
    *defaults.GetFlag(SRawModuleData::ePANORAMA_MODE) = 0;

    std::string log;
    // The defaults record is filled with 0.5 so any value taken from it is easy to tell apart from
    // the file's.
    const SRawModuleData data = Restore(defaults, &log);
    EXPECT_EQ(data.iVersionMajor, 2);
    EXPECT_EQ(data.iVersionMinor, 3);
    EXPECT_EQ(data.strName, "Cam");
    EXPECT_EQ(data.strHash, "abc");
    EXPECT_EQ(data.iType, 1);

    struct Expect { E value; float factor; };
    const Expect expected[] = {
        {SRawModuleData::eEXPOSE_CONTRAST, 0.25f}, {SRawModuleData::eEXPOSE_SHADOWS, 1.0f},
        {SRawModuleData::eEXPOSE_LIGHTS, 0.0f},    {SRawModuleData::eEXPOSE_EV, 0.5f},
        {SRawModuleData::eEXPOSE_GAMMA, 0.5f},     {SRawModuleData::eEXPOSE_BRILLIANCE, 0.5f},
        {SRawModuleData::eEXPOSE_WHITEPOINT, 1.0f}, {SRawModuleData::eFX_SEPIA, 1.0f},
        {SRawModuleData::eWHITEBALANCE_TEMPERATURE, 0.5f},
    };
    for (const Expect& e : expected) EXPECT_EQ(*data.GetValue(e.value), e.factor) << kNames[e.value];
    // The file's false wins over the default of 1 because the flag is active.
    EXPECT_EQ(*data.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT), 0);
    EXPECT_EQ(*data.GetFlag(SRawModuleData::ePANORAMA_MODE), 0);

    EXPECT_EQ(log.rfind("SRawModuleData::Restore() -> File: " + IniPath().toStdString() + "\n", 0), 0u) << log;
    // 80 skips: 86 - 7 active values, plus the inactive panorama flag.
    EXPECT_EQ(CountOf(log, "  SRawModuleData::ReadFromSettings() -> Skipping unused value '"), 80);
    EXPECT_EQ(CountOf(log, "  SRawModuleData::ReadFromSettings() -> Skipping unused value 'eFX_SEPIA' -> Using default.\n"), 1);
    EXPECT_EQ(CountOf(log, "Skipping unused value 'ePANORAMA_MODE' -> Using default.\n"), 1);
}

// Without a Header group every header field reads as 0 or empty, so the major version is 0 rather
// than the 1 of a new record.
TEST_F(RawModuleValuesTest, RestoreWithoutHeaderGivesARecordThatIsNotValid)
{
    WriteFile("[Param]\neEXPOSE_EV=0.5\n");
    SRawModuleData defaults;
    *defaults.GetFlag(SRawModuleData::ePANORAMA_MODE) = 7;   // any word but 0 is on; it is read back as 1
    const SRawModuleData data = Restore(defaults);
    EXPECT_EQ(data.iVersionMajor, 0);
    EXPECT_EQ(data.iVersionMinor, 0);
    EXPECT_TRUE(data.strName.isEmpty());
    EXPECT_TRUE(data.strHash.isEmpty());
    EXPECT_EQ(data.iType, 0);
    // The defaults here were never set, so the inactive value takes their 0.0 instead of the
    // file's 0.5.
    EXPECT_EQ(*data.GetValue(SRawModuleData::eEXPOSE_EV), 0.0f);   // inactive: the default
    EXPECT_EQ(*data.GetFlag(SRawModuleData::ePANORAMA_MODE), 1);
    // Name and hash are filled in so that IsValid gets past its earlier checks and stops at the
    // major version.
    SRawModuleData named = data;
    named.strName = "Cam";
    named.strHash = "abc";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(named.IsValid("abc", 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "iVersionMajor isn't valid: 0\n");
}

TEST_F(RawModuleValuesTest, FloatsWrittenAsSerialisedVariantsAreRead)
{
    // 0.25f as an older writer stored a float variant (type 135 of that format, then the four bytes of the
    // value), and 0.375f as this Qt writes one.
    WriteFile("[Param]\neEXPOSE_EV=@Variant(\\0\\0\\0\\x87>\\x80\\0\\0)\n");
    {
        QSettings settings(IniPath(), QSettings::IniFormat);
        // QSettings stores a float QVariant in its own serialised form. The inner scope writes it
        // to disk before Restore opens the file.
        settings.setValue("Param/eEXPOSE_GAMMA", QVariant(0.375f));
    }
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eEXPOSE_EV);
    RawContent::lists().activeFloatValues.Add(SRawModuleData::eEXPOSE_GAMMA);
    // The defaults are all zero, so a failed read would show up as 0 instead of the expected
    // values.
    const SRawModuleData data = Restore(SRawModuleData());
    EXPECT_EQ(*data.GetValue(SRawModuleData::eEXPOSE_EV), 0.25f);
    EXPECT_EQ(*data.GetValue(SRawModuleData::eEXPOSE_GAMMA), 0.375f);
}

// With everything active, a Store followed by a Restore must reproduce every value's exact bits,
// every flag, and the header.
TEST_F(RawModuleValuesTest, StoreAndRestoreGiveBackTheSameBits)
{
    ActivateAll();
    SRawModuleData original;
    original.strName = QStringLiteral("Nikon D800 - ISO 100");
    original.strHash = QStringLiteral("00112233445566778899aabbccddeeff");
    original.iType = 1;
    original.iVersionMinor = 4;
    // Each value lies inside 0..1, so limiting leaves it alone; i = 0 gives about 0.119 and i = 85
    // about 0.943. nextafter gives mantissas that are not round decimals, so the written text must
    // be exact to read back the same bits.
    for (int i = 0; i < 86; ++i) *original.GetValue(E(i)) = std::nextafter(float(i) / 86.0f + 1.0f / 7.0f, 0.0f) / 1.2f;
    *original.GetFlag(SRawModuleData::eDISTORTION_AUTOFIT) = 1;
    *original.GetFlag(SRawModuleData::ePANORAMA_MODE) = 0;
    Store(original);

    SRawModuleData defaults;
    for (int i = 0; i < 86; ++i) *defaults.GetValue(E(i)) = 0.5f;
    *defaults.GetFlag(SRawModuleData::ePANORAMA_MODE) = 1;
    const SRawModuleData back = Restore(defaults);
    EXPECT_TRUE(back == original);
    // This comparison is stricter than operator==, which tolerates small differences; the block
    // words must match bit for bit.
    EXPECT_EQ(back.BlockWords(), original.BlockWords());
    EXPECT_EQ(back.strName, original.strName);
    EXPECT_EQ(back.strHash, original.strHash);
    EXPECT_EQ(back.iType, 1);
    // The major version was never set, so it round-trips as the constructor's 1.
    EXPECT_EQ(back.iVersionMajor, 1);
    EXPECT_EQ(back.iVersionMinor, 4);
}

}  // namespace
