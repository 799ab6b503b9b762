// The texture loader: the generated system set (every row without an add-on group) from bin/textures into the
// registry, halved and narrowed as the list says, on a warm page cache. The memory counter is what the
// registry then holds, without the user slots. Then the user textures: databases, set generation and seamless
// textures.

#include "bench_support.h"

#include "addons/seamless_texture.h"
#include "addons/system_texture_list.h"
#include "addons/texture_database.h"
#include "addons/texture_generation.h"
#include "addons/texture_loader.h"
#include "common/message_answer_hook.h"
#include "localadjust/engine/stencil_engine.h"
#include "operator_families.h"

#include <FreeImage.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

namespace {

void BM_SystemTexturesLoad(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(0)));
    QTemporaryDir empty;
    // The program folder is where the build staged the set; run the program from bin/.
    const TextureFolders folders{empty.path() + QStringLiteral("/a/"), empty.path() + QStringLiteral("/d/"),
                                 QDir::currentPath() + QStringLiteral("/textures/")};
    const std::vector<TextureLoadRequest> requests = ExpandSystemTextureList({});
    for (const TextureLoadRequest& r : requests) MP_UI_SetFlagTableEntry(unsigned(r.slot), 1);
    for (auto _ : state) {
        MP_FreeAllTextures();
        for (const TextureLoadRequest& r : requests) LoadTextureFile(r, folders);
    }
    state.counters["registry_MiB"] = MP_GetTextureMemory() / 1048576.0;
    MP_FreeAllTextures();
}
BENCHMARK(BM_SystemTexturesLoad)->Name("system_textures_load")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

// ---- User textures: databases, set generation and seamless textures -------------------------------------------

namespace {

// The progress window of the texture functions needs an application; the soft-contrast run needs its driver.
void SetUpUserTextures()
{
    static const bool once = [] {
        MP_AddOperatorFamilyRegistrars();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "addons_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);   // lives for the whole program
        return true;
    }();
    (void)once;
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(0));
}

// A texture-like picture: blobs of three scales per channel, different in every slot.
QByteArray SlotPicture(int seed)
{
    QByteArray bytes(qsizetype(kUserSlotFileBytes), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (int y = 0; y < kUserTextureSide; ++y)
        for (int x = 0; x < kUserTextureSide; ++x)
            for (int c = 0; c < 3; ++c, ++i) {
                const float v = tessaro_bench::blobTexture(float(x + 97 * seed), float(y + 31 * c), 2.0f + float(c));
                const auto s = static_cast<unsigned short>(std::min(65535.0f, v * 65535.0f));
                out[2 * i] = static_cast<unsigned char>(s & 0xFF);
                out[2 * i + 1] = static_cast<unsigned char>(s >> 8);
            }
    return bytes;
}

// A user texture folder of its own, in the temporary folder.
struct UserFolder
{
    QTemporaryDir dir;
    UserTextureContext context;
    UserFolder()
    {
        context.folders = {dir.path() + QStringLiteral("/a/"), dir.path() + QStringLiteral("/textures/"),
                           dir.path() + QStringLiteral("/p/")};
    }
};

// Save the full set of 64 as a database (200 MB) and load it back (64 slot files of 6 MB written, the user
// slots reloaded): each slot file read once by the save and once by the reload, written once by the load.
void BM_TextureDatabaseRoundtrip(benchmark::State& state)
{
    SetUpUserTextures();
    UserFolder folder;
    for (int k = 0; k < kUserTextureCount; ++k)
        WriteTextureSlotFile(folder.context, kUserTextureFirstSlot + k, SlotPicture(k));
    LoadUserTextureSlots(folder.context.folders);   // the save writes only slots that hold pixels
    const QString database = folder.dir.path() + QStringLiteral("/set.tdb");
    for (auto _ : state) {
        if (WriteTextureDatabase(folder.context, database) != 0 || ReadTextureDatabase(folder.context, database) != 0) {
            state.SkipWithError("database save or load failed");
            break;
        }
    }
    state.counters["database_MB"] = double(QFile(database).size()) / 1.0e6;
    MP_FreeAllTextures();
}
BENCHMARK(BM_TextureDatabaseRoundtrip)->Name("texture_database_roundtrip")->Unit(benchmark::kMillisecond)->UseRealTime();

// Grow the set from its four corners: 60 slots blended from four anchors and written, the user slots reloaded.
void BM_CreateTexturesCorners(benchmark::State& state)
{
    SetUpUserTextures();
    UserFolder folder;
    for (int corner : {0, 7, 56, 63})
        WriteTextureSlotFile(folder.context, kUserTextureFirstSlot + corner, SlotPicture(corner));
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 1; k < 63; ++k)
            if (k != 7 && k != 56) DeleteTextureSlotFile(folder.context, kUserTextureFirstSlot + k);
        state.ResumeTiming();
        CreateTextures(folder.context);
    }
    MP_FreeAllTextures();
}
BENCHMARK(BM_CreateTexturesCorners)->Name("create_textures_corners")->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Seamless textures on 1024 x 1024 ----

const std::vector<unsigned short>& SeamlessSource()
{
    static const std::vector<unsigned short> picture = [] {
        const QByteArray bytes = SlotPicture(5);
        std::vector<unsigned short> p(kSeamlessSamples);
        std::memcpy(p.data(), bytes.constData(), std::size_t(bytes.size()));   // little-endian host
        return p;
    }();
    return picture;
}

enum class SeamlessCase { Symmetrie, Radial, StencilCopy, StencilSearches, Brightness };

// One method on a fresh copy of the picture (copied outside the timing). StencilCopy is the coarse structure size
// (14 + 2 searches); StencilSearches is those 16 searches alone, so the method's own work (shifts, targets,
// copies) is the difference of the two.
void BM_Seamless(benchmark::State& state, SeamlessCase which)
{
    SetUpUserTextures();
    std::vector<unsigned short> A(kSeamlessSamples), B(kSeamlessSamples);
    for (auto _ : state) {
        state.PauseTiming();
        A = SeamlessSource();
        state.ResumeTiming();
        switch (which) {
        case SeamlessCase::Symmetrie: ApplySymmetrie(A.data(), B.data()); break;
        case SeamlessCase::Radial: ApplyRadial(A.data(), B.data()); break;
        case SeamlessCase::StencilCopy: ApplyStencilCopy(A.data(), B.data(), kStructureCoarse); break;
        case SeamlessCase::StencilSearches: {
            ShiftHalf(A.data(), B.data(), true, true);
            SSeamStencils seams = SeamStencils(kStructureCoarse);
            for (int j = 0; j < seams.count(); ++j)
                MP_StencilFindBestMatch(1.0f, seams.count(), j, seams.dstx.data(), seams.dsty.data(),
                                        seams.radius.data(), kSeamlessSide, kSeamlessSide, B.data(),
                                        &seams.srcx[std::size_t(j)], &seams.srcy[std::size_t(j)]);
            const float centre[] = {0.5f}, radius[] = {kStructureCoarse};
            float sx = -1.0f, sy = -1.0f;
            for (int edge = 0; edge < 2; ++edge)
                MP_StencilFindBestMatch(1.0f, 1, 0, centre, centre, radius, kSeamlessSide, kSeamlessSide, B.data(),
                                        &sx, &sy);
            break;
        }
        case SeamlessCase::Brightness: MatchBrightness(A.data()); break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_Seamless, symmetrie, SeamlessCase::Symmetrie)->Name("seamless_symmetrie")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Seamless, radial, SeamlessCase::Radial)->Name("seamless_radial")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Seamless, stencil, SeamlessCase::StencilCopy)->Name("seamless_stencilcopy_coarse")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Seamless, searches, SeamlessCase::StencilSearches)->Name("seamless_stencilcopy_coarse_searches")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Seamless, brightness, SeamlessCase::Brightness)->Name("seamless_brightness_matching")->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole call with method none and matching off, answered by the hook: load a 1024 x 1024 16-bit TIFF,
// rescale, convert, write the slot file and reload the user slots.
void BM_SeamlessCreateNone(benchmark::State& state)
{
    SetUpUserTextures();
    UserFolder folder;
    const QString image = folder.dir.path() + QStringLiteral("/photo.tif");
    {
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, kSeamlessSide, kSeamlessSide);
        const std::vector<unsigned short>& source = SeamlessSource();
        for (int y = 0; y < kSeamlessSide; ++y)
            std::memcpy(FreeImage_GetScanLine(bitmap, y), source.data() + std::size_t(y) * kSeamlessSide * 3,
                        std::size_t(kSeamlessSide) * 6);
        FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(image).constData(), TIFF_NONE);
        FreeImage_Unload(bitmap);
    }
    SSeamlessTextureServices services;
    services.context = folder.context;
    MessageAnswerHook::Scoped answers([](const MessageBoxRequest& r) {
        // "Kein Kantenangleich" in the method box, "nicht angleichen" in the brightness box.
        return MessageAnswerHook::customAnswer(r.customButtons.size() == 5 ? 3 : 1);
    });
    for (auto _ : state)
        if (CreateSeamlessTexture(services, image, kUserTextureFirstSlot + 5) != 0) {
            state.SkipWithError("texture not made");
            break;
        }
    MP_FreeAllTextures();
}
BENCHMARK(BM_SeamlessCreateNone)->Name("seamless_create_none")->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace
