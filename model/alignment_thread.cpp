#include "alignment_thread.h"

#include "exposure.h"
#include "image_input.h"
#include "mp_state.h"
#include "resampling.h"
#include "scale_grey16.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex g_bodyMutex;
std::function<void(CAlignmentThread*)> g_testBody;

// The full image into the preview, the full weight map into the preview weight map, whole rectangles.
void RebuildPreview(CExposure* e)
{
    if (!e) return;
    const float pw = float(e->m_iPreviewWidth), ph = float(e->m_iPreviewHeight);
    const float w = float(e->m_iWidth), h = float(e->m_iHeight);
    MP_ScaleRGB48(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, e->m_pImage, e->m_pPreview);
    MP_ScaleGrey16(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, reinterpret_cast<const unsigned short*>(e->m_pWeightMap),
                   reinterpret_cast<unsigned short*>(e->m_pWeightMapPreview));
}
}  // namespace

void CAlignmentThread::SetTaskBodyForTest(std::function<void(CAlignmentThread*)> body)
{
    std::lock_guard<std::mutex> lock(g_bodyMutex);
    g_testBody = std::move(body);
}

void CAlignmentThread::run()
{
    std::function<void(CAlignmentThread*)> body;
    {
        std::lock_guard<std::mutex> lock(g_bodyMutex);
        body = g_testBody;
    }
    if (body) {
        body(this);
        return;
    }
    switch (m_iTask) {
    case 4:
    case 28:
        if (m_pExposure) m_pExposure->Crop(m_iLeft, m_iTop, m_iRight, m_iBottom, m_iTask == 28);
        break;
    case 5:
    case 19:
        RebuildPreview(m_pExposure);
        break;
    case 20:
        if (m_pExposure) m_pExposure->RotateLeft();
        break;
    case 21:
        if (m_pExposure) m_pExposure->RotateRight();
        break;
    case 22:
        if (m_pExposure) m_pExposure->Mirror();
        break;
    case 23:
        if (m_pExposure) m_pExposure->Flip();
        break;
    case 29:
        m_pBitmap = LoadImageToFiBitmap(m_strPath, &m_fPreviewLuminance, m_LoadOptions);
        break;
    default:   // codes of the later series runs, and unknown codes: no effect
        break;
    }
}

CAlignmentThreadPool::CAlignmentThreadPool(int requested)
{
    m_iMaxThreads = MP_UI_GetMultithreadCompression() ? std::min(requested, 32) : 1;
}

CAlignmentThreadPool::~CAlignmentThreadPool()
{
    qDeleteAll(m_vThreads);
    m_vThreads.clear();
}

CAlignmentThread* CAlignmentThreadPool::AddTask(int code)
{
    auto* task = new CAlignmentThread;
    task->m_iTask = code;
    if (code == 29) task->m_LoadOptions = RawLoadOptions::current();
    m_vThreads.append(task);
    return task;
}

void CAlignmentThreadPool::Run()
{
    for (;;) {
        if (std::all_of(m_vThreads.begin(), m_vThreads.end(), [](CAlignmentThread* t) { return t->isFinished(); }))
            return;
        int started = 0;
        for (CAlignmentThread* task : m_vThreads) {
            if (task->isRunning() || task->isFinished()) continue;
            task->start(QThread::InheritPriority);
            ++started;
            if (m_iMaxThreads > 0 && started >= m_iMaxThreads) break;
        }
        for (CAlignmentThread* task : m_vThreads)
            task->wait();
    }
}
