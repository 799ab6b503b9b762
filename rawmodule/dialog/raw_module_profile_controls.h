#pragma once

// The profile row above the preview of the RAW adjustment window: the list of camera and user profiles and
// the buttons that select, reset, save and add them. The row owns the profiles read at the opening of the
// window and the current profile (the selected one, with its stored values); every change of a profile is
// written to its file at once.

#include "rawmodule/values/raw_profile.h"

#include "foundation/gui/section_frames.h"

#include <QList>
#include <QPoint>
#include <QVector>

#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace GUI {
class CComboBox;
class CPushButton;
}  // namespace GUI

class CRawModuleProfileControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleProfileControls(QWidget* parent);

    // The numbers the list menu's actions carry as data.
    enum EMenuAction { eMENU_SELECT = 0, eMENU_RENAME = 1, eMENU_DELETE = 2 };
    // How the list menu runs: by default QMenu::exec at topLeft. Tests put their own choice here.
    using MenuExec = std::function<QAction*(QMenu& menu, const QPoint& topLeft)>;
    static void SetMenuExec(MenuExec exec);

    static QString CalcHash(const QString& fileName) { return CRawModuleProfile::CalcHash(fileName); }
    // The camera identification of the current series ("Unknown" without a series or camera data).
    static QString CameraIdentification();

    // Reads both profile folders, creates the current camera's profile when it has none, fills the list.
    void LoadProfiles();
    // Fills the list widget from the profile list; no item is current afterwards.
    void RebuildList();
    // Enables or disables the buttons for the dialog's current values. Allocates nothing.
    void UpdateButtons();
    // Asks whether changed values are to be saved in the selected profile, and saves them on yes.
    void AskSaveProfile();
    // Stores the dialog's values in the current profile and its file; false when the file could not be
    // written (the current profile and the list then stay as they were). Nothing to write counts as done.
    bool SaveCurrentProfile();
    // Index of the first entry with this key and type, or -1.
    int FindProfile(const CRawModuleProfile::SDesc& desc) const;
    // Index of the first list item carrying this key and type, or -1.
    int FindItem(const CRawModuleProfile::SDesc& desc) const;
    // The three actions of the list menu for an item, added to menu.
    void AddMenuActions(QMenu& menu, bool isCurrentItem) const;

    int m_iAutomaticIndex = -1;
    QString m_strFreeUserProfileName;   // "UserProfile<n>.prf" with the lowest free n; empty when all are used
    QLabel* m_pLabel = nullptr;
    GUI::CPushButton* m_pAutoProfileButton = nullptr;
    GUI::CPushButton* m_pResetButton = nullptr;
    GUI::CPushButton* m_pResetToProfileButton = nullptr;
    GUI::CPushButton* m_pSaveButton = nullptr;
    GUI::CPushButton* m_pAddButton = nullptr;
    GUI::CComboBox* m_pProfileList = nullptr;
    CRawModuleProfile m_CurrentProfile;   // empty base name while none is selected
    QVector<CRawModuleProfile> m_Profiles;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);

public slots:
    void OnSetAutoProfile();

private slots:
    void OnProfileSelected(int iCBIdx);
    void OnResetToProfile();
    void OnSaveProfile();
    void OnProfileContextMenu(int iCBIdx, QPoint GlobalPos);
    void OnAddUserProfile();

private:
    // The controls panel's defaults, with their header; a cleared record while there is no panel.
    const SRawModuleData& DefaultValues() const;
    // The dialog's values being edited; the defaults while there is no dialog.
    const SRawModuleData& DialogValues() const;
    void RenameProfile(int iCBIdx);
    void DeleteProfile(int iCBIdx);
    // The profile's name as the user typed it; empty when the prompt was cancelled or left blank.
    QString AskProfileName(const QString& title, const QString& initialText);
    void ShowSaveFailed();
    bool IsValidItem(int iCBIdx) const;
    CRawModuleProfile::SDesc ItemDesc(int iCBIdx) const;
};
