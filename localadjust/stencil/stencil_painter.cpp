/*
 * Implements the modal stencil retouching dialog. The constructor builds the zoomable view on the
 * left and a column of control groups on the right, and wires each control to a handler. Show
 * allocates a work buffer of three samples per pixel and a 32-bit display buffer, binds the
 * caller's picture, runs the dialog, and ReleaseDisplay then frees them. Rendering is lazy:
 * handlers change state, set m_bStale and call UpdateAll, and GetPixmap rebuilds both pixmaps only
 * when stale. UpdateAll refreshes the view, the radar and the controls; UpdateControls derives
 * enabling and dimming from the view's editing state and selection, then gates the shortcuts.
 */
#include "stencil_painter.h"

#include "stencil_label.h"
#include "stencil_radar.h"

#include "display_conversion.h"
#include "gui_pixmap.h"
#include "log.h"
#include "progress.h"
#include "stencil_engine.h"

#include "dialogs/user_queries.h"
#include "gui/hdr_slider.h"
#include "gui/opacity_widgets.h"
#include "gui/section_frames.h"
#include "gui/slider.h"
#include "shortcuts/shortcut_manager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Width of every group in the right column; kInnerWidth is for widgets inside a group, and
// kHalfSliderWidth is for sliders that share a row with a button.
constexpr int kColumnWidth = 268;
constexpr int kInnerWidth = 248;
constexpr int kHalfSliderWidth = 180;
// Opacity of the correction and selection groups and their buttons while the view allows no
// editing.
constexpr float kDimmed = 0.25f;
// Progress step id registered and advanced by OnRecalcAll.
constexpr int kRecalcStep = 19;
// How long OnRecalcAll keeps a local event loop running after the search so the progress window
// can paint.
constexpr int kRecalcSettleMs = 250;
// Groove gradient shared by the intensity slider and both size sliders.
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";

// Wraps tooltip text in rich-text heading markup so Qt renders it as HTML.
QString Tip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// Falls back to an empty icon when the theme has no icon of that name.
QIcon ThemeIcon(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

// UpdateControls runs on every UpdateAll, so skipping unchanged opacities avoids repainting groups
// and buttons on each refresh.
template <class W>
void SetOpacityAndRepaint(W* widget, float opacity)
{
    if (widget->GetOpacity() == opacity) return;
    widget->SetOpacity(opacity);
    widget->update();
}

}   // namespace

CStencilPainter::CStencilPainter(QWidget* parent) : GUI::CDialog(parent)
{
    // Must run before the new-size slider is built below, because that slider's default and
    // position are read from m_Template.radius.
    m_Template.Init();

    // 1. Size and window kind.
    QSize screen(1920, 1080);
    // Without a primary screen the size is derived from 1920 x 1080, giving a 1632 x 918 dialog.
    if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
    const QSize size = DialogSizeForScreen(screen);
    m_iFixedWidth = size.width();
    m_iFixedHeight = size.height();
    // Fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setWindowTitle(tr("Stencil Painter"));

    // 2. The view on the left, the controls on the right.
    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pView = new CStencilLabel(this, this);
    m_pView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_pView, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // Direct connections run these handlers inside the emit, so new-stencil mode and the stale
    // flag are already set when the view's code after the emit continues.
    connect(m_pView, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil, Qt::DirectConnection);
    connect(m_pView, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap, Qt::DirectConnection);
    connect(m_pView, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    layout->addWidget(m_pView, 1);
    layout->addSpacerItem(new QSpacerItem(3, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto* column = new QVBoxLayout();
    layout->addLayout(column);

    // 3. General elements.
    m_pGeneralGroup = new QGroupBox(tr("Allgemeine Elemente"), this);
    m_pGeneralGroup->setFixedWidth(kColumnWidth);
    auto* general = new QVBoxLayout(m_pGeneralGroup);
    m_pRadar = new CStencilPainterRadarLabel(this, m_pGeneralGroup);
    // The radar keeps the dialog's aspect ratio; for a 1632 x 918 dialog its height is lround(248
    // * 918 / 1632) = lround(139.5) = 140.
    m_pRadar->setFixedSize(kInnerWidth, int(std::lround(double(kInnerWidth) * m_iFixedHeight / m_iFixedWidth)));
    // Clicks and wheel turns on the radar steer the view's zoom centre and zoom.
    connect(m_pRadar, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pView, &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadar, &CStencilPainterRadarLabel::SigWheel, m_pView, &CStencilLabel::OnWheel);
    general->addWidget(m_pRadar);
    m_pZoomSlider = new GUI::CSlider(m_pGeneralGroup, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->SetTracking(true);
    // Provisional default; showEvent replaces it with the view's initial zoom on each opening.
    m_pZoomSlider->SetDefaultFromFactor(0.0f);
    m_pZoomSlider->SetFactor(0.0f, true);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    general->addWidget(m_pZoomSlider);
    auto* variationRow = new QHBoxLayout();
    m_pShowVariation = new QPushButton(m_pGeneralGroup);
    m_pShowVariation->setFixedSize(34, 20);
    m_pShowVariation->setCheckable(true);
    m_pShowVariation->setIcon(ThemeIcon("StencilShowVariation"));
    connect(m_pShowVariation, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    m_pIntensitySlider = new HDRSlider(m_pGeneralGroup, tr("-"), tr("+"));
    m_pIntensitySlider->SetGradient(QString::fromLatin1(kGroove));
    m_pIntensitySlider->setFixedWidth(kHalfSliderWidth);
    m_pIntensitySlider->SetSpinBoxVisible(false);
    // Mid position, matching the 0.5 that m_fIntensity starts with and that Reset restores.
    m_pIntensitySlider->SetDefaultValueRel(0.5f);
    m_pIntensitySlider->SetValueRel(0.5f);
    connect(m_pIntensitySlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    variationRow->addWidget(m_pShowVariation);
    variationRow->addWidget(m_pIntensitySlider);
    general->addLayout(variationRow);
    auto* switchRow = new QHBoxLayout();
    m_pStencilsEnabled = new QPushButton(m_pGeneralGroup);
    m_pStencilsEnabled->setFixedSize(76, 20);
    m_pStencilsEnabled->setCheckable(true);
    m_pStencilsEnabled->setIcon(ThemeIcon("StencilActive"));
    connect(m_pStencilsEnabled, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pShowSources = new QPushButton(m_pGeneralGroup);
    m_pShowSources->setFixedSize(76, 20);
    m_pShowSources->setCheckable(true);
    m_pShowSources->setIcon(ThemeIcon("StencilShowSources"));
    connect(m_pShowSources, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);
    switchRow->addWidget(m_pStencilsEnabled);
    switchRow->addWidget(m_pShowSources);
    switchRow->addStretch(1);
    general->addLayout(switchRow);
    column->addWidget(m_pGeneralGroup);

    // Shared setup for the new-stencil and selected-stencil size sliders, which differ only in
    // parent and width.
    auto makeSizeSlider = [](QWidget* parent, int width) {
        auto* slider = new GUI::CSlider(parent, tr("Größe"), tr("-"), tr("+"));
        slider->SetTracking(true);
        slider->SetGrooveGradient(QString::fromLatin1(kGroove));
        slider->setFixedWidth(width);
        return slider;
    };
    // Opacity buttons so UpdateControls can dim them together with their group.
    auto makeButton = [](QWidget* parent, int w, int h, const char* icon) {
        auto* button = new GUI::COpacityPushButton(parent);
        button->setFixedSize(w, h);
        button->setIcon(ThemeIcon(icon));
        return button;
    };

    // 4. Corrections; its title shows the count from the first refresh on.
    m_pCorrectionsGroup = new GUI::COpacityGroupBox(this);
    // Replaced by the stencil count on the first UpdateControls.
    m_pCorrectionsGroup->setTitle(QStringLiteral("Placeholder"));
    m_pCorrectionsGroup->setFixedWidth(kColumnWidth);
    auto* corrections = new QVBoxLayout(m_pCorrectionsGroup);
    auto* newRow = new QHBoxLayout();
    m_pNewStencil = makeButton(m_pCorrectionsGroup, 34, 34, "StencilNew");
    m_pNewStencil->setCheckable(true);
    connect(m_pNewStencil, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    m_pNewSizeSlider = makeSizeSlider(m_pCorrectionsGroup, kHalfSliderWidth);
    // Both default and position come from the template radius, mapped through PositionFromSize.
    m_pNewSizeSlider->SetDefaultFromFactor(PositionFromSize(m_Template.radius));
    m_pNewSizeSlider->SetFactor(PositionFromSize(m_Template.radius), true);
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    newRow->addWidget(m_pNewStencil);
    newRow->addWidget(m_pNewSizeSlider);
    corrections->addLayout(newRow);
    auto* allRow = new QHBoxLayout();
    m_pRecalcAll = makeButton(m_pCorrectionsGroup, 76, 34, "StencilRecalcAll");
    connect(m_pRecalcAll, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAll = makeButton(m_pCorrectionsGroup, 76, 34, "StencilDeleteAll");
    connect(m_pDeleteAll, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);
    allRow->addWidget(m_pRecalcAll);
    allRow->addWidget(m_pDeleteAll);
    allRow->addStretch(1);
    corrections->addLayout(allRow);
    column->addWidget(m_pCorrectionsGroup);

    // 5. The selected stencil.
    m_pSelectionGroup = new GUI::COpacityGroupBox(this);
    m_pSelectionGroup->setTitle(tr("Selektierter Bereich"));
    m_pSelectionGroup->setFixedWidth(kColumnWidth);
    auto* selection = new QVBoxLayout(m_pSelectionGroup);
    m_pSizeSlider = makeSizeSlider(m_pSelectionGroup, kInnerWidth);
    // Dragging resizes the selected stencil without a search; only the finishing signal triggers
    // the source search and rematching.
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    connect(m_pSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    selection->addWidget(m_pSizeSlider);
    auto* selectedRow = new QHBoxLayout();
    m_pBestMatch = makeButton(m_pSelectionGroup, 76, 34, "StencilBestMatch");
    connect(m_pBestMatch, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDelete = makeButton(m_pSelectionGroup, 76, 34, "StencilDelete");
    connect(m_pDelete, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);
    selectedRow->addWidget(m_pBestMatch);
    selectedRow->addWidget(m_pDelete);
    selectedRow->addStretch(1);
    selection->addLayout(selectedRow);
    column->addWidget(m_pSelectionGroup);
    // Expanding spacer that pushes the finish frame to the bottom of the column.
    column->addSpacerItem(new QSpacerItem(kInnerWidth, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));

    // 6. Finish.
    auto* finishFrame = new GUI::CGlobalSectionFrame(this);
    finishFrame->setFixedWidth(kColumnWidth);
    auto* finishLayout = new QVBoxLayout(finishFrame);
    m_pFinish = new QPushButton(tr("Beenden"), finishFrame);
    m_pFinish->setFixedSize(kInnerWidth, 34);
    connect(m_pFinish, &QPushButton::clicked, this, &CStencilPainter::OnFinish);
    finishLayout->addWidget(m_pFinish);
    column->addWidget(finishFrame);

    // 7. Tooltips, in the order of the controls.
    m_pZoomSlider->setToolTip(Tip(tr("tooltip Stencil Window Zoom")));
    m_pShowVariation->setToolTip(Tip(tr("tooltip Stencil Window Show Variation")));
    m_pIntensitySlider->setToolTip(Tip(tr("tooltip Stencil Window Variation Intensity")));
    m_pStencilsEnabled->setToolTip(Tip(tr("tooltip Stencil Window Stencil Active")));
    m_pShowSources->setToolTip(Tip(tr("tooltip Stencil Window Show Sources")));
    m_pNewStencil->setToolTip(Tip(tr("tooltip Stencil Window New Stencil")));
    m_pNewSizeSlider->setToolTip(Tip(tr("tooltip Stencil Window New Stencil Size")));
    m_pRecalcAll->setToolTip(Tip(tr("tooltip Stencil Window Recalc All")));
    m_pDeleteAll->setToolTip(Tip(tr("tooltip Stencil Window Delete All")));
    m_pSizeSlider->setToolTip(Tip(tr("tooltip Stencil Window Stencil Size")));
    m_pBestMatch->setToolTip(Tip(tr("tooltip Stencil Window Best Match")));
    m_pDelete->setToolTip(Tip(tr("tooltip Stencil Window Delete")));
    m_pFinish->setToolTip(Tip(tr("tooltip Stencil Window Finish")));

    // 8.
    Reset();
}

// Child widgets are still alive here, so ReleaseDisplay can clear the view's picture and relayout
// view and radar.
CStencilPainter::~CStencilPainter() { ReleaseDisplay(); }

QSize CStencilPainter::DialogSizeForScreen(const QSize& screen)
{
    // For a 2560 x 1440 screen this gives 2176 x 1224.
    return QSize(int(0.85f * float(screen.width())), int(0.85f * float(screen.height())));
}

float CStencilPainter::SizeFromPosition(float position)
{
    // Non-finite positions count as 0 and others are clamped to 0..1, so 0 maps to kMinSize 0.009
    // and 1 to 0.009 + 0.041 = kMaxSize 0.05; position 0.5 gives 0.0295.
    const float p = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    // The outer clamp only absorbs float rounding at the ends.
    return std::clamp(0.041f * p + kMinSize, kMinSize, kMaxSize);
}

// Inverse of SizeFromPosition: radius 0.0295 gives (0.0295 - 0.009) / 0.041 = 0.5; non-finite
// sizes give 0.
float CStencilPainter::PositionFromSize(float size)
{
    const float s = std::isfinite(size) ? std::clamp(size, kMinSize, kMaxSize) : kMinSize;
    return std::clamp((s - kMinSize) / 0.041f, 0.0f, 1.0f);
}

bool CStencilPainter::Show(const unsigned short* image, int width, int height)
{
    // Nothing is allocated or shown for a missing picture or a non-positive size.
    if (!image || width <= 0 || height <= 0) return false;
    // Computed in 64 bits so large sizes cannot overflow, and rejected when the sample count
    // exceeds the quint32 that tCreate takes; 40000 x 40000 needs 4.8e9 samples and fails.
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    bool available = pixels * 3u <= std::uint64_t(UINT32_MAX);
    if (available) {
        try {
            m_WorkBuffer.tCreate(quint32(pixels * 3u));
            m_DisplayBuffer.tCreate(quint32(pixels));
        } catch (const std::bad_alloc&) {
            available = false;
        }
    }
    // Both buffers are freed so neither survives half-allocated.
    if (!available) {
        m_WorkBuffer.Destroy();
        m_DisplayBuffer.Destroy();
        LogPrintf("CStencilPainter::Show() -> Buffers not available.\n");
        return false;
    }
    // Fresh empty pixmaps report isNull, so the first GetPixmap builds both.
    m_Pixmaps[0] = std::make_unique<QPixmap>();
    m_Pixmaps[1] = std::make_unique<QPixmap>();
    m_pImage = image;
    m_iWidth = width;
    m_iHeight = height;
    m_pView->Set()->SetImage(image, width, height);
    m_bStale = true;

    // Only a controlled close gives false; ReleaseDisplay then drops buffers, pixmaps and the
    // picture pointer so nothing reads the caller's picture after return.
    const bool result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    ReleaseDisplay();
    LogPrintf("CStencilPainter::Show() -> Return value: %d\n", result ? 1 : 0);
    return result;
}

// Also runs from the destructor; view and radar are checked because the window may hold no widgets
// yet.
void CStencilPainter::ReleaseDisplay()
{
    m_Pixmaps[0].reset();
    m_Pixmaps[1].reset();
    m_WorkBuffer.Destroy();
    m_DisplayBuffer.Destroy();
    m_pImage = nullptr;
    m_iWidth = m_iHeight = 0;
    if (m_pView) {
        m_pView->Set()->ClearImage();
        m_pView->UpdateLayout();
    }
    if (m_pRadar) m_pRadar->UpdateLayout();
}

void CStencilPainter::Reset()
{
    m_pView->ResetStencils();
    m_fIntensity = 0.5f;
    m_Template.Init();
    m_bShowVariation = false;
    m_bStencilsEnabled = true;
    m_bShowSources = false;
    m_bNewStencilMode = false;
    // Signal blockers keep the toggled handlers from running with half-reset state; UpdateAll
    // below refreshes everything once.
    for (auto [button, checked] : {std::pair<QPushButton*, bool>{m_pShowVariation, false},
                                   {m_pStencilsEnabled, true}, {m_pShowSources, false}, {m_pNewStencil, false}}) {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
    m_pIntensitySlider->SetValueRel(m_fIntensity);
    // The template was re-initialised above, so the new-size slider follows its radius again.
    m_pNewSizeSlider->SetFactor(PositionFromSize(m_Template.radius), true);
    m_pView->ResetView();
    m_bStale = true;
    if (isVisible()) UpdateAll();
}

void CStencilPainter::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory(QStringLiteral("StencilPainter"));
    // Every slot is stored even when the manager returns null, so ShortcutAt and UpdateShortcuts
    // skip absent ones.
    auto create = [&](int index, const char* name, int modifier, auto action) {
        QShortcut* shortcut = manager->CreateShortcut(this, QString::fromLatin1(name), modifier);
        m_Shortcuts[std::size_t(index)] = shortcut;
        if (!shortcut) return;
        // Each shortcut starts silent; UpdateShortcuts unblocks it once the mouse is over the
        // window and the view allows editing.
        shortcut->blockSignals(true);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    create(eSC_ZOOM_IN, "zoomIn", eMODIFIER_NONE, [this] { m_pView->OnZoomIn(); });
    create(eSC_ZOOM_OUT, "zoomOut", eMODIFIER_NONE, [this] { m_pView->OnZoomOut(); });
    create(eSC_ENABLE_STENCILS, "enableStencils", eMODIFIER_NONE, [this] { m_pStencilsEnabled->click(); });
    create(eSC_NEW_STENCIL, "newStencil", eMODIFIER_NONE, [this] { m_pNewStencil->click(); });
    create(eSC_DELETE_SELECTED, "deleteSelected", eMODIFIER_NONE, [this] { m_pDelete->click(); });
    create(eSC_SIZE_PLUS, "sizePlus", eMODIFIER_NONE, [this] { OnSizePlus(); });
    create(eSC_SIZE_MINUS, "sizeMinus", eMODIFIER_NONE, [this] { OnSizeMinus(); });
    create(eSC_SELECT_PREVIOUS, "selectPrevious", eMODIFIER_NONE, [this] { OnSelectOther(0); });
    create(eSC_SELECT_NEXT, "selectNext", eMODIFIER_NONE, [this] { OnSelectOther(1); });
    const char* const moves[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    const int modifiers[3] = {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL};
    for (int variant = 0; variant < 3; ++variant) {
        for (int direction = 0; direction < 4; ++direction) {
            // Variant picks the modifier and step, direction the way: Shift with moveUp is 4 * 1 +
            // 2 = 6, stored at eSC_MOVE_FIRST + 6 and moving five units up.
            const int code = 4 * variant + direction;
            create(eSC_MOVE_FIRST + code, moves[direction], modifiers[variant], [this, code] { OnMoveStencil(code); });
            // Without auto-repeat a held key moves once, so each move runs a single source search.
            if (QShortcut* shortcut = m_Shortcuts[std::size_t(eSC_MOVE_FIRST + code)]) shortcut->setAutoRepeat(false);
        }
    }
    // From here on UpdateControls also gates the shortcuts.
    m_bShortcutsCreated = true;
}

QShortcut* CStencilPainter::ShortcutAt(int index) const
{
    // Out-of-range indices give null instead of reading past the array.
    return (index >= 0 && index < eSC_COUNT) ? m_Shortcuts[std::size_t(index)] : nullptr;
}

unsigned CStencilPainter::GetStencilCount() const { return m_pView->GetStencilCount(); }

const SStencilParam* CStencilPainter::GetStencil(int index) { return m_pView->GetStencil(index); }

void CStencilPainter::SetStencil(unsigned index, const SStencilParam& param) { m_pView->SetStencil(index, param); }

const SStencilBlock* CStencilPainter::FillStencilParams() { return m_pView->FillStencilParams(); }

// Called only from GetPixmap, which has checked the buffers, the pixmaps and the picture.
bool CStencilPainter::RebuildPixmap(int index)
{
    unsigned short* work = m_WorkBuffer.Data();
    unsigned int* display = m_DisplayBuffer.Data();
    const std::size_t samples = std::size_t(m_iWidth) * std::size_t(m_iHeight) * 3u;
    // Each rebuild starts from a fresh copy of the original, so stencils and variation never stack
    // up across rebuilds.
    std::memcpy(work, m_pImage, samples * sizeof(unsigned short));
    if (index == 0) {
        if (m_bStencilsEnabled) {
            const SStencilBlock* block = FillStencilParams();
            // All stencils are applied from the block the view fills, passing the work copy and
            // the untouched picture.
            MP_StencilApplyAll(int(block->count), block->dstx, block->dsty, block->radius, block->srcx, block->srcy,
                               m_iWidth, m_iHeight, work, m_pImage);
        }
        // The variation rendering reads and writes the work buffer in place.
        if (m_bShowVariation) MP_StencilRenderVariation(m_fIntensity, m_iWidth, m_iHeight, work, work);
    }
    // Index 1 skips both steps above and shows the plain picture.
    MP_MT_ConvertRGB48toARGB8888(m_iWidth, m_iHeight, work, display);
    // The QImage only wraps the display buffer with a row stride of four bytes per pixel; the
    // buffer stays owned here.
    const QImage picture(reinterpret_cast<const uchar*>(display), m_iWidth, m_iHeight, 4 * m_iWidth,
                         QImage::Format_ARGB32);
    *m_Pixmaps[std::size_t(index)] = CreatePixmapOnGuiThread(picture);
    return true;
}

QPixmap* CStencilPainter::GetPixmap(int index)
{
    if (index < 0 || index > 1) return nullptr;
    if (!m_WorkBuffer.Data() || !m_DisplayBuffer.Data() || !m_Pixmaps[0] || !m_Pixmaps[1]) return nullptr;
    if (!m_pImage || m_iWidth <= 0 || m_iHeight <= 0) return nullptr;
    // When stale, both pixmaps are rebuilt so the pair always shows one state; a null pixmap, as
    // right after Show, is rebuilt on its own.
    for (int i = 0; i < 2; ++i)
        if (m_bStale || m_Pixmaps[std::size_t(i)]->isNull()) RebuildPixmap(i);
    m_bStale = false;
    return m_Pixmaps[std::size_t(index)].get();
}

void CStencilPainter::UpdateAll()
{
    m_pView->UpdateLayout();
    // Without a picture the clamp would pull every record to a 1 x 1 picture's corner: the records stored
    // while the window is closed reach the chain as stored.
    if (m_pView->Set()->HasImage())
        for (int i = 0; i < SP_MAX_STENCILS; ++i) m_pView->Set()->StencilAt(i)->Clamp();
    m_pView->update();
    // The radar depends on the view's layout, so it is refreshed after the view.
    m_pRadar->UpdateLayout();
    m_pRadar->update();
    UpdateControls();
}

void CStencilPainter::UpdateControls()
{
    // Editing off dims both groups to kDimmed and disables new, size, best match and delete;
    // recalc and delete-all follow only whether stencils exist.
    const unsigned count = GetStencilCount();
    float opacity = kDimmed;
    bool newAllowed = false, newSizeEnabled = false, selectionEnabled = false, bestMatchEnabled = false;
    const bool present = count > 0;
    if (m_pView->IsEditingPossible()) {
        // A new stencil is offered only while the count is below SP_MAX_STENCILS.
        newAllowed = count < unsigned(SP_MAX_STENCILS);
        // In new-stencil mode only the new-size slider is enabled, so the two size sliders are
        // never enabled together.
        if (m_bNewStencilMode) {
            newSizeEnabled = true;
        } else if (const CStencil* selected = m_pView->Set()->StencilAt(m_pView->GetSelected())) {
            m_pSizeSlider->SetFactor(PositionFromSize(selected->Param().radius), true);
            selectionEnabled = true;
            // The best-match button is offered only while the record does not already search its
            // source.
            bestMatchEnabled = !selected->Param().findbestmatch;
        }
        opacity = 1.0f;
    }
    // Keeps the zoom slider in step with zoom changes made in the view or from the radar.
    m_pZoomSlider->SetFactor(m_pView->GetZoomRel(), true);

    SetOpacityAndRepaint(m_pCorrectionsGroup, opacity);
    SetOpacityAndRepaint(m_pSelectionGroup, opacity);
    for (GUI::COpacityPushButton* button : {m_pNewStencil, m_pBestMatch, m_pDelete, m_pRecalcAll, m_pDeleteAll})
        SetOpacityAndRepaint(button, opacity);
    m_pNewSizeSlider->SetOpacity(opacity);
    m_pSizeSlider->SetOpacity(opacity);

    m_pIntensitySlider->SetEnabledSilent(m_bShowVariation);
    m_pIntensitySlider->SetValueRel(m_fIntensity);
    // For three stencils the title reads the group name followed by "( 3/" and the maximum.
    m_pCorrectionsGroup->setTitle(tr("Korrektureinheiten") + QStringLiteral("  ") +
                                  QString::asprintf("( %i/%i )", int(count), SP_MAX_STENCILS));
    m_pNewSizeSlider->SetFactor(PositionFromSize(m_Template.radius), true);

    m_pNewStencil->setEnabled(newAllowed);
    m_pNewSizeSlider->SetEnabled(newSizeEnabled);
    m_pSizeSlider->SetEnabled(selectionEnabled);
    m_pDelete->setEnabled(selectionEnabled);
    m_pBestMatch->setEnabled(bestMatchEnabled);
    m_pRecalcAll->setEnabled(present);
    m_pDeleteAll->setEnabled(present);

    if (m_bShortcutsCreated) UpdateShortcuts();
}

void CStencilPainter::UpdateShortcuts()
{
    if (!m_bShortcutsCreated) return;
    // Zoom shortcuts always work, the stencil switch needs only the mouse over the window, and the
    // rest also need editing to be possible; blocking signals leaves the key bindings in place.
    const bool editing = m_bMouseOver && m_pView->IsEditingPossible();
    for (int i = 0; i < eSC_COUNT; ++i) {
        QShortcut* shortcut = m_Shortcuts[std::size_t(i)];
        if (!shortcut) continue;
        bool active = editing;
        if (i == eSC_ZOOM_IN || i == eSC_ZOOM_OUT)
            active = true;
        else if (i == eSC_ENABLE_STENCILS)
            active = m_bMouseOver;
        shortcut->blockSignals(!active);
    }
}

void CStencilPainter::ApplySelectedSize(bool finished)
{
    const int selected = m_pView->GetSelected();
    if (selected < 0) return;
    // The record is copied, changed and written back through the view, and its best-match flag is
    // always turned on.
    SStencilParam record = *m_pView->GetStencil(selected);
    record.radius = SizeFromPosition(m_pSizeSlider->GetFactor());
    record.findbestmatch = 1;
    m_pView->SetStencil(unsigned(selected), record);
    // While dragging only the radius changes; at the end the source is searched, overlapping
    // stencils are rematched and the stencils are sorted by radius.
    if (finished) {
        // A resized stencil always gets a newly searched source.
        m_pView->FindBestMatch(selected);
        m_pView->RematchOverlapping(selected);
        m_pView->SortByRadius();
    }
    m_bStale = true;
}

void CStencilPainter::SetBestMatch(bool toggle)
{
    const int selected = m_pView->GetSelected();
    if (selected < 0) return;
    SStencilParam record = *m_pView->GetStencil(selected);
    // Toggling flips the flag; otherwise it is set on.
    record.findbestmatch = (toggle ? !record.findbestmatch : true) ? 1 : 0;
    m_pView->SetStencil(unsigned(selected), record);
    // Turning the flag off keeps the current source without a search.
    if (record.findbestmatch) {
        m_pView->FindBestMatch(selected);
        m_pView->RematchOverlapping(selected);
    }
    m_bStale = true;
}

void CStencilPainter::OnUpdate() { UpdateAll(); }

void CStencilPainter::OnSetNewStencil(bool on)
{
    m_bNewStencilMode = on;
    // No blocker here: if the check state changes, toggled runs OnNewStencil, which also deselects
    // and refreshes.
    m_pNewStencil->setChecked(on);
}

// Only marks stale; the next GetPixmap rebuilds.
void CStencilPainter::OnCreatePixmap() { m_bStale = true; }

void CStencilPainter::OnZoomUpdated()
{
    m_pView->SetZoomRel(m_pZoomSlider->GetFactor());
    UpdateAll();
}

void CStencilPainter::OnEnableVariation(bool on)
{
    m_bShowVariation = on;
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fIntensity = m_pIntensitySlider->GetValueRel();
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnEnableStencils(bool on)
{
    m_bStencilsEnabled = on;
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnShowSources(bool on)
{
    // The view reads this flag through IsShowSources.
    m_bShowSources = on;
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnRecalcAll()
{
    const unsigned count = GetStencilCount();
    // Without stencils no progress window appears.
    if (count == 0) return;
    {
        // The progress window lives for this block, including the settle loop below.
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(kRecalcStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"));
        QElapsedTimer clock;
        clock.start();
        unsigned done = 0;
        // Walks every slot and skips unused ones, since used stencils are addressed by slot and
        // need not be contiguous.
        for (int slot = 0; slot < SP_MAX_STENCILS; ++slot) {
            const CStencil* s = m_pView->Set()->StencilAt(slot);
            if (!s->IsUsed()) continue;
            m_pView->FindBestMatch(slot);
            m_pView->RematchOverlapping(slot);
            ++done;
            // With three stencils the step reports 1/3, 2/3 and 1.
            HDRProgressThread::SetStepProgress(kRecalcStep, float(done) / float(count));
        }
        LogPrintf("OnRecalcAll: %lld ms\n", static_cast<long long>(clock.elapsed()));
        // Lets the progress window paint its last state; no input reaches the painter meanwhile.
        QEventLoop settle;
        QTimer::singleShot(kRecalcSettleMs, &settle, &QEventLoop::quit);
        settle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs after the progress scope has closed.
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnDeleteAll()
{
    // Stencils are removed only on confirmation; the refresh runs either way.
    if (GUI::SecurityQuery(this, tr("Alle Korrekturen löschen"), tr("Sollen alle Korrekturen wirklich gelöscht werden?"),
                           tr("Ja"), tr("Nein"), true, true))
        m_pView->ResetStencils();
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnNewStencil(bool on)
{
    // Entering new-stencil mode deselects, so UpdateControls disables the selection controls.
    if (on) m_pView->DeselectAll();
    m_bNewStencilMode = on;
    UpdateAll();
}

void CStencilPainter::OnNewSizeUpdated()
{
    // Changes only the template that later new stencils take their radius from.
    m_Template.radius = SizeFromPosition(m_pNewSizeSlider->GetFactor());
    UpdateAll();
}

void CStencilPainter::OnSizeUpdated()
{
    ApplySelectedSize(false);
    UpdateAll();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    ApplySelectedSize(true);
    UpdateAll();
}

void CStencilPainter::OnBestMatch()
{
    // The button only switches the search on; the view's toggle signal can also switch it off.
    SetBestMatch(false);
    UpdateAll();
}

void CStencilPainter::OnToggleBestMatch()
{
    SetBestMatch(true);
    UpdateAll();
}

void CStencilPainter::OnDeleteSelected()
{
    // The confirmation appears only when a stencil is selected.
    if (m_pView->GetSelected() >= 0 &&
        GUI::SecurityQuery(this, tr("Korrektur löschen"), tr("Soll die ausgewählte Korrektur wirklich gelöscht werden?"),
                           tr("Ja"), tr("Nein"), true, true)) {
        m_pView->DeleteSelected();
        m_bStale = true;
    }
    UpdateAll();
}

// Show then reports true, since this is not a controlled close.
void CStencilPainter::OnFinish() { accept(); }

void CStencilPainter::OnSelectOther(int which)
{
    // 0 selects the previous stencil, any other value the next.
    m_pView->SelectOther(which != 0);
    UpdateAll();
}

void CStencilPainter::OnMoveStencil(int code)
{
    // Codes follow InitShortcuts: 0..3 step 1, 4..7 step 5, 8..11 step 10, and code % 4 gives
    // left, right, up, down; code 9 moves +10 along x.
    if (code < 0 || code > 11) return;
    const double step = code < 4 ? 1.0 : code < 8 ? 5.0 : 10.0;
    const double moves[4][2] = {{-step, 0.0}, {step, 0.0}, {0.0, -step}, {0.0, step}};
    const int selected = m_pView->GetSelected();
    // With no selection nothing moves, but the pixmap is still marked stale and refreshed.
    if (CStencil* s = m_pView->Set()->StencilAt(selected)) {
        s->MoveTarget(moves[code % 4][0], moves[code % 4][1]);
        m_pView->FindBestMatch(selected);
        m_pView->RematchOverlapping(selected);
    }
    m_bStale = true;
    UpdateAll();
}

void CStencilPainter::OnSizePlus()
{
    // Both sliders step because UpdateControls enables at most one of them at a time.
    m_pNewSizeSlider->SingleStepPlus();
    m_pSizeSlider->SingleStepPlus();
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->SingleStepMinus();
    m_pSizeSlider->SingleStepMinus();
}

void CStencilPainter::enterEvent(QEnterEvent* event)
{
    // Mouse-over feeds UpdateShortcuts through UpdateAll, unblocking the editing shortcuts.
    m_bMouseOver = true;
    UpdateAll();
    GUI::CDialog::enterEvent(event);
}

void CStencilPainter::leaveEvent(QEvent* event)
{
    // Qt also reports a leave when the cursor moves onto a child; only a cursor outside the window counts.
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_bMouseOver = false;
        UpdateAll();
    }
    GUI::CDialog::leaveEvent(event);
}

void CStencilPainter::showEvent(QShowEvent* event)
{
    // Each opening starts with a reset view, fresh pixmaps and new-stencil mode off, the button
    // unchecked without running OnNewStencil.
    m_pView->ResetView();
    m_bStale = true;
    m_bNewStencilMode = false;
    {
        const QSignalBlocker blocker(m_pNewStencil);
        m_pNewStencil->setChecked(false);
    }
    m_pView->SetInitialZoom();
    // The initial zoom becomes the zoom slider's default for this opening.
    m_pZoomSlider->SetDefaultFromFactor(m_pView->GetZoomRel());
    UpdateAll();
    // Focus moves to the dialog so keyboard input lands in this window.
    setFocus();
    GUI::CDialog::showEvent(event);
}
