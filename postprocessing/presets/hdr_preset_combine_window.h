#pragma once

// The preset combiner: a new user preset made of the operators of preset A followed by those of preset B.
// The user picks A and B among the presets dock's tiles, sees previews of A, B and the combination, and
// confirms with a name; the combination then becomes a user preset file with its own tile in the dock.
//
// While the window is shown, copies of A and B live in "_tempA.ini" and "_tempB.ini" of the per-user folder
// and the combination in the user preset file reserved at showing; closing removes the copies and, unless
// the combination was confirmed, the reserved file too. Created once by the main window, run modally.
// GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

#include <QString>

class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace GUI { class CComboBox; }

class HDRPresetCombineWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* presetsDock);
    ~HDRPresetCombineWindow() override;

    // The scratch copies of A and B in the per-user folder.
    static QString TempPathA();
    static QString TempPathB();

    QString ResultPath() const { return m_sResultPath; }
    bool IsConfirmed() const { return m_bConfirmed; }
    QPushButton* ConfirmButton() const { return m_pConfirmButton; }
    QPushButton* CancelButton() const { return m_pCancelButton; }
    QTabWidget* TabWidget() const { return m_pTabWidget; }
    QWidget* AdditionPage() const { return m_pAdditionPage; }
    GUI::CComboBox* PresetComboA() const { return m_pPresetComboA; }
    GUI::CComboBox* PresetComboB() const { return m_pPresetComboB; }
    HDRPresetGroupBox* TileA() const { return m_pTileA; }
    HDRPresetGroupBox* TileB() const { return m_pTileB; }
    HDRPresetGroupBox* TileResult() const { return m_pTileResult; }
    QLabel* AddIconLabel() const { return m_pAddIconLabel; }

public slots:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    // Writes the copies of A and B and the combination again and previews all three; the index is not used.
    void presetSelected(int index);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    HDRPresetsDockWidget* m_pPresetsDockWidget = nullptr;   // not owned
    QPushButton* m_pConfirmButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QTabWidget* m_pTabWidget = nullptr;
    GUI::CComboBox* m_pPresetComboA = nullptr;
    GUI::CComboBox* m_pPresetComboB = nullptr;
    HDRPresetGroupBox* m_pTileA = nullptr;
    HDRPresetGroupBox* m_pTileB = nullptr;
    HDRPresetGroupBox* m_pTileResult = nullptr;
    QString m_sResultPath;
    bool m_bConfirmed = false;

    QWidget* m_pAdditionPage = nullptr;
    QLabel* m_pAddIconLabel = nullptr;
    // The information dock's text before this showing, given back when the window closes.
    QString m_sInfoTextBefore;
    bool m_bInfoTextRemembered = false;
};
