#pragma once

// A read-only text browser without context menu whose links open outside, with the desktop's handler,
// and never inside the browser. Only "http" and "https" addresses are handed on; a link of any other kind
// (a file, a program, a script) does nothing. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

class OutsideLinkBrowser : public _QTextBrowser
{
    Q_OBJECT

public:
    explicit OutsideLinkBrowser(QWidget* parent = nullptr);

    // True for the addresses the program ever opens: absolute "http" or "https" addresses.
    static bool IsWebAddress(const QUrl& url);

private slots:
    void openOutside(const QUrl& url);
};
