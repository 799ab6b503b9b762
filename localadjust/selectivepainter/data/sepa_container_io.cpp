/*
 * Saves and loads the selective painter's two families. On save, each container writes its
 * resolution and its per-slot parameter groups into QSettings, and queues one file job for each
 * occupied, enabled buffer; its storage then writes those jobs as sample files. A load first
 * destroys the family and checks the stored resolution through SePa_ReadStoredSize. It then
 * recreates the family at that size, reloads the records and reads the queued files. Slots whose
 * file fails are reset, and their file names are handed back to the caller. On save, the settings
 * pass builds the job list, and the files are written only when that pass returned true.
 */
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_description.h"

#include "common/log.h"
#include "mp_state.h"

#include <QSettings>
#include <QVariant>

namespace {

// Base names of the buffer files, by mask type (standard, composite, texture, depth).
constexpr const char* kMaskBaseName[CSePa_MaskDescription::kTypeCount] = {"StandardMask", "CompositeMask",
                                                                           "TextureMask", "3DMask"};
// Every composite slot uses this one base name, so slot 2 gives "<folder>/CompositeImage02.dat".
constexpr const char* kImageBaseName = "CompositeImage";

// The 35 masks of 2 bytes, the 4 composite images of 6 bytes: what one pixel of the family costs.
constexpr int kMaskFamilyBytes = 35;
constexpr int kImageFamilyBytes = 12;
constexpr int kMaxSide = 32767;
constexpr qint64 kMaxPixels = 536870911;

// The types whose masks are stored, in the order of the file.
constexpr int kStoredTypes[] = {CSePa_MaskDescription::kStandard, CSePa_MaskDescription::kComposite,
                                CSePa_MaskDescription::kTexture};

// Looks a composite slot up by its id in the composite table; disabled slots get no settings and
// no file job here.
bool IsEnabledImage(int slot)
{
    return CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::kComposite,
                                             CSePa_MaskDescription::sIdAt(CSePa_MaskDescription::kComposite, slot));
}

}  // namespace

ESePa_StoredSize SePa_ReadStoredSize(const QSettings& settings, const QString& key, int bytesPerPixel, QSize* size)
{
    *size = QSize();
    // *size is cleared first, so every result other than kValid leaves an invalid QSize behind.
    const QVariant value = settings.value(key);
    if (!value.isValid()) return ESePa_StoredSize::kNone;
    // A value of any other type, such as a string, is refused rather than converted.
    if (value.typeId() != QMetaType::QSize) return ESePa_StoredSize::kRefused;
    const QSize stored = value.toSize();
    // Only exactly 0 x 0 counts as nothing stored; 0 x 5 goes on to the next check and is refused.
    if (stored.width() == 0 && stored.height() == 0) return ESePa_StoredSize::kNone;
    // Example: 40000 x 10 is refused for its width even though its pixel count is small; the
    // negative sides of an invalid QSize are refused here too.
    if (stored.width() < 1 || stored.height() < 1 || stored.width() > kMaxSide || stored.height() > kMaxSide ||
        qint64(stored.width()) * stored.height() > kMaxPixels)
        return ESePa_StoredSize::kRefused;
    // The family and one copy of it (the display and the undo of a project load) must fit the budget, or
    // creating it would end the program instead of this load.
    if (MP_UI_GetMaxImagesInMemory(stored.width(), stored.height(), bytesPerPixel) < 2)
        return ESePa_StoredSize::kRefused;
    *size = stored;
    return ESePa_StoredSize::kValid;
}

namespace {

// The stored resolution of a container's load, with the line that says when nothing is loaded.
ESePa_StoredSize ReadLoadSize(const QSettings& settings, const char* key, int bytesPerPixel, const char* container,
                              QSize* size)
{
    const ESePa_StoredSize stored = SePa_ReadStoredSize(settings, QLatin1String(key), bytesPerPixel, size);
    // Both unusable outcomes are logged here, so each tLoad only has to decide what to return.
    if (stored == ESePa_StoredSize::kNone) LogPrintf("%s::tLoad() -> There is nothing to load...\n", container);
    if (stored == ESePa_StoredSize::kRefused)
        LogPrintf("%s::tLoad() -> The stored resolution cannot be used -> Nothing loaded.\n", container);
    return stored;
}

}  // namespace

// ---- Masks -------------------------------------------------------------------------------------------------

void CSePa_MaskContainer::tSave(QSettings& settings, const QString& folder)
{
    // Files are written only when the settings pass queued at least one job; the settings
    // themselves are already written either way.
    if (tSaveSettings(settings, folder)) m_Storage.Write();
}

bool CSePa_MaskContainer::tSaveSettings(QSettings& settings, const QString& folder)
{
    LogPrintf("CSePa_MaskContainer::tSave()\n");
    if (!m_bCreated) {
        LogPrintf("CSePa_MaskContainer::Save() -> There is nothing to save...\n");
        return false;
    }
    m_Storage.Resize();
    // The job list starts empty, so this save queues only its own occupied masks, and the
    // emptiness test below reflects this save alone.
    m_Storage.ClearJobs();
    // The resolution is written before any slot, and it is the first thing tLoad reads to recreate
    // the family at the same size.
    settings.setValue(QStringLiteral("MaskResolution"), Size());
    for (const int type : kStoredTypes)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            TSePa_MaskBuffer* mask = EnabledMask(type, slot);
            // A null mask means the slot is not enabled; it writes neither its slot parameters nor
            // a file.
            if (!mask) continue;
            // Slot parameters are saved for every enabled slot, occupied or not; the buffer record
            // goes into its own group, and endGroup runs only when BeginGroup opened that group,
            // so the nesting stays balanced.
            SlotParam(type, slot)->Save(settings);
            if (mask->GetParam()->BeginGroup(settings)) {
                mask->GetParam()->SaveData(settings);
                settings.endGroup();
            }
            // Only occupied masks get a file, named by type and slot, such as "StandardMask03.dat"
            // for standard slot 3.
            if (mask->IsOccupied())
                m_Storage.AddJob(SSePa_FileJob(BufferFileName(folder, QLatin1String(kMaskBaseName[type]), slot), mask));
        }
    // The depth mask has no slot a user can reach in this program.
    if (!EnabledMask(CSePa_MaskDescription::kDepth, 0))
        LogPrintf("CSePa_MaskContainer::tSave() -> 3D section not enabled -> Skipping save of its parameter.\n");
    // With no occupied mask this returns false, and tSave then skips writing entirely.
    if (m_Storage.Jobs().isEmpty()) return false;
    m_Storage.PrepareMaskJobs();
    return true;
}

bool CSePa_MaskContainer::tLoad(QSettings& settings, const QString& folder, int versionMajor, QStringList& failedFiles)
{
    LogPrintf("CSePa_MaskContainer::tLoad()\n");
    // Destroying first means an absent or refused resolution leaves the container uncreated,
    // instead of still holding the previous masks.
    Destroy();
    QSize size;
    const ESePa_StoredSize stored = ReadLoadSize(settings, "MaskResolution", kMaskFamilyBytes, "CSePa_MaskContainer", &size);
    // A missing resolution counts as a successful empty load (true); a refused one returns false.
    if (stored != ESePa_StoredSize::kValid) return stored == ESePa_StoredSize::kNone;
    Create(size);
    // If the family could not be created, this throws rather than queuing reads into masks that
    // have no samples.
    if (!m_bCreated) throw CSePa_ExceptionMasksNotAvailable();
    m_Storage.Resize();
    m_Storage.ClearJobs();
    for (const int type : kStoredTypes)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            TSePa_MaskBuffer* mask = EnabledMask(type, slot);
            if (!mask) continue;
            SlotParam(type, slot)->Load(settings);
            SSePa_MaskBufferParam* param = mask->GetParam();
            // The reset comes before loading, so a missing group or missing keys leave the record
            // at its defaults, and bOccupied is set only by what was stored.
            param->Reset();
            if (param->BeginGroup(settings)) {
                param->LoadData(settings, versionMajor);
                settings.endGroup();
            }
            // Only masks stored as occupied get a read job; every other mask stays all zero.
            if (param->bOccupied)
                m_Storage.AddJob(SSePa_FileJob(BufferFileName(folder, QLatin1String(kMaskBaseName[type]), slot), mask));
        }
    // Its group is opened whether or not the depth mask is enabled; it holds no key.
    m_DepthParam->Load(settings);
    if (m_Storage.Jobs().isEmpty()) return true;
    m_Storage.PrepareMaskJobs();
    // Read returns indices into Jobs() for the files that could not be read.
    const QVector<int> failed = m_Storage.Read();
    for (const int i : failed) {
        // The reader left the samples zero: the record must not claim content the mask does not hold.
        const SSePa_FileJob& job = m_Storage.Jobs()[i];
        if (job.mask) job.mask->GetParam()->Reset();
        // The file name is collected for the caller, and the load still returns true with the rest
        // of the family intact.
        failedFiles.append(job.fileName);
    }
    return true;
}

// ---- Composite images --------------------------------------------------------------------------------------

void CSePa_ImageContainer::tSave(QSettings& settings, const QString& folder)
{
    if (tSaveSettings(settings, folder)) m_Storage.Write();
}

bool CSePa_ImageContainer::tSaveSettings(QSettings& settings, const QString& folder)
{
    LogPrintf("CSePa_ImageContainer::tSave()\n");
    if (!m_bCreated) {
        LogPrintf("CSePa_ImageContainer::Save() -> There is nothing to save...\n");
        return false;
    }
    m_Storage.Resize();
    m_Storage.ClearJobs();
    settings.setValue(QStringLiteral("CompositeImageResolution"), Size());
    for (int slot = 0; slot < kImageCount; ++slot) {
        // Disabled composite slots get no group and no file; their records keep whatever they
        // held.
        if (!IsEnabledImage(slot)) continue;
        TSePa_ImageBuffer* image = m_Images[std::size_t(slot)].get();
        if (image->GetParam()->BeginGroup(settings)) {
            image->GetParam()->SaveData(settings);
            settings.endGroup();
        }
        if (image->IsOccupied())
            m_Storage.AddJob(SSePa_FileJob(BufferFileName(folder, QLatin1String(kImageBaseName), slot), image));
    }
    if (m_Storage.Jobs().isEmpty()) return false;
    m_Storage.PrepareImageJobs();
    return true;
}

bool CSePa_ImageContainer::tLoad(QSettings& settings, const QString& folder, int versionMajor, QStringList& failedFiles)
{
    LogPrintf("CSePa_ImageContainer::tLoad()\n");
    Destroy();
    QSize size;
    const ESePa_StoredSize stored = ReadLoadSize(settings, "CompositeImageResolution", kImageFamilyBytes, "CSePa_ImageContainer", &size);
    // As for masks, nothing stored returns true and a refused size returns false, with the family
    // left destroyed.
    if (stored != ESePa_StoredSize::kValid) return stored == ESePa_StoredSize::kNone;
    Create(size);
    if (!m_bCreated) throw CSePa_ExceptionImagesNotAvailable();
    m_Storage.Resize();
    m_Storage.ClearJobs();
    for (int slot = 0; slot < kImageCount; ++slot) {
        if (!IsEnabledImage(slot)) continue;
        TSePa_ImageBuffer* image = m_Images[std::size_t(slot)].get();
        SSePa_BufferParam* param = image->GetParam();
        // Reset first, so only stored values can mark the image occupied and queue its file.
        param->Reset();
        if (param->BeginGroup(settings)) {
            param->LoadData(settings, versionMajor);
            settings.endGroup();
        }
        if (param->bOccupied)
            m_Storage.AddJob(SSePa_FileJob(BufferFileName(folder, QLatin1String(kImageBaseName), slot), image));
    }
    if (m_Storage.Jobs().isEmpty()) return true;
    m_Storage.PrepareImageJobs();
    const QVector<int> failed = m_Storage.Read();
    for (const int i : failed) {
        // The reader zero-filled it: show the empty slot's checkerboard again.
        const SSePa_FileJob& job = m_Storage.Jobs()[i];
        if (job.image) {
            job.image->SetCheckerboard();
            job.image->GetParam()->Reset();
        }
        // A failed image leaves the load successful; only its name is reported.
        failedFiles.append(job.fileName);
    }
    return true;
}
