// rawdev.ini: what a close writes, what a new window reads back, the MTB size handed to the engine, older and
// damaged files, and a per-user folder that cannot be written.
#include "raw_development_test_support.h"

#include "test_doubles.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

using HDRRawDevelopmentWindowFile = RawDevelopmentTest;

// The [General] lines of a written file, as key and value text.
std::vector<std::pair<QString, QString>> GeneralLines(const QByteArray& text)
{
    // Lines before any section header are skipped because inGeneral starts false, and any later
    // header other than [General] turns collecting off again.
    std::vector<std::pair<QString, QString>> lines;
    bool inGeneral = false;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith('[')) {
            inGeneral = line == "[General]";
            continue;
        }
        // A line without '=' gives -1 and a line starting with '=' gives 0, so at > 0 drops both;
        // the value keeps everything after the first '=', so "a=b=c" gives key "a" and value
        // "b=c".
        const qsizetype at = line.indexOf('=');
        if (inGeneral && at > 0)
            lines.emplace_back(QString::fromUtf8(line.left(at)), QString::fromUtf8(line.mid(at + 1)));
    }
    return lines;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character past each hit, so overlapping matches count: "aa" in "aaa"
    // counts 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(HDRRawDevelopmentWindowFile, TheDefaultsAreWrittenInTheWindowsOrder)
{
    HDRRAWDevelopmentWindow window;
    window.show();
    // Show and close is the path that writes rawdev.ini; no WriteSettings call is made here.
    window.close();
    const auto lines = GeneralLines(contents());
    // 52 is the length of StoredKeys; on failure the whole written file is printed.
    ASSERT_EQ(lines.size(), 52u) << contents().constData();
    const QStringList keys = StoredKeys();
    // 1-based positions in StoredKeys: 13 is m_pRAWjpgprvlumCheckBox, 20 m_pDenoiseQualityButton1,
    // 33 m_pAlignmentQualityButton2, 47 m_pDeGhostLocalCheckBox. Every position not listed here or
    // in the two maps must read "false", including all nine Typ buttons.
    const std::vector<int> trueKeys = {13, 14, 15, 20, 24, 27, 30, 33, 47};
    // Combo indexes and the scale spin box value: 11 colorspace, 16 scale spin box, 17 scale
    // combo, 37 MTB size, 39 reduce artifacts, 48 de-ghost method.
    const std::map<int, QString> numbers = {{11, "1"}, {16, "100"}, {17, "4"}, {37, "1"}, {39, "0"}, {48, "2"}};
    // Slider positions as fractions of their range: denoise 25 on 1..100 gives 24/99, blend 100 on
    // 0..200 gives 0.5, de-ghost 50 on 1..100 gives 49/99.
    const std::map<int, double> positions = {{23, 0.24242425}, {49, 0.5}, {50, 0.4949495}};
    for (int n = 1; n <= 52; ++n) {
        const auto& [key, value] = lines[size_t(n - 1)];
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(key, keys[n - 1]);
        if (numbers.count(n)) {
            EXPECT_EQ(value, numbers.at(n));
        } else if (positions.count(n)) {
            // Positions must be plain decimal text, not the @Variant form that older files carry.
            EXPECT_FALSE(value.contains("@Variant"));
            bool ok = false;
            EXPECT_NEAR(value.toDouble(&ok), positions.at(n), 1e-7);
            EXPECT_TRUE(ok);
        } else {
            const bool on = std::find(trueKeys.begin(), trueKeys.end(), n) != trueKeys.end();
            EXPECT_EQ(value, on ? "true" : "false");
        }
    }
    // The default MTB combo index 1 reaches the engine as size 4.
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
}

TEST_F(HDRRawDevelopmentWindowFile, AChangedStateComesBackInANewWindow)
{
    struct Change
    {
        const char* name;
        QVariant value;
    };
    // Slider values at both ends and between: (value - minimum) / (maximum - minimum) must give the value back.
    const std::vector<std::vector<Change>> states = {
        {{"Typ2Button", true}, {"m_pColorspaceGroupBox", true}, {"m_pColorspaceComboBox", 17},
         {"m_pOrientationCheckBox", true}, {"m_pRAWjpgprvlumCheckBox", false}, {"m_pRAWOptimizeCheckBox", false},
         {"m_pRAWNormalizeCheckBox", false}, {"m_pScaleSpinBox", 430.0}, {"m_pScaleComboBox", 0},
         {"m_pWhiteBalanceGroupBox", true}, {"m_pDenoiseGroupBox", true}, {"m_pDenoiseQualityButton1", false},
         {"m_pDenoiseQualityButton3", true}, {"m_pDenoiseSlider", 1}, {"m_pDenoiseDarkCheckBox", false},
         {"m_pDenoiseHotPixelCheckBox", true}, {"m_pOptimizeGroupBox", true}, {"m_pOptimizeExposureCheckBox", false},
         {"m_pOptimizeDarkGreyCheckBox", true}, {"m_pOptimizeLightsCheckBox", true},
         {"m_pOptimizeUseSensorDataCheckBox", false}, {"m_pAlignmentGroupBox", true},
         {"m_pAlignmentQualityButton2", false}, {"m_pAlignmentQualityButton4", true},
         {"m_pAlignmentMTBsizeComboBox", 2}, {"m_pAlignmentAutoCropCheckBox", true},
         {"m_pAlignmentReduceArtifactsComboBox", 5}, {"m_pAlignmentDisplacementCheckBox", true},
         {"m_pAlignmentZoomCheckBox", true}, {"m_pAlignmentMicroDetailsCheckBox", true},
         {"m_pAlignmentAlignGeneticCheckBox", true}, {"m_pDeGhostGroupBox", true}, {"m_pDeGhostLocalCheckBox", false},
         {"m_pDeGhostLocalComboBox", 0}, {"m_pDeGhostBlendSlider", 0}, {"m_pDeGhostSlider", 100},
         {"m_pDeGhostPanoramaCheckBox", true}, {"m_pShowAgainCheckBox", true}},
        {{"Typ9Button", true}, {"m_pDenoiseSlider", 100}, {"m_pDeGhostBlendSlider", 200}, {"m_pDeGhostSlider", 1},
         {"m_pScaleSpinBox", 10.0}, {"m_pColorspaceComboBox", 0}, {"m_pAlignmentMTBsizeComboBox", 0}},
        {{"m_pDenoiseSlider", 99}, {"m_pDeGhostBlendSlider", 137}, {"m_pDeGhostSlider", 2}, {"m_pScaleSpinBox", 900.0}},
        {{"m_pDenoiseSlider", 25}, {"m_pDeGhostBlendSlider", 1}, {"m_pDeGhostSlider", 99}},
    };
    // Each state starts with no file, so the second window can only learn what this state's write
    // put there.
    for (const auto& state : states) {
        SCOPED_TRACE(state.front().name);
        QFile::remove(file());
        QStringList before;
        {
            // The block destroys this window before the reader is made, so nothing reaches the
            // reader except through rawdev.ini.
            HDRRAWDevelopmentWindow window;
            for (const Change& c : state) SetState(window, QLatin1String(c.name), c.value);
            // The expected values are read back from the controls rather than taken from the
            // Change list, so any clamping or adjustment a setter makes is compared as it stands.
            for (const QString& key : StoredKeys()) before << State(window, key).toString();
            // WriteSettings writes without a close; the name "rawdev" selects rawdev.ini in the
            // per-user folder.
            window.WriteSettings(QStringLiteral("rawdev"));
        }
        // Construction alone reads the file; the window is never shown.
        HDRRAWDevelopmentWindow read;
        QStringList after;
        for (const QString& key : StoredKeys()) after << State(read, key).toString();
        EXPECT_EQ(after, before);
    }
}

// Reading uses the normal setters, yet the slots that only a click runs stay quiet: several image types or
// denoise qualities from a file stay as the file says, and the getters resolve them.
TEST_F(HDRRawDevelopmentWindowFile, ReadingRunsNoClickSlots)
{
    // Two image types at once, and denoise quality 2 with no line for quality 1. The missing key
    // keeps quality 1's default, which is on.
    WriteFile("Typ4Button=true\nTyp6Button=true\nm_pDenoiseQualityButton2=true\n");
    HDRRAWDevelopmentWindow window;
    EXPECT_TRUE(State(window, "Typ4Button").toBool());
    EXPECT_TRUE(State(window, "Typ6Button").toBool());
    // Both Typ buttons stay checked as read, and GetImageType settles the pair on 4.
    EXPECT_EQ(window.GetImageType(), 4);
    EXPECT_TRUE(State(window, "m_pDenoiseQualityButton1").toBool());
    // Quality 1 stays checked from its default beside quality 2 from the file, and
    // GetDenoiseQuality reports 1.
    EXPECT_EQ(window.GetDenoiseQuality(), 1);
}

TEST_F(HDRRawDevelopmentWindowFile, TheMTBSizeGoesToTheEngineAtStartAndOnEveryClose)
{
    struct Case
    {
        int index, size;
    };
    // Combo index to engine size: 0 gives 2, 1 gives 4, 2 gives 6.
    for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 6}}) {
        SCOPED_TRACE(c.index);
        WriteFile("m_pAlignmentMTBsizeComboBox=" + QByteArray::number(c.index) + "\n");
        // The engine is primed with a size other than the expected one (6 when 4 is expected,
        // otherwise 4), so the check passes only if the constructor set it.
        MP_UI_SetAlignMTBSize(c.size == 4 ? 6 : 4);
        HDRRAWDevelopmentWindow window;
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), c.size);
        // The engine is primed wrong again, so the close has to push the size once more.
        MP_UI_SetAlignMTBSize(c.size == 4 ? 6 : 4);
        window.show();
        window.close();
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), c.size);
        // The file keeps the combo index, not the engine size.
        EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("m_pAlignmentMTBsizeComboBox").toInt(), c.index);
    }
}

TEST_F(HDRRawDevelopmentWindowFile, PositionsStoredAsFloatsByOlderVersionsReadTheSame)
{
    // As the settings class of older versions wrote a float: its type number and its four bytes, big-endian.
    WriteFile("m_pDenoiseSlider=@Variant(\\0\\0\\0\\x87\\x3e\\x78\\x3e\\x10)\n"
              "m_pDeGhostBlendSlider=@Variant(\\0\\0\\0\\x87\\x3f\\x40\\0\\0)\n"
              "m_pDeGhostSlider=@Variant(\\0\\0\\0\\x87\\x3e\\xfd\\x6a\\x05)\n");
    // This guards the premise: QSettings must decode these lines as a Float, or the old form would
    // not be under test.
    ASSERT_EQ(QSettings(file(), QSettings::IniFormat).value("m_pDenoiseSlider").typeId(), QMetaType::Float);
    HDRRAWDevelopmentWindow window;
    // A stored position p maps back as minimum + p × (maximum − minimum).
    EXPECT_EQ(State(window, "m_pDenoiseSlider"), 25);
    EXPECT_EQ(State(window, "m_pDeGhostBlendSlider"), 150);
    EXPECT_EQ(State(window, "m_pDeGhostSlider"), 50);
    // The same positions as plain numbers.
    WriteFile("m_pDenoiseSlider=0.24242425\nm_pDeGhostBlendSlider=0.75\nm_pDeGhostSlider=0.4949495\n");
    HDRRAWDevelopmentWindow plain;
    // 1 + 0.24242425 × 99 = 25, 0.75 × 200 = 150, 1 + 0.4949495 × 99 = 50.
    EXPECT_EQ(State(plain, "m_pDenoiseSlider"), 25);
    EXPECT_EQ(State(plain, "m_pDeGhostBlendSlider"), 150);
    EXPECT_EQ(State(plain, "m_pDeGhostSlider"), 50);
}

TEST_F(HDRRawDevelopmentWindowFile, DamagedValuesLeaveTheirControlsAtTheDefaults)
{
    struct Case
    {
        QByteArray line;
        const char* name;
        QVariant expected;
    };
    const Case cases[] = {
        {"m_pColorspaceComboBox=40", "m_pColorspaceComboBox", 1},
        {"m_pColorspaceComboBox=24", "m_pColorspaceComboBox", 1},
        {"m_pAlignmentMTBsizeComboBox=-1", "m_pAlignmentMTBsizeComboBox", 1},
        {"m_pDeGhostLocalComboBox=9", "m_pDeGhostLocalComboBox", 2},
        {"m_pScaleComboBox=6", "m_pScaleComboBox", 4},
        {"m_pDenoiseSlider=nan", "m_pDenoiseSlider", 25},
        {"m_pDeGhostSlider=inf", "m_pDeGhostSlider", 50},
        {"m_pDeGhostBlendSlider=-inf", "m_pDeGhostBlendSlider", 100},
        {"m_pScaleSpinBox=nan", "m_pScaleSpinBox", 100.0},
        // Values in range but beyond the control: clamped by the control.
        {"m_pDenoiseSlider=7.5", "m_pDenoiseSlider", 100},
        {"m_pScaleSpinBox=5000", "m_pScaleSpinBox", 900.0},
        // Text where a number belongs reads as zero; a bool takes what the variant calls true.
        {"m_pDeGhostSlider=soft", "m_pDeGhostSlider", 1},
        {"m_pRAWOptimizeCheckBox=0", "m_pRAWOptimizeCheckBox", false},
        {"m_pOrientationCheckBox=yes", "m_pOrientationCheckBox", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        // The extra key after each damaged line shows that one bad value does not stop the rest of
        // the file being read.
        WriteFile(c.line + "\nm_pShowAgainCheckBox=true\n");
        HDRRAWDevelopmentWindow window;
        EXPECT_EQ(State(window, QLatin1String(c.name)), c.expected);
        EXPECT_TRUE(window.isShowAgainChecked());   // the other keys are still read
        // Whichever key is damaged, the colorspace combo never ends up with no selection.
        EXPECT_GE(Find<QComboBox>(window, "m_pColorspaceComboBox")->currentIndex(), 0);
    }
    // Each window pushes its MTB size at construction, and the -1 case falls back to index 1, so
    // the engine holds 4 after all cases.
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
}

TEST_F(HDRRawDevelopmentWindowFile, AMissingKeyKeepsItsDefaultAndGarbageChangesNothing)
{
    WriteFile("m_pRAWjpgprvlumCheckBox=false\n");
    {
        HDRRAWDevelopmentWindow window;
        // A default RawLoadOptions stands for the window's defaults, so only the one key in the
        // file may differ.
        RawLoadOptions expected;
        expected.jpgPreviewLuminance = false;
        EXPECT_TRUE(window.snapshot() == expected);
    }
    QDir().mkpath(folder());
    QFile garbage(file());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // 131 is odd, so (i × 131 + 7) % 256 takes each byte value once in every 256 steps; 4096 bytes
    // give each value 16 times.
    for (int i = 0; i < 4096; ++i) bytes += char((i * 131 + 7) % 256);
    garbage.write(bytes);
    garbage.close();
    HDRRAWDevelopmentWindow window;
    // Unreadable content gives the same options as a missing file.
    EXPECT_TRUE(window.snapshot() == RawLoadOptions());
    // The next close writes a sound file over it.
    window.show();
    window.close();
    const auto lines = GeneralLines(contents());
    // Only the first 52 [General] keys are compared, so anything kept after them does not fail the
    // test.
    ASSERT_GE(lines.size(), 52u);
    QStringList written;
    for (size_t i = 0; i < 52; ++i) written << lines[i].first;
    EXPECT_EQ(written, StoredKeys());
}

TEST_F(HDRRawDevelopmentWindowFile, AFailedWriteIsLoggedNotShownAndTheWindowStillCloses)
{
    struct Case
    {
        const char* what;
        std::function<bool()> arrange;   // false: this user cannot arrange the case
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"rawdev.ini is a folder", [&] { return QDir().mkpath(file()); }, [&] { QDir(file()).removeRecursively(); }},
        {"read-only user folder",
         [&] {
             QDir().mkpath(folder());
             // Owner read and execute, but no write, so no file can be made inside.
             QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
             // The superuser writes anyway: this way of failing is not open to it.
             return access(folder().toLocal8Bit().constData(), W_OK) != 0;
         },
         [&] { QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that cannot be arranged is skipped but still undone, so the next case and the
        // folder's removal find it writable.
        const bool arranged = c.arrange();
        if (arranged) {
            HDRRAWDevelopmentWindow window;
            int closed = 0;
            QObject::connect(&window, &HDRRAWDevelopmentWindow::closed, [&] { ++closed; });
            window.show();
            // The capture starts just before the close, so only the close's output is counted.
            StdoutCapture capture;
            window.close();
            const std::string out = capture.text();
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(closed, 1);
            // The message names the full path and appears exactly once for one close.
            EXPECT_EQ(Occurrences(out, "rawdev.ini could not be written: " + file().toStdString() + "\n"), 1) << out;
            // No file is left at the path: a folder, or nothing at all.
            EXPECT_FALSE(QFileInfo(file()).isFile());
        }
        c.undo();
    }
    // The hook records any message box instead of showing it; an empty record means the failure
    // was only logged.
    EXPECT_TRUE(asked.empty());
}

TEST_F(HDRRawDevelopmentWindowFile, ResettingWritesTheDefaultsAtOnce)
{
    HDRRAWDevelopmentWindow window;
    SetState(window, "m_pRAWjpgprvlumCheckBox", false);
    SetState(window, "m_pAlignmentMTBsizeComboBox", 2);
    // Index 2 makes the direct write push size 6 to the engine.
    window.WriteSettings(QStringLiteral("rawdev"));
    ASSERT_EQ(MP_UI_GetAlignMTBSize(), 6);
    ASSERT_FALSE(QSettings(file(), QSettings::IniFormat).value("m_pRAWjpgprvlumCheckBox").toBool());
    // Resetting updates the controls, the file and the engine at once, with no close or write call
    // in between.
    window.ResetToDefaults();
    EXPECT_TRUE(State(window, "m_pRAWjpgprvlumCheckBox").toBool());
    EXPECT_TRUE(QSettings(file(), QSettings::IniFormat).value("m_pRAWjpgprvlumCheckBox").toBool());
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("m_pAlignmentMTBsizeComboBox").toInt(), 1);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
}

TEST_F(HDRRawDevelopmentWindowFile, OnlyPlainNamesAreWrittenOrRead)
{
    HDRRAWDevelopmentWindow window;
    SetState(window, "m_pShowAgainCheckBox", true);
    // Names with separators, parent references or no text at all are refused for both writing and
    // reading.
    for (const char* name : {"../escape", "sub/rawdev", "", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        StdoutCapture capture;
        window.WriteSettings(QString::fromUtf8(name));
        window.ReadSettings(QString::fromUtf8(name));
        const std::string out = capture.text();
        // Each refused name is logged once for the write and once for the read, hence 2.
        EXPECT_EQ(Occurrences(out, "RAW loading options: no settings file named"), 2) << out;
    }
    EXPECT_FALSE(QFile::exists(folder() + "/../escape.ini"));
    EXPECT_FALSE(QFile::exists(folder() + "/sub/rawdev.ini"));
    // A refused name does not fall back to writing rawdev.ini either.
    EXPECT_FALSE(QFile::exists(file()));
    // Another plain name is a file of its own beside rawdev.ini.
    window.WriteSettings(QStringLiteral("rawdev-copy"));
    EXPECT_TRUE(QSettings(folder() + "/rawdev-copy.ini", QSettings::IniFormat).value("m_pShowAgainCheckBox").toBool());
}

}  // namespace
