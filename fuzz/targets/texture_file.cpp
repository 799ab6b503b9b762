// A texture file found and loaded into its registry slot as the program loads its texture set: a ".dat" read
// raw at the size the texture list declares, a ".tif" or ".jpg" decoded and scaled to that size, optionally
// halved and narrowed to 8 bits; or a user slot file loaded with the user slots.
//
// Input: a first byte choosing how the file is met (bits 0-1: "t.dat", "t.tif", "t.jpg" or the user slot file
// "sp_000.dat" loaded as the user slots load it; bits 2-3: the add-on, user or program texture folder; bit 4: halved; bit 5: narrowed to 8 bits;
// bit 6: the declared size 16 x 12 instead of 64 x 48), then the file.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "texture_loader.h"
#include "texture_slots.h"

#include "engine/core/mp_state.h"

#include <QDir>

namespace {

constexpr int kSlot = 7;

void FreeSlots()
{
    MP_FreeTexture(kSlot);
    MP_UI_SetFlagTableEntry(kSlot, 0);
    for (int slot = kUserTextureFirstSlot; slot <= kUserTextureLastSlot; ++slot) {
        MP_FreeTexture(slot);
        MP_UI_SetFlagTableEntry(unsigned(slot), 0);
    }
}

}  // namespace

void FuzzInit_texture_file()
{
    FuzzEnsureEngine();
    FreeSlots();
}

int FuzzTarget_texture_file(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t how = data[0];
    FuzzInputFolder in;
    const TextureFolders folders{in.path() + QStringLiteral("/addon/"), in.path() + QStringLiteral("/data/"),
                                 in.path() + QStringLiteral("/program/")};
    const QString* folder[3] = {&folders.addon, &folders.data, &folders.program};
    const QString& into = *folder[((how >> 2) & 3) % 3];
    static const char* const kNames[4] = {"t.dat", "t.tif", "t.jpg", "sp_000.dat"};
    const QString name = QLatin1String(kNames[how & 3]);
    in.write(QDir(in.path()).relativeFilePath(into + name), data + 1, size - 1);

    if ((how & 3) == 3) {
        // The first user slot as the user slots are loaded (LoadUserTextureSlots asks the same of each of its
        // 64 slots; the other 63 files are missing here, and halving their black slots would cost seconds under
        // the sanitizers for nothing the input decides).
        TextureLoadRequest request;
        request.fileName = "sp_000.dat";
        request.slot = kUserTextureFirstSlot;
        request.width = kUserTextureSide;
        request.height = kUserTextureSide;
        request.displayMode = 1;
        request.halve = true;
        request.eightBit = true;
        MP_UI_SetFlagTableEntry(kUserTextureFirstSlot, 1);
        LoadTextureFile(request, folders);
        if (MP_GetTextureBytesPerPixel(kUserTextureFirstSlot) != 3 ||
            MP_GetTextureWidth(kUserTextureFirstSlot) != kUserTextureSide / 2)
            FuzzFail("texture_file", QStringLiteral("a user slot is not stored halved as 8-bit RGB"));
    } else {
        TextureLoadRequest request;
        request.fileName = "t.dat";
        request.slot = kSlot;
        request.width = how & 0x40 ? 16 : 64;
        request.height = how & 0x40 ? 12 : 48;
        request.halve = how & 0x10;
        request.eightBit = how & 0x20;
        MP_UI_SetFlagTableEntry(kSlot, 1);
        LoadTextureFile(request, folders);
    }
    FreeSlots();
    return 0;
}
