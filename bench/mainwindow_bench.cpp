// Constructing and destroying the main window offscreen, with every dock and tool window that exists, in a
// fresh home folder and the program's folder (its shipped settings). The window logs one line per
// construction step; the last iteration's lines are reported as counters in milliseconds, and "own_share"
// is the part of the total spent in the window's own steps (links, statistics, commands with menus and tool
// bars, shortcuts) rather than in the constructors of docks and tool windows and in the style service;
// "widgets" is the number of widgets the construction created.
// Target: own_share below 0.10.

#include "widget_bench_support.h"
#include "hdr_main_window.h"
#include "startup_steps.h"

#include "addons/addon_table.h"
#include "common/message_answer_hook.h"
#include "rawmodule/dialog/raw_module.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

void SetUp()
{
    static const bool once = [] {
        static QTemporaryDir home;   // lives for the whole program
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        tessaro_bench::ensureApplication("mainwindow_bench");
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        Startup::InitialiseEngine(QCoreApplication::applicationDirPath());
        // No question of the window may wait for a person.
        MessageAnswerHook::set([](const MessageBoxRequest&) { return QMessageBox::NoButton; });
        return true;
    }();
    (void)once;
}

// Runs construct-and-destroy with the standard output going to a file, and returns the logged step times.
// widgets receives the number of widgets the construction created.
std::map<std::string, double> ConstructLogged(const QString& logFile, double* widgets)
{
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    if (!std::freopen(logFile.toLocal8Bit().constData(), "w", stdout)) return {};
    {
        const qsizetype before = QApplication::allWidgets().size();
        HDRMainWindow window(0, QString(), QStringLiteral("Bench OS"));
        *widgets = double(QApplication::allWidgets().size() - before);
    }
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);

    std::map<std::string, double> steps;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly)) return steps;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int at = line.indexOf(" ms - ");
        if (at <= 0) continue;
        bool number = false;
        const int ms = line.left(at).toInt(&number);
        if (number) steps[line.mid(at + 6).toStdString()] += ms;
    }
    return steps;
}

void BM_MainWindowConstruction(benchmark::State& state)
{
    SetUp();
    QTemporaryDir logs;
    const QString logFile = logs.path() + QStringLiteral("/steps.log");
    std::map<std::string, double> steps;
    double widgets = 0.0;
    for (auto _ : state) steps = ConstructLogged(logFile, &widgets);

    static const char* const kOwnSteps[] = {"LoadAllOndrelSeriesIniInformation", "LoadAllLinkIniInformation",
                                            "AddonLoadAllInformation", "Create m_pHDRStatistic",
                                            "createToolBars", "createShortCuts"};
    double own = 0.0;
    for (const char* step : kOwnSteps) own += steps[step];
    const double total = steps["MainWindow Init"];
    for (const auto& [name, ms] : steps) state.counters[name] = ms;
    state.counters["own_share"] = total > 0.0 ? own / total : 0.0;
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_MainWindowConstruction)->Unit(benchmark::kMillisecond)->Iterations(3);

// The RAW adjustment window's first opening: the dialog's data, then its columns and panels.
void BM_RawModuleFirstOpen(benchmark::State& state)
{
    SetUp();
    for (auto _ : state) {
        CRawModule dialog(nullptr);
        dialog.EnsurePanels();
        benchmark::DoNotOptimize(dialog.Controls());
    }
}
BENCHMARK(BM_RawModuleFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
// The add-on part of every start: the cleanup and the loading over a user folder with 128 add-ons of 100
// listed files each (range 1), and over one without an "Addons/" folder (range 0, the common case).
// Targets: under 50 ms with the add-ons, under 1 ms without.
void BM_AddonStartup(benchmark::State& state)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/");
    if (state.range(0) == 1) {
        const QString addons = data + QStringLiteral("Addons/");
        QDir().mkpath(addons + QStringLiteral("textures"));
        QDir().mkpath(addons + QStringLiteral("xml"));
        for (int a = 0; a < 128; ++a) {
            const QString package = QStringLiteral("p%1").arg(a, 3, 10, QLatin1Char('0'));
            QFile descriptor(addons + package + QStringLiteral(".onaddon"));
            if (!descriptor.open(QIODevice::WriteOnly)) return;
            descriptor.write("[Addon]\nname=" + package.toUtf8() + "\nfamily=2\nmajorversion=1\nminorversion=0\n"
                             "buildversion=0\nppxml=" + package.toUtf8() + ".xml\n");
            QByteArray list = "Amount=100\n";
            for (int k = 0; k < 100; ++k) {
                const QString file = addons + QStringLiteral("textures/%1_%2.dat").arg(package).arg(k);
                QFile texture(file);
                if (!texture.open(QIODevice::WriteOnly)) return;
                texture.write("texture");
                const QByteArray n = QByteArray::number(k);
                list += "name" + n + "=" + file.toUtf8() + "\nsize" + n + "=7\nremove" + n + "=true\nchecksize" + n +
                        "=true\n";
            }
            QFile fileList(addons + package + QStringLiteral(".ini"));
            if (!fileList.open(QIODevice::WriteOnly)) return;
            fileList.write(list);
        }
    }
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    if (!std::freopen("/dev/null", "w", stdout)) return;
    CAddonTable table;
    for (auto _ : state) {
        CAddonFileLists lists;
        CleanupAddonFiles(data, &lists);
        table.load(data, &lists);
        benchmark::DoNotOptimize(table.isActive(127));
    }
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    state.counters["active"] = table.isActive(127) ? 1.0 : 0.0;
}
BENCHMARK(BM_AddonStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
