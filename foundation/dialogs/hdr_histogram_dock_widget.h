#pragma once

// The dock in which the main window shows the histogram of the current result: the histogram options as
// check boxes (only "kumulativ" is visible) and a clickable picture of 270 x 160 that shows the pixmap the
// main window renders. The dock computes nothing: it reports option changes and clicks. GUI thread only.

#include "hdr_dock_widget.h"

#include <QLabel>

#include <array>

class QCheckBox;

// A label that reports a mouse press (after QLabel's own handling) as clicked().
class _QLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetPixmap(const QPixmap& pixmap);
    // The checked states of luminance, red, green, blue and cumulative, in this order: the options of the
    // histogram the main window renders.
    std::array<bool, 5> CheckStates() const;

    void GetHelpText(QString& text) override { (void)text; }

    QCheckBox* LuminanceBox() const { return m_pLuminance; }
    QCheckBox* RedBox() const { return m_pRed; }
    QCheckBox* GreenBox() const { return m_pGreen; }
    QCheckBox* BlueBox() const { return m_pBlue; }
    QCheckBox* CumulativeBox() const { return m_pCumulative; }
    _QLabel* Picture() const { return m_pPicture; }

signals:
    void updateHistogram();
    void showHistogram();
    void closeClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void checkBoxToggled();
    void labelClicked();

private:
    QCheckBox* m_pLuminance = nullptr;
    QCheckBox* m_pRed = nullptr;
    QCheckBox* m_pGreen = nullptr;
    QCheckBox* m_pBlue = nullptr;
    QCheckBox* m_pCumulative = nullptr;
    _QLabel* m_pPicture = nullptr;
};
