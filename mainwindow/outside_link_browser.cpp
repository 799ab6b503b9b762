/*
 * Shows text whose clicked links go to the desktop's handler, and then only for absolute http or
 * https addresses with a host; the browser itself never navigates.
 */
#include "outside_link_browser.h"

#include "common/desktop_services.h"

OutsideLinkBrowser::OutsideLinkBrowser(QWidget* parent) : _QTextBrowser(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The browser itself follows no link: its text stays what the window put there.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &OutsideLinkBrowser::openOutside);
}

bool OutsideLinkBrowser::IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A relative link, or one such as "https:" with no host, is refused.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void OutsideLinkBrowser::openOutside(const QUrl& url)
{
    if (IsWebAddress(url)) DesktopServices::openUrl(url);
}
