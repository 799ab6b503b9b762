#include "raw_module_histogramm.h"

#include "common/gui_pixmap.h"
#include "common/log.h"
#include "engine/core/exposure_views.h"

#include <QImage>

CRawModuleHistogramm::CRawModuleHistogramm(QSize size, QWidget* parent)
    : QLabel(parent), m_iWidth(size.width()), m_iHeight(size.height())
{
    if (m_iWidth > 0 && m_iHeight > 0) setFixedSize(size);
}

// The graph buffer frees its array itself.
CRawModuleHistogramm::~CRawModuleHistogramm() = default;

void CRawModuleHistogramm::Clear()
{
    LogPrintf("CRawModuleHistogramm::Clear()\n");
    if (m_iWidth <= 0 || m_iHeight <= 0) return;
    m_Graph.tCreate(quint32(m_iWidth) * quint32(m_iHeight));
    // Without a picture the graph function still draws the background and the border grid; its "no image"
    // answer is expected here.
    MP_UI_DrawGraph(nullptr, m_Graph.Data(), m_iWidth, 0, 0, m_iWidth, m_iHeight, 0, 0, 0, 0, 0, 0);
    ShowGraph();
}

void CRawModuleHistogramm::Update(const Helper::SImageView& view)
{
    if (m_iWidth <= 0 || m_iHeight <= 0 || !view.IsValid()) return;
    m_Graph.tCreate(quint32(m_iWidth) * quint32(m_iHeight));
    if (MP_UI_DrawGraph(view.m_pData, m_Graph.Data(), m_iWidth, view.m_iWidth, view.m_iHeight, m_iWidth, m_iHeight,
                        1, 1, 1, 1, 0, 1) != 0)
        return;
    ShowGraph();
}

void CRawModuleHistogramm::ShowGraph()
{
    if (!m_Graph.Data()) return;
    const QImage image(reinterpret_cast<const uchar*>(m_Graph.Data()), m_iWidth, m_iHeight, 4 * m_iWidth,
                       QImage::Format_ARGB32);
    // The pixmap copies the pixels, so the buffer may be drawn into again at once.
    setPixmap(CreatePixmapOnGuiThread(image));
}
