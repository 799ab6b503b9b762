/*
 * Collects file jobs, turns them into the five parallel arrays that the batch buffer writer and
 * reader take, and runs that batch. A caller adds jobs, calls PrepareMaskJobs or PrepareImageJobs,
 * then Write or Read. Each prepare empties the arrays but keeps the job list, so the same jobs can
 * be prepared for masks and then for images.
 */
#include "sepa_mask_storage.h"

#include "common/log.h"
#include "data_buffers.h"
#include "helper/exceptions.h"

CSePa_MaskStorage::CSePa_MaskStorage()
{
    m_FileNames.reserve(kInitialCapacity);
    m_Buffers.reserve(kInitialCapacity);
    m_Widths.reserve(kInitialCapacity);
    m_Heights.reserve(kInitialCapacity);
    m_BytesPerPixel.reserve(kInitialCapacity);
    m_Jobs.reserve(kInitialCapacity);
    Resize();
}

void CSePa_MaskStorage::Resize()
{
    // QVector::clear keeps the capacity of an unshared array; resize(0) says so explicitly.
    m_FileNames.resize(0);
    m_Buffers.resize(0);
    m_Widths.resize(0);
    m_Heights.resize(0);
    m_BytesPerPixel.resize(0);
}

void CSePa_MaskStorage::PrepareMaskJobs() { PrepareJobs(2); }

void CSePa_MaskStorage::PrepareImageJobs() { PrepareJobs(6); }

void CSePa_MaskStorage::PrepareJobs(int bytesPerPixel)
{
    Resize();
    // The arrays were emptied first, so a throw here leaves them empty and a later Write or Read
    // throws too.
    if (m_Jobs.isEmpty()) throw Helper::CExceptionIOFailure();
    for (const SSePa_FileJob& job : m_Jobs) {
        void* data = nullptr;
        int width = 0, height = 0;
        // A job whose buffer does not match the requested kind still gets an entry: a mask-only
        // job under PrepareImageJobs gives (name, null, 0, 0, 6).
        if (bytesPerPixel == 2 && job.mask) {
            width = job.mask->Width();
            height = job.mask->Height();
            if (job.mask->HoldsData()) data = job.mask->Data();
        } else if (bytesPerPixel == 6 && job.image) {
            width = job.image->Width();
            height = job.image->Height();
            if (job.image->HoldsData()) data = job.image->Data();
        }
        // One entry per job, so after a prepare entry i belongs to job i.
        Append(job.fileName, data, width, height, bytesPerPixel);
        LogPrintf("%s  0x%llx   %d   %d   %d\n", qPrintable(job.fileName),
                  static_cast<unsigned long long>(reinterpret_cast<quintptr>(data)), width, height, bytesPerPixel);
    }
}

void CSePa_MaskStorage::Append(const QString& fileName, void* data, int width, int height, int bytesPerPixel)
{
    m_FileNames.append(fileName);
    m_Buffers.append(data);
    m_Widths.append(width);
    m_Heights.append(height);
    m_BytesPerPixel.append(bytesPerPixel);
}

void CSePa_MaskStorage::AppendEntries(const CSePa_MaskStorage& other)
{
    // The other storage's job list is not taken, only the arrays its last prepare built.
    m_FileNames.append(other.m_FileNames);
    m_Buffers.append(other.m_Buffers);
    m_Widths.append(other.m_Widths);
    m_Heights.append(other.m_Heights);
    m_BytesPerPixel.append(other.m_BytesPerPixel);
}

void CSePa_MaskStorage::CheckArrays() const
{
    const qsizetype n = m_FileNames.size();
    if (n <= 0 || m_Buffers.size() != n || m_Widths.size() != n || m_Heights.size() != n ||
        m_BytesPerPixel.size() != n)
        throw Helper::CExceptionIOFailure();
}

void CSePa_MaskStorage::Write()
{
    // Cleared before the check, so a throw from CheckArrays leaves no stale names.
    m_FailedFiles.clear();
    CheckArrays();
    const int n = int(m_FileNames.size());
    QVector<int> results(n, 0);
    const int result = MT_SaveDataBuffer(n, m_FileNames.constData(), m_Buffers.constData(), m_Widths.constData(),
                                         m_Heights.constData(), m_BytesPerPixel.constData(), results.data());
    // A zero overall result returns at once without looking at the per-entry results.
    if (result == 0) return;
    for (int i = 0; i < n; ++i)
        if (results[i] != 0) m_FailedFiles.append(m_FileNames[i]);
    throw Helper::CExceptionIOFailure();
}

QVector<int> CSePa_MaskStorage::Read()
{
    m_FailedFiles.clear();
    CheckArrays();
    const int n = int(m_FileNames.size());
    QVector<int> results(n, 0);
    // The overall result is not used; only the per-entry results decide what failed.
    MT_LoadDataBuffer(n, m_FileNames.constData(), m_Buffers.constData(), m_Widths.constData(), m_Heights.constData(),
                      m_BytesPerPixel.constData(), results.data());
    QVector<int> failed;
    for (int i = 0; i < n; ++i)
        if (results[i] != 0) {
            failed.append(i);
            m_FailedFiles.append(m_FileNames[i]);
        }
    return failed;
}
