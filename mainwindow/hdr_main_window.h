#pragma once

// The program's one main window: the hub every other window reaches through g_pMainWindow.
//
// This is its first stage: the members every later part relies on (the per-user and home folders, the
// system name, the OpenCL version text, the start time, the hand-over start mode), the hand-over of the
// command line and of a second start's message to the project half, and the project save the fatal-error
// barrier uses. GUI thread only.

#include <QMainWindow>
#include <QString>

class FileDownloader;
class HDRAboutWindow;
class HDRTMStyleWindow;
class HDRWelcomeWindow;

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

    // The homepage text (the translation of "HomepageURL ZALMO PRO"): shown by the about window and
    // written under images by the web export.
    QString GetCaptionText() const { return m_sHomepageCode; }

    // Reads settings/link_zalmo.ini of the current folder (order link, caption) and sets the homepage and
    // order page codes.
    void LoadAllLinkIniInformation();

    // Shows the update text in a box when there is one; without one, shows the "current version" box when
    // showCurrent is set and nothing otherwise.
    void showUpdateInformation(bool showCurrent);

    // The product key of the version file and the statistics request: product name, blank, edition.
    static QString ProductKey();

    QString versionText() const { return m_sVersionText; }
    QString updateText() const { return m_sUpdateText; }
    QString newsText() const { return m_sNewsText; }
    QString startPage() const { return m_sStartPage; }
    QString orderLinkText() const { return m_sOrderLinkText; }
    QString captionText() const { return m_sCaptionText; }
    QString homepageCode() const { return m_sHomepageCode; }
    QString orderpageCode() const { return m_sOrderpageCode; }
    // The transfer server's address as read at construction; empty: no download is made.
    QString transferServer() const { return m_sTransferServer; }

    HDRWelcomeWindow* welcomeWindow() const { return m_pWelcomeWindow; }
    HDRAboutWindow* aboutWindow() const { return m_pAboutWindow; }
    HDRTMStyleWindow* tmStyleWindow() const { return m_pTMStyleWindow; }
    FileDownloader* welcomeDownloader() const { return m_pWelcomeDownloader; }
    FileDownloader* versionDownloader() const { return m_pVersionDownloader; }
    FileDownloader* statDownloader() const { return m_pStatDownloader; }

    // The engine timestamp (MP_GetTimestamp) taken when the construction was done; the download slots
    // ignore answers that come more than 2000 ms after it. Tests move it back to play a late answer.
    double initDoneTime() const { return m_fInitDoneTime; }
    void setInitDoneTime(double timestamp) { m_fInitDoneTime = timestamp; }

public slots:
    // A second start's command line: logs it and interprets it.
    void receiveMessage(QString message);

    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void getDownloadedStatText();

private:
    // The start page from the translations and the links file, the welcome download and the welcome window.
    void createStartScreen();
    void startVersionAndStatDownloads();
    // A downloader for path on the transfer server, or null without a server.
    FileDownloader* StartDownload(const QString& path, bool logged);
    bool InitTimeExceeded() const;
    void EvaluateVersionFile(const QString& file);


    int m_iErrorFlag = 0;   // the OpenCL start-up state, kept for the window's later parts
    QString m_sSystemName;
    QString m_sOpenCLVersion;
    quint32 m_uStartTime = 0;
    QString m_sDataFolder;
    QString m_sHomeFolder;
    QString m_sPluginType;

    QString m_sTransferServer;
    QString m_sOrderLinkText;
    QString m_sCaptionText;
    QString m_sHomepageCode;
    QString m_sOrderpageCode;
    QString m_sStartPage;
    QString m_sVersionText;
    QString m_sUpdateText;
    QString m_sNewsText;
    double m_fInitDoneTime = 0.0;

    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRTMStyleWindow* m_pTMStyleWindow = nullptr;
    FileDownloader* m_pWelcomeDownloader = nullptr;
    FileDownloader* m_pVersionDownloader = nullptr;
    FileDownloader* m_pStatDownloader = nullptr;
};

// The one main window; null until its construction begins.
extern HDRMainWindow* g_pMainWindow;
