#pragma once

// Widgets that paint themselves with an adjustable opacity, so tool windows can fade controls in and out.
// The owning control sets the opacity and repaints; 1.0 draws as the plain widget would.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace GUI {

template <class W>
class COpacityBase : public W
{
public:
    using W::W;

    void SetOpacity(float opacity) { m_fOpacity = opacity; }
    float GetOpacity() const { return m_fOpacity; }

protected:
    float m_fOpacity = 1.0f;
};

// Draws only its text (a pixmap set on it is not drawn). A stored sheet is applied when shown.
class COpacityLabel : public COpacityBase<QLabel>
{
    Q_OBJECT
public:
    COpacityLabel(const QString& text, QWidget* parent);

    // Applied at the next show when not empty and different from the current sheet.
    void setStoredStyleSheet(const QString& styleSheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_strStoredStyleSheet;
};

class COpacityGroupBox : public COpacityBase<QGroupBox>
{
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class COpacityPushButton : public COpacityBase<QPushButton>
{
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace GUI
