#include "program_main.h"

#include "calc_method.h"
#include "file_type_store.h"
#include "hdr_application.h"
#include "hdr_main_window.h"
#include "install_files.h"
#include "startup_steps.h"
#include "windows_registry_helper.h"

#include "common/log.h"
#include "common/program_version.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "engine/core/opencl_manager.h"
#include "foundation/gui/global_state.h"
#include "foundation/helper/system.h"
#include "foundation/runtime/runtime_state.h"
#include "project/project_controller.h"

#include <QDir>
#include <QPixmap>
#include <QSplashScreen>
#include <QSysInfo>
#include <QTimer>

#include <memory>

int TessaroMain(int& argc, char** argv)
{
    const double startTime = MP_GetTimestamp();

    // Qt takes its own options out of argc and argv here; every later step sees what remains.
    const QString key = Startup::SingleInstanceKey();
    auto application = std::make_unique<HDRApplication>(argc, argv, key);
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString firstArgument = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool initializeAndExit = firstArgument == QLatin1String("-InitializeAndExit");

    // Before anything is read from or written to the user's folders: an older version kept them in the home
    // folder. Logged once the log is open.
    const QStringList folderMoves = UserPaths::moveOldFolders();

    // At every start, before the install-time test and before a hand-over: moving the program updates it.
    InstallFiles::WriteFamilyRegistration(UserPaths::familyFolder(), QCoreApplication::applicationFilePath());

    if (argc < 2 || initializeAndExit) {
        InstallFiles::WritePluginIni(UserPaths::userFolder(), programFolder);
        InstallFiles::CopyLightroomPlugin(programFolder, Helper::GetAppDataPath());
    }
    if (initializeAndExit) {
        for (const QString& line : folderMoves) LogPrintf("%s\n", line.toUtf8().constData());
        InstallFiles::WriteLanguageIni(UserPaths::userFolder(), argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
        application.reset();
        return 0;
    }

    UserPaths::ensureUserFolder();
    Startup::CStartupLog startupLog;
    startupLog.Open(UserPaths::userFolder() + QStringLiteral("startup.log"));
    for (const QString& line : folderMoves) LogPrintf("%s\n", line.toUtf8().constData());

    LogPrintf("Programm-ID: %s\n", key.toUtf8().constData());
    LogPrintf("Programm-Version: %d.%d.%d\n", ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Build);

    // Read before the program's own folder becomes current below.
    const QString arguments = Startup::JoinArguments(argc, argv, QDir::currentPath());
    if (application->IsSecondInstance()) {
        LogPrintf("Application already running: terminating\n");
        LogPrintf("SendMessage: %s\n", arguments.toUtf8().constData());
        application->sendMessage(arguments);
        startupLog.Close();
        application.reset();
        return 0;
    }

    UserPaths::ensureUserFolder();
    // A save the previous run did not finish: its project comes back whole before anything can open it.
    CProjectController::RecoverInterruptedSaves();
    QDir::setCurrent(programFolder);
    const QString currentFolder = QDir::currentPath();

    Startup::OpenBrowserPageOnce(currentFolder + QStringLiteral("/settings/link_zalmo.ini"),
                                 UserPaths::userFolder() + QStringLiteral("oem.ini"));

    CRuntimeState* runtimeState = CRuntimeState::GetInstance();
    if (runtimeState) {
        runtimeState->InitLocale();
        QCoreApplication::installTranslator(&runtimeState->m_Translator);
    }
    LogPrintf("\n");

    Startup::SSplash splash = Startup::ShowSplash(currentFolder);

    const QString systemName = Startup::SystemName();
    LogPrintf("%s\n", systemName.toUtf8().constData());
    LogPrintf("QSysInfo::kernelVersion: %s\n", QSysInfo::kernelVersion().toUtf8().constData());

    Startup::InitialiseEngine(currentFolder);

    const SCalcMethodProbes probes = RealCalcMethodProbes(programFolder);
    const int siErrorFlag = ChooseCalculationMethod(probes);
    Startup::InstallFreeImageMessageOutput();
    PrepareKernelSettings(siErrorFlag, probes);

    LogPrintf("Argc: %d Argv: %s\n", argc, arguments.toUtf8().constData());

    CDesktopFileTypeStore fileTypes = CDesktopFileTypeStore::ForCurrentUser();
    RegisterProjectFileType(fileTypes);

    auto* window = new HDRMainWindow(siErrorFlag, arguments, systemName);
    QObject::connect(application.get(), &HDRApplication::messageAvailable, window, &HDRMainWindow::receiveMessage,
                     Qt::DirectConnection);

    // Both counted from the end of start-up: the window is built while the splash is up. The window is shown
    // first, so that closing the splash never leaves the application without a visible window.
    QTimer::singleShot(2500, window, &QWidget::show);
    QTimer::singleShot(2500, splash.pSplash, &QWidget::close);

    LogPrintf("%s\n", kStartupRule);
    LogPrintf("Starting...\n");
    startupLog.Close();

    LogPrintf("Startup-Time: %d ms\n", int(MP_GetElapsedMs(startTime)));

    const int result = application->exec();

    MP_UI_ReleaseEngine();
    CRuntimeState::Delete();
    OpenCLManager::releaseInstance();
    CGlobalState::Destroy();
    delete window;
    delete splash.pSplash;
    delete splash.pPixmap;
    application.reset();
    return result;
}
