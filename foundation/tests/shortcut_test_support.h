#pragma once

// Fixtures of the shortcut list and window tests: a small shortcut file in a temporary folder, and a fresh
// per-user folder with a recording desktop opener, so an export lands in the test's own folder and no
// browser starts.

#include "common/desktop_services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

class ShortcutFile
{
public:
    explicit ShortcutFile(const char* text) : m_path(m_dir.path() + "/shortcuts.ini")
    {
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

class ExportSandbox
{
public:
    ExportSandbox()
        : m_oldHome(qgetenv("HOME")),
          m_opener([this](const QUrl& url) {
              opened.push_back(url);
              return true;
          })
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", QByteArray(m_home.path().toLocal8Bit()) + "/.local/share");
        QDir().mkpath(folder());
    }
    ~ExportSandbox()
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldHome + "/.local/share");
    }
    ExportSandbox(const ExportSandbox&) = delete;
    ExportSandbox& operator=(const ExportSandbox&) = delete;

    QString folder() const { return m_home.path() + "/.local/share/tessaro"; }
    QString file() const { return folder() + "/shortcuts.html"; }
    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QByteArray& bytes) const
    {
        QFile f(file());
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    std::vector<QUrl> opened;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    DesktopServices::ScopedUrlOpener m_opener;
};
