/*
 * Builds the panel of one colour layer: a headline row (open toggle, number, active box, two
 * colour picks with swatches, remove and move buttons), a tool row, and a parameter area holding
 * the colour wheel, source and target hue, saturation and value sliders, and softness and contrast
 * sliders. The layer's state lives in m_Data plus the open and pick flags. Each slot writes a
 * widget's value into that state and emits SigUpdate with a flag set naming what must be
 * recomputed. UpdateControls carries the state back into the widgets, blocking signals where a
 * setter would otherwise call a slot again. CColorBaseControls wraps one hue, saturation and value
 * trio and converts between shares in 0..1 and slider steps.
 */
#include "cm_color_layer.h"

#include "cm_color_controls.h"
#include "cm_color_image.h"
#include "cm_module_interface.h"
#include "cm_update_flags.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "dialogs/user_queries.h"
#include "gui/check_box.h"
#include "gui/color_element.h"
#include "gui/slider.h"
#include "helper/maths.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ColorModule {

namespace {

// The four flag sets all start from the calculation set. kOpenFlags adds the colour wheel,
// kTargetFlags adds the mask, and kSourceFlags adds both. Slots that move the source range emit
// kSourceFlags, and slots that change only the target emit kTargetFlags.
constexpr unsigned int kCalcFlags = eUPDATE_CALC | eUPDATE_IMAGE | eUPDATE_HISTOGRAM;                    // 35
constexpr unsigned int kOpenFlags = kCalcFlags | eUPDATE_COLORWHEEL;                                     // 51
constexpr unsigned int kTargetFlags = kCalcFlags | eUPDATE_MASK;                                         // 99
constexpr unsigned int kSourceFlags = kCalcFlags | eUPDATE_COLORWHEEL | eUPDATE_MASK;                    // 115

// The hue slider runs over 0..359 degrees, so a hue of 1 (360 degrees) has to land on its last step.
constexpr float kHueScale = 360.0f / 359.0f;
// Fixed width of each of the three stacked areas, so a layer keeps the same width whether it is
// open or closed.
constexpr int kAreaWidth = 348;
// Same as the wheel's fixed side in BuildParameterArea, so the sliders line up under the wheel.
constexpr int kSliderWidth = 322;

// Wraps a tool tip in heading markup with an empty trailing paragraph. Every tool tip of the layer
// goes through this or the same markup written out in UpdateColorFields.
QString ToolTip(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

// Hands a sheet with #STYLE_ placeholders to the main-window services. With no services instance
// the result is empty, and callers then leave their current sheet untouched.
QString ResolvedStyle(const QString& sheet)
{
    MainWindowServices* services = MainWindowServices::instance();
    return services ? services->getStyleSheet(sheet) : QString();
}

// The font of the layer number and the area title. The number label's width is measured with this
// same font.
QFont LabelFont() { return QFont("Arial", 10); }

// Used on every value written into the settings, so stored hue, saturation and value shares stay
// within 0..1.
float Clamp01(float x) { return Helper::Clamp(x, 0.0f, 1.0f); }

// Brings a hue distance back into 0..1 by wrapping, as needed for ranges that pass through red in
// MoveSource.
float Wrap01(float x) { return Helper::WrapToRange(x, 0.0f, 1.0f, true); }

// Turns a share into slider steps by truncation toward zero: 0.5 on a 0..100 slider gives 50. The
// result is not clamped to the slider's minimum.
int SliderSteps(const GUI::CSlider* slider, float x)
{
    // In double: 0.9f is 0.899999976, so the read-out shows 89 as float arithmetic would, not a rounded 90.
    return static_cast<int>(static_cast<double>(slider->GetMaximum()) * static_cast<double>(x));
}

// Share of the value over the maximum, not over the span. On a source slider running 10..100, step
// 10 reads back as 0.1, which matches SliderSteps. A zero maximum gives 0 instead of dividing by
// zero.
float SliderShare(const GUI::CSlider* slider)
{
    return slider->GetMaximum() > 0 ? static_cast<float>(slider->GetValue()) / static_cast<float>(slider->GetMaximum())
                                    : 0.0f;
}

// A default-constructed record built once on first call. Its settings are the reference for
// OnReset and for enabling the reset button.
const SLayerSettings& FreshSettings()
{
    static const SLayerData fresh;
    return fresh.Settings;
}

}   // namespace

// ---- CHeadlineButton -----------------------------------------------------------------------------------------

CHeadlineButton::CHeadlineButton(const QString& text, QWidget* parent) : GUI::CPushButton(text, parent, true)
{
    setFlat(true);
    // An ignored horizontal policy lets the layout give the button any width, whatever its text
    // needs.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CHeadlineButton::showEvent(QShowEvent* event)
{
    // Resolved at every show, so a changed interface style reaches the button.
    const QString sheet = ResolvedStyle(
        QStringLiteral("QPushButton:disabled { background-color: #STYLE_BACKGROUND+3; border: none; } ") +
        QStringLiteral("QPushButton:enabled { background-color: #STYLE_BACKGROUND+4; border: none; } ") +
        QStringLiteral("QPushButton:hover { background-color: #STYLE_BACKGROUND+5; border: none; } "));
    // An empty result keeps the present sheet instead of clearing it.
    if (!sheet.isEmpty()) setStyleSheet(sheet);
    GUI::CPushButton::showEvent(event);
}

// ---- CColorBaseControls --------------------------------------------------------------------------------------

CColorBaseControls::CColorBaseControls(int kind, QWidget* parent) : QWidget(parent), m_iKind(kind)
{
    // The box never grows beyond its size hint, so a hidden source trio frees its space.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* box = new QVBoxLayout(this);
    // The layout does not force its own size hint onto the widget as a minimum or maximum.
    box->setSizeConstraint(QLayout::SetNoConstraint);
    QMargins margins = box->contentsMargins();
    margins.setLeft(0);
    margins.setRight(0);
    box->setContentsMargins(margins);
    // Only kinds 0 and 1 get sliders. Any other kind leaves all three slider pointers null, so
    // every setter does nothing and every getter returns 0.
    if (kind != 0 && kind != 1) return;

    // Kind 0 is the source trio and kind 1 the target trio, as BuildParameterArea creates them.
    const bool source = kind == 0;
    const int lowest = source ? 10 : 0;   // a source range reaching down to grey would select unreliable hues
    // Creates one slider with its title, unit and range, starting at step 0, of fixed width and
    // centred in the box.
    auto make = [this, box](const QString& title, const QString& toolTip, const QString& unit, int min, int max,
                            const char* gradient) {
        auto* slider = new GUI::CSlider(this, title, QString(), QString(), unit, min, max, 0);
        slider->setFixedWidth(kSliderWidth);
        slider->setToolTip(ToolTip(toolTip));
        slider->SetGrooveGradient(QString::fromLatin1(gradient));
        slider->SetLocked(false);
        box->addWidget(slider, 0, Qt::AlignHCenter);
        return slider;
    };
    m_pHue = make(source ? tr("Quell Farbton") : tr("Ziel Farbton"),
                  source ? tr("tooltip Color Adjust Window Quell Farbton") : tr("tooltip Color Adjust Window Ziel Farbton"),
                  QStringLiteral("°"), 0, 359,
                  "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
                  "stop:0.83 #ff00ff, stop:1.0 #ff0000");
    box->setStretchFactor(m_pHue, 1);
    // The hue slider alone takes the box's stretch.
    m_pHue->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pSat = make(source ? tr("Quell Sättigung") : tr("Ziel Sättigung"),
                  source ? tr("tooltip Color Adjust Window Quell Sättigung")
                         : tr("tooltip Color Adjust Window Ziel Sättigung"),
                  QStringLiteral("%"), lowest, 100,
                  "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, "
                  "stop:0.499 #7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, "
                  "stop:0.875 #7fef7f, stop:1 #7f7fef");
    m_pVal = make(source ? tr("Quell Belichtung") : tr("Ziel Belichtung"),
                  source ? tr("tooltip Color Adjust Window Quell Belichtung")
                         : tr("tooltip Color Adjust Window Ziel Belichtung"),
                  QStringLiteral("%"), lowest, 100, "stop:0 #0f0f0f, stop:1 #efefef");
    // Defaults from pure red: hue 0, full saturation and value.
    m_pHue->SetDefault(0);
    // Both defaults sit at the top step, 100.
    m_pSat->SetDefault(m_pSat->GetMaximum());
    m_pVal->SetDefault(m_pVal->GetMaximum());
    // The trio re-emits the sliders' finished signals as its own, so the layer connects to three
    // signals without reaching the sliders.
    connect(m_pHue, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnHue);
    connect(m_pSat, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnSat);
    connect(m_pVal, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnVal);
}

void CColorBaseControls::SetHue(float hue)
{
    // Scaled so the factor times the 359 hue steps gives degrees: a hue of 0.5 becomes a factor of
    // about 0.5014, which is step 180.
    if (m_pHue) m_pHue->SetFactor(Clamp01(hue) * kHueScale, true);
}

void CColorBaseControls::SetHueReset(float hue)
{
    if (m_pHue) m_pHue->SetDefaultFromFactor(Clamp01(hue) * kHueScale);
}

// Undoes the scaling: step 180 is a factor of 180/359, and dividing by kHueScale gives 0.5.
float CColorBaseControls::GetHue() const { return m_pHue ? m_pHue->GetFactor() / kHueScale : 0.0f; }

void CColorBaseControls::SetSat(float sat)
{
    // A saturation of 0.45 on a 0..100 slider sets step 45. A share below 0.1 on a source slider
    // lands below its minimum of 10, and what happens then is left to the slider.
    if (m_pSat) m_pSat->SetValue(SliderSteps(m_pSat, sat), true);
}

void CColorBaseControls::SetSatReset(float sat)
{
    if (m_pSat) m_pSat->SetDefault(SliderSteps(m_pSat, sat));
}

// Step 45 of maximum 100 reads back as 0.45.
float CColorBaseControls::GetSat() const { return m_pSat ? SliderShare(m_pSat) : 0.0f; }

void CColorBaseControls::SetVal(float val)
{
    if (m_pVal) m_pVal->SetValue(SliderSteps(m_pVal, val), true);
}

void CColorBaseControls::SetValReset(float val)
{
    if (m_pVal) m_pVal->SetDefault(SliderSteps(m_pVal, val));
}

float CColorBaseControls::GetVal() const { return m_pVal ? SliderShare(m_pVal) : 0.0f; }

// The three slots only forward the finished signals, so the layer learns which slider of the trio
// ended an edit.
void CColorBaseControls::OnHue() { emit SigHueFinished(); }

void CColorBaseControls::OnSat() { emit SigSatFinished(); }

void CColorBaseControls::OnVal() { emit SigValFinished(); }

// ---- CNestedAreaBaseWidget -----------------------------------------------------------------------------------

CColorLayer::CNestedAreaBaseWidget::CNestedAreaBaseWidget(QWidget* parent) : QWidget(parent)
{
    // The object name is the selector of the style sheet set in showEvent.
    setObjectName("AreaBaseWidget");
    // Without this attribute a plain QWidget would not paint its style-sheet background.
    setAttribute(Qt::WA_StyledBackground, true);
}

void CColorLayer::CNestedAreaBaseWidget::showEvent(QShowEvent* event)
{
    // Resolved at every show, like the headline buttons, so a changed style reaches the area.
    const QString sheet = ResolvedStyle(QStringLiteral("#AreaBaseWidget { background-color:#STYLE_BACKGROUND+2; }"));
    if (!sheet.isEmpty()) setStyleSheet(sheet);
    QWidget::showEvent(event);
}

// ---- CColorLayer: construction -------------------------------------------------------------------------------

CColorLayer::CColorLayer(CColorControls* owner) : QWidget(owner), m_pControls(owner)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The three areas must exist before the Build functions below, which create their layouts
    // inside them.
    for (CNestedAreaBaseWidget** area : {&m_W.headlineArea, &m_W.toolArea, &m_W.parameterArea}) {
        *area = new CNestedAreaBaseWidget(this);
        (*area)->setFixedWidth(kAreaWidth);
        (*area)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
        box->addWidget(*area, 0, Qt::AlignLeft);
    }
    // These calls create every widget in m_W, so the swatch and slider calls after them have
    // objects to work on.
    BuildHeadline();
    BuildToolRow();
    BuildParameterArea();

    m_bOpen = m_bPickSrc = m_bPickDst = false;
    // The swatches stay black until the first UpdateColorFields paints them from the settings.
    m_W.srcSwatch->SetColor(Qt::black);
    m_W.dstSwatch->SetColor(Qt::black);
    m_Data.Reset();
    // The sliders show the fresh record from the start, so the first update pass compares like with like.
    m_W.srcControls->SetHue(m_Data.Settings.fSrcHue);
    m_W.srcControls->SetSat(m_Data.Settings.fSrcSat);
    m_W.srcControls->SetVal(m_Data.Settings.fSrcVal);
    m_W.dstControls->SetHue(m_Data.Settings.fDstHue);
    m_W.dstControls->SetSat(m_Data.Settings.fDstSat);
    m_W.dstControls->SetVal(m_Data.Settings.fDstVal);
}

// Deleting a child removes it from its parent, so ~QWidget does not delete the wheel a second
// time.
CColorLayer::~CColorLayer()
{
    // The wheel holds a share of the pictures all wheels use: release it before the other children go.
    delete m_W.wheel;
    m_W.wheel = nullptr;
}

// Builds a square icon button with the given side. Its tool tip comes from ToolTip, and the parent
// given here owns it.
GUI::CPushButton* CColorLayer::MakeButton(QWidget* parent, int side, const char* icon, const QString& toolTip,
                                          bool checkable)
{
    auto* button = new GUI::CPushButton(parent, true);
    button->setFixedSize(side, side);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(ToolTip(toolTip));
    button->setCheckable(checkable);
    return button;
}

// The headline row, left to right: open toggle, number, active box, source pick, source swatch,
// arrow, target swatch, target pick, then remove and a column holding the move buttons.
void CColorLayer::BuildHeadline()
{
    QWidget* area = m_W.headlineArea;
    auto* row = new QHBoxLayout(area);
    row->setSpacing(0);

    m_W.open = MakeButton(area, 26, "CM_OpenLayer", tr("tooltip Color Adjust Window Open Layer"), true);
    connect(m_W.open, &QPushButton::toggled, this, &CColorLayer::OnOpen);
    row->addWidget(m_W.open);
    row->addSpacing(10);

    m_W.number = new QLabel(area);
    m_W.number->setFont(LabelFont());
    m_W.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width of "100." in the label font, so numbers up to three digits never shift the row.
    m_W.number->setFixedWidth(QFontMetrics(m_W.number->font()).horizontalAdvance(QStringLiteral("100.")));
    row->addWidget(m_W.number);
    row->addSpacing(10);

    m_W.active = new GUI::CCheckBox(area);
    m_W.active->setToolTip(ToolTip(tr("tooltip Color Adjust Window Layer Active")));
    connect(m_W.active, &QCheckBox::toggled, this, &CColorLayer::OnLayerActive);
    row->addWidget(m_W.active);
    row->addStretch();

    m_W.pickSrc = MakeButton(area, 26, "CM_PickFromImage", tr("tooltip Color Adjust Window Pick Source Color"), true);
    connect(m_W.pickSrc, &QPushButton::toggled, this, &CColorLayer::OnPickSrcColor);
    row->addWidget(m_W.pickSrc);
    row->addSpacing(2);
    m_W.srcSwatch = new GUI::CColorElement(2, QSize(39, 26), area);
    m_W.srcSwatch->setFixedSize(39, 26);
    row->addWidget(m_W.srcSwatch);
    row->addSpacing(2);
    m_W.arrow = new QLabel(area);
    m_W.arrow->setFixedSize(16, 16);
    m_W.arrow->setScaledContents(true);
    m_W.arrow->setPixmap(QIcon::fromTheme(QStringLiteral("CM_Arrow")).pixmap(16, 16));
    row->addWidget(m_W.arrow);
    row->addSpacing(2);
    m_W.dstSwatch = new GUI::CColorElement(2, QSize(39, 26), area);
    m_W.dstSwatch->setFixedSize(39, 26);
    row->addWidget(m_W.dstSwatch);
    row->addSpacing(2);
    m_W.pickDst = MakeButton(area, 26, "CM_PickColor", tr("tooltip Color Adjust Window Pick Destination Color"), true);
    connect(m_W.pickDst, &QPushButton::toggled, this, &CColorLayer::OnPickDstColor);
    row->addWidget(m_W.pickDst);
    row->addStretch();

    // The remove button is not checkable and reacts on clicked, that is, on release.
    m_W.remove = new GUI::CPushButton(area, false);
    m_W.remove->setFixedSize(26, 26);
    m_W.remove->setIcon(QIcon::fromTheme(QStringLiteral("CM_DeleteLayer")));
    m_W.remove->setToolTip(ToolTip(tr("tooltip Color Adjust Window Remove Layer")));
    connect(m_W.remove, &QPushButton::clicked, this, &CColorLayer::OnRemove);
    row->addWidget(m_W.remove);
    row->addSpacing(8);

    // The stretches above and below centre the two 14-pixel move buttons vertically in the row.
    auto* moves = new QVBoxLayout();
    moves->setSpacing(2);
    moves->addStretch();
    m_W.moveUp = new GUI::CPushButton(area, false);
    m_W.moveDown = new GUI::CPushButton(area, false);
    for (GUI::CPushButton* b : {m_W.moveUp, m_W.moveDown}) b->setFixedSize(14, 14);
    m_W.moveUp->setIcon(QIcon::fromTheme(QStringLiteral("CM_LayerMoveUp")));
    m_W.moveDown->setIcon(QIcon::fromTheme(QStringLiteral("CM_LayerMoveDown")));
    m_W.moveUp->setToolTip(ToolTip(tr("tooltip Color Adjust Window Move Layer Up")));
    m_W.moveDown->setToolTip(ToolTip(tr("tooltip Color Adjust Window Move Layer Down")));
    connect(m_W.moveUp, &QPushButton::clicked, this, &CColorLayer::OnMoveUp);
    connect(m_W.moveDown, &QPushButton::clicked, this, &CColorLayer::OnMoveDown);
    moves->addWidget(m_W.moveUp, 0, Qt::AlignTop);
    moves->addWidget(m_W.moveDown, 0, Qt::AlignBottom);
    moves->addStretch();
    row->addLayout(moves);
}

// The tool row holds invert on the left, copy and paste in the middle, and mask show and save on
// the right. The top and bottom margins are zeroed so it sits close to the headline.
void CColorLayer::BuildToolRow()
{
    QWidget* area = m_W.toolArea;
    auto* row = new QHBoxLayout(area);
    QMargins margins = row->contentsMargins();
    margins.setTop(0);
    margins.setBottom(0);
    row->setContentsMargins(margins);

    m_W.invert = MakeButton(area, 34, "CM_Invert", tr("tooltip Color Adjust Window Invert Source Color"), true);
    m_W.copy = MakeButton(area, 34, "CM_Copy", tr("tooltip Color Adjust Window Copy Layer Data"), false);
    m_W.paste = MakeButton(area, 34, "CM_Paste", tr("tooltip Color Adjust Window Paste Layer Data"), false);
    m_W.showMask = MakeButton(area, 34, "CM_ShowMask", tr("tooltip Color Adjust Window Show Modified Mask"), true);
    m_W.saveMask = MakeButton(area, 34, "CM_SaveMask", tr("tooltip Color Adjust Window Save Modified Mask"), false);
    connect(m_W.invert, &QPushButton::toggled, this, &CColorLayer::OnInvert);
    // Copy, paste and save react on pressed rather than on release. Invert and show mask are
    // checkable and report toggled.
    connect(m_W.copy, &QPushButton::pressed, this, &CColorLayer::OnCopy);
    connect(m_W.paste, &QPushButton::pressed, this, &CColorLayer::OnPaste);
    connect(m_W.showMask, &QPushButton::toggled, this, &CColorLayer::OnShowModifiedMask);
    connect(m_W.saveMask, &QPushButton::pressed, this, &CColorLayer::OnSaveModifiedMask);

    row->addWidget(m_W.invert, 0, Qt::AlignLeft);
    row->addStretch();
    row->addWidget(m_W.copy, 0, Qt::AlignRight);
    row->addWidget(m_W.paste, 0, Qt::AlignRight);
    row->addStretch();
    row->addWidget(m_W.showMask, 0, Qt::AlignRight);
    row->addWidget(m_W.saveMask, 0, Qt::AlignRight);
}

void CColorLayer::BuildParameterArea()
{
    QWidget* area = m_W.parameterArea;
    auto* box = new QVBoxLayout(area);

    box->addSpacing(10);
    m_W.areaTitle = new QLabel(tr("Parameterbereich"), area);
    m_W.areaTitle->setFont(LabelFont());
    m_W.areaTitle->setAlignment(Qt::AlignCenter);
    m_W.areaTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_W.areaTitle->setToolTip(ToolTip(tr("tooltip Color Adjust Window Parameters Area")));
    box->addWidget(m_W.areaTitle, 0, Qt::AlignHCenter);
    box->addSpacing(2);

    // setParent places the wheel inside the parameter area, whose layout it joins. The layer
    // pointer given to the constructor is what the wheel uses to reach the layer.
    m_W.wheel = new CColorImage(this);
    m_W.wheel->setParent(area);
    // For this side, WheelOuterRadius gives 161 less the margin of 6, so 155.
    m_W.wheel->setFixedSize(322, 322);
    // The wheel's updates pass through OnUpdate, so the owner sees them as this layer's SigUpdate.
    connect(m_W.wheel, &CColorImage::SigUpdate, this, &CColorLayer::OnUpdate);
    box->addWidget(m_W.wheel, 0, Qt::AlignHCenter);
    box->addSpacing(10);

    m_W.srcHeadline = new CHeadlineButton(tr("Quell Parameter"), area);
    m_W.srcHeadline->setIcon(QIcon::fromTheme(QStringLiteral("CM_SourceShowValues_off")));
    m_W.srcHeadline->setToolTip(ToolTip(tr("tooltip Color Adjust Window Show Source Base Parameters")));
    // This headline button only toggles whether the source sliders are shown (OnSrcHeadline). Its
    // icon reflects that state.
    connect(m_W.srcHeadline, &QPushButton::pressed, this, &CColorLayer::OnSrcHeadline);
    box->addWidget(m_W.srcHeadline, 0, Qt::AlignLeft);

    m_W.srcControls = new CColorBaseControls(0, area);
    connect(m_W.srcControls, &CColorBaseControls::SigHueFinished, this, &CColorLayer::OnSrcHue);
    connect(m_W.srcControls, &CColorBaseControls::SigSatFinished, this, &CColorLayer::OnSrcSat);
    connect(m_W.srcControls, &CColorBaseControls::SigValFinished, this, &CColorLayer::OnSrcVal);
    box->addWidget(m_W.srcControls, 0, Qt::AlignHCenter);
    box->addSpacing(10);

    // Builds a fixed-width slider that starts at factor 0.5, with the same factor as its reset
    // default.
    auto slider = [this, area, box](const QString& title, const QString& minText, const QString& maxText, int min,
                                    int max, const char* gradient, const QString& toolTip) {
        auto* s = new GUI::CSlider(area, title, minText, maxText, QStringLiteral("%"), min, max, 0);
        s->setFixedWidth(kSliderWidth);
        s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
        s->SetGrooveGradient(QString::fromLatin1(gradient));
        s->setToolTip(ToolTip(toolTip));
        s->SetFactor(0.5f, true);
        s->SetDefaultFromFactor(0.5f);
        s->SetLocked(false);
        box->addWidget(s, 0, Qt::AlignHCenter);
        return s;
    };
    m_W.softness = slider(tr("Quell Weichheit"), tr("niedrig"), tr("hoch"), 0, 100,
                          "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
                          "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, "
                          "stop:0.82 #bfbfbf, stop:1 #3f3f3f",
                          tr("tooltip Color Adjust Window Source Softness"));
    connect(m_W.softness, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnSrcSoftness);
    box->addSpacing(15);

    m_W.dstHeadline = new CHeadlineButton(tr("Ziel Parameter"), area);
    // This headline button copies the source colour into the target after a confirmation
    // (OnDstHeadline).
    m_W.dstHeadline->setIcon(QIcon::fromTheme(QStringLiteral("CM_DestParamCopy")));
    m_W.dstHeadline->setToolTip(ToolTip(tr("tooltip Color Adjust Window Copy Source Parameters To Destination")));
    connect(m_W.dstHeadline, &QPushButton::pressed, this, &CColorLayer::OnDstHeadline);
    box->addWidget(m_W.dstHeadline, 0, Qt::AlignLeft);

    m_W.dstControls = new CColorBaseControls(1, area);
    connect(m_W.dstControls, &CColorBaseControls::SigHueFinished, this, &CColorLayer::OnDstHue);
    connect(m_W.dstControls, &CColorBaseControls::SigSatFinished, this, &CColorLayer::OnDstSat);
    connect(m_W.dstControls, &CColorBaseControls::SigValFinished, this, &CColorLayer::OnDstVal);
    box->addWidget(m_W.dstControls, 0, Qt::AlignHCenter);
    box->addSpacing(15);

    // The contrast sliders run -100..100. The settings keep their factor, clamped to 0..1 in the
    // slots.
    m_W.satContrast = slider(tr("Ziel Sättigungs Kontrast"), QString(), QString(), -100, 100,
                             "stop:0 #877f7f, stop:0.125 #7f8f7f, stop:0.250 #7f7f9f, stop:0.375 #af7f7f, "
                             "stop:0.500 #7fbf7f, stop:0.675 #7f7fcf, stop:0.750 #df7f7f, stop:0.875 #7fef7f, "
                             "stop:1.000 #7f7fff",
                             tr("tooltip Color Adjust Window Destination Saturation Contrast"));
    connect(m_W.satContrast, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnDstSatContrast);
    m_W.valContrast = slider(tr("Ziel Belichtungs Kontrast"), QString(), QString(), -100, 100,
                             "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #737373, stop:0.4 #737373, "
                             "stop:0.401 #8f8f8f, stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, "
                             "stop:0.801 #afafaf, stop:1.0 #afafaf",
                             tr("tooltip Color Adjust Window Destination Value Contrast"));
    connect(m_W.valContrast, &GUI::CSlider::SigControlFinished, this, &CColorLayer::OnDstValContrast);
    box->addSpacing(10);

    m_W.reset = MakeButton(area, 34, "CM_Reset", tr("tooltip Color Adjust Window Reset Color Settings"), false);
    connect(m_W.reset, &QPushButton::pressed, this, &CColorLayer::OnReset);
    box->addWidget(m_W.reset, 0, Qt::AlignLeft);
}

// ---- CColorLayer: state ----------------------------------------------------------------------------------------

IColorModule* CColorLayer::Module() const { return m_pControls ? m_pControls->Module() : nullptr; }

// A negative index falls back to the layer's own. If that is negative too, the text is empty.
// Index 0 gives "1.".
QString CColorLayer::GetNumberText(int index) const
{
    if (index < 0) index = m_iIndex;
    return index < 0 ? QString() : QStringLiteral("%1.").arg(index + 1);
}

// Paints both swatches from the HSV settings and lists their 0..255 RGB parts in the tool tips.
// Hue 0, saturation 1 and value 1 give R 255, G 0, B 0.
void CColorLayer::UpdateColorFields()
{
    const SLayerSettings& s = m_Data.Settings;
    const QColor src = QColor::fromHsvF(s.fSrcHue, s.fSrcSat, s.fSrcVal, 1.0f);
    const QColor dst = QColor::fromHsvF(s.fDstHue, s.fDstSat, s.fDstVal, 1.0f);
    m_W.srcSwatch->setEnabled(m_Data.bActive);
    m_W.dstSwatch->setEnabled(m_Data.bActive);
    m_W.srcSwatch->SetColor(src);
    m_W.dstSwatch->SetColor(dst);
    const QString open = QStringLiteral("<H4><p><p style='white-space:pre'>");
    const QString close = QStringLiteral("</p></H4><p></p>");
    m_W.srcSwatch->setToolTip(open +
                              tr("tooltip Source Color<br/>R: %1<br/>G: %2<br/>B: %3")
                                  .arg(src.red()).arg(src.green()).arg(src.blue()) +
                              close);
    m_W.dstSwatch->setToolTip(open +
                              tr("tooltip Destination Color<br/>R: %1<br/>G: %2<br/>B: %3")
                                  .arg(dst.red()).arg(dst.green()).arg(dst.blue()) +
                              close + close);
}

// Carries the layer's state into every widget. The headline is always updated. Tool-row and
// parameter widgets are only updated while the layer is open, and hidden otherwise.
void CColorLayer::UpdateControls()
{
    const SLayerSettings& s = m_Data.Settings;
    const bool active = m_Data.bActive;

    UpdateColorFields();

    {
        // Without the blocker, setChecked would call OnOpen, which could close the other layers.
        const QSignalBlocker block(m_W.open);
        m_W.open->setChecked(m_bOpen);
    }
    m_W.open->setIcon(QIcon::fromTheme(m_bOpen ? QStringLiteral("CM_CloseLayer") : QStringLiteral("CM_OpenLayer")));
    m_W.number->setText(GetNumberText(m_iIndex));

    // Should this emit toggled, OnLayerActive returns at once, since the value already equals
    // m_Data.bActive.
    m_W.active->SetChecked(active, true);
    {
        const QSignalBlocker block(m_W.pickSrc);
        m_W.pickSrc->setChecked(m_bPickSrc);
    }

    m_W.srcSwatch->setEnabled(active);
    m_W.dstSwatch->setEnabled(active);
    m_W.srcSwatch->SetColor(QColor::fromHsvF(s.fSrcHue, s.fSrcSat, s.fSrcVal, 1.0f));
    m_W.dstSwatch->SetColor(QColor::fromHsvF(s.fDstHue, s.fDstSat, s.fDstVal, 1.0f));

    m_W.pickDst->setEnabled(active);
    {
        const QSignalBlocker block(m_W.pickDst);
        m_W.pickDst->setChecked(m_bPickDst);
    }

    // Without an owner the count is 1, so layer 0 can move neither up nor down.
    const int count = m_pControls ? m_pControls->GetLayerCount() : 1;
    m_W.moveUp->setEnabled(m_iIndex > 0);
    // With 3 layers, indices 0 and 1 can move down and index 2 cannot.
    m_W.moveDown->setEnabled(m_iIndex < qMax(count - 1, 0));

    m_W.toolArea->setVisible(m_bOpen);
    m_W.parameterArea->setVisible(m_bOpen);
    m_W.parameterArea->setEnabled(active);
    // A closed layer leaves its tool-row and parameter widgets as they stand.
    if (!m_bOpen) return;

    m_W.invert->setEnabled(active);
    // Paste is enabled only while the owner holds copied layer data.
    m_W.paste->setEnabled(m_pControls && m_pControls->IsClipboardFilled());
    m_W.showMask->setEnabled(active);
    m_W.showMask->setIcon(QIcon::fromTheme(m_Data.bShowMask ? QStringLiteral("CM_ShowMask")
                                                            : QStringLiteral("CM_ShowMask_disabled")));
    m_W.saveMask->setEnabled(active);
    {
        // Blocked so that showing the stored state does not run OnInvert or OnShowModifiedMask
        // again.
        const QSignalBlocker blockInvert(m_W.invert);
        const QSignalBlocker blockMask(m_W.showMask);
        m_W.invert->setChecked(s.bInvert);
        m_W.showMask->setChecked(m_Data.bShowMask);
    }

    m_W.srcHeadline->setIcon(QIcon::fromTheme(m_Data.bSrcParamsShown ? QStringLiteral("CM_SourceShowValues_on")
                                                                     : QStringLiteral("CM_SourceShowValues_off")));
    m_W.srcControls->setVisible(m_Data.bSrcParamsShown);

    CColorBaseControls* src = m_W.srcControls;
    src->SetHue(s.fSrcHue);
    src->SetHueReset(s.fSrcHueReset);
    src->SetSat(s.fSrcSat);
    src->SetSatReset(s.fSrcSatReset);
    src->SetVal(s.fSrcVal);
    src->SetValReset(s.fSrcValReset);
    // Softness is set like the sliders above, which is why it needs no store-back.
    m_W.softness->SetFactor(s.fSoftness, true);

    // Compared against the target sliders as they stand before this pass moves them.
    CColorBaseControls* dst = m_W.dstControls;
    m_W.dstHeadline->setEnabled(src->GetHue() != dst->GetHue() || src->GetSat() != dst->GetSat() ||
                                src->GetVal() != dst->GetVal());

    dst->SetHue(s.fDstHue);
    dst->SetHueReset(s.fDstHueReset);
    dst->SetSat(s.fDstSat);
    dst->SetSatReset(s.fDstSatReset);
    dst->SetVal(s.fDstVal);
    dst->SetValReset(s.fDstValReset);

    // Not silent: a value between two slider steps is stored back as the step the slider shows.
    const float satContrast = s.fDstSatContrast;
    const float valContrast = s.fDstValContrast;
    m_W.satContrast->SetFactor(satContrast, false);
    m_W.valContrast->SetFactor(valContrast, false);

    // The reset button is enabled only while the settings differ from a fresh record.
    m_W.reset->setEnabled(!(m_Data.Settings == FreshSettings()));
}

// Sets the module's pick widget only when its state differs, and does nothing without a module.
void CColorLayer::SetPickWidget(bool enabled)
{
    IColorModule* module = Module();
    if (module && module->IsPickWidgetEnabled() != enabled) module->SetPickWidgetEnabled(enabled);
}

// Ends both picks. Each ended pick emits kTargetFlags on its own, so ending two picks emits twice.
// A target pick also leaves the module's destination pick mode.
void CColorLayer::StopPicking()
{
    if (m_bPickSrc) {
        SetPickWidget(false);
        m_bPickSrc = false;
        emit SigUpdate(kTargetFlags);
    }
    if (m_bPickDst) {
        SetPickWidget(false);
        m_bPickDst = false;
        if (IColorModule* module = Module()) module->SetDestinationPickMode(false);
        emit SigUpdate(kTargetFlags);
    }
}

// Goes through OnOpen, so opening this layer closes the others.
void CColorLayer::Open() { OnOpen(true); }

// The current source colour, clamped, becomes the reset point of the source sliders.
void CColorLayer::SetSrcResetValues()
{
    SLayerSettings& s = m_Data.Settings;
    s.fSrcHueReset = Clamp01(s.fSrcHue);
    s.fSrcSatReset = Clamp01(s.fSrcSat);
    s.fSrcValReset = Clamp01(s.fSrcVal);
    LogPrintf("ColorModule::CColorLayer::SetSrcResetValues()\n");
}

void CColorLayer::SetDstResetValues()
{
    SLayerSettings& s = m_Data.Settings;
    s.fDstHueReset = Clamp01(s.fDstHue);
    s.fDstSatReset = Clamp01(s.fDstSat);
    s.fDstValReset = Clamp01(s.fDstVal);
    LogPrintf("ColorModule::CColorLayer::SetDstResetValues()\n");
}

// Copies the source hue, saturation and value only. The ranges, softness and contrasts are left
// alone.
void CColorLayer::CopySourceToDestination()
{
    SLayerSettings& s = m_Data.Settings;
    s.fDstHue = Clamp01(s.fSrcHue);
    s.fDstSat = Clamp01(s.fSrcSat);
    s.fDstVal = Clamp01(s.fSrcVal);
}

// ---- CColorLayer: slots ----------------------------------------------------------------------------------------

void CColorLayer::OnOpen(bool open)
{
    // An unchanged state returns here, so a repeated Open or a toggle echo does nothing.
    if (open == m_bOpen) return;
    // One open layer at a time.
    if (open && m_pControls) m_pControls->CloseAllLayers();
    m_bOpen = open;
    // Opening with the mask shown needs the mask as well as the wheel (kSourceFlags). Opening
    // otherwise needs the wheel (kOpenFlags). Closing needs only the calculation set.
    emit SigUpdate(open ? (m_Data.bShowMask ? kSourceFlags : kOpenFlags) : kCalcFlags);
    // Shrinks or grows the layer to its size hint now that its content changes.
    adjustSize();
}

void CColorLayer::OnPickSrcColor(bool pick)
{
    if (pick == m_bPickSrc) return;
    // Every other pick ends first: its StopPicking switches the pick widget off, which this pick needs on.
    if (pick && m_pControls) m_pControls->StopPickingAll();
    // Switched on only after StopPickingAll has ended the other picks.
    SetPickWidget(pick);
    m_bPickSrc = pick;
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnPickDstColor(bool pick)
{
    if (pick == m_bPickDst) return;
    if (pick && m_pControls) m_pControls->StopPickingAll();
    SetPickWidget(pick);
    // Unlike the source pick, the target pick also switches the module's destination pick mode.
    if (IColorModule* module = Module()) module->SetDestinationPickMode(pick);
    m_bPickDst = pick;
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnInvert(bool invert)
{
    m_Data.Settings.bInvert = invert;
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnMoveUp() { emit SigMoveUp(m_iIndex); }

void CColorLayer::OnMoveDown() { emit SigMoveDown(m_iIndex); }

void CColorLayer::OnCopy()
{
    // An update with no flags asks for no recalculation. It only lets the owner refresh, for
    // instance the paste buttons.
    if (m_pControls) m_pControls->SetClipboard(m_Data);
    emit SigUpdate(0);
}

void CColorLayer::OnPaste()
{
    if (!m_pControls || !m_pControls->IsClipboardFilled()) return;
    // Declining the query leaves the layer unchanged and emits nothing.
    if (!GUI::SecurityQuery(this, tr("Layer kopieren"), tr("Soll dieser Layer wirklich durch die kopierten Daten ersetzt werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // The whole record is replaced, including the active, mask and shown flags, not only the
    // settings.
    m_Data = m_pControls->GetClipboard();
    // The new data can change the grey picture of an inactive wheel, so the next paint rebuilds
    // it.
    m_W.wheel->ClearGreyReady();
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnShowModifiedMask(bool show)
{
    m_Data.bShowMask = show;
    // Showing the mask needs it computed. Hiding it only needs a repaint.
    emit SigUpdate(show ? eUPDATE_MASK : eUPDATE_REPAINT);
}

void CColorLayer::OnSaveModifiedMask() { emit SigSaveModifiedMask(); }

void CColorLayer::OnReset()
{
    if (!GUI::SecurityQuery(this, tr("Farbeinstellungen zurücksetzen"),
                            tr("Sollen die Farbeinstellungen wirklich zurückgesetzt werden?"), tr("Ja"), tr("Nein"),
                            true, true))
        return;
    // The settings only: the layer stays active, picked and shown as it was.
    m_Data.Settings = FreshSettings();
    emit SigUpdate(kSourceFlags);
}

// Removal is left to the owner, which receives this layer's index.
void CColorLayer::OnRemove() { emit SigRemoveLayer(m_iIndex); }

void CColorLayer::OnLayerActive(bool active)
{
    // An unchanged state returns, which also absorbs the toggled signal from UpdateControls.
    if (active == m_Data.bActive) return;
    m_Data.bActive = active;
    // An inactive layer takes no source colour; a running target pick may go on.
    if (!active && m_bPickSrc) {
        SetPickWidget(false);
        m_bPickSrc = false;
        emit SigUpdate(kTargetFlags);
    }
    // Emitted in both cases, so switching off during a source pick emits kTargetFlags twice.
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnUpdate(uint flags) { emit SigUpdate(flags); }

void CColorLayer::OnSrcHeadline()
{
    // Only flips the flag. The source trio is hidden or shown by UpdateControls on the next
    // refresh.
    m_Data.bSrcParamsShown = !m_Data.bSrcParamsShown;
    adjustSize();
    emit SigUpdate(0);
}

// Moves the source centre to hue, sat and val and passes the range to SetSource as offsets around
// it. With from 0.9, centre 0.05 and to 0.15, the upper hue offset is 0.1 and the lower is 1.05 -
// 0.9 = 0.15, since the range passes through red. A negative satHalf keeps the present saturation
// offsets. Otherwise both saturation offsets become satHalf.
void CColorLayer::MoveSource(float hue, float sat, float val, float satHalf)
{
    const SLayerSettings& s = m_Data.Settings;
    const float hueUpper = Wrap01((s.fSrcHueTo >= s.fSrcHue ? s.fSrcHueTo : s.fSrcHueTo + 1.0f) - s.fSrcHue);
    const float hueLower = Wrap01((s.fSrcHue >= s.fSrcHueFrom ? s.fSrcHue : s.fSrcHue + 1.0f) - s.fSrcHueFrom);
    const float satUpper = satHalf >= 0.0f ? satHalf : Clamp01(s.fSrcSatTo - s.fSrcSat);
    const float satLower = satHalf >= 0.0f ? satHalf : Clamp01(s.fSrcSat - s.fSrcSatFrom);
    m_Data.SetSource(hue, sat, val, -hueLower, hueUpper, -satLower, satUpper);
}

void CColorLayer::OnSrcHue()
{
    const SLayerSettings& s = m_Data.Settings;
    // A hue or value change keeps the range's present offsets around the centre.
    MoveSource(m_W.srcControls->GetHue(), s.fSrcSat, s.fSrcVal, -1.0f);
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnSrcSat()
{
    const SLayerSettings& s = m_Data.Settings;
    // With the range at 0.3..0.7, half is 0.2. A slider at 0.95 is clamped into 0.3..0.8, so the
    // new range is 0.6..1.0, centred and of the same width.
    const float half = Clamp01(s.fSrcSatTo - s.fSrcSatFrom) * 0.5f;
    // The range keeps its width inside 0.1..1; for a width above 0.9 the bounds cross and Clamp takes either order.
    const float sat = Helper::Clamp(m_W.srcControls->GetSat(), half + 0.1f, 1.0f - half);
    MoveSource(s.fSrcHue, sat, s.fSrcVal, half);
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnSrcVal()
{
    const SLayerSettings& s = m_Data.Settings;
    MoveSource(s.fSrcHue, s.fSrcSat, m_W.srcControls->GetVal(), -1.0f);
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnSrcSoftness()
{
    // The softness factor is clamped, so the stored value stays within 0..1.
    m_Data.Settings.fSoftness = Clamp01(m_W.softness->GetFactor());
    emit SigUpdate(kSourceFlags);
}

void CColorLayer::OnDstHeadline()
{
    if (!GUI::SecurityQuery(this, tr("Quell Farbe kopieren"), tr("Soll die Quell Farbe wirklich ins Ziel kopiert werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // The first copy becomes the target's reset colour; later ones keep the target colour from before the copy.
    if (m_Data.bDstUnset) {
        // On the first copy the reset point is taken after copying, so it equals the copied
        // colour. On later copies it is taken before, so it keeps the target colour from before
        // the copy.
        CopySourceToDestination();
        SetDstResetValues();
        m_Data.bDstUnset = false;
    } else {
        SetDstResetValues();
        CopySourceToDestination();
    }
    // No wheel or mask flags here: only target values change.
    emit SigUpdate(kCalcFlags);
}

void CColorLayer::OnDstHue()
{
    // The top step 359 reads back as 359/360, about 0.997, so the clamp leaves it as it is.
    m_Data.Settings.fDstHue = Clamp01(m_W.dstControls->GetHue());
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnDstSat()
{
    m_Data.Settings.fDstSat = Clamp01(m_W.dstControls->GetSat());
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnDstVal()
{
    m_Data.Settings.fDstVal = Clamp01(m_W.dstControls->GetVal());
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnDstSatContrast()
{
    // The factor is clamped to 0..1 before it is stored, like the softness.
    m_Data.Settings.fDstSatContrast = Clamp01(m_W.satContrast->GetFactor());
    emit SigUpdate(kTargetFlags);
}

void CColorLayer::OnDstValContrast()
{
    m_Data.Settings.fDstValContrast = Clamp01(m_W.valContrast->GetFactor());
    emit SigUpdate(kTargetFlags);
}

}   // namespace ColorModule
