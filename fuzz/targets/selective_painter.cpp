// The selective painter's folder of a project read as a project load reads it: "SelectivePainter.ini" with
// the buffer files it names, into the masks, composite images and paint records the painter owns; what was
// read is saved into another project's data folder, read from there and saved once more. The two saves must
// write the same files (a reader and a writer that disagree lose the user's masks at the next save), the save
// of anything read must succeed, and nothing may be written outside the input's folder.
//
// The same folder's buffer files are also read by the storage alone, the painter's size known as its own
// records give it: "Mask0.dat" .. "Mask2.dat" (64 x 48, 2 bytes a pixel) and "Image0.dat" (64 x 48, 6 bytes
// a pixel), each with the piece files its writer makes beside it; missing files fail their entry. A buffer
// that was read must come back the same after a write, and an entry that failed must leave its buffer zero.
// Both readers run with the engine's compression switch on and off, as the user may have changed it since
// the files were written.
//
// Input: a bundle of the painter folder's files (the settings file first in the seeds the program writes).
// An input that is no bundle is "SelectivePainter.ini" alone.

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "sepa_buffer.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_storage.h"
#include "sepa_paint_param_set.h"
#include "sepa_project_data.h"
#include "tree_oracle.h"

#include "engine/core/mp_state.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const QSize kSize(64, 48);
constexpr int kMasks = 3;

struct SPainterBuffers
{
    SPainterBuffers()
    {
        for (auto& mask : masks) {
            mask = std::make_unique<TSePa_MaskBuffer>();
            mask->Recreate(kSize);
        }
        image.Recreate(kSize);
    }
    // The storage's jobs for these buffers below folder.
    void AddJobs(CSePa_MaskStorage& maskStorage, CSePa_MaskStorage& imageStorage, const QString& folder)
    {
        for (int i = 0; i < kMasks; ++i)
            maskStorage.AddJob(SSePa_FileJob(folder + QStringLiteral("/Mask%1.dat").arg(i), masks[i].get()));
        imageStorage.AddJob(SSePa_FileJob(folder + QStringLiteral("/Image0.dat"), &image));
        maskStorage.PrepareMaskJobs();
        imageStorage.PrepareImageJobs();
    }
    std::unique_ptr<TSePa_MaskBuffer> masks[kMasks];
    TSePa_ImageBuffer image;
};

template <typename Buffer>
bool Same(const Buffer& a, const Buffer& b)
{
    return a.SamplesInUse() == b.SamplesInUse() &&
           std::memcmp(a.Data(), b.Data(), size_t(a.SamplesInUse()) * sizeof(quint16)) == 0;
}

template <typename Buffer>
bool Zero(const Buffer& a)
{
    for (quint32 i = 0; i < a.SamplesInUse(); ++i)
        if (a.Data()[i] != 0) return false;
    return true;
}

}  // namespace

void FuzzInit_selective_painter()
{
    FuzzEnsureEngine();
}

namespace {

void ReadAndWriteBack(const FuzzInputFolder& in, const QString& folder, bool compressed)
{
    MP_UI_SetCompressionEnabled(compressed ? 1 : 0);
    SPainterBuffers read;
    CSePa_MaskStorage maskStorage, imageStorage;
    read.AddJobs(maskStorage, imageStorage, folder);
    const QVector<int> maskFailed = maskStorage.Read();
    const QVector<int> imageFailed = imageStorage.Read();
    for (int i : maskFailed)
        if (!Zero(*read.masks[i])) FuzzFail("selective_painter", QStringLiteral("a failed mask is not zero"));
    if (!imageFailed.isEmpty() && !Zero(read.image))
        FuzzFail("selective_painter", QStringLiteral("a failed image is not zero"));

    // Written by the storage and read again.
    const QString copy = in.path() + (compressed ? QStringLiteral("/Copy1") : QStringLiteral("/Copy0"));
    QDir().mkpath(copy);
    CSePa_MaskStorage maskWriter, imageWriter;
    read.AddJobs(maskWriter, imageWriter, copy);
    maskWriter.Write();
    imageWriter.Write();
    // Fresh buffers for the second read.
    SPainterBuffers again;
    CSePa_MaskStorage maskReader, imageReader;
    again.AddJobs(maskReader, imageReader, copy);
    if (!maskReader.Read().isEmpty() || !imageReader.Read().isEmpty())
        FuzzFail("selective_painter", QStringLiteral("buffers the storage wrote cannot be read back"));
    for (int i = 0; i < kMasks; ++i)
        if (!Same(*read.masks[i], *again.masks[i]))
            FuzzFail("selective_painter", QStringLiteral("a written mask reads back differently"));
    if (!Same(read.image, again.image))
        FuzzFail("selective_painter", QStringLiteral("a written image reads back differently"));
}

// The parts a project load fills, as the painter's dialog owns them (no dialog: no host to repaint).
struct SProjectParts
{
    CSePa_MaskContainer masks{nullptr, nullptr};
    CSePa_ImageContainer images{nullptr};
    CSePa_PaintParamSet paint;

    SSePa_ProjectParts Parts() { return SSePa_ProjectParts{&masks, &images, &paint}; }
};

// Every file below folder: relative name -> bytes.
QMap<QString, QByteArray> FilesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), FuzzReadFile(path));
    }
    return files;
}

// Saves what parts hold into dataFolder; a save of what a load gave must not fail.
void SaveOrFail(const QString& dataFolder, SProjectParts& parts)
{
    const SSePa_ProjectReport saved = CSePa_ProjectData::Save(dataFolder, parts.Parts());
    if (saved.outcome != SSePa_ProjectReport::kDone)
        FuzzFail("selective_painter", QStringLiteral("what was read cannot be saved: %1").arg(saved.message));
}

void LoadSaveLoad(const FuzzInputFolder& in, bool compressed)
{
    MP_UI_SetCompressionEnabled(compressed ? 1 : 0);
    const QString first = in.path() + (compressed ? QStringLiteral("/Saved1") : QStringLiteral("/Saved0"));
    const QString second = first + QStringLiteral("Again");
    {
        SProjectParts read;
        CSePa_ProjectData::Load(in.path(), read.Parts());
        SaveOrFail(first, read);
    }
    SProjectParts again;
    const SSePa_ProjectReport reread = CSePa_ProjectData::Load(first, again.Parts());
    if (reread.outcome != SSePa_ProjectReport::kDone && reread.outcome != SSePa_ProjectReport::kNothing)
        FuzzFail("selective_painter", QStringLiteral("a folder the program saved reads back damaged: %1").arg(reread.message));
    SaveOrFail(second, again);
    if (FilesBelow(CSePa_ProjectData::FolderOf(first)) != FilesBelow(CSePa_ProjectData::FolderOf(second)))
        FuzzFail("selective_painter", QStringLiteral("a saved folder reads back as different values"));
}

// The budget of a machine with the fuzz run's memory, so a settings file declaring a huge painter takes the
// program's own refusal instead of the run's memory limit.
constexpr std::uint64_t kMemoryBudget = 256ull << 20;

}  // namespace

int FuzzTarget_selective_painter(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzTreeBefore();
    QString inputFolder;
    {
        FuzzInputFolder in;
        inputFolder = in.path();
        const QString folder = CSePa_ProjectData::FolderOf(in.path());
        if (const auto bundle = ParseFuzzBundle(data, size)) {
            for (const FuzzBundleEntry& entry : *bundle)
                in.write(QStringLiteral("SelectivePainter/") + entry.name, entry.data);
        } else {
            in.write(QStringLiteral("SelectivePainter/SelectivePainter.ini"), data, size);
        }
        const int compression = MP_UI_GetCompressionEnabled();
        MP_TestSetMemoryBudget(kMemoryBudget);
        ReadAndWriteBack(in, folder, true);
        ReadAndWriteBack(in, folder, false);
        LoadSaveLoad(in, true);
        LoadSaveLoad(in, false);
        MP_TestSetMemoryBudget(0);
        MP_UI_SetCompressionEnabled(compression);
    }
    FuzzCheckTreeUnchanged("selective_painter", before, inputFolder);
    return 0;
}
