#pragma once

// A clickable, highlightable thumbnail label: the exposure thumbnails, the preset tiles' previews, the undo
// timeline and the batch window show their pictures in it. A press reports clicked() before the label
// changes its own highlight, so receivers still see the state before the press. The settings are public
// members, set directly by the owners. GUI thread only.

#include <QLabel>

class HDRExposureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRExposureLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureLabel() override;

    // Restyles and stores the state; ignored while the label is not highlightable.
    void setHighlight(bool highlighted);
    // The highlighted frame (m_iBorderWidth + 2 pixels in the selection colour) or the plain 1-pixel frame,
    // resolved by the main window's style service (nothing changes without one).
    void updateStyle(bool highlighted);

    bool m_bHighlighted = false;
    bool m_bHighlightable = true;    // false: highlight changes are ignored
    bool m_bKeepHighlight = false;   // a press on a highlighted label leaves it highlighted
    bool m_bClickLocked = false;     // a press emits nothing and changes nothing
    int m_iBorderWidth = 2;

signals:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
