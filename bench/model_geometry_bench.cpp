// Geometry of an exposure record at 6000 x 4000 (full RGB48, full weight map, 1224 x 816 preview and its
// weight map) against OpenCV on the same planes. Targets: rotations and flips within 1.5x of
// cv::rotate(ROTATE_90_COUNTERCLOCKWISE) / cv::flip on the CV_16UC3 and CV_16SC1 planes; Crop within 2x of
// a row-by-row memmove of the kept rows.

#include "exposure.h"

#include "common/runtime_state.h"
#include "mp_state.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int W = 6000, H = 4000, PW = 1224, PH = 816;

void InitEngineOnce()
{
    static bool done = false;
    if (!done) {
        MP_UI_Init(".", 1);
        MP_UI_SetLogOutput(0);
        done = true;
    }
}

std::unique_ptr<CExposure> MakeRecord()
{
    InitEngineOnce();
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = W;
    e->m_iHeight = H;
    e->m_iPreviewWidth = PW;
    e->m_iPreviewHeight = PH;
    e->AllocateBuffers();
    for (std::size_t i = 0; i < std::size_t(W) * H * 3; ++i) e->m_pImage[i] = (unsigned short)(i * 7);
    return e;
}

void BM_RecordRotateLeft(benchmark::State& state)
{
    auto e = MakeRecord();
    for (auto _ : state) e->RotateLeft();
}
BENCHMARK(BM_RecordRotateLeft)->Unit(benchmark::kMillisecond);

void BM_RecordRotateRight(benchmark::State& state)
{
    auto e = MakeRecord();
    for (auto _ : state) e->RotateRight();
}
BENCHMARK(BM_RecordRotateRight)->Unit(benchmark::kMillisecond);

void BM_RecordMirror(benchmark::State& state)
{
    auto e = MakeRecord();
    for (auto _ : state) e->Mirror();
}
BENCHMARK(BM_RecordMirror)->Unit(benchmark::kMillisecond);

void BM_RecordFlip(benchmark::State& state)
{
    auto e = MakeRecord();
    for (auto _ : state) e->Flip();
}
BENCHMARK(BM_RecordFlip)->Unit(benchmark::kMillisecond);

// Crop a 100-pixel border; the record is rebuilt outside the timed region each iteration.
void BM_RecordCrop(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto e = MakeRecord();
        state.ResumeTiming();
        e->Crop(100, 100, W - 100, H - 100, false);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordCrop)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference for Crop: the kept rows of the RGB48 buffer and of the weight map moved in place.
void BM_CropMemmoveReference(benchmark::State& state)
{
    std::vector<unsigned short> image(std::size_t(W) * H * 3, 1);
    std::vector<short> map(std::size_t(W) * H, 1);
    const int nw = W - 200, nh = H - 200;
    for (auto _ : state) {
        for (int y = 0; y < nh; ++y) {
            std::memmove(image.data() + std::size_t(y) * nw * 3, image.data() + (std::size_t(y + 100) * W + 100) * 3,
                         std::size_t(nw) * 6);
            std::memmove(map.data() + std::size_t(y) * nw, map.data() + std::size_t(y + 100) * W + 100,
                         std::size_t(nw) * 2);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CropMemmoveReference)->Unit(benchmark::kMillisecond);

#ifdef TESSARO_HAVE_OPENCV
// The same four planes through OpenCV.
struct CvPlanes
{
    cv::Mat image{H, W, CV_16UC3, cv::Scalar(1, 2, 3)};
    cv::Mat map{H, W, CV_16SC1, cv::Scalar(4)};
    cv::Mat preview{PH, PW, CV_16UC3, cv::Scalar(1, 2, 3)};
    cv::Mat previewMap{PH, PW, CV_16SC1, cv::Scalar(4)};
};

void BM_OpenCVRotate(benchmark::State& state)
{
    cv::setNumThreads(1);
    CvPlanes p;
    cv::Mat out[4];
    for (auto _ : state) {
        cv::rotate(p.image, out[0], cv::ROTATE_90_COUNTERCLOCKWISE);
        cv::rotate(p.map, out[1], cv::ROTATE_90_COUNTERCLOCKWISE);
        cv::rotate(p.preview, out[2], cv::ROTATE_90_COUNTERCLOCKWISE);
        cv::rotate(p.previewMap, out[3], cv::ROTATE_90_COUNTERCLOCKWISE);
    }
}
BENCHMARK(BM_OpenCVRotate)->Unit(benchmark::kMillisecond);

void BM_OpenCVFlip(benchmark::State& state)
{
    cv::setNumThreads(1);
    CvPlanes p;
    const int code = int(state.range(0));   // 1 mirror, 0 flip
    for (auto _ : state) {
        cv::flip(p.image, p.image, code);
        cv::flip(p.map, p.map, code);
        cv::flip(p.preview, p.preview, code);
        cv::flip(p.previewMap, p.previewMap, code);
    }
}
BENCHMARK(BM_OpenCVFlip)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
