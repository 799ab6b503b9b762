#include "addon_info.h"

#include "common/program_version.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

bool IsKeyByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Characters that make QSettings read a value as something other than its plain text (quotes, escapes,
// lists, comments), and bytes whose decoding it decides.
bool IsPlainValueByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != ',' && c != ';' && c != '#';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The plain form: "[Group]" lines and "key=value" lines of plain bytes, no blanks around either side, no
// key twice. False for anything else, which the caller leaves to QSettings.
bool ParsePlainIni(const QByteArray& text, AddonIniValues& values)
{
    QString group;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        const QByteArrayView line(text.constData() + pos, end - pos);
        pos = end + 1;
        if (line.isEmpty())
            continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']')
                return false;
            const QByteArrayView name = line.sliced(1, line.size() - 2);
            for (char c : name)
                if (!IsKeyByte(c)) return false;
            const QString section = QString::fromLatin1(name);
            // QSettings reads any spelling of "General" as the top level; only the usual one is taken here.
            const bool general = section == QLatin1String("General");
            if (!general && section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                return false;
            group = general ? QString() : section + QLatin1Char('/');
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            return false;
        const QByteArrayView key = line.first(equals);
        const QByteArrayView value = line.sliced(equals + 1);
        for (char c : key)
            if (!IsKeyByte(c)) return false;
        for (char c : value)
            if (!IsPlainValueByte(c)) return false;
        if (!value.isEmpty() && (value.front() == '@' || IsBlank(value.front()) || IsBlank(value.back())))
            return false;
        const QString fullKey = group + QString::fromLatin1(key);
        if (values.contains(fullKey))
            return false;
        values.insert(fullKey, QVariant(QString::fromLatin1(value)));
    }
    return true;
}

}  // namespace

AddonIniValues ReadAddonIni(const QString& path)
{
    AddonIniValues values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    if (ParsePlainIni(file.readAll(), values))
        return values;
    values.clear();
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return values;
    for (const QString& key : ini.allKeys())
        values.insert(key, ini.value(key));
    return values;
}

bool IsPlainAddonFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.startsWith(QLatin1Char('~'));
}

void readAddonInfo(const QString& path, SAddonInfo& info)
{
    info = SAddonInfo();
    // The descriptor comes from a package: only a plain file of sane size is parsed, and nothing in it
    // is ever run.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kMaxAddonDescriptorBytes)
        return;
    const AddonIniValues ini = ReadAddonIni(path);
    const auto find = [&](const char* key) { return ini.constFind(QStringLiteral("Addon/") + QLatin1String(key)); };
    const auto text = [&](const char* key, QString& value) {
        if (const auto found = find(key); found != ini.constEnd()) value = found->toString();
    };
    const auto flag = [&](const char* key, bool& value) {
        if (const auto found = find(key); found != ini.constEnd()) value = found->toBool();
    };
    const auto number = [&](const char* key, qint32& value) {
        if (const auto found = find(key); found != ini.constEnd()) value = found->toInt();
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
