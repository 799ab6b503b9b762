// The film-type file: the headless reader on small fixture files, the path rule, the shipped file beside the
// program, and the shipped table reaching the pipeline's film step with and without a dock.

#include "film_types.h"

#include "pipeline_test_support.h"

#include "dock_values.h"
#include "mp_state.h"
#include "post_processing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every value attribute of a film type, in file order.
const char* const kAttributes[25] = {
    "gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature", "grainstrength",
    "grainsize", "pal_red",    "pal_ora",  "pal_yel",      "pal_grn",    "pal_cya",     "pal_blu",
    "pal_pur",   "pal_mag",    "infrared", "colorize_i",   "colorize_r", "colorize_g",  "colorize_b",
    "aura",      "vignette",   "blackpoint", "whitepoint"};

// The 25 values of a film type in file order, read field by field (not through the reader's own table).
std::vector<float> ValuesOf(const SFilmType& f)
{
    // Same order as kAttributes, so index i here and kAttributes[i] name the same value in every
    // loop below.
    return {f.gradation,  f.brightness, f.contrast,   f.denoisesharp, f.saturation, f.temperature, f.grainstrength,
            f.grainsize,  f.pal_red,    f.pal_ora,    f.pal_yel,      f.pal_grn,    f.pal_cya,     f.pal_blu,
            f.pal_pur,    f.pal_mag,    f.infrared,   f.colorize_i,   f.colorize_r, f.colorize_g,  f.colorize_b,
            f.aura,       f.vignette,   f.blackpoint, f.whitepoint};
}

// Wraps the body in an XML declaration and a root element, e.g. Document("x", "anything") gives
// the declaration, "<anything>\n", "x" and "</anything>\n", as UTF-8 bytes.
QByteArray Document(const QString& body, const QString& root = QStringLiteral("filmtypes"))
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1>\n").arg(root) + body +
            QStringLiteral("</%1>\n").arg(root))
        .toUtf8();
}

// An admitted film type with the given name and extra attributes.
QString Film(const QString& name, const QString& more = QString())
{
    // Visible 1 and version 0 pass the admission rule of the first reader case. The extra
    // attributes follow the name after a space, so an empty `more` leaves `name="A" />`.
    return QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"%1\" %2/>\n").arg(name, more);
}

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // True only when the file opens and every byte is written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Reads the text through a real file, capturing standard output.
std::pair<SFilmTypeFile, std::string> ReadFixture(const QByteArray& text)
{
    // Each call gets its own temporary folder, removed when the function returns, after the reader
    // has finished with the file. EXPECT is used instead of ASSERT because gtest's ASSERT macros
    // work only in functions returning void.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("filmtypes_zalmo.xml"));
    EXPECT_TRUE(WriteFile(path, text));
    // Capture starts before the read, so the reader's "filmtypes: ..." line is caught.
    // GetCapturedStdout ends the capture and returns the text.
    testing::internal::CaptureStdout();
    SFilmTypeFile file = ReadFilmTypes(path);
    return {file, testing::internal::GetCapturedStdout()};
}

// Row names with their ids ("-" for a separator), e.g. "A:0 --sep--:- B:1".
std::string Describe(const std::vector<SFilmTypeRow>& rows)
{
    std::string out;
    for (const SFilmTypeRow& r : rows) {
        if (!out.empty()) out += ' ';
        // A separator shows "-" in place of its iId, so its id never enters the expected strings.
        out += r.sName.toStdString() + ':' + (r.bSeparator ? std::string("-") : std::to_string(r.iId));
    }
    return out;
}

// Makes the test program's own folder (where the build stages settings/) the current directory, as the
// program does at start-up, and restores the previous one.
class ProgramFolderAsCurrent
{
public:
    // The previous folder is saved before the change. The destructor puts it back even when an
    // ASSERT leaves the test early.
    ProgramFolderAsCurrent() : m_Previous(QDir::currentPath())
    {
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
    ~ProgramFolderAsCurrent() { QDir::setCurrent(m_Previous); }

private:
    QString m_Previous;
};

QString ShippedFilmTypeFile()
{
    // Absolute, built from the executable's folder, so it does not depend on the current
    // directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings/filmtypes_zalmo.xml");
}

} // namespace

TEST(FilmTypeReader, AdmissionSeparatorsAndOutput)
{
    struct Case {
        const char* what;
        QByteArray text;
        const char* rows;      // Describe() of the rows
        int count;             // table entries
        const char* output;    // standard output
    };
    // First case: Hidden (visible 0), Too new (301), No flag (visible missing) and Word (visible
    // "true") are dropped. Edge at version 300 is admitted, and No version and Odd version read
    // their version as 0, giving ids 0 to 2. The output lists each admitted name followed by ", "
    // and ends the line even when nothing is admitted. The second case admits "separator lower" as
    // a film, since only "Separator" with a capital S makes a separator.
    const Case cases[] = {
        {"visible must be exactly 1 and version at most 300 (missing or not a number: 0)",
         Document(QStringLiteral("<operator visible=\"0\" version=\"0\" name=\"Hidden\"/>\n"
                                 "<operator visible=\"1\" version=\"301\" name=\"Too new\"/>\n"
                                 "<operator version=\"0\" name=\"No flag\"/>\n"
                                 "<operator visible=\"true\" version=\"0\" name=\"Word\"/>\n"
                                 "<operator visible=\"1\" version=\"300\" name=\"Edge\"/>\n"
                                 "<operator visible=\"1\" name=\"No version\"/>\n"
                                 "<operator visible=\"1\" version=\"abc\" name=\"Odd version\"/>\n")),
         "Edge:0 No version:1 Odd version:2", 3, "filmtypes: Edge, No version, Odd version, \n"},
        {"a name containing Separator is a row without an id; the ids go on without a gap",
         Document(Film("A") + Film("--Separator--") + Film("B") + Film("Separator") + Film("separator lower") +
                  Film("C")),
         "A:0 --Separator--:- B:1 Separator:- separator lower:2 C:3", 4,
         "filmtypes: A, --Separator--, B, Separator, separator lower, C, \n"},
        {"operator elements at any depth, in document order, under a root of any name",
         Document(Film("A") + QStringLiteral("<group>") + Film("B") + QStringLiteral("<other/></group>") + Film("C") +
                      QStringLiteral("<slider visible=\"1\" version=\"0\" name=\"not an operator\"/>\n"),
                  QStringLiteral("anything")),
         "A:0 B:1 C:2", 3, "filmtypes: A, B, C, \n"},
        {"non-ASCII names pass through as UTF-8", Document(Film(QStringLiteral("Körnig"))), "Körnig:0", 1,
         "filmtypes: Körnig, \n"},
        {"no operator element", Document(QString()), "", 0, "filmtypes: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader's rows, table and printed line are each compared with the case.
        const auto [file, out] = ReadFixture(c.text);
        EXPECT_EQ(Describe(file.rows), c.rows);
        EXPECT_EQ(file.table.iCount, c.count);
        EXPECT_EQ(out, c.output);
    }
}

TEST(FilmTypeReader, ValuesByAttributeNameMissingOrUnreadableAreZero)
{
    // Every attribute a different value, written in an order unlike the file order, so a shifted or swapped
    // attribute shows.
    QString all;
    // Written from index 24 down to 0 so that file order and attribute order differ. Index i gets
    // 0.01 * (i + 1) + 0.5, e.g. gradation 0.51 and whitepoint 0.75.
    for (int i = 24; i >= 0; --i)
        all += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(kAttributes[i])).arg(0.01 * (i + 1) + 0.5);
    // Unreadable values: "abc", an empty string, and the decimal comma in "0,5". A negative
    // saturation of -0.25 is readable and kept.
    const QString partial = QStringLiteral("gradation=\"abc\" brightness=\"\" contrast=\"0,5\" saturation=\"-0.25\" "
                                           "temperature=\"0.1\" whitepoint=\"0.75\"");
    const auto [file, out] = ReadFixture(Document(Film(QStringLiteral("All"), all) + Film(QStringLiteral("Partial"), partial)));
    // ASSERT, since entries 0 and 1 are read below.
    ASSERT_EQ(file.table.iCount, 2);

    const std::vector<float> first = ValuesOf(file.table.entries[0]);
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(first[size_t(i)], 0.51 + 0.01 * i, 1e-6) << kAttributes[i];

    // "abc", an empty value and a decimal comma are unreadable; absent attributes are 0 as well.
    std::vector<float> expected(25, 0.0f);
    expected[4] = -0.25f;   // saturation
    expected[5] = 0.1f;     // temperature
    expected[24] = 0.75f;   // whitepoint
    const std::vector<float> second = ValuesOf(file.table.entries[1]);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(second[size_t(i)], expected[size_t(i)]) << kAttributes[i];
    // Entries past the count stay untouched.
    EXPECT_EQ(ValuesOf(file.table.entries[2]), std::vector<float>(25, 0.0f));
}

TEST(FilmTypeReader, StopsAfterTheTableIsFull)
{
    // 520 film types with a separator after the 300th and one after the 512th: the table keeps the first 512,
    // and once it is full nothing more is admitted, separators included.
    QString body;
    // Films 0 to 299 fill rows 0 to 299, and the separator after film 299 is row 300. Film 300 is
    // then row 301 with id 300, and Film 511 is row 512 with id 511. The separator after film 511
    // comes when the table is already full, so the rows stop at 513.
    for (int i = 0; i < 520; ++i) {
        // Grainsize i * 0.001 ties each entry to its film, so entry 511 must hold 0.511.
        body += Film(QStringLiteral("Film %1").arg(i), QStringLiteral("grainsize=\"%1\"").arg(i * 0.001));
        if (i == 299 || i == 511) body += Film(QStringLiteral("Separator %1").arg(i));
    }
    const auto [file, out] = ReadFixture(Document(body));
    EXPECT_EQ(file.table.iCount, 512);
    ASSERT_EQ(file.rows.size(), 513u);
    EXPECT_TRUE(file.rows[300].bSeparator);
    EXPECT_EQ(file.rows[301].sName, QStringLiteral("Film 300"));
    EXPECT_EQ(file.rows[301].iId, 300);
    EXPECT_EQ(file.rows[512].sName, QStringLiteral("Film 511"));
    EXPECT_EQ(file.rows[512].iId, 511);
    EXPECT_FLOAT_EQ(file.table.entries[511].grainsize, 0.511f);
    // The printed list ends with Film 511 followed by the line break; no later film or separator
    // appears.
    EXPECT_NE(out.find("Film 511, \n"), std::string::npos);
    EXPECT_EQ(out.find("Film 512"), std::string::npos);
    EXPECT_EQ(out.find("Separator 511"), std::string::npos);
}

TEST(FilmTypeReader, MissingFileAndSyntaxError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        SCOPED_TRACE("missing file");
        testing::internal::CaptureStdout();
        // A missing file still prints the empty list line and yields no rows and no entries.
        const SFilmTypeFile file = ReadFilmTypes(dir.filePath(QStringLiteral("nothing.xml")));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "filmtypes: \n");
        EXPECT_TRUE(file.rows.empty());
        EXPECT_EQ(file.table.iCount, 0);
    }
    {
        SCOPED_TRACE("syntax error on line 4");
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filmtypes>\n"
                                "<operator visible=\"1\" version=\"0\" name=\"A\"/>\n"
                                "<operator visible=\"1\" name=\"B\" <broken/>\n</filmtypes>\n";
        const auto [file, out] = ReadFixture(text);
        EXPECT_TRUE(file.rows.empty());
        EXPECT_EQ(file.table.iCount, 0);
        const std::string prefix = "ERROR in filmtypes.xml: ";
        ASSERT_EQ(out.substr(0, prefix.size()), prefix) << out;
        const size_t at = out.find(" at line 4 column ");
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_GT(at, prefix.size()) << "the parser's message stands between the prefix and the position";
        const size_t end = out.find('\n');
        EXPECT_EQ(out.substr(end + 1), "filmtypes: \n");
        const std::string column = out.substr(at + 18, end - at - 18);
        EXPECT_FALSE(column.empty());
        EXPECT_EQ(column.find_first_not_of("0123456789"), std::string::npos) << column;
    }
}

TEST(FilmTypeReader, PathIsTheCurrentFolderWithADoubledSlash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("settings")));
    ASSERT_TRUE(WriteFile(dir.path() + QStringLiteral("/settings/filmtypes_zalmo.xml"), Document(Film("Here"))));

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString current = QDir::currentPath();
    const QString path = FilmTypeFilePath();
    testing::internal::CaptureStdout();
    const SFilmTypeFile file = ReadFilmTypes(path);
    // The printed line is captured only to keep it out of the test log.
    testing::internal::GetCapturedStdout();
    // Restored before the expectations, so the cwd is back even when a check below fails.
    QDir::setCurrent(previous);

    EXPECT_EQ(current, QFileInfo(dir.path()).canonicalFilePath());
    // The path is the current folder, "/settings/", a second slash, and the file name.
    EXPECT_EQ(path, current + QStringLiteral("/settings//filmtypes_zalmo.xml"));
    EXPECT_EQ(Describe(file.rows), "Here:0");
}

TEST(ShippedFilmTypes, FileHoldsTheElevenTypesAndOneSeparator)
{
    struct Row {
        const char* name;
        // A separator is expected to carry iId -1, not a table index.
        int id;                      // -1: separator
        std::vector<float> values;   // file order
    };
    // gradation, brightness, contrast, denoisesharp, saturation, temperature, grainstrength, grainsize,
    // red, orange, yellow, green, cyan, blue, purple, magenta, infrared, colorize i/r/g/b, aura, vignette,
    // blackpoint, whitepoint
    const std::vector<Row> rows = {
        {"Neutral", 0, {0, 0.5f, 0.5f, 0, 0.5f, 0.36f, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                        0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Ortho 25", 1, {0.06f, 0.5f, 0.56f, 0.1f, 0.5f, 0.36f, 0.05f, 0.2f, 0.85f, 0.78f, 0.6f, 0.45f, 0.35f, 0.22f,
                         0.35f, 0.7f, 0, 0, 0, 0, 0, 0, 0, 0.01f, 0.99f}},
        {"Pan 50 fein", 2, {0.03f, 0.5f, 0.53f, 0.05f, 0.5f, 0.36f, 0.05f, 0.15f, 0.52f, 0.5f, 0.48f, 0.5f, 0.5f,
                            0.48f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Pan 100", 3, {0.03f, 0.5f, 0.52f, 0, 0.5f, 0.36f, 0.1f, 0.25f, 0.53f, 0.51f, 0.49f, 0.5f, 0.5f, 0.47f,
                        0.49f, 0.51f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Pan 400", 4, {0.04f, 0.5f, 0.54f, 0, 0.5f, 0.36f, 0.25f, 0.4f, 0.52f, 0.5f, 0.5f, 0.52f, 0.5f, 0.46f,
                        0.48f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Pan 400 gepusht", 5, {0.09f, 0.48f, 0.62f, 0.05f, 0.5f, 0.36f, 0.35f, 0.45f, 0.52f, 0.5f, 0.5f, 0.52f, 0.5f,
                                0.46f, 0.48f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0.03f, 0.98f}},
        {"Pan 3200", 6, {0.02f, 0.52f, 0.48f, 0, 0.5f, 0.36f, 0.5f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.47f, 0.5f,
                         0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Separator", -1, {}},
        {"Super-Pan 200", 7, {0.04f, 0.5f, 0.53f, 0, 0.5f, 0.36f, 0.2f, 0.35f, 0.25f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f,
                              0.6f, 0.4f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"IR 720", 8, {0.05f, 0.5f, 0.58f, 0, 0.5f, 0.36f, 0.3f, 0.5f, 0.2f, 0.3f, 0.4f, 0.3f, 0.6f, 0.85f, 0.7f, 0.4f,
                       0.7f, 0, 0, 0, 0, 0.25f, 0.2f, 0.02f, 1}},
        {"Dokument 25", 9, {0.12f, 0.5f, 0.7f, 0.15f, 0.5f, 0.36f, 0.02f, 0.1f, 0.6f, 0.55f, 0.5f, 0.5f, 0.48f, 0.45f,
                            0.5f, 0.55f, 0, 0, 0, 0, 0, 0, 0, 0.05f, 0.95f}},
        {"Chromogen 400", 10, {-0.02f, 0.5f, 0.46f, -0.05f, 0.5f, 0.36f, 0.08f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                               0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };

    // The printed list names all twelve rows, the separator included.
    testing::internal::CaptureStdout();
    const SFilmTypeFile file = ReadFilmTypes(ShippedFilmTypeFile());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "filmtypes: Neutral, Ortho 25, Pan 50 fein, Pan 100, Pan 400, Pan 400 gepusht, Pan 3200, Separator, "
              "Super-Pan 200, IR 720, Dokument 25, Chromogen 400, \n");
    ASSERT_EQ(file.rows.size(), rows.size());
    // Eleven entries for twelve rows: the separator takes no table slot.
    EXPECT_EQ(file.table.iCount, 11);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(file.rows[i].sName, QString::fromUtf8(rows[i].name));
        EXPECT_EQ(file.rows[i].bSeparator, rows[i].id < 0);
        EXPECT_EQ(file.rows[i].iId, rows[i].id);
        if (rows[i].id < 0) continue;
        // Entries are indexed by id, not by row: after the separator, row 8 ("Super-Pan 200") is
        // entry 7.
        const std::vector<float> got = ValuesOf(file.table.entries[size_t(rows[i].id)]);
        for (int k = 0; k < 25; ++k)
            EXPECT_EQ(got[size_t(k)], rows[i].values[size_t(k)]) << kAttributes[k];
    }
}

TEST(ShippedFilmTypes, EveryElementCarriesAllValuesWithinTheirRanges)
{
    // Reads the shipped file with QDomDocument directly, apart from the reader, so the file's own
    // content is checked.
    QFile xml(ShippedFilmTypeFile());
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(xml.readAll()));
    const QDomNodeList elements = document.documentElement().elementsByTagName(QStringLiteral("operator"));
    // Twelve operator elements: the eleven film types and the separator.
    ASSERT_EQ(elements.size(), 12);

    struct Range {
        const char* attribute;
        float low, high;
    };
    // Only these attributes have ranges; the four colorize values are checked to be exactly 0
    // further down.
    const Range ranges[] = {
        {"gradation", -0.2f, 0.2f},   {"brightness", 0, 1},    {"contrast", 0, 1},      {"denoisesharp", -1, 1},
        {"saturation", 0, 1},         {"temperature", 0, 1},   {"grainstrength", 0, 1}, {"grainsize", 0, 1},
        {"pal_red", 0.11f, 0.89f},    {"pal_ora", 0.11f, 0.89f}, {"pal_yel", 0.11f, 0.89f}, {"pal_grn", 0.11f, 0.89f},
        {"pal_cya", 0.11f, 0.89f},    {"pal_blu", 0.11f, 0.89f}, {"pal_pur", 0.11f, 0.89f}, {"pal_mag", 0.11f, 0.89f},
        {"infrared", 0, 1},           {"aura", 0, 1},          {"vignette", -1, 1},     {"blackpoint", 0, 1},
        {"whitepoint", 0, 1}};

    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement e = elements.at(i).toElement();
        const QString name = e.attribute(QStringLiteral("name"));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(e.attribute(QStringLiteral("visible")), QStringLiteral("1"));
        EXPECT_EQ(e.attribute(QStringLiteral("version")), QStringLiteral("0"));
        // Names are shown untranslated: they must read in every language, and never split the combo's text.
        EXPECT_FALSE(name.isEmpty());
        // Every element, the separator included, must carry all 25 values, each readable as a
        // float.
        for (const char* a : kAttributes) {
            bool ok = false;
            e.attribute(QLatin1String(a)).toFloat(&ok);
            EXPECT_TRUE(e.hasAttribute(QLatin1String(a)) && ok) << a;
        }
        // 28 = visible, name and version plus the 25 values.
        EXPECT_EQ(e.attributes().size(), 28) << "visible, name, version and the 25 values, nothing else";
        // The separator is skipped past the range and fixed-value checks.
        if (name.contains(QLatin1String("Separator"))) continue;

        for (const Range& r : ranges) {
            const float v = e.attribute(QLatin1String(r.attribute)).toFloat();
            EXPECT_GE(v, r.low) << r.attribute;
            EXPECT_LE(v, r.high) << r.attribute;
        }
        for (const char* fixed : {"colorize_i", "colorize_r", "colorize_g", "colorize_b"})
            EXPECT_EQ(e.attribute(QLatin1String(fixed)).toFloat(), 0.0f) << fixed;
        EXPECT_EQ(e.attribute(QStringLiteral("saturation")).toFloat(), 0.5f);
        EXPECT_EQ(e.attribute(QStringLiteral("temperature")).toFloat(), 0.36f);
        // Black point strictly below white point, e.g. 0.05 and 0.95 for "Dokument 25".
        EXPECT_LT(e.attribute(QStringLiteral("blackpoint")).toFloat(), e.attribute(QStringLiteral("whitepoint")).toFloat());
    }
}

// ---- The shipped table in the pipeline's film step ---------------------------------------------------------

class ShippedFilmTypeRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each global setting is saved before SetUp changes it, so TearDown can restore it.
        EnsurePipelineEngine();
        m_Log = MP_UI_GetLogOutput();
        m_PrePost = MP_UI_GetFilmTypePrePost();
        m_Thumbnail = MP_UI_GetThumbnailMode();
        m_Abort = MP_UI_GetAbort();
        m_Running = MP_UI_GetCalculationRunning();
        m_Active = MP_UI_GetPostProcessingActive();
        m_Painter = MP_UI_GetSelectivePainterActive();
        MP_UI_SetLogOutput(0);
        MP_UI_SetFilmTypePrePost(1);   // after the chain: the film step's kernels are the run's last
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetSelectivePainterActive(0);
    }
    void TearDown() override
    {
        // The chain's work buffers are freed first, then the saved settings go back.
        CPostProcessing::FreeWorkBuffers();
        MP_UI_SetLogOutput(m_Log);
        MP_UI_SetFilmTypePrePost(m_PrePost);
        MP_UI_SetThumbnailMode(m_Thumbnail);
        // Abort, running and active are not set in SetUp but are restored too, so any change a run
        // leaves there is undone.
        MP_UI_SetAbort(m_Abort);
        MP_UI_SetCalculationRunning(m_Running);
        MP_UI_SetPostProcessingActive(m_Active);
        MP_UI_SetSelectivePainterActive(m_Painter);
    }

    // Runs an empty chain with the given film type on a small colour image and returns the calls that came
    // after the fixed grey conversion's three kernels.
    static std::vector<KernelCall> FilmCalls(CPostProcessing& chain, RecordingRunner& recorder)
    {
        const int w = 24, h = 16;
        // 24 x 16 pixels with three channels. The values 5000 + (i * 797) % 50000 lie between 5000
        // and 54999 and vary from sample to sample.
        std::vector<unsigned short> image(size_t(w) * h * 3);
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned short>(5000 + (i * 797) % 50000);
        // The source must be prepared before Process is called.
        EXPECT_TRUE(CPostProcessing::PrepareSource(image.data(), QSize(w, h), QSize(0, 0), false));
        chain.Process(w, h, false);
        const std::vector<KernelCall>& calls = recorder.calls();
        EXPECT_GE(calls.size(), 3u);
        // The min keeps begin() + 3 inside the vector when fewer than three calls were recorded;
        // the EXPECT above only reports that case.
        return std::vector<KernelCall>(calls.begin() + std::min<size_t>(3, calls.size()), calls.end());
    }

    int m_Log = 0, m_PrePost = 0, m_Thumbnail = 0, m_Abort = 0, m_Running = 0, m_Active = 0, m_Painter = 0;
};

TEST_F(ShippedFilmTypeRun, WithoutADockTheTableIsTheShippedFile)
{
    // No dock is registered, so CurrentFilmTypeTable has no dock to take its table from.
    ASSERT_EQ(PostProcessingDockServices::instance(), nullptr);
    // CurrentFilmTypeTable is called here with the program folder as the current directory, where
    // the build stages settings/.
    const ProgramFolderAsCurrent here;
    testing::internal::CaptureStdout();
    const SFilmTypeTable& table = CurrentFilmTypeTable();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(table.iCount, 11);
    // Ids match the shipped rows: 8 is "IR 720", 9 "Dokument 25" and 10 "Chromogen 400".
    EXPECT_EQ(table.entries[8].infrared, 0.7f);          // "IR 720"
    EXPECT_EQ(table.entries[9].blackpoint, 0.05f);       // "Dokument 25"
    EXPECT_EQ(table.entries[10].gradation, -0.02f);      // "Chromogen 400"
    // A second call returns the same object.
    EXPECT_EQ(&CurrentFilmTypeTable(), &table) << "read once, on first use";

    // "Dokument 25" at the chain's default film intensity 0: every blended value is neutral, only the
    // unblended black and white points act.
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.SetFlags(9);
    const std::vector<KernelCall> calls = FilmCalls(chain, recorder);
    // With the blended values neutral, the film step issues a single kernel after the grey
    // conversion.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].key, QStringLiteral("MP_calcPixelmanualbwpoint"));
    // 0.05 and 0.95 are the black and white points of "Dokument 25".
    EXPECT_FLOAT_EQ(calls[0].row(0), 0.05f);
    EXPECT_FLOAT_EQ(calls[0].row(1), 0.95f);
}

TEST_F(ShippedFilmTypeRun, DockSelectingInfraredAtFullIntensity)
{
    testing::internal::CaptureStdout();
    // The shipped table is read directly and handed to the fake dock, together with the chosen
    // film type and intensity.
    const SFilmTypeFile file = ReadFilmTypes(ShippedFilmTypeFile());
    testing::internal::GetCapturedStdout();
    FakeDock dock;
    dock.filmTypes = file.table;
    // Id 8 is "IR 720", whose infrared value is 0.7; at intensity 1 it enters unscaled.
    dock.values.iFilmType = 8;   // "IR 720"
    dock.values.fFilmIntensity = 1.0f;

    RecordingRunner recorder;
    CPostProcessing chain;
    const std::vector<KernelCall> calls = FilmCalls(chain, recorder);
    ASSERT_FALSE(calls.empty());
    const KernelCall& first = calls[0];
    EXPECT_EQ(first.key, QStringLiteral("MP_calcPixelHueExpose"));
    // y = 0.5 (1 - 0.7) = 0.15; rows y, y + 0.4 * 0.7, y + 0.7, y + 0.1 * 0.7, y, y.
    const float expected[6] = {0.15f, 0.43f, 0.85f, 0.22f, 0.15f, 0.15f};
    for (int r = 0; r < 6; ++r) EXPECT_NEAR(first.row(r), expected[r], 1e-6f) << "row " << r;
    // Row 6 is checked at two positions with their exact values, 0 and 100.
    EXPECT_EQ(first.row(6, 0), 0.0f);
    EXPECT_EQ(first.row(6, 1), 100.0f);
}
