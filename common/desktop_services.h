#pragma once

// The one way the program opens an address with the desktop's handler (web pages, local HTML files,
// map links).
//
// While an opener is installed (tests), openUrl hands the address to it and returns its answer: no browser
// starts. While none is installed, QDesktopServices::openUrl opens it. GUI thread only.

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

}  // namespace DesktopServices
