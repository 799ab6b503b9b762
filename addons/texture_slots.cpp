/*
 * Maps the user slots 800..863 to their "sp_NNN.dat" files in folders.data, and checks, deletes
 * and writes those files. The registry itself is not touched here.
 */
#include "texture_slots.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString TextureSlotFilePath(const UserTextureContext& context, int slot)
{
    if (!IsUserTextureSlot(slot)) return QString();
    // Slot 812 gives folders.data + "sp_012.dat".
    return context.folders.data + QString::asprintf("sp_%03d.dat", slot - kUserTextureFirstSlot);
}

bool TextureSlotFileExists(const UserTextureContext& context, int slot)
{
    const QString path = TextureSlotFilePath(context, slot);
    // A folder or device under the slot's name holds no texture.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

int DeleteTextureSlotFile(const UserTextureContext& context, int slot)
{
    const QString path = TextureSlotFilePath(context, slot);
    if (path.isEmpty()) return kSlotOutOfRange;
    // A link is removed as well, even one whose target is gone; a folder under that name stays.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) QFile::remove(path);
    return 0;
}

int DeleteAllTextureSlotFiles(const UserTextureContext& context)
{
    int result = 0;
    // Every slot in this loop is in range, so the result is that of the last call, 0.
    for (int slot = kUserTextureFirstSlot; slot <= kUserTextureLastSlot; ++slot)
        result = DeleteTextureSlotFile(context, slot);
    return result;
}

bool WriteTextureSlotFile(const UserTextureContext& context, int slot, const QByteArray& rgb48)
{
    const QString path = TextureSlotFilePath(context, slot);
    if (path.isEmpty() || !QDir().mkpath(context.folders.data)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(rgb48) != rgb48.size()) {
        // Cancelling discards the temporary file and leaves the old slot file in place.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
