#pragma once

// The set controls of the texture page: the "Texturdatenbank" button opens four buttons for the whole set of
// slots (load a texture database, save all slots to one, empty all slots, generate the empty slots from the
// filled ones). They close again half a second after the pointer has left the row, unless it comes back.
// Each button sits in a hide capsule, so closing keeps the row's place in the layout.

#include <QTimer>
#include <QWidget>

class CSePa_Selector;
class QPushButton;

namespace GUI {
class CPushButton;
class CPushButtonHideCapsule;
}  // namespace GUI

class CSePa_TextureDatabaseControls : public QWidget
{
    Q_OBJECT

public:
    // The selector is the parent and receives the buttons' clicks.
    explicit CSePa_TextureDatabaseControls(CSePa_Selector* selector);
    ~CSePa_TextureDatabaseControls() override;

    // The database button is usable exactly while the set buttons are closed; save, reset and create need
    // a filled slot.
    void UpdateSetControls();

    bool SetButtonsShown() const { return m_bSetButtonsShown; }
    QPushButton* DatabaseButton() const { return m_pDatabaseButton; }
    GUI::CPushButtonHideCapsule* LoadCapsule() const { return m_pLoadCapsule; }
    GUI::CPushButtonHideCapsule* SaveCapsule() const { return m_pSaveCapsule; }
    GUI::CPushButtonHideCapsule* ResetCapsule() const { return m_pResetCapsule; }
    GUI::CPushButtonHideCapsule* CreateCapsule() const { return m_pCreateCapsule; }
    GUI::CPushButton* LoadButton() const { return m_pLoadButton; }
    GUI::CPushButton* SaveButton() const { return m_pSaveButton; }
    GUI::CPushButton* ResetButton() const { return m_pResetButton; }
    GUI::CPushButton* CreateButton() const { return m_pCreateButton; }
    const QTimer& HideTimer() const { return m_HideTimer; }

public slots:
    void OnShowSetControls();
    void OnHideSetControls();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitControls();
    GUI::CPushButton* AddSetButton(GUI::CPushButtonHideCapsule*& capsule, const char* icon, const QString& toolTip);

    CSePa_Selector* m_pSelector = nullptr;
    bool m_bSetButtonsShown = false;
    QPushButton* m_pDatabaseButton = nullptr;
    GUI::CPushButtonHideCapsule* m_pLoadCapsule = nullptr;
    GUI::CPushButtonHideCapsule* m_pSaveCapsule = nullptr;
    GUI::CPushButtonHideCapsule* m_pResetCapsule = nullptr;
    GUI::CPushButtonHideCapsule* m_pCreateCapsule = nullptr;
    GUI::CPushButton* m_pLoadButton = nullptr;
    GUI::CPushButton* m_pSaveButton = nullptr;
    GUI::CPushButton* m_pResetButton = nullptr;
    GUI::CPushButton* m_pCreateButton = nullptr;
    QTimer m_HideTimer;
};
