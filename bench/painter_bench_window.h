#pragma once

// The main window the painter benchmarks stand in for: a preview and a result of one size, style sheets as
// they are asked for, and a fixed window geometry.

#include "common/main_window_services.h"

#include <QRect>
#include <QSize>
#include <vector>

namespace tessaro_bench {

class PainterBenchMainWindow : public MainWindowServices
{
public:
    explicit PainterBenchMainWindow(const QRect& windowGeometry) : m_Geometry(windowGeometry) {}

    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return m_Geometry; }
    unsigned short* getPreviewImage(int* width, int* height) override
    {
        *width = size.width();
        *height = size.height();
        return preview.data();
    }
    unsigned short* getResultImage(int* width, int* height) override
    {
        *width = size.width();
        *height = size.height();
        return result.data();
    }

    QSize size;
    std::vector<unsigned short> preview, result;

private:
    QRect m_Geometry;
};

}   // namespace tessaro_bench
