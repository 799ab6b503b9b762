#pragma once

// One batch of buffer files of the selective painter: the job list (file name and buffer) that a container
// fills, and the five parallel arrays that the parallel buffer writer and reader take.

#include "sepa_buffer.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct SSePa_FileJob
{
    SSePa_FileJob() = default;
    SSePa_FileJob(const QString& name, TSePa_MaskBuffer* buffer) : fileName(name), mask(buffer) {}
    SSePa_FileJob(const QString& name, TSePa_ImageBuffer* buffer) : fileName(name), image(buffer) {}
    // An entry with an empty name and no buffer.
    void Init() { *this = SSePa_FileJob(); }

    QString fileName;
    TSePa_MaskBuffer* mask = nullptr;
    TSePa_ImageBuffer* image = nullptr;
};

class CSePa_MaskStorage
{
public:
    static constexpr int kInitialCapacity = 256;

    CSePa_MaskStorage();

    // Empties the five arrays (their capacity is kept).
    void Resize();
    void AddJob(const SSePa_FileJob& job) { m_Jobs.append(job); }
    void ClearJobs() { m_Jobs.clear(); }
    const QVector<SSePa_FileJob>& Jobs() const { return m_Jobs; }

    // Fill the arrays from the job list: 2 bytes per pixel for masks, 6 for composite images; a buffer
    // without data gets a null pointer and so no file. Throw CExceptionIOFailure for an empty job list.
    void PrepareMaskJobs();
    void PrepareImageJobs();
    // Appends one entry to the five arrays.
    void Append(const QString& fileName, void* data, int width, int height, int bytesPerPixel);
    // Appends every entry of other (its prepared arrays, not its jobs).
    void AppendEntries(const CSePa_MaskStorage& other);

    // Writes every entry. Throws CExceptionIOFailure for empty or unequal arrays (before any file is
    // touched) and when a file fails; FailedFiles() then names the failed files.
    void Write();
    // Reads every entry; the indexes of the entries that failed (their buffers are zero), empty when all
    // were read. Throws CExceptionIOFailure only for empty or unequal arrays.
    QVector<int> Read();
    const QStringList& FailedFiles() const { return m_FailedFiles; }

    int EntryCount() const { return int(m_FileNames.size()); }

private:
    void PrepareJobs(int bytesPerPixel);
    void CheckArrays() const;

    QVector<QString> m_FileNames;
    QVector<void*> m_Buffers;
    QVector<int> m_Widths;
    QVector<int> m_Heights;
    QVector<int> m_BytesPerPixel;
    QVector<SSePa_FileJob> m_Jobs;
    QStringList m_FailedFiles;
};
