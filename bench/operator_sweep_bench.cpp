// The engine's speed table: every operator of the list (bench/operator_sweep_table.h) at its list defaults, and
// every other key of the dispatch table with its record's defaults, run through the chain's run entry (RunKernelThroughRunner, CPU) with the record the chain hands it, in
// place on the work buffer as the chain runs it on a slider move (one run: the main run's extra passes of
// the HD denoise and the tone-mapping repetitions are not part of it).
//
// Cases: Sweep/<size>/<threads>/<key without MP_calcPixel>, size "preview" (1224 x 816, factor 0.204) or
// "24MP" (6000 x 4000, factor 1.0), threads "all" or "one". Before every run the picture is copied back into
// the work buffer with the engine's row-pass copy at the same thread count; that copy is the yardstick.
// Counters per case (best of the case's runs, so a busy machine distorts less):
//   ms        the operator's best run, milliseconds
//   x copy    ms over the best copy of the same picture
//   x opencv  ms over the best of three runs of the OpenCV twin (where the table names one)
// After the cases the program prints one row per operator that ran, ready to paste into a note:
//   | key | class | preview ms | 24 MP ms | x copy | 1t/all | x opencv | misses |
// x copy, 1t/all (one thread's ms over all threads') and x opencv from the full size where it ran, else from the
// preview (marked "p"); misses names the goals a row fails: "copy" (a per-pixel operator above 4x a copy),
// "preview" (above 30 ms, 50 ms for the heavy class), "2s" (full size above 2 s), "threads" (1t/all below 5),
// "opencv" (x opencv above 1), "failed" (the run returned an error).
//
// The whole sweep takes long on one thread at full size; pick with Google Benchmark's filter, e.g.
//   operator_sweep_bench --benchmark_filter='Sweep/preview/'             the preview, both thread counts
//   operator_sweep_bench --benchmark_filter='Sweep/(preview|24MP)/all/'  every operator, all threads
//   operator_sweep_bench --benchmark_filter='/(Vignette|TiltColor)$'     two operators, every case
// Operators whose tuned path keeps its plain form behind a switch also run as "Before/<size>/<threads>/<key>",
// the plain form in the same program (same picture, same copy yardstick): the ratio of a tuning without a
// second build. These cases stay out of the table.
// Without --benchmark_min_time the program takes 0.2 s per case (a run longer than that runs once).

#include "bench_support.h"
#include "chroma_contour.h"
#include "bloom_neon.h"
#include "grain.h"
#include "light_streaks.h"
#include "operator_records.h"
#include "operator_sweep_table.h"
#include "smoothing.h"
#include "dither.h"

#include "driver_frame.h"
#include "exposure.h"
#include "failure_cause.h"
#include "kernel_traits.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_definitions.h"
#include "statistics.h"
#include "texture_drawing.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef SWEEP_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tessaro_bench::CvTwin;
using tessaro_bench::Images;
using tessaro_bench::kImageSizes;
using tessaro_bench::kSweepOperators;
using tessaro_bench::SweepClass;
using tessaro_bench::SweepOperator;

constexpr const char* kKeyPrefix = "MP_calcPixel";
constexpr int kFullSize = 0, kPreview = 1;   // indices into kImageSizes
const char* const kSizeNames[2] = {"24MP", "preview"};

std::string shortName(const char* key)
{
    const std::size_t n = std::strlen(kKeyPrefix);
    return std::strncmp(key, kKeyPrefix, n) == 0 ? std::string(key + n) : std::string(key);
}

const char* className(SweepClass c)
{
    switch (c) {
    case SweepClass::PerPixel: return "per-pixel";
    case SweepClass::Neighbourhood: return "neighbourhood";
    case SweepClass::Heavy: return "heavy";
    }
    return "?";
}

// The picture: a smooth colour field with fine noise, as a photograph has both.
Images& picture(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::colourField<0x7FF>); }

// Every definition of the operator list by key, the first of a key as the catalogue takes it, read directly:
// the sweep also runs the operators the dock does not offer (a version above 3), which presets and chains of
// older files still reach.
const SOperatorDefinition* definitionOf(const char* key)
{
    static const std::map<QString, SOperatorDefinition> definitions = [] {
        std::map<QString, SOperatorDefinition> byKey;
        QFile file(COperatorCatalogue::ResourcePath());
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) ||
            !ParseDefinitionDocument(file.readAll(), QStringLiteral("PPOperators.xml"), document))
            return byKey;
        for (QDomElement e = document.documentElement().firstChildElement(QStringLiteral("operator")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("operator"))) {
            SOperatorDefinition def = ReadOperatorDefinition(e);
            byKey.emplace(def.sKernel, std::move(def));
        }
        return byKey;
    }();
    const auto it = definitions.find(QString::fromLatin1(key));
    return it == definitions.end() ? nullptr : &it->second;
}

void useSweepThreads(int threads)
{
    tessaro_bench::useAllFamilyThreads(threads);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
}

// The record the chain makes for an operator (CPostProcessing::NewRecord, then the definition's rows, the
// one-pixel depth map and, where the definition asks, the picture's luminance range). Without a definition (a
// key off the list) the rows stay at the record's defaults.
std::unique_ptr<MP_Params> chainRecord(const SOperatorDefinition* def, float psf, int width, int height,
                                       const unsigned short* picture)
{
    static unsigned short blackPixel[3] = {0, 0, 0};
    auto p = tessaro_bench::baseRecord(psf);
    p->loopstep = MP_UI_GetLoopstep();
    p->depthmapwidth = p->depthmapheight = 1;
    p->depthmap = blackPixel;
    if (!def) return p;
    const SPPOperator op = tessaro_bench::OperatorFromDefinition(*def);
    for (int k = 0; k < std::min(op.ParameterCount(), MP_MAX_PARAMETER); ++k)
        std::copy(std::begin(op.parameters[std::size_t(k)].pfValues), std::end(op.parameters[std::size_t(k)].pfValues),
                  p->p[k]);
    if (def->bReadBWPoint) MP_GetLuminanceMinMax(float(width), float(height), picture, &p->lummin, &p->lummax);
    return p;
}

// One run of an operator through the run entry, as the chain makes it: in place on `work`, or from `original`
// into it for the starting-image blends; the mask operators get the engine's work buffers at the image's size.
int runThroughEntry(const char* key, int width, int height, const unsigned short* original, unsigned short* work,
                    MP_Params& record)
{
    MP_ClearFailureCause();
    unsigned short* source = MP_isOriginalBlendKernel(key) ? const_cast<unsigned short*>(original) : work;
    return RunKernelThroughRunner(key, width, height, source, work, 6, 6, &record, -1, 0.0f, 0.0f, true, true);
}

// ---- Textures ----------------------------------------------------------------------------------------------
//
// The program fills the engine's texture slots; a benchmark has to do it itself. The sweep puts pictures where
// the operators' defaults read them, so the overlays, bubbles, mosaics and brushes run their passes instead of
// stopping at an empty slot: the generator's own pictures in the slots the loader gives them, and in every other
// slot a default reads a 1024 x 1024 noise picture of the depth the operator accepts (8- or 16-bit RGB, tried
// with one small run).

struct Texture {
    unsigned slot;
    int width, height, bytesPerPixel;
    std::vector<unsigned char> bytes;
};

std::vector<Texture>& installedTextures()
{
    static std::vector<Texture> textures;
    return textures;
}

void putTexture(const Texture& t)
{
    MP_AllocTexture(t.slot, t.width, t.height, t.bytesPerPixel, 0);
    if (void* data = MP_GetTextureData(t.slot)) std::memcpy(data, t.bytes.data(), t.bytes.size());
}

Texture noiseTexture(unsigned slot, int bytesPerPixel)
{
    Texture t{slot, 1024, 1024, bytesPerPixel, std::vector<unsigned char>(std::size_t(1024) * 1024 * bytesPerPixel)};
    for (std::size_t i = 0; i < t.bytes.size(); ++i) t.bytes[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    return t;
}

// The slots an operator reads at its defaults: each texture slider's range start plus the default's share of the
// range (the effects' slot rule), and the fixed slots of the moon and the snow.
std::vector<unsigned> defaultSlots(const char* key, const SOperatorDefinition& def)
{
    std::vector<unsigned> read;
    for (const SParameterElement& e : def.parameters)
        if (e.eKind == eSLIDER && e.HasTextureRange()) {
            const int low = e.Int(QStringLiteral("min")), high = e.Int(QStringLiteral("max"));
            const float v = std::clamp(e.Number(QStringLiteral("default")), 0.0f, 1.0f);
            read.push_back(unsigned(low + int(v * float(high - low) + 0.05f)));
        }
    if (std::strcmp(key, "MP_calcPixelMoon") == 0) read.push_back(1);
    if (std::strcmp(key, "MP_calcPixelSnow") == 0) read.push_back(32);
    return read;
}

// Puts the sweep's pictures into the registry (again after an engine start-up emptied it); the first call makes
// them.
void ensureTextures()
{
    static bool made = false;
    if (!made) {
        made = true;
        const std::pair<const char*, unsigned> placed[] = {
            {"2d_cubes.dat", 3},     {"2d_structure.dat", 2}, {"2d_theme01.dat", 540}, {"2d_theme02.dat", 541},
            {"2d_theme03.dat", 542}, {"2d_bubble1.dat", 40},  {"2d_bubble2.dat", 41},  {"2d_bubble3.dat", 42},
            {"2d_bubble4.dat", 43},  {"2d_bubble5.dat", 44},  {"2d_bubble6.dat", 45}};
        for (const texturegen::TextureRecipe& recipe : texturegen::textureList())
            for (const auto& [file, slot] : placed)
                if (std::strcmp(recipe.fileName, file) == 0) {
                    const texturegen::Pixels px = texturegen::render(recipe);
                    Texture t{slot, recipe.width, recipe.height, 6, std::vector<unsigned char>(px.size() * 2)};
                    std::memcpy(t.bytes.data(), px.data(), t.bytes.size());
                    putTexture(t);
                    installedTextures().push_back(std::move(t));
                }
        // A small picture to try each depth on.
        constexpr int kTrialWidth = 120, kTrialHeight = 80;
        std::vector<unsigned short> trialPicture(std::size_t(kTrialWidth) * kTrialHeight * 3);
        for (std::size_t i = 0; i < trialPicture.size(); ++i)
            trialPicture[i] = static_cast<unsigned short>(20000 + ((i * 2654435761u) >> 20));
        std::vector<unsigned short> trialWork;
        for (const SweepOperator& op : kSweepOperators) {
            const SOperatorDefinition* def = definitionOf(op.key);
            if (!def) continue;
            for (unsigned slot : defaultSlots(op.key, *def)) {
                if (MP_GetTextureData(slot)) continue;
                for (int bytesPerPixel : {3, 6}) {
                    Texture t = noiseTexture(slot, bytesPerPixel);
                    putTexture(t);
                    trialWork = trialPicture;
                    auto record = chainRecord(def, kImageSizes[kPreview].psf, kTrialWidth, kTrialHeight, trialPicture.data());
                    if (runThroughEntry(op.key, kTrialWidth, kTrialHeight, trialPicture.data(), trialWork.data(), *record) >= 0) {
                        installedTextures().push_back(std::move(t));
                        break;
                    }
                    MP_FreeTexture(int(slot));
                }
            }
        }
    }
    for (const Texture& t : installedTextures())
        if (MP_GetTextureBytesPerPixel(t.slot) != t.bytesPerPixel) putTexture(t);
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

#ifdef TESSARO_HAVE_OPENCV
// The twin's window radius at this size: the table's full-size radius scaled like the operator's own.
int twinRadius(int fullRadius, int sizeIndex)
{
    return std::max(1, int(std::lround(double(fullRadius) * kImageSizes[sizeIndex].psf)));
}

// The OpenCV twin of an operator on the picture, its inputs made here (outside the timing); empty when the
// table names none or this build lacks the module. record: the operator's record as the run entry completes it.
std::function<void()> openCvTwin(const SweepOperator& op, int sizeIndex, const Images& img, const MP_Params& record)
{
    const int r = twinRadius(op.radius, sizeIndex);
    const cv::Size window(2 * r + 1, 2 * r + 1);
    auto in = std::make_shared<cv::Mat>(tessaro_bench::sixteenBit(img));
    auto out = std::make_shared<cv::Mat>();
    switch (op.twin) {
    case CvTwin::None: return {};
    case CvTwin::GaussianBlur: return [in, out, window] { cv::GaussianBlur(*in, *out, window, 0.0); };
    case CvTwin::BoxBlur: return [in, out, window] { cv::blur(*in, *out, window); };
    case CvTwin::MedianBlur:
        if (r > 2) in->convertTo(*in, CV_8UC3, 1.0 / 257.0);
        return [in, out, r] { cv::medianBlur(*in, *out, 2 * r + 1); };
    case CvTwin::Dilate: {
        const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, window);
        return [in, out, element] { cv::dilate(*in, *out, element); };
    }
    case CvTwin::UnsharpMask: {
        auto blurred = std::make_shared<cv::Mat>();
        return [in, out, blurred, window] {
            cv::GaussianBlur(*in, *blurred, window, 0.0);
            cv::addWeighted(*in, 1.5, *blurred, -0.5, 0.0, *out);
        };
    }
    case CvTwin::Bilateral: {
        in->convertTo(*in, CV_32FC3, 1.0 / 65535.0);
        int d = 2 * r + 1, sigma = r;
        if (op.radius == 0) {   // as many samples per pixel as the operator's own walk
            MP_Params p = record;
            p.unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
            int step = 1;
            sigma = MP_FrameKernelRadius(&p, p.p[0][0], &step, nullptr);
            d = 2 * (sigma / step) + 1;
        }
        return [in, out, d, sigma] { cv::bilateralFilter(*in, *out, d, 0.1, double(sigma)); };
    }
    case CvTwin::NlMeans: {
#ifdef SWEEP_BENCH_OPENCV_PHOTO
        cv::Mat luminance(img.height, img.width, CV_16UC1);
        auto* l = reinterpret_cast<unsigned short*>(luminance.data);
        for (std::size_t i = 0, n = std::size_t(img.width) * img.height; i < n; ++i)
            l[i] = static_cast<unsigned short>((img.src[3 * i] + img.src[3 * i + 1] + img.src[3 * i + 2]) / 3);
        *in = luminance;
        const int patch = op.radius, search = op.search;
        const std::vector<float> h = {600.0f};
        return [in, out, patch, search, h] {
            cv::fastNlMeansDenoising(*in, *out, h, 2 * patch + 1, 2 * search + 1, cv::NORM_L1);
        };
#else
        return {};
#endif
    }
    case CvTwin::Remap: {
        auto mapX = std::make_shared<cv::Mat>(img.height, img.width, CV_32FC1);
        auto mapY = std::make_shared<cv::Mat>(img.height, img.width, CV_32FC1);
        const double a = 2.0 * 3.14159265358979 / 180.0, c = std::cos(a), s = std::sin(a);
        const double cx = img.width / 2.0, cy = img.height / 2.0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                mapX->at<float>(y, x) = float(cx + (x - cx) * c - (y - cy) * s);
                mapY->at<float>(y, x) = float(cy + (x - cx) * s + (y - cy) * c);
            }
        return [in, out, mapX, mapY] { cv::remap(*in, *out, *mapX, *mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE); };
    }
    }
    return {};
}
#endif

// The list's operators, then the dispatch table's other keys.
const std::vector<SweepOperator>& allSweepOperators()
{
    static const std::vector<SweepOperator> all = [] {
        std::vector<SweepOperator> ops(std::begin(kSweepOperators), std::end(kSweepOperators));
        ops.insert(ops.end(), std::begin(tessaro_bench::kSweepOffListOperators),
                   std::end(tessaro_bench::kSweepOffListOperators));
        return ops;
    }();
    return all;
}

// One case: the operator at one size and thread count.
// The keys with a plain form behind a switch, and the switch.
struct PlainForm {
    const char* key;
    void (*use)(bool);
};
const PlainForm kPlainForms[] = {
    {"MP_calcPixelFire", MP_LightStreakForceSharedSums},
    {"MP_calcPixelSmoke", MP_LightStreakForceSharedSums},
    {"MP_calcPixelBalanceChroma", MP_BalanceChromaPixelByPixel},
    {"MP_calcPixelLocalContour", MP_ContourSumsPixelByPixel},
    {"MP_calcPixelColorContrast", MP_ContourSumsPixelByPixel},
    {"MP_calcPixelChannelSmooth", MP_ChannelSmoothPixelByPixel},
    {"MP_calcPixelRemoveArtifacts", MP_RemoveArtifactsPixelByPixel},
    {"MP_calcPixelAnalogGrain", MP_AnalogGrainLayerByLayer},
    {"MP_calcPixelImageBloom", MP_ImageBloomPixelByPixel},
};

// Switches a plain form on for the life of a case.
class PlainFormScope {
public:
    PlainFormScope(const char* key, bool on)
    {
        for (const PlainForm& f : kPlainForms)
            if (on && std::strcmp(f.key, key) == 0) m_use = f.use;
        if (m_use) m_use(true);
    }
    ~PlainFormScope()
    {
        if (m_use) m_use(false);
    }
    PlainFormScope(const PlainFormScope&) = delete;
    PlainFormScope& operator=(const PlainFormScope&) = delete;

private:
    void (*m_use)(bool) = nullptr;
};

void BM_Sweep(benchmark::State& state, const SweepOperator* op, int sizeIndex, int threads, bool plain)
{
    const PlainFormScope scope(op->key, plain);
    useSweepThreads(threads);
    const SOperatorDefinition* def = definitionOf(op->key);
    ensureTextures();
    Images& img = picture(sizeIndex);
    const std::unique_ptr<MP_Params> record =
        chainRecord(def, kImageSizes[sizeIndex].psf, img.width, img.height, img.src.data());
    auto params = std::make_unique<MP_Params>();

    // Mask operators write the engine's work buffers, which the chain makes for them at the image's size.
    const bool mask = MP_isMaskKernel(op->key) != 0;
    if (MP_GetWorkBufferRGB() && (!mask || MP_GetWorkBufferWidth() != img.width || MP_GetWorkBufferHeight() != img.height))
        MP_FreeWorkBuffers();
    if (mask) MP_UI_AllocWorkBuffers(img.width, img.height);

    double bestMs = 1e300, bestCopyMs = 1e300;
    int result = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        tessaro_bench::rowPassCopy(img.src.data(), img.dst.data(), img.width, img.height, threads);
        bestCopyMs = std::min(bestCopyMs, msSince(t0));
        *params = *record;   // drivers may write to their record
        t0 = std::chrono::steady_clock::now();
        result = runThroughEntry(op->key, img.width, img.height, img.src.data(), img.dst.data(), *params);
        const double ms = msSince(t0);
        benchmark::ClobberMemory();
        state.SetIterationTime(ms * 1e-3);
        bestMs = std::min(bestMs, ms);
        if (result < 0) break;
    }
    if (mask) MP_FreeWorkBuffers();
    if (result < 0) {
        state.SkipWithError(("returned " + std::to_string(result) + ", cause " + std::to_string(MP_GetFailureCause())).c_str());
        return;
    }
    state.counters["ms"] = bestMs;
    state.counters["x copy"] = bestMs / bestCopyMs;
#ifdef TESSARO_HAVE_OPENCV
    if (const std::function<void()> twin = openCvTwin(*op, sizeIndex, img, *record))
        state.counters["x opencv"] = bestMs / tessaro_bench::bestOfThreeMs(twin);
#endif
    tessaro_bench::countMegapixels(state, img);
}

// Registered size by size and thread count by thread count, so the engine is set up again only three times.
const bool g_registered = [] {
    for (int sizeIndex : {kPreview, kFullSize})
        for (int threads : {0, 1}) {
            const int count = tessaro_bench::threadsFor(threads);
            for (const SweepOperator& op : allSweepOperators()) {
                const std::string name = std::string("Sweep/") + kSizeNames[sizeIndex] + (threads == 1 ? "/one/" : "/all/") +
                                         shortName(op.key);
                benchmark::RegisterBenchmark(name.c_str(), BM_Sweep, &op, sizeIndex, count, false)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
                for (const PlainForm& f : kPlainForms)
                    if (std::strcmp(f.key, op.key) == 0) {
                        const std::string before = "Before" + name.substr(name.find('/'));
                        benchmark::RegisterBenchmark(before.c_str(), BM_Sweep, &op, sizeIndex, count, true)
                            ->UseManualTime()
                            ->Unit(benchmark::kMillisecond);
                    }
            }
        }
    return true;
}();

// ---- The summary table ----------------------------------------------------------------------------------

struct Figures {
    bool ran = false, failed = false;
    double ms = 0.0, xCopy = 0.0, xOpenCv = 0.0;
};

// Every case's figures by operator, size and thread count (0 all, 1 one), collected as the cases report.
class SweepReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            if (name.rfind("Sweep/", 0) != 0) continue;   // the plain forms' cases
            // Sweep/<size>/<threads>/<key>
            const std::size_t a = name.find('/'), b = name.find('/', a + 1), c = name.find('/', b + 1);
            if (a == std::string::npos || b == std::string::npos || c == std::string::npos) continue;
            const std::string size = name.substr(a + 1, b - a - 1), threads = name.substr(b + 1, c - b - 1);
            std::string key = name.substr(c + 1);
            key = key.substr(0, key.find('/'));   // the manual-time suffix
            Figures& f = m_figures[key][size == kSizeNames[kFullSize] ? kFullSize : kPreview][threads == "one" ? 1 : 0];
            f.ran = true;
            f.failed = run.error_occurred;
            auto counter = [&](const char* n) {
                const auto it = run.counters.find(n);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            f.ms = counter("ms");
            f.xCopy = counter("x copy");
            f.xOpenCv = counter("x opencv");
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintTable() const
    {
        if (m_figures.empty()) return;
        std::printf("\n| key | class | preview ms | 24 MP ms | x copy | 1t/all | x opencv | misses |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
        for (const SweepOperator& op : allSweepOperators()) {
            const auto it = m_figures.find(shortName(op.key));
            if (it == m_figures.end()) continue;
            printRow(op, it->second);
        }
    }

private:
    using Cases = std::array<std::array<Figures, 2>, 2>;   // [size][threads]

    static std::string number(double v, bool fromPreview)
    {
        if (v <= 0.0) return "—";
        char text[32];
        std::snprintf(text, sizeof text, v >= 100.0 ? "%.0f%s" : (v >= 10.0 ? "%.1f%s" : "%.2f%s"), v,
                      fromPreview ? " p" : "");
        return text;
    }

    static void printRow(const SweepOperator& op, const Cases& cases)
    {
        const Figures& previewAll = cases[kPreview][0];
        const Figures& fullAll = cases[kFullSize][0];
        const bool failed = cases[0][0].failed || cases[0][1].failed || cases[1][0].failed || cases[1][1].failed;
        // Ratios from the full size where it ran, else from the preview.
        const int ratioSize = fullAll.ran && !fullAll.failed ? kFullSize : kPreview;
        const bool fromPreview = ratioSize == kPreview;
        const Figures& all = cases[ratioSize][0];
        const Figures& one = cases[ratioSize][1];
        const double speedUp = one.ran && all.ms > 0.0 ? one.ms / all.ms : 0.0;

        std::string misses;
        auto miss = [&misses](const char* what) { misses += misses.empty() ? what : std::string(", ") + what; };
        if (failed) miss("failed");
        if (op.kind == SweepClass::PerPixel && all.xCopy > 4.0) miss("copy");
        if (previewAll.ran && previewAll.ms > (op.kind == SweepClass::Heavy ? 50.0 : 30.0)) miss("preview");
        if (fullAll.ran && fullAll.ms > 2000.0) miss("2s");
        if (speedUp > 0.0 && speedUp < 5.0) miss("threads");
        if (all.xOpenCv > 1.0) miss("opencv");

        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", shortName(op.key).c_str(), className(op.kind),
                    number(previewAll.ms, false).c_str(), number(fullAll.ms, false).c_str(),
                    number(all.xCopy, fromPreview).c_str(), number(speedUp, fromPreview).c_str(),
                    number(all.xOpenCv, fromPreview).c_str(), misses.c_str());
    }

    std::map<std::string, Cases> m_figures;
};

}  // namespace

int main(int argc, char** argv)
{
    // A shorter default per case than Google Benchmark's 0.5 s: the sweep has about a thousand cases.
    std::vector<char*> args(argv, argv + argc);
    static char minTime[] = "--benchmark_min_time=0.2";
    if (std::none_of(args.begin(), args.end(), [](const char* a) { return std::strncmp(a, "--benchmark_min_time", 20) == 0; }))
        args.insert(args.begin() + 1, minTime);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    SweepReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
