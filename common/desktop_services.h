#pragma once

// The one way the program opens an address with the desktop's handler (web pages, local HTML files,
// map links).
//
// While an opener is installed (tests), openUrl hands the address to it and returns its answer: no browser
// starts. While none is installed, QDesktopServices::openUrl opens it. GUI thread only.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace DesktopServices {

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens url through the installed opener or the desktop; true when the opener or the desktop accepted it.
bool openUrl(const QUrl& url);

// Installs the process-wide opener; an empty function removes it.
void setUrlOpener(UrlOpener opener);

// Installs an opener for the lifetime of the object and puts the previous one back afterwards.
class ScopedUrlOpener
{
public:
    explicit ScopedUrlOpener(UrlOpener opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

private:
    UrlOpener m_previous;
};

// Starting another program (external editors, family products). The program and its arguments go to
// QProcess::startDetached as a list, never through a shell, so no path or name can change what runs.
// While a starter is installed (tests) it receives program and arguments instead and its answer is
// returned. True when the start was accepted.
using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

bool startDetached(const QString& program, const QStringList& arguments);

// Installs a starter for the lifetime of the object and puts the previous one back afterwards.
class ScopedProcessStarter
{
public:
    explicit ScopedProcessStarter(ProcessStarter starter);
    ~ScopedProcessStarter();
    ScopedProcessStarter(const ScopedProcessStarter&) = delete;
    ScopedProcessStarter& operator=(const ScopedProcessStarter&) = delete;

private:
    ProcessStarter m_previous;
};

}  // namespace DesktopServices
