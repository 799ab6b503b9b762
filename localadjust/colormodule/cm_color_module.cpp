/*
 * Builds the colour module dialog: the image view on the left and, on the right, a column 380
 * pixels wide holding the overview, the histogram, the display switches, the layer list and the
 * page controls. Every part's SigUpdate goes into OnUpdate, which passes the flags to each part in
 * one fixed order, with the image view, which recalculates on eUPDATE_CALC, ahead of the histogram
 * and page controls. PrepareBaseData turns the layers and the preview into the engine's record,
 * and CalcImage runs the engine only when that record differs from the last one of the same usage.
 * showEvent sizes both buffers to the preview and drops both caches before a full update.
 */
#include "cm_color_module.h"

#include "cm_color_controls.h"
#include "cm_color_layer.h"
#include "cm_image.h"
#include "cm_side_panels.h"
#include "cm_update_flags.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "gui/push_buttons.h"
#include "helper/exceptions.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

using namespace ColorModule;

CColorModule::CColorModule(QWidget* parent) : GUI::CDialog(parent)
{
    setWindowTitle(tr("Farbmodul"));
    setSizeGripEnabled(true);

    // The view first: the overview's one-to-one button and the list's pick widget talk to it.
    m_pImageControls = new CImageControls(this, this);
    // The view belongs to the image controls; the dialog keeps a direct pointer because the
    // overview, the shortcuts and the module interface all talk to it.
    m_pImage = m_pImageControls->GetImage();
    // Each panel gets the dialog twice, as its Qt parent and as the module it queries for buffers,
    // layers and the view.
    m_pRadarControls = new CRadarControls(this, this);
    m_pHistogrammControls = new CHistogrammControls(this, this);
    m_pDisplayControls = new CDisplayControls(this, this);
    m_pColorControls = new CColorControls(this, this);
    m_pPageControls = new CPageControls(this, this);

    auto* right = new QWidget(this);
    right->setFixedWidth(380);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pRadarControls);
    column->addWidget(m_pHistogrammControls);
    column->addWidget(m_pDisplayControls);
    // Stretch 1 gives the layer list all spare height in the column, so the other panels keep
    // their natural size.
    column->addWidget(m_pColorControls, 1);
    column->addWidget(m_pPageControls);

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(m_pImageControls, 1);
    box->addWidget(right);

    // All six parts report through one slot, so every change, wherever it starts, reaches the
    // others in OnUpdate's order.
    const auto toUpdate = &CColorModule::OnUpdate;
    connect(m_pImageControls, &CImageControls::SigUpdate, this, toUpdate);
    connect(m_pRadarControls, &CRadarControls::SigUpdate, this, toUpdate);
    connect(m_pHistogrammControls, &CHistogrammControls::SigUpdate, this, toUpdate);
    connect(m_pDisplayControls, &CDisplayControls::SigUpdate, this, toUpdate);
    connect(m_pColorControls, &CColorControls::SigUpdate, this, toUpdate);
    connect(m_pPageControls, &CPageControls::SigUpdate, this, toUpdate);

    // The overview and the view steer each other: the view reports its visible area for the frame,
    // and clicks, drags and wheel turns on the overview move or zoom the view.
    CRadarImage* radar = m_pRadarControls->GetRadarImage();
    connect(m_pImage, &CImage::SigSetZoomArea, radar, &CRadarImage::OnSetZoomArea);
    connect(radar, &CRadarImage::SigSetZoomCenter, m_pImage, &CImage::OnSetZoomCenter);
    connect(radar, &CRadarImage::SigWheel, m_pImage, &CImage::OnWheel);
    // While a layer picks, a click on the view hands the colour to the list, which gives it to the
    // picking layer; mouse moves feed the histogram's colour readout.
    connect(m_pImage, &CImage::SigSetSrcColor, m_pColorControls, &CColorControls::OnSetSrcColor);
    connect(m_pImage, &CImage::SigSetDstColor, m_pColorControls, &CColorControls::OnSetDstColor);
    connect(m_pImage, &CImage::SigMouseColor, m_pHistogrammControls, &CHistogrammControls::OnSetMouseColor);
    // The pick widget doubles as the abort button for a running pick.
    connect(GetPickWidget(), &QPushButton::clicked, this, &CColorModule::OnAbort);

    CreateShortcuts();

    // The dialog is at least 1000 x 700 and grows to 90 % of the primary screen's free area, each
    // axis on its own: an available 1920 x 1040 gives 1728 x 936, while 1024 x 700 gives 921 x 630
    // and so keeps 1000 x 700.
    QSize size(1000, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        size = size.expandedTo(QSize(int(available.width() * 0.9), int(available.height() * 0.9)));
    }
    resize(size);

    // The dialog starts with one layer already open, so its parameters are visible at once.
    m_pColorControls->AddLayer();
    if (CColorLayer* first = m_pColorControls->GetLayer(0)) first->Open();
}

CColorModule::~CColorModule() = default;

void CColorModule::CreateShortcuts()
{
    // Window context makes each shortcut fire only while this dialog's window is active; the
    // receiver is the connection's context, so the connection ends when the receiver is destroyed.
    auto add = [this](const QKeySequence& keys, auto receiver, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, receiver, slot);
    };
    CColorControls* list = m_pColorControls;
    // Key_1 + i steps through the digit keys, whose codes are consecutive: i = 2 gives Ctrl+3 and
    // opens the third layer.
    for (int i = 0; i < CColorControls::kMaxLayers; ++i)
        add(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), list, [list, i] { list->OnSCOpenLayer(i); });
    add(QKeySequence(Qt::CTRL | Qt::Key_N), list, &CColorControls::OnSCNewLayer);
    add(QKeySequence(Qt::Key_Delete), list, &CColorControls::OnSCDeleteLayer);
    add(QKeySequence(Qt::Key_P), list, &CColorControls::OnSCPickSourceColor);
    add(QKeySequence(Qt::SHIFT | Qt::Key_P), list, &CColorControls::OnSCPickDestinationColor);
    add(QKeySequence(Qt::Key_I), list, &CColorControls::OnSCInvertSelection);
    add(QKeySequence(Qt::CTRL | Qt::Key_C), list, &CColorControls::OnSCCopy);
    add(QKeySequence(Qt::CTRL | Qt::Key_V), list, &CColorControls::OnSCPaste);
    add(QKeySequence(Qt::Key_M), list, &CColorControls::OnSCShowMask);
    add(QKeySequence(Qt::CTRL | Qt::Key_S), list, &CColorControls::OnSCSaveMask);
    add(QKeySequence(Qt::CTRL | Qt::Key_R), list, &CColorControls::OnSCResetLayer);
    add(QKeySequence(Qt::CTRL | Qt::Key_Up), list, &CColorControls::OnSCMoveLayerUp);
    add(QKeySequence(Qt::CTRL | Qt::Key_Down), list, &CColorControls::OnSCMoveLayerDown);
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), m_pImage, &CImage::OnZoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), m_pImage, &CImage::OnZoomOut);
}

QPushButton* CColorModule::GetPickWidget() const { return m_pImageControls->GetPickWidget(); }

bool CColorModule::IsPicking() const
{
    // A pick runs when either pick index is 0 or more; before the list exists nothing counts as
    // picking.
    return m_pColorControls && (m_pColorControls->GetSrcPickLayer() >= 0 || m_pColorControls->GetDstPickLayer() >= 0);
}

// ---- Data and calculation --------------------------------------------------------------------------------------

Helper::SImageView CColorModule::GetPreviewView() const
{
    int width = 0, height = 0;
    quint16* data = nullptr;
    // Without the main window services or a preview the view stays invalid, and callers then skip
    // their image work.
    if (MainWindowServices* services = MainWindowServices::instance()) data = services->getPreviewImage(&width, &height);
    if (!data) return {};
    return Helper::SImageView(data, QSize(width, height));
}

MP_CMEffectParams& CColorModule::PrepareBaseData(int count, bool bMask)
{
    const QVector<SLayerData> layers = m_pColorControls->GetLayersData();
    const Helper::SImageView source = GetPreviewView();
    // The usage flag chooses both the buffer the engine writes into and, in CalcImage, which cache
    // the record is compared with.
    Helper::CRGB48Buffer& buffer = bMask ? m_MaskBuffer : m_ResultBuffer;
    const Helper::SImageView destination(buffer.Data(), buffer.Size());

    // Cleared first because the loop below writes only the slots of the layers it uses.
    m_Data.Clear();
    m_Data.usage = bMask ? MP_CMEffectParams::eMASK : MP_CMEffectParams::eRESULT;
    LogPrintf("ColorModule::SData::PrepareBaseData() -> Data usage: %s\n", bMask ? "eMASK" : "eRESULT");
    if (count < 0)
        LogPrintf("ColorModule::SData::PrepareBaseData() -> Using all layer.\n");
    else
        LogPrintf("ColorModule::SData::PrepareBaseData() -> Using first %d layer.\n", count);

    // Layers beyond the record's kLayers slots are ignored.
    const int n = std::min<int>(layers.size(), MP_CMEffectParams::kLayers);
    for (int i = 0; i < n; ++i) {
        const SLayerData& layer = layers[i];
        // count limits the record to the first layers: count 2 uses slots 0 and 1, count 0 uses
        // none, which gives the image as it enters layer 0; an inactive layer is skipped but keeps
        // its slot index.
        if ((count >= 0 && i >= count) || !layer.bActive) continue;
        const SLayerSettings& s = layer.Settings;
        m_Data.active[i] = 1;
        m_Data.hueFrom[i] = s.fSrcHueFrom;
        m_Data.hueTo[i] = s.fSrcHueTo;
        m_Data.satFrom[i] = s.fSrcSatFrom;
        m_Data.satTo[i] = s.fSrcSatTo;
        m_Data.value[i] = s.fSrcVal;
        m_Data.softness[i] = s.fSoftness;
        m_Data.invert[i] = s.bInvert ? 1 : 0;
        m_Data.dstHue[i] = s.fDstHue;
        m_Data.dstSat[i] = s.fDstSat;
        m_Data.dstVal[i] = s.fDstVal;
        m_Data.dstSatContrast[i] = s.fDstSatContrast;
        m_Data.dstValContrast[i] = s.fDstValContrast;
    }

    // Image fields are set only when both the preview and the buffer exist; otherwise the record
    // carries the layer slots alone.
    if (source.IsValid() && destination.IsValid()) {
        if (source.m_iWidth != destination.m_iWidth || source.m_iHeight != destination.m_iHeight)
            throw Helper::CExceptionInvalidImageMetric();
        m_Data.width = source.m_iWidth;
        m_Data.height = source.m_iHeight;
        m_Data.src = source.m_pData;
        m_Data.dst = destination.m_pData;
    }
    return m_Data;
}

bool CColorModule::CalcImage(const MP_CMEffectParams& data)
{
    // Each usage has its own cache, so a mask run never makes the next result run look unchanged.
    MP_CMEffectParams* cache = nullptr;
    bool* valid = nullptr;
    if (data.usage == MP_CMEffectParams::eRESULT) {
        cache = &m_ResultCache;
        valid = &m_bResultCacheValid;
    } else if (data.usage == MP_CMEffectParams::eMASK) {
        cache = &m_MaskCache;
        valid = &m_bMaskCacheValid;
    }
    // A record of any other usage finds no cache and is reported as done without running the
    // engine; an equal record counts the image fields too, so a reallocated buffer forces a new
    // run.
    if (!cache || (*valid && *cache == data)) {
        LogPrintf("CColorModule::CalcImage() -> Calculation skipped since data haven't changed.\n");
        return true;
    }
    // An engine error leaves the cache untouched, so the same record is tried again on the next
    // call.
    if (MP_UI_CalcCMEffects(&data) != 0) return false;
    *cache = data;
    *valid = true;
    return true;
}

// ---- The module interface of the layers ----------------------------------------------------------------------

bool CColorModule::IsPickWidgetEnabled() const { return GetPickWidget()->isEnabled(); }

void CColorModule::SetPickWidgetEnabled(bool enabled) { GetPickWidget()->setEnabled(enabled); }

// Destination picking swaps the photograph in the view for the colour wheel, from which the target
// colour is picked.
void CColorModule::SetDestinationPickMode(bool on) { m_pImage->SetShowColorWheel(on); }

bool CColorModule::IsRealtime() const { return m_pDisplayControls->IsRealtime(); }

void CColorModule::SaveModifiedMask() { m_pImage->OnSaveModifiedMask(); }

// ---- Slots -----------------------------------------------------------------------------------------------------

void CColorModule::reject()
{
    // A pick must not outlive the dialog, nor its cursor.
    OnAbort();
    GUI::CDialog::reject();
}

void CColorModule::OnAbort()
{
    LogPrintf("CColorModule;:OnAbort()\n");
    // Only a running pick is stopped, so pressing the pick widget or closing without a pick does
    // nothing to the layers.
    if (IsPicking()) m_pColorControls->StopPickingAll();
}

void CColorModule::OnClose() { accept(); }

void CColorModule::OnUpdate(uint flags)
{
    // The order matters: the layer list's wheels and the image view run before the histogram and
    // page controls, so the later parts see this report's result buffer.
    m_pRadarControls->Refresh(flags);
    m_pDisplayControls->Refresh(flags);
    m_pColorControls->UpdateColorWheels(flags);
    m_pImage->Update(flags);
    m_pHistogrammControls->Refresh(flags);
    m_pPageControls->Refresh(flags);
}

void CColorModule::showEvent(QShowEvent* event)
{
    GUI::CDialog::showEvent(event);
    const Helper::SImageView preview = GetPreviewView();
    if (preview.IsValid()) {
        // Both buffers follow the preview's size, so PrepareBaseData finds the preview and the
        // destination equal in size; with no preview they are freed and the record gets no image
        // fields.
        m_ResultBuffer.Create(QSize(preview.m_iWidth, preview.m_iHeight));
        m_MaskBuffer.Create(QSize(preview.m_iWidth, preview.m_iHeight));
    } else {
        m_ResultBuffer.Destroy();
        m_MaskBuffer.Destroy();
    }
    // The preview may have changed in place since the last show.
    m_bResultCacheValid = false;
    m_bMaskCacheValid = false;
    // 0xFF sets the low eight flag bits, the set passed here for a full refresh after each show.
    OnUpdate(0xFF);
}
