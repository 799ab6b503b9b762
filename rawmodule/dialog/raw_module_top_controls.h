#pragma once

// The top controls of the RAW adjustment window: the histogram and the colour under the mouse.

#include <QColor>
#include <QWidget>

class CRawModuleHistogramm;

class CRawModuleTopControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget* parent);

    CRawModuleHistogramm* m_pHistogram = nullptr;

signals:
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnSetMouseColor(bool bValid, QColor color);
};
