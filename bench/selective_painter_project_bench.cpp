// The selective painter's project folder: a 6000 x 4000 family with 1 or 8 occupied masks and 2 occupied
// composite images, compression on at level 1, the multithread option on or off.
//   Save    within 1.1x of MT_SaveDataBuffer of the same buffers ("x_mt"): the settings file, its read-back
//           check and the renames cost little beside the buffer files
//   Load    within 1.1x of MT_LoadDataBuffer plus the family's Create ("x_mt")
// Masks that are not occupied cost no file. Counters "MB/s" count the occupied buffers' bytes.
//
// Arguments: occupied masks (1 or 8), multithread option (0 or 1).

#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param_set.h"
#include "sepa_project_data.h"

#include "bench_support.h"
#include "common/options_window_services.h"
#include "common/remove_dir.h"
#include "data_buffers.h"
#include "mp_state.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVector>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using tessaro_bench::bestOfThreeMs;

// Each buffer in the family has this size, so Bytes, Files and the plain load's Create all rely on
// it matching the project's buffers.
const QSize kSize(6000, 4000);

// Prepare installs this as the options service, and MultithreadCompression reports the flag taken
// from the second argument; each benchmark sets the instance back to null at its end because the
// object lives on that function's stack.
class BenchOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 0; }
    bool MultithreadCompression() const override { return multithread; }
    bool multithread = true;
};

// A project family with `occupiedMasks` texture masks, numbered from 0, marked occupied and filled
// with a hash pattern, plus two occupied composite images and initialised paint parameters.
struct Project {
    CSePa_MaskContainer masks{nullptr, nullptr};
    CSePa_ImageContainer images{nullptr};
    CSePa_PaintParamSet paint;
    int occupiedMasks = 0;

    explicit Project(int occupied) : occupiedMasks(occupied)
    {
        masks.Create(kSize);
        images.Create(kSize);
        for (int i = 0; i < occupied; ++i) {
            TSePa_MaskBuffer* m = masks.GetBuffer(CSePa_MaskDescription(CSePa_MaskDescription::kTexture, i));
            m->GetParam()->bOccupied = true;
            // Adding the mask index to the sample index gives every mask its own pattern.
            for (quint32 s = 0; s < m->SamplesInUse(); ++s) m->Data()[s] = quint16((s + quint32(i)) * 2654435761u >> 16);
        }
        for (int i = 0; i < 2; ++i) {
            TSePa_ImageBuffer* image = images.GetBuffer(i);
            image->GetParam()->bOccupied = true;
            for (quint32 s = 0; s < image->SamplesInUse(); ++s) image->Data()[s] = quint16(s * 40503u);
        }
        paint.InitPaintParam();
    }
    SSePa_ProjectParts Parts() { return SSePa_ProjectParts{&masks, &images, &paint}; }
    // Masks hold 2 bytes per pixel and composites 6. With 8 masks that is 24e6 * (16 + 12) = 672e6
    // bytes, and with 1 mask it is 24e6 * 14 = 336e6.
    double Bytes() const { return double(kSize.width()) * kSize.height() * (2.0 * occupiedMasks + 6.0 * 2); }

    // The same buffer files written straight by the parallel writer.
    struct Entries {
        QVector<QString> names;
        QVector<void*> buffers;
        QVector<int> widths, heights, bpp;
    };
    // Masks come first and composites follow, with names padded to two digits such as
    // TextureMask03.dat. BM_ProjectLoad's reference depends on this order: mask i sits at index i,
    // and image i at occupiedMasks + i.
    Entries Files(const QString& folder)
    {
        Entries e;
        for (int i = 0; i < occupiedMasks; ++i) {
            e.names.append(QStringLiteral("%1/TextureMask%2.dat").arg(folder).arg(i, 2, 10, QLatin1Char('0')));
            e.buffers.append(masks.GetBuffer(CSePa_MaskDescription(CSePa_MaskDescription::kTexture, i))->Data());
            e.bpp.append(2);
        }
        for (int i = 0; i < 2; ++i) {
            e.names.append(QStringLiteral("%1/CompositeImage%2.dat").arg(folder).arg(i, 2, 10, QLatin1Char('0')));
            e.buffers.append(images.GetBuffer(i)->Data());
            e.bpp.append(6);
        }
        // The widths and heights are filled only after every name is appended, so all five vectors
        // end up the same length.
        e.widths.fill(kSize.width(), e.names.size());
        e.heights.fill(kSize.height(), e.names.size());
        return e;
    }
};

Project& project(int occupied)
{
    // Slot 0 holds the 1-mask project and slot 1 holds whichever other count is built first.
    // `cases` only passes 1 and 8, and each project is built once and kept for every later case.
    static std::unique_ptr<Project> held[2];
    std::unique_ptr<Project>& p = held[occupied == 1 ? 0 : 1];
    if (!p) p = std::make_unique<Project>(occupied);
    return *p;
}

// Sets compression on at level 1 and installs the options before the project is built or any save
// or load runs.
void Prepare(benchmark::State& state, BenchOptions& options)
{
    MP_UI_SetCompressionEnabled(1);
    MP_UI_SetCompressionLevel(1);
    options.multithread = state.range(1) != 0;
    OptionsWindowServices::setInstance(&options);
}

// A project's data folder with a folder "plain" for the reference files.
QString DataFolder(const QTemporaryDir& temp)
{
    // The "plain" subfolder keeps the reference files apart from the project's own files in the
    // same data folder.
    const QString data = temp.path() + QStringLiteral("/project.tessarodata");
    QDir().mkpath(data + QStringLiteral("/plain"));
    return data;
}

void BM_ProjectSave(benchmark::State& state)
{
    BenchOptions options;
    Prepare(state, options);
    Project& p = project(int(state.range(0)));
    QTemporaryDir temp;
    const QString data = DataFolder(temp);
    auto ours = [&] { benchmark::DoNotOptimize(CSePa_ProjectData::Save(data, p.Parts()).outcome); };
    Project::Entries e = p.Files(data + QStringLiteral("/plain"));
    auto plain = [&] {
        benchmark::DoNotOptimize(MT_SaveDataBuffer(int(e.names.size()), e.names.constData(), e.buffers.constData(),
                                                   e.widths.constData(), e.heights.constData(), e.bpp.constData()));
    };
    // A ratio of best-of-three times, where a value above 1 means the project path is slower. For
    // example, 110 ms against 100 ms gives 1.1, the stated target.
    state.counters["x_mt"] = bestOfThreeMs(ours) / bestOfThreeMs(plain);
    tessaro_bench::timeRuns(state, ours);
    // With an iteration-invariant rate the byte count is multiplied by the iterations and divided
    // by the elapsed time, which gives MB per second.
    state.counters["MB/s"] = benchmark::Counter(p.Bytes() / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    OptionsWindowServices::setInstance(nullptr);
}

void BM_ProjectLoad(benchmark::State& state)
{
    BenchOptions options;
    Prepare(state, options);
    Project& p = project(int(state.range(0)));
    QTemporaryDir temp;
    const QString data = DataFolder(temp);
    // Both file sets are written once, untimed, so that Load and the reference each have files to
    // read.
    CSePa_ProjectData::Save(data, p.Parts());
    Project::Entries e = p.Files(data + QStringLiteral("/plain"));
    MT_SaveDataBuffer(int(e.names.size()), e.names.constData(), e.buffers.constData(), e.widths.constData(),
                      e.heights.constData(), e.bpp.constData());

    // A separate, empty family, so Load fills fresh containers and leaves the project's buffers
    // untouched.
    CSePa_MaskContainer masks(nullptr, nullptr);
    CSePa_ImageContainer images(nullptr);
    CSePa_PaintParamSet paint;
    const SSePa_ProjectParts parts{&masks, &images, &paint};
    auto ours = [&] { benchmark::DoNotOptimize(CSePa_ProjectData::Load(data, parts).outcome); };
    // The reference: the family made anew and the same files read straight into it.
    auto plain = [&] {
        // The reference destroys and recreates the family each call, which matches the header's
        // target of the plain read plus the family's Create.
        masks.Destroy();
        images.Destroy();
        masks.Create(kSize);
        images.Create(kSize);
        // The buffer pointers are replaced with the new family's, because Create allocates new
        // buffers. Index positions follow the order used by Files.
        Project::Entries target = e;
        for (int i = 0; i < p.occupiedMasks; ++i)
            target.buffers[i] = masks.GetBuffer(CSePa_MaskDescription(CSePa_MaskDescription::kTexture, i))->Data();
        for (int i = 0; i < 2; ++i) target.buffers[p.occupiedMasks + i] = images.GetBuffer(i)->Data();
        benchmark::DoNotOptimize(MT_LoadDataBuffer(int(target.names.size()), target.names.constData(),
                                                   target.buffers.constData(), target.widths.constData(),
                                                   target.heights.constData(), target.bpp.constData()));
    };
    state.counters["x_mt"] = bestOfThreeMs(ours) / bestOfThreeMs(plain);
    tessaro_bench::timeRuns(state, ours);
    state.counters["MB/s"] = benchmark::Counter(p.Bytes() / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    OptionsWindowServices::setInstance(nullptr);
}

void cases(benchmark::internal::Benchmark* b)
{
    // This gives four cases: 1 mask with and without multithreading, then 8 masks likewise.
    for (const int occupied : {1, 8})
        for (const int multithread : {1, 0}) b->Args({occupied, multithread});
    b->Unit(benchmark::kMillisecond)->UseRealTime();   // the workers do the work: wall time counts
}

}  // namespace

BENCHMARK(BM_ProjectSave)->Apply(cases);
BENCHMARK(BM_ProjectLoad)->Apply(cases);
