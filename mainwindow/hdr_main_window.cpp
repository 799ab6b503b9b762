#include "hdr_main_window.h"

#include "common/log.h"
#include "common/project_services.h"
#include "engine/core/opencl_manager.h"

#include <QDateTime>
#include <QDir>

HDRMainWindow* g_pMainWindow = nullptr;

HDRMainWindow::HDRMainWindow(int siErrorFlag, QString arguments, QString systemName)
    : QMainWindow(nullptr, Qt::WindowFlags()), m_iErrorFlag(siErrorFlag)
{
    m_sSystemName = systemName;
    m_sOpenCLVersion = OpenCLManager::getInstance()->getOpenCLVersion();
    m_uStartTime = quint32(QDateTime::currentSecsSinceEpoch());
    // Set before any dock or window exists, so their constructors can already reach the main window.
    g_pMainWindow = this;

    m_sDataFolder = QDir::homePath() + QStringLiteral("/Tessaro Ondrel/");
    m_sHomeFolder = QDir::homePath();

    // Until the window's own layout is built, a plain window of a usable size.
    resize(1024, 700);

    InterpretReceivedMessage(arguments, true);
}

HDRMainWindow::~HDRMainWindow()
{
    // An exception during the application's own teardown must not reach a window that is gone.
    if (g_pMainWindow == this)
        g_pMainWindow = nullptr;
}

void HDRMainWindow::InterpretReceivedMessage(const QString& message, bool startUp)
{
    if (ProjectServices* project = ProjectServices::instance())
        project->interpretReceivedMessage(message, startUp);
}

bool HDRMainWindow::saveProjectTo(const QString& path)
{
    ProjectServices* project = ProjectServices::instance();
    return project && project->saveProjectTo(path);
}

void HDRMainWindow::receiveMessage(QString message)
{
    LogPrintf("Message received: %s\n", message.toUtf8().constData());
    InterpretReceivedMessage(message, false);
}
