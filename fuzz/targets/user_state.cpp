// The small state files of the per-user folder, each read in a fresh user folder by the code that reads it at
// start or on use. The first byte chooses the file, the rest is its content.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "dialog_memory.h"
#include "family_products.h"
#include "history_store.h"
#include "foundation/runtime/runtime_state.h"
#include "foundation/style/style_service.h"
#include "user_paths.h"
#include "hdrui/raw_development_window.h"

#include <QByteArray>
#include <QDir>

#include <memory>

namespace {

enum EStateFile { eStyle, eLanguage, eHistoryIndex, eHistoryEntry, eDialogPath, eFileFilter, eSelectedExternal,
                  eFamilyRegistration, eRawDevelopment, eStateFileCount };

QString FileName(int which)
{
    switch (which) {
    case eStyle: return QStringLiteral("stylecode.ini");
    case eLanguage: return QStringLiteral("language.ini");
    case eHistoryIndex: return QStringLiteral("History/index.ini");
    case eHistoryEntry: return QStringLiteral("History/hist_000000001.ini");
    case eDialogPath: return QStringLiteral("lastsaveformat.ini");
    case eFileFilter: return QStringLiteral("lastfilefilter.ini");
    case eSelectedExternal: return QStringLiteral("selectedexternal.ini");
    case eRawDevelopment: return QStringLiteral("rawdev.ini");
    default: return QString();
    }
}

// The RAW loading options window, the store of rawdev.ini: one per process, as in the program.
std::unique_ptr<HDRRAWDevelopmentWindow> g_rawWindow;

}  // namespace

void FuzzInit_user_state()
{
    FuzzEnsureEngine();
    if (!g_rawWindow) g_rawWindow = std::make_unique<HDRRAWDevelopmentWindow>();
}

int FuzzTarget_user_state(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int which = data[0] % eStateFileCount;
    const QByteArray content(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    FuzzInputFolder in;
    FuzzUserFolderScope scope(in.path());
    const QString user = UserPaths::userFolder();
    if (which == eFamilyRegistration) {
        QDir().mkpath(UserPaths::familyFolder());
        in.write(QDir(in.path()).relativeFilePath(UserPaths::familyFolder() + QStringLiteral("product.ini")), content);
    } else {
        in.write(QDir(in.path()).relativeFilePath(user + FileName(which)), content);
    }

    switch (which) {
    case eStyle: {
        CStyleService style;
        style.LoadStyleSettings();
        style.getStyleSheet(QStringLiteral("QWidget { border-color: STYLE_BORDERCOLOR; background: STYLE_BOXCOLOR; }"));
        break;
    }
    case eLanguage:
        if (CRuntimeState* state = CRuntimeState::GetInstance()) state->InitLocale();
        CRuntimeState::Delete();   // the next input starts without a chosen language again
        break;
    case eHistoryIndex:
    case eHistoryEntry: {
        QStringList projects, images;
        CHistoryStore::CreateHistoryLists(&projects, &images, true, true, false);
        CHistoryStore::GetHistoryImagePaths(CHistoryStore::EntryPath(1));
        CHistoryStore::GetHistoryDateTime(CHistoryStore::EntryPath(1));
        CHistoryStore::CleanupHistoryEntries();
        break;
    }
    case eDialogPath:
        GetLastDialogPath(QStringLiteral("lastDialogPath"));
        break;
    case eFileFilter:
        loadLastFileFilter();
        break;
    case eSelectedExternal:
        CFamilyProducts::loadSelectedExternal({QStringLiteral("a"), QString(), QStringLiteral("Tessaro")});
        break;
    case eFamilyRegistration: {
        CFamilyProducts products;
        products.findInstalledFamilyProducts();
        break;
    }
    case eRawDevelopment:
        g_rawWindow->ReadSettings(QStringLiteral("rawdev"));
        g_rawWindow->snapshot();
        // The next input starts from the defaults again (they also go back to the engine).
        g_rawWindow->ResetToDefaults();
        break;
    }
    return 0;
}
