// The texture loader: the generated system set (every row without an add-on group) from bin/textures into the
// registry, halved and narrowed as the list says, on a warm page cache. The memory counter is what the
// registry then holds, without the user slots.

#include "bench_support.h"

#include "addons/system_texture_list.h"
#include "addons/texture_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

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
