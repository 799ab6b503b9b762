#pragma once

#include "test_doubles.h"   // StdoutCapture

// Shared helpers of the model tests: the non-ASCII folder, bitmaps made in code, standard-output capture,
// a recording kernel runner and a guard for the engine settings a test changes.

#include "mp_params.h"

#include <FreeImage.h>
#include <QString>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// "<HOME>/Bilder äöü 日本/", created on first use.
QString NonAsciiDir();

// A 24-bit bitmap whose pixel (x, y) (y counted from the top) gets colour(x, y) = 0xRRGGBB.
FIBITMAP* MakeBitmap24(int width, int height, const std::function<unsigned(int x, int y)>& colour);
// The colour 0xRRGGBB of pixel (x, y), y from the top, of a 24/32-bit bitmap.
unsigned PixelAt(FIBITMAP* bitmap, int x, int y);


// One recorded kernel run.
struct KernelRun
{
    std::string key;
    int width = 0, height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    int sbpp = 0, dbpp = 0;
    MP_Params params{};
    int progressStep = 0;
    float progressStart = 0.0f, progressSpan = 0.0f;
    bool upload = false, download = false;
    int panoramaMode = 0;    // the engine's panorama mode during the run
    int forceMode = 0;       // the engine's forced calculation mode during the run
};

// Installs a recorder as the model's kernel runner for the scope; runs change no pixels.
class KernelRecorder
{
public:
    KernelRecorder();
    ~KernelRecorder();
    std::vector<KernelRun> runs() const;
    std::vector<std::string> keys() const;
    void clear();
};

// Restores forced calculation mode, log output, panorama mode, gamma, preview size, luminance weights and
// the preview-mode flag at the end of a test.
class EngineSettingsGuard
{
public:
    EngineSettingsGuard();
    ~EngineSettingsGuard();

private:
    int m_forceMode, m_log, m_panorama;
    float m_gamma, m_previewSize, m_r, m_g, m_b;
    bool m_previewMode;
};
