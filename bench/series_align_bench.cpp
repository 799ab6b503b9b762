// The series alignment of three 3000 x 2000 images (the master, a copy shifted by 12, -7 pixels and one turned
// by 1.5 degrees), shift and rotate searches, one pass, quality preset 1. The searches dominate; the run's own
// work (re-exposing the master there and back, the class bitmap, messages, bookkeeping) should stay below 5 %
// of it. Counters, per call: "search ms" the two searches' own timing lines summed; "preview ms" the rebuild
// of the three previews at the end, which the conversion leaves to the alignment and which the series would
// make without it too; "extremes ms" the check for very dark and bright images; "own %" what is left of the
// call's time besides searches and previews, as a share of the whole. Compare "search ms" with
// hdr_align_bench's single searches.
//
// Argument: threads (0 = all). The images are put back untimed before every call.

#include "exposure.h"
#include "exposure_series.h"
#include "model_bench_support.h"

#include "common/runtime_state.h"
#include "mp_state.h"
#include "operator_families.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int W = 3000, H = 2000;

// Blobs of 40 and 18 pixels, as a photograph has coarse shapes with finer detail on them.
std::vector<unsigned short> Texture(double turn, float dx, float dy)
{
    std::vector<unsigned short> image(std::size_t(W) * H * 3);
    const double c = std::cos(turn), s = std::sin(turn), cx = W * 0.5, cy = H * 0.5;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float sx = float(cx + c * (x - cx) + s * (y - cy)) - dx;
            const float sy = float(cy - s * (x - cx) + c * (y - cy)) - dy;
            const float t = tessaro_bench::blobTexture(sx, sy, 2.5f);
            const auto v = static_cast<unsigned short>(5000.0f + 55000.0f * t);
            unsigned short* p = image.data() + (std::size_t(y) * W + x) * 3;
            p[0] = v;
            p[1] = static_cast<unsigned short>(v * 0.9f);
            p[2] = static_cast<unsigned short>(v * 0.8f);
        }
    return image;
}

const std::vector<std::vector<unsigned short>>& Originals()
{
    static const std::vector<std::vector<unsigned short>> images = {
        Texture(0.0, 0.0f, 0.0f), Texture(0.0, 12.0f, -7.0f), Texture(1.5 * 3.14159265358979 / 180.0, 0.0f, 0.0f)};
    return images;
}

CExposure* MakeRecord(const std::vector<unsigned short>& pixels, bool master)
{
    CExposure* e = newSizedRecord(W, H);
    std::copy(pixels.begin(), pixels.end(), e->m_pImage);
    e->m_fAvgLuminance = 0.5f;   // equal: the series keeps the order of adding
    e->m_bMaster = master;
    return e;
}

// Standard output into a file for the length of a call: the run switches the engine's log on.
class StdoutToFile
{
public:
    StdoutToFile() : m_path("/tmp/series_align_bench_" + std::to_string(getpid()) + ".log")
    {
        std::fflush(stdout);
        m_saved = dup(1);
        std::FILE* f = std::fopen(m_path.c_str(), "w");
        dup2(fileno(f), 1);
        std::fclose(f);
    }
    ~StdoutToFile() { Restore(); }
    std::string Text()
    {
        Restore();
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(m_path.c_str());
        return text.str();
    }

private:
    void Restore()
    {
        if (m_saved < 0) return;
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

// The sum of the run's timing lines "<ms> ms <what>" whose text matches the pattern `what`.
double LoggedMilliseconds(const std::string& log, const char* what)
{
    const std::regex line(std::string(R"( *([0-9]+\.[0-9]+) ms )") + what + "\n");
    double sum = 0.0;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) sum += std::stod((*it)[1]);
    return sum;
}

void BM_SeriesAlign(benchmark::State& state)
{
    MP_AddOperatorFamilyRegistrars();
    tessaro_bench::useThreads(tessaro_bench::threadsFor(state.range(0)));
    SetModelKernelRunnerForTest(nullptr);   // the real re-exposure kernel
    MP_UI_SetPreviewSize(1.0f);
    RuntimeState::SetPreviewMode(true);
    const auto& originals = Originals();
    CExposureSeries series;
    for (std::size_t i = 0; i < originals.size(); ++i) series.AddBatchExposure(MakeRecord(originals[i], i == 0));
    double total = 0.0, searches = 0.0, previews = 0.0, reExposures = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < originals.size(); ++i)
            std::copy(originals[i].begin(), originals[i].end(), series.GetExposure(int(i))->m_pImage);
        StdoutToFile log;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        series.Align(2, true, true, false, false, false, 0.5f, 0.5f, false, 1, false, nullptr);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        const std::string text = log.Text();
        searches += LoggedMilliseconds(text, "Align(Rotate|Scroll) Gesamt");
        previews += LoggedMilliseconds(text, "build Preview exposure");
        reExposures += LoggedMilliseconds(text, "(Umbelichtung|Zurückbelichtung)");
        state.ResumeTiming();
    }
    MP_UI_SetLogOutput(0);
    const double n = double(state.iterations());
    state.counters["search ms"] = searches / n;
    state.counters["preview ms"] = previews / n;
    state.counters["extremes ms"] = reExposures / n;
    state.counters["own %"] = total > 0.0 ? 100.0 * (total - searches - previews) / total : 0.0;
}

}  // namespace

// Real time: the searches run on pool threads.
BENCHMARK(BM_SeriesAlign)->ArgName("threads")->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
