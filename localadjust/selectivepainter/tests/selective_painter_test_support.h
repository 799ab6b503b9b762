#pragma once

// What the selective painter's tests share: a host with a settable mask colour that counts whole-image
// recalculations, a main window fake with a chosen file name, a grey loader that writes a pattern and
// answers a given code and a recording mask save, installed by a guard; mask fillers; and the engine set-up.

#include "localadjust_test_support.h"

#include "../sepa_host.h"
#include "sepa_buffer.h"

#include "common/main_window_services.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace sepa_test {

class FakeHost : public ISePa_Host
{
public:
    QColor MaskColor() const override { return colour; }
    void CalcResultWholeImage() override { ++wholeImageCalculations; }

    QColor colour = QColor(255, 255, 255);
    int wholeImageCalculations = 0;
};

class FakeSePaMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }

    unsigned short* getPreviewImage(int* width, int* height) override
    {
        *width = previewWidth;
        *height = previewHeight;
        return preview.empty() ? nullptr : preview.data();
    }
    unsigned short* getResultImage(int* width, int* height) override
    {
        *width = previewWidth;
        *height = previewHeight;
        return result.empty() ? nullptr : result.data();
    }
    QString getOpenImageFileName() override
    {
        ++fileDialogs;
        return fileName;
    }
    int loadGreyImage(const QString& path, int width, int height, quint16* grey) override
    {
        loadedPath = path;
        // A failing loader may have written part of the target; the caller must not be fooled by that.
        const std::size_t n = std::size_t(width) * std::size_t(height);
        for (std::size_t i = 0; i < n; ++i) grey[i] = greyPattern ? greyPattern(int(i % std::size_t(width)), int(i / std::size_t(width))) : 0;
        return loaderResult;
    }
    void saveMaskImage(int width, int height, const quint16* mask) override
    {
        savedWidth = width;
        savedHeight = height;
        saved.assign(mask, mask + std::size_t(width) * std::size_t(height));
    }

    int previewWidth = 0;
    int previewHeight = 0;
    std::vector<unsigned short> preview;
    std::vector<unsigned short> result;
    QString fileName;
    int fileDialogs = 0;
    QString loadedPath;
    std::function<quint16(int x, int y)> greyPattern;
    int loaderResult = 0;
    int savedWidth = -1;
    int savedHeight = -1;
    std::vector<quint16> saved;
};

// Installs a main window fake for the guard's lifetime.
class MainWindowGuard
{
public:
    explicit MainWindowGuard(MainWindowServices* services) { MainWindowServices::setInstance(services); }
    ~MainWindowGuard() { MainWindowServices::setInstance(nullptr); }
    MainWindowGuard(const MainWindowGuard&) = delete;
    MainWindowGuard& operator=(const MainWindowGuard&) = delete;
};

inline void EnsureEngine() { latest::EnsureLocalAdjustEngine(); }

inline void FillUniform(TSePa_MaskBuffer& mask, quint16 value)
{
    std::fill_n(mask.Data(), mask.SamplesInUse(), value);
}

inline void FillSinglePixel(TSePa_MaskBuffer& mask, int x, int y, quint16 value)
{
    FillUniform(mask, 0);
    mask.Data()[std::size_t(y) * std::size_t(mask.Width()) + std::size_t(x)] = value;
}

inline void FillSeeded(TSePa_MaskBuffer& mask, unsigned seed)
{
    std::mt19937 random(seed);
    for (quint32 i = 0; i < mask.SamplesInUse(); ++i) mask.Data()[i] = quint16(random() & 0xFFFF);
}

template <typename T>
std::vector<quint16> Samples(const CSePa_Buffer<T>& buffer)
{
    return std::vector<quint16>(buffer.Data(), buffer.Data() + buffer.SamplesInUse());
}

template <typename T>
bool AllZero(const CSePa_Buffer<T>& buffer)
{
    const std::vector<quint16> s = Samples(buffer);
    return std::all_of(s.begin(), s.end(), [](quint16 v) { return v == 0; });
}

// A buffer of the given size holding the given samples (row by row).
template <typename T>
void Make(CSePa_Buffer<T>& buffer, int width, int height, const std::vector<quint16>& samples)
{
    buffer.Recreate(QSize(width, height));
    std::copy(samples.begin(), samples.end(), buffer.Data());
}

}  // namespace sepa_test
