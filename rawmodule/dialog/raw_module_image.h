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

    bool GridDrawn() const { return false; }
    int Mode() const { return 0; }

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
