#include "addon_info.h"

#include "common/program_version.h"

#include <QFileInfo>
#include <QSettings>

void readAddonInfo(const QString& path, SAddonInfo& info)
{
    info = SAddonInfo();
    // The descriptor comes from a package: only a plain file of sane size is parsed, and nothing in it
    // is ever run.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kMaxAddonDescriptorBytes)
        return;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return;
    ini.beginGroup(QStringLiteral("Addon"));
    const auto text = [&](const char* key, QString& value) {
        if (ini.contains(QLatin1String(key)))
            value = ini.value(QLatin1String(key)).toString();
    };
    const auto flag = [&](const char* key, bool& value) {
        if (ini.contains(QLatin1String(key)))
            value = ini.value(QLatin1String(key)).toBool();
    };
    const auto number = [&](const char* key, qint32& value) {
        if (ini.contains(QLatin1String(key)))
            value = ini.value(QLatin1String(key)).toInt();
    };
    text("name", info.name);
    flag("textures_2d", info.textures_2d);
    flag("textures_3d", info.textures_3d);
    flag("textures_an", info.textures_an);
    flag("textures_li", info.textures_li);
    flag("textures_nat", info.textures_nat);
    flag("textures_cd0", info.textures_cd0);
    flag("textures_cd2", info.textures_cd2);
    text("ppxml", info.ppxml);
    text("settings", info.settings);
    text("textures", info.textures);
    text("xml", info.xml);
    text("presets", info.presets);
    number("hash", info.hash);
    number("addonversion", info.addonversion);
    number("family", info.family);
    number("majorversion", info.majorversion);
    number("minorversion", info.minorversion);
    number("buildversion", info.buildversion);
}

qint64 AddonVersionNumber(qint64 major, qint64 minor, qint64 build)
{
    return major * 10000000 + minor * 100000 + build;
}

qint64 ProgramVersionNumber()
{
    return AddonVersionNumber(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Build);
}

qint64 AddonNeededVersion(const SAddonInfo& info)
{
    return AddonVersionNumber(info.majorversion, info.minorversion, info.buildversion);
}
