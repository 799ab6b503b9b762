// Renders the three example photographs and saves the example projects that open them.
//
//   make_example_projects <output folder>
//
// writes <output folder>/<n>.jpg and the projects <n>.tessaroProject with <n>.tessarodata for n = 1, 2, 3.
// The pictures are made from formulas and a fixed-seed noise, so every run gives the same images. The program
// is built with the project but only run by hand when the examples are to be made again.

#include "project_controller.h"

#include "common/options_window_services.h"
#include "engine/core/mp_state.h"
#include "model/exposure_series.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

constexpr int Width = 2000;
constexpr int Height = 1333;

struct Rgb
{
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float f) { return {a.r * f, a.g * f, a.b * f}; }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Lattice noise with a fixed hash: smooth, repeatable, no library needed.
float Hash(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, int seed)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float fx = Smooth(x - float(xi)), fy = Smooth(y - float(yi));
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fractal(float x, float y, int seed, int octaves)
{
    float sum = 0.0f, amplitude = 0.5f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x * frequency, y * frequency, seed + i * 17);
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum;
}

// Landscape: sky gradient, a sun with its glow and three ranges of hills, farther ones paler.
Rgb Landscape(float u, float v)
{
    Rgb colour = Mix({0.16f, 0.32f, 0.62f}, {0.92f, 0.80f, 0.62f}, std::pow(v / 0.62f, 1.6f));
    const float dx = (u - 0.70f) * 1.5f, dy = v - 0.34f;
    const float d = std::sqrt(dx * dx + dy * dy);
    colour = Mix(colour, {1.0f, 0.93f, 0.72f}, std::exp(-d * 9.0f) * 0.85f);
    if (d < 0.045f) colour = {1.0f, 0.98f, 0.90f};
    const Rgb ranges[3] = {{0.46f, 0.54f, 0.62f}, {0.26f, 0.44f, 0.24f}, {0.12f, 0.28f, 0.10f}};
    for (int k = 0; k < 3; ++k) {
        const float ridge = 0.50f + 0.10f * float(k) + 0.05f * std::sin(u * (4.0f + 3.0f * float(k)) + float(k)) +
                            0.04f * (Fractal(u * 6.0f, float(k) * 3.0f, 11 + k, 4) - 0.5f);
        if (v > ridge) {
            const float depth = (v - ridge) * 3.0f;
            const float texture = 0.85f + 0.3f * Fractal(u * 80.0f, v * 80.0f, 30 + k, 3);
            colour = Scale(Mix(ranges[k], Scale(ranges[k], 0.7f), depth), texture);
        }
    }
    return colour;
}

// Close-up: a soft round subject with petals in front of blurred foliage.
Rgb CloseUp(float u, float v)
{
    const float leaves = Fractal(u * 9.0f, v * 6.0f, 5, 5);
    const float veins = 0.5f + 0.5f * std::sin((u * 3.0f + v * 2.0f + leaves * 2.5f) * 12.0f);
    Rgb colour = Mix({0.05f, 0.18f, 0.06f}, {0.36f, 0.58f, 0.20f}, leaves * 0.9f + veins * 0.15f);
    const float dx = (u - 0.45f) * 1.5f, dy = v - 0.52f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const float petals = 0.26f + 0.05f * std::cos(angle * 7.0f);
    if (r < petals + 0.03f) {
        const float edge = Smooth(std::clamp((petals + 0.03f - r) / 0.03f, 0.0f, 1.0f));
        const float inner = std::clamp(r / petals, 0.0f, 1.0f);
        Rgb flower = Mix({0.98f, 0.86f, 0.22f}, {0.88f, 0.22f, 0.36f}, Smooth(inner));
        flower = Scale(flower, 0.8f + 0.2f * std::cos(angle * 7.0f + inner * 3.0f));
        if (r < 0.06f) flower = Mix({0.40f, 0.22f, 0.05f}, {0.70f, 0.50f, 0.10f}, Fractal(u * 120.0f, v * 120.0f, 9, 2));
        colour = Mix(colour, flower, edge);
    }
    return colour;
}

// Street: a road and two rows of houses running to one vanishing point, bright windows, deep shadows.
Rgb Street(float u, float v)
{
    const float vx = 0.5f, vy = 0.42f;
    Rgb colour = Mix({0.10f, 0.12f, 0.28f}, {0.80f, 0.52f, 0.36f}, v / vy);
    if (v >= vy) {
        const float t = (v - vy) / (1.0f - vy);
        const float half = 0.04f + 0.56f * t;
        colour = std::fabs(u - vx) < half ? Mix({0.20f, 0.20f, 0.22f}, {0.34f, 0.33f, 0.32f}, t)
                                          : Mix({0.22f, 0.20f, 0.18f}, {0.42f, 0.38f, 0.34f}, t);
        if (std::fabs(u - vx) < 0.004f + 0.02f * t && std::fmod(t * 30.0f / std::max(t, 0.05f), 2.0f) < 1.0f)
            colour = {0.85f, 0.82f, 0.70f};
    }
    const float side = u < vx ? -1.0f : 1.0f;
    const float du = std::fabs(u - vx);
    // A house front stands where the ray from the vanishing point is steep enough.
    const float reach = 0.07f + du * 1.1f;
    if (du > 0.06f && v > vy - reach && v < vy + reach * 0.55f) {
        const float depth = 1.0f / du;
        const float column = depth * 0.9f, row = (v - vy) * depth * 3.0f;
        Rgb wall = side < 0 ? Rgb{0.24f, 0.16f, 0.12f} : Rgb{0.10f, 0.09f, 0.11f};
        wall = Scale(wall, 0.7f + 0.3f * Fractal(u * 60.0f, v * 60.0f, 21, 2));
        const bool window = std::fmod(column, 1.0f) > 0.35f && std::fmod(column, 1.0f) < 0.75f &&
                            std::fmod(row + 10.0f, 1.0f) > 0.30f && std::fmod(row + 10.0f, 1.0f) < 0.75f;
        const bool lit = Hash(int(column), int(row + 10.0f), side < 0 ? 3 : 4) > 0.45f;
        colour = window ? (lit ? Rgb{1.0f, 0.86f, 0.52f} : Rgb{0.05f, 0.05f, 0.08f}) : wall;
    }
    return colour;
}

bool WriteJpeg(const QString& path, const std::function<Rgb(float, float)>& scene)
{
    FIBITMAP* bitmap = FreeImage_Allocate(Width, Height, 24);
    if (!bitmap) return false;
    for (int y = 0; y < Height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, Height - 1 - y);
        for (int x = 0; x < Width; ++x) {
            const Rgb c = scene((float(x) + 0.5f) / Width, (float(y) + 0.5f) / Height);
            line[x * 3 + FI_RGBA_RED] = BYTE(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            line[x * 3 + FI_RGBA_GREEN] = BYTE(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            line[x * 3 + FI_RGBA_BLUE] = BYTE(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    const bool ok = FreeImage_Save(FIF_JPEG, bitmap, QFile::encodeName(path).constData(), 85 | JPEG_OPTIMIZE);
    FreeImage_Unload(bitmap);
    return ok;
}

// One data file per buffer keeps the shipped folders small and tidy; no progress windows while rendering.
class ExampleOptions : public OptionsWindowServices
{
public:
    ExampleOptions() { setInstance(this); }
    ~ExampleOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    bool MultithreadCompression() const override { return false; }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_example_projects <output folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    FreeImage_Initialise(FALSE);
    MP_UI_SetUndoSave(0);
    MP_UI_SetCompressionEnabled(1);

    ExampleOptions options;
    const std::function<Rgb(float, float)> scenes[3] = {Landscape, CloseUp, Street};
    CProjectController controller;
    for (int n = 1; n <= 3; ++n) {
        const QString image = folder + QStringLiteral("/%1.jpg").arg(n);
        if (!WriteJpeg(image, scenes[n - 1])) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(image));
            return 1;
        }
        CExposureSeries series;
        VecSExp list(1);
        list[0].m_strFileName = image;
        series.LoadImages(list);
        if (series.Count() != 1) {
            std::fprintf(stderr, "could not load %s\n", qPrintable(image));
            return 1;
        }
        controller.setProjectPath(folder + QStringLiteral("/%1.tessaroProject").arg(n));
        if (!controller.SaveProjectFile()) return 1;
        // The shipped project names its picture where the program finds it (its own folder is the current
        // folder), not where it was rendered.
        QSettings project(controller.projectPath(), QSettings::IniFormat);
        project.setValue(QStringLiteral("Exposure0000/FilePath"), QStringLiteral("examples/zalmo/%1.jpg").arg(n));
    }
    FreeImage_DeInitialise();
    return 0;
}
