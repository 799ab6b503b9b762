#pragma once

// A sandbox for tests of user preset files: a fresh home folder (so the per-user folder is new and empty),
// a program folder with a "settings" folder made the current directory, and the operator catalogue of the
// compiled-in operator list, all put back afterwards. Every sandbox has paths of its own, because the
// settings class caches ini files by path and may miss a rewrite of the same size within one second.

#include "preset_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class COperatorCatalogue;

class PresetFilesSandbox
{
public:
    PresetFilesSandbox();
    ~PresetFilesSandbox();
    PresetFilesSandbox(const PresetFilesSandbox&) = delete;
    PresetFilesSandbox& operator=(const PresetFilesSandbox&) = delete;

    // The per-user folder (ends with "/"), created.
    QString userFolder() const;
    // The program folder's "settings" folder (no trailing "/").
    QString settingsFolder() const;
    // A scratch folder outside both, for files to import and exports.
    QString outsideFolder() const;

    // Copies the shipped preset of that file name (from the folder staged beside the test program) into
    // the sandbox's settings folder; returns the new path.
    QString installShipped(const QString& fileName) const;
    // Copies every shipped preset into the sandbox's settings folder.
    void installAllShipped() const;
    // The shipped preset of that file name as staged beside the test program.
    static QString shippedPath(const QString& fileName);

    // Writes text to path (folders made as needed) and returns path.
    static QString write(const QString& path, const QByteArray& text);
    static QByteArray read(const QString& path);
    // A file's names in a folder, sorted.
    static QStringList names(const QString& folder, const QString& pattern = QStringLiteral("*"));

private:
    QTemporaryDir m_Dir;
    QByteArray m_PreviousHome;
    QString m_PreviousCurrent;
    PPKernelCatalogue m_PreviousCatalogue;
    std::shared_ptr<const COperatorCatalogue> m_Catalogue;
};
