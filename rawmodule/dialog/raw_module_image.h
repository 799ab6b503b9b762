#pragma once

// The large preview of the RAW adjustment window: shows the developed preview of the selected image and
// runs the module's two picking modes. Its calculation cycle comes from CRawModuleLabel.

#include "raw_module_label.h"

#include <QColor>

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleImage(QObject* owner, QWidget* parent = nullptr);

    // Back to the state of a fresh opening (without touching a running calculation).
    void Reset();
    // Drops every picture the preview holds.
    void ClearImages();
    // The dialog's update entry: recalculates or refreshes the preview of the series image exposureIndex.
    void RequestUpdate(bool recalculate, int exposureIndex, const SRawModuleData& values);

    Helper::CGrowingBuffer<ushort>* GetResultBuffer() override;
    void OnImageShown(const Helper::SImageView& view) override;

    // Whether the last paint drew the grid overlay; the controls panel compares it with what it wants shown.
    bool GridDrawn() const { return m_bGridDrawn; }
    // 0 idle, 1 panning, 2 colour picking, 3 horizon picking.
    int Mode() const { return m_eMode; }

    int m_eMode = 0;
    bool m_bGridDrawn = false;

signals:
    void SigPickColor(bool bState);
    void SigSetColor(QColor color);
    void SigPickRotate(bool bState);
    void SigSetRotate(int iAngle);
    void SigMouseColor(bool bValid, QColor color);

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnResetZoom();
    void OnPickColor(bool bState);
    void OnPickRotate(bool bState);
    void OnAbort();

private:
    // The override cursor of the current pick mode.
    void ApplyPickCursor();
    // Reports the colour under the mouse to the top controls.
    void ReportMouseColor();
};
