#pragma once

// A spin box without arrow buttons whose text takes a highlight colour while its value differs from a mark
// value. The value changes when editing finishes (no keyboard tracking).

#include <QColor>
#include <QSpinBox>
#include <QString>

namespace GUI {

class CSpinBoxExt : public QSpinBox
{
    Q_OBJECT
public:
    CSpinBoxExt(QWidget* parent, int min, int max);

    // As COpacitySlider::SetValue.
    bool SetValue(int value, bool silent);
    void SetDefault(int value);
    int GetDefault() const { return m_iDefaultValue; }
    void SetMark(int value);
    int GetMark() const { return m_iMarkValue; }
    void ResetToDefault(bool silent);
    bool IsAtDefault() const;
    // Highlighting on and the value at the mark.
    bool IsAtMark() const;
    void SetHighlightEnabled(bool enabled);
    void SetHighlightColor(const QColor& colour);
    // Takes effect at the next style update (value change or show).
    void SetBaseStyleSheet(const QString& styleSheet);

signals:
    void SigValueChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void ValueChanged();

private:
    void UpdateStyle();

    int m_iDefaultValue = 0;
    int m_iMarkValue = 0;
    int m_iLastValue = 0;
    bool m_bHighlightEnabled = false;
    QColor m_HighlightColor = QColor(Qt::red);
    QString m_strBaseStyleSheet = QStringLiteral(
        "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }");
};

}  // namespace GUI
