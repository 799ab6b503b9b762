#pragma once

// The compare view: two versions of the current image split by a line the user drags.

#include "compare_split.h"
#include "gui/image_labels.h"
#include "helper/image_buffer.h"

#include <memory>

class CLuminanceLabel;

class CCompareLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CCompareLabel(QWidget* parent);
    ~CCompareLabel() override;

    // Renders both versions with the luminance display mode, the sides swapped with flip and in grey with
    // grey; the markers come from luminance. Keeps the old picture (and the split's image rectangle) when
    // an image is missing or the two differ in size.
    void Render(int mode, bool flip, bool grey, const CLuminanceLabel* luminance);

    CCompareSplit* Split() const { return m_pSplit.get(); }
    bool HasValidPixmap() const;

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The mouse acts on the split only over a picture with a usable image rectangle.
    bool MouseActive() const;

    Helper::CGrowingBuffer<quint32> m_Buffer;
    std::unique_ptr<CCompareSplit> m_pSplit;
};
