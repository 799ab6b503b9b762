#pragma once

// What the selective painter's tests share: a host with a settable mask colour that counts whole-image
// recalculations, a main window fake with a chosen file name, a grey loader that writes a pattern and
// answers a given code and a recording mask save, installed by a guard; mask fillers; the engine set-up; and
// a painter fixture with its own paint records, containers and uniform preview and result images.

#include "localadjust_test_support.h"

#include "../sepa_host.h"
#include "sepa_buffer.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_controls.h"
#include "sepa_mask_display_controls.h"
#include "sepa_paint_param_set.h"
#include "sepa_painter.h"
#include "sepa_selector_page.h"

#include "common/main_window_services.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>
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
    CSePa_Painter* Painter() const override { return painter; }
    CSePa_MaskContainer* MaskContainer() const override { return maskContainer; }
    CSePa_Image* ImageView() const override { return imageView; }
    int CentralPage() const override { return centralPage; }
    int PerspectivePickMode() const override { return pickMode; }
    float MaskOverlayOpacity() const override { return overlayOpacity; }
    bool PerspectiveHelperFlag(bool horizontal) const override { return horizontal ? horizontalHelper : verticalHelper; }

    QColor colour = QColor(255, 255, 255);
    int wholeImageCalculations = 0;
    CSePa_Painter* painter = nullptr;
    CSePa_MaskContainer* maskContainer = nullptr;
    CSePa_Image* imageView = nullptr;
    int centralPage = 0;
    int pickMode = 0;
    float overlayOpacity = 0.5f;
    bool horizontalHelper = true;
    bool verticalHelper = true;

    CSePa_ImageContainer* ImageContainer() const override { return imageContainer; }
    CSePa_ImageContainer* imageContainer = nullptr;
};

class FakeSePaMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
    bool hasCollapsibleState(const QString& key) const override { return collapsibles.contains(key); }
    bool loadCollapsibleState(const QString& key) const override { return collapsibles.value(key, true); }

    unsigned short* getPreviewImage(int* width, int* height) override
    {
        *width = previewWidth;
        *height = previewHeight;
        return preview.empty() ? nullptr : preview.data();
    }
    unsigned short* getResultImage(int* width, int* height) override
    {
        *width = resultWidth < 0 ? previewWidth : resultWidth;
        *height = resultHeight < 0 ? previewHeight : resultHeight;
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
    // The result image's size when it differs from the preview's (-1: the preview's).
    int resultWidth = -1;
    int resultHeight = -1;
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
    // The collapsible store: key -> "collapsed".
    QMap<QString, bool> collapsibles;

    // The colour loader: answers rgbResult; on 0 it writes the asked size with the left half red and the
    // right half blue and reports a 100 x 50 file, otherwise it writes nothing.
    int loadRgbImage(const QString& path, int width, int height, quint16* rgb48, int* fileWidth, int* fileHeight,
                     bool showProgress) override
    {
        rgbLoads << path;
        rgbProgress = showProgress;
        if (rgbResult != 0) return rgbResult;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                quint16* p = rgb48 + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
                const bool left = x < width / 2;
                p[0] = left ? 65535 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 65535;
            }
        *fileWidth = 100;
        *fileHeight = 50;
        return 0;
    }
    int rgbResult = 0;
    QStringList rgbLoads;
    bool rgbProgress = false;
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

using Rgb = std::array<quint16, 3>;

// The colours the painter's fixture fills its images with: the chain's processed image (the painter's source)
// and its unprocessed input (what the blend-to-original effect pulls towards).
constexpr Rgb kPreviewRgb = {40000, 20000, 10000};
constexpr Rgb kResultRgb = {10000, 30000, 50000};

inline Rgb PixelAt(const Helper::CRGB48Buffer& image, int x, int y)
{
    const quint16* p = image.Data() + (std::size_t(y) * std::size_t(image.Width()) + std::size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

// A painter with its own paint records (standing in for the dialog's), containers, host and main window: the
// preview and the result are uniform images of kPreviewRgb and kResultRgb, 64 x 48 unless SetImages says
// otherwise. Ready() creates and prepares the containers at the preview's size, selects a mask, gives its
// paint record a brush range and shows the painter.
class SePaPainterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngine();
        SetImages(64, 48);
    }

    void SetImages(int width, int height)
    {
        window.previewWidth = width;
        window.previewHeight = height;
        window.preview.resize(std::size_t(width) * std::size_t(height) * 3);
        window.result.resize(window.preview.size());
        for (std::size_t i = 0; i < window.preview.size(); ++i) {
            window.preview[i] = kPreviewRgb[i % 3];
            window.result[i] = kResultRgb[i % 3];
        }
    }

    // s sets the selected record's brush range to 2..round(s x 1024) pixels; the masks have maskSize when
    // it is given, else the preview's size.
    void Ready(const CSePa_MaskDescription& selected = CSePa_MaskDescription::FromId(0, 0), float s = 0.5f,
               QSize maskSize = QSize())
    {
        StdoutCapture quiet;
        const QSize size = maskSize.isValid() ? maskSize : QSize(window.previewWidth, window.previewHeight);
        masks.Create(size);
        images.Create(size);
        masks.Prepare();
        masks.OnSelectMask(selected);
        params.GetParam(selected)->InitBrushRange(s);
        painter.PrepareForShow();
    }

    // Fills the work image with a value no calculation produces here, so every pixel a calculation wrote
    // shows.
    void PoisonWorkImage(quint16 poison = 4321)
    {
        Helper::CRGB48Buffer& work = painter.WorkImage();
        std::fill_n(work.Data(), std::size_t(work.Width()) * std::size_t(work.Height()) * 3, poison);
    }

    TSePa_MaskBuffer& Mask(const CSePa_MaskDescription& d) { return *masks.GetBuffer(d); }

    FakeHost host;
    FakeSePaMainWindow window;
    MainWindowGuard guard{&window};
    CSePa_PaintParamSet params;
    CSePa_MaskContainer masks{nullptr, &host};
    CSePa_ImageContainer images{nullptr};
    CSePa_Painter painter{&host, &masks, &images, &params};
};

// A texture selector page that records what the central controls ask of it.
class FakeSelectorPage : public ISePa_SelectorPage
{
public:
    void SetCurrentTexture(int slot) override { current = slot; }
    int CurrentTexture() const override { return current; }
    void UpdateThumbnails() override { ++refreshes; }
    void HideThumbnailButtons() override { ++hides; }

    int current = -1;
    int refreshes = 0;
    int hides = 0;
};

// The window checks' picture: grey on the left half, a colour ramp on the right (red growing to the right,
// green falling, blue growing downwards); the result image is the same picture.
inline void FillGreyAndRamp(FakeSePaMainWindow& window)
{
    const int width = window.previewWidth, height = window.previewHeight;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned short* p = &window.preview[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            if (x < width / 2) {
                p[0] = p[1] = p[2] = 0x8080;
            } else {
                const float t = float(x - width / 2) / float(width / 2);
                p[0] = quint16(65535 * t);
                p[1] = quint16(65535 * (1.0f - t));
                p[2] = quint16(65535 * float(y) / float(height));
            }
        }
    window.result = window.preview;
}

// A shortcut file in folder holding text (an ini file); its path.
inline QString WriteShortcutFile(const QString& folder, const char* text)
{
    const QString path = folder + QStringLiteral("/shortcuts.ini");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
}

// The mask panels of the dialog on their own: a host that answers with real containers, a painter and its
// records, prepared as the dialog's Show prepares them, over a 64 x 48 picture made in code (the preview and
// the result the same); the mask panel and the display panel side by side in a shown window, the panel's
// selection wired to the container and every update of the panel and the container handed back to the panel
// as the dialog does. Updates records every reported flag.
class SePaPanelHost : public FakeHost
{
public:
    QColor MaskColor() const override { return display ? display->GetMaskColor() : colour; }
    CSePa_MaskDisplayControls* display = nullptr;
};

class SePaPanelFixture : public ::testing::Test
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        EnsureEngine();
        window.previewWidth = kWidth;
        window.previewHeight = kHeight;
        window.preview.resize(std::size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                quint16* p = window.preview.data() + (std::size_t(y) * kWidth + std::size_t(x)) * 3;
                p[0] = quint16(x * 1000);
                p[1] = quint16(y * 1300);
                p[2] = quint16(20000 + (x + y) * 300);
            }
        window.result = window.preview;
        host.painter = &painter;
        host.maskContainer = &masks;
        host.imageContainer = &images;
        {
            StdoutCapture quiet;
            masks.Create(QSize(kWidth, kHeight));
            images.Create(QSize(kWidth, kHeight));
            masks.Prepare();
            painter.PrepareForShow();
        }
        panel = new CSePa_MaskControls(&host, &frame);
        display = new CSePa_MaskDisplayControls(&host, &frame);
        host.display = display;
        auto* layout = new QHBoxLayout(&frame);
        layout->addWidget(panel);
        layout->addWidget(display, 0, Qt::AlignTop);
        QObject::connect(panel, &CSePa_MaskControls::SigSelected, &masks, &CSePa_MaskContainer::OnSelectMask);
        QObject::connect(panel, &CSePa_MaskControls::SigUpdate, &frame, [this](quint32 f) { Report(f); });
        QObject::connect(&masks, &CSePa_MaskContainer::SigUpdate, &frame, [this](quint32 f) { Report(f); });
        QObject::connect(display, &CSePa_MaskDisplayControls::SigUpdate, &frame, [this](quint32 f) { Report(f); });
        frame.resize(640, 700);
        {
            StdoutCapture quiet;
            frame.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        }
        updates.clear();
    }

    // What the dialog does on every update: record it and let the mask panel re-read its controls.
    void Report(quint32 flags)
    {
        updates.push_back(flags);
        panel->Update(flags);
    }

    // Selects a mask as the sub-type list does.
    void Select(const CSePa_MaskDescription& d)
    {
        StdoutCapture quiet;
        masks.OnSelectMask(d);
        updates.clear();
    }

    // Paints a block of value into the mask (zero elsewhere) and marks it occupied and, when asked, active.
    void Paint(const CSePa_MaskDescription& d, QRect block, quint16 value, bool active = true)
    {
        TSePa_MaskBuffer& mask = *masks.GetBuffer(d);
        FillUniform(mask, 0);
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x) mask.Data()[std::size_t(y) * kWidth + std::size_t(x)] = value;
        mask.GetParam()->bOccupied = true;
        mask.GetParam()->bActive = active;
        panel->Update(0);
    }

    // Every sample of the work image holds the poison until a calculation writes the whole image.
    static constexpr quint16 kPoison = 4321;
    void Poison()
    {
        Helper::CRGB48Buffer& work = painter.WorkImage();
        std::fill_n(work.Data(), std::size_t(work.Width()) * std::size_t(work.Height()) * 3, kPoison);
    }
    bool Recalculated() const
    {
        const std::vector<quint16> w = WorkImage();
        return std::none_of(w.begin(), w.end(), [](quint16 v) { return v == kPoison; });
    }

    std::vector<quint16> WorkImage() const
    {
        const Helper::CRGB48Buffer& work = painter.WorkImage();
        return std::vector<quint16>(work.Data(), work.Data() + std::size_t(work.Width()) * std::size_t(work.Height()) * 3);
    }

    SePaPanelHost host;
    FakeSePaMainWindow window;
    MainWindowGuard guard{&window};
    CSePa_PaintParamSet params;
    CSePa_MaskContainer masks{nullptr, &host};
    CSePa_ImageContainer images{nullptr};
    CSePa_Painter painter{&host, &masks, &images, &params};
    QWidget frame;
    CSePa_MaskControls* panel = nullptr;
    CSePa_MaskDisplayControls* display = nullptr;
    std::vector<quint32> updates;
};

}  // namespace sepa_test
