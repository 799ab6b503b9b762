/*
 * Routes address opening and detached program starts through process-wide replaceable hooks,
 * falling back to QDesktopServices and QProcess while no hook is installed. The scoped classes
 * move the current hook aside, install theirs, and put the saved one back on destruction, so
 * nested scopes must end in reverse order of creation.
 */
#include "desktop_services.h"

#include <QDesktopServices>
#include <QProcess>

#include <utility>

namespace DesktopServices {

namespace {
// A function-local static exists on first use whatever the static initialisation order, and holds
// an empty function until something installs an opener.
UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

ProcessStarter& installedStarter()
{
    static ProcessStarter starter;
    return starter;
}
}  // namespace

bool startDetached(const QString& program, const QStringList& arguments)
{
    if (const ProcessStarter starter = installedStarter())
        return starter(program, arguments);
    // Only reached without a starter: an empty program returns false before QProcess sees it.
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

ScopedProcessStarter::ScopedProcessStarter(ProcessStarter starter) : m_previous(std::move(installedStarter()))
{
    installedStarter() = std::move(starter);
}

// Reinstates whatever was installed at construction, even if another hook was set meanwhile.
ScopedProcessStarter::~ScopedProcessStarter() { installedStarter() = std::move(m_previous); }

bool openUrl(const QUrl& url)
{
    // Copy before calling: an opener may replace itself while it runs.
    if (const UrlOpener opener = installedOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }

ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener) : m_previous(std::move(installedOpener()))
{
    installedOpener() = std::move(opener);
}

ScopedUrlOpener::~ScopedUrlOpener() { installedOpener() = std::move(m_previous); }

}  // namespace DesktopServices
