/*
 * Builds the selective painter's modal window. It owns the mask and image containers, the paint
 * records and the painter, lays the panels out in two columns and routes their signals, most
 * SigUpdate signals going to UpdateControls, which refreshes every panel. Show runs PrepareData,
 * which sizes the containers to the main window's preview and prepares the painter and the view,
 * then the dialog loop, then ReleaseData on both the failing and the succeeding path. Geometric
 * operations go through Transform to both containers and rebuild the effect record, and
 * ApplyEffects runs the engine with the painter's record.
 */
#include "sepa_dialog.h"

#include "sepa_central_controls.h"
#include "sepa_image.h"
#include "sepa_image_container.h"
#include "sepa_main_controls.h"
#include "sepa_mask_container.h"
#include "sepa_mask_controls.h"
#include "sepa_mask_description.h"
#include "sepa_mask_display_controls.h"
#include "sepa_mask_set_view.h"
#include "sepa_page_controls.h"
#include "sepa_paint_controls.h"
#include "sepa_paint_param_set.h"
#include "sepa_painter.h"
#include "sepa_radar.h"
#include "sepa_selector.h"
#include "sp_effects.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "gui/hdr_collapsible.h"
#include "helper/exceptions.h"
#include "helper/maths.h"
#include "shortcuts/shortcut_manager.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMetaType>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

namespace {

// The settings key under which ReleaseData stores whether the radar panel is collapsed.
const QString kRadarStateKey = QStringLiteral("SelectivePainter/Radar");

// The static lambda registers the zoom-area type once per process, while the mask description's
// registration runs on every call, that is, for each dialog constructed.
void RegisterMetaTypes()
{
    // Queued connections and signal spies find the zoom area under its full and its short name.
    static const bool registered = [] {
        qRegisterMetaType<Helper::CRectF>();
        qRegisterMetaType<Helper::CRectF>("CRectF");
        return true;
    }();
    (void)registered;
    CSePa_MaskDescription::sRegisterMetaTypes();
}

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1920x1080 is assumed, which gives a 1727x971 window.
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

}  // namespace

QSize SelectivePainterDialogSize(const QSize& screen)
{
    // The factor is the single-precision 0.9 widened to double, which is a hair below 0.9: 1920 gives
    // 1727, not 1728, and the window keeps the size users know.
    const double factor = double(0.9f);
    // The conversion truncates rather than rounds, so a height of 1080 gives 971.
    return QSize(int(double(screen.width()) * factor), int(double(screen.height()) * factor));
}

CSelectivePainter::CSelectivePainter(QWidget* parent) : GUI::CDialog(parent), IProject()
{
    const QSize size = SelectivePainterDialogSize(PrimaryScreenSize());
    // The window has a fixed size, only a title and a close button, and blocks its parent window
    // while open.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Selective Painter Window"));

    // Runs before Connect, so the types are registered before any connection carries them.
    RegisterMetaTypes();

    // The painter needs the paint records before any panel exists; the dialog is the only object that
    // outlives all their users, so it owns them.
    m_pMaskContainer = new CSePa_MaskContainer(this, this);
    m_pImageContainer = new CSePa_ImageContainer(this);
    m_pPaintParams = new CSePa_PaintParamSet;
    // Must follow the other three objects: its constructor throws on null masks or params.
    m_pPainter = new CSePa_Painter(this, m_pMaskContainer, m_pImageContainer, m_pPaintParams);

    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    m_pPaintControls = new CSePa_PaintControls(this, m_pPaintParams, this);
    m_pPaintControls->setObjectName(QStringLiteral("sepa_paint_controls"));
    // Created without a parent and owned by the central controls, which is why the destructor only
    // clears this pointer.
    m_pSelector = new CSePa_Selector;
    m_pCentralControls = new CSePa_CentralControls(this, m_pSelector, this);
    m_pCentralControls->setObjectName(QStringLiteral("sepa_central_controls"));
    m_pMainControls = new CSePa_MainControls(this, this);
    m_pMainControls->setObjectName(QStringLiteral("sepa_main_controls"));
    m_pMaskDisplayControls = new CSePa_MaskDisplayControls(this, this);
    m_pMaskDisplayControls->setObjectName(QStringLiteral("sepa_mask_display_controls"));
    m_pMaskControls = new CSePa_MaskControls(this, this);
    m_pMaskControls->setObjectName(QStringLiteral("sepa_mask_controls"));
    m_pPageControls = new CSePa_PageControls(this, this);
    m_pPageControls->setObjectName(QStringLiteral("sepa_page_controls"));

    left->addWidget(m_pPaintControls);
    left->addWidget(m_pCentralControls);
    right->addWidget(m_pMainControls);
    right->addWidget(m_pMaskDisplayControls);
    right->addWidget(m_pMaskControls);
    right->addWidget(m_pPageControls);

    // Clear runs after the wiring, so the dialog starts with reset panels and destroyed containers
    // until PrepareData creates them for a showing.
    Connect();
    Clear();
}

void CSelectivePainter::Connect()
{
    CSePa_Image* view = m_pCentralControls->ImageView();
    CSePa_Radar* radar = m_pMainControls->Radar();

    // Every SigUpdate ends in UpdateControls, which refreshes all panels with the flags sent.
    connect(m_pMaskContainer, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(m_pPainter, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(m_pPaintControls, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    // The painter emits this at the start of every brush, pick and fill block, so the paint
    // controls get the keyboard back.
    connect(m_pPainter, SIGNAL(SigRestoreEditFocus()), m_pPaintControls, SLOT(OnRestoreEditFocus()));
    connect(m_pCentralControls, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(view, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(m_pCentralControls, SIGNAL(SigStopPainting()), m_pPaintControls, SLOT(OnStopPainting()));
    // The string-based signature needs Helper::CRectF to be known as a meta type, which
    // RegisterMetaTypes provides beforehand.
    connect(view, SIGNAL(SigSetZoomAera(Helper::CRectF)), radar, SLOT(OnSetZoomAera(Helper::CRectF)));
    connect(m_pSelector, SIGNAL(SigTextureSelect(int)), m_pMaskControls, SLOT(TXT_OnSelect(int)));
    connect(m_pCentralControls, SIGNAL(SigZoomMin()), view, SLOT(OnZoomMin()));
    connect(this, SIGNAL(SigResetSelector()), m_pCentralControls, SLOT(OnResetSelector()));
    connect(m_pMainControls, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(radar, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    // The radar's centre and wheel signals drive the view's zoom centre and zoom.
    connect(radar, SIGNAL(SigSetZoomCenter(QPointF)), view, SLOT(OnSetZoomCenter(QPointF)));
    connect(radar, SIGNAL(SigWheel(int)), view, SLOT(OnWheel(int)));
    connect(m_pMaskDisplayControls, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(m_pMaskControls, SIGNAL(SigStopPainting()), m_pPaintControls, SLOT(OnStopPainting()));
    connect(m_pMaskControls, SIGNAL(SigSelected(CSePa_MaskDescription)), m_pMaskContainer,
            SLOT(OnSelectMask(CSePa_MaskDescription)));
    connect(m_pMaskControls, SIGNAL(SigUpdate(quint32)), this, SLOT(OnUpdate(quint32)));
    connect(m_pMaskControls, SIGNAL(SigSelectTexture(int)), m_pCentralControls, SLOT(OnOpenSelector(int)));
    connect(m_pMaskControls, SIGNAL(SigOpenColorWheel(int,QColor)), m_pCentralControls,
            SLOT(OnOpenColorWheel(int,QColor)));
    connect(m_pMaskControls, SIGNAL(SigPickPerspective(int)), m_pCentralControls, SLOT(OnPickPerspective(int)));
    connect(view, SIGNAL(SigPickPerspective(int)), m_pCentralControls, SLOT(OnPickPerspective(int)));
    // The pick's recalculation must be finished when the view's release handling returns.
    connect(view, SIGNAL(SigSetPerspective(float)), m_pCentralControls, SLOT(OnSetPerspective(float)),
            Qt::DirectConnection);
    connect(view, SIGNAL(SigImageEntered()), m_pMaskControls, SLOT(OnImageEntered()));
}

CSelectivePainter::~CSelectivePainter()
{
    // Clear calls into the mask display and paint controls, the painter and both containers, so it
    // must run while all of them still exist.
    Clear();
    // The panels ask the dialog for its objects while they go; every answer copes with a null pointer.
    delete m_pPageControls;
    m_pPageControls = nullptr;
    delete m_pMaskControls;
    m_pMaskControls = nullptr;
    delete m_pMaskDisplayControls;
    m_pMaskDisplayControls = nullptr;
    delete m_pMainControls;
    m_pMainControls = nullptr;
    m_pSelector = nullptr;   // owned by the central controls
    delete m_pCentralControls;
    m_pCentralControls = nullptr;
    delete m_pPaintControls;
    m_pPaintControls = nullptr;
    // The painter is deleted after every panel and before the params and containers it points to.
    delete m_pPainter;
    m_pPainter = nullptr;
    delete m_pPaintParams;
    m_pPaintParams = nullptr;
    delete m_pImageContainer;
    m_pImageContainer = nullptr;
    delete m_pMaskContainer;
    m_pMaskContainer = nullptr;
}

bool CSelectivePainter::Show()
{
    bool result = PrepareData();
    // The dialog is shown only after a successful preparation. A controlled close, as
    // CloseForReset makes, counts as failure, and any other close counts as success.
    if (result) result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    // ReleaseData also runs after a failed preparation, whose catch has already called Clear.
    ReleaseData();
    LogPrintf("CSelectivePainter::Show() -> Return value: %d\n", result ? 1 : 0);
    return result;
}

bool CSelectivePainter::PrepareData()
{
    try {
        // Without a main-window services instance the size stays 0x0 and is passed on unchanged to
        // both containers.
        int width = 0;
        int height = 0;
        MainWindowServices* window = MainWindowServices::instance();
        if (window) window->getPreviewImage(&width, &height);
        const QSize size(width, height);
        m_pMaskContainer->Create(size);
        m_pMaskContainer->Prepare();
        m_pImageContainer->Create(size);
        m_pImageContainer->CheckReady();
        // Needs the mask container created and the result and preview images present with one
        // size; otherwise it throws, which ends in the catch below.
        m_pPainter->PrepareForShow();
        {
            // No update may run half-way through the preparation.
            const QSignalBlocker blocker(m_pCentralControls);
            m_pCentralControls->OnCloseCentralControls();
        }
        m_pCentralControls->ImageView()->ClearImage();
        m_pCentralControls->ImageView()->Init();
        m_pMainControls->RestoreRadarState();
        m_pPaintControls->InitPaintParam();
        return true;
    } catch (const std::exception& e) {
        // Any failure destroys the containers and resets the panels, so the next Show starts from
        // nothing.
        Clear();
        Helper::ShowSystemError(e);
        return false;
    }
}

void CSelectivePainter::ReleaseData()
{
    // The stored flag is the inverse of the panel being expanded.
    if (MainWindowServices* window = MainWindowServices::instance())
        window->saveCollapsibleState(kRadarStateKey, !m_pMainControls->Collapsible()->IsExpanded());
    m_pMainControls->Radar()->setPixmap(QPixmap());
    m_pCentralControls->ImageView()->ClearImage();
    // The painter releases its work image and effect record before the image container drops its
    // ready state and the masks their overlay.
    m_pPainter->ReleaseAfterShow();
    m_pImageContainer->ClearReady();
    m_pMaskContainer->ReleaseOverlay();
}

void CSelectivePainter::Clear()
{
    LogPrintf("CSelectivePainter::Clear()\n");
    m_pMaskDisplayControls->Reset();
    m_pPaintControls->ResetPaintParams();
    m_pPainter->ResetEffectParams();
    m_pMaskContainer->Destroy();
    m_pImageContainer->Destroy();
}

void CSelectivePainter::UpdateControls(quint32 flags)
{
    m_pCentralControls->ImageView()->Refresh(flags);
    m_pMainControls->Update(flags);
    m_pMaskDisplayControls->Update();
    m_pPaintControls->UpdateFromParam();
    m_pMaskControls->Update(flags);
    // The page controls follow the same condition that reject() uses to allow closing.
    m_pPageControls->setEnabled(CentralPage() == CSePa_CentralControls::kImagePage && PerspectivePickMode() == 0);
}

void CSelectivePainter::OnUpdate(quint32 uiUpdateFlags) { UpdateControls(uiUpdateFlags); }

void CSelectivePainter::showEvent(QShowEvent* event)
{
    // The panels are refreshed and the selector reset before the base class shows the window.
    UpdateControls(3);
    emit SigResetSelector();
    GUI::CDialog::showEvent(event);
}

void CSelectivePainter::reject()
{
    // A close request is ignored while another central page is open or a perspective pick is
    // running.
    if (CentralPage() == CSePa_CentralControls::kImagePage && PerspectivePickMode() == 0) QDialog::reject();
}

// An accepted close is not a controlled close, so Show returns true.
void CSelectivePainter::OnClose() { accept(); }

void CSelectivePainter::CloseForReset()
{
    // A hidden dialog has nothing to close.
    if (!isVisible()) return;
    // The controlled close goes through reject(), which the selector, the colour wheel and a pick would
    // refuse; the reset is about to clear the data the view paints from, so the window must go.
    m_pCentralControls->OnCloseCentralControls();
    CloseControlled();
}

void CSelectivePainter::InitShortcuts(CShortcutManager* manager)
{
    // A null manager is ignored. The category is set first, so every panel's shortcuts register
    // under it.
    if (!manager) return;
    manager->SetCategory(QStringLiteral("SelectivePainter"));
    m_pMaskDisplayControls->InitShortcuts(manager);
    m_pCentralControls->ImageView()->InitShortcuts(manager);
    m_pPaintControls->InitShortcuts(manager);
    m_pMaskControls->InitShortcuts(manager);
}

int CSelectivePainter::ApplyEffects(unsigned short* image, int width, int height, const unsigned short* original,
                                    int originalWidth, int originalHeight)
{
    // Uses the record that PrepareData and Transform keep in the painter, and returns the engine's
    // result unchanged.
    return MP_SPApplyToImage(&m_pPainter->GetEffectParams(), image, width, height, original, originalWidth,
                             originalHeight);
}

template <typename Op>
void CSelectivePainter::Transform(Op op)
{
    try {
        op(*m_pMaskContainer);
        op(*m_pImageContainer);
        m_pPainter->PrepareData(false);
    } catch (const std::exception& e) {
        Clear();
        Helper::ShowSystemError(e);
    }
}

void CSelectivePainter::PerformMirror()
{
    Transform([](auto& container) { container.Mirror(CSePa_MaskContainer::kAllBuffers); });
}

void CSelectivePainter::PerformFlip()
{
    Transform([](auto& container) { container.Flip(CSePa_MaskContainer::kAllBuffers); });
}

void CSelectivePainter::PerformRotateLeft()
{
    Transform([](auto& container) { container.RotateLeft(CSePa_MaskContainer::kAllBuffers); });
}

void CSelectivePainter::PerformRotateRight()
{
    Transform([](auto& container) { container.RotateRight(CSePa_MaskContainer::kAllBuffers); });
}

void CSelectivePainter::PerformCrop(int x1, int y1, int x2, int y2)
{
    Transform([=](auto& container) { container.Crop(CSePa_MaskContainer::kAllBuffers, x1, y1, x2, y2); });
}

bool CSelectivePainter::FillMaskSet(SPainterMaskSetView* out)
{
    return FillPainterMaskSetView(*m_pMaskContainer, *m_pImageContainer, out);
}

QColor CSelectivePainter::MaskColor() const
{
    // Each host answer below falls back to ISePa_Host's default once its panel is gone, as happens
    // while the destructor deletes the panels.
    return m_pMaskDisplayControls ? m_pMaskDisplayControls->GetMaskColor() : ISePa_Host::MaskColor();
}

void CSelectivePainter::CalcResultWholeImage()
{
    // A reset brush area makes CalcResult recalculate the whole image.
    if (m_pPainter) m_pPainter->CalcResult(SSePa_BrushArea());
}

CSePa_Image* CSelectivePainter::ImageView() const
{
    return m_pCentralControls ? m_pCentralControls->ImageView() : nullptr;
}

int CSelectivePainter::CentralPage() const
{
    return m_pCentralControls ? m_pCentralControls->CurrentPage() : ISePa_Host::CentralPage();
}

int CSelectivePainter::PerspectivePickMode() const
{
    return m_pCentralControls ? m_pCentralControls->PickMode() : ISePa_Host::PerspectivePickMode();
}

float CSelectivePainter::MaskOverlayOpacity() const
{
    return m_pMaskDisplayControls ? m_pMaskDisplayControls->GetOpacity() : ISePa_Host::MaskOverlayOpacity();
}

bool CSelectivePainter::PerspectiveHelperFlag(bool horizontal) const
{
    return m_pMaskControls ? m_pMaskControls->PerspectiveHelperFlag(horizontal)
                           : ISePa_Host::PerspectiveHelperFlag(horizontal);
}
