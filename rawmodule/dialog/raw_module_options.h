#pragma once

// The view options bar of the RAW adjustment window: preview mode, smooth scaling, zoom and brightness.

#include <QWidget>

class CRawModuleOptions : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleOptions(QWidget* parent);

    // Refreshes the bar from its flags and the preview image's zoom and brightness.
    void UpdateOptions();

    // The preview is developed from the series' reduced preview images instead of the full-size ones.
    bool m_bPreviewMode = false;
    bool m_bSmoothTransform = false;

signals:
    void SigResetZoom();
    void SigUpdate(quint32 uiUpdateFlags);
};
