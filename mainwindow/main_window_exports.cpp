// The main window's history store and browser, clipboard copy, print, movie, exposure layers and depth-map
// and mask saving: each forwards to the project area, which reaches the window back through its seams.

#include "hdr_main_window.h"

#include "foundation/gui/cursors.h"
#include "project/export/movie_export.h"
#include "project/export/result_exports.h"
#include "project/history/history_store.h"
#include "project/history/history_view.h"

#include <QAction>

// Builds the history browser as a child of the window, so Qt deletes it together with the window.
// It starts hidden, and its object name lets it be found by that name.
void HDRMainWindow::createHistoryWindow()
{
    m_pHistoryView = new HDRHistoryView(this);
    m_pHistoryView->setObjectName(QStringLiteral("history_window"));
    m_pHistoryView->hide();
}

// Looks the action up by its member name, since the actions carry no object names. An unknown name
// yields null, which reads as disabled instead of failing.
bool HDRMainWindow::isActionEnabled(const QString& memberName) const
{
    const QAction* act = action(memberName);
    return act && act->isEnabled();
}

// The history accessors below keep no state of their own. Each passes its argument unchanged to
// the static CHistoryStore call of the same name, so the window and the store give the same
// answers.
QString HDRMainWindow::GetHistoryFolder() const { return CHistoryStore::GetHistoryFolder(); }
int HDRMainWindow::GetHistoryIndex() const { return CHistoryStore::GetHistoryIndex(); }
void HDRMainWindow::SetHistoryIndex(int n) { CHistoryStore::SetHistoryIndex(n); }
bool HDRMainWindow::IsHistoryProject(int n) const { return CHistoryStore::IsHistoryProject(n); }
bool HDRMainWindow::IsValidHistoryFile(const QString& entryPath) const
{
    return CHistoryStore::IsValidHistoryFile(entryPath);
}
bool HDRMainWindow::IsValidHistoryEntry(int n) const { return CHistoryStore::IsValidHistoryEntry(n); }
QString HDRMainWindow::GetHistoryDateTime(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryDateTime(entryPath);
}
int HDRMainWindow::GetHistoryImageCount(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryImageCount(entryPath);
}
int HDRMainWindow::GetHistoryDayNumber(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryDayNumber(entryPath);
}
QString HDRMainWindow::GetHistoryCameraData(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryCameraData(entryPath);
}
int HDRMainWindow::GetHistoryWidth(const QString& entryPath) const { return CHistoryStore::GetHistoryWidth(entryPath); }
int HDRMainWindow::GetHistoryHeight(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryHeight(entryPath);
}
QString HDRMainWindow::GetHistoryProjectPath(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryProjectPath(entryPath);
}
QStringList HDRMainWindow::GetHistoryImagePaths(const QString& entryPath) const
{
    return CHistoryStore::GetHistoryImagePaths(entryPath);
}
void HDRMainWindow::RemoveHistoryDuplicates(int n) { CHistoryStore::RemoveHistoryDuplicates(n); }
void HDRMainWindow::CleanupHistoryEntries() { CHistoryStore::CleanupHistoryEntries(); }
// Both list pointers and all three flags go through as given. Which lists get filled, and whether
// progress is shown, is left to the store.
void HDRMainWindow::CreateHistoryLists(QStringList* projectList, QStringList* imageList, bool includeProjectEntries,
                                       bool includeImageEntries, bool showProgress)
{
    CHistoryStore::CreateHistoryLists(projectList, imageList, includeProjectEntries, includeImageEntries,
                                      showProgress);
}
void HDRMainWindow::ClearHistory() { CHistoryStore::ClearHistory(); }
void HDRMainWindow::WriteHistoryEntry(bool isProject) { CHistoryStore::WriteHistoryEntry(isProject); }

// Clipboard, print, movie, depth-map and mask output also forward to static calls that receive no
// window argument.
void HDRMainWindow::clipboardResultImage() { CResultExports::clipboardResultImage(); }
void HDRMainWindow::printResultImage() { CResultExports::printResultImage(); }
void HDRMainWindow::exportVideo(SAnimationExport request) { CMovieExport::exportVideo(request); }
void HDRMainWindow::SaveDepthMapImage() { CResultExports::SaveDepthMapImage(); }
// The mask buffer is passed on as it is. This method neither copies nor frees it.
void HDRMainWindow::SaveMaskImage(int width, int height, const quint16* mask)
{
    CResultExports::SaveMaskImage(width, height, mask);
}
// The lower-case name is a second entry point that routes through SaveMaskImage, so both spellings
// reach the same export.
void HDRMainWindow::saveMaskImage(int width, int height, const quint16* mask) { SaveMaskImage(width, height, mask); }
// The pixel, weight and offset pointers go through untouched, with their dimensions, index and
// master path, to the export that writes the layer.
void HDRMainWindow::writeExposureImage(QString path, const quint16* rgb48, const quint16* weight,
                                       const qint16* weightOffset, int width, int height, int index,
                                       QString masterPath)
{
    CResultExports::writeExposureImage(path, rgb48, weight, weightOffset, width, height, index, masterPath);
}
