#pragma once

// What the program's list windows (shortcuts, supported cameras) share: the version line under their
// title, and the export of what they show as an HTML page in the per-user folder.

#include <QString>

// The centred version line of a list page: program name, edition, " - " and the version text.
QString ListVersionLine();

// Writes "<font face=Arial,Verdana>" + listText + "\n" (UTF-8) as fileName into the per-user folder and opens
// it through DesktopServices::openUrl. The file replaces an earlier one only once it is completely written:
// when writing fails (no folder, no room, no right) the earlier page stays and nothing is opened. The folder
// is not created here. Returns whether the file was written; whether the desktop opened it is not reported.
bool ExportHtmlPage(const QString& fileName, const QString& listText);
