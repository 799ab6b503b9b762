#include "user_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace UserPaths {

QString userFolder() { return QDir::homePath() + "/Tessaro Ondrel/"; }

QString familyFolder() { return QDir::homePath() + "/Ondrel Series/"; }

QString appDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

bool ensureUserFolder()
{
    const QString folder = userFolder();
    return QDir().mkpath(folder) && QDir(folder).exists();
}

}  // namespace UserPaths
