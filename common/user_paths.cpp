#include "user_paths.h"

#include <QDir>
#include <QFile>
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

QString privateTempFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tmp/";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

}  // namespace UserPaths
