#pragma once

// What every benchmark program shares: the thread count a case asks for, and one call that sets the engine, the
// global pool and OpenCV to it alike, so our code and the comparison run with the same threads.

#include "dispatch.h"
#include "mp_params.h"
#include "mp_state.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class OpenCLManager;

namespace tessaro_bench {

// A benchmark argument of 0 means all cores.
int threadsFor(int64_t arg);

// The two sizes the engine's programs measure: the 24-megapixel image at previewscalingfactor 1.0 and its
// 1-megapixel preview at 0.204. A case's first argument is the index into this table.
struct ImageSize {
    int width, height;
    float psf;
};
inline constexpr ImageSize kImageSizes[2] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

// The RGB48 planes one size of a case works on: src, dst (all zero until a fill writes it) and a third plane
// for the programs that need one (empty unless their fill sizes it).
struct Images {
    int width, height;
    std::vector<unsigned short> src, dst, spare;
    explicit Images(const ImageSize& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
    }
    std::size_t bytes() const { return src.size() * sizeof(unsigned short); }
    // dst as a copy of src: the drivers that run in place start from the same picture every time.
    void copySourceToDestination() { std::copy(src.begin(), src.end(), dst.begin()); }
};

// The images of size kImageSizes[sizeIndex] that `fill` writes, made on the first call for that size and fill
// (outside the timed loops, every page written) and kept for the rest of the process.
Images& images(int sizeIndex, void (*fill)(Images&));

// One RGB48 plane of size kImageSizes[sizeIndex] that `make` writes (sized by it), made on the first call for that
// size and maker and kept for the rest of the process.
const std::vector<unsigned short>& sourceImage(int sizeIndex,
                                               void (*make)(const ImageSize& s, std::vector<unsigned short>& v));

// The smooth colour field most engine programs measure on: red rising left to right, green top to bottom, blue
// falling left to right, each with the same fine noise of `noiseMask` amplitude; dst a copy of src.
template <unsigned noiseMask>
void colourField(Images& img)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * img.width + x);
            const unsigned noise = unsigned(i * 2654435761u >> 20) & noiseMask;
            img.src[i] = static_cast<unsigned short>(20000 + 20000 * x / img.width + noise);
            img.src[i + 1] = static_cast<unsigned short>(15000 + 25000 * y / img.height + noise);
            img.src[i + 2] = static_cast<unsigned short>(40000 - 15000 * x / img.width + noise);
        }
    img.copySourceToDestination();
}

// Every sample its own hash of its index: noise over the whole range, no two neighbours alike. With
// copyToDestination, dst starts as a copy of src.
template <bool copyToDestination>
void hashedSamples(Images& img)
{
    for (std::size_t i = 0; i < img.src.size(); ++i)
        img.src[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    if (copyToDestination) img.copySourceToDestination();
}

// A calm gradient with texture, as a photograph has both: red, three quarters of it in green and half in blue,
// each with the same noise of 0..4095.
std::vector<unsigned short> gradientWithNoise(const ImageSize& s);

// A smooth texture of blobs in 0..1, read at any position, for the alignment programs: value noise of two
// octaves on lattices of 16 x scale and 7 x scale pixels, so a moved copy is as sharp as the original.
float blobTexture(float x, float y, float scale = 1.0f);

// A record as the engine hands it to a driver before the operator's rows are set: all zero but loopstep 1, the
// engine's luminance weights and the preview factor `psf`.
std::unique_ptr<MP_Params> plainRecord(float psf);

// The record of the programs that fix their luminance weights at thirds (0.3333, 0.3334, 0.3333) instead of
// reading the engine's: otherwise as plainRecord at the full-size factor 1.0.
std::unique_ptr<MP_Params> thirdsRecord();

// plainRecord with the engine's kernel exponent, as the neighbourhood operators read it.
std::unique_ptr<MP_Params> baseRecord(float psf);

// The record completed for key `key` on the image of size kImageSizes[sizeIndex], as the run entry completes it.
void completeRecord(const char* key, int sizeIndex, MP_Params& p);

// The driver run once on img, src to dst, with a copy of the record (drivers may write to theirs).
void runDriver(MP_DriverFn driver, Images& img, const MP_Params& p);

// A "Maskierung"-type curve row flat at `value`: six points 0, 0.2, ..., 1.0.
void setFlatCurve(float* row, float value = 1.0f);

// The arguments {size index 0, 1} x others, named sizeName and otherName, timed in real time (the work runs on
// pool threads) and shown in milliseconds.
void sizesBy(benchmark::internal::Benchmark* b, const char* sizeName, const char* otherName,
             std::initializer_list<int> others);

// Megapixels per second of a case on a width x height image, as the counter "MP/s".
void countMegapixels(benchmark::State& state, int width, int height);
inline void countMegapixels(benchmark::State& state, const Images& img)
{
    countMegapixels(state, img.width, img.height);
}

// Initialises the engine with `threads` (again only when the count changes: init prints its start-up lines once
// per count), switches the engine's log lines off, and sizes the global pool and OpenCV's threads alike.
void useThreads(int threads);

// The best of three runs in milliseconds: the yardstick a ratio counter divides by, measured in the same
// process just before the case, so a busy machine moves both sides alike.
template <class Run>
double bestOfThreeMs(const Run& run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// The timed loop of a case: `run` once per iteration, memory clobbered after each.
template <class Run>
void timeRuns(benchmark::State& state, const Run& run)
{
    for (auto _ : state) {
        run();
        benchmark::ClobberMemory();
    }
}

// A ratio counter `name`: our run's best of three over the comparison's (an OpenCV twin, say), both measured
// in the same process just before the case, so a busy machine moves both sides alike.
template <class Ours, class Theirs>
void compareWithTwin(benchmark::State& state, const char* name, const Ours& ours, const Theirs& theirs)
{
    const double theirMs = bestOfThreeMs(theirs);
    const double ourMs = bestOfThreeMs(ours);
    state.counters[name] = ourMs / theirMs;
}

// One row-pass copy of a width x height RGB48 image (source read, destination written) in the engine's bands
// with `threads` threads.
void rowPassCopy(const unsigned short* src, unsigned short* dst, int width, int height, int threads);

// The yardstick of whole-image operators: the best of three rowPassCopy runs, in milliseconds.
double rowPassCopyMs(const unsigned short* src, unsigned short* dst, int width, int height, int threads);

#ifdef TESSARO_HAVE_OPENCV
// The source image as OpenCV's CV_16UC3, copied.
cv::Mat sixteenBit(const Images& img);

// An RGB48 image as OpenCV's CV_32FC3 in 0..1.
cv::Mat asFloat(const std::vector<unsigned short>& img, const ImageSize& s);
#endif

}  // namespace tessaro_bench

// Defined by the operator families; only programs that link them call useEngineThreads and useAllFamilyThreads.
void MP_FrameSetThreadCount(int threads);
void MP_AddOperatorFamilyRegistrars();

namespace tessaro_bench {

// useThreads, and the operator families' band frame held to the same count.
inline void useEngineThreads(int threads)
{
    useThreads(threads);
    MP_FrameSetThreadCount(threads);
}

// useEngineThreads for a program whose drivers chain other families' drivers: every family's registrar added
// once, and the registrars run again after the engine's start-up (a start-up with the same thread count is
// skipped).
inline void useAllFamilyThreads(int threads)
{
    static const bool families = [] {
        MP_AddOperatorFamilyRegistrars();
        return true;
    }();
    (void)families;
    useThreads(threads);
    MP_RunDriverRegistrars();
    MP_FrameSetThreadCount(threads);
}

// useEngineThreads for a program that measures one family: its registrar added once before the engine starts
// (so the start-up registers the family's drivers), the variant options at 0.
template <MP_DriverRegistrar registrar>
void useFamilyThreads(int threads)
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(registrar);
        return true;
    }();
    (void)registered;
    useEngineThreads(threads);
    MP_UI_SetVariantOptions(0);
}

}  // namespace tessaro_bench

namespace tessaro_bench {

// The OpenCL manager with calculation mode 2 (PoCL's CPU device) built once per process, or null when no such
// device with a compiler loads. Every call sets the run entry up for it again: the device's measured
// allocation limit, no mode-3 limit, no forced mode.
OpenCLManager* poclDevice();

// poclProgram, or null with the case marked skipped.
OpenCLManager* poclProgramOrSkip(benchmark::State& state);

// The kernel `key` of the built program through the run entry on img (src to dst), one untimed run first; with
// strips the allocation limit is a quarter of the image's bytes, so the run entry cuts it into strips.
void timeKernelRuns(benchmark::State& state, OpenCLManager* cl, const char* key, Images& img, const MP_Params& record,
                    bool strips);

// poclDevice for a program that has not started the engine itself: the first call starts it with all cores;
// every call also switches the log lines off and selects calculation mode 2.
OpenCLManager* poclProgram();

}  // namespace tessaro_bench

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tessaro_bench {

// Standard output to /dev/null for the guard's lifetime: trace lines that are the same on every path stay
// out of the timing.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, 1);
            close(m_saved);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved = -1;
};

}  // namespace tessaro_bench
