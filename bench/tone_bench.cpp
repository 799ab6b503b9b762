// Soft contrast and the basic tone tools on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0)
// and the 1-megapixel preview (1224 x 816):
//   SoftContrast, defaults                 within 2x of the OpenCV pipeline below, every thread count, both sizes
//   its stages (guide pass, guide blur,    reported beside the whole run
//     final pass)
//   OpenCV: cv::transform to a half-scale  the same guide and the same two box passes (ksize 2 (R / 2) + 1,
//     CV_16SC1 plane + two cv::blur        BORDER_REPLICATE), cv::setNumThreads equal to ours
//   BasicTools, gamma 0.75, 24 MP          within 2x of a plain memcpy of the image at all threads; the
//                                          1-thread figure is reported without a target
//
// Last argument: threads (0 = all). Every case reports megapixels per second ("MP/s"). Real time: the work
// runs on pool threads.

#include "blur_family.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "soft_contrast.h"
#include "tone_tools.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

using tessaro_bench::threadsFor;

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_UI_SetVariantOptions(0);
    MP_UI_SetPanoramaMode(0);
    MP_FrameSetThreadCount(threads);
}

// Made once per size, outside the timed loops.
struct Images {
    int width, height;
    std::vector<unsigned short> src, work;
    std::vector<short> guide;
    explicit Images(const Size& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), work(src.size()),
          guide(std::size_t(s.width) * s.height)
    {
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>((i * 2654435761u >> 16) & 0x7FFF) + 12000;   // textured
        work = src;
    }
    double megapixels() const { return double(width) * height / 1.0e6; }
};

Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(tessaro_bench::kImageSizes[sizeIndex]);
    return *img[sizeIndex];
}

MP_Params softContrastDefaults()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    p.p[0][0] = 0.75f;
    p.p[1][0] = 0.375f;
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::memcpy(p.p[2], flat, sizeof flat);
    p.p[3][1] = 100.0f;
    return p;
}

void setRate(benchmark::State& state, const Images& img)
{
    state.counters["MP/s"] =
        benchmark::Counter(img.megapixels() * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The driver state the stage cases need: context pointing at the image and the guide, tables built.
TaskFuncParams prepareStages(Images& img, MP_Params& p)
{
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = img.width;
    c.height = img.height;
    c.imagePixels = img.work.data();
    c.sourcePixels = img.work.data();
    c.maskBuffer = reinterpret_cast<unsigned short*>(img.guide.data());
    c.secondImage = nullptr;
    c.opValue[0] = p.p[1][0] * 8.0f - 4.0f;
    c.opValue[1] = c.opValue[0] < 0.0f ? -c.opValue[0] : c.opValue[0];
    MP_FrameSetLayerBlend(&c, &p, 3);
    return MP_FrameBlock(&MP_NeighbourhoodBlock, &c, &p);
}

int defaultRadius(const Images& img) { return MP_SoftGuideBlurRadius(img.width, img.height, 0.75f * 0.25f); }

void BM_SoftContrast(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    useThreads(threadsFor(state.range(1)));
    MP_Params p = softContrastDefaults();
    for (auto _ : state) {
        // The driver works in place; a fresh copy each time keeps the input the same.
        state.PauseTiming();
        std::memcpy(img.work.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        state.ResumeTiming();
        MP_MT_calcPixelSoftContrast(img.width, img.height, nullptr, img.work.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

void BM_SoftContrastGuidePass(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    useThreads(threadsFor(state.range(1)));
    MP_Params p = softContrastDefaults();
    const TaskFuncParams block = prepareStages(img, p);
    for (auto _ : state) {
        MP_FrameRunBandPasses(MP_MT_SoftGuideSlice, block, img.height, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

void BM_SoftContrastGuideBlur(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    useThreads(threadsFor(state.range(1)));
    const int R = defaultRadius(img);
    for (auto _ : state) {
        MP_MT_BlurShortBufferKernelSize(R, 2, img.width, img.height, img.guide.data(), img.guide.data(), 2, 2);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

void BM_SoftContrastFinalPass(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    useThreads(threadsFor(state.range(1)));
    MP_Params p = softContrastDefaults();
    const TaskFuncParams block = prepareStages(img, p);
    MP_FrameRunBandPasses(MP_MT_SoftGuideSlice, block, img.height, MP_ProgressCadence::None);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(img.work.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        state.ResumeTiming();
        MP_FrameRunBandPasses(MP_MT_SoftContrastSlice, block, img.height, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

#ifdef TESSARO_HAVE_OPENCV
// The nearest OpenCV pipeline: the same half-scale guide, then two box passes of the same radius.
void BM_SoftContrastOpenCv(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    useThreads(threadsFor(state.range(1)));
    const int perPass = defaultRadius(img) / 2;
    const cv::Mat rgb(img.height, img.width, CV_16UC3, img.src.data());
    std::vector<unsigned short> planeStore(std::size_t(img.width) * img.height);
    cv::Mat plane16u(img.height, img.width, CV_16UC1, planeStore.data());
    cv::Mat plane16s(img.height, img.width, CV_16SC1, planeStore.data());   // same bits: values stay below 32768
    const cv::Matx13f halfWeights(0.3333f * 0.5f, 0.3334f * 0.5f, 0.3333f * 0.5f);
    for (auto _ : state) {
        cv::transform(rgb, plane16u, halfWeights);
        cv::blur(plane16s, plane16s, cv::Size(2 * perPass + 1, 2 * perPass + 1), cv::Point(-1, -1),
                 cv::BORDER_REPLICATE);
        cv::blur(plane16s, plane16s, cv::Size(2 * perPass + 1, 2 * perPass + 1), cv::Point(-1, -1),
                 cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}
#endif

void BM_BasicToolsGamma(benchmark::State& state)
{
    Images& img = images(0);
    useThreads(threadsFor(state.range(0)));
    MP_Params p = softContrastDefaults();   // weights and engine fields; the rows follow
    std::memset(p.p, 0, sizeof p.p);
    p.p[0][0] = 0.5f;    // "Helligkeit" neutral
    p.p[1][0] = 0.5f;    // "Kontrast" neutral
    p.p[2][0] = 0.75f;   // "Gamma Korrektur": exponent 0.5025
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::memcpy(p.p[3], flat, sizeof flat);
    p.p[4][1] = 100.0f;
    for (auto _ : state) {
        MP_MT_calcPixelBasicTools(img.width, img.height, img.src.data(), img.work.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

void BM_ImageCopy(benchmark::State& state)
{
    Images& img = images(0);
    for (auto _ : state) {
        std::memcpy(img.work.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    setRate(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
}

}   // namespace

BENCHMARK(BM_SoftContrast)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftContrastGuidePass)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftContrastGuideBlur)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftContrastFinalPass)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_SoftContrastOpenCv)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_BasicToolsGamma)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageCopy)->UseRealTime()->Unit(benchmark::kMillisecond);
