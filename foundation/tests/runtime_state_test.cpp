// The runtime state: the two flags shared with RuntimeState, the choice of the interface locale from
// language.ini or the system locale with its fallback over the translation files that exist, and
// language.ini itself. Every case runs in a fresh object with its own HOME and current directory.
#include "runtime/runtime_state.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The probe fixtures translate this context and text to "Probe <locale>", which tells which
// translation file got installed.
const char* const kProbeContext = "Program";
const char* const kProbeText = "VERSION_NAME ZALMO";

// A fresh home and current directory with an empty translations/ folder, a system locale of the test's
// choosing and no runtime-state object; everything is put back afterwards.
class LocaleSandbox
{
public:
    explicit LocaleSandbox(const QString& systemLocale)
        : m_oldHome(qgetenv("HOME")), m_oldCurrent(QDir::currentPath())
    {
        // Dropping any earlier object makes the test's next GetInstance build a new one under this
        // sandbox's home and current directory.
        CRuntimeState::Delete();
        qputenv("HOME", m_home.path().toLocal8Bit());
        // Keeps the per-user data location, where languageFile expects language.ini, inside the
        // temporary home.
        qputenv("XDG_DATA_HOME", QByteArray(m_home.path().toLocal8Bit()) + "/.local/share");
        QDir::setCurrent(m_current.path());
        // addTranslation copies the .qm files into this translations/ folder under the current
        // directory.
        QDir(m_current.path()).mkdir("translations");
        // The lambda captures the locale string by value, so it stays valid after the constructor
        // returns.
        CRuntimeState::SetSystemLocaleFunction([systemLocale] { return systemLocale; });
    }
    ~LocaleSandbox()
    {
        // The object goes first, then an empty function replaces the system-locale hook, then the
        // directory and environment are put back.
        CRuntimeState::Delete();
        CRuntimeState::SetSystemLocaleFunction({});
        QDir::setCurrent(m_oldCurrent);
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", QByteArray(m_oldHome) + "/.local/share");
    }

    // Copies a compiled fixture (probe_de_DE, no_probe, ...) as the translation file of locale.
    void addTranslation(const char* fixture, const QString& locale) const
    {
        const QString from = QStringLiteral(TESSARO_FIXTURE_QM_DIR "/%1.qm").arg(fixture);
        const QString to = m_current.path() + "/translations/hdrondrel_" + locale + ".qm";
        // An ASSERT in a void helper returns only from the helper, so the calling test goes on
        // after reporting the failed copy.
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    QString languageFile() const { return m_home.path() + "/.local/share/tessaro/language.ini"; }
    void writeLanguageFile(const QString* locale) const
    {
        QDir().mkpath(m_home.path() + "/.local/share/tessaro");
        // QSettings writes the file when it goes out of scope at the end of this method.
        QSettings settings(languageFile(), QSettings::IniFormat);
        if (locale)
            settings.setValue("locale", *locale);
        else
            settings.setValue("other", 1);   // a file without the key
    }
    QString storedLocale() const
    {
        if (!QFile::exists(languageFile()))
            return "<no file>";
        // The two different markers show whether a mismatch came from a missing file or from a
        // missing key.
        return QSettings(languageFile(), QSettings::IniFormat).value("locale", "<no key>").toString();
    }

private:
    // Destroyed after the destructor body has moved the current directory back, so neither
    // temporary directory is current while it is removed.
    QTemporaryDir m_home, m_current;
    QByteArray m_oldHome;
    QString m_oldCurrent;
};

struct Translation
{
    const char* fixture;
    const char* locale;
};

struct LocaleCase
{
    const char* what;
    bool hasLanguageFile;
    const char* stored;             // with hasLanguageFile: the stored locale, or null for a file without the key
    const char* system;
    std::vector<Translation> files;
    const char* expected;
    const char* installedProbe;     // what the installed translator makes of the probe text ("" = nothing)
};

// With system it_IT and both fr_FR and en_US present the result is en_US, so the walk over
// translations reaches en_US before fr_FR.
const LocaleCase kLocaleCases[] = {
    {"regional French maps to fr_FR", false, nullptr, "fr_CH", {{"probe_fr_FR", "fr_FR"}}, "fr_FR", "Probe fr_FR"},
    {"en_US stays en_US", false, nullptr, "en_US", {{"probe_en_US", "en_US"}, {"probe_en_GB", "en_GB"}}, "en_US",
     "Probe en_US"},
    {"unmapped German variant falls to en_GB", false, nullptr, "de_BE",
     {{"probe_en_GB", "en_GB"}, {"probe_de_DE", "de_DE"}}, "en_GB", "Probe en_GB"},
    {"other language falls to en_GB", false, nullptr, "nl_NL", {{"probe_en_GB", "en_GB"}}, "en_GB", "Probe en_GB"},
    {"C locale falls to en_GB", false, nullptr, "C", {{"probe_en_GB", "en_GB"}}, "en_GB", "Probe en_GB"},
    {"the mapping ignores case", false, nullptr, "DE_at", {{"probe_de_DE", "de_DE"}}, "de_DE", "Probe de_DE"},
    {"a stored variant is not mapped", true, "de_AT", "de_DE", {{"probe_en_GB", "en_GB"}, {"probe_de_DE", "de_DE"}},
     "en_GB", "Probe en_GB"},
    {"a stored empty locale gives en_GB", true, "", "de_DE", {{"probe_en_GB", "en_GB"}, {"probe_de_DE", "de_DE"}},
     "en_GB", "Probe en_GB"},
    {"a file without the key gives en_GB", true, nullptr, "fr_FR",
     {{"probe_en_GB", "en_GB"}, {"probe_fr_FR", "fr_FR"}}, "en_GB", "Probe en_GB"},
    {"a stored locale wins over the system", true, "fr_FR", "de_DE",
     {{"probe_fr_FR", "fr_FR"}, {"probe_de_DE", "de_DE"}}, "fr_FR", "Probe fr_FR"},
    {"the walk takes the only translation", false, nullptr, "de_DE", {{"probe_fr_FR", "fr_FR"}}, "fr_FR",
     "Probe fr_FR"},
    {"the walk goes in table order", false, nullptr, "it_IT", {{"probe_fr_FR", "fr_FR"}, {"probe_en_US", "en_US"}},
     "en_US", "Probe en_US"},
    {"a file without the probe counts as missing", false, nullptr, "de_DE",
     {{"no_probe", "de_DE"}, {"probe_fr_FR", "fr_FR"}}, "fr_FR", "Probe fr_FR"},
    {"no translations: the locale stays, untranslated", false, nullptr, "de_DE", {}, "de_DE", ""},
};

TEST(RuntimeStateLocale, ChoosesLoadsLogsAndSavesTheLocale)
{
    for (const LocaleCase& c : kLocaleCases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own sandbox and therefore a new runtime-state object with no earlier
        // locale.
        LocaleSandbox sandbox(QString::fromLatin1(c.system));
        for (const Translation& t : c.files)
            sandbox.addTranslation(t.fixture, QString::fromLatin1(t.locale));
        if (c.hasLanguageFile) {
            const QString stored = c.stored ? QString::fromLatin1(c.stored) : QString();
            sandbox.writeLanguageFile(c.stored ? &stored : nullptr);
        }

        CRuntimeState* state = CRuntimeState::GetInstance();
        ASSERT_NE(state, nullptr);
        // InitLocale reports its choice on stdout, which is captured so the "Selected Locale:"
        // line can be checked.
        testing::internal::CaptureStdout();
        state->InitLocale();
        const std::string out = testing::internal::GetCapturedStdout();

        EXPECT_EQ(state->m_Locale, QString::fromLatin1(c.expected));
        // The chosen locale is written to language.ini even when it came from the system locale.
        EXPECT_EQ(sandbox.storedLocale(), QString::fromLatin1(c.expected));
        EXPECT_NE(out.find(std::string("Selected Locale: ") + c.expected + "\n"), std::string::npos) << out;
        EXPECT_EQ(state->m_Translator.translate(kProbeContext, kProbeText), QString::fromLatin1(c.installedProbe));
        // The translator is empty exactly when no translation file exists; in the no_probe row it
        // still holds fr_FR.
        EXPECT_EQ(state->m_Translator.isEmpty(), c.files.empty());
    }
}

TEST(RuntimeStateLocale, SupportedLocalesAreExactNames)
{
    // Only exact, case-sensitive names pass, with no trimming, so jp_JP is accepted while ja_JP,
    // de_de and "de_DE " are not.
    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"})
        EXPECT_TRUE(CRuntimeState::IsSupportedLocale(locale)) << locale;
    for (const char* locale : {"de_de", "ja_JP", "de_AT", "", "de_DE ", "en"})
        EXPECT_FALSE(CRuntimeState::IsSupportedLocale(locale)) << locale;
}

TEST(RuntimeStateLocale, SaveLocaleStoresOnlySupportedLocalesAndDoesNotReload)
{
    LocaleSandbox sandbox("fr_FR");
    sandbox.addTranslation("probe_fr_FR", "fr_FR");
    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->m_Locale.isEmpty());
    testing::internal::CaptureStdout();
    state->InitLocale();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(state->m_Locale, "fr_FR");

    // de_AT is unsupported, so neither the current locale nor the stored one changes.
    state->SaveLocale("de_AT");
    EXPECT_EQ(state->m_Locale, "fr_FR");
    EXPECT_EQ(sandbox.storedLocale(), "fr_FR");

    // jp_JP is supported, so it is taken and stored even though no jp_JP translation file exists.
    state->SaveLocale("jp_JP");
    EXPECT_EQ(state->m_Locale, "jp_JP");
    EXPECT_EQ(sandbox.storedLocale(), "jp_JP");
    // The new language waits for the next selection: the installed translation is still French.
    EXPECT_EQ(state->m_Translator.translate(kProbeContext, kProbeText), "Probe fr_FR");
}

TEST(RuntimeStateLocale, HasTranslationLeavesTheInstalledTranslatorAlone)
{
    LocaleSandbox sandbox("fr_FR");
    sandbox.addTranslation("probe_fr_FR", "fr_FR");
    sandbox.addTranslation("probe_de_DE", "de_DE");
    sandbox.addTranslation("no_probe", "es_ES");
    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    testing::internal::CaptureStdout();
    state->InitLocale();
    testing::internal::GetCapturedStdout();
    // Besides the probe, the fixtures translate "Hallo" in context "Fixture", which identifies the
    // installed file.
    ASSERT_EQ(state->m_Translator.translate("Fixture", "Hallo"), "Hallo fr_FR");

    EXPECT_TRUE(state->HasTranslation("de_DE"));
    EXPECT_TRUE(state->HasTranslation("fr_FR"));
    // HasTranslation loads a file to check it for the probe, yet the installed translator and the
    // current locale stay as they were.
    EXPECT_FALSE(state->HasTranslation("es_ES"));   // the file exists but lacks the probe
    EXPECT_FALSE(state->HasTranslation("it_IT"));   // no file
    EXPECT_EQ(state->m_Translator.translate("Fixture", "Hallo"), "Hallo fr_FR");
    EXPECT_EQ(state->m_Locale, "fr_FR");
}

TEST(RuntimeStateFlags, InitLocaleSwitchesBothFlagsOn)
{
    LocaleSandbox sandbox("de_DE");
    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    state->m_bPreviewMode = false;
    state->m_bRealTimeMode = false;
    testing::internal::CaptureStdout();
    // InitLocale switches both flags on even when no translation file exists.
    state->InitLocale();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(state->m_bPreviewMode);
    EXPECT_TRUE(state->m_bRealTimeMode);
}

TEST(RuntimeStateFlags, OneObjectUntilDeleteAndTheFlagsAreTheSharedOnes)
{
    CRuntimeState::Delete();
    RuntimeState::SetPreviewMode(false);
    RuntimeState::SetRealTimeMode(false);

    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(CRuntimeState::GetInstance(), state);
    // A new object starts with both flags set and no locale.
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(RuntimeState::IsRealTimeMode());
    EXPECT_TRUE(state->m_Locale.isEmpty());

    // A write to the member is seen by IsPreviewMode and SetPreviewMode is seen through the
    // member, so both reach the same storage.
    state->m_bPreviewMode = false;
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(RuntimeState::IsRealTimeMode());
    RuntimeState::SetPreviewMode(true);
    EXPECT_TRUE(state->m_bPreviewMode);

    state->m_bRealTimeMode = false;
    EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    RuntimeState::SetRealTimeMode(true);
    EXPECT_TRUE(state->m_bRealTimeMode);

    state->m_Locale = "de_DE";
    CRuntimeState::Delete();
    // Without an object the accessors keep working on the same storage.
    RuntimeState::SetPreviewMode(false);
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    CRuntimeState* again = CRuntimeState::GetInstance();
    ASSERT_NE(again, nullptr);
    // A new object sets both flags again, even after SetPreviewMode(false) ran while no object
    // existed.
    EXPECT_TRUE(again->m_bPreviewMode);
    EXPECT_TRUE(again->m_bRealTimeMode);
    EXPECT_TRUE(again->m_Locale.isEmpty());
    CRuntimeState::Delete();
}

TEST(RuntimeStateFlags, AWorkerTogglesThePreviewFlagWhileAnotherThreadReadsIt)
{
    CRuntimeState::Delete();
    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    // The writer holds a raw pointer; the object stays alive until Delete, which runs after join.
    std::thread writer([state] {
        for (int i = 0; i < 20000; ++i)
            state->m_bPreviewMode = (i % 2) != 0;   // ends on true
    });
    // The reads race with the writes on purpose: the sanitizer build checks that this is well defined.
    int seenOn = 0;
    for (int i = 0; i < 20000; ++i)
        seenOn += RuntimeState::IsPreviewMode() ? 1 : 0;
    (void)seenOn;
    writer.join();
    // After join the last write, i = 19999, is odd and so true.
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(state->m_bPreviewMode);
    CRuntimeState::Delete();
}

}  // namespace
