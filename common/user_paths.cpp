#include "user_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace UserPaths {

QString userFolder() { return QDir::homePath() + "/Tessaro Ondrel/"; }

QString familyFolder() { return QDir::homePath() + "/Ondrel Series/"; }

QString appDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

bool ensureUserFolder()
{
    const QString folder = userFolder();
    return QDir().mkpath(folder) && QDir(folder).exists();
}

QString privateTempFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tmp/";
    if (!QDir().mkpath(folder)) return QString();
    // Also tightens a folder an older run or another program left open.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (!QFile::setPermissions(folder, ownerOnly)) return QString();
    const QFileInfo info(folder.chopped(1));
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(::geteuid())) return QString();
    return folder;
}

}  // namespace UserPaths
