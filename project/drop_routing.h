#pragma once

// The other two ways into the program: a file or folder dropped on the main window is opened by its kind
// (project, add-on package, hand-over file, folder of images, image), and an entry picked in the history
// browser is reopened from its entry file. The main window forwards its drag and drop handlers and its
// history slots to one CDropRouting. GUI thread only.

#include <QList>
#include <QString>
#include <QUrl>

class CImageLoading;
class CMessageInterpreter;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;

class CDropRouting
{
public:
    // loading and interpreter are not owned and must outlive the routing.
    CDropRouting(CImageLoading& loading, CMessageInterpreter& interpreter);

    // Accepts the proposed action when the dragged data holds URLs; anything else stays refused.
    static void dragEnterEvent(QDragEnterEvent* event);
    // Notice 1 in filter mode; otherwise accepts a drop with URLs and opens its one URL (more than one gets
    // a warning and opens nothing).
    void dropEvent(QDropEvent* event);
    // The part of a drop after its checks: opens urls as dropEvent does.
    void openDroppedUrls(const QList<QUrl>& urls);
    // Opens one dropped local path by its kind, the first that fits of: project file, ".onaddon",
    // ".lif", existing folder, anything else as an image. The ending tests are case-sensitive.
    void openDroppedPath(const QString& path);

    // Shows the history browser and reopens the entry the user chose (notice 3 in filter mode).
    void historyShow();
    // Reopens the history entry file at path; history recording is off meanwhile, so the reopened entry is
    // not recorded again.
    void loadHistoryEntry(const QString& path);

private:
    CImageLoading& m_Loading;
    CMessageInterpreter& m_Interpreter;
};
