// The links file as the program reads it at start: the browser page opened at most twice (the desktop opener
// replaced by a recorder, the counter kept in a fresh file of the input's folder), and the texts the main
// window takes from it.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "common/desktop_services.h"
#include "startup_steps.h"

#include <QUrl>


namespace {

int g_opened = 0;

}  // namespace

void FuzzInit_links()
{
    DesktopServices::setUrlOpener([](const QUrl&) {
        ++g_opened;
        return true;
    });
}

int FuzzTarget_links(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString links = in.write(QStringLiteral("link_zalmo.ini"), data, size);
    const QString oem = in.path() + QStringLiteral("/oem.ini");
    g_opened = 0;
    for (int start = 0; start < 3; ++start) Startup::OpenBrowserPageOnce(links, oem);
    if (g_opened > 2) FuzzFail("links", QStringLiteral("the browser page opened %1 times").arg(g_opened));
    Startup::ReadLinkFile(links);
    return 0;
}
