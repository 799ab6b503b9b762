#include "runtime/runtime_state.h"

#include "common/log.h"
#include "common/user_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStringList>

#include <new>
#include <utility>

namespace {

CRuntimeState* g_instance = nullptr;

CRuntimeState::SystemLocaleFunction& systemLocaleFunction()
{
    static CRuntimeState::SystemLocaleFunction function;
    return function;
}

// System locale names of regional variants mapped onto the supported locale of their language. Each entry is
// a replacement inside the name, ignoring case, applied in this order.
const char* const kLocaleMappings[][2] = {
    {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"},
    {"en_AU", "en_GB"}, {"en_BZ", "en_GB"}, {"en_CA", "en_GB"}, {"en_CB", "en_GB"}, {"en_IN", "en_GB"},
    {"en_IE", "en_GB"}, {"en_JM", "en_GB"}, {"en_NZ", "en_GB"}, {"en_PH", "en_GB"}, {"en_ZA", "en_GB"},
    {"en_TT", "en_GB"},
    {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"fr_LU", "fr_FR"}, {"fr_CH", "fr_FR"},
};

// A translation file counts as usable when it translates this text of the "Program" context.
const char* const kProbeContext = "Program";
const char* const kProbeText = "VERSION_NAME ZALMO";

}  // namespace

CRuntimeState::CRuntimeState()
    : m_bPreviewMode(RuntimeState::PreviewModeFlag()), m_bRealTimeMode(RuntimeState::RealTimeModeFlag())
{
    m_bPreviewMode = true;
    m_bRealTimeMode = true;
}

CRuntimeState* CRuntimeState::GetInstance()
{
    if (!g_instance)
        g_instance = new (std::nothrow) CRuntimeState();
    return g_instance;
}

void CRuntimeState::Delete()
{
    delete g_instance;
    g_instance = nullptr;
}

const QStringList& CRuntimeState::SupportedLocales()
{
    static const QStringList locales = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"};
    return locales;
}

bool CRuntimeState::IsSupportedLocale(const QString& locale)
{
    return SupportedLocales().contains(locale, Qt::CaseSensitive);
}

void CRuntimeState::SetSystemLocaleFunction(SystemLocaleFunction function)
{
    systemLocaleFunction() = std::move(function);
}

QString CRuntimeState::SystemLocaleName()
{
    if (const SystemLocaleFunction function = systemLocaleFunction())
        return function();
    return QLocale::system().name();
}

QString CRuntimeState::TranslationFilePath(const QString& locale)
{
    return QDir::currentPath() + "/translations/" + "hdrondrel_" + locale;
}

QString CRuntimeState::LanguageFilePath() { return UserPaths::userFolder() + "language.ini"; }

bool CRuntimeState::TranslatesProbe(const QTranslator& translator)
{
    return !translator.translate(kProbeContext, kProbeText).isEmpty();
}

bool CRuntimeState::HasTranslation(const QString& locale) const
{
    QTranslator probe;
    if (!probe.load(TranslationFilePath(locale)))
        return false;
    return !probe.isEmpty() && TranslatesProbe(probe);
}

void CRuntimeState::InitLocale()
{
    m_bPreviewMode = true;
    m_bRealTimeMode = true;

    QString locale;
    const QString languageFile = LanguageFilePath();
    if (QFile::exists(languageFile)) {
        // A stored choice is taken as written: the user (or the installer) picked it.
        QSettings settings(languageFile, QSettings::IniFormat);
        locale = settings.value("locale").toString();
    } else {
        locale = SystemLocaleName();
        for (const auto& mapping : kLocaleMappings)
            locale.replace(QLatin1String(mapping[0]), QLatin1String(mapping[1]), Qt::CaseInsensitive);
    }
    if (!IsSupportedLocale(locale))
        locale = "en_GB";

    // A failed load leaves the translator empty, which the probe below treats like a missing file.
    (void)m_Translator.load(TranslationFilePath(locale));
    if (!TranslatesProbe(m_Translator)) {
        for (const QString& candidate : SupportedLocales()) {
            if (HasTranslation(candidate)) {
                locale = candidate;
                (void)m_Translator.load(TranslationFilePath(locale));
                break;
            }
        }
    }

    LogPrintf("Selected Locale: %s\n", locale.toLatin1().constData());
    SaveLocale(locale);
}

void CRuntimeState::SaveLocale(const QString& locale)
{
    if (!IsSupportedLocale(locale))
        return;
    // A folder or file that cannot be written goes unnoticed: the choice then lasts for this run only.
    UserPaths::ensureUserFolder();
    {
        QSettings settings(LanguageFilePath(), QSettings::IniFormat);
        settings.setValue("locale", locale);
    }
    m_Locale = locale;
}
