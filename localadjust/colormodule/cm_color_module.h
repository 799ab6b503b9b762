#pragma once

// The colour module's dialog: the image view with the result of the colour layers beside the overview, the
// histogram, the display switches, the layer list and the close button. Every widget reports what changed as
// update flags (cm_update_flags.h); the dialog hands each report to all its parts in a fixed order. It builds
// the engine's record from the layers, runs the engine into its result buffer (or, for a layer's mask, into
// its mask buffer) and skips a run whose record equals the last one of the same kind. GUI thread only.

#include "cm_module_interface.h"

#include "gui/dialog.h"
#include "helper/image_buffer.h"
#include "cm_effects.h"

class QPushButton;

namespace ColorModule {
class CColorControls;
class CDisplayControls;
class CHistogrammControls;
class CImage;
class CImageControls;
class CPageControls;
class CRadarControls;
}   // namespace ColorModule

class CColorModule : public GUI::CDialog, public ColorModule::IColorModule
{
    Q_OBJECT
public:
    explicit CColorModule(QWidget* parent);
    ~CColorModule() override;

    // The record of the first count layers (all for count < 0) on the preview, writing into the mask buffer
    // (bMask) or the result buffer. Throws Helper::CExceptionInvalidImageMetric when the preview and the buffer
    // differ in size; the record then holds the layer slots without image fields.
    MP_CMEffectParams& PrepareBaseData(int count, bool bMask);
    // Runs the engine unless the record equals the last one calculated for its usage. False only on an engine
    // error, which leaves the cache as it was.
    bool CalcImage(const MP_CMEffectParams& data);
    // The main window's preview image; invalid without one.
    Helper::SImageView GetPreviewView() const;

    Helper::CRGB48Buffer& GetResultBuffer() { return m_ResultBuffer; }
    Helper::CRGB48Buffer& GetMaskBuffer() { return m_MaskBuffer; }
    const MP_CMEffectParams& GetData() const { return m_Data; }

    ColorModule::CImageControls* GetImageControls() const { return m_pImageControls; }
    ColorModule::CImage* GetImage() const { return m_pImage; }
    ColorModule::CRadarControls* GetRadarControls() const { return m_pRadarControls; }
    ColorModule::CHistogrammControls* GetHistogrammControls() const { return m_pHistogrammControls; }
    ColorModule::CDisplayControls* GetDisplayControls() const { return m_pDisplayControls; }
    ColorModule::CColorControls* GetColorControls() const { return m_pColorControls; }
    ColorModule::CPageControls* GetPageControls() const { return m_pPageControls; }
    QPushButton* GetPickWidget() const;
    // True while a layer picks its source or target colour.
    bool IsPicking() const;

    // ColorModule::IColorModule
    bool IsPickWidgetEnabled() const override;
    void SetPickWidgetEnabled(bool enabled) override;
    void SetDestinationPickMode(bool on) override;
    bool IsRealtime() const override;
    void SaveModifiedMask() override;

public slots:
    void reject() override;
    void OnAbort();
    void OnClose();
    void OnUpdate(uint flags);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateShortcuts();

    ColorModule::CImageControls* m_pImageControls = nullptr;
    ColorModule::CImage* m_pImage = nullptr;
    ColorModule::CRadarControls* m_pRadarControls = nullptr;
    ColorModule::CHistogrammControls* m_pHistogrammControls = nullptr;
    ColorModule::CDisplayControls* m_pDisplayControls = nullptr;
    ColorModule::CColorControls* m_pColorControls = nullptr;
    ColorModule::CPageControls* m_pPageControls = nullptr;

    Helper::CRGB48Buffer m_ResultBuffer;
    Helper::CRGB48Buffer m_MaskBuffer;
    MP_CMEffectParams m_Data;
    MP_CMEffectParams m_ResultCache;
    MP_CMEffectParams m_MaskCache;
    bool m_bResultCacheValid = false;
    bool m_bMaskCacheValid = false;
};
