// The selective painter's buffer files read back into its masks and composite image as its storage reads a
// saved painter folder (the painter's size known, as its own records give it), then written again by the
// storage into another folder and read once more: a buffer that was read must come back the same, and an entry
// that failed must leave its buffer zero.
//
// Input: a bundle of the painter folder's buffer files "Mask0.dat" .. "Mask2.dat" (64 x 48, 2 bytes a pixel)
// and "Image0.dat" (64 x 48, 6 bytes a pixel), each with the piece files its writer makes beside it; missing
// files fail their entry. An input that is no bundle is "Mask0.dat" alone. The files are read with the
// engine's compression switch on and off, as the user may have changed it since they were written.

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "sepa_buffer.h"
#include "sepa_mask_storage.h"

#include "engine/core/mp_state.h"

#include <QDir>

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

}  // namespace

int FuzzTarget_selective_painter(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString folder = in.path() + QStringLiteral("/SelectivePainter");
    if (const auto bundle = ParseFuzzBundle(data, size)) {
        for (const FuzzBundleEntry& entry : *bundle) in.write(QStringLiteral("SelectivePainter/") + entry.name, entry.data);
    } else {
        in.write(QStringLiteral("SelectivePainter/Mask0.dat"), data, size);
    }
    const int compression = MP_UI_GetCompressionEnabled();
    ReadAndWriteBack(in, folder, true);
    ReadAndWriteBack(in, folder, false);
    MP_UI_SetCompressionEnabled(compression);
    return 0;
}
