#pragma once

// The bridge between the pointer in the selective painter's image view and the engine. It keeps the current
// tool (the mode), turns one press-move-release gesture into a block of brush stamps, a pick or a fill on
// the selected mask, and after each block recalculates the effects of every mask from the main window's
// preview image into its work image: only the brush square after a single click on an active mask, the
// whole image otherwise. Its effect record is also what post-processing copies when the painter is closed.
//
// Modes: 0 none, 1 add, 2 add up to the opacity, 3 subtract, 4 subtract down to the opacity, 5 smooth
// (1..5 the brush modes), 6 pick, 7 pick a mask value (no tool selects it), 8 fill. Block states: 0 none,
// 1 brush stroke, 2 pick, 3 mask-value pick, 4 fill. Each End operation closes only its own kind of block.
//
// One gesture (the view drives it): press -> the mode's Begin, brush modes then ApplyBrush; each move ->
// brush modes UpdateBrush then ApplyBrush, pick mode Pick(pos, true); release -> pick Pick(pos, false) then
// EndPickBlock, fill Fill(pos) then EndFillBlock, brush modes EndDrawBlock.
//
// Strokes, picks and fills act only while the selected mask has the preview image's size: stamps land at
// preview positions and the engine reads the preview at the mask's size. GUI thread only.

#include "sepa_buffer.h"
#include "sp_effect_params.h"

#include "helper/image_buffer.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class CSePa_ImageContainer;
class CSePa_MaskContainer;
class CSePa_PaintParam;
class CSePa_PaintParamSet;
class ISePa_Host;

class CSePa_Painter : public QObject
{
    Q_OBJECT

public:
    enum EMode { kNone = 0, kAdd = 1, kAddClip = 2, kSubtract = 3, kSubtractClip = 4, kSmooth = 5, kPick = 6,
                 kPickMask = 7, kFill = 8 };
    enum EBlock { kNoBlock = 0, kStrokeBlock = 1, kPickBlock = 2, kPickMaskBlock = 3, kFillBlock = 4 };

    // None is owned. masks and params must not be null (CExceptionInvalidParameter); without images no
    // composite image is handed to the effect pass, without a host the mask colour is white.
    CSePa_Painter(ISePa_Host* host, CSePa_MaskContainer* masks, CSePa_ImageContainer* images,
                  CSePa_PaintParamSet* params);
    ~CSePa_Painter() override;

    // Logs the request; a mode outside 0..8 is taken as 0, and mode 0 drops the data id. An open block stays
    // open.
    void SetActive(int mode, int dataId);
    int Mode() const { return m_iMode; }
    int DataId() const { return m_iDataId; }
    int BlockState() const { return m_iBlockState; }
    bool IsBrushMode() const { return m_iMode >= kAdd && m_iMode <= kSmooth; }
    // The brush at the cursor in the brush modes, a reset record in the others. Its preview views the
    // painter's own pixels: valid until the next UpdateBrush or until the painter is shown or released.
    SSePa_BrushArea GetBrushArea() const;

    // Before the dialog is shown: releases what an earlier showing left, resets mode, blocks and brush and
    // copies the preview image into the work image. Throws CSePa_ExceptionMasksNotAvailable when the mask
    // container is not created and Helper::CExceptionInvalidImageMetric when the result or preview image is
    // missing or the two differ in size.
    void PrepareForShow();
    // When the dialog closes: the record prepared for external use, the pick buffer of the engine, the work
    // image and the brush preview released.
    void ReleaseAfterShow();
    // The effect record from the masks: pointers, switches and mapped values; internal also points it at the
    // main window's result and preview images and the work image, but only when all three have one size.
    void PrepareData(bool internal);
    void ResetEffectParams();
    const MP_SPEffectParams& GetEffectParams() const { return m_Params; }
    // What the view shows: a copy of the preview, then the destination of every calculation.
    const Helper::CRGB48Buffer& WorkImage() const { return m_WorkImage; }
    Helper::CRGB48Buffer& WorkImage() { return m_WorkImage; }
    // The main window's current preview image; an invalid view without one.
    Helper::SImageView GetSourceImage() const;

    // Brush modes: renders the brush of the selected mask's record at imagePos; outside the preview image, or
    // without one, the brush is reset.
    void UpdateBrush(const QPoint& widgetPos, const QPoint& imagePos);
    void BeginDrawBlock();
    // One stamp at the brush position when the brush moved at least the spacing since the last one.
    void ApplyBrush();
    // True when stamps were applied and the result was recalculated.
    bool EndDrawBlock();

    void BeginPickBlock();
    // A preview writes the pick-preview mask, a final pick (inside a pick block) raises the selected mask.
    void Pick(const QPoint& imagePos, bool preview);
    bool EndPickBlock();

    void BeginFillBlock();
    void Fill(const QPoint& imagePos);
    bool EndFillBlock();

    void BeginPickMaskBlock();
    // Closes the mask-value pick and asks the tool bar to stop painting.
    bool EndPickMaskBlock();

    // Runs the effect pass into the work image: only around a usable brush area, else the whole image.
    void CalcResult(const SSePa_BrushArea& area);

    // True without a stamp yet in the stroke, else when imagePos is at least the spacing from the last one.
    bool IsStampDue(const QPoint& imagePos) const;
    // A quarter of the selected record's brush diameter, 1..5 pixels.
    int GetBrushSpacing() const;
    // The opacity as a 16-bit clip or fill level.
    static quint16 ClipLevel(float opacity);

signals:
    // Declared for the dialog's connection; the painter itself does not emit it.
    void SigUpdate(quint32 flags);
    // At the start of every brush, pick and fill block, so the tool bar takes the keyboard back.
    void SigRestoreEditFocus();
    void SigStopPainting();

private:
    CSePa_PaintParam* SelectedParam() const;
    // The selected mask when the selection is valid, it holds data and has the preview image's size.
    TSePa_MaskBuffer* SelectedMaskFor(const Helper::SImageView& source) const;
    // Opens a block: focus back to the tool bar, the inactive mask noted, an undo copy kept.
    void OpenBlock(int state, const char* name, const char* inactiveText);
    // Closes a pick or fill block of mode with a whole-image calculation; false when none is open.
    bool CloseWholeImageBlock(int mode, int state, const char* name);
    Helper::SImageView GetResultImage() const;
    void FreeDisplayBuffers();

    ISePa_Host* m_pHost = nullptr;
    CSePa_MaskContainer* m_pMasks = nullptr;
    CSePa_ImageContainer* m_pImages = nullptr;
    CSePa_PaintParamSet* m_pParams = nullptr;

    int m_iMode = kNone;
    int m_iDataId = -1;
    int m_iBlockState = kNoBlock;
    bool m_bMaskWasInactive = false;
    unsigned int m_uiStampCount = 0;
    QPoint m_LastStamp{-1, -1};
    QRect m_StrokeRect;   // mask pixels the stamps of the open stroke may have changed
    MP_SPEffectParams m_Params{};
    SSePa_BrushArea m_Brush;
    Helper::CRGB48Buffer m_WorkImage;
    Helper::CARGB32Buffer m_BrushPreview;
};
