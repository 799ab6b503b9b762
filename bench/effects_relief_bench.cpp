// The relief overlays on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel
// preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores, each at its list defaults with a
// 256 x 256 picture in its first slot:
//   cloth                       within 2x of two cv::remap calls: the photograph (16-bit RGB, linear,
//                               replicated border) and the tiled picture (8-bit RGB, wrapped border)
//   stone, paper, metal, wave   each within 3x of the same two cv::remap calls
//   puzzle                      within 2x of one cv::remap of the tiled picture plus cv::multiply of the
//                               image by a float factor plane
//   1 MP preview                each case's time within 2x of its 24 MP time / 24 (the stone's turn of its
//                               picture must not dominate a preview)
// Every case also reports its time over a row-pass copy ("x_copy") and megapixels per second ("MP/s").

#include "structure_relief.h"

#include "effects_bench_support.h"

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>
#endif

namespace {

using namespace effects_bench;

struct Relief {
    MP_DriverFn driver;
    unsigned slot;
    int comboRow;
    float rows[5];    // slider rows 1.. (position rows: x in column 0, y in column 1, set apart below)
    int sliders;
    int positionRow;  // -1: none
    float position[2];
};

// The list defaults of each operator.
const Relief kCloth{MP_MT_calcPixelStructureCloth, 4, 4, {0.1f, 0.5f, 0.25f}, 3, -1, {}};
const Relief kStone{MP_MT_calcPixelStructureStone, 200, 6, {0.25f, 0.5f, 0.25f, 0.0f}, 4, 5, {0.5f, 0.5f}};
const Relief kPaper{MP_MT_calcPixelStructurePaper, 18, 4, {0.1f, 0.5f}, 2, -1, {}};
const Relief kMetal{MP_MT_calcPixelStructureMetal, 25, 5, {0.1f, 0.5f, 0.25f}, 3, 4, {0.75f, 0.25f}};
const Relief kWave{MP_MT_calcPixelStructureWave, 400, 4, {0.5f, 0.5f}, 2, 3, {0.75f, 0.25f}};
const Relief kPuzzle{MP_MT_calcPixelStructurePuzzle, 33, 4, {0.0f, 0.5f}, 2, 3, {0.9f, 0.1f}};

constexpr int kPicture = 256;

void installPicture(unsigned slot)
{
    if (MP_GetTextureData(slot)) return;
    MP_AllocTexture(slot, kPicture, kPicture, 3, 0);
    if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(slot)))
        for (std::size_t i = 0; i < std::size_t(kPicture) * kPicture * 3; ++i)
            t[i] = static_cast<unsigned char>(96 + ((i * 2654435761u) >> 26));
}

std::unique_ptr<MP_Params> reliefRecord(int s, const Relief& r)
{
    auto p = record(s, r.comboRow);
    for (int k = 0; k < r.sliders; ++k) p->p[1 + k][0] = r.rows[k];
    if (r.positionRow >= 0) {
        p->p[r.positionRow][0] = r.position[0];
        p->p[r.positionRow][1] = r.position[1];
    }
    if (r.driver == MP_MT_calcPixelStructurePaper)
        for (int ch = 0; ch < 3; ++ch) p->p[3][2 + ch] = 1.0f;
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// The yardsticks: a remap of the photograph and of the picture tiled over the image, or the tiled picture and a
// multiplication by a factor plane.
double openCvMs(const Images& img, bool puzzle)
{
    cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            mapX.at<float>(y, x) = float(x) + 0.25f;
            mapY.at<float>(y, x) = float(y) + 0.25f;
        }
    cv::Mat tileX(img.height, img.width, CV_32FC1), tileY(img.height, img.width, CV_32FC1);
    const float s = 0.1f * float(kPicture) / float(std::min(img.width, img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            tileX.at<float>(y, x) = std::fmod(float(x) * s, float(kPicture));
            tileY.at<float>(y, x) = std::fmod(float(y) * s, float(kPicture));
        }
    const cv::Mat src(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
    const cv::Mat picture(kPicture, kPicture, CV_8UC3, MP_GetTextureData(4));
    cv::Mat a, b, factor(img.height, img.width, CV_32FC1, cv::Scalar(1.1f)), product;
    return tessaro_bench::bestOfThreeMs([&] {
        cv::remap(picture, b, tileX, tileY, cv::INTER_LINEAR, cv::BORDER_WRAP);
        if (puzzle) {
            cv::Mat f3;
            cv::merge(std::vector<cv::Mat>{factor, factor, factor}, f3);
            cv::multiply(src, f3, product, 1.0, CV_16UC3);
        } else {
            cv::remap(src, a, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        }
    });
}
#endif

void BM_Relief(benchmark::State& state, const Relief* r)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    installPicture(r->slot);
    installPicture(4);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = reliefRecord(s, *r);
#ifdef TESSARO_HAVE_OPENCV
    state.counters["x_opencv"] =
        driverMs(r->driver, *p, img) / openCvMs(img, r->driver == MP_MT_calcPixelStructurePuzzle);
#endif
    runDriver(state, r->driver, *p, img);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Relief, cloth, &kCloth)->Apply(Args);
BENCHMARK_CAPTURE(BM_Relief, stone, &kStone)->Apply(Args);
BENCHMARK_CAPTURE(BM_Relief, paper, &kPaper)->Apply(Args);
BENCHMARK_CAPTURE(BM_Relief, metal, &kMetal)->Apply(Args);
BENCHMARK_CAPTURE(BM_Relief, wave, &kWave)->Apply(Args);
BENCHMARK_CAPTURE(BM_Relief, puzzle, &kPuzzle)->Apply(Args);
