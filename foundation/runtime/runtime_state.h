#pragma once

// The process-wide runtime state: the preview-mode and real-time flags, the interface locale and the
// translator that carries it.
//
// main creates the object through the first GetInstance, selects the locale with InitLocale and installs
// m_Translator into the application before any window exists; Delete destroys it after the event loop.
// The two flags are the storage of RuntimeState (common/runtime_state.h) under their long-standing names:
// code that never sees this object reads them through RuntimeState, and a write through either face is
// seen by both. Locale and translator are used on the GUI thread only.

#include "common/runtime_state.h"

#include <QString>
#include <QTranslator>

#include <atomic>
#include <functional>

class CRuntimeState
{
public:
    // The one object, created on the first call (both flags set, empty locale, empty translator). Null when
    // the allocation fails; the next call tries again.
    static CRuntimeState* GetInstance();
    // Destroys the object (translator and locale with it); a later GetInstance creates a new one. The flags
    // keep their storage and values until a new object sets them again.
    static void Delete();

    // Sets both flags, chooses the locale (language.ini, or the system locale with its mapping), loads the
    // translator, falls back to the first supported locale with a usable translation, logs the choice and
    // saves it.
    void InitLocale();
    // True when locale is one of the supported names, compared exactly.
    static bool IsSupportedLocale(const QString& locale);
    // True when the translation file of locale loads and translates the probe text. m_Translator is not
    // touched.
    bool HasTranslation(const QString& locale) const;
    // Stores a supported locale in language.ini and m_Locale; any other text changes nothing. The
    // translator is not reloaded: the choice takes effect at the next InitLocale.
    void SaveLocale(const QString& locale);

    // The supported locales in their fallback order.
    static const QStringList& SupportedLocales();

    // The operating system's locale name. The default asks QLocale::system(); tests install their own. An
    // empty function restores the default.
    using SystemLocaleFunction = std::function<QString()>;
    static void SetSystemLocaleFunction(SystemLocaleFunction function);
    static QString SystemLocaleName();

    std::atomic<bool>& m_bPreviewMode;
    std::atomic<bool>& m_bRealTimeMode;
    QString m_Locale;
    QTranslator m_Translator;

private:
    CRuntimeState();
    ~CRuntimeState() = default;
    CRuntimeState(const CRuntimeState&) = delete;
    CRuntimeState& operator=(const CRuntimeState&) = delete;

    static QString TranslationFilePath(const QString& locale);
    static QString LanguageFilePath();
    static bool TranslatesProbe(const QTranslator& translator);
};
