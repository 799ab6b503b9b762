#include "atomic_save.h"

#include "image_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {
BitmapSaveFunction& SaveFunction()
{
    static BitmapSaveFunction function;
    return function;
}
}  // namespace

void SetBitmapSaveFunctionForTest(BitmapSaveFunction function) { SaveFunction() = std::move(function); }

bool SaveBitmapReplacing(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int flags)
{
    if (!bitmap || path.isEmpty()) return false;
    const QFileInfo target(path);
    // A unique name beside the target, so the final rename stays inside one file system. The suffix keeps
    // the target's ending in case a writer looks at it.
    QTemporaryFile temporary(target.absolutePath() + "/." + target.fileName() + ".XXXXXX." + target.suffix());
    temporary.setAutoRemove(true);
    if (!temporary.open()) return false;
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    const BitmapSaveFunction& save = SaveFunction();
    const bool saved = save ? save(format, bitmap, temporaryPath, flags)
                            : FreeImage_SaveQString(format, bitmap, temporaryPath, flags);
    if (!saved) return false;   // the temporary file goes with the QTemporaryFile

    // The temporary file was created private to the user; the result gets the usual permissions.
    QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);   // renamed away: nothing left to remove
    return true;
}
