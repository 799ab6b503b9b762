#pragma once

// The tone-mapping style window: five looks as large picture buttons; a click remembers which one and
// closes the window. Showing the window forgets the last choice. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

#include <array>

class QLabel;
class QPushButton;

class HDRTMStyleWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    explicit HDRTMStyleWindow(QWidget* parent);
    ~HDRTMStyleWindow() override;

    // 0..4: the button clicked last; -1 when none was clicked since the window was last shown.
    int chosenStyle() const { return m_iChosenStyle; }

    QLabel* heading() const { return m_pHeading; }
    QLabel* nameLabel(int index) const { return m_NameLabels.at(size_t(index)); }
    QPushButton* presetButton(int index) const { return m_Buttons.at(size_t(index)); }

public slots:
    void tmstyleButtonClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_iChosenStyle = -1;
    QLabel* m_pHeading = nullptr;
    std::array<QLabel*, 5> m_NameLabels{};
    std::array<QPushButton*, 5> m_Buttons{};
};
