// A development profile read as the RAW window's profile row reads its folders (the row built once), each
// profile it accepts saved again and read back: the values and the header must come back as they were read,
// and nothing may be written outside the input's user folder.
//
// Input: one ".prf" file. It is laid into both profile folders as "Fuzz.prf", so a file of either type meets
// the folder its hash is bound to.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "rawmodule/dialog/raw_module_profile_controls.h"
#include "rawmodule/values/raw_profile.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<CRawModuleProfileControls> g_controls;

const QString kFileName = QStringLiteral("Fuzz.prf");

SRawModuleData ReadBack(const CRawModuleProfile& profile)
{
    SRawModuleData data;
    QSettings settings(profile.FilePath(), QSettings::IniFormat);
    data.Restore(&settings, SRawModuleData());
    return data;
}

bool SameHeader(const SRawModuleData& a, const SRawModuleData& b)
{
    return a.strName == b.strName && a.strHash == b.strHash && a.iType == b.iType &&
           a.iVersionMajor == b.iVersionMajor && a.iVersionMinor == b.iVersionMinor;
}

}  // namespace

void FuzzInit_raw_profile()
{
    FuzzEnsureEngine();
    g_controls = std::make_unique<CRawModuleProfileControls>(nullptr);
}

int FuzzTarget_raw_profile(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzListTree(FuzzRoot());
    {
        FuzzInputFolder in;
        FuzzUserFolderScope scope(in.path());
        for (const QString& folder : {CRawModuleProfile::UserFolder(), CRawModuleProfile::CameraFolder()})
            in.write(QDir(in.path()).relativeFilePath(folder + QLatin1Char('/') + kFileName), data, size);

        g_controls->LoadProfiles();
        // Copies: saving writes the files the row's list was read from.
        const QVector<CRawModuleProfile> profiles = g_controls->m_Profiles;
        for (const CRawModuleProfile& profile : profiles) {
            if (profile.BaseName() + QStringLiteral(".prf") != kFileName) continue;
            if (!profile.Save()) FuzzFail("raw_profile", QStringLiteral("an accepted profile cannot be saved"));
            const SRawModuleData reread = ReadBack(profile);
            if (!(reread == profile.m_Data) || !SameHeader(reread, profile.m_Data))
                FuzzFail("raw_profile", QStringLiteral("a saved profile reads back differently"));
        }
        g_controls->m_Profiles.clear();
        g_controls->RebuildList();
    }
    if (FuzzListTree(FuzzRoot()) != before)
        FuzzFail("raw_profile", QStringLiteral("something was written outside the user folder"));
    return 0;
}
