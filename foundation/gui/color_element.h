#pragma once

// A compact colour editor: three component spin boxes (red, green, blue for kind 0; hue, saturation,
// lightness for kind 1) and a colour swatch, or the swatch alone (kind 2).

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <array>

namespace GUI {

class CSpinBoxExt;

class CColorElement : public QWidget
{
    Q_OBJECT
public:
    // The swatch label: takes its border from the interface style when shown.
    class CNestedColorFieldLabel : public QLabel
    {
    public:
        explicit CNestedColorFieldLabel(QWidget* parent);

    protected:
        void showEvent(QShowEvent* event) override;
    };

    // withSwatch: a 20 x 20 swatch.
    CColorElement(int kind, bool withSwatch, QWidget* parent);
    // A swatch of swatchSize, none when both sides are 0.
    CColorElement(int kind, const QSize& swatchSize, QWidget* parent);

    // Shows a different colour in the spin boxes and the swatch; emits nothing.
    void SetColor(const QColor& colour);
    QColor GetColor() const { return m_Color; }
    // Kinds 0 and 1 only.
    void SetReadOnly(bool readOnly);

    // The component spin boxes (null for kind 2) and the swatch (null without one).
    CSpinBoxExt* GetComponentSpinBox(int component) const;
    QLabel* GetSwatch() const { return m_pSwatch; }

signals:
    void SigValueChanged();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnComponentChanged();

private:
    bool HasAllSpinBoxes() const;
    void ShowComponents();
    void RefreshSwatch();

    int m_iKind = 0;
    QColor m_Color = QColor(0, 0, 0, 255);
    std::array<CSpinBoxExt*, 3> m_pSpinBoxes{};
    CNestedColorFieldLabel* m_pSwatch = nullptr;
    QPixmap m_SwatchPixmap;
};

}  // namespace GUI
