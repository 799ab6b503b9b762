#pragma once

// A development profile: a named set of development values kept as one ini file ("<base name>.prf").
// Camera profiles (type 0) live in "Camera Profiles", user profiles (type 1) in "User Camera Profiles", both in
// the folder the program family shares. Each file carries a hash of its own file name, so a profile file that
// was copied or renamed by hand is refused rather than taken for another camera's profile.

#include "rawmodule/values/raw_module_data.h"

#include <QMetaType>
#include <QString>

class CRawModuleProfile
{
public:
    // The identity of an entry: two entries are one profile when key and type are equal.
    struct SDesc
    {
        QString strKey;
        int iType = 0;
        bool operator==(const SDesc& other) const { return iType == other.iType && strKey == other.strKey; }
    };

    static constexpr int kCameraType = 0;
    static constexpr int kUserType = 1;

    // The two profile folders, without a trailing "/".
    static QString CameraFolder();
    static QString UserFolder();
    // MD5 of the UTF-8 file name (base name plus ".prf", no folder) followed by the program's fixed text, as
    // 32 lower-case hexadecimal digits.
    static QString CalcHash(const QString& fileName);
    // A base name with every blank replaced by "_".
    static QString MakeKey(const QString& baseName);
    // Registers SDesc so it can travel in item data; safe to call more than once.
    static void RegisterMetaType();

    // The user folder for type 1, the camera folder for every other type.
    QString GetFolder() const;
    SDesc GetDesc() const { return {MakeKey(m_strBaseName), m_Data.iType}; }
    // Clears the base name, then takes fileName without the four characters from its last "." on; a name
    // whose last "." is its first character gives no base name.
    void SetBaseName(const QString& fileName);
    const QString& BaseName() const { return m_strBaseName; }
    // Folder, "/", base name and ".prf".
    QString FilePath() const;

    // Writes the entry to its file, creating the folder when needed. False, with a log line, when nothing
    // could be written: no base name, a base name that would leave the folder, or a failed write.
    bool Save() const;
    // Removes the entry's file; false when there is no base name or the removal failed.
    bool Remove() const;

    SRawModuleData m_Data;

private:
    QString m_strBaseName;
};

Q_DECLARE_METATYPE(CRawModuleProfile::SDesc)
