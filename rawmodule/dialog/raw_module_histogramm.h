#pragma once

// The histogram of the developed preview, shown in the top controls of the RAW adjustment window.

#include <QWidget>

class CRawModuleHistogramm : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleHistogramm(QWidget* parent);

    void Clear();
    void Update();
};
