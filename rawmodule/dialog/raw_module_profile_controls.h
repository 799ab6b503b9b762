#pragma once

// The profile row above the preview of the RAW adjustment window: the list of camera and user profiles and
// the buttons that select, reset, save and add them.

#include "rawmodule/values/raw_module_data.h"

#include <QWidget>

namespace GUI {
class CComboBox;
class CPushButton;
}

class CRawModuleProfileControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleProfileControls(QWidget* parent);

    // Reads the profile folders and fills the list.
    void LoadProfiles();
    // Enables or disables the buttons for the current values.
    void UpdateButtons();
    // Asks whether changed values are to be saved in the selected profile.
    void AskSaveProfile();

    // Position of the automatic camera profile in the list; -1 when there is none.
    int m_iAutomaticIndex = -1;
    GUI::CComboBox* m_pProfileList = nullptr;
    GUI::CPushButton* m_pResetButton = nullptr;
    // The values of the selected profile, header included.
    SRawModuleData m_CurrentProfileValues;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);
};
