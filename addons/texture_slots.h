#pragma once

// The user's own textures: user slot s (800..863) lives in the file "sp_NNN.dat" (NNN = s - 800) of the
// user's texture folder, 1024 x 1024 RGB48 little-endian, no header. A slot holds a user texture exactly when
// its file exists. GUI thread only.

#include "texture_loader.h"

#include <QString>

class QWidget;

constexpr int kUserTextureLastSlot = kUserTextureFirstSlot + kUserTextureCount - 1;
constexpr int kUserTextureSide = 1024;
constexpr qint64 kUserSlotFileBytes = qint64(kUserTextureSide) * kUserTextureSide * 6;   // 6,291,456
constexpr qint64 kUserEntryBytes = qint64(kUserTextureSide) * kUserTextureSide * 3;      // 3,145,728
constexpr int kSlotOutOfRange = -10;

// Where the user textures live and what the operations need around them, so they run without a main window.
struct UserTextureContext
{
    TextureFolders folders;     // folders.data is the user's texture folder ("<data folder>textures/")
    QWidget* parent = nullptr;  // parent of the file dialogs

    // Empties the user slots 800..863 of the registry and loads them from their files again.
    void reloadUserSlots() const { FreeAllTextureSlots(folders); }
};

inline bool IsUserTextureSlot(int slot) { return slot >= kUserTextureFirstSlot && slot <= kUserTextureLastSlot; }

// The slot file of slot, or empty for a slot outside 800..863.
QString TextureSlotFilePath(const UserTextureContext& context, int slot);

// True when slot is a user slot and its file exists (a folder in its place is no file).
bool TextureSlotFileExists(const UserTextureContext& context, int slot);

// Deletes the slot's file (a missing file is no error): 0, or -10 for a slot outside 800..863. The registry
// is left alone; the caller reloads the user slots.
int DeleteTextureSlotFile(const UserTextureContext& context, int slot);

// DeleteTextureSlotFile for all 64 user slots; other files of the folder stay.
int DeleteAllTextureSlotFiles(const UserTextureContext& context);

// Writes a slot file through a temporary file, so the slot holds the old or the complete new picture.
// Creates the texture folder when missing. False when the file could not be written.
bool WriteTextureSlotFile(const UserTextureContext& context, int slot, const QByteArray& rgb48);
