#pragma once

// The RAW adjustment window: a fixed-size, window-modal dialog in which the development values of the
// current series are edited against a live preview. The main window creates the one dialog at start-up and
// opens it with Run(); when the user applies, the values go to the main window's full-size development.
//
// The dialog also owns the module's busy state: while a preview is calculated or the preview waits for a
// pick, it filters the events of the whole application and lets no keyboard or mouse input through (during
// a pick only the preview image's own mouse presses, releases and moves).

#include "foundation/gui/dialog.h"
#include "common/tool_window_interfaces.h"
#include "rawmodule/values/raw_module_data.h"

#include <QSize>

class CRawModuleControls;
class CRawModuleExposureSeries;
class CRawModuleGroupData;
class CRawModuleImage;
class CRawModuleLowerControls;
class CRawModuleOptions;
class CRawModuleProfileControls;
class CRawModuleSelector;
class CRawModuleTopControls;
class CRawModuleValueContainer;
class CShortcutManager;

// The dialog's fixed size for a screen: each side times 0.9 in single precision, truncated.
QSize RawModuleDialogSize(const QSize& screen);

class CRawModule : public GUI::CDialog, public IRawModule
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget* parent);
    ~CRawModule() override;

    // The one dialog of the process; null before it is built and after it is gone.
    static CRawModule* Instance();

    void Run() override;
    void InitShortcuts(CShortcutManager* manager) override;
    // Builds the columns and panels once; the second call does nothing.
    void EnsurePanels();

    bool EnterBusyState(QObject* receiver);
    void LeaveBusyState();
    bool IsBusy() const { return m_bBusy; }
    QObject* BusyReceiver() const { return m_pBusyReceiver; }

    SRawModuleData& CurrentValues() { return m_CurrentValues; }
    const CRawModuleValueContainer& ValueContainer() const { return *m_pValueContainer; }
    // Before the panels are built, descriptors may still be added (the controls follow the container).
    CRawModuleValueContainer& ValueContainer() { return *m_pValueContainer; }
    const CRawModuleGroupData& GroupData() const { return *m_pGroupData; }
    // Null until EnsurePanels() has built them.
    CRawModuleControls* Controls() const { return m_pControls; }
    CRawModuleImage* Image() const { return m_pImage; }
    CRawModuleOptions* Options() const { return m_pOptions; }
    CRawModuleTopControls* TopControls() const { return m_pTopControls; }
    CRawModuleSelector* Selector() const { return m_pSelector; }
    CRawModuleProfileControls* ProfileControls() const { return m_pProfileControls; }
    CRawModuleExposureSeries* ExposureStrip() const { return m_pExposureSeries; }
    CRawModuleLowerControls* LowerControls() const { return m_pLowerControls; }

signals:
    void SigAbort();

public slots:
    void accept() override;
    void reject() override;
    void OnUpdate(quint32 uiUpdateFlags);
    void OnResetToDefaults();
    void OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);
    void OnClose() override;
    void OnFinish();

private slots:
    void OnZoomInShortcut();
    void OnZoomOutShortcut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bBusy = false;
    CRawModuleExposureSeries* m_pExposureSeries = nullptr;
    CRawModuleValueContainer* m_pValueContainer = nullptr;
    CRawModuleOptions* m_pOptions = nullptr;
    CRawModuleTopControls* m_pTopControls = nullptr;
    CRawModuleSelector* m_pSelector = nullptr;
    CRawModuleProfileControls* m_pProfileControls = nullptr;
    CRawModuleControls* m_pControls = nullptr;
    CRawModuleLowerControls* m_pLowerControls = nullptr;
    CRawModuleImage* m_pImage = nullptr;
    QObject* m_pBusyReceiver = nullptr;
    CRawModuleGroupData* m_pGroupData = nullptr;
    SRawModuleData m_CurrentValues;
};
