#pragma once

// Loading image files on background threads, two at a time, while the progress window shows it.
//
// CLoadThread loads (or in check mode only checks) one file; CImageLoader runs a list of them and
// collects the bitmaps and the embedded-preview luminances in the order of AddFile. Both take a
// snapshot of the RAW loading options when they are created (on the GUI thread); the threads read only
// that snapshot.

#include "raw_load_options.h"

#include <FreeImage.h>
#include <QString>
#include <QThread>

#include <vector>

// The check-mode result of a readable image: a marker, never a bitmap (never unload or read it).
inline FIBITMAP* const MODEL_CHECK_MARKER = reinterpret_cast<FIBITMAP*>(1);

class CLoadThread : public QThread
{
    Q_OBJECT

public:
    // mode 0: only check that the file is a readable image; other values: load it.
    CLoadThread(const QString& path, int mode, const RawLoadOptions& options = RawLoadOptions::current());
    ~CLoadThread() override;

    QString m_strPath;
    int m_iMode;
    FIBITMAP* m_pResult = nullptr;
    float m_fPreviewLuminance = -1.0f;

protected:
    void run() override;

private:
    RawLoadOptions m_Options;
};

class CImageLoader
{
public:
    explicit CImageLoader(const RawLoadOptions& options = RawLoadOptions::current());
    ~CImageLoader();   // deletes the threads; the bitmaps of m_Results stay the caller's
    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    void AddFile(const QString& path, int mode);
    // Runs every thread (m_iMaxThreads per pass) and collects the results in AddFile order.
    void Run();
    bool HasPendingThreads() const;

    int m_iMaxThreads = 2;
    std::vector<CLoadThread*> m_Threads;
    std::vector<FIBITMAP*> m_Results;
    std::vector<float> m_PreviewLuminances;

private:
    RawLoadOptions m_Options;
};
