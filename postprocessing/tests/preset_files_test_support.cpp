/*
 * Builds a throwaway environment inside a temporary folder. The constructor points HOME and
 * XDG_DATA_HOME into it, creates the per-user, settings and outside folders, makes the program
 * folder current and installs a kernel lookup over the compiled-in catalogue; the destructor puts
 * these back. Static helpers read, write and list files.
 */
#include "preset_files_test_support.h"

#include "operator_definitions.h"

#include "common/user_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

PresetFilesSandbox::PresetFilesSandbox()
{
    m_PreviousHome = qgetenv("HOME");
    m_PreviousCurrent = QDir::currentPath();
    // The environment is changed before userFolder() is first called, so the per-user folder it
    // names lies in the fresh home.
    qputenv("HOME", m_Dir.path().toUtf8() + "/home");
    qputenv("XDG_DATA_HOME", QByteArray(m_Dir.path().toUtf8() + "/home") + "/.local/share");
    QDir().mkpath(userFolder());
    QDir().mkpath(settingsFolder());
    QDir().mkpath(outsideFolder());
    // The settings folder was created above, so the program folder exists when it becomes current.
    QDir::setCurrent(m_Dir.path() + "/program");

    m_PreviousCatalogue = PP_GetKernelCatalogue();
    m_Catalogue = std::make_shared<const COperatorCatalogue>(COperatorCatalogue::FromResource());
    const std::shared_ptr<const COperatorCatalogue> catalogue = m_Catalogue;
    // The lambda holds its own reference to the catalogue, which keeps it alive as long as the
    // function stays installed.
    PP_SetKernelCatalogue([catalogue](const QString& key) { return catalogue->FindKernel(key); });
}

PresetFilesSandbox::~PresetFilesSandbox()
{
    PP_SetKernelCatalogue(m_PreviousCatalogue);
    QDir::setCurrent(m_PreviousCurrent);
    qputenv("HOME", m_PreviousHome);
    qputenv("XDG_DATA_HOME", QByteArray(m_PreviousHome) + "/.local/share");
}

QString PresetFilesSandbox::userFolder() const
{
    return UserPaths::userFolder();
}

QString PresetFilesSandbox::settingsFolder() const
{
    return m_Dir.path() + "/program/settings";
}

QString PresetFilesSandbox::outsideFolder() const
{
    return m_Dir.path() + "/outside";
}

QString PresetFilesSandbox::shippedPath(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + "/settings/" + fileName;
}

QString PresetFilesSandbox::installShipped(const QString& fileName) const
{
    const QString target = settingsFolder() + "/" + fileName;
    // QFile::copy does not overwrite, and its result is not checked; the target path is returned
    // either way.
    QFile::copy(shippedPath(fileName), target);
    return target;
}

void PresetFilesSandbox::installAllShipped() const
{
    for (const QString& name : names(QCoreApplication::applicationDirPath() + "/settings", "zalmopp_v3_*.ini"))
        installShipped(name);
}

QString PresetFilesSandbox::write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
    return path;
}

QByteArray PresetFilesSandbox::read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList PresetFilesSandbox::names(const QString& folder, const QString& pattern)
{
    QStringList list = QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
    // Sorting again gives QStringList's case-sensitive order, which the tests compare against.
    list.sort();
    return list;
}
