/*
 * Builds and runs the RAW adjustment dialog. The constructor sizes the window and creates the
 * value data; EnsurePanels builds three columns of panels on the first Run; Run then resets the
 * panels, shows the dialog and hands accepted values to the main window. Panels report changes by
 * emitting bit flags into OnUpdate, which refreshes buttons, options, controls, preview and
 * thumbnail strip in one pass. Slots that touch panels return early while m_pControls is null.
 * EnterBusyState and LeaveBusyState pair up: between them an application-wide event filter
 * swallows input, and SigAbort is wired to the busy receiver.
 */
#include "raw_module.h"

#include "raw_module_controls.h"
#include "raw_module_exposure_series.h"
#include "raw_module_histogramm.h"
#include "raw_module_image.h"
#include "raw_module_lower_controls.h"
#include "raw_module_options.h"
#include "raw_module_profile_controls.h"
#include "raw_module_selector.h"
#include "raw_module_top_controls.h"

#include "common/main_window_services.h"
#include "foundation/dialogs/user_queries.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/shortcuts/shortcut_manager.h"
#include "model/exposure_series.h"
#include "rawmodule/values/raw_group_data.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Set by the constructor and cleared by the destructor; a second dialog would replace the first
// one here.
CRawModule* s_pInstance = nullptr;
}

QSize RawModuleDialogSize(const QSize& screen)
{
    // The single-precision factor, multiplied in double: 1920 gives 1727.99995..., truncated to 1727.
    const double factor = double(0.9f);
    return QSize(int(double(screen.width()) * factor), int(double(screen.height()) * factor));
}

CRawModule* CRawModule::Instance() { return s_pInstance; }

CRawModule::CRawModule(QWidget* parent) : GUI::CDialog(parent)
{
    s_pInstance = this;

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size falls back to 0×0.
    const QSize size = RawModuleDialogSize(screen ? screen->geometry().size() : QSize(0, 0));
    m_iWidth = size.width();
    m_iHeight = size.height();
    m_bBusy = false;
    m_pBusyReceiver = nullptr;

    setWindowTitle(tr("Raw Adjust Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // Window-modal: it blocks input to its parent window, not to unrelated top-level windows.
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iWidth, m_iHeight);

    // The data the panels build on exists from start-up; the panels themselves come at the first opening.
    m_pValueContainer = new CRawModuleValueContainer(this);
    m_pGroupData = new CRawModuleGroupData(this);
}

CRawModule::~CRawModule()
{
    s_pInstance = nullptr;
    // The preview waits for a calculation it started before it goes.
    delete m_pImage;
    m_pImage = nullptr;
    // The strip goes after the preview. Both pointers are nulled so nothing later in teardown
    // reaches the deleted widgets.
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // If the dialog goes while busy, this removes the application event filter and restores the
    // cursor.
    if (m_bBusy) LeaveBusyState();
}

void CRawModule::EnsurePanels()
{
    // m_pControls doubles as the "panels built" flag; the slots below test the same pointer.
    if (m_pControls) return;

    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto* column1 = new QVBoxLayout;
    auto* column2 = new QVBoxLayout;
    auto* column3 = new QVBoxLayout;
    columns->addLayout(column1);
    // Only the middle column (profile controls and preview) stretches; the outer columns keep the
    // widths of their fixed-size panels.
    columns->addLayout(column2, 1);
    columns->addLayout(column3);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);
    column1->addWidget(m_pExposureSeries);

    m_pOptions = new CRawModuleOptions(this);
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    column3->addWidget(m_pOptions);

    m_pTopControls = new CRawModuleTopControls(this);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    column3->addWidget(m_pTopControls);

    m_pSelector = new CRawModuleSelector(this);
    column3->addWidget(m_pSelector);

    m_pProfileControls = new CRawModuleProfileControls(this);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this, &CRawModule::OnProfileDataSet);
    column2->addWidget(m_pProfileControls);

    m_pControls = new CRawModuleControls(this);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls, &CRawModuleControls::OnGroupSelected);
    // Column 3 from top to bottom: options, top controls, selector, controls panel (taking the
    // spare height), lower controls.
    column3->addWidget(m_pControls, 1);

    m_pLowerControls = new CRawModuleLowerControls(this);
    column3->addWidget(m_pLowerControls);

    // The preview is made last because its connections need the options, controls and top controls
    // to exist already.
    m_pImage = new CRawModuleImage(this, this);
    connect(m_pImage, &CRawModuleImage::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    connect(m_pControls, &CRawModuleControls::SigPickColor, m_pImage, &CRawModuleImage::OnPickColor);
    connect(m_pControls, &CRawModuleControls::SigPickRotate, m_pImage, &CRawModuleImage::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigPickColor, m_pControls, &CRawModuleControls::OnPickColor);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPickRotate, m_pControls, &CRawModuleControls::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigSetRotate, m_pControls, &CRawModuleControls::OnSetRotate);
    connect(m_pImage, &CRawModuleImage::SigMouseColor, m_pTopControls, &CRawModuleTopControls::OnSetMouseColor);
    column2->addWidget(m_pImage, 1);
}

void CRawModule::Run()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    // A missing or empty series returns before any panel is built or shown.
    if (!series || series->Count() <= 0) return;
    EnsurePanels();

    m_pOptions->m_bPreviewMode = true;
    m_pOptions->m_bSmoothTransform = true;
    // Every opening starts again from preview mode, smooth scaling, the All group, a reset
    // preview, a refilled strip, an empty histogram and freshly loaded profiles.
    m_pControls->Reset();
    m_pSelector->SelectAll();
    m_pImage->Reset();
    m_pExposureSeries->Fill();
    m_pTopControls->m_pHistogram->Clear();
    m_pProfileControls->LoadProfiles();

    if (Show() == eACCEPTED) {
        // Copied so the main window's development gets the values exactly as they stood when the
        // dialog was accepted.
        const SRawModuleData values = m_CurrentValues;
        if (MainWindowServices* window = MainWindowServices::instance()) window->runRawDevelopment(values);
    }

    // Preview images and thumbnails are released after every opening, accepted or not.
    m_pImage->ClearImages();
    m_pExposureSeries->Clear();
}

void CRawModule::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory("RawModule");
    // Window context on the dialog: they act exactly while the dialog is the active window.
    if (QShortcut* zoomIn = manager->CreateShortcut(this, "zoomIn"))
        connect(zoomIn, &QShortcut::activated, this, &CRawModule::OnZoomInShortcut);
    if (QShortcut* zoomOut = manager->CreateShortcut(this, "zoomOut"))
        connect(zoomOut, &QShortcut::activated, this, &CRawModule::OnZoomOutShortcut);
}

void CRawModule::OnZoomInShortcut()
{
    // The shortcuts can fire before EnsurePanels has made the preview, hence the null check.
    if (m_pImage) m_pImage->OnZoomIn();
}

void CRawModule::OnZoomOutShortcut()
{
    if (m_pImage) m_pImage->OnZoomOut();
}

// Flag bits: 1 recalculates the preview, 2 recalculates the thumbnails, 4 is passed on to
// UpdateControls. For example, 5 recalculates the preview and refreshes the controls, and 7 does
// all three.
void CRawModule::OnUpdate(quint32 uiUpdateFlags)
{
    if (!m_pControls) return;
    m_pProfileControls->UpdateButtons();
    // Apply is enabled exactly while the current values differ from the controls' default data.
    m_pLowerControls->m_pApplyButton->setEnabled(!(m_CurrentValues == m_pControls->m_DefaultData));
    m_pOptions->UpdateOptions();
    m_pControls->UpdateControls((uiUpdateFlags & 4) != 0);
    // The preview uses the strip's selected series index, which is -1 when no thumbnail is
    // selected.
    m_pImage->RequestUpdate((uiUpdateFlags & 1) != 0, m_pExposureSeries->SelectedExposureIndex(), m_CurrentValues);
    if (m_pExposureSeries->isVisible()) m_pExposureSeries->UpdateThumbnails((uiUpdateFlags & 2) != 0, m_CurrentValues);
    m_pSelector->UpdateMarks();
}

void CRawModule::OnResetToDefaults()
{
    if (!m_pControls) return;
    // If the user declines, nothing changes and no update is sent.
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // The value block only: the header still names the profile the values belong to.
    m_CurrentValues.sBlock = m_pControls->m_DefaultData.sBlock;
    m_pControls->SetControlDefaults();
    m_pControls->m_bOpenModifiedGroups = true;
    // 7 sets all three bits, so preview, thumbnails and controls all follow the reset.
    OnUpdate(7);
}

void CRawModule::OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages)
{
    if (!m_pControls) return;
    // Unlike the reset, this replaces the whole data, header included, with the profile's.
    m_CurrentValues = m_pProfileControls->m_CurrentProfile.m_Data;
    m_pControls->SetControlDefaults();
    m_pControls->m_bOpenModifiedGroups = bOpenModifiedGroups;
    // 4 refreshes only the controls; 7 also recalculates the preview and thumbnails.
    OnUpdate(bUpdateImages ? 7 : 4);
}

void CRawModule::OnClose() { reject(); }

void CRawModule::OnFinish() { accept(); }

void CRawModule::accept()
{
    // The save question is asked only while the dialog is on screen.
    if (m_pProfileControls && isVisible()) m_pProfileControls->AskSaveProfile();
    GUI::CDialog::accept();
}

void CRawModule::reject()
{
    // While busy, every close request is ignored, so the dialog cannot end in the middle of a
    // calculation or pick.
    if (m_bBusy) return;
    // A hidden dialog (the project reset closes it) has no edits to ask about.
    if (m_pProfileControls && isVisible()) m_pProfileControls->AskSaveProfile();
    GUI::CDialog::reject();
}

void CRawModule::showEvent(QShowEvent* event)
{
    if (m_pProfileControls) {
        const int index = m_pProfileControls->m_iAutomaticIndex;
        // An index of -1 or one past the list leaves the profile list as it is.
        if (index >= 0 && index < m_pProfileControls->m_pProfileList->count())
            m_pProfileControls->m_pProfileList->setCurrentIndex(index);
    }
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

bool CRawModule::EnterBusyState(QObject* receiver)
{
    // No nesting: a second call while busy returns false and changes nothing.
    if (m_bBusy) return false;
    m_pBusyReceiver = receiver;
    // Installed on qApp, the filter sees the events of every object in the application.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    // A string-based connection: the receiver needs an OnAbort() slot, which is checked only at
    // run time. A null receiver gets no connection.
    if (receiver) connect(this, SIGNAL(SigAbort()), receiver, SLOT(OnAbort()));
    m_bBusy = true;
    return true;
}

void CRawModule::LeaveBusyState()
{
    if (!m_bBusy) return;
    // Drops every connection of SigAbort, not only the one to the receiver.
    if (m_pBusyReceiver) disconnect(this, SIGNAL(SigAbort()), nullptr, nullptr);
    m_pBusyReceiver = nullptr;
    qApp->removeEventFilter(this);
    // Pairs with the setOverrideCursor in EnterBusyState; the busy flag makes this run once per
    // entry.
    QApplication::restoreOverrideCursor();
    m_bBusy = false;
}

// Returning true swallows the event. Mouse presses, releases and moves reach only the busy
// receiver. Double clicks, keys, focus-in, wheel, tooltips and hover are swallowed for every
// object, the receiver included.
bool CRawModule::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A window hands the event on to its widgets, where this filter sees it again and decides.
        if (watched->isWindowType()) return false;
        return !(m_pBusyReceiver && watched == m_pBusyReceiver);
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    default:
        return GUI::CDialog::eventFilter(watched, event);
    }
}
