#pragma once

// The colour wheel page of the selective painter's centre: the wheel label, kept square at three quarters of
// the page's smaller side, above a grating toggle and a close button. Opened with an id and the colour to
// mark; a click on the wheel reports the id with the picked colour and closes the page.

#include <QColor>
#include <QWidget>

class CSePa_ColorWheelLabel;
class QPushButton;

class CSePa_ColorWheel : public QWidget
{
    Q_OBJECT

public:
    explicit CSePa_ColorWheel(QWidget* parent);

    // The id reported with a picked colour and the colour marked; the marker follows at once when the wheel
    // is already rendered.
    void SetColor(int colorId, const QColor& colour);
    int ColorId() const { return m_iColorId; }
    QColor CurrentColor() const { return m_CurrentColor; }

    CSePa_ColorWheelLabel* Label() const { return m_pLabel; }
    QPushButton* GratingButton() const { return m_pGrating; }
    QPushButton* CloseButton() const { return m_pClose; }

signals:
    void SigColorSelect(int colorId, QColor colour);
    void SigClose();

public slots:
    void OnClose();
    void OnGrating();
    void OnColorSelect(QColor colour);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitWheelArea(class QVBoxLayout* layout);
    void InitButtons(class QVBoxLayout* layout);
    void UpdateLabelSize();

    int m_iColorId = 0;
    QColor m_CurrentColor;
    CSePa_ColorWheelLabel* m_pLabel = nullptr;
    QPushButton* m_pGrating = nullptr;
    QPushButton* m_pClose = nullptr;
};
