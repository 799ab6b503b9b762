#include "addon_info.h"

#include "common/program_version.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <cstring>
#include <utility>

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

// The plain form: "[Group]" lines and "key=value" lines of plain bytes, no blanks around either side. Each
// key line goes to take(group, key, value), group being "" or "Group/"; false from take (a key twice) or a
// line of any other form makes the whole text not plain, which the caller leaves to QSettings.
template <class Take>
bool WalkPlainIni(const QByteArray& text, Take&& take)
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
        if (!take(group, key, value))
            return false;
    }
    return true;
}

bool ParsePlainIni(const QByteArray& text, AddonIniValues& values)
{
    return WalkPlainIni(text, [&values](const QString& group, QByteArrayView key, QByteArrayView value) {
        const QString fullKey = group + QString::fromLatin1(key);
        if (values.contains(fullKey))
            return false;
        values.insert(fullKey, QVariant(QString::fromLatin1(value)));
        return true;
    });
}

// The per-file keys of a file list: "name", "size" and "checksize" followed by the file's number, written as
// QString::number writes it (so "name01" is another key, as it is for QSettings).
enum class EListKey { Name, Size, CheckSize, Other };

EListKey SplitListKey(QByteArrayView key, qint64 bound, qsizetype* index)
{
    EListKey kind = EListKey::Other;
    QByteArrayView digits;
    for (const auto& [prefix, k] : {std::pair<const char*, EListKey>{"name", EListKey::Name},
                                    {"size", EListKey::Size},
                                    {"checksize", EListKey::CheckSize}}) {
        if (key.startsWith(prefix)) {
            kind = k;
            digits = key.sliced(qsizetype(std::strlen(prefix)));
            break;
        }
    }
    if (kind == EListKey::Other || digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
        return EListKey::Other;
    qint64 n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return EListKey::Other;
        n = n * 10 + (c - '0');
    }
    // A file beyond the list's own key count is never looked at: no room is made for it.
    if (n >= bound) return EListKey::Other;
    *index = qsizetype(n);
    return kind;
}

// QVariant's reading of a text as a flag: false for "", "0" and any spelling of "false".
bool TextFlag(QByteArrayView text)
{
    return !(text.isEmpty() || text == "0" || QLatin1String(text).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

SAddonListedFile& FileAt(QList<SAddonListedFile>& files, qsizetype index)
{
    if (files.size() <= index) files.resize(index + 1);
    return files[index];
}

// The plain file list read without a table of every key: only what the callers look up is kept. False
// when the text is not plain (or names a key twice), as for ParsePlainIni.
bool ParsePlainFileList(const QByteArray& text, SAddonFileList& list)
{
    const qint64 lines = text.count('\n') + text.count('\r') + 1;
    QSet<QString> otherKeys;   // every other key, only to tell a key written twice
    QList<quint8> seen;        // per file: the name, size and checksize bits already read
    bool amountSeen = false;
    const bool plain = WalkPlainIni(text, [&](const QString& group, QByteArrayView key, QByteArrayView value) {
        ++list.keyCount;
        qsizetype index = 0;
        const EListKey kind = group.isEmpty() ? SplitListKey(key, lines, &index) : EListKey::Other;
        if (kind == EListKey::Other) {
            if (group.isEmpty() && key == "Amount") {
                if (amountSeen) return false;
                amountSeen = true;
                list.amount = QString::fromLatin1(value).toLongLong();
                return true;
            }
            const QString fullKey = group + QString::fromLatin1(key);
            if (otherKeys.contains(fullKey)) return false;
            otherKeys.insert(fullKey);
            return true;
        }
        if (seen.size() <= index) seen.resize(index + 1, 0);
        const quint8 bit = quint8(1u << int(kind));
        if (seen[index] & bit) return false;
        seen[index] |= bit;
        SAddonListedFile& file = FileAt(list.files, index);
        if (kind == EListKey::Name)
            file.name = QString::fromLatin1(value);
        else if (kind == EListKey::Size)
            file.size = QString::fromLatin1(value).toLongLong();
        else
            file.checkSize = TextFlag(value);
        return true;
    });
    return plain;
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

SAddonFileList ReadAddonFileList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SAddonFileList();
    return ReadAddonFileList(file.readAll(), path);
}

SAddonFileList ReadAddonFileList(const QByteArray& text, const QString& path)
{
    SAddonFileList list;
    if (ParsePlainFileList(text, list))
        return list;
    // Anything QSettings reads its own way: its table, looked up as the plain form is.
    list = SAddonFileList();
    const AddonIniValues ini = ReadAddonIni(path);
    list.keyCount = ini.size();
    list.amount = ini.value(QStringLiteral("Amount")).toLongLong();
    for (auto it = ini.constBegin(); it != ini.constEnd(); ++it) {
        const QByteArray key = it.key().toLatin1();
        if (QString::fromLatin1(key) != it.key()) continue;   // no list key holds other characters
        qsizetype index = 0;
        const EListKey kind = SplitListKey(key, list.keyCount, &index);
        if (kind == EListKey::Name)
            FileAt(list.files, index).name = it.value().toString();
        else if (kind == EListKey::Size)
            FileAt(list.files, index).size = it.value().toLongLong();
        else if (kind == EListKey::CheckSize)
            FileAt(list.files, index).checkSize = it.value().toBool();
    }
    return list;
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
