// The system texture set: loaded into the engine's texture registry the first time a project or series is
// shown (or the batch window opens), freed when a project is reset.

#include "hdr_main_window.h"

#include "addons/system_texture_list.h"
#include "addons/seamless_texture.h"
#include "addons/texture_database.h"
#include "addons/texture_generation.h"
#include "addons/texture_loader.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace {
// A function-local static holds the test override; it starts empty, and empty means the default
// program folder is used.
QString& ProgramTextureFolderForTesting()
{
    static QString folder;
    return folder;
}
}   // namespace

void HDRMainWindow::setProgramTextureFolderForTesting(const QString& folder) { ProgramTextureFolderForTesting() = folder; }

TextureFolders HDRMainWindow::textureFolders() const
{
    // Folders are derived anew on each call, so a later test override takes effect.
    TextureFolders folders = TextureFolders::forDataFolder(GetDataFolder(), QDir::currentPath());
    // The program makes its own folder current, so its textures sit in the current directory.
    if (!ProgramTextureFolderForTesting().isEmpty()) folders.program = ProgramTextureFolderForTesting();
    return folders;
}

void HDRMainWindow::loadSystemTextures()
{
    QCoreApplication::processEvents();
    // The progress scope has one step, set to 0 before the load and to 1 after it.
    HDRProgressThread scope(1, getProgressDelay());
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Systemtexturen werden geladen..."));
    HDRProgressThread::SetStepProgress(1, 0.0f);
    const double start = MP_GetTimestamp();

    // A group of add-on textures is loaded when any active add-on asks for it.
    TextureConditions conditions;
    // Each flag is ORed over the active add-ons: if any one of them asks for a group, that group
    // is loaded; inactive add-ons have no say.
    for (int i = 0; i < CAddonTable::kSize; ++i) {
        if (!m_addons.isActive(i)) continue;
        const SAddonInfo& info = m_addons.entries()[size_t(i)];
        conditions.an = conditions.an || info.textures_an;
        conditions.cd0 = conditions.cd0 || info.textures_cd0;
        conditions.cd2 = conditions.cd2 || info.textures_cd2;
    }
    LoadSystemTextureSet(conditions, textureFolders());

    // Texture memory is divided by 1048576 for megabytes, so a value of 3145728 prints 3.
    if (MP_UI_GetLogOutput())
        std::cout << qint64(MP_GetElapsedMs(start)) << " ms - LoadAllTextures - Texture Memory: "
                  << MP_GetTextureMemory() / 1048576.0 << " MB" << std::endl;
    // Set only after the load, so loadSystemTexturesOnce skips later calls while it stays set.
    m_bTexturesLoaded = true;
    HDRProgressThread::SetStepProgress(1, 1.0f);
}

void HDRMainWindow::postProcessingIfIdle()
{
    // Only makes sure the system textures are loaded, through the once-only guard.
    loadSystemTexturesOnce();
}

// ---- User textures ------------------------------------------------------------------------------------------

UserTextureContext HDRMainWindow::userTextureContext() const
{
    // Built anew for each call from the current folders, with the main window as parent.
    UserTextureContext context;
    context.folders = textureFolders();
    // const_cast lets a const method hand the window over as the context's parent.
    context.parent = const_cast<HDRMainWindow*>(this);
    return context;
}

// Each wrapper passes a fresh context to the free function of the same name and returns its
// result.
bool HDRMainWindow::TextureSlotFileExists(int slot) const { return ::TextureSlotFileExists(userTextureContext(), slot); }
int HDRMainWindow::DeleteTextureSlotFile(int slot) { return ::DeleteTextureSlotFile(userTextureContext(), slot); }
int HDRMainWindow::DeleteAllTextureSlotFiles() { return ::DeleteAllTextureSlotFiles(userTextureContext()); }
// Freeing goes through the context's reload of the user slots.
void HDRMainWindow::FreeAllTextureSlots() { userTextureContext().reloadUserSlots(); }
QString HDRMainWindow::SaveTextureDatabaseDialog() { return ::SaveTextureDatabaseDialog(userTextureContext()); }
QString HDRMainWindow::LoadTextureDatabaseDialog() { return ::LoadTextureDatabaseDialog(userTextureContext()); }
int HDRMainWindow::SaveTextureDatabase(const QString& name) { return ::SaveTextureDatabase(userTextureContext(), name); }
int HDRMainWindow::LoadTextureDatabase(const QString& name) { return ::LoadTextureDatabase(userTextureContext(), name); }
int HDRMainWindow::WriteTextureDatabase(const QString& name) { return ::WriteTextureDatabase(userTextureContext(), name); }
int HDRMainWindow::ReadTextureDatabase(const QString& name) { return ::ReadTextureDatabase(userTextureContext(), name); }
void HDRMainWindow::CreateTextures() { ::CreateTextures(userTextureContext()); }
int HDRMainWindow::SaveTextureImage(const QString& fileName, int slot)
{
    return ::SaveTextureImage(userTextureContext(), fileName, slot);
}

int HDRMainWindow::CreateSeamlessTexture(const QString& fileName, int slot)
{
    SSeamlessTextureServices services;
    services.context = userTextureContext();
    // The lambdas capture this, so the services must not outlive the window; they are used within
    // this call only.
    services.openImageFileName = [this] { return getOpenImageFileName(); };
    services.resolveStyleSheet = [this](const QString& sheet) { return getStyleSheet(sheet); };
    return ::CreateSeamlessTexture(services, fileName, slot);
}
