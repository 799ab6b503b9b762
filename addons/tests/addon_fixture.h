#pragma once

// A user data folder of its own per test, with helpers that install add-on files into it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

using AddonKeys = std::vector<std::pair<QByteArray, QByteArray>>;

struct AddonListedFile
{
    QString name;   // path relative to the data folder, or absolute when it starts with "/"
    qint64 size = 0;
    bool checkSize = false;
};

class AddonFolder
{
public:
    // The data folder is "<root>/tessaro/", as the program finds it with XDG_DATA_HOME set to the root.
    AddonFolder() : m_data(m_dir.path() + QStringLiteral("/tessaro/")) { QDir().mkpath(m_data); }

    const QString& data() const { return m_data; }
    QString addons() const { return m_data + QStringLiteral("Addons/"); }
    QString root() const { return m_dir.path() + QLatin1Char('/'); }

    // Writes bytes to a path relative to the data folder, making its folders.
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = m_data + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // A descriptor "Addons/<package>.onaddon" of family 2 needing exactly this program's version.
    void descriptor(const QString& package, const QString& name, const QByteArray& extra = {},
                    int family = 2, int buildOffset = 0) const;

    // The file list "Addons/<package>.ini" naming the files (absolute paths, as the import writes them).
    void fileList(const QString& package, const std::vector<AddonListedFile>& files, int amount = -2) const
    {
        QByteArray text = "Amount=" + QByteArray::number(amount == -2 ? int(files.size()) : amount) + "\n";
        for (size_t k = 0; k < files.size(); ++k) {
            const QString path = files[k].name.startsWith(QLatin1Char('/')) ? files[k].name : m_data + files[k].name;
            const QByteArray n = QByteArray::number(qulonglong(k));
            text += "name" + n + "=" + path.toUtf8() + "\nsize" + n + "=" + QByteArray::number(files[k].size) +
                    "\nremove" + n + "=true\nchecksize" + n + "=" + (files[k].checkSize ? "true" : "false") + "\n";
        }
        write(QStringLiteral("Addons/") + package + QStringLiteral(".ini"), text);
    }

    bool exists(const QString& relative) const { return QFileInfo::exists(m_data + relative); }

    // Writes bytes to a path relative to the root, beside the data folder (where packages come from).
    QString writeOutside(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = root() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // A package "<root>/pkg/<package>.onaddon" made for this program (family 2, the package mark, needed
    // version this program's plus buildOffset) naming the subfolders "xml" (with "<package>.xml"), "settings"
    // and "textures", filled with the given preset and texture files. changes replace descriptor values or add
    // keys; the value "<none>" leaves a key out. The descriptor's path.
    QString package(const QString& package, const QStringList& presets, const QStringList& textures,
                    const AddonKeys& changes = {}, int buildOffset = 0) const;

private:
    QTemporaryDir m_dir;
    QString m_data;
};

#include "common/program_version.h"

inline void AddonFolder::descriptor(const QString& package, const QString& name, const QByteArray& extra, int family,
                                    int buildOffset) const
{
    const QByteArray text = "[Addon]\nname=" + name.toUtf8() + "\nfamily=" + QByteArray::number(family) +
                            "\nmajorversion=" + QByteArray::number(ProgramVersion::Major) +
                            "\nminorversion=" + QByteArray::number(ProgramVersion::Minor) +
                            "\nbuildversion=" + QByteArray::number(ProgramVersion::Build + buildOffset) + "\n" + extra;
    write(QStringLiteral("Addons/") + package + QStringLiteral(".onaddon"), text);
}

inline QString AddonFolder::package(const QString& package, const QStringList& presets, const QStringList& textures,
                                    const AddonKeys& changes, int buildOffset) const
{
    const QString folder = QStringLiteral("pkg/");
    writeOutside(folder + QStringLiteral("xml/") + package + QStringLiteral(".xml"), "<operators/>");
    for (const QString& name : presets) writeOutside(folder + QStringLiteral("settings/") + name, "preset " + name.toUtf8());
    for (const QString& name : textures) writeOutside(folder + QStringLiteral("textures/") + name, "texture");
    AddonKeys keys = {{"name", package.toUtf8()},
                      {"family", "2"},
                      {"hash", "1420122625"},
                      {"majorversion", QByteArray::number(ProgramVersion::Major)},
                      {"minorversion", QByteArray::number(ProgramVersion::Minor)},
                      {"buildversion", QByteArray::number(ProgramVersion::Build + buildOffset)},
                      {"ppxml", package.toUtf8() + ".xml"},
                      {"xml", "xml"},
                      {"settings", "settings"},
                      {"textures", "textures"}};
    for (const auto& [key, value] : changes) {
        auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
        if (found == keys.end())
            keys.emplace_back(key, value);
        else
            found->second = value;
    }
    QByteArray text = "[Addon]\n";
    for (const auto& [key, value] : keys)
        if (value != "<none>") text += key + "=" + value + "\n";
    return writeOutside(folder + package + QStringLiteral(".onaddon"), text);
}
