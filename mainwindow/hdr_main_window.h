#pragma once

// The program's one main window: the hub every other window reaches through g_pMainWindow.
//
// This is its first stage: the members every later part relies on (the per-user and home folders, the
// system name, the OpenCL version text, the start time, the hand-over start mode), the hand-over of the
// command line and of a second start's message to the project half, and the project save the fatal-error
// barrier uses. GUI thread only.

#include <QMainWindow>
#include <QString>

class HDRMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // siErrorFlag: the OpenCL start-up state (0 on the GPU, -1 or -2 without), kept, not used here.
    // arguments: the program's arguments joined with single blanks, interpreted at the end of construction.
    // systemName: the operating system's name as start-up determined it.
    HDRMainWindow(int siErrorFlag, QString arguments, QString systemName);
    ~HDRMainWindow() override;

    // The per-user folder with its trailing "/": <home>/Tessaro Ondrel/.
    QString GetDataFolder() const { return m_sDataFolder; }
    QString GetHomeFolder() const { return m_sHomeFolder; }
    QString GetOSName() const { return m_sSystemName; }
    QString GetOpenCLVersion() const { return m_sOpenCLVersion; }
    void setOpenCLVersion(const QString& version) { m_sOpenCLVersion = version; }
    // UTC seconds since 1970 when the window was constructed.
    quint32 GetStartTime() const { return m_uStartTime; }
    // True when the program was started by the host filter plug-in (hand-over type "FILTER").
    bool IsFilterMode() const { return m_sPluginType == QLatin1String("FILTER"); }

    // Interprets text as a command line (startUp) or a second start's message, through the project half.
    void InterpretReceivedMessage(const QString& message, bool startUp);
    // Saves the open project to path through the project half; false when none is open.
    bool saveProjectTo(const QString& path);

public slots:
    // A second start's command line: logs it and interprets it.
    void receiveMessage(QString message);

private:
    int m_iErrorFlag = 0;   // the OpenCL start-up state, kept for the window's later parts
    QString m_sSystemName;
    QString m_sOpenCLVersion;
    quint32 m_uStartTime = 0;
    QString m_sDataFolder;
    QString m_sHomeFolder;
    QString m_sPluginType;
};

// The one main window; null until its construction begins.
extern HDRMainWindow* g_pMainWindow;
