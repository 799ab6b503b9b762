#pragma once

// Helpers of the colour, tint and red-eye tests: small RGB48 images, the record the chain builds from an
// operator's definition (default slider positions, the flat "Maskierung" curve, opacity 100), a runner
// through the CPU dispatcher, and the operator definitions as PPOperators.xml states them.

#include "dispatch.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "progress.h"

#include <QDomDocument>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace colour_test {

using Px = std::array<int, 3>;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned short> px;
    Image(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 3, 0) {}
    unsigned short* data() { return px.data(); }
    unsigned short* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 3]; }
    Px get(int x, int y) const
    {
        const unsigned short* p = &px[(std::size_t(y) * w + x) * 3];
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Px v)
    {
        unsigned short* p = at(x, y);
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<unsigned short>(v[k]);
    }
    static Image filled(int width, int height, Px v)
    {
        Image img(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                img.set(x, y, v);
        return img;
    }
};

// Neighbouring pixels differ, every hue and brightness occurs; deterministic.
inline Image pattern(int w, int h)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, {int((x * 2039 + y * 977) % 65536), int((x * 613 + y * 3011 + 20000) % 65536),
                           int((x * y * 131 + 5000) % 65536)});
    img.set(0, 0, {0, 0, 0});
    img.set(w - 1, h - 1, {65535, 65535, 65535});
    return img;
}

// A key's rows: slider defaults, then whether row `spline` is a "Maskierung" curve or a colour.
struct KeyRows {
    const char* key;
    std::vector<float> sliders;
    int spline;   // row of the flat mask curve, -1 for none
    int colour;   // row of the colour element, -1 for none
    int combo;
};

inline const std::vector<KeyRows>& keyRows()
{
    static const std::vector<KeyRows> rows = {
        {"MP_calcPixelGreyscale", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, -1, -1, 6},
        {"MP_calcPixelColorFilter", {0.0f, 0.30f, 0.0f}, -1, -1, 3},
        {"MP_calcPixelColorIntensity", {0.5625f}, 1, -1, 2},
        {"MP_calcPixelColorVibrance", {0.5f}, 1, -1, 2},
        {"MP_calcPixelOriginalBlend", {0.5f}, 1, -1, 2},
        {"MP_calcPixelColorMix", {0.5f}, -1, 1, 2},
        {"MP_calcPixelColorTemperature", {0.353851852f}, 1, -1, 2},
        {"MP_calcPixelColorTint", {0.1f}, 1, -1, 2},
        {"MP_calcPixelRedEyes", {0.5f}, -1, -1, 1},
    };
    return rows;
}

inline const KeyRows& rowsOf(const std::string& key)
{
    for (const KeyRows& r : keyRows())
        if (key == r.key)
            return r;
    ADD_FAILURE() << "no rows for " << key;
    return keyRows().front();
}

// Six-point curve, x at 0, 0.2 .. 1, with the given y values.
inline void setCurve(MP_Params& rec, int row, std::array<float, 6> y)
{
    for (int i = 0; i < 6; ++i) {
        rec.p[row][2 * i] = 0.2f * float(i);
        rec.p[row][2 * i + 1] = y[i];
    }
}

// The chain's record for `key` at its defaults. Heap-allocated: the record is large.
inline std::unique_ptr<MP_Params> record(const std::string& key)
{
    auto rec = std::make_unique<MP_Params>();
    *rec = MP_Params{};
    rec->loopstep = 1;
    rec->lumr = 0.3333f;
    rec->lumg = 0.3334f;
    rec->lumb = 0.3333f;
    rec->previewscalingfactor = 1.0f;
    rec->kernel_exponent = 2.0f;
    rec->cpu_loopstep_mulitplier = 11.375f;
    rec->unit_kernel_multiplier = 0.5f;
    const KeyRows& r = rowsOf(key);
    for (std::size_t i = 0; i < r.sliders.size(); ++i)
        rec->p[i][0] = r.sliders[i];
    if (r.spline >= 0)
        setCurve(*rec, r.spline, {1, 1, 1, 1, 1, 1});   // effect preset 1: flat at 1
    if (r.colour >= 0) {
        rec->p[r.colour][2] = 0.90f;
        rec->p[r.colour][3] = 0.70f;
        rec->p[r.colour][4] = 0.30f;
    }
    rec->p[r.combo][1] = 100.0f;
    return rec;
}

// Adds a hard-edged additive geometry set centred at (cx, cy) with radii (rx, ry), fractions of the image.
inline void addGeometrySet(MP_Params& rec, int row, float rx, float ry, float cx, float cy)
{
    float* s = rec.p[row];
    s[0] = 1.0f;
    s[1] = rx;
    s[2] = ry;
    s[3] = 1.0f;
    s[4] = 0.5f;
    s[5] = 1.0f;
    s[6] = cx;
    s[7] = cy;
}

inline int run(const std::string& key, Image& img, MP_Params& rec)
{
    return MP_UI_CalcKernelCPU(key.c_str(), img.w, img.h, img.data(), img.data(), 6, 6, &rec, 0, 0.0f, 1.0f);
}

inline Px runOne(const std::string& key, Px in, MP_Params& rec)
{
    Image img = Image::filled(3, 2, in);
    EXPECT_EQ(run(key, img, rec), MP_SUCCESS);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(img.get(x, y), img.get(0, 0)) << "pixel " << x << "," << y;
    return img.get(0, 0);
}

// The progress values a driver with that cadence reports (every `every`-th pass from 0) for a run of
// `height` rows with the engine's thread count and the span (offset, scale): offset + scale * end row of
// the pass's last band / height.
inline std::vector<float> expectedProgress(int height, int every, float offset, float scale)
{
    std::vector<float> out;
    const auto plan = MP_RowPassPlan(height, MP_UI_GetIdealThreadCount());
    for (std::size_t pass = 0; pass < plan.size(); ++pass)
        if (pass % std::size_t(every) == 0)
            out.push_back(offset + scale * float(plan[pass].back().end) / float(height));
    return out;
}

// One parameter element of a definition in the record's row order.
struct Element {
    QString tag, name, defaultValue;
    QDomElement node;
};

struct Definition {
    QDomElement op;
    std::vector<Element> elements;
};

// The definition of `kernel` in the compiled-in operator list; elements grouped by kind in the order the
// dock builds records (sliders, positions, lines, splines, colours, combos, geometries).
inline Definition definitionOf(const QString& kernel)
{
    Definition def;
    QFile f(QStringLiteral(":/operators/PPOperators.xml"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "operator list not readable";
        return def;
    }
    QDomDocument doc;
    if (!doc.setContent(&f)) {
        ADD_FAILURE() << "operator list does not parse";
        return def;
    }
    int found = 0;
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < ops.size(); ++i)
        if (ops.at(i).toElement().attribute(QStringLiteral("kernel")) == kernel) {
            def.op = ops.at(i).toElement();
            ++found;
        }
    EXPECT_EQ(found, 1) << kernel.toStdString();
    if (found == 0)
        return def;
    for (const char* tag : {"slider", "position", "line", "spline", "color", "combo", "geometry"}) {
        const QDomNodeList list = def.op.elementsByTagName(QString::fromLatin1(tag));
        for (int i = 0; i < list.size(); ++i) {
            const QDomElement e = list.at(i).toElement();
            def.elements.push_back({QString::fromLatin1(tag), e.attribute(QStringLiteral("name")),
                                    e.attribute(QStringLiteral("default")), e});
        }
    }
    return def;
}

// What a definition must state: name, type, then "tag:name=default" per element in row order.
struct ExpectedDefinition {
    const char* kernel;
    const char* name;
    const char* type;
    std::vector<std::string> elements;
};

inline std::string describe(const Element& e)
{
    std::string s = e.tag.toStdString();
    if (!e.name.isEmpty())
        s += ":" + e.name.toStdString();
    if (!e.defaultValue.isEmpty())
        s += "=" + e.defaultValue.toStdString();
    return s;
}

}   // namespace colour_test
