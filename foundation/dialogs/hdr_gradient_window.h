#pragma once

// A picker of the 56 gradient presets: one picture button per preset. The owner runs it and reads the
// chosen index afterwards (-1: closed without a choice). It has no help column. GUI thread only.

#include "hdr_info_dialog.h"

#include <QVector>

class QPushButton;

class HDRGradientWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kPresetCount = 56;

    explicit HDRGradientWindow(QWidget* parent = nullptr);
    ~HDRGradientWindow() override;

    int SelectedIndex() const { return m_iSelectedIndex; }
    const QVector<QPushButton*>& PresetButtons() const { return m_PresetButtons; }
    QPushButton* CloseButton() const { return m_pCloseButton; }

public slots:
    void gradientButtonClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_iSelectedIndex = -1;
    QVector<QPushButton*> m_PresetButtons;
    QPushButton* m_pCloseButton = nullptr;
};
