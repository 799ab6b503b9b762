/*
 * Test helpers for the model: a folder path with non-ASCII characters, 24-bit FreeImage bitmaps
 * written and read with y counted from the top, a kernel runner that records each call into one
 * mutex-guarded list instead of computing, and a guard that snapshots engine settings and writes
 * them back. Recorded runs arrive only while a KernelRecorder is alive, since its constructor
 * installs RecordRun and its destructor removes it.
 */
#include "model_test_fixture.h"

#include "exposure.h"

#include "common/runtime_state.h"
#include "mp_state.h"

#include <QDir>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <fcntl.h>

QString NonAsciiDir()
{
    // mkpath creates missing parents and also succeeds when the folder already exists, so every
    // call returns the same usable path.
    const QString dir = QDir::homePath() + QString::fromUtf8("/Bilder äöü 日本/");
    QDir().mkpath(dir);
    return dir;
}

FIBITMAP* MakeBitmap24(int width, int height, const std::function<unsigned(int, int)>& colour)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned c = colour(x, y);
            line[3 * x + FI_RGBA_RED] = BYTE(c >> 16);
            line[3 * x + FI_RGBA_GREEN] = BYTE(c >> 8);
            line[3 * x + FI_RGBA_BLUE] = BYTE(c);
        }
    }
    return bitmap;
}

unsigned PixelAt(FIBITMAP* bitmap, int x, int y)
{
    const int h = int(FreeImage_GetHeight(bitmap));
    // Bytes per pixel come from the bitmap, 3 or 4, so the same addressing reads 24- and 32-bit
    // images.
    const int bpp = int(FreeImage_GetBPP(bitmap)) / 8;
    const BYTE* p = FreeImage_GetScanLine(bitmap, h - 1 - y) + x * bpp;
    return (unsigned(p[FI_RGBA_RED]) << 16) | (unsigned(p[FI_RGBA_GREEN]) << 8) | unsigned(p[FI_RGBA_BLUE]);
}


namespace {

std::mutex g_runsMutex;
std::vector<KernelRun> g_runs;

int RecordRun(const char* key, int width, int height, unsigned short* source, unsigned short* destination, int sbpp,
              int dbpp, MP_Params* params, int step, float start, float span, bool upload, bool download)
{
    KernelRun run;
    run.key = key;
    run.width = width;
    run.height = height;
    run.source = source;
    run.destination = destination;
    run.sbpp = sbpp;
    run.dbpp = dbpp;
    // A null params pointer leaves the run's params value-initialised.
    if (params) run.params = *params;
    run.progressStep = step;
    run.progressStart = start;
    run.progressSpan = span;
    run.upload = upload;
    run.download = download;
    // Sampled at call time, so tests see the modes the chain had set during the run.
    run.panoramaMode = MP_UI_GetPanoramaMode();
    run.forceMode = MP_UI_GetCalcForceMode();
    std::lock_guard<std::mutex> lock(g_runsMutex);
    g_runs.push_back(run);
    return 0;
}

}  // namespace

KernelRecorder::KernelRecorder()
{
    std::lock_guard<std::mutex> lock(g_runsMutex);
    g_runs.clear();
    // All recorders share this list and the one runner slot: a second recorder wipes the first's
    // runs, and either destructor unhooks the runner.
    SetModelKernelRunnerForTest(RecordRun);
}

KernelRecorder::~KernelRecorder() { SetModelKernelRunnerForTest(nullptr); }

std::vector<KernelRun> KernelRecorder::runs() const
{
    std::lock_guard<std::mutex> lock(g_runsMutex);
    return g_runs;
}

void KernelRecorder::clear()
{
    std::lock_guard<std::mutex> lock(g_runsMutex);
    g_runs.clear();
}

std::vector<std::string> KernelRecorder::keys() const
{
    std::vector<std::string> keys;
    // runs() returns a snapshot, so the lock is not held while the keys are collected.
    for (const KernelRun& r : runs()) keys.push_back(r.key);
    return keys;
}

EngineSettingsGuard::EngineSettingsGuard()
    : m_forceMode(MP_UI_GetCalcForceMode()), m_log(MP_UI_GetLogOutput()), m_panorama(MP_UI_GetPanoramaMode()),
      m_gamma(MP_UI_GetGamma()), m_previewSize(MP_UI_GetPreviewSize()), m_previewMode(RuntimeState::IsPreviewMode())
{
    MP_UI_GetLuminanceWeights(&m_r, &m_g, &m_b);
}

EngineSettingsGuard::~EngineSettingsGuard()
{
    MP_UI_SetCalcForceMode(m_forceMode);
    MP_UI_SetLogOutput(m_log);
    MP_UI_SetPanoramaMode(m_panorama);
    MP_UI_SetGamma(m_gamma);
    MP_UI_SetPreviewSize(m_previewSize);
    MP_UI_SetLuminanceWeights(m_r, m_g, m_b);
    RuntimeState::SetPreviewMode(m_previewMode);
}
