// The system presets staged beside the program: the set of files, their headers, their operators against the
// operator definitions, the file format's fixed point, that every operator changes the image, and the
// translations of their names, categories and search tags.

#include "pipeline_test_support.h"

#include "operator_definitions.h"
#include "post_processing.h"
#include "preset_file.h"

#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace {

// One operator of a preset: its kernel key and the values x 1000 of its parameters in definition order,
// leaving out the blend element (always method 0, at the opacity % x 1000 given last) and the geometry
// (always empty).
struct ExpectedOperator {
    // Matched against both the loaded operator's sKernel and the catalogue entry returned by
    // Definition(), so a key must exist in the compiled-in operator definitions.
    const char* key;
    // One inner vector per parameter that is neither the blend combo nor geometry, taken in order
    // by the valued counter in HeadersAndOperatorsAsDesigned. Each inner vector must be exactly
    // PP_ParamValueCount of that parameter's type long and fills the leading slots of a
    // PP_PARAM_VALUES-long row whose remaining slots are expected to be 0. For example, {150}
    // expects pfValues[0] near 0.150 and every other slot 0.
    std::vector<std::vector<int>> values;
    // The default of 100000 is 100 % x 1000. It goes into slot 1 of the combo's expected row, with
    // slot 0, the method, left at 0. The WeighedBW operator of the Ausgewogen preset overrides it
    // with 75000, which is 75 %.
    int opacity = 100000;
};

// One staged preset file: the header fields that the chain reports after loading it, and its
// operators in chain order.
struct ExpectedPreset {
    const char* file;
    // Compared with GetTimeStamp() and also collected into a set whose size must equal the table
    // size, so no two files may share a stamp.
    int stamp;
    const char* name;
    const char* category;
    const char* tag;
    std::vector<ExpectedOperator> operators;
};

// Six x,y pairs x 1000: x runs 0, 200, 400, 600, 800, 1000 and every y is 1000. Table entries use
// this wherever a curve parameter is expected to hold exactly this shape.
const std::vector<int> kFlat = {0, 1000, 200, 1000, 400, 1000, 600, 1000, 800, 1000, 1000, 1000};

// Listed in file-name order, because the first test compares this order directly with a
// name-sorted directory listing. A new shipped file must be inserted here in its sorted place.
const std::vector<ExpectedPreset>& ExpectedPresets()
{
    // A function-local static, built on the first call and then shared by every test.
    static const std::vector<ExpectedPreset> presets = {
        {"zalmopp_v3_00_neutral.ini", 1765000000, "Neutral", "natural", "Basis", {}},
        {"zalmopp_v3_01_ausgewogen.ini", 1765000001, "Ausgewogen", "natural", "Klassisch",
         {{"MP_calcPixelWeighedBW", {{150}}, 75000},
          {"MP_calcPixelLocalContrast", {{400}, {350}, kFlat}},
          {"MP_calcPixelBasicTools", {{500}, {530}, {520}, kFlat}}}},
        {"zalmopp_v3_02_klare_fernsicht.ini", 1765000002, "Klare Fernsicht", "landscape", "Kontrast",
         {{"MP_calcPixelReduceFog", {{400}}},
          {"MP_calcPixelLocalContrast", {{500}, {450}, {0, 0, 200, 150, 400, 850, 600, 850, 800, 150, 1000, 0}}},
          {"MP_calcPixelGradationLagrange", {{0, 0, 200, 160, 400, 370, 600, 630, 800, 840, 1000, 1000}}}}},
        {"zalmopp_v3_03_klare_linien.ini", 1765000003, "Klare Linien", "architecture", "Kontrast",
         {{"MP_calcPixelmanualbwpoint", {{80}, {920}}},
          {"MP_calcPixelLocalContrast", {{300}, {550}, kFlat}},
          {"MP_calcPixelBasicTools", {{500}, {650}, {500}, kFlat}}}},
        {"zalmopp_v3_04_sanfte_haut.ini", 1765000004, "Sanfte Haut", "portrait", "Weich",
         {{"MP_calcPixelSoftContrast", {{750}, {450}, kFlat}},
          {"MP_calcPixelLightShadow", {{1000}, {0}, {500}, {600}}},
          {"MP_calcPixelBasicTools", {{520}, {480}, {550}, kFlat}}}},
        {"zalmopp_v3_05_grafik.ini", 1765000005, "Grafik", "artistic", "Grafisch",
         {{"MP_calcPixelHistogramEqualize", {{600}}},
          {"MP_calcPixelLocalContrast", {{500}, {700}, kFlat}},
          {"MP_calcPixelGradationLagrange", {{0, 0, 200, 160, 270, 330, 730, 670, 800, 840, 1000, 1000}}}}},
        {"zalmopp_v3_06_sepia.ini", 1765000006, "Sepia", "tone", "Tonung",
         {{"MP_calcPixelWeighedBW", {{200}}}, {"MP_calcPixelSepia", {kFlat, {578, 445, 900, 800, 600}}}}},
        {"zalmopp_v3_07_selen_kuehl.ini", 1765000007, "Selen kühl", "tone", "Tonung",
         {{"MP_calcPixelWeighedBW", {{200}}}, {"MP_calcPixelSepia", {kFlat, {434, 566, 600, 700, 900}}}}},
        {"zalmopp_v3_08_dramatisch.ini", 1765000008, "Dramatisch", "fx", "Drama",
         {{"MP_calcPixelDynamicLuminance", {{350}, {0}}},
          {"MP_calcPixelLocalContrast", {{500}, {900}, kFlat}},
          {"MP_calcPixelmanualbwpoint", {{160}, {840}}}}},
        {"zalmopp_v3_09_leuchtende_lichter.ini", 1765000009, "Leuchtende Lichter", "lightfx", "Licht",
         {{"MP_calcPixelBasicTools", {{600}, {550}, {400}, {0, 0, 200, 20, 400, 40, 600, 200, 800, 800, 1000, 1000}}},
          {"MP_calcPixelSoftContrast", {{750}, {300}, kFlat}}}},
        {"zalmopp_v3_10_harter_kontrast.ini", 1765000010, "Harter Kontrast", "street", "Kontrast",
         {{"MP_calcPixelmanualbwpoint", {{100}, {900}}},
          {"MP_calcPixelLocalContrast", {{250}, {600}, kFlat}},
          {"MP_calcPixelBasicTools", {{500}, {700}, {500}, kFlat}}}},
        {"zalmopp_v3_11_verkehrte_welt.ini", 1765000011, "Verkehrte Welt", "surreal", "Grafisch",
         {{"MP_calcPixelGradationLagrange", {{0, 200, 200, 0, 400, 300, 600, 700, 800, 1000, 1000, 800}}},
          {"MP_calcPixelLocalContrast", {{500}, {800}, kFlat}}}},
    };
    return presets;
}

QString SettingsFolder()
{
    // The staged presets are read from settings/ beside the test executable, not from the current
    // directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings");
}

QString PresetPath(const ExpectedPreset& p)
{
    return SettingsFolder() + QLatin1Char('/') + QString::fromLatin1(p.file);
}

// Every key of an ini file with its value as text.
QMap<QString, QString> KeyValues(const QString& path)
{
    // allKeys() yields keys inside groups as group/key paths, so keys in sections are compared
    // together with their section name.
    QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QString> out;
    for (const QString& key : settings.allKeys()) out.insert(key, settings.value(key).toString());
    return out;
}

// Loads a preset, capturing what it prints.
bool LoadPreset(CPostProcessing& chain, const QString& path, std::string* printed)
{
    // Load() takes no path; it reads the file set here, so SetFilePath must come first.
    chain.SetFilePath(path);
    // Stdout is captured only around Load(), so callers can search exactly what loading printed.
    // The capture is ended before returning, which is why the result is kept in ok first.
    testing::internal::CaptureStdout();
    const bool ok = chain.Load();
    *printed = testing::internal::GetCapturedStdout();
    return ok;
}

// The translation file of a language staged beside the program, installed for the object's lifetime.
class InstalledTranslation
{
public:
    // Loads translations/hdrondrel_<language>.qm beside the executable. If the file is missing,
    // m_Loaded stays false and nothing is installed; tests check this through loaded().
    explicit InstalledTranslation(const char* language)
    {
        m_Loaded = m_Translator.load(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/translations/hdrondrel_%1.qm").arg(QLatin1String(language)));
        if (m_Loaded) QCoreApplication::installTranslator(&m_Translator);
    }
    // Removes only a translator that the constructor actually installed.
    ~InstalledTranslation()
    {
        if (m_Loaded) QCoreApplication::removeTranslator(&m_Translator);
    }
    bool loaded() const { return m_Loaded; }
    // Asks this translator directly rather than QCoreApplication::translate. With several
    // languages installed at once, each object therefore answers only for its own language. An
    // empty result means the translator has no entry for the text.
    QString translate(const char* context, const QString& source) const
    {
        return m_Translator.translate(context, source.toUtf8().constData());
    }

private:
    // Installed by address, so it must stay alive while installed; the destructor removes it
    // before the member is destroyed.
    QTranslator m_Translator;
    bool m_Loaded = false;
};

// Presets are read against the program's real operator definitions (the compiled-in resource), whatever
// lookup an earlier test left installed; the previous lookup comes back afterwards.
class ShippedPresets : public ::testing::Test
{
protected:
    // Saves whatever kernel lookup is currently installed, so TearDown can put it back.
    void SetUp() override
    {
        m_Previous = PP_GetKernelCatalogue();
        // Built from the compiled-in resource, so the presets are checked against the program's
        // real definitions.
        m_Catalogue = std::make_shared<const COperatorCatalogue>(COperatorCatalogue::FromResource());
        // Copied into a local so the lambda captures the shared pointer by value. The catalogue
        // then lives as long as the installed lookup, independently of the fixture object.
        const std::shared_ptr<const COperatorCatalogue> catalogue = m_Catalogue;
        PP_SetKernelCatalogue([catalogue](const QString& key) { return catalogue->FindKernel(key); });
    }
    void TearDown() override { PP_SetKernelCatalogue(m_Previous); }

    // Returns null for a key the catalogue lacks; the test asserts non-null before using the
    // result.
    const SOperatorDefinition* Definition(const char* key) const { return m_Catalogue->Find(QString::fromLatin1(key)); }

    PPKernelCatalogue m_Previous;
    std::shared_ptr<const COperatorCatalogue> m_Catalogue;
};

} // namespace

// The files in settings/ must match the table one to one and in name order.
TEST_F(ShippedPresets, TheSettingsFolderHoldsExactlyTheTwelvePresets)
{
    const QDir folder(SettingsFolder());
    ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
    // The same listing the preset browser makes at start-up.
    const QStringList listed = folder.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const ExpectedPreset& p : ExpectedPresets()) expected << QString::fromLatin1(p.file);
    EXPECT_EQ(listed, expected);
    // Guards the listed.first() call below against an empty folder.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), QStringLiteral("zalmopp_v3_00_neutral.ini"));
    // No other preset file of any version or kind.
    EXPECT_EQ(folder.entryList({QStringLiteral("zalmopp_*")}, QDir::Files, QDir::Name), expected);
}

TEST_F(ShippedPresets, HeadersAndOperatorsAsDesigned)
{
    // Collects every loaded time stamp; the size check at the end fails if two presets share one.
    QSet<int> stamps;
    for (const ExpectedPreset& p : ExpectedPresets()) {
        SCOPED_TRACE(p.file);
        const QString path = PresetPath(p);
        {
            // The raw file is read on its own, apart from the chain, so the header keys are
            // checked as stored rather than as the chain interprets them.
            QSettings raw(path, QSettings::IniFormat);
            ASSERT_EQ(raw.status(), QSettings::NoError);
            for (const char* key : {"TimeStamp", "DisplayName", "Category", "SearchTag", "VersionMajor",
                                    "VersionMinor", "VersionBuild", "VersionFamily"})
                EXPECT_TRUE(raw.contains(QLatin1String(key))) << key;
            // The exact version header values that every shipped file must carry, checked as they
            // stand.
            EXPECT_EQ(raw.value("VersionMajor").toInt(), 6);
            EXPECT_EQ(raw.value("VersionMinor").toInt(), 63);
            EXPECT_EQ(raw.value("VersionBuild").toInt(), 3376);
            EXPECT_EQ(raw.value("VersionFamily").toInt(), 2);
            // A comma would make the settings class read a list.
            for (const char* key : {"DisplayName", "SearchTag", "Category"})
                EXPECT_EQ(raw.value(QLatin1String(key)).typeId(), QMetaType::QString) << key;
        }

        CPostProcessing chain;
        std::string printed;
        EXPECT_TRUE(LoadPreset(chain, path, &printed));
        // Neither message may appear in what Load() printed for a shipped file.
        EXPECT_EQ(printed.find("Missing Effect"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("added missing eGEO"), std::string::npos) << printed;
        EXPECT_EQ(chain.GetTimeStamp(), p.stamp);
        stamps.insert(chain.GetTimeStamp());
        // This is the untranslated name; the translated name from GetDisplayName() is checked in
        // the English-translation test.
        EXPECT_EQ(chain.GetRawDisplayName(), QString::fromUtf8(p.name));
        EXPECT_EQ(chain.GetCategory(), QString::fromLatin1(p.category));
        EXPECT_EQ(chain.GetSearchTag(), QString::fromLatin1(p.tag));

        // An ASSERT, so the indexing into Operators() below never goes past the loaded operators.
        ASSERT_EQ(chain.GetOperatorCount(), int(p.operators.size()));
        for (size_t i = 0; i < p.operators.size(); ++i) {
            const ExpectedOperator& want = p.operators[i];
            const SPPOperator& op = chain.Operators()[i];
            SCOPED_TRACE(want.key);
            EXPECT_EQ(op.sKernel, QString::fromLatin1(want.key));
            EXPECT_TRUE(op.bActive);
            // The operator's type and calculation flags must equal those of its kernel's
            // definition in the catalogue.
            const SOperatorDefinition* def = Definition(want.key);
            ASSERT_NE(def, nullptr);
            EXPECT_EQ(op.eType, def->eType);
            EXPECT_EQ(op.iprecalcSmooth, def->iprecalcSmooth);
            EXPECT_EQ(op.bReadBWPoint, def->bReadBWPoint);
            EXPECT_EQ(op.bCalcBW, def->bCalcBW);
            EXPECT_EQ(op.bCalcGradation, def->bCalcGradation);

            // Each operator must carry every parameter its definition lists, with the blend combo
            // second to last and geometry last. At least two parameters are needed for those two
            // indexes to be valid.
            ASSERT_EQ(op.ParameterCount(), int(def->parameters.size()));
            ASSERT_GE(op.ParameterCount(), 2);
            EXPECT_EQ(op.parameters.back().eType, eGEO);
            EXPECT_EQ(op.parameters[size_t(op.ParameterCount() - 2)].eType, eCOMBO);
            // Counts the parameters that are neither combo nor geometry and walks want.values in
            // step with them.
            size_t valued = 0;
            for (int k = 0; k < op.ParameterCount(); ++k) {
                const SPPParameter& param = op.parameters[size_t(k)];
                SCOPED_TRACE("parameter " + std::to_string(k));
                EXPECT_EQ(param.eType, def->parameters[size_t(k)].eKind);
                // Starts from all zeros; any slot not overwritten below must load as 0.
                std::vector<int> expected(PP_PARAM_VALUES, 0);
                if (param.eType == eCOMBO) {
                    // For example, WeighedBW at 75000 gives the expected row {0, 75000, 0, ...}.
                    expected[1] = want.opacity;   // method 0
                } else if (param.eType != eGEO) {
                    // Fails here, before any out-of-range indexing, if the operator has more
                    // valued parameters than the table lists.
                    ASSERT_LT(valued, want.values.size());
                    const std::vector<int>& v = want.values[valued++];
                    ASSERT_EQ(int(v.size()), PP_ParamValueCount(param.eType));
                    std::copy(v.begin(), v.end(), expected.begin());
                }
                // Values are stored as floats, so they are multiplied by 1000 and rounded; 0.15
                // then compares as 150 despite float error.
                for (int n = 0; n < PP_PARAM_VALUES; ++n)
                    EXPECT_EQ(qRound(double(param.pfValues[n]) * 1000.0), expected[size_t(n)]) << "value " << n;
            }
            // Also fails when the table lists more entries than the operator has valued
            // parameters.
            EXPECT_EQ(valued, want.values.size());
        }
        // The toned presets tint last, so nothing after the tint mixes it away.
        if (QLatin1String(p.category) == QLatin1String("tone")) {
            EXPECT_EQ(chain.Operators().back().sKernel, QStringLiteral("MP_calcPixelSepia"));
        }
    }
    // The counts are equal only when every file has a distinct stamp.
    EXPECT_EQ(stamps.size(), qsizetype(ExpectedPresets().size()));
}

TEST_F(ShippedPresets, EachFileIsAFixedPointOfLoadAndSave)
{
    // Saved copies go to a temporary folder, so the staged files are never written.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ExpectedPreset& p : ExpectedPresets()) {
        SCOPED_TRACE(p.file);
        CPostProcessing chain;
        std::string printed;
        ASSERT_TRUE(LoadPreset(chain, PresetPath(p), &printed));
        const QString copy = dir.filePath(QString::fromLatin1(p.file));
        ASSERT_TRUE(chain.SaveAs(copy, false));
        // Compares both files key by key as text in both directions. Every shipped key must be
        // saved with the same text, and the saved copy may add no key. A key absent from the copy
        // shows as <missing>.
        const QMap<QString, QString> shipped = KeyValues(PresetPath(p));
        const QMap<QString, QString> saved = KeyValues(copy);
        EXPECT_FALSE(shipped.isEmpty());
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
            EXPECT_EQ(saved.value(it.key(), QStringLiteral("<missing>")).toStdString(), it.value().toStdString())
                << it.key().toStdString();
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            EXPECT_TRUE(shipped.contains(it.key())) << "only in the saved copy: " << it.key().toStdString();
    }
}

TEST_F(ShippedPresets, EveryOperatorChangesTheImage)
{
    EnsurePipelineEngine();
    for (const ExpectedPreset& p : ExpectedPresets()) {
        SCOPED_TRACE(p.file);
        CPostProcessing chain;
        std::string printed;
        ASSERT_TRUE(LoadPreset(chain, PresetPath(p), &printed));
        // Every operator of every loaded shipped preset must be judged active by IsOperatorActive.
        for (const SPPOperator& op : chain.Operators())
            EXPECT_TRUE(CPostProcessing::IsOperatorActive(op)) << op.sKernel.toStdString();
    }
}

// The engine keeps image-sized blocks between runs with the values of their last user in them. Every preset
// on an image whose planes are that large gives the same bytes whether each block is fresh (one fixed byte
// throughout) or left behind by a run of the same preset on another image; the image is copied for the run
// only where it is read.
TEST_F(ShippedPresets, EveryPresetGivesTheSameResultOnKeptBlocks)
{
    EnsurePipelineEngine();
    MP_UI_SetCalcForceMode(1);
    const int w = 611, h = 433;   // odd sizes whose planes are above the size from which blocks are kept
    // A plane of w x h 16-bit samples takes 611 x 433 x 2 = 529,126 bytes. It must reach
    // MP_ReuseMinimumBytes, or the run would not meet the keeping described above and the
    // comparison could pass without it.
    ASSERT_GE(std::size_t(w) * h * 2, MP_ReuseMinimumBytes);
    // A linear congruential generator with the constants shown; the upper 16 bits of each state
    // become one sample. Seeds 11 and 12 thus give two different but repeatable images of w x h x
    // 3 samples.
    auto image = [&](unsigned seed) {
        std::vector<unsigned short> out(std::size_t(w) * h * 3);
        unsigned v = seed;
        for (unsigned short& sample : out) {
            v = v * 1664525u + 1013904223u;
            sample = static_cast<unsigned short>(v >> 16);
        }
        return out;
    };
    const std::vector<unsigned short> photo = image(11u), other = image(12u);
    // Returns an empty vector if the source cannot be prepared, which ASSERT_FALSE(fresh.empty())
    // then catches. The result buffer is copied out before the next run.
    auto run = [&](CPostProcessing& chain, const std::vector<unsigned short>& source) {
        if (!CPostProcessing::PrepareSource(source.data(), QSize(w, h), QSize(w, h), false)) return std::vector<unsigned short>();
        chain.Process(w, h, false);
        const unsigned short* result = CPostProcessing::GetResultBuffer();
        return std::vector<unsigned short>(result, result + std::size_t(w) * h * 3);
    };
    for (const ExpectedPreset& p : ExpectedPresets()) {
        SCOPED_TRACE(p.file);
        CPostProcessing chain;
        std::string printed;
        ASSERT_TRUE(LoadPreset(chain, PresetPath(p), &printed));

        // The fresh run has keeping off and all work buffers freed. It is the only run made
        // between the two poisoning calls, so only its allocations get the fixed byte.
        MP_SetBlockKeeping(false);
        CPostProcessing::FreeWorkBuffers();
        MP_TestPoisonAllocations(0);
        const std::vector<unsigned short> fresh = run(chain, photo);
        MP_TestPoisonAllocations(-1);
        // With keeping on, the run on the other image comes first, so the following run on the
        // photo meets blocks left behind by that run; its result must match the fresh one.
        MP_SetBlockKeeping(true);
        run(chain, other);
        const std::vector<unsigned short> kept = run(chain, photo);

        ASSERT_FALSE(fresh.empty());
        EXPECT_NE(fresh, photo);   // the preset did something
        EXPECT_TRUE(kept == fresh) << "result differs on kept blocks";
    }
    // Frees the work buffers after the loop.
    CPostProcessing::FreeWorkBuffers();
}

TEST_F(ShippedPresets, NamesCategoriesAndTagsAreTranslated)
{
    struct Text {
        const char* context;
        const char* source;
        const char* german;
        const char* english;
        const char* french;
    };
    // Each source text with its expected German, English and French translation in its context.
    // The category and search-tag sources both use the PPPresetCategory context.
    const Text texts[] = {
        {"PPPresetCategory", "natural", "Natürlich", "Natural", "Naturel"},
        {"PPPresetCategory", "landscape", "Landschaft", "Landscape", "Paysage"},
        {"PPPresetCategory", "architecture", "Architektur", "Architecture", "Architecture"},
        {"PPPresetCategory", "portrait", "Portrait", "Portrait", "Portrait"},
        {"PPPresetCategory", "artistic", "Künstlerisch", "Artistic", "Artistique"},
        {"PPPresetCategory", "tone", "Tonung", "Toning", "Virage"},
        {"PPPresetCategory", "fx", "FX", "FX", "FX"},
        {"PPPresetCategory", "lightfx", "Lichteffekt", "Light effect", "Effet de lumière"},
        {"PPPresetCategory", "street", "Street-Fotografie", "Street photography", "Photo de rue"},
        {"PPPresetCategory", "surreal", "Surreal", "Surreal", "Surréaliste"},
        {"PPPreset", "Ausgewogen", "Ausgewogen", "Balanced", "Équilibré"},
        {"PPPreset", "Selen kühl", "Selen kühl", "Cool selenium", "Sélénium froid"},
        {"PPPreset", "Verkehrte Welt", "Verkehrte Welt", "Upside-down world", "Monde à l'envers"},
    };
    // All three translators are installed at once; InstalledTranslation::translate queries each
    // one directly, so every answer comes from a single language.
    const InstalledTranslation german("de_DE"), english("en_GB"), french("fr_FR");
    ASSERT_TRUE(german.loaded());
    ASSERT_TRUE(english.loaded());
    ASSERT_TRUE(french.loaded());
    for (const Text& t : texts) {
        SCOPED_TRACE(t.source);
        const QString source = QString::fromUtf8(t.source);
        EXPECT_EQ(german.translate(t.context, source), QString::fromUtf8(t.german));
        EXPECT_EQ(english.translate(t.context, source), QString::fromUtf8(t.english));
        EXPECT_EQ(french.translate(t.context, source), QString::fromUtf8(t.french));
    }

    // Whatever the shipped files carry has a text in every language.
    for (const ExpectedPreset& p : ExpectedPresets()) {
        SCOPED_TRACE(p.file);
        QSettings raw(PresetPath(p), QSettings::IniFormat);
        const QString name = raw.value("DisplayName").toString();
        const QString category = raw.value("Category").toString();
        const QString tag = raw.value("SearchTag").toString();
        // Only a non-empty text is required here, for every name, category and tag the files hold;
        // the exact texts of a subset are checked above.
        for (const InstalledTranslation* language : {&german, &english, &french}) {
            EXPECT_FALSE(language->translate("PPPreset", name).isEmpty()) << name.toStdString();
            EXPECT_FALSE(language->translate("PPPresetCategory", category).isEmpty()) << category.toStdString();
            EXPECT_FALSE(language->translate("PPPresetCategory", tag).isEmpty()) << tag.toStdString();
        }
    }
}

TEST_F(ShippedPresets, LoadingUnderTheEnglishTranslationShowsEnglishTexts)
{
    // The road the browser takes: the chain translates its name and its search tag itself.
    const InstalledTranslation english("en_GB");
    ASSERT_TRUE(english.loaded());
    struct Case {
        const char* file;
        const char* name;
        const char* tag;
    };
    // Each case gives a file with its expected English display name and English search-tag text.
    const Case cases[] = {{"zalmopp_v3_01_ausgewogen.ini", "Balanced", "Classic"},
                          {"zalmopp_v3_07_selen_kuehl.ini", "Cool selenium", "Toning"},
                          {"zalmopp_v3_11_verkehrte_welt.ini", "Upside-down world", "Graphic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CPostProcessing chain;
        std::string printed;
        // GetDisplayName() and GetSearchTagText() translate through the application's installed
        // translators, here English only.
        ASSERT_TRUE(LoadPreset(chain, SettingsFolder() + QLatin1Char('/') + QLatin1String(c.file), &printed));
        EXPECT_EQ(chain.GetDisplayName(), QString::fromUtf8(c.name));
        EXPECT_EQ(chain.GetSearchTagText(), QString::fromUtf8(c.tag));
    }
}

// A plain TEST without the catalogue fixture, because only translation files are read.
TEST(ShippedTranslations, WriterAndMemoryMessagesHaveEnglishAndFrenchTexts)
{
    struct Text {
        const char* context;
        const char* source;
    };
    const Text texts[] = {
        {"HDRMainWindow", "wird als 8-Bit .tif gespeichert."},
        {"HDRMainWindow", "wird als 8-Bit .png gespeichert."},
        {"HDRMainWindow", "wird als 8-Bit .jpg gespeichert."},
        {"HDRMainWindow", "wird als 16-Bit .tiff gespeichert."},
        {"HDRMainWindow", "wird als 16-Bit .png gespeichert."},
        {"HDRMainWindow", "wird als 16-Bit .jp2 gespeichert."},
        {"HDRMainWindow", "wird als 16-Bit .ppm gespeichert."},
        {"HDRMainWindow", "wird als HDR .hdr gespeichert."},
        {"HDRMainWindow", "wird als OpenEXR .exr gespeichert."},
        {"HDRMainWindow", "wird als 32-Bit .tif32 gespeichert."},
        {"HDRMainWindow", "wird als 32-Bit .pfm gespeichert."},
        {"HDRMainWindow", "Speichern erfolgreich"},
        {"HDRMainWindow", "Dateifehler:"},
        {"HDRMainWindow", "konnte nicht erstellt werden"},
        {"HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar."},
        {"HDRMainWindow", "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."},
        {"IExposure", "Kritischer Fehler"},
        {"IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."},
    };
    // The German load is not asserted. If it failed, its translate would return empty and the
    // check against the source below would fail anyway.
    const InstalledTranslation german("de_DE"), english("en_GB"), french("fr_FR");
    ASSERT_TRUE(english.loaded());
    ASSERT_TRUE(french.loaded());
    for (const Text& t : texts) {
        SCOPED_TRACE(t.source);
        const QString source = QString::fromUtf8(t.source);
        const QString en = english.translate(t.context, source), fr = french.translate(t.context, source);
        EXPECT_FALSE(en.isEmpty());
        EXPECT_FALSE(fr.isEmpty());
        // Each message needs a real translation in both languages that differs from the German
        // source, and the English and French texts must also differ from each other.
        EXPECT_NE(en, source);
        EXPECT_NE(fr, source);
        EXPECT_NE(en, fr);
        EXPECT_EQ(german.translate(t.context, source), source);   // German is the source language
    }
    // Two exact texts are fixed in addition to the general checks above.
    EXPECT_EQ(english.translate("HDRMainWindow", QStringLiteral("Speichern erfolgreich")),
              QStringLiteral("Saved successfully"));
    EXPECT_EQ(french.translate("IExposure", QStringLiteral("Kritischer Fehler")), QStringLiteral("Erreur critique"));
}
