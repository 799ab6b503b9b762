#include "raw_profile.h"

#include "common/log.h"
#include "common/user_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// Mixed into every profile hash. Changing it makes every profile a user has saved invalid.
constexpr char kHashSalt[] = "TsPrf_01";
static_assert(sizeof(kHashSalt) == 9, "the fixed text has 8 characters");

const QString kExtension = QStringLiteral(".prf");

void LogFailure(const char* function, const QString& path)
{
    LogPrintf("CRawModuleProfile::%s() -> Failed: %s\n", function, path.toUtf8().constData());
}

}  // namespace

QString CRawModuleProfile::CameraFolder() { return UserPaths::familyFolder() + QStringLiteral("Camera Profiles"); }

QString CRawModuleProfile::UserFolder() { return UserPaths::familyFolder() + QStringLiteral("User Camera Profiles"); }

QString CRawModuleProfile::CalcHash(const QString& fileName)
{
    QByteArray bytes = fileName.toUtf8();
    bytes.append(kHashSalt, 8);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString CRawModuleProfile::MakeKey(const QString& baseName)
{
    QString key = baseName;
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key;
}

void CRawModuleProfile::RegisterMetaType() { qRegisterMetaType<CRawModuleProfile::SDesc>("CRawModuleProfile::SDesc"); }

QString CRawModuleProfile::GetFolder() const { return m_Data.iType == kUserType ? UserFolder() : CameraFolder(); }

void CRawModuleProfile::SetBaseName(const QString& fileName)
{
    m_strBaseName.clear();
    if (fileName.isEmpty()) return;
    QString name = fileName;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts the extension of a file with no name before it (".prf"): nothing is left.
    if (dot == 0) return;
    if (dot > 0) name.remove(dot, 4);
    m_strBaseName = name;
}

QString CRawModuleProfile::FilePath() const { return GetFolder() + QLatin1Char('/') + m_strBaseName + kExtension; }

bool CRawModuleProfile::Save() const
{
    if (m_strBaseName.isEmpty()) return false;
    const QString folder = GetFolder();
    const QString path = FilePath();
    // Base names come from the folder listing, the sanitised camera name or the numbered user names, none of
    // which holds a separator; one that does would write beside the profile folder, so it is refused.
    if (m_strBaseName.contains(QLatin1Char('/')) || m_strBaseName.contains(QChar(0))) {
        LogFailure("Save", path);
        return false;
    }
    QDir().mkpath(folder);
    QSettings settings(path, QSettings::IniFormat);
    m_Data.Store(&settings);
    settings.sync();
    // A format error only says that the old file held lines the settings class could not parse; it leaves them
    // out and writes the file all the same, so only a failed access is a failed save.
    if (settings.status() == QSettings::AccessError || !QFileInfo(path).isFile()) {
        LogFailure("Save", path);
        return false;
    }
    return true;
}

bool CRawModuleProfile::Remove() const
{
    if (m_strBaseName.isEmpty()) return false;
    const QString path = FilePath();
    if (!QFile::remove(path)) {
        LogFailure("Remove", path);
        return false;
    }
    return true;
}
