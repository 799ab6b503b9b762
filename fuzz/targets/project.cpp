// A project file with its data folder, opened by the real main window (built once, hidden) as the user opens
// one: every participant loads its part, the result is calculated and the undo points are restored; then
// the project is reset for the next input. Nothing may be written outside the input's folder, which is also
// the user folder of this input (undo points, history and logs land there).
//
// Input: a bundle whose main entry is the project file (written under its own name) and whose other entries
// are the files of its data folder ("<name>.tessarodata/CMap0000.dat", ...); or, when the input is no
// bundle, the project file alone beside an empty data folder. An entry named ".uncompressed" (anywhere) reads
// the data files as stored without compression.

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"
#include "tree_oracle.h"

#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "hdr_main_window.h"
#include "hdr_statistic.h"
#include "project_controller.h"
#include "texture_keeping.h"

#include "mp_alloc_requests.h"
#include "mp_state.h"

#include <QCoreApplication>
#include <QDir>


namespace {

// Never destroyed in a fuzz program (its application object lives to the end of the process); the replay
// program destroys it with its application object.
HDRMainWindow* g_window = nullptr;

// The data files' storage is the program's setting, not the project's: an entry of this name in the bundle
// reads the input with compression switched off, as a user with that option would.
constexpr char kUncompressedMarker[] = ".uncompressed";

// The engine settings a project changes while it loads, put back after each input.
struct EngineState
{
    float scaling = MP_UI_GetPreviewScalingFactor();
    int panorama = MP_UI_GetPanoramaSource();
    int compression = MP_UI_GetCompressionEnabled();
    int level = MP_UI_GetCompressionLevel();
    ~EngineState()
    {
        MP_UI_SetPreviewScalingFactor(scaling);
        MP_UI_SetPanoramaSource(panorama);
        MP_UI_SetCompressionEnabled(compression);
        MP_UI_SetCompressionLevel(level);
        MP_UI_SetCalcForceMode(1);
    }
};

}  // namespace

void FuzzInit_project()
{
    FuzzEnsureEngine();
    // The window reads the program's own files (presets, styles) from the current folder, as the program does
    // from its installation folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    g_window = new HDRMainWindow(0, QString(), QStringLiteral("Fuzz"));
    qAddPostRoutine([] {
        delete g_window;
        g_window = nullptr;
    });
    // Every opening would load the program's whole texture set again (most of an opening's time): loaded
    // once here, kept across the resets.
    KeepSystemTexturesAcrossResetsForTest(true);
    g_window->loadSystemTexturesOnce();
    MP_UI_SetSavePrompt(0);   // the reset between inputs asks nothing
    MP_UI_SetCalcForceMode(1);
}

int FuzzTarget_project(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzTreeBefore();
    QString folder;
    MP_TestResetLargestRequest();
    {
        EngineState engine;
        FuzzInputFolder in;
        folder = in.path();
        FuzzUserFolderScope user(in.path() + QStringLiteral("/user"));
        QString project;
        if (const auto bundle = ParseFuzzBundle(data, size)) {
            project = in.write(QStringLiteral("p/") + (*bundle)[0].name, (*bundle)[0].data);
            for (size_t i = 1; i < bundle->size(); ++i) {
                in.write(QStringLiteral("p/") + (*bundle)[i].name, (*bundle)[i].data);
                if ((*bundle)[i].name.endsWith(QLatin1String(kUncompressedMarker))) MP_UI_SetCompressionEnabled(0);
            }
        } else {
            project = in.write(QStringLiteral("p/fuzz.tessaroProject"), data, size);
            QDir().mkpath(in.path() + QStringLiteral("/p/fuzz.tessarodata"));
        }
        // The usage counters the window keeps are saved on every count: into this input's user folder too.
        auto* statistic = dynamic_cast<HDRStatistic*>(StatisticsServices::instance());
        const QString counters = statistic ? statistic->folder() : QString();
        if (statistic) statistic->SetFolder(UserPaths::userFolder());
        CProjectController* controller = g_window->projectController();
        controller->openProject(project);
        controller->resetProject();
        if (statistic) statistic->SetFolder(counters);
    }
    FuzzCheckTreeUnchanged("project", before, folder);
    // A file may only make the engine ask for what its data can hold: compressed data inflates at most about
    // a thousandfold, the calculation takes a few times the image, and the series keeps one reserve block.
    const std::size_t allowed = (std::size_t(128) << 20) + 4200 * size;
    if (MP_TestLargestRequest() > allowed)
        FuzzFail("project", QStringLiteral("an input of %1 bytes made the engine ask for %2 bytes at once")
                                .arg(size).arg(MP_TestLargestRequest()));
    return 0;
}
