#pragma once

// What the sweeps over the whole dispatch table share: every key with the record the dock makes from its
// list entry, small photo-like fixtures, one run of a key as the CPU run entry makes it (record completed
// for the image, then the driver), a fingerprint of a picture, the split of the table into shards (so the
// sweeps run as several test cases side by side) and a watchdog that ends a run that hangs.

#include "operator_list_test_support.h"
#include "operator_test_kit.h"

#include "dispatch.h"
#include "engine_test_support.h"
#include "kernel_traits.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"
#include "record_completion.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sweep {

using opkit::Image;

// Every family's drivers registered, the engine initialised once for the process.
inline void EnsureSweepEngine()
{
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();   // before init: init renders the sample image with the fractal
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}

// Every key of the dispatch table, in table order.
inline std::vector<std::string> DispatchKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) keys.emplace_back(MP_GetKernelKey(i));
    return keys;
}

// The keys of shard `shard` of `shards`: every shards-th key, so slow families spread over the shards.
inline std::vector<std::string> ShardKeys(int shard, int shards)
{
    std::vector<std::string> keys;
    const std::vector<std::string> all = DispatchKeys();
    for (std::size_t i = std::size_t(shard); i < all.size(); i += std::size_t(shards)) keys.push_back(all[i]);
    return keys;
}

// The parsed operator list, read once per process.
inline const QDomDocument& OperatorList()
{
    static const QDomDocument doc = oplist::operatorList();
    return doc;
}

// The number of parameter rows the list gives `key` (0 for a key the list does not offer).
inline int ListRowCount(const std::string& key)
{
    const QDomElement op = oplist::definitionOf(OperatorList(), key.c_str());
    int rows = 0;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) ++rows;
    return rows;
}

// The record the dock fills from the key's list entry: rows in the dock's order (sliders, positions, lines,
// curves, colours, combos, geometries, each kind in document order) with their defaults; curves flat at 1,
// the combo at method 0 and opacity 100, geometry rows empty. A key the list does not offer gets the
// zeroed record of the kit (luminance weights, loop step 1, preview scale 1) with every row 0.
inline std::unique_ptr<MP_Params> DefaultRecord(const std::string& key)
{
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    const QDomElement op = oplist::definitionOf(OperatorList(), key.c_str());
    static const char* const kOrder[] = {"slider", "position", "line", "spline", "color", "combo", "geometry"};
    int row = 0;
    for (const char* tag : kOrder) {
        for (QDomElement e = op.firstChildElement(QLatin1String(tag)); !e.isNull() && row < MP_MAX_PARAMETER;
             e = e.nextSiblingElement(QLatin1String(tag)), ++row) {
            auto number = [&e](const char* name) { return e.attribute(QLatin1String(name)).toFloat(); };
            const QString t = e.tagName();
            if (t == QLatin1String("slider")) p->p[row][0] = number("default");
            if (t == QLatin1String("position")) {
                p->p[row][0] = number("x");
                p->p[row][1] = number("y");
            }
            if (t == QLatin1String("line")) {
                p->p[row][0] = number("x1");
                p->p[row][1] = number("y1");
                p->p[row][2] = number("x2");
                p->p[row][3] = number("y2");
            }
            if (t == QLatin1String("spline")) opkit::SetFlatCurve(*p, row, 1.0f);
            if (t == QLatin1String("color")) {
                p->p[row][2] = number("r");
                p->p[row][3] = number("g");
                p->p[row][4] = number("b");
            }
            if (t == QLatin1String("combo")) p->p[row][1] = 100.0f;
        }
    }
    return p;
}

// A small photo-like picture: sky gradient over darker ground, bright and dark blocks, a disc, stripes, each
// channel a little apart, with seeded noise, so tone, colour, edge and texture operators all find work.
inline Image PhotoFixture(int width, int height, unsigned seed)
{
    Image img = opkit::SharpScene(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const int shade = y < height / 3 ? 12000 * (height / 3 - y) / std::max(1, height / 3) : -6000;
            for (int k = 0; k < 3; ++k)
                img[i + std::size_t(k)] = static_cast<unsigned short>(
                    std::clamp(int(img[i + std::size_t(k)]) + shade + (k == 2 ? shade / 2 : 0), 0, 65535));
        }
    return opkit::WithNoise(img, 900.0, seed);
}

// How RunKey reaches the driver: straight through the key's own dispatch slot, or through the CPU run
// entry (MP_UI_CalcKernelCPU) as the chain calls it, which also runs every entry the key is a leading part of.
enum class Entry { Slot, RunEntry };

// One run of `key` as the CPU run entry makes it: `record` completed for the image, then the driver of the
// key's dispatch slot, src and dst given separately (dst may be the same buffer as src). A mask operator
// gets fresh work buffers of the image's size first, as the chain gives them (the mask all 0xFFFF), and its
// mask is MaskPlane() afterwards; any other key runs without work buffers, as outside a chain. Returns the
// driver's code (MP_NODRIVER for an empty slot, nothing run).
inline int RunKey(const std::string& key, const MP_Params& record, unsigned short* src, unsigned short* dst,
                  int width, int height, Entry entry = Entry::Slot)
{
    const MP_DriverFn driver = MP_GetDriver(key.c_str());
    if (!driver) return MP_NODRIVER;
    MP_FreeWorkBuffers();
    if (MP_isMaskKernel(key.c_str())) MP_UI_AllocWorkBuffers(width, height);
    auto p = std::make_unique<MP_Params>(record);
    MP_completeKernelParams(key.c_str(), width, height, p.get(), nullptr);
    if (entry == Entry::RunEntry)
        return MP_UI_CalcKernelCPU(key.c_str(), width, height, src, dst, 6, 6, p.get(), -1, 0.0f, 1.0f);
    return driver(width, height, src, dst, 6, 6, p.get());
}

// Fills slots first..last with a seeded picture of `bytesPerPixel` (6 RGB48, 3 8-bit RGB) of width x height.
inline void FillTextureSlots(int first, int last, int bytesPerPixel, int width, int height)
{
    for (int slot = first; slot <= last; ++slot) {
        MP_AllocTexture(unsigned(slot), width, height, bytesPerPixel, 0);
        auto* data = static_cast<unsigned char*>(MP_GetTextureData(unsigned(slot)));
        ASSERT_NE(data, nullptr) << "texture slot " << slot;
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixel);
        for (std::size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<unsigned char>((unsigned(i / 7 + std::size_t(slot) * 13) * 2654435761u) >> 24);
    }
}

// Small pictures made in code in the slots the operators draw from, so the texture operators run instead of
// failing for an empty slot: every texture slider's range of the list, and the fixed slots of the moon (1),
// the glass pane (2), the cubes (3, a sprite sheet of 8 sizes), the snow atlas (32) and the bubble sprites
// (40..45). Whether an operator reads 8-bit or RGB48 pictures, and whether it needs a larger one, is found by
// trying: RGB48 first, then 8-bit, then both at 512 x 512 (the dust's sheet of 4 x 4 tiles), until the key's
// default run no longer fails for want of its picture. Once per process.
inline void InstallSweepTextures()
{
    static const bool installed = [] {
        struct Use {
            std::string key;
            int first, last, width, height;
        };
        std::vector<Use> uses = {{"MP_calcPixelMoon", 1, 1, 32, 24},
                                 {"MP_calcPixelGlasStruct", 2, 2, 32, 24},
                                 {"MP_calcPixelCubify", 3, 3, 64, 8 * 64},
                                 {"MP_calcPixelSnow", 32, 32, 576, 640},
                                 {"MP_calcPixelAirBubbles", 40, 45, 32, 32}};
        const QDomNodeList ops = OperatorList().documentElement().elementsByTagName(QStringLiteral("operator"));
        for (int i = 0; i < ops.size(); ++i) {
            const QDomElement op = ops.at(i).toElement();
            for (QDomElement e = op.firstChildElement(QStringLiteral("slider")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("slider")))
                if (e.attribute(QStringLiteral("hastexture")) == QLatin1String("1"))
                    uses.push_back({op.attribute(QStringLiteral("kernel")).toStdString(),
                                    e.attribute(QStringLiteral("min")).toInt(),
                                    e.attribute(QStringLiteral("max")).toInt(), 32, 24});
        }
        const Image probe = opkit::Noise(9, 7, 5u);
        for (const Use& u : uses) {
            const auto record = DefaultRecord(u.key);
            const int tries[][3] = {{6, u.width, u.height}, {3, u.width, u.height}, {6, 512, 512}, {3, 512, 512}};
            for (const auto& t : tries) {
                FillTextureSlots(u.first, u.last, t[0], t[1], t[2]);
                Image in = probe, out = probe;
                if (RunKey(u.key, *record, in.data(), out.data(), 9, 7) != MP_OUTOFMEMORY) break;
            }
        }
        return true;
    }();
    (void)installed;
}

// The mask a mask operator wrote in the work buffers (empty when there are none of that size).
inline Image MaskPlane(int width, int height)
{
    const unsigned short* mask = MP_GetWorkBufferGrey1();
    if (!mask || MP_GetWorkBufferWidth() != width || MP_GetWorkBufferHeight() != height) return {};
    return Image(mask, mask + std::size_t(width) * std::size_t(height));
}

// 64-bit FNV-1a over the samples: equal pictures, equal prints; a changed sample changes it.
inline std::uint64_t Fingerprint(const Image& img)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned short v : img) {
        h = (h ^ (v & 0xFFu)) * 1099511628211ull;
        h = (h ^ (v >> 8)) * 1099511628211ull;
    }
    return h;
}

// Ends the process with a message when a run it watches takes longer than the limit: a hang is caught as a
// failed test instead of a suite that never ends. Not a speed check: the limit is a minute, far beyond
// what any of these runs takes on the small pictures.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(60)) : m_limit(limit)
    {
        m_thread = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Starts watching a run described by `what`; the next call (or done()) ends it.
    void begin(std::string what)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_what = std::move(what);
        m_started = std::chrono::steady_clock::now();
        m_running = true;
        m_wake.notify_all();
    }
    void done()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (m_running && std::chrono::steady_clock::now() - m_started > m_limit) {
                std::fprintf(stderr, "watchdog: no end after %lld s: %s\n", static_cast<long long>(m_limit.count()),
                             m_what.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
            m_wake.wait_for(lock, std::chrono::seconds(1));
        }
    }

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::steady_clock::time_point m_started;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

}   // namespace sweep
