/*
 * Connects the main window to three loading helpers and a message bridge, and forwards the
 * window's loading, history, drag-and-drop and file-dialog calls to them. The image loader is
 * built first, then a message interpreter from it, then a drop router from both, and last the
 * bridge that hands project-service messages to the interpreter. Every forwarding method except
 * the static ones dereferences these helpers, so createImageLoading must run before any of them is
 * called.
 */
#include "main_window_loading.h"

#include "hdr_main_window.h"

#include "common/log.h"
#include "common/project_services.h"
#include "model/exposure_series.h"

#include <QDragEnterEvent>
#include <QDropEvent>

MainWindowProjectBridge::MainWindowProjectBridge(HDRMainWindow* window)
{
    // The window pointer is captured raw. The interpreter pointer is checked at each message, so a
    // message arriving while it is null is dropped.
    ProjectServices::setMessageInterpreter([window](const QString& text, bool startUp) {
        if (window->m_pMessageInterpreter) window->m_pMessageInterpreter->InterpretReceivedMessage(text, startUp);
    });
}

// Installing an empty function removes the lambda, so its captured window pointer is not reached
// through the project services after the bridge is gone.
MainWindowProjectBridge::~MainWindowProjectBridge() { ProjectServices::setMessageInterpreter({}); }

void HDRMainWindow::createImageLoading()
{
    // The order is required: the interpreter is constructed from the loader, and the router from
    // both. The bridge comes last so forwarded messages find the interpreter in place.
    m_pImageLoading = std::make_unique<CImageLoading>();
    m_pMessageInterpreter = std::make_unique<CMessageInterpreter>(*m_pImageLoading);
    m_pDropRouting = std::make_unique<CDropRouting>(*m_pImageLoading, *m_pMessageInterpreter);
    m_pProjectBridge = std::make_unique<MainWindowProjectBridge>(this);
}

void HDRMainWindow::loadImage(QString FilePath, bool bForceNewProject)
{
    m_pImageLoading->loadImage(FilePath, bForceNewProject);
}

void HDRMainWindow::loadImageFromAction(QString FilePath, bool bForceNewProject)
{
    m_pImageLoading->loadImageFromAction(FilePath, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitude(QStringList FilePaths, bool bForceNewProject)
{
    m_pImageLoading->loadExposureLatitude(FilePaths, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitudeFromAction(QStringList FilePaths, bool bForceNewProject)
{
    m_pImageLoading->loadExposureLatitudeFromAction(FilePaths, bForceNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject)
{
    m_pImageLoading->loadExposureLatitudeVecSExp(vSExp, bForceNewProject);
}

void HDRMainWindow::historyShow() { m_pDropRouting->historyShow(); }

void HDRMainWindow::loadHistoryEntry(QString path) { m_pDropRouting->loadHistoryEntry(path); }

// This is a static call, so it needs no router object, unlike dropEvent, which uses
// m_pDropRouting.
void HDRMainWindow::dragEnterEvent(QDragEnterEvent* event) { CDropRouting::dragEnterEvent(event); }

void HDRMainWindow::dropEvent(QDropEvent* event) { m_pDropRouting->dropEvent(event); }

// Static loader call with no loader instance; the loader's int result is returned unchanged.
int HDRMainWindow::LoadImageWithProgress(QString path, int width, int height, quint16* rgb48, int* pWidth,
                                         int* pHeight, bool bShowProgress)
{
    return CImageLoading::LoadImageWithProgress(path, width, height, rgb48, pWidth, pHeight, bShowProgress);
}

int HDRMainWindow::LoadGreyImageWithProgress(QString path, int width, int height, quint16* grey)
{
    return CImageLoading::LoadGreyImageWithProgress(path, width, height, grey);
}

QString HDRMainWindow::getOpenImageFileName() { return m_pImageLoading->getOpenImageFileName(); }

QString HDRMainWindow::LoadCurveFileDialog() { return m_pImageLoading->LoadCurveFileDialog(); }

QString HDRMainWindow::SaveCurveFileDialog() { return m_pImageLoading->SaveCurveFileDialog(); }
