#include "shortcuts/html_page.h"

#include "common/desktop_services.h"
#include "common/program_version.h"
#include "common/user_paths.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QUrl>

QString ListVersionLine()
{
    // One pass of arg(): a translated name holding "%1" cannot pull the later values into itself.
    const QString version = QStringLiteral("%1 %2 -%3 %4%5")
                                .arg(QCoreApplication::translate("Program", "VERSION_NAME ZALMO"),
                                     QCoreApplication::translate("Program", "ZALMO VERSION_PRO"), QString(),
                                     ProgramVersionText(), QString());
    return "<center><p><font size=5>" + version + "</font></p></center>";
}

bool ExportHtmlPage(const QString& fileName, const QString& listText)
{
    const QString path = UserPaths::userFolder() + fileName;
    // Written beside the old export and swapped in when complete, so a failed write keeps the earlier file and
    // a shorter page never leaves the tail of a longer one behind.
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a size limit) shows here: a buffered write reports the
    // whole length and the commit would then keep a truncated page.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = ("<font face=Arial,Verdana>" + listText + "\n").toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();   // the partial copy is discarded, the earlier page stays
        return false;
    }
    if (!file.commit())
        return false;
    DesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}
