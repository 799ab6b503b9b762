#include "desktop_services.h"

#include <QDesktopServices>

#include <utility>

namespace DesktopServices {

namespace {
UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}
}  // namespace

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
