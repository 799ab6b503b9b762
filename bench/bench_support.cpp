/*
 * Shared helpers for the benchmark programs. Test images and source planes are built on first
 * request for a given size and fill function, then cached for the rest of the process. Records
 * start zeroed and are then filled the way the engine hands them over. useThreads sets the engine,
 * the global pool and OpenCV to one thread count. rowPassCopy is a copy through the engine's
 * row-pass runner that serves as a yardstick. poclDevice and poclProgram prepare calculation mode
 * 2 and cache the outcome, and timeKernelRuns needs the OpenCLManager they return.
 */
#include "bench_support.h"

#include "mp_state.h"
#include "mp_tasks.h"
#include "opencl_manager.h"
#include "record_completion.h"

#include <QThread>
#include <QThreadPool>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <utility>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

namespace tessaro_bench {

// Only 0 is mapped, to all cores; any other value passes through unchanged.
int threadsFor(int64_t arg) { return arg == 0 ? QThread::idealThreadCount() : int(arg); }

Images& images(int sizeIndex, void (*fill)(Images&))
{
    // The key includes the fill pointer, so one size filled by two functions gives two separate
    // Images. Entries are never removed, so returned references stay valid.
    static std::map<std::pair<int, void (*)(Images&)>, std::unique_ptr<Images>> made;
    std::unique_ptr<Images>& img = made[{sizeIndex, fill}];
    if (!img) {
        img = std::make_unique<Images>(kImageSizes[sizeIndex]);
        fill(*img);
    }
    return *img;
}

const std::vector<unsigned short>& sourceImage(int sizeIndex,
                                               void (*make)(const ImageSize& s, std::vector<unsigned short>& v))
{
    static std::map<std::pair<int, void (*)(const ImageSize&, std::vector<unsigned short>&)>,
                    std::vector<unsigned short>>
        made;
    std::vector<unsigned short>& v = made[{sizeIndex, make}];
    // Emptiness decides here, so a maker that leaves the vector empty runs again on the next call.
    if (v.empty()) make(kImageSizes[sizeIndex], v);
    return v;
}

std::vector<unsigned short> gradientWithNoise(const ImageSize& s)
{
    std::vector<unsigned short> img(std::size_t(s.width) * s.height * 3);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const std::size_t i = (std::size_t(y) * s.width + x) * 3;
            const unsigned noise = (unsigned(i) * 2654435761u) >> 20;   // 0..4095
            // For 6000 x 4000, x = 3000 gives 40000 * 3000 / 6000 = 20000. Red peaks below 40000 +
            // 20000 + 4095 = 64095, so it never wraps past 65535.
            const unsigned base = unsigned(x) * 40000u / unsigned(s.width) + unsigned(y) * 20000u / unsigned(s.height);
            img[i] = static_cast<unsigned short>(base + noise);
            img[i + 1] = static_cast<unsigned short>(base * 3 / 4 + noise);
            img[i + 2] = static_cast<unsigned short>(base / 2 + noise);
        }
    return img;
}

namespace {

// A fixed hash of the lattice point, with its low 16 bits scaled to 0..1. The same (i, j) always
// gives the same value, so images repeat run to run.
float latticeValue(int i, int j)
{
    uint32_t h = uint32_t(i) * 0x85EBCA77u ^ uint32_t(j) * 0xC2B2AE3Du ^ 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFFu) / 65535.0f;
}

// Bilinear blend of the four corner values of the cell. Example: x = 24 with cell 16 gives gx =
// 1.5, i = 1 and tx = 0.5, so top is the mean of corners 1 and 2. floor sends negative coordinates
// to the cell below.
float valueNoise(float x, float y, float cell)
{
    const float gx = x / cell, gy = y / cell;
    const float fx = std::floor(gx), fy = std::floor(gy);
    const int i = int(fx), j = int(fy);
    const float tx = gx - fx, ty = gy - fy;
    const float top = latticeValue(i, j) * (1 - tx) + latticeValue(i + 1, j) * tx;
    const float bottom = latticeValue(i, j + 1) * (1 - tx) + latticeValue(i + 1, j + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

float blobTexture(float x, float y, float scale)
{
    // The weights sum to 1, so the result stays in 0..1. The x offset makes the second octave read
    // different lattice points.
    return 0.65f * valueNoise(x, y, 16.0f * scale) + 0.35f * valueNoise(x + 1000.0f, y, 7.0f * scale);
}

std::unique_ptr<MP_Params> plainRecord(float psf)
{
    auto p = std::make_unique<MP_Params>();
    // Zeroing first leaves every field this function does not set, such as operator rows and
    // geometry, at 0.
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = psf;
    return p;
}

std::unique_ptr<MP_Params> thirdsRecord()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    p->previewscalingfactor = 1.0f;
    return p;
}

std::unique_ptr<MP_Params> baseRecord(float psf)
{
    auto p = plainRecord(psf);
    p->kernel_exponent = MP_UI_GetKernelExponent();
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat sixteenBit(const Images& img)
{
    cv::Mat m(img.height, img.width, CV_16UC3);
    std::memcpy(m.data, img.src.data(), img.src.size() * sizeof(unsigned short));
    return m;
}

cv::Mat asFloat(const std::vector<unsigned short>& img, const ImageSize& s)
{
    // m wraps img's buffer without copying. convertTo gives f its own buffer, scaled so that 65535
    // becomes 1.0.
    cv::Mat m(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(img.data()));
    cv::Mat f;
    m.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    return f;
}
#endif

void completeRecord(const char* key, int sizeIndex, MP_Params& p)
{
    MP_completeKernelParams(key, kImageSizes[sizeIndex].width, kImageSizes[sizeIndex].height, &p, nullptr);
}

void runDriver(MP_DriverFn driver, Images& img, const MP_Params& p)
{
    // The driver gets a heap copy, so p stays unchanged for the next run.
    auto copy = std::make_unique<MP_Params>(p);
    driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
}

void setFlatCurve(float* row, float value)
{
    // Even slots hold x = 0, 0.2, ..., 1.0 and odd slots hold the value, so row needs 12 floats.
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * float(i);
        row[2 * i + 1] = value;
    }
}

void sizesBy(benchmark::internal::Benchmark* b, const char* sizeName, const char* otherName,
             std::initializer_list<int> others)
{
    // Size index is the outer loop, giving 2 x others.size() argument pairs.
    for (int size : {0, 1})
        for (int other : others) b->Args({size, other});
    b->ArgNames({sizeName, otherName});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void countMegapixels(benchmark::State& state, int width, int height)
{
    const double mp = double(width) * height / 1.0e6;
    // The library divides the total megapixels by elapsed time. Example: 6000 x 4000 is 24 MP per
    // iteration.
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void useThreads(int threads)
{
    // Starting at -1 makes the first call always initialise. The log switch, pool size and OpenCV
    // threads are set on every call.
    static int current = -1;
    if (threads != current) {
        MP_UI_Init(".", threads);
        current = threads;
    }
    MP_UI_SetLogOutput(0);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
#endif
}

namespace {

struct CopyContext : MP_WorkContext {
    const unsigned short* src;
    unsigned short* dst;
    std::size_t rowSamples;
};
// One shared context that rowPassCopy refills before each pass run.
CopyContext g_copy;

void copyRows(TaskFuncParams t)
{
    const CopyContext& c = *static_cast<const CopyContext*>(t.context);
    // Rows start to end-1, each width x 3 samples at the same offset in source and destination.
    for (int y = t.start; y < t.end; ++y)
        std::memcpy(c.dst + std::size_t(y) * c.rowSamples, c.src + std::size_t(y) * c.rowSamples,
                    c.rowSamples * sizeof(unsigned short));
}

}  // namespace

void rowPassCopy(const unsigned short* src, unsigned short* dst, int width, int height, int threads)
{
    g_copy.src = src;
    g_copy.dst = dst;
    g_copy.rowSamples = std::size_t(width) * 3;
    TaskFuncParams block{};
    block.context = &g_copy;
    MP_MT_RunRowPasses(copyRows, block, height, MP_ProgressCadence::None, threads);
}

double rowPassCopyMs(const unsigned short* src, unsigned short* dst, int width, int height, int threads)
{
    return bestOfThreeMs([&] { rowPassCopy(src, dst, width, height, threads); });
}

OpenCLManager* poclDevice()
{
    static OpenCLManager* cl = nullptr;
    static double limit = 0.0;
    static bool tried = false;
    // Only one attempt is made. A failure leaves cl null and limit 0, and later calls return null
    // without retrying.
    if (!tried) {
        tried = true;
        OpenCLManager* candidate = OpenCLManager::getInstance();
        if (candidate->loadLibrary() && candidate->setMaxMemAllocSize(2) == 0) {
            limit = MP_UI_GetMaxMemAllocSize(2);
            if (limit > 0.0 && candidate->init(2) == 0) cl = candidate;
        }
    }
    // Reset on every call because timeKernelRuns and other cases change these settings.
    MP_UI_SetMaxMemAllocSize(2, limit);
    MP_UI_SetMaxMemAllocSize(3, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    return cl;
}

OpenCLManager* poclProgram()
{
    // Initialisation happens once; later calls only reapply the log switch, the device settings
    // and the mode. The calculation mode is set even when cl is null.
    static const bool initialised = [] {
        MP_UI_Init(".", QThread::idealThreadCount());
        return true;
    }();
    (void)initialised;
    MP_UI_SetLogOutput(0);
    OpenCLManager* cl = poclDevice();
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    return cl;
}

OpenCLManager* poclProgramOrSkip(benchmark::State& state)
{
    OpenCLManager* cl = poclProgram();
    if (!cl) state.SkipWithError("no OpenCL CPU device with a compiler");
    return cl;
}

void timeKernelRuns(benchmark::State& state, OpenCLManager* cl, const char* key, Images& img, const MP_Params& record,
                    bool strips)
{
    // The previous limit is saved and restored after timing, so later cases see it again.
    const double whole = MP_UI_GetMaxMemAllocSize(2);
    if (strips)
        MP_UI_SetMaxMemAllocSize(2, double(img.src.size() * sizeof(unsigned short)) / 4.0);
    auto run = [&] {
        // Copied per run because runKernel takes a non-const record.
        MP_Params copy = record;
        cl->runKernel(key, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy, -1, 0.0f, 0.0f, true,
                      true);
    };
    // The untimed first run absorbs one-time costs before timing starts.
    run();
    timeRuns(state, run);
    MP_UI_SetMaxMemAllocSize(2, whole);
}

}  // namespace tessaro_bench
