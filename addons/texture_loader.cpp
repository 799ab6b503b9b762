/*
 * Resolves a texture request to a file, fills the request's registry slot and shapes the stored
 * picture. LoadTextureFile acts only on slots already marked in the engine's flag table. For a
 * marked slot it allocates and clears the block, then reads a raw .dat directly or an image file
 * through the image loader. It then optionally halves and narrows the RGB48 result and reports
 * progress. LoadUserTextureSlots and LoadSystemTextureSet mark their slots before sending
 * requests, because an unmarked slot is skipped.
 */
#include "texture_loader.h"

#include "system_texture_list.h"

#include "engine/core/display_conversion.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "engine/core/resampling.h"
#include "project/image_loading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

TextureFolders TextureFolders::forDataFolder(const QString& dataFolder, const QString& programFolder)
{
    // The data folder must already end in "/", while the program folder gets its slash here.
    return {dataFolder + QStringLiteral("Addons/textures/"), dataFolder + QStringLiteral("textures/"),
            programFolder + QStringLiteral("/textures/")};
}

QString FindTextureFile(const std::string& fileName, const TextureFolders& folders)
{
    const QString name = QString::fromStdString(fileName);
    QString base = name;
    // Every ".dat" in the name is removed, not only a trailing one. For example, "2d_paper01.dat"
    // is tried as "2d_paper01.tif", then ".jpg", then the ".dat" itself, in each folder in turn.
    base.remove(QStringLiteral(".dat"), Qt::CaseSensitive);
    const QString names[3] = {base + QStringLiteral(".tif"), base + QStringLiteral(".jpg"), name};
    for (const QString* folder : {&folders.addon, &folders.data, &folders.program}) {
        // An unset folder is skipped, so a bare name is never looked up relative to the working
        // folder.
        if (folder->isEmpty()) continue;
        for (const QString& candidate : names) {
            const QString path = *folder + candidate;
            // isFile follows links and refuses folders, devices and pipes.
            if (QFileInfo(path).isFile()) return path;
        }
    }
    return {};
}

namespace {

// Copies at most the slot's bytes from a ".dat": whole pixels only, never past the file's end; what the
// file lacks stays as it was (cleared).
void readDatFile(const QString& path, unsigned char* pixels, qint64 slotBytes, int bytesPerPixel)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const qint64 available = file.size();
    // A 100-byte file for a slot of 6 bytes per pixel gives wanted = 96; a file larger than the
    // slot is read only up to the slot's size.
    qint64 wanted = available < slotBytes ? available : slotBytes;
    wanted -= wanted % bytesPerPixel;
    qint64 done = 0;
    // QFile::read may return fewer bytes than asked for, so the loop continues until everything is
    // read, an error occurs or the file ends.
    while (done < wanted) {
        const qint64 got = file.read(reinterpret_cast<char*>(pixels) + done, wanted - done);
        if (got <= 0) break;
        done += got;
    }
    // A file that shrank while it was read: a partial last pixel is cleared again.
    const qint64 whole = done - done % bytesPerPixel;
    if (whole < wanted) std::memset(pixels + whole, 0, size_t(wanted - whole));
}

void halveSlot(unsigned slot, int width, int height, int bytesPerPixel)
{
    // A 1024 x 1024 picture becomes 512 x 512; a picture one pixel wide or high cannot be halved
    // and is kept.
    const int w = width / 2, h = height / 2;
    if (w < 1 || h < 1) return;
    void* half = MP_Malloc(size_t(w) * size_t(h) * size_t(bytesPerPixel));
    if (!half) return;   // the slot keeps the full picture
    const auto* source = static_cast<const unsigned short*>(MP_GetTextureData(slot));
    if (MP_MT_ScaleRGB48(float(w), float(h), float(w), float(width), float(height), 0.0f, 0.0f, float(width),
                         float(height), source, static_cast<unsigned short*>(half)) != 0) {
        // On a scaling error the new block is dropped and the slot keeps its full-size picture.
        MP_Free(half);
        return;
    }
    // The old block is freed only once the halved one is ready, and the halved block then replaces
    // it in the slot.
    MP_Free(MP_GetTextureData(slot));
    MP_SetTexture(slot, w, h, half, bytesPerPixel);
}

void narrowSlot(unsigned slot)
{
    const int w = MP_GetTextureWidth(slot), h = MP_GetTextureHeight(slot);
    // The narrowed copy uses three bytes per pixel, half the RGB48 size.
    void* narrow = MP_Malloc(size_t(w) * size_t(h) * 3);
    if (!narrow) return;   // the slot keeps RGB48
    MP_MT_ConvertRGB48toRGB24(w, h, static_cast<const unsigned short*>(MP_GetTextureData(slot)),
                              static_cast<unsigned char*>(narrow));
    MP_Free(MP_GetTextureData(slot));
    MP_SetTexture(slot, w, h, narrow, 3);
}

void reportProgress()
{
    // Counts run over all registry slots: wanted means flagged, loaded means holding data. For
    // example, 30 of 74 gives 0.405. When no slot is wanted the divisor is 1, which avoids
    // dividing by zero.
    int wanted = 0, loaded = 0;
    for (unsigned slot = 0; slot < unsigned(MP_MAX_TEXTURES); ++slot) {
        if (MP_UI_GetFlagTableEntry(slot) != 0) ++wanted;
        if (MP_TextureRegistry[slot].data) ++loaded;
    }
    HDRProgressThread::SetStepProgress(1, float(loaded) / float(wanted > 0 ? wanted : 1));
    // Lets the progress window repaint between loads.
    QCoreApplication::processEvents();
}

}   // namespace

void LoadTextureFile(const TextureLoadRequest& request, const TextureFolders& folders)
{
    // A slot that is out of range or not wanted returns at once, without a progress report.
    if (request.slot < 0 || request.slot >= MP_MAX_TEXTURES) return;
    const unsigned slot = unsigned(request.slot);
    if (MP_UI_GetFlagTableEntry(slot) == 0) return;
    MP_AllocTexture(slot, request.width, request.height, request.bytesPerPixel, request.displayMode);
    auto* pixels = static_cast<unsigned char*>(MP_TextureRegistry[slot].data);
    if (pixels) {
        // The registry's blocks are not cleared: a slot whose file is missing or short must not show old heap.
        const qint64 slotBytes = qint64(request.width) * request.height * request.bytesPerPixel;
        std::memset(pixels, 0, size_t(slotBytes));
        const QString path = FindTextureFile(request.fileName, folders);
        if (path.isEmpty()) {
            // The missing name is printed only when log output is on; the slot stays black either
            // way.
            if (MP_UI_GetLogOutput()) {
                std::printf(" Texture not found: %s\n", request.fileName.c_str());
                std::fflush(stdout);
            }
        } else if (path.endsWith(QStringLiteral(".dat"))) {
            readDatFile(path, pixels, slotBytes, request.bytesPerPixel);
        } else if (request.bytesPerPixel == 6) {
            // A picture that cannot be loaded leaves the slot black.
            (void)CImageLoading::LoadImageWithProgress(path, request.width, request.height,
                                                       reinterpret_cast<quint16*>(pixels), nullptr, nullptr, false);
        }
        // Halving and narrowing read RGB48.
        if (request.bytesPerPixel == 6) {
            // Halving runs first, on the full RGB48 picture; narrowing then converts whatever size
            // the slot holds.
            if (request.halve) halveSlot(slot, request.width, request.height, 6);
            if (request.eightBit) narrowSlot(slot);
        }
    }
    // Progress is reported even when the allocation gave no pixels.
    reportProgress();
}

void LoadUserTextureSlots(const TextureFolders& folders)
{
    // All 64 slots are marked before the first load, so every request passes the flag check in
    // LoadTextureFile.
    for (int k = 0; k < kUserTextureCount; ++k) MP_UI_SetFlagTableEntry(unsigned(kUserTextureFirstSlot + k), 1);
    for (int k = 0; k < kUserTextureCount; ++k) {
        char name[16];
        // k = 7 gives "sp_007.dat", and every such name fits the 16-byte buffer.
        std::snprintf(name, sizeof name, "sp_%03d.dat", k);
        TextureLoadRequest request;
        request.fileName = name;
        request.slot = kUserTextureFirstSlot + k;
        // bytesPerPixel keeps its default of 6, and halve with eightBit stores each slot as 512 x
        // 512 at 3 bytes per pixel.
        request.width = 1024;
        request.height = 1024;
        request.displayMode = 1;
        request.halve = true;
        request.eightBit = true;
        LoadTextureFile(request, folders);
    }
}

void FreeAllTextureSlots(const TextureFolders& folders)
{
    // The slots are freed first, so the reload fills empty slots.
    for (int k = 0; k < kUserTextureCount; ++k) MP_FreeTexture(kUserTextureFirstSlot + k);
    LoadUserTextureSlots(folders);
}

void LoadSystemTextureSet(const TextureConditions& conditions, const TextureFolders& folders)
{
    // The slots read by a fixed number are marked before any request, so their rows pass the flag
    // check.
    for (unsigned slot : {1u, 2u, 3u, 32u, 40u, 41u, 42u, 43u, 44u, 45u}) MP_UI_SetFlagTableEntry(slot, 1);
    const std::vector<TextureLoadRequest> requests = ExpandSystemTextureList(conditions);
    bool grainMarked = false;
    for (const TextureLoadRequest& request : requests) {
        // The grain rows come last; their slots are marked just before them.
        if (!grainMarked && request.slot >= kGrainFirstSlot && request.slot <= kGrainLastSlot) {
            // The grain range is marked once, when the first grain row is reached.
            for (int s = kGrainFirstSlot; s <= kGrainLastSlot; ++s) MP_UI_SetFlagTableEntry(unsigned(s), 1);
            grainMarked = true;
        }
        LoadTextureFile(request, folders);
    }
    // The user slots are loaded after every system row.
    LoadUserTextureSlots(folders);
}
