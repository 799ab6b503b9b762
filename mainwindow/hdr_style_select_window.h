#pragma once

// The window in which the user picks a free interface colour in a hue field, with the bright variant of
// the field and the round design. The caller presets it (SetStyleValues), runs it modally and reads the
// confirmed values; the window itself stores nothing. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

#include <QLabel>

class QCheckBox;
class QPushButton;

// A picture label that reports where it is pressed or dragged, relative to its size and kept inside the
// open interval, so a click on the very edge never names the field's border.
class HDRStyleColorLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRStyleColorLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void report(const QPointF& position);
};

class HDRStyleSelectWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    static constexpr int FieldWidth = 350;
    static constexpr int FieldHeight = 150;
    static constexpr int SwatchSize = 150;

    explicit HDRStyleSelectWindow(QWidget* parent);
    ~HDRStyleSelectWindow() override;

    void SetStyleValues(int colour, bool roundDesign);
    int confirmedColour() const { return m_iConfirmedColour; }
    bool confirmedRoundDesign() const { return m_bConfirmedRoundDesign; }
    int pendingColour() const { return m_iPendingColour; }
    float fieldX() const { return m_fX; }
    float fieldY() const { return m_fY; }

    HDRStyleColorLabel* fieldLabel() const { return m_pFieldLabel; }
    HDRStyleColorLabel* previewLabel() const { return m_pPreviewLabel; }
    QCheckBox* roundDesignBox() const { return m_pRoundBox; }
    QCheckBox* brightDesignBox() const { return m_pBrightBox; }
    QPushButton* discardButton() const { return m_pDiscardButton; }
    QPushButton* confirmButton() const { return m_pConfirmButton; }

public slots:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void confirmClicked();
    void discardClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    int m_iConfirmedColour = 0x5F5F5F;
    bool m_bConfirmedRoundDesign = false;
    int m_iPendingColour = 0x5F5F5F;
    bool m_bPendingRoundDesign = false;
    float m_fX = 0.5f;
    float m_fY = 0.5f;
    HDRStyleColorLabel* m_pFieldLabel = nullptr;
    HDRStyleColorLabel* m_pPreviewLabel = nullptr;
    QCheckBox* m_pRoundBox = nullptr;
    QCheckBox* m_pBrightBox = nullptr;
    QPushButton* m_pDiscardButton = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
};
