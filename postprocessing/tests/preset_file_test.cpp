/*
 * Tests that preset chains are written to and read from INI files by CPostProcessing. Some tests
 * save a chain and check the keys written. Others write raw file text, load it, and check what
 * reached the chain. Between them they pin the thousandths value encoding, per-kind clamping and
 * caps, stopping at gaps, refusal of non-preset files, and the save rules. Each test runs in its
 * own temporary folder. The kernel catalogue is process-wide, so SetUp swaps in a fixed list and
 * TearDown puts the previous one back; tests that replace the catalogue therefore do not leak into
 * others.
 */
#include "post_processing.h"
#include "pp_operator.h"
#include "preset_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include "test_doubles.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Fixture that owns the temporary folder and a file counter, and holds the kernel catalogue that
// was installed before the test so it can be restored.
class PresetFileTest : public ::testing::Test
{
protected:
    // The temporary folder must exist before any path helper is used, hence the ASSERT. The
    // previous catalogue is stored before it is replaced so TearDown can reinstall it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousCatalogue = PP_GetKernelCatalogue();
        // The operator list defines no parameters for MP_calcPixelTMmeandiff: its parameters are read in the
        // kinds the file names, which the tests of the file format use.
        SetCatalogue({"MP_calcPixelLocalContrast", "MP_calcPixelSepia", "MP_calcPixelTMmeandiff",
                      "MP_calcPixelGreyscale"});
    }
    // Restores whatever catalogue was active before SetUp. Without this, the empty catalogue
    // installed near the end of UnknownKernelsAreMissingEffects would make every later test's
    // loads fail.
    void TearDown() override { PP_SetKernelCatalogue(previousCatalogue); }

    // Installs a catalogue lookup that matches a key against the list ignoring letter case and
    // returns the list's own spelling, or an empty QString when no entry matches. For example,
    // with "MP_calcPixelA" listed, "mp_calcpixela" yields "MP_calcPixelA". The lambda captures the
    // list by value, so it stays valid after this call returns.
    static void SetCatalogue(const QStringList& keys)
    {
        PP_SetKernelCatalogue([keys](const QString& key) {
            for (const QString& k : keys)
                if (k.compare(key, Qt::CaseInsensitive) == 0)
                    return k;
            return QString();
        });
    }

    // Absolute path of a name inside the test's temporary folder; nothing is created.
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Every fixture gets a file of its own: the settings class caches files by path and may not notice
    // a rewrite of the same size within the same second.
    QString WriteFile(const QString& name, const QByteArray& text)
    {
        // The counter makes names unique per test. The first call with "fixture.ini" gives
        // "1-fixture.ini", the next "2-fixture.ini", and so on.
        const QString path = Path(QString::number(++fileCounter) + "-" + name);
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void. A failed open is reported and the returned path then names a missing or
        // empty file.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }

    // Reads a whole file as UTF-8; an open failure is reported and yields an empty string.
    static QString ReadText(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    // The lines of one ini section, without the header and blank lines.
    static QStringList Section(const QString& path, const QString& name)
    {
        QStringList out;
        bool in = false;
        // Any line starting with '[' switches sections, and only an exact header match turns
        // collection on. Lines are trimmed, so indentation and a trailing carriage return do not
        // affect the comparisons made by the tests.
        for (const QString& line : ReadText(path).split('\n')) {
            if (line.startsWith('[')) {
                in = line == "[" + name + "]";
                continue;
            }
            if (in && !line.trimmed().isEmpty())
                out << line.trimmed();
        }
        return out;
    }

    // Builds an operator for a kernel key, with the hash computed from the same key so loaded
    // hashes can be compared with it. The default parameter list is a single eGEO row.
    static SPPOperator Op(const QString& key, std::vector<SPPParameter> params = {SPPParameter(eGEO)})
    {
        SPPOperator op;
        op.sKernel = key;
        op.uiKernelHash = SPPOperator::HashKernel(key);
        op.parameters = std::move(params);
        return op;
    }

    // Deleted with the fixture, taking every file written in the test with it.
    QTemporaryDir dir;
    // Incremented by WriteFile and by tests that build their own unique names; never reset within
    // a test.
    int fileCounter = 0;
    PPKernelCatalogue previousCatalogue;
};

// Builds a parameter of the given kind and sets only the listed value indices. Indices are used
// unchecked, so callers keep them inside the value array.
SPPParameter Param(qint32 kind, std::initializer_list<std::pair<int, float>> values = {})
{
    SPPParameter p(kind);
    for (const auto& [index, value] : values)
        p.pfValues[index] = value;
    return p;
}


} // namespace

// Saves three operators and checks the exact text of the third operator's section and of the
// General section. Group names are zero-padded to six digits, so the third operator lands in
// Operator_000002.
TEST_F(PresetFileTest, GoldenOperatorSectionAndGeneralKeys)
{
    auto chain = std::make_unique<CPostProcessing>();
    chain->SetFilePath(Path("golden.ini"));
    chain->SetDisplayName("Klar");
    chain->SetCategory("tone");
    chain->SetSearchTag("Kontrast");
    chain->SetTimeStamp(1234567);
    // Two identical operators fill indices 0 and 1; the chain keeps duplicates as separate
    // entries.
    chain->Operators().push_back(Op("MP_calcPixelGreyscale"));
    chain->Operators().push_back(Op("MP_calcPixelGreyscale"));
    // The slider value 0.5 is stored at index 0, which the file writes as entry 1 with 500
    // thousandths and size 1.
    SPPOperator third = Op("MP_calcPixelSepia", {Param(eSLIDER, {{0, 0.5f}})});
    third.sName = "Sepia";
    third.bPano = true;
    third.eType = 4;
    chain->Operators().push_back(third);
    ASSERT_TRUE(chain->Save(false));

    const QStringList op2 = Section(Path("golden.ini"), "Operator_000002");
    for (const char* line :
         {"Kernel=MP_calcPixelSepia", "eType=4", "bActive=true", "iprecalcSmooth=0", "bReadBWPoint=false",
          "bCalcBW=false", "bCalcGradation=false", "Parameter_0\\eType=0", "Parameter_0\\pfValues\\1\\uiValue=500",
          "Parameter_0\\pfValues\\size=1"})
        EXPECT_TRUE(op2.contains(line)) << line << "\n" << op2.join('\n').toStdString();
    // Exactly ten lines: six operator keys, the kernel key, and three parameter keys. Any extra
    // key, such as a name or pano flag, would break this count.
    EXPECT_EQ(op2.size(), 10) << op2.join('\n').toStdString();

    const QStringList general = Section(Path("golden.ini"), "General");
    // The four version keys are written by Save itself; the chain set none of them.
    for (const char* line : {"TimeStamp=1234567", "DisplayName=Klar", "Category=tone", "SearchTag=Kontrast",
                             "VersionMajor=6", "VersionMinor=63", "VersionBuild=3376", "VersionFamily=2"})
        EXPECT_TRUE(general.contains(line)) << line;
    // Exactly eight General keys, so no other header value is written.
    EXPECT_EQ(general.size(), 8);

    const QString text = ReadText(Path("golden.ini"));
    // No value may be stored as a serialized QVariant; everything must be plain INI text.
    EXPECT_FALSE(text.contains("@Variant"));
    // The operator's name, pano flag and hash are not saved, even though the third operator sets
    // the name and flag.
    for (const char* absent : {"Name", "Hash", "Pano", "bPano", "sName"})
        for (const QString& line : op2)
            EXPECT_FALSE(line.startsWith(QString(absent) + "=")) << line.toStdString();
}

// For each case, a parameter is saved, the lines written under Parameter_0 are checked, and the
// file is loaded back to compare all 256 values exactly.
TEST_F(PresetFileTest, ValueEncodingRoundTrip)
{
    struct Case
    {
        const char* what;
        SPPParameter param;
        QStringList written;   // lines in Parameter_0 of the operator section
        QStringList absent;
        std::vector<std::pair<int, float>> readBack;  // index, value (all others 0)
    };
    // In "gaps", values at indices 0 and 3 give size 4 but only entries 1 and 4, because zero
    // entries are skipped. In "0.7 truncates", the float 0.7f lies just below 0.7, so times 1000
    // it truncates to 699. In "0.0004", size is still 1 although the entry encodes to 0, and it
    // reads back as all zero. In "combo", kind 5 skips the zero at index 0 and writes 100 as
    // 100000.
    const std::vector<Case> cases = {
        {"gaps", Param(eSPLINE, {{0, 0.25f}, {3, 0.75f}}),
         {"Parameter_0\\pfValues\\size=4", "Parameter_0\\pfValues\\1\\uiValue=250",
          "Parameter_0\\pfValues\\4\\uiValue=750"},
         {"Parameter_0\\pfValues\\2\\uiValue", "Parameter_0\\pfValues\\3\\uiValue"},
         {{0, 250 * 0.001f}, {3, 750 * 0.001f}}},
        {"0.7 truncates", Param(eSLIDER, {{0, 0.7f}}), {"Parameter_0\\pfValues\\1\\uiValue=699"}, {},
         {{0, 699 * 0.001f}}},
        {"0.0004", Param(eSLIDER, {{0, 0.0004f}}),
         {"Parameter_0\\pfValues\\size=1", "Parameter_0\\pfValues\\1\\uiValue=0"}, {}, {}},
        {"0.9999", Param(eSLIDER, {{0, 0.9999f}}), {"Parameter_0\\pfValues\\1\\uiValue=999"}, {},
         {{0, 999 * 0.001f}}},
        {"all zero", Param(eSPLINE), {"Parameter_0\\pfValues\\size=0"}, {"uiValue"}, {}},
        {"combo 0, 100", Param(eCOMBO, {{1, 100.0f}}),
         {"Parameter_0\\eType=5", "Parameter_0\\pfValues\\size=2", "Parameter_0\\pfValues\\2\\uiValue=100000"},
         {"Parameter_0\\pfValues\\1\\uiValue"}, {{1, 100.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses one path, so the previous case's file is removed first and each save
        // starts from no file.
        const QString path = Path("values.ini");
        QFile::remove(path);
        CPostProcessing chain;
        chain.SetFilePath(path);
        // MP_calcPixelTMmeandiff has no definition in the operator list, so the kind written is
        // the kind read back. The trailing eGEO row keeps the reader from adding a geometry row of
        // its own.
        chain.Operators().push_back(Op("MP_calcPixelTMmeandiff", {c.param, SPPParameter(eGEO)}));
        ASSERT_TRUE(chain.Save(false));
        const QStringList lines = Section(path, "Operator_000000");
        for (const QString& w : c.written)
            EXPECT_TRUE(lines.contains(w)) << w.toStdString() << "\n" << lines.join('\n').toStdString();
        for (const QString& a : c.absent)
            for (const QString& line : lines)
                EXPECT_FALSE(line.startsWith("Parameter_0") && line.contains(a)) << line.toStdString();

        CPostProcessing back;
        back.SetFilePath(path);
        ASSERT_TRUE(back.Load());
        ASSERT_EQ(back.GetOperatorCount(), 1);
        // Two rows: the case's parameter and the geometry.
        ASSERT_EQ(back.Operators()[0].ParameterCount(), 2);
        const SPPParameter& p = back.Operators()[0].parameters[0];
        EXPECT_EQ(p.eType, c.param.eType);
        // Every index not named in readBack must read back as exactly 0.
        float expected[256] = {};
        for (const auto& [i, v] : c.readBack)
            expected[i] = v;
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(p.pfValues[i], expected[i]) << i;
    }
}

// Encoding multiplies by 1000 and truncates toward zero. Decoding multiplies the stored integer by
// 0.001f in single precision.
TEST_F(PresetFileTest, ValueEncodingNumbers)
{
    // 0.7f is slightly under 0.7, so the product 699.99… truncates to 699.
    EXPECT_EQ(PP_EncodePresetValue(0.7f), 699u);
    EXPECT_EQ(PP_EncodePresetValue(0.5f), 500u);
    // 0.0004 × 1000 = 0.4, which truncates to 0.
    EXPECT_EQ(PP_EncodePresetValue(0.0004f), 0u);
    EXPECT_EQ(PP_EncodePresetValue(100.0f), 100000u);
    // Single-precision product: the nearest float to 699 x 0.001f, a hair off the literal 0.699f.
    EXPECT_EQ(PP_DecodePresetValue(699), float(699) * 0.001f);
    EXPECT_NEAR(PP_DecodePresetValue(699), 0.699, 1e-7);
    EXPECT_NEAR(PP_DecodePresetValue(999), 0.999, 1e-7);
    EXPECT_NEAR(PP_DecodePresetValue(750), 0.75, 1e-7);

    // Read-then-write of 0..1000: exactly these come back one lower.
    const QList<quint32> lossy = {33, 66, 132, 147, 257, 264, 294, 505, 514, 528, 551, 565, 588};
    // Decodes and re-encodes every value from 0 to 1000. For the listed values the decoded float
    // times 1000 falls just under the integer, so truncation returns one less; every other value
    // survives exactly.
    for (quint32 v = 0; v <= 1000; ++v) {
        const quint32 again = PP_EncodePresetValue(PP_DecodePresetValue(v));
        EXPECT_EQ(again, lossy.contains(v) ? v - 1 : v) << v;
    }
    // Multiples of 1000 up to 100000 always survive a decode and re-encode unchanged.
    for (quint32 v = 0; v <= 100000; v += 1000)
        EXPECT_EQ(PP_EncodePresetValue(PP_DecodePresetValue(v)), v) << v;
}

// The writer saturates instead of wrapping. Negatives and NaN become 0; anything whose
// thousandfold exceeds the 32-bit maximum becomes 4294967295.
TEST_F(PresetFileTest, WriterNeverWrapsNegativeNanOrHugeValues)
{
    EXPECT_EQ(PP_EncodePresetValue(-0.5f), 0u);
    EXPECT_EQ(PP_EncodePresetValue(-1e30f), 0u);
    EXPECT_EQ(PP_EncodePresetValue(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(PP_EncodePresetValue(std::numeric_limits<float>::infinity()), 4294967295u);
    // 4294967.5 × 1000 = 4294967500, which is past 4294967295, so it saturates.
    EXPECT_EQ(PP_EncodePresetValue(4294967.5f), 4294967295u);
    EXPECT_EQ(PP_EncodePresetValue(1e20f), 4294967295u);
    // 4294967.0 × 1000 = 4294967000, which still fits and is written as is.
    EXPECT_EQ(PP_EncodePresetValue(4294967.0f), 4294967000u);

    CPostProcessing chain;
    chain.SetFilePath(Path("neg.ini"));
    // Geometry values get no range clamp on write, only the encoding's saturation: -2 is written
    // as 0 and 1e12 as the maximum.
    chain.Operators().push_back(Op("MP_calcPixelSepia", {Param(eGEO, {{0, -2.0f}, {1, 1e12f}})}));
    ASSERT_TRUE(chain.Save(false));
    const QStringList lines = Section(Path("neg.ini"), "Operator_000000");
    EXPECT_TRUE(lines.contains("Parameter_0\\pfValues\\1\\uiValue=0"));
    EXPECT_TRUE(lines.contains("Parameter_0\\pfValues\\2\\uiValue=4294967295"));
}

// Loads hand-written files and checks how many operators and which parameter kinds reach the chain
// when group numbering has gaps.
TEST_F(PresetFileTest, ReadingFixtures)
{
    const QByteArray geo = "Parameter_9\\eType=6\n";  // not reached: groups stop at the first gap
    struct Case
    {
        const char* what;
        QByteArray text;
        int operators;
        std::vector<std::vector<std::pair<qint32, int>>> kinds;  // per operator: (kind, meaningful values)
    };
    // Builds one operator section with a six-digit index. For example, sec(3, body) starts with
    // "[Operator_000003]", names MP_calcPixelTMmeandiff and appends the body.
    auto sec = [](int i, const QByteArray& body) {
        return QByteArray("[Operator_") + QByteArray::number(i).rightJustified(6, '0') +
               "]\nKernel=MP_calcPixelTMmeandiff\n" + body + "\n";
    };
    const QByteArray g6 = "Parameter_1\\eType=6\n";
    // In "gap in operators", reading stops at the missing Operator_000002, so section 3 is ignored
    // and two operators remain. In "gap in parameters", reading stops at the missing Parameter_2.
    // Parameter_3 and Parameter_9 are therefore never read, and the third row of kind 6 is the
    // geometry the reader adds when none was read.
    const std::vector<Case> cases = {
        {"gap in operators",
         sec(0, "Parameter_0\\eType=6\n") + sec(1, "Parameter_0\\eType=6\n") + sec(3, "Parameter_0\\eType=6\n"),
         2, {{{6, 0}}, {{6, 0}}}},
        {"gap in parameters",
         sec(0, "Parameter_0\\eType=0\nParameter_1\\eType=0\nParameter_3\\eType=6\n" + geo), 1,
         {{{0, 0}, {0, 0}, {6, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPostProcessing chain;
        chain.SetFilePath(WriteFile("fixture.ini", c.text));
        // Captures and discards the reader's printed notice about the added geometry so it does
        // not clutter the test output.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(chain.Load());
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(chain.GetOperatorCount(), c.operators);
        for (int i = 0; i < c.operators; ++i) {
            const SPPOperator& op = chain.Operators()[size_t(i)];
            // Row count per operator must match exactly, so an extra or missing row fails before
            // the kinds are compared.
            ASSERT_EQ(op.ParameterCount(), int(c.kinds[size_t(i)].size()));
            for (size_t n = 0; n < c.kinds[size_t(i)].size(); ++n)
                EXPECT_EQ(op.parameters[n].eType, c.kinds[size_t(i)][n].first);
        }
    }
}

TEST_F(PresetFileTest, SizeIsCappedByKind)
{
    // Nine entries of 1..9 thousandths per parameter; only as many as the kind holds are kept.
    const std::vector<std::pair<qint32, int>> caps = {{0, 1}, {1, 2}, {5, 2}, {2, 9}, {3, 5}, {4, 4}, {6, 9}};
    for (const auto& [kind, kept] : caps) {
        SCOPED_TRACE(kind);
        QByteArray body = "[Operator_000000]\nKernel=MP_calcPixelTMmeandiff\nParameter_0\\eType=" +
                          QByteArray::number(kind) + "\nParameter_0\\pfValues\\size=9\n";
        for (int k = 1; k <= 9; ++k)
            body += "Parameter_0\\pfValues\\" + QByteArray::number(k) + "\\uiValue=" + QByteArray::number(k) + "\n";
        // An explicit geometry row, so that nothing is added and parameter 0 stays first.
        body += "Parameter_1\\eType=6\n";
        CPostProcessing chain;
        chain.SetFilePath(WriteFile("caps.ini", body));
        ASSERT_TRUE(chain.Load());
        ASSERT_EQ(chain.GetOperatorCount(), 1);
        const SPPParameter& p = chain.Operators()[0].parameters[0];
        // Only the first twelve indices are checked; that covers every cap in this list.
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(p.pfValues[k], k < kept ? float(k + 1) * 0.001f : 0.0f) << k;
    }
    // Kind 2 keeps 12 and kind 6 keeps 256 entries.
    for (const auto& [kind, kept] : std::vector<std::pair<qint32, int>>{{2, 12}, {6, 256}}) {
        SCOPED_TRACE(kind);
        QByteArray body = "[Operator_000000]\nKernel=MP_calcPixelTMmeandiff\nParameter_0\\eType=" +
                          QByteArray::number(kind) + "\nParameter_0\\pfValues\\size=300\n";
        // Size 300 is larger than the 256 values a parameter holds. For kind 6, the checks show
        // entries past 256 are not stored.
        for (int k = 1; k <= 300; ++k)
            body += "Parameter_0\\pfValues\\" + QByteArray::number(k) + "\\uiValue=7\n";
        body += "Parameter_1\\eType=6\n";
        CPostProcessing chain;
        chain.SetFilePath(WriteFile("caps2.ini", body));
        ASSERT_TRUE(chain.Load());
        const SPPParameter& p = chain.Operators()[0].parameters[0];
        // ASSERT stops at the first wrong index, so a long array does not flood the output with
        // failures.
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(p.pfValues[k], k < kept ? 7 * 0.001f : 0.0f) << k;
    }
}

// A row of unknown kind 7 is dropped without a message. Since no geometry row remains, one is
// added and that single line is printed.
TEST_F(PresetFileTest, UnknownKindDroppedAndGeometryAdded)
{
    CPostProcessing chain;
    // "abc" is not a number and the value is read as 0. The kind-7 row carries the only
    // geometry-like value, 5, and it is lost with the row.
    chain.SetFilePath(WriteFile("kinds.ini", "[Operator_000000]\nKernel=MP_calcPixelTMmeandiff\n"
                                             "Parameter_0\\eType=0\nParameter_0\\pfValues\\size=1\n"
                                             "Parameter_0\\pfValues\\1\\uiValue=abc\n"
                                             "Parameter_1\\eType=7\nParameter_1\\pfValues\\size=1\n"
                                             "Parameter_1\\pfValues\\1\\uiValue=5\n"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(chain.Load());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "MP_calcPixelTMmeandiff - added missing eGEO Param\n");  // nothing about kind 7
    ASSERT_EQ(chain.GetOperatorCount(), 1);
    const SPPOperator& op = chain.Operators()[0];
    ASSERT_EQ(op.ParameterCount(), 2);
    // File kind 0 is read as eSLIDER.
    EXPECT_EQ(op.parameters[0].eType, eSLIDER);
    EXPECT_EQ(op.parameters[0].pfValues[0], 0.0f);  // "abc" reads as 0
    EXPECT_EQ(op.parameters[1].eType, eGEO);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(op.parameters[1].pfValues[i], 0.0f);
    // Name and pano flag are not in the file, so a loaded operator has an empty name and pano off.
    EXPECT_TRUE(op.sName.isEmpty());
    EXPECT_FALSE(op.bPano);
    // The hash is recomputed on load as qHash of the kernel with seed 0; it is not read from the
    // file.
    EXPECT_EQ(op.uiKernelHash, quint32(qHash(QString("MP_calcPixelTMmeandiff"), 0)));
}

TEST_F(PresetFileTest, ValuesOutsideTheirRangeAreClampedWhenRead)
{
    CPostProcessing chain;
    // Each stored value is clamped to its kind's range when read: sliders to 0..1, colour channels
    // to 0..1, the combo's second value to 100, while geometry is left unclamped. The text "-5"
    // has a sign and cannot be read as an unsigned value, so it becomes 0.
    chain.SetFilePath(WriteFile("range.ini", "[Operator_000000]\nKernel=MP_calcPixelSepia\n"
                                             "Parameter_0\\eType=0\nParameter_0\\pfValues\\size=1\n"
                                             "Parameter_0\\pfValues\\1\\uiValue=4294967295\n"
                                             "Parameter_1\\eType=3\nParameter_1\\pfValues\\size=5\n"
                                             "Parameter_1\\pfValues\\3\\uiValue=2000\n"
                                             "Parameter_1\\pfValues\\5\\uiValue=900\n"
                                             "Parameter_2\\eType=5\nParameter_2\\pfValues\\size=2\n"
                                             "Parameter_2\\pfValues\\1\\uiValue=38000\n"
                                             "Parameter_2\\pfValues\\2\\uiValue=250000\n"
                                             "Parameter_3\\eType=6\nParameter_3\\pfValues\\size=1\n"
                                             "Parameter_3\\pfValues\\1\\uiValue=5000\n"
                                             "Parameter_4\\eType=0\nParameter_4\\pfValues\\size=1\n"
                                             "Parameter_4\\pfValues\\1\\uiValue=-5\n"));
    ASSERT_TRUE(chain.Load());
    const auto& p = chain.Operators()[0].parameters;
    // Five rows are kept: the geometry in the middle counts as the file's geometry, so none is
    // added.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].pfValues[0], 1.0f);            // slider: relative 0..1
    EXPECT_EQ(p[1].pfValues[2], 1.0f);            // colour red
    EXPECT_EQ(p[1].pfValues[4], 900 * 0.001f);    // colour blue within range
    EXPECT_EQ(p[2].pfValues[0], 38.0f);           // layer method kept
    EXPECT_EQ(p[2].pfValues[1], 100.0f);          // opacity in percent
    EXPECT_EQ(p[3].pfValues[0], 5.0f);            // geometry values are not relative
    EXPECT_EQ(p[4].pfValues[0], 0.0f);            // a sign cannot be read
}

TEST_F(PresetFileTest, ValuesAreReadInTheKindAndRangeTheirDefinitionGives)
{
    // The file names the local contrast's radius slider a curve and fills all twelve values with the largest
    // number the format holds; Sepia's curve and colour are named rightly but lie far beyond 0..1; the
    // operator without a list entry keeps the file's kinds, each read within its own range.
    QByteArray huge;
    // Twelve entries each holding the largest 32-bit value.
    for (int k = 1; k <= 12; ++k)
        huge += "Parameter_0\\pfValues\\" + QByteArray::number(k) + "\\uiValue=4294967295\n";
    const QByteArray text = "[Operator_000000]\nKernel=MP_calcPixelLocalContrast\n"
                            "Parameter_0\\eType=2\nParameter_0\\pfValues\\size=12\n" + huge +
                            "Parameter_1\\eType=0\nParameter_1\\pfValues\\size=1\n"
                            "Parameter_1\\pfValues\\1\\uiValue=300\n"
                            "[Operator_000001]\nKernel=MP_calcPixelSepia\n"
                            "Parameter_0\\eType=2\nParameter_0\\pfValues\\size=4\n"
                            "Parameter_0\\pfValues\\2\\uiValue=5000\nParameter_0\\pfValues\\4\\uiValue=800\n"
                            "Parameter_1\\eType=3\nParameter_1\\pfValues\\size=5\n"
                            "Parameter_1\\pfValues\\1\\uiValue=4294967\nParameter_1\\pfValues\\5\\uiValue=1001\n"
                            "Parameter_2\\eType=5\nParameter_2\\pfValues\\size=2\n"
                            "Parameter_2\\pfValues\\2\\uiValue=400000\n"
                            "Parameter_3\\eType=6\n"
                            "[Operator_000002]\nKernel=MP_calcPixelTMmeandiff\n"
                            "Parameter_0\\eType=1\nParameter_0\\pfValues\\size=2\n"
                            "Parameter_0\\pfValues\\2\\uiValue=7000\n"
                            "Parameter_1\\eType=4\nParameter_1\\pfValues\\size=4\n"
                            "Parameter_1\\pfValues\\4\\uiValue=2500\n"
                            "Parameter_2\\eType=6\n";
    // MP_calcPixelLocalContrast and MP_calcPixelSepia have list definitions that fix their kinds
    // and ranges; MP_calcPixelTMmeandiff does not.
    CPostProcessing chain;
    chain.SetFilePath(WriteFile("kinds-and-ranges.ini", text));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(chain.Load());
    const std::string out = testing::internal::GetCapturedStdout();
    // The reader reports each row whose file kind differs from the definition, naming the kernel,
    // the row and the kind used.
    EXPECT_NE(out.find("MP_calcPixelLocalContrast - parameter 0 read as kind 0"), std::string::npos) << out;
    ASSERT_EQ(chain.GetOperatorCount(), 3);

    struct Expect {
        int op, param;
        qint32 kind;
        std::vector<std::pair<int, float>> values;   // every other value 0
    };
    // Worked values: 5000 and 4294967 clamp to 1.0, 800 reads as 0.8, 1001 clamps to 1.0, and
    // 400000 clamps to 100. For the undefined operator, 7000 as a position and 2500 as a line both
    // clamp to 1.0.
    const Expect expected[] = {
        {0, 0, eSLIDER, {{0, 1.0f}}},                       // the slider's end, the other eleven dropped
        {0, 1, eSLIDER, {{0, 300 * 0.001f}}},               // within range: as written
        {1, 0, eSPLINE, {{1, 1.0f}, {3, 800 * 0.001f}}},    // curve values relative
        {1, 1, eCOLOR, {{0, 1.0f}, {4, 1.0f}}},             // colour-wheel position and channels relative
        {1, 2, eCOMBO, {{1, 100.0f}}},                      // opacity in percent
        {2, 0, ePOS, {{1, 1.0f}}},                          // a position relative
        {2, 1, eLINE, {{3, 1.0f}}},                         // a line relative
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::to_string(e.op) + "/" + std::to_string(e.param));
        const SPPOperator& op = chain.Operators()[size_t(e.op)];
        ASSERT_LT(e.param, op.ParameterCount());
        const SPPParameter& p = op.parameters[size_t(e.param)];
        EXPECT_EQ(p.eType, e.kind);
        // Zero everywhere except the listed indices; all PP_PARAM_VALUES entries are compared.
        float values[PP_PARAM_VALUES] = {};
        for (const auto& [i, v] : e.values) values[i] = v;
        for (int i = 0; i < PP_PARAM_VALUES; ++i) ASSERT_EQ(p.pfValues[i], values[i]) << i;
    }
}

// An operator saved with fewer rows than its definition (a preset of an older list, or one whose rows were
// all dropped) has its geometry early. Read again, that row stays the geometry with its values, so what the
// program saves reads back as the same chain.
TEST_F(PresetFileTest, AnEarlyGeometryRowStaysTheGeometryAndReadsBackTheSame)
{
    // In the first case the only parameter group has a key with an empty name and no eType, so one
    // row (the geometry) remains after the first read. The second case has a slider and a geometry
    // with a value at index 1, so two rows remain.
    const struct {
        const char* name;
        QByteArray text;
        int rows;   // after the first read
    } cases[] = {
        {"no rows at all", "[Operator_000000]\nKernel=MP_calcPixelLocalContrast\nParameter_0\\=3\n", 1},
        {"geometry with values where a slider is listed",
         "[Operator_000000]\nKernel=MP_calcPixelLocalContrast\n"
         "Parameter_0\\eType=0\nParameter_0\\pfValues\\size=1\nParameter_0\\pfValues\\1\\uiValue=300\n"
         "Parameter_1\\eType=6\nParameter_1\\pfValues\\size=2\nParameter_1\\pfValues\\2\\uiValue=5\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPostProcessing chain;
        chain.SetFilePath(WriteFile("early-geometry.ini", c.text));
        testing::internal::CaptureStdout();
        // The result of Load is not checked here; the test only needs the chain it leaves behind.
        chain.Load();
        // A counter-based name, so each case saves to a file of its own.
        const QString saved = Path(QString::number(++fileCounter) + "-saved.ini");
        ASSERT_TRUE(chain.SaveAs(saved, false));
        CPostProcessing again;
        again.SetFilePath(saved);
        again.Load();
        testing::internal::GetCapturedStdout();

        ASSERT_EQ(chain.GetOperatorCount(), 1);
        ASSERT_EQ(again.GetOperatorCount(), 1);
        const SPPOperator& first = chain.Operators()[0];
        const SPPOperator& second = again.Operators()[0];
        ASSERT_EQ(first.ParameterCount(), c.rows);
        // After the first read, the last row must be the geometry.
        EXPECT_EQ(first.parameters.back().eType, eGEO);
        ASSERT_EQ(second.ParameterCount(), first.ParameterCount());
        // The reloaded chain must match the first read row for row, kinds and all values.
        for (int r = 0; r < first.ParameterCount(); ++r) {
            EXPECT_EQ(second.parameters[size_t(r)].eType, first.parameters[size_t(r)].eType) << r;
            for (int i = 0; i < PP_PARAM_VALUES; ++i)
                ASSERT_EQ(second.parameters[size_t(r)].pfValues[i], first.parameters[size_t(r)].pfValues[i]) << r;
        }
    }
    // The counter's last increment was for the last case's saved file, so this reads that file. It
    // must hold exactly one geometry row, so saving did not add a second one.
    EXPECT_EQ(ReadText(Path(QString::number(fileCounter) + "-saved.ini")).count("eType=6"), 1);
}

TEST_F(PresetFileTest, SearchTagAndHeader)
{
    // Translates the tag "Kontrast" in the context PPPresetCategory, which GetSearchTagText uses.
    MapTranslator translator;
    translator.entries[{"PPPresetCategory", "Kontrast"}] = "Contrast";
    QCoreApplication::installTranslator(&translator);

    // The key is found whatever its letter case.
    for (const char* key : {"SearchTag", "Searchtag", "SEARCHTAG"}) {
        SCOPED_TRACE(key);
        CPostProcessing chain;
        chain.SetFilePath(WriteFile("tag.ini", QByteArray("[General]\nTimeStamp=99\nDisplayName=Hart\n"
                                                          "Category=tone\n") + key + "=Kontrast\n"));
        EXPECT_TRUE(chain.Load());
        EXPECT_EQ(chain.GetSearchTag(), "Kontrast");
        // The raw tag is kept, and the translated text comes from the installed translator.
        EXPECT_EQ(chain.GetSearchTagText(), "Contrast");
        EXPECT_EQ(chain.GetTimeStamp(), 99);
        EXPECT_EQ(chain.GetRawDisplayName(), "Hart");
        EXPECT_EQ(chain.GetCategory(), "tone");
    }
    // Removed before the translator goes out of scope at the end of the test.
    QCoreApplication::removeTranslator(&translator);

    // A chain that already has a tag loads a file without one. The tag is cleared, not kept from
    // before.
    CPostProcessing chain;
    chain.SetSearchTag("alt");
    chain.SetFilePath(WriteFile("notag.ini", "[General]\nDisplayName=Hart\n"));
    EXPECT_TRUE(chain.Load());
    EXPECT_TRUE(chain.GetSearchTag().isEmpty());
    EXPECT_TRUE(chain.GetSearchTagText().isEmpty());
}

// A missing file loads as an empty preset: Load succeeds, every earlier header value and operator
// is cleared, and no file is created.
TEST_F(PresetFileTest, MissingFileReadsAsEmpty)
{
    CPostProcessing chain;
    chain.SetDisplayName("alt");
    chain.SetTimeStamp(5);
    chain.Operators().push_back(Op("MP_calcPixelSepia"));
    chain.SetFilePath(Path("does-not-exist.ini"));
    EXPECT_TRUE(chain.Load());
    EXPECT_EQ(chain.GetOperatorCount(), 0);
    EXPECT_TRUE(chain.GetRawDisplayName().isEmpty());
    EXPECT_TRUE(chain.GetCategory().isEmpty());
    EXPECT_EQ(chain.GetTimeStamp(), 0);
    EXPECT_FALSE(QFile::exists(Path("does-not-exist.ini")));
}

TEST_F(PresetFileTest, FilesThatHoldNoPresetAreRefused)
{
    QByteArray junk;
    // A linear congruential sequence with a fixed seed, so the junk is the same on every run.
    quint32 state = 12345u;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;   // fixed sequence: bytes of every value, newlines and '=' among them
        // Keeps the high byte of each state, which varies more than the low bits of such a
        // generator.
        junk.append(char(state >> 24));
    }
    struct Case { const char* what; QByteArray bytes; bool refused; };
    // Empty files and files with only operator sections count as presets. Binary data, or text
    // with keys the format does not know, is refused.
    const Case cases[] = {
        {"binary junk", junk, true},
        {"a picture's first bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), true},
        {"text with keys of its own", "[Paths]\nhome=/tmp\nsize=3\n", true},
        {"an empty file", "", false},
        {"operators only", "[Operator_000000]\nKernel=MP_calcPixelSepia\nParameter_0\\eType=6\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile("preset.ini", c.bytes);
        CPostProcessing chain;
        chain.SetDisplayName("alt");
        chain.SetCategory("user");
        chain.SetTimeStamp(5);
        chain.Operators().push_back(Op("MP_calcPixelLocalContrast"));
        chain.SetFilePath(path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(chain.Load(), !c.refused);
        const std::string out = testing::internal::GetCapturedStdout();
        // The refusal notice names the file's path; it must appear exactly when the file is
        // refused.
        const std::string line = (path + " - die Datei ist keine lesbare Voreinstellung\n").toStdString();
        EXPECT_EQ(out.find(line) != std::string::npos, c.refused) << out;
        // A refused load still clears the chain, so no earlier state can pass for the refused
        // file's content.
        if (c.refused) {
            // Nothing of the earlier preset is left to pass for this file.
            EXPECT_EQ(chain.GetOperatorCount(), 0);
            EXPECT_TRUE(chain.GetRawDisplayName().isEmpty());
            EXPECT_TRUE(chain.GetCategory().isEmpty());
            EXPECT_EQ(chain.GetTimeStamp(), 0);
        }

        // Appending refuses the same files and leaves the chain as it was.
        CPostProcessing target;
        target.SetDisplayName("Ziel");
        target.Operators().push_back(Op("MP_calcPixelLocalContrast"));
        testing::internal::CaptureStdout();
        EXPECT_EQ(target.AppendOperatorsFrom(path), !c.refused);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(target.GetRawDisplayName(), QString("Ziel"));
        // Refused: the one existing operator stays. Empty file: accepted but adds nothing, so one.
        // Operators only: one appended, so two.
        EXPECT_EQ(target.GetOperatorCount(), c.refused ? 1 : (c.bytes.isEmpty() ? 1 : 2));
    }
}

TEST_F(PresetFileTest, UnknownKernelsAreMissingEffects)
{
    // Replaces the SetUp catalogue for the rest of this test; TearDown restores the original.
    SetCatalogue({"MP_calcPixelA", "MP_calcPixelC", "MP_calcPixelTMmeandiff"});
    struct Case
    {
        const char* what;
        QByteArray badKey;
    };
    // The middle kernel is unknown, empty, or only a leading part of a known key. The last case
    // shows matching is against whole keys, not prefixes.
    for (const Case& c : std::vector<Case>{{"unknown", "MP_calcPixelB"},
                                           {"empty", ""},
                                           {"leading part", "MP_calcPixelTMmean"}}) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile("unknown.ini", "[Operator_000000]\nKernel=MP_calcPixelA\n"
                                                      "[Operator_000001]\nKernel=" + c.badKey + "\n"
                                                      "[Operator_000002]\nKernel=MP_calcPixelC\n");
        CPostProcessing chain;
        chain.SetFilePath(path);
        testing::internal::CaptureStdout();
        // Load reports failure, yet keeps the known operators on both sides; the unknown one is
        // skipped without stopping the reading.
        EXPECT_FALSE(chain.Load());
        const std::string out = testing::internal::GetCapturedStdout();
        // The notice names the path and the unknown key exactly as written in the file.
        const std::string missing = (path + " - Missing Effect: " + QString::fromUtf8(c.badKey) + "\n").toStdString();
        EXPECT_NE(out.find(missing), std::string::npos) << out;
        EXPECT_EQ(out.find("Missing Effect: MP_calcPixelA"), std::string::npos);
        ASSERT_EQ(chain.GetOperatorCount(), 2);
        EXPECT_EQ(chain.Operators()[0].sKernel, "MP_calcPixelA");
        EXPECT_EQ(chain.Operators()[1].sKernel, "MP_calcPixelC");
    }

    // Letter case only: loads in the catalogue's spelling.
    CPostProcessing chain;
    // A key differing only in letter case loads under the catalogue's spelling, and the hash is
    // computed from that spelling.
    chain.SetFilePath(WriteFile("case.ini", "[Operator_000000]\nKernel=mp_calcpixela\nParameter_0\\eType=6\n"));
    EXPECT_TRUE(chain.Load());
    ASSERT_EQ(chain.GetOperatorCount(), 1);
    EXPECT_EQ(chain.Operators()[0].sKernel, "MP_calcPixelA");
    EXPECT_EQ(chain.Operators()[0].uiKernelHash, quint32(qHash(QString("MP_calcPixelA"), 0)));

    // Without a catalogue nothing from a file reaches the chain.
    PP_SetKernelCatalogue({});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(chain.Load());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(chain.GetOperatorCount(), 0);
}

TEST_F(PresetFileTest, SaveRulesForCategoryAndTimeStamp)
{
    struct Case
    {
        const char* category;
        bool asUser;
        QString writtenCategory;
        bool stampNow;
    };
    // Saving as user writes category "user". The time stamp is the current time only when the
    // category was not already "user"; a plain save writes both values unchanged.
    for (const Case& c : std::vector<Case>{{"tone", true, "user", true},
                                           {"user", true, "user", false},
                                           {"tone", false, "tone", false}}) {
        SCOPED_TRACE(std::string(c.category) + (c.asUser ? " as user" : ""));
        CPostProcessing chain;
        chain.SetFilePath(Path("rules.ini"));
        chain.SetCategory(c.category);
        chain.SetTimeStamp(1000);
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        ASSERT_TRUE(chain.Save(c.asUser));
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        // In INI format, QSettings maps the General section to top-level keys, so these values are
        // read without a group.
        QSettings ini(Path("rules.ini"), QSettings::IniFormat);
        EXPECT_EQ(ini.value("Category").toString(), c.writtenCategory);
        const qint64 stamp = ini.value("TimeStamp").toLongLong();
        if (c.stampNow) {
            EXPECT_GE(stamp, before);
            EXPECT_LE(stamp, after);
        } else {
            EXPECT_EQ(stamp, 1000);
        }
        // Save only changes what is written; the chain's own category and time stamp stay as set.
        EXPECT_EQ(chain.GetCategory(), c.category);  // the chain in memory is unchanged
        EXPECT_EQ(chain.GetTimeStamp(), 1000);
    }
}

TEST_F(PresetFileTest, SavingRemovesEarlierContent)
{
    CPostProcessing chain;
    chain.SetFilePath(Path("shrink.ini"));
    for (int i = 0; i < 5; ++i)
        chain.Operators().push_back(Op("MP_calcPixelSepia"));
    ASSERT_TRUE(chain.Save(false));
    // Shrinking to two operators and saving again must delete groups 2 to 4 from the same file.
    chain.Operators().resize(2);
    ASSERT_TRUE(chain.Save(false));
    QSettings ini(Path("shrink.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), QStringList({"Operator_000000", "Operator_000001"}));
}

TEST_F(PresetFileTest, SaveReportsWriteFailure)
{
    // A folder that cannot hold the file: its "folder" is a plain file (fails for every user, root too).
    const QString notAFolder = WriteFile("plain", "x");

    CPostProcessing chain;
    // The path passes through a plain file, so the folder cannot be created and Save reports
    // failure.
    chain.SetFilePath(notAFolder + "/p.ini");
    chain.Operators().push_back(Op("MP_calcPixelSepia"));
    EXPECT_FALSE(chain.Save(false));
    EXPECT_FALSE(chain.SaveAs(notAFolder + "/q.ini", true));
    EXPECT_EQ(chain.GetFilePath(), notAFolder + "/p.ini");  // SaveAs leaves the path alone
    // SaveAs to a writable path works even while the chain's own path cannot be written.
    EXPECT_TRUE(chain.SaveAs(Path("ok.ini"), true));
    EXPECT_TRUE(QFile::exists(Path("ok.ini")));
}

TEST_F(PresetFileTest, SaveReportsReadOnlyFolder)
{
    const QString folder = Path("readonly");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owner read and search only, with no write permission.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QFile probe(folder + "/probe");
    // Probes whether the permission actually binds the current user before relying on it.
    const bool enforced = !probe.open(QIODevice::WriteOnly);
    if (enforced) {
        CPostProcessing chain;
        chain.SetFilePath(folder + "/p.ini");
        chain.Operators().push_back(Op("MP_calcPixelSepia"));
        EXPECT_FALSE(chain.Save(false));
    }
    // Restores owner write before any skip, so the temporary folder and anything the probe created
    // can be removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!enforced)
        GTEST_SKIP() << "folder permissions do not bind this user (root)";
}

TEST_F(PresetFileTest, WriterStopsAtSixteenParameters)
{
    std::vector<SPPParameter> params;
    // Seventeen sliders plus a geometry give eighteen rows, more than the sixteen group names
    // available.
    for (int i = 0; i < 17; ++i)
        params.push_back(Param(eSLIDER, {{0, 0.001f * float(i + 1)}}));
    params.push_back(SPPParameter(eGEO));
    CPostProcessing chain;
    chain.SetFilePath(Path("many.ini"));
    chain.Operators().push_back(Op("MP_calcPixelSepia", params));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(chain.Save(false));
    const std::string out = testing::internal::GetCapturedStdout();
    // The writer prints a notice naming the kernel whose rows were cut.
    EXPECT_NE(out.find("MP_calcPixelSepia"), std::string::npos);

    QSettings ini(Path("many.ini"), QSettings::IniFormat);
    ini.beginGroup("Operator_000000");
    // Only sixteen parameter groups are written, Parameter_0 to Parameter_f.
    EXPECT_EQ(ini.childGroups().size(), 16);
    EXPECT_EQ(ini.value("eType").toInt(), 0);  // the operator's own key, untouched by a 17th parameter
    // Seven operator keys: the kernel, eType, bActive, iprecalcSmooth, bReadBWPoint, bCalcBW and
    // bCalcGradation. This matches the golden section.
    EXPECT_EQ(ini.childKeys().size(), 7);
}

TEST_F(PresetFileTest, SaveAsAndAppend)
{
    CPostProcessing first;
    first.SetFilePath(Path("first.ini"));
    first.SetDisplayName("Erster");
    first.SetCategory("tone");
    first.SetSearchTag("Kontrast");
    first.SetTimeStamp(11);
    first.Operators().push_back(Op("MP_calcPixelSepia"));
    ASSERT_TRUE(first.Save(false));

    CPostProcessing second;
    second.SetFilePath(Path("unused.ini"));
    second.SetDisplayName("Zweiter");
    second.Operators().push_back(Op("MP_calcPixelLocalContrast"));
    second.Operators().push_back(Op("MP_calcPixelGreyscale"));
    // SaveAs writes to the given path but keeps the chain's own path, and nothing is written at
    // that path.
    ASSERT_TRUE(second.SaveAs(Path("second.ini"), false));
    EXPECT_EQ(second.GetFilePath(), Path("unused.ini"));
    EXPECT_FALSE(QFile::exists(Path("unused.ini")));

    CPostProcessing chain;
    chain.SetFilePath(Path("first.ini"));
    ASSERT_TRUE(chain.Load());
    // Appending adds the other file's operators after the existing ones. The header values and the
    // file path stay those of the chain.
    ASSERT_TRUE(chain.AppendOperatorsFrom(Path("second.ini")));
    EXPECT_EQ(chain.GetRawDisplayName(), "Erster");
    EXPECT_EQ(chain.GetCategory(), "tone");
    EXPECT_EQ(chain.GetSearchTag(), "Kontrast");
    EXPECT_EQ(chain.GetTimeStamp(), 11);
    EXPECT_EQ(chain.GetFilePath(), Path("first.ini"));
    ASSERT_EQ(chain.GetOperatorCount(), 3);
    EXPECT_EQ(chain.Operators()[0].sKernel, "MP_calcPixelSepia");
    EXPECT_EQ(chain.Operators()[1].sKernel, "MP_calcPixelLocalContrast");
    EXPECT_EQ(chain.Operators()[2].sKernel, "MP_calcPixelGreyscale");
}

TEST_F(PresetFileTest, ParameterGroupNames)
{
    // Names use one lowercase hex digit, so only 0 to 15 have a name; 16 and negative numbers
    // yield an empty string.
    const std::vector<std::pair<int, QString>> names = {
        {0, "Parameter_0"}, {9, "Parameter_9"}, {10, "Parameter_a"}, {15, "Parameter_f"}, {16, ""}, {-1, ""}};
    for (const auto& [n, name] : names)
        EXPECT_EQ(CPostProcessing::ParameterGroupName(n), name) << n;
}

TEST_F(PresetFileTest, CurrentTimeStamp)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Seconds since the epoch, bracketed by two clock reads taken around the call.
    const qint64 stamp = CPostProcessing::CurrentTimeStamp();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

TEST_F(PresetFileTest, LoadSaveLoadRoundTrip)
{
    CPostProcessing chain;
    chain.SetFilePath(Path("a.ini"));
    // A non-ASCII display name must survive a save and two loads unchanged.
    chain.SetDisplayName(QString::fromUtf8("Körnig"));
    chain.SetCategory("grain");
    chain.SetSearchTag("Korn");
    chain.SetTimeStamp(42);
    // The values cover two sliders, curve ends, a combo, and geometry at the last index 255, where
    // 3.0 is stored as 3000. The flags and eType on both operators are set away from their
    // defaults so their round trip is visible.
    SPPOperator a = Op("MP_calcPixelLocalContrast",
                       {Param(eSLIDER, {{0, 0.15f}}), Param(eSLIDER, {{0, 0.7f}}),
                        Param(eSPLINE, {{1, 1.0f}, {2, 0.2f}, {11, 1.0f}}), Param(eCOMBO, {{0, 37.0f}, {1, 60.0f}}),
                        Param(eGEO, {{0, 1.0f}, {8, 0.5f}, {255, 3.0f}})});
    a.iprecalcSmooth = 95;
    a.bReadBWPoint = true;
    a.bCalcBW = true;
    a.bCalcGradation = true;
    a.eType = 1;
    a.sName = "Lokaler Kontrast";
    a.bPano = true;
    SPPOperator b = Op("MP_calcPixelTMmeandiff", {Param(ePOS, {{0, 0.3f}, {1, 0.4f}}), Param(eLINE, {{3, 0.9f}}),
                                              Param(eCOLOR, {{2, 0.5f}}), Param(eGEO)});
    b.bActive = false;
    b.eType = 4;
    // The first operator is active by default; the second sets bActive false so both states are
    // saved.
    chain.Operators() = {a, b};
    ASSERT_TRUE(chain.Save(false));

    CPostProcessing first;
    first.SetFilePath(Path("a.ini"));
    // first is the chain as read from the first save; second is the chain as read from first's own
    // save.
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(first.SaveAs(Path("b.ini"), false));
    CPostProcessing second;
    second.SetFilePath(Path("b.ini"));
    ASSERT_TRUE(second.Load());

    EXPECT_EQ(second.GetRawDisplayName(), QString::fromUtf8("Körnig"));
    EXPECT_EQ(second.GetCategory(), "grain");
    EXPECT_EQ(second.GetSearchTag(), "Korn");
    EXPECT_EQ(second.GetTimeStamp(), 42);
    ASSERT_EQ(second.GetOperatorCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const SPPOperator& x = first.Operators()[size_t(i)];
        const SPPOperator& y = second.Operators()[size_t(i)];
        const SPPOperator& orig = chain.Operators()[size_t(i)];
        EXPECT_EQ(y.sKernel, orig.sKernel);
        EXPECT_EQ(y.uiKernelHash, orig.uiKernelHash);
        // Name and pano are not stored, so they come back empty and off whatever the original
        // held.
        EXPECT_TRUE(y.sName.isEmpty());
        EXPECT_FALSE(y.bPano);
        EXPECT_EQ(y.eType, orig.eType);
        EXPECT_EQ(y.bActive, orig.bActive);
        EXPECT_EQ(y.iprecalcSmooth, orig.iprecalcSmooth);
        EXPECT_EQ(y.bReadBWPoint, orig.bReadBWPoint);
        EXPECT_EQ(y.bCalcBW, orig.bCalcBW);
        EXPECT_EQ(y.bCalcGradation, orig.bCalcGradation);
        ASSERT_EQ(y.ParameterCount(), orig.ParameterCount());
        for (int n = 0; n < y.ParameterCount(); ++n) {
            EXPECT_EQ(y.parameters[size_t(n)].eType, orig.parameters[size_t(n)].eType);
            for (int k = 0; k < 256; ++k) {
                // A second save and load must not lose anything more. Only the first truncation to
                // thousandths may move a value away from the original.
                ASSERT_EQ(y.parameters[size_t(n)].pfValues[k], x.parameters[size_t(n)].pfValues[k]) << n << "," << k;
                // Within one thousandth of the original (stored values are truncated thousandths).
                ASSERT_NEAR(y.parameters[size_t(n)].pfValues[k], orig.parameters[size_t(n)].pfValues[k], 0.0011f);
            }
        }
    }
    // 0.7 was truncated to 699 thousandths on the first save and keeps that value after the second
    // save and load.
    EXPECT_EQ(second.Operators()[0].parameters[1].pfValues[0], 699 * 0.001f);

    // The second save writes the same keys and values as the first.
    QSettings s1(Path("a.ini"), QSettings::IniFormat);
    QSettings s2(Path("b.ini"), QSettings::IniFormat);
    // Both files hold the same keys with equal values, so a loaded chain is written back exactly
    // as it was read.
    ASSERT_EQ(s1.allKeys(), s2.allKeys());
    for (const QString& key : s1.allKeys())
        EXPECT_EQ(s1.value(key), s2.value(key)) << key.toStdString();
}
