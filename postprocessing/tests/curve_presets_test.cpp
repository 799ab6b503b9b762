/*
 * Tests the curve preset helpers. A table holds kTableFloats floats as interleaved x,y pairs, and
 * a preset fills the first six points and zeroes the rest. PresetKey names a class/index pair, and
 * MatchPreset returns the index of the preset within five percent on every value, or 0 when none
 * matches. WriteCurveFile stores the six points as x1..y6 in an INI file through QSettings and
 * prints each one, while ReadCurveFile takes back only complete, finite pairs. Each file test
 * works in its own temporary folder.
 */
#include "curve_presets.h"

#include "test_doubles.h"

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace CurvePresets;

std::vector<float> Table(int curveClass, int index)
{
    // Putting -9 in every slot makes any slot that FillPresetTable skips fail the zero checks.
    std::vector<float> table(kTableFloats, -9.0f);
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    EXPECT_TRUE(FillPresetTable(curveClass, index, table.data()));
    return table;
}

void WriteText(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(CurvePresetTables, PresetsFillSixPointsAndZeroTheRest)
{
    const std::vector<float> inverted = Table(0, 11);
    // Preset 11 of class 0 as pairs: (0,1), (0.2,0.8) and so on up to (1,0).
    const float expected[12] = {0, 1, 0.2f, 0.8f, 0.4f, 0.6f, 0.6f, 0.4f, 0.8f, 0.2f, 1, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(inverted[i], expected[i]) << i;
    for (int i = 12; i < kTableFloats; ++i) EXPECT_EQ(inverted[i], 0.0f) << i;
    EXPECT_STREQ(PresetKey(0, 11), "eSplGradation inverted");
    EXPECT_STREQ(PresetKey(1, 2), "eSplEffect lights");
    EXPECT_STREQ(PresetKey(1, 0), "eSplEffect custom");
    EXPECT_EQ(PresetKey(2, 1), nullptr);
    EXPECT_EQ(PresetKey(0, 12), nullptr);
    float untouched[kTableFloats] = {};
    untouched[0] = 0.5f;
    // A rejected class or index returns false and leaves the buffer alone, as the 0.5 kept in slot
    // 0 shows.
    EXPECT_FALSE(FillPresetTable(0, 0, untouched));
    EXPECT_FALSE(FillPresetTable(3, 1, untouched));
    EXPECT_EQ(untouched[0], 0.5f);
}

TEST(CurvePresetTables, MatchingAllowsFivePercentOnEveryPoint)
{
    struct Case { const char* name; int point; int coordinate; float delta; int expected; };
    const Case cases[] = {
        {"exact lights", 0, 0, 0.0f, 2},
        {"point 1 y raised by 0.04", 1, 1, 0.04f, 2},
        {"point 1 y raised by 0.06", 1, 1, 0.06f, 0},
        {"point 7 x set beyond the six", 7, 0, 0.1f, 0},
    };
    for (const Case& c : cases) {
        std::vector<float> table = Table(1, 2);
        // The slot is 2*point+coordinate, so point 1's y is slot 3. Point 7's x is slot 14,
        // outside the six points, yet changing it still turns the result to 0, so the zeroed tail
        // takes part in matching.
        table[2 * c.point + c.coordinate] += c.delta;
        EXPECT_EQ(MatchPreset(1, table.data()), c.expected) << c.name;
    }
    EXPECT_EQ(MatchPreset(0, Table(0, 1).data()), 1);
    // The unknown class 5 matches nothing.
    EXPECT_EQ(MatchPreset(5, Table(0, 1).data()), 0);
}

class CurveFileTest : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(CurveFileTest, WriteKeepsOtherKeysAndReportsEachPoint)
{
    const QString path = Path("curve.ini");
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("other"), QStringLiteral("bleibt"));
        settings.setValue(QStringLiteral("Gruppe/x1"), 7);
    }
    const std::vector<float> inverted = Table(0, 11);
    StdoutCapture capture;
    WriteCurveFile(path, inverted.data());
    const std::string out = capture.text();
    EXPECT_NE(out.find("x1: 0 - y1: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("x2: 0.2 - y2: 0.8\n"), std::string::npos) << out;
    EXPECT_NE(out.find("x6: 1 - y6: 0\n"), std::string::npos) << out;

    QSettings settings(path, QSettings::IniFormat);
    // Keys already in the file, grouped or not, survive the write, and the points go in at top
    // level, as y2 shows.
    EXPECT_EQ(settings.value(QStringLiteral("other")).toString(), QStringLiteral("bleibt"));
    EXPECT_EQ(settings.value(QStringLiteral("Gruppe/x1")).toInt(), 7);
    EXPECT_EQ(settings.value(QStringLiteral("y2")).toFloat(), 0.8f);

    std::vector<float> back(kTableFloats, 0.0f);
    ReadCurveFile(path, back.data());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(back[i], inverted[i]) << i;
}

TEST_F(CurveFileTest, ReadTakesPresentPairsOnlyAndSkipsNonFiniteValues)
{
    const QString path = Path("partial.ini");
    WriteText(path,
              "[General]\n"
              "x1=0.1\ny1=0.9\n"
              "x2=1.5\ny2=-0.25\n"    // outside 0..1: taken as it is
              "x3=abc\ny3=0.5\n"      // does not convert: reads 0
              "x4=nan\ny4=0.5\n"      // not finite: the point stays
              "x5=0.5\ny5=inf\n"
              "x6=0.3\n");            // y6 missing: the point stays
    // The table starts as class 0 preset 1, so points that are not read keep its values: points 4
    // to 6 end as (0.6,0.6), (0.8,0.8) and (1,1). x3 "abc" reads as 0 while y3 is still taken, and
    // x2/y2 are kept even though they lie outside 0..1.
    std::vector<float> table = Table(0, 1);
    ReadCurveFile(path, table.data());
    const float expected[12] = {0.1f, 0.9f, 1.5f, -0.25f, 0.0f, 0.5f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(table[i], expected[i]) << i;

    std::vector<float> untouched = Table(0, 1);
    ReadCurveFile(Path("missing.ini"), untouched.data());
    // A missing file changes nothing.
    EXPECT_EQ(untouched, Table(0, 1));
}

// The settings class's serialised-variant text of a float: "@Variant(" + the streamed variant, every byte
// escaped as \xNN + ")".
QByteArray FloatVariantText(float value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);   // the version the settings class streams variants with
    stream << QVariant(value);
    QByteArray text("@Variant(");
    // Each byte is written as \x plus two lower-case hex digits, so QSettings parses the value
    // back as a variant.
    for (unsigned char c : bytes) text += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
    return text + ")";
}

TEST_F(CurveFileTest, ReadsFloatVariantsAsWellAsPlainNumbers)
{
    const QString path = Path("variants.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\n");
        for (int k = 1; k <= 6; ++k) {
            file.write("x" + QByteArray::number(k) + "=" + FloatVariantText(0.1f * k) + "\n");
            file.write("y" + QByteArray::number(k) + "=" + FloatVariantText(1.0f - 0.15f * k) + "\n");
        }
    }
    {
        QSettings check(path, QSettings::IniFormat);
        // This guards the premise: if the text did not decode to a float variant, the test would
        // only cover plain numbers.
        ASSERT_EQ(check.value(QStringLiteral("x1")).typeId(), QMetaType::Float);
    }
    std::vector<float> table(kTableFloats, 0.0f);
    ReadCurveFile(path, table.data());
    for (int k = 1; k <= 6; ++k) {
        // The comparison is exact because the float passes through the stream unchanged.
        EXPECT_EQ(table[2 * (k - 1)], 0.1f * k) << k;
        EXPECT_EQ(table[2 * (k - 1) + 1], 1.0f - 0.15f * k) << k;
    }
}

}  // namespace
