#pragma once

// Fills the engine's texture registry from texture files. A request names a ".dat" file (raw RGB48, rows
// top-down, three 16-bit little-endian samples per pixel, no header: the size comes from the request) and
// the slot it goes to; the file is looked up as ".tif", ".jpg" or ".dat" in three folders, loaded at the
// declared size and optionally stored halved and narrowed to 8-bit RGB. Only slots marked wanted in the
// engine's flag table are loaded. GUI thread only.

#include <QString>

#include <string>

struct TextureLoadRequest
{
    std::string fileName;   // the ".dat" name, such as "2d_paper01.dat"
    int slot = 0;           // registry slot 0..1023
    int width = 0;          // size of the picture in the file
    int height = 0;
    int bytesPerPixel = 6;
    int displayMode = 0;    // 0..3, kept in the slot
    bool halve = false;     // store at (width / 2) x (height / 2), rounded down
    bool eightBit = false;  // store as 8-bit RGB (three bytes per pixel)
};

// The folders searched, each ending in "/", in the order they are asked: add-on textures, the user's
// textures, the program's own textures. Folder order decides before extension order.
struct TextureFolders
{
    QString addon;
    QString data;
    QString program;

    // The folders of the user data folder dataFolder (ending in "/") and the program folder programFolder.
    static TextureFolders forDataFolder(const QString& dataFolder, const QString& programFolder);
};

// The file a request would load, or empty when none exists (a folder or another non-regular file counts as
// missing; a link to a regular file is followed).
QString FindTextureFile(const std::string& fileName, const TextureFolders& folders);

// Loads one request. A wanted slot always ends with pixels at the stored size and format (unless memory
// runs out): a missing or unreadable file leaves it black. Reports step 1 of the active progress scope
// with the share of wanted slots that hold pixels, and lets the event loop run.
void LoadTextureFile(const TextureLoadRequest& request, const TextureFolders& folders);

// The user texture slots 800..863 from "sp_000.dat" .. "sp_063.dat" (1024 x 1024), stored as 512 x 512
// 8-bit; marks them wanted first.
constexpr int kUserTextureFirstSlot = 800;
constexpr int kUserTextureCount = 64;
void LoadUserTextureSlots(const TextureFolders& folders);
// Empties the user slots and loads them again, after their files changed.
void FreeAllTextureSlots(const TextureFolders& folders);

struct TextureConditions;
// The system set without its progress frame: marks the slots read by a fixed number (1, 2, 3, 32, 40..45)
// and the grain slots wanted, requests every row whose condition holds in order, then the user slots.
void LoadSystemTextureSet(const TextureConditions& conditions, const TextureFolders& folders);
