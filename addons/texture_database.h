#pragma once

// Texture databases (".tdb"): one file that holds the whole set of user textures, so a set can be saved,
// exchanged and loaded again. All integers little-endian:
//   offset 0      signed 32-bit entry count, always 64
//   offset 4      64 presence bytes, entry i standing for user slot 800 + i (1: pixels follow, 0: none)
//   offset 68     per present entry, in entry order, 1024 x 1024 8-bit RGB (the high byte of each 16-bit
//                 value of the slot file); reading widens a byte b to b * 257.
// Results: 0 success, -8 no file name, -1 the database could not be written or read (a damaged or foreign
// file is refused before any slot file changes), -2 no memory. GUI thread only.

#include "texture_slots.h"

#include <QString>

constexpr int kTextureDatabaseEntries = 64;
constexpr int kTextureDatabaseFailed = -1;
constexpr int kTextureDatabaseNoMemory = -2;

// Writes the user set to name through a temporary file (a failed save keeps the previous file). Progress
// step 29 of a scope of its own.
int WriteTextureDatabase(const UserTextureContext& context, const QString& name);

// Replaces the user set with the database name, then reloads the user slots. Progress step 30 of a scope of
// its own. The file is checked (count 64, long enough for its present entries) before anything is deleted.
int ReadTextureDatabase(const UserTextureContext& context, const QString& name);

// The file dialogs: the chosen name or empty. They save or load nothing; the chosen folder is remembered.
QString SaveTextureDatabaseDialog(const UserTextureContext& context);
QString LoadTextureDatabaseDialog(const UserTextureContext& context);

// With an empty name ask the dialog (still empty: -8); ".tdb" is appended unless the name ends with it in any
// letter case; then write or read.
int SaveTextureDatabase(const UserTextureContext& context, QString name);
int LoadTextureDatabase(const UserTextureContext& context, QString name);

// The folder the texture dialogs start in: the presets folder when the single-images folder setting is set,
// else the folder remembered under "lastDialogPath".
QString TextureDatabaseStartFolder();
