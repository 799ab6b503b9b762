#pragma once

// The histogram of the picture the large preview shows (developed or, while the right button is held, the
// source), drawn for the top controls of the RAW adjustment window.

#include "foundation/helper/image_buffer.h"

#include <QLabel>
#include <QSize>

class CRawModuleHistogramm : public QLabel
{
    Q_OBJECT
public:
    CRawModuleHistogramm(QSize size, QWidget* parent);
    ~CRawModuleHistogramm() override;

    // Shows the empty graph: background and the border grid only.
    void Clear();
    // Shows the luminance, red, green and blue histograms of view; a failing drawing keeps the old graph.
    void Update(const Helper::SImageView& view);

    int GraphWidth() const { return m_iWidth; }
    int GraphHeight() const { return m_iHeight; }

private:
    // The graph buffer as the label's pixmap.
    void ShowGraph();

    int m_iWidth = -1;
    int m_iHeight = -1;
    Helper::CGrowingBuffer<uint> m_Graph;
};
