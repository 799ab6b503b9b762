/*
 * Builds the modal crop dialog: a top bar for the aspect ratio, helper lines and centre options,
 * the preview label that owns the CCropSelection, a status line with the crop's pixel size, a
 * subtitle row, and a bottom bar with paged accept and cancel buttons. The bars write straight
 * into the window's SCropData record and emit SigUpdate with flags. The window's Update then
 * renders the preview again, passes the image area to the label and, when bit 1 is set, refreshes
 * the enabled states of the controls. showEvent reads the image ratio again, pushes the record
 * into the controls and restores the stored selection. Show sets the mode, runs the dialog, writes
 * the label's crop into the record and returns a copy of it when accepted.
 */
#include "crop_window.h"

#include "crop_label.h"
#include "crop_view.h"
#include "gui/combo_box.h"
#include "gui/hide_capsule.h"
#include "gui/line_edit.h"
#include "gui/push_buttons.h"
#include "helper/maths.h"
#include "helper/texts.h"
#include "log.h"
#include "main_window_services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Fractions of the selection that OnHelperChanged stores as fHelperValue. UpdateControls compares
// the record's value against these with ==, so a record can only check button 1 or 2 when it holds
// exactly one of these floats.
constexpr float kGoldenSection = 0.38196602f;
constexpr float kThirds = 0.33333334f;

// Resolves the style-sheet placeholders through the main window services. Without a services
// instance the result is an empty sheet, so the widget keeps its default look.
QString styled(const QString& sheet)
{
    MainWindowServices* main = MainWindowServices::instance();
    return main ? main->getStyleSheet(sheet) : QString();
}

// Falls back to 1920x1080 when there is no primary screen. With that size WindowSize gives
// 1536x864 and HandleUnit gives 4.
QSize primaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

// Shared builder for fixed-size icon buttons. The tooltip goes through CropTooltip, so every
// tooltip in this window gets the same rich-text frame.
template <typename B>
B* iconButton(QWidget* parent, const char* icon, const QString& tooltip, QSize size)
{
    auto* b = new B(parent);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolTip(CropTooltip(tooltip));
    b->setFixedSize(size);
    return b;
}

// Builds a 26x26 checkable on/off button that starts unchecked. The callers connect its toggled
// signal to a slot that writes one bool into the record.
GUI::CPushButton* toggleButton(QWidget* parent, const char* icon, const QString& tooltip)
{
    auto* b = new GUI::CPushButton(parent, false);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolTip(CropTooltip(tooltip));
    b->setFixedSize(26, 26);
    b->setCheckable(true);
    b->setChecked(false);
    return b;
}

// A row that starts and ends with one of these spacers keeps its fixed-size widgets centred as the
// bar grows.
QSpacerItem* flexibleSpacer()
{
    return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

}  // namespace

// Wraps the text as an H4 paragraph followed by an empty paragraph, so Qt shows the tooltip as
// rich text.
QString CropTooltip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// ---- Top bar ---------------------------------------------------------------------------------------------

CCropTopControls::CCropTopControls(CCropWindow* window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    // The ERatios metatype has to be registered before the list stores ERatios variants, because
    // OnAspectSelected compares item data against that metatype.
    CAspectRatio::RegisterMetaType();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->addItem(flexibleSpacer());

    m_pAspectReset = iconButton<QPushButton>(this, "CropFormatReset", tr("tooltip Crop Window Reset Aspect Ratio"),
                                             QSize(22, 22));
    connect(m_pAspectReset, &QPushButton::clicked, this, &CCropTopControls::OnAspectReset);
    layout->addWidget(m_pAspectReset);

    m_pAspectList = new GUI::CComboBox(this, false);
    m_pAspectList->setToolTip(CropTooltip(tr("tooltip Crop Window Aspect Ratio")));
    m_pAspectList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pAspectList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pAspectList->setMaxVisibleItems(30);
    // Fires on every index change, including the programmatic ones in SetUpAspectRatios and
    // UpdateControls that are not made silently.
    connect(m_pAspectList, &QComboBox::currentIndexChanged, this, &CCropTopControls::OnAspectSelected);
    layout->addWidget(m_pAspectList);

    auto* mapper = new QSignalMapper(this);
    // Builds the two ratio value boxes. Zero-sized arrow buttons leave keyboard entry only. With
    // keyboard tracking on, each keystroke emits valueChanged, which the mapper turns into
    // OnAspectValueChanged with id 0 for A and 1 for B.
    auto valueBox = [&](const QString& tooltip, int id) {
        auto* box = new QDoubleSpinBox(this);
        box->setFixedHeight(22);
        box->setDecimals(2);
        box->setRange(CAspectRatio::kMinValue, CAspectRatio::kMaxValue);
        box->setKeyboardTracking(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setStyleSheet(QStringLiteral("QDoubleSpinBox::up-button { width: 0px; height: 0px; } "
                                          "QDoubleSpinBox::down-button { width: 0px; height: 0px; }"));
        box->setToolTip(CropTooltip(tooltip));
        connect(box, &QDoubleSpinBox::valueChanged, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(box, id);
        return box;
    };
    m_pValueA = valueBox(tr("tooltip Crop Window Aspect Ratio Value A"), 0);
    m_pColon = new QLabel(QStringLiteral(":"), this);
    m_pValueB = valueBox(tr("tooltip Crop Window Aspect Ratio Value B"), 1);
    connect(mapper, &QSignalMapper::mappedInt, this, &CCropTopControls::OnAspectValueChanged);
    layout->addWidget(m_pValueA);
    layout->addWidget(m_pColon);
    layout->addWidget(m_pValueB);

    layout->addSpacing(20);
    m_pCenterCrop = toggleButton(this, "CropMode_Center", tr("tooltip Crop Window Center Crop"));
    connect(m_pCenterCrop, &QPushButton::toggled, this, &CCropTopControls::OnCenterCrop);
    layout->addWidget(m_pCenterCrop);

    layout->addSpacing(75);
    // The ids 0 to 3 of this exclusive group match the cases in OnHelperChanged and the button
    // indexes used in UpdateControls.
    m_pHelperGroup = new QButtonGroup(this);
    m_pHelperGroup->setExclusive(true);
    const char* icons[4] = {"CropHelplines_None", "CropHelplines_GoldenerSchnitt", "CropHelplines_Drittel",
                            "CropHelplines_GoldenSpiral"};
    const QString tips[4] = {tr("tooltip Crop Window Helplines None"),
                             tr("tooltip Crop Window Helplines GoldenerSchnitt"),
                             tr("tooltip Crop Window Helplines Drittel"),
                             tr("tooltip Crop Window Helplines GoldenSpiral")};
    for (int id = 0; id < 4; ++id) {
        // Each helper button is fixed at RoundToInt(35.36) x RoundToInt(26), which is 35 x 26
        // pixels.
        m_pHelperButtons[id] = iconButton<QPushButton>(this, icons[id], tips[id],
                                                        QSize(Helper::RoundToInt(35.36f), Helper::RoundToInt(26.0f)));
        m_pHelperButtons[id]->setCheckable(true);
        m_pHelperGroup->addButton(m_pHelperButtons[id], id);
        layout->addWidget(m_pHelperButtons[id], 0, Qt::AlignHCenter);
    }
    m_pHelperButtons[0]->setChecked(true);
    // idPressed comes only from a user press and not from setChecked. Because of this, checking a
    // button from code never rewrites the record's helper values.
    connect(m_pHelperGroup, &QButtonGroup::idPressed, this, &CCropTopControls::OnHelperChanged);

    layout->addSpacing(20);
    m_pCenterMark = toggleButton(this, "CropHelpLines_Center", tr("tooltip Crop Window Center Marking"));
    connect(m_pCenterMark, &QPushButton::toggled, this, &CCropTopControls::OnEnableCenter);
    layout->addWidget(m_pCenterMark, 0, Qt::AlignLeft);
    m_pFlipX = toggleButton(this, "CropHelplines_flipX", tr("tooltip Crop Window Helplines GoldenSpiral FlipX"));
    connect(m_pFlipX, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipX);
    layout->addWidget(m_pFlipX, 0, Qt::AlignLeft);
    m_pFlipY = toggleButton(this, "CropHelplines_flipY", tr("tooltip Crop Window Helplines GoldenSpiral FlipY"));
    connect(m_pFlipY, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipY);
    layout->addWidget(m_pFlipY, 0, Qt::AlignLeft);
    layout->addItem(flexibleSpacer());
}

QPushButton* CCropTopControls::HelperButton(int id) const
{
    // Returns null for an id outside 0 to 3.
    return id >= 0 && id < 4 ? m_pHelperButtons[id] : nullptr;
}

// m_bFilled is cleared so the next SetUpAspectRatios rebuilds the list. OnHelperChanged(0) is
// called by hand because setChecked does not emit idPressed, and without the call the record would
// keep its old helper type.
void CCropTopControls::ResetControls()
{
    m_bFilled = false;
    m_pHelperButtons[0]->setChecked(true);
    OnHelperChanged(0);
    m_pCenterMark->setChecked(false);
    m_pCenterCrop->setChecked(false);
    m_pFlipX->setChecked(false);
    m_pFlipY->setChecked(false);
}

// Fills the aspect list once. While the selection is disabled, only preset 0 is listed and
// m_bFilled stays false, so a later call with an enabled selection builds the full list.
void CCropTopControls::SetUpAspectRatios()
{
    if (m_bFilled) return;
    const bool disabled = !m_pWindow->Label()->Selection()->m_bEnabled;
    // Signals are blocked while the list is cleared and filled, so the transient index changes do
    // not reach OnAspectSelected and SetAspect.
    m_pAspectList->blockSignals(true);
    m_pAspectList->clear();
    m_PresetValues.clear();
    m_PresetIndexes.clear();
    // m_PresetValues and m_PresetIndexes are parallel lists from preset value to list index,
    // because separators shift the indexes. For example, if only preset 1 has a separator before
    // it, preset 0 sits at index 0, the separator at 1 and preset 1 at 2.
    for (int value = 0; value < CAspectRatio::kPresetCount; ++value) {
        if (disabled && value != 0) continue;
        if (CAspectRatio::SeparatorBefore(value)) m_pAspectList->insertSeparator(m_pAspectList->count());
        m_PresetValues << value;
        m_PresetIndexes << m_pAspectList->count();
        m_pAspectList->insertItem(m_pAspectList->count(), QIcon(),
                                  Helper::TranslateParts(QStringLiteral("CCropTopControls"),
                                                         CAspectRatio::Description(value),
                                                         QStringLiteral("___SPACE___"), QStringLiteral(" ")),
                                  CAspectRatio::ToVariant(static_cast<CAspectRatio::ERatios>(value)));
    }
    m_pAspectList->blockSignals(false);
    LogPrintf("CCropTopControls::SetUpAspectRatios(): %d Item(s) available.\n", m_pAspectList->count());
    // Setting -1 first guarantees that the following index differs from the current one, even when
    // the list already showed that entry.
    m_pAspectList->SetCurrentIndex(-1, true);
    m_pAspectList->SetCurrentIndex(disabled ? 0 : 1, false);
    if (!disabled) m_bFilled = true;
}

void CCropTopControls::OnAspectSelected(int index)
{
    LogPrintf("CCropTopControls::OnAspectSelected(): %d\n", index);
    // Rejects -1, which clear and SetCurrentIndex(-1) produce, and any index beyond the list.
    if (!Helper::IsValidIndex(index, m_pAspectList->count())) return;
    const QVariant data = m_pAspectList->itemData(index);
    // Separator items carry no ERatios data, so choosing one changes nothing.
    if (data.metaType() != QMetaType::fromType<CAspectRatio::ERatios>()) return;   // a separator
    const int value = CAspectRatio::FromVariant(data);
    if (!CAspectRatio::IsPreset(value)) return;
    m_pWindow->SetAspect(value);
}

void CCropTopControls::OnAspectValueChanged(int i)
{
    LogPrintf("CCropTopControls::OnAspectValueChanged(): %d\n", i);
    const CCropSelection* s = m_pWindow->Label()->Selection();
    const float minimum = s->m_fMinAspect, maximum = s->m_fMaxAspect;
    // A limit from an empty image rect is not finite: nothing to clamp against.
    if (!(minimum > 0.0f) || !(maximum > 0.0f) || !std::isfinite(minimum) || !std::isfinite(maximum)) return;
    float a = static_cast<float>(m_pValueA->value());
    float b = static_cast<float>(m_pValueB->value());
    if (i == 0) {
        b = Helper::RoundToDecimals(Helper::Clamp(b, a / maximum, a / minimum), 2);
    } else if (i == 1) {
        a = Helper::RoundToDecimals(Helper::Clamp(a, minimum * b, maximum * b), 2);
    } else {
        return;
    }
    // The list is moved to entry 2 unless it is already there, then the typed ratio is applied.
    if (m_pAspectList->currentIndex() != 2) m_pAspectList->SetCurrentIndex(2, true);
    m_pWindow->SetAspect(a, b);
}

// Drops the selection and then emits flags 3. Through Update, this renders the preview again and
// refreshes the controls with a focus move.
void CCropTopControls::OnAspectReset()
{
    LogPrintf("CCropTopControls::OnAspectReset()\n");
    m_pWindow->ResetSelection();
    emit SigUpdate(3);
}

// Maps a helper button to the record: buttons 1 and 2 are section lines (type 1) at the two
// fractions, 3 is type 2 at the golden fraction, and anything else means no helper, with the value
// at -1.
void CCropTopControls::OnHelperChanged(int id)
{
    SCropData& d = m_pWindow->CropData();
    switch (id) {
    case 1: d.iHelperType = 1; d.fHelperValue = kGoldenSection; break;
    case 2: d.iHelperType = 1; d.fHelperValue = kThirds; break;
    case 3: d.iHelperType = 2; d.fHelperValue = kGoldenSection; break;
    default: d.iHelperType = 0; d.fHelperValue = -1.0f; break;
    }
    emit SigUpdate(3);
}

void CCropTopControls::OnEnableCenter(bool on)
{
    m_pWindow->CropData().bCenterMark = on;
    emit SigUpdate(3);
}

void CCropTopControls::OnCenterCrop(bool on)
{
    m_pWindow->CropData().bCenterCrop = on;
    emit SigUpdate(3);
}

void CCropTopControls::OnHelperFlipX(bool on)
{
    m_pWindow->CropData().bHelperFlipX = on;
    emit SigUpdate(3);
}

void CCropTopControls::OnHelperFlipY(bool on)
{
    m_pWindow->CropData().bHelperFlipY = on;
    emit SigUpdate(3);
}

// Pushes a stored record into the top bar. The preset is found through the value-to-index lists,
// so a preset that is not in the list leaves the list's index as it is.
void CCropTopControls::UpdateControls(const SCropData& record)
{
    if (m_PresetValues.size() == m_PresetIndexes.size() && !m_PresetValues.isEmpty()) {
        const int at = m_PresetValues.indexOf(record.aspectRatio.eRatio);
        if (at >= 0 && m_PresetIndexes[at] < m_pAspectList->count())
            m_pAspectList->SetCurrentIndex(m_PresetIndexes[at], true);
    }
    if (record.iHelperType == 0) {
        m_pHelperButtons[0]->setChecked(true);
    } else if (record.iHelperType == 1) {
        if (record.fHelperValue == kGoldenSection) m_pHelperButtons[1]->setChecked(true);
        else if (record.fHelperValue == kThirds) m_pHelperButtons[2]->setChecked(true);
        else {
            // Neither section button matches: none of the four stays checked.
            m_pHelperGroup->setExclusive(false);
            for (QPushButton* b : m_pHelperButtons) b->setChecked(false);
            m_pHelperGroup->setExclusive(true);
        }
    } else if (record.iHelperType == 2) {
        m_pHelperButtons[3]->setChecked(true);
    }
    // SetCheckedSilently is used so that showing the record's bools does not run the toggled slots
    // and emit updates during the push.
    GUI::SetCheckedSilently(m_pCenterMark, record.bCenterMark, true);
    GUI::SetCheckedSilently(m_pCenterCrop, record.bCenterCrop, true);
    GUI::SetCheckedSilently(m_pFlipX, record.bHelperFlipX, true);
    GUI::SetCheckedSilently(m_pFlipY, record.bHelperFlipY, true);
    // Ends by dropping the selection and emitting flags 3. showEvent restores the stored selection
    // only after this call.
    OnAspectReset();
}

// Refreshes enabled states from the selection and the record. The reset button needs a selection
// that has left its initial rectangle. The value boxes and colon are active only for presets other
// than free and original.
void CCropTopControls::UpdateControlsState(bool moveFocus)
{
    const CCropSelection* s = m_pWindow->Label()->Selection();
    const SCropData& d = m_pWindow->CropData();
    m_pAspectList->setEnabled(s->m_bEnabled);
    m_pAspectReset->setEnabled(s->m_bEnabled && !s->IsInitialSelection());
    const bool shown = d.aspectRatio.eRatio != CAspectRatio::eFREE && d.aspectRatio.eRatio != CAspectRatio::eORIGINAL;
    for (int i = 0; i < 2; ++i) {
        QDoubleSpinBox* box = ValueBox(i);
        // Blocking signals keeps setValue from reaching OnAspectValueChanged, which would switch
        // the list to entry 2 and apply a new ratio.
        const QSignalBlocker block(box);
        if (shown) {
            box->setAlignment(Qt::AlignLeft);
            box->setSpecialValueText(QString());
            box->setValue(i == 0 ? d.aspectRatio.fWidth : d.aspectRatio.fHeight);
        } else {
            box->setAlignment(Qt::AlignCenter);
            // QDoubleSpinBox shows the special text when the value equals its minimum, so setting
            // the minimum displays "----" in an inactive box.
            box->setSpecialValueText(QStringLiteral("----"));
            box->setValue(box->minimum());
        }
        box->setEnabled(shown);
    }
    m_pColon->setEnabled(shown);
    // The flip buttons only work for helper type 2, the spiral.
    m_pFlipX->setEnabled(d.iHelperType == 2);
    m_pFlipY->setEnabled(d.iHelperType == 2);
    // When the selection is enabled and a value box has focus, focus moves to the list.
    // SetAspect(float, float) updates with flag 1 only, so focus stays in the box while the user
    // types.
    if (moveFocus && s->m_bEnabled && (m_pValueA->hasFocus() || m_pValueB->hasFocus()))
        m_pAspectList->setFocus(Qt::OtherFocusReason);
}

// ---- Subtitle row ----------------------------------------------------------------------------------------

CCropSubtitleControls::CCropSubtitleControls(CCropWindow* window) : QWidget(window), m_pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    auto* caption = new QLabel(tr("Texteingabe"), this);
    caption->setFixedWidth(90);
    layout->addWidget(caption, 0, Qt::AlignLeft);

    m_pText = new GUI::CLineEdit(GUI::CLineEdit::eCLEAR_BUTTON, QString(), this);
    // The text field is half the window's width. The window is sized before its children are
    // built, so this width is final.
    m_pText->setFixedSize(window->width() / 2, 26);
    m_pText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The 1000-character limit is enforced here and again by OnSubTitleChanged's left(1000).
    m_pText->setMaxLength(1000);
    m_pText->setToolTip(CropTooltip(tr("tooltip Crop Window SubTitle")));
    connect(m_pText, &QLineEdit::textChanged, this, &CCropSubtitleControls::OnSubTitleChanged);
    layout->addWidget(m_pText, 0, Qt::AlignLeft);
    layout->addStretch();

    m_pBackground = toggleButton(this, "CropTextBackground", tr("tooltip Crop Window Background"));
    connect(m_pBackground, &QPushButton::toggled, this, &CCropSubtitleControls::OnBackgroundChanged);
    layout->addWidget(m_pBackground, 0, Qt::AlignRight);

    // Adds a spacer and an exclusive group of 26x26 checkable icon buttons. The buttons are stored
    // into out in order, so out[id] matches the group id that the slots receive.
    auto group = [&](std::initializer_list<std::pair<const char*, QString>> buttons, QPushButton** out) {
        layout->addItem(new QSpacerItem(50, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));
        auto* g = new QButtonGroup(this);
        g->setExclusive(true);
        int id = 0;
        for (const auto& [icon, tip] : buttons) {
            QPushButton* b = iconButton<QPushButton>(this, icon, tip, QSize(26, 26));
            b->setCheckable(true);
            g->addButton(b, id);
            layout->addWidget(b, 0, Qt::AlignRight);
            out[id++] = b;
        }
        return g;
    };
    QButtonGroup* sizes = group({{"CropTextSmall", tr("tooltip Crop Window Font Small")},
                                 {"CropTextMedium", tr("tooltip Crop Window Font Normal")},
                                 {"CropTextLarge", tr("tooltip Crop Window Font Large")}},
                                m_pSize);
    connect(sizes, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnSizeChanged);
    // Id 0 is bottom and id 1 is top, which OnPositionChanged relies on.
    QPushButton* positions[2];
    QButtonGroup* pos = group({{"CropTextBottom", tr("tooltip Crop Window Position Bottom")},
                               {"CropTextTop", tr("tooltip Crop Window Position Top")}},
                              positions);
    m_pBottom = positions[0];
    m_pTop = positions[1];
    connect(pos, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnPositionChanged);
}

QPushButton* CCropSubtitleControls::BackgroundButton() const
{
    return m_pBackground;
}

void CCropSubtitleControls::OnSubTitleChanged(const QString& text)
{
    m_pWindow->CropData().strText = text.left(1000);
    emit SigUpdate(3);
}

void CCropSubtitleControls::OnBackgroundChanged(bool on)
{
    m_pWindow->CropData().bTextBackground = on;
    emit SigUpdate(3);
}

void CCropSubtitleControls::OnSizeChanged(int id)
{
    // A size id outside 0 to 2 leaves the record as it was but still emits an update.
    if (id >= 0 && id <= 2) m_pWindow->CropData().iTextSize = id;
    emit SigUpdate(3);
}

void CCropSubtitleControls::OnPositionChanged(int id)
{
    if (id == 0) m_pWindow->CropData().bTextBottom = true;
    else if (id == 1) m_pWindow->CropData().bTextBottom = false;
    emit SigUpdate(3);
}

// Reads the record after CCropWindow::Reset has already reset it. The text is cleared under a
// signal blocker so OnSubTitleChanged neither writes the record nor emits an update.
void CCropSubtitleControls::Reset()
{
    const SCropData& d = m_pWindow->CropData();
    {
        const QSignalBlocker block(m_pText);
        m_pText->clear();
    }
    m_pBackground->setChecked(d.bTextBackground);
    (d.bTextBottom ? m_pBottom : m_pTop)->setChecked(true);
    if (d.iTextSize >= 0 && d.iTextSize <= 2) m_pSize[d.iTextSize]->setChecked(true);
}

void CCropSubtitleControls::UpdateControls(const SCropData& record)
{
    {
        const QSignalBlocker block(m_pText);
        m_pText->setText(record.strText);
    }
    (record.bTextBottom ? m_pBottom : m_pTop)->setChecked(true);
    if (record.iTextSize >= 0 && record.iTextSize <= 2) m_pSize[record.iTextSize]->setChecked(true);
    GUI::SetCheckedSilently(m_pBackground, record.bTextBackground, true);
}

// ---- Bottom bar ------------------------------------------------------------------------------------------

CCropBottomControls::CCropBottomControls(CCropWindow* window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->addSpacing(6);
    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setToolTip(CropTooltip(tr("tooltip Crop Window Reset")));
    m_pReset->setFixedSize(152, 34);
    // Reset is wired straight to the window, so it resets the record, selection and controls and
    // then updates with flags 3.
    connect(m_pReset, &QPushButton::clicked, window, &CCropWindow::OnResetClicked);
    layout->addWidget(m_pReset, 1, Qt::AlignLeft);

    MainWindowServices* main = MainWindowServices::instance();
    // Builds a 152x34 button styled green or red when services exist, and wires green to OnAccept
    // and red to OnReject. setAutoDefault(false) keeps these buttons from becoming the default
    // button.
    auto button = [&](const QString& text, const QString& tip, bool green) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(CropTooltip(tip));
        b->setFixedSize(152, 34);
        b->setAutoDefault(false);
        if (main) {
            if (green) main->setGreenButtonStyle(b);
            else main->setRedButtonStyle(b);
        }
        connect(b, &QPushButton::clicked, window, green ? &CCropWindow::OnAccept : &CCropWindow::OnReject);
        return b;
    };
    // Each capsule holds two pages: save and the exposure series apply, plus one cancel page per
    // mode. SetMode shows one page of each.
    m_pAcceptCapsule = new GUI::CPushButtonHideCapsule(this);
    m_iSavePage = m_pAcceptCapsule->AddObject(button(tr("Speichern"), tr("tooltip Crop Window Speichern"), true));
    m_iApplyPage = m_pAcceptCapsule->AddObject(
        button(tr("Übernehmen"), tr("tooltip Crop Window Exposure Series Übernehmen"), true));
    m_pCancelCapsule = new GUI::CPushButtonHideCapsule(this);
    m_iCancelPages[0] = m_pCancelCapsule->AddObject(button(tr("Abbrechen"), tr("tooltip Crop Window Abbrechen"), false));
    m_iCancelPages[1] =
        m_pCancelCapsule->AddObject(button(tr("Abbrechen"), tr("tooltip Crop Window Exposure Series Abbrechen"), false));
    layout->addWidget(m_pAcceptCapsule, 0, Qt::AlignRight);
    layout->addWidget(m_pCancelCapsule, 0, Qt::AlignRight);
    layout->addSpacing(6);
}

QPushButton* CCropBottomControls::AcceptButton(int page) const
{
    // Any page other than 0 gives the apply button.
    return m_pAcceptCapsule->GetObject(page == 0 ? m_iSavePage : m_iApplyPage);
}

QPushButton* CCropBottomControls::CancelButton(int page) const
{
    return m_pCancelCapsule->GetObject(m_iCancelPages[page == 0 ? 0 : 1]);
}

// A mode other than 0 or 1 leaves the pages as they were.
void CCropBottomControls::SetMode(int mode)
{
    if (mode == 0) {
        m_pAcceptCapsule->SetCurrentPage(m_iSavePage);
        m_pCancelCapsule->SetCurrentPage(m_iCancelPages[0]);
    } else if (mode == 1) {
        m_pAcceptCapsule->SetCurrentPage(m_iApplyPage);
        m_pCancelCapsule->SetCurrentPage(m_iCancelPages[1]);
    }
}

// In mode 1 applying is only possible while the label reports a used crop. In mode 0 saving is
// always possible.
void CCropBottomControls::UpdateButtonStates()
{
    if (m_pWindow->Mode() == 0) AcceptButton(0)->setEnabled(true);
    else if (m_pWindow->Mode() == 1) AcceptButton(1)->setEnabled(m_pWindow->Label()->IsCropUsed());
}

// ---- Window ----------------------------------------------------------------------------------------------

QSize CCropWindow::WindowSize(const QSize& screen)
{
    // The window takes 80% of the screen in each direction, for example 1920x1080 gives 1536x864.
    const double f = static_cast<double>(0.8f);
    return QSize(static_cast<int>(f * screen.width()), static_cast<int>(f * screen.height()));
}

int CCropWindow::HandleUnit(const QSize& screen)
{
    // The handle unit scales with screen width, with 3 pixels at 1440 and never below 3. For
    // example, 2560 gives 5.33, rounded to 5, while 1280 gives 2.67, rounded to 3.
    return std::max(3, Helper::RoundToInt(static_cast<float>(screen.width()) / 1440.0f * 3.0f));
}

CCropWindow::CCropWindow(QWidget* parent) : GUI::CDialog(parent)
{
    const QSize screen = primaryScreen();
    const QSize size = WindowSize(screen);
    m_iWidth = size.width();
    m_iHeight = size.height();
    m_iUnit = HandleUnit(screen);

    // A fixed-size, window-modal dialog with a title and close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* main = new QVBoxLayout(this);
    main->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The label must exist before the bars ask for its selection.
    m_pLabel = new CCropLabel(m_iUnit, &m_CropData, this);
    m_pTop = new CCropTopControls(this);
    connect(m_pTop, &CCropTopControls::SigUpdate, this, &CCropWindow::OnUpdate);
    main->addWidget(m_pTop);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(2);
    m_pLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);
    inner->addWidget(m_pLabel);

    auto* status = new QHBoxLayout;
    status->setContentsMargins(0, 0, 0, 8);
    status->addItem(flexibleSpacer());
    m_pStatus = new QLabel(QStringLiteral("___EMPTY___"), this);
    m_pStatus->setObjectName(QStringLiteral("StatusLabel"));
    m_pStatus->setStyleSheet(styled(QStringLiteral("#StatusLabel { background-color: #STYLE_BACKGROUND+1; border: "
                                                   "1px solid; padding: 2px; border-color: #STYLE_BORDERCOLOR; }")));
    m_pStatus->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pStatus->setFixedWidth(300);
    m_pStatus->setAlignment(Qt::AlignCenter);
    m_pStatus->setToolTip(CropTooltip(tr("tooltip Crop Window Image Crop Size")));
    status->addWidget(m_pStatus, 0, Qt::AlignHCenter);
    status->addItem(flexibleSpacer());
    inner->addLayout(status);

    m_pSeparator = new QWidget(this);
    m_pSeparator->setMinimumSize(0, 1);
    m_pSeparator->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_pSeparator->setStyleSheet(styled(QStringLiteral("background-color: #STYLE_BORDERCOLOR;")));
    inner->addWidget(m_pSeparator);
    main->addLayout(inner);

    m_pSubtitle = new CCropSubtitleControls(this);
    connect(m_pSubtitle, &CCropSubtitleControls::SigUpdate, this, &CCropWindow::OnUpdate);
    main->addWidget(m_pSubtitle);

    m_pBottom = new CCropBottomControls(this);
    main->addWidget(m_pBottom);

    // Creation mode resets the record and controls but returns before any image is queried.
    Reset(true, true);
}

CCropWindow::~CCropWindow() = default;

// Empties the selection so the next image rect set on the label starts again from the initial,
// aspect-fitted rectangle.
void CCropWindow::ResetSelection()
{
    m_pLabel->Selection()->Reset();
    m_pLabel->ClearImageRect();
}

// resetData clears the record, selection, subtitle and top bar in that order. The subtitle and top
// bar read the record that was just reset.
void CCropWindow::Reset(bool resetData, bool creation)
{
    LogPrintf("CCropWindow::Reset() - Window mode: %d - Reset data: %d - Creation: %d\n", m_iMode, resetData ? 1 : 0,
              creation ? 1 : 0);
    if (resetData) {
        m_CropData.Reset();
        ResetSelection();
        m_pSubtitle->Reset();
        m_pTop->ResetControls();
    }
    if (creation) return;
    int w = 0, h = 0;
    MainWindowServices* main = MainWindowServices::instance();
    // Without services or an image, w and h are 0. The ratio then falls back to 1:1 and the
    // selection stays disabled.
    const unsigned short* image = main ? main->getDisplayImage(&w, &h) : nullptr;
    if (!image) w = h = 0;
    // The image's own ratio is that of the full-size image the cut is made on: the display image is a
    // rounded reduction of it, and its ratio would make the cut of an untouched selection a pixel short.
    int fullWidth = 0, fullHeight = 0;
    // The services are asked for the pixel size of a default record marked as used. When both
    // sizes are positive they give the image's own ratio, and otherwise the display image's size
    // is used.
    if (main && w > 0 && h > 0) {
        SCropData whole;
        whole.bCropUsed = true;
        main->calcCropRectForImage(whole, &fullWidth, &fullHeight);
    }
    const int rw = fullWidth > 0 && fullHeight > 0 ? fullWidth : w;
    const int rh = fullWidth > 0 && fullHeight > 0 ? fullHeight : h;
    // The ratio is normalized so the smaller side is 1. For example, 6000x4000 gives 1.5:1 and
    // 4000x6000 gives 1:1.5.
    if (rw > 0 && rh > 0) {
        const float r = static_cast<float>(rw) / static_cast<float>(rh);
        m_CropData.aspectRatio.fOriginalWidth = r >= 1.0f ? r : 1.0f;
        m_CropData.aspectRatio.fOriginalHeight = r >= 1.0f ? 1.0f : 1.0f / r;
    } else {
        m_CropData.aspectRatio.fOriginalWidth = 1.0f;
        m_CropData.aspectRatio.fOriginalHeight = 1.0f;
    }
    // 24u + 8 is twice the selection's MinEdge. With u = 4, both sides of the display image need
    // at least 104 pixels before the selection is enabled.
    const int least = 24 * m_iUnit + 8;
    m_pLabel->Selection()->m_bEnabled = w >= least && h >= least;
    m_pTop->SetUpAspectRatios();
}

// Copies the crop and helper settings of the record. The subtitle fields are copied only in mode
// 0, so a mode 1 result keeps SCropData's defaults for them.
SCropData CCropWindow::GetCropData(const SCropData& source) const
{
    SCropData out;
    out.bCropUsed = source.bCropUsed;
    out.rectCrop = source.rectCrop;
    out.fAspect = source.fAspect;
    out.fHelperValue = source.fHelperValue;
    out.bCenterMark = source.bCenterMark;
    out.bCenterCrop = source.bCenterCrop;
    out.bHelperFlipX = source.bHelperFlipX;
    out.bHelperFlipY = source.bHelperFlipY;
    out.iHelperType = source.iHelperType;
    out.aspectRatio = source.aspectRatio;
    if (m_iMode == 0) {
        out.bTextBottom = source.bTextBottom;
        out.bTextBackground = source.bTextBackground;
        out.iTextSize = source.iTextSize;
        out.strText = source.strText;
        out.strFont = source.strFont;
    }
    return out;
}

// result stays at its default unless the dialog is accepted. The label's crop is written into
// m_CropData on every return, so the next showEvent restores it.
SCropResult CCropWindow::Show(int mode)
{
    SCropResult result;
    m_iMode = mode;
    if (mode == 0) setWindowTitle(tr("Crop Window Title"));
    else if (mode == 1) setWindowTitle(tr("Crop Window Exposure Series Title"));
    else setWindowTitle(QStringLiteral("___UNKNOWN___"));
    m_pBottom->SetMode(mode);
    m_pSubtitle->setVisible(mode == 0);
    m_pSeparator->setVisible(mode == 0);
    if (!m_pLabel) return result;

    LogPrintf("CCropWindow::Show(): %d Aspect presets found.\n", CAspectRatio::kPresetCount);
    // The application-wide filter is active only while the dialog runs, and it is removed before
    // returning.
    qApp->installEventFilter(this);
    const EResult how = GUI::CDialog::Show();
    if (!m_pLabel->Selection()->IsImageRectEmpty() && m_pLabel->IsCropUsed()) {
        LogPrintf("CCropWindow::Show() -> Crop is used...\n");
        m_CropData.bCropUsed = true;
        m_CropData.rectCrop = m_pLabel->Selection()->GetNormalizedSelection();
    } else {
        // No crop in the label: a crop kept from an earlier showing must not come back with this answer.
        m_CropData.bCropUsed = false;
        m_CropData.rectCrop.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (how == eACCEPTED) {
        result.bCancelled = false;
        result.cropData = GetCropData(m_CropData);
    }
    qApp->removeEventFilter(this);
    return result;
}

// Swallows every Return and Enter key press in the application while installed, so no widget
// receives them, including a default button that would accept the dialog.
bool CCropWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CCropWindow::showEvent(QShowEvent* event)
{
    // Reset(false, false) runs first so the image's own ratio and the enabled flag are current
    // before the controls and the aspect list use them.
    setFocus(Qt::OtherFocusReason);
    Reset(false, false);
    m_pTop->UpdateControls(m_CropData);
    // The stored selection is restored after UpdateControls, because UpdateControls ends with
    // OnAspectReset and drops the selection.
    m_pLabel->Selection()->SetNormalizedSelection(m_CropData.rectCrop);
    if (m_iMode == 0) m_pSubtitle->UpdateControls(m_CropData);
    m_pTop->SetUpAspectRatios();
    Update(3);
    GUI::CDialog::showEvent(event);
}

void CCropWindow::hideEvent(QHideEvent* event)
{
    // Dropping the pixmap releases the preview image while the window is hidden.
    m_pLabel->setPixmap(QPixmap());
    GUI::CDialog::hideEvent(event);
}

void CCropWindow::OnUpdate(quint32 flags)
{
    Update(flags);
}

// Renders only while the window is visible. Bit 1 refreshes the top bar state and the bottom
// buttons, and bit 2 also lets UpdateControlsState move focus off the value boxes. The status size
// is refreshed for every flag value.
void CCropWindow::Update(quint32 flags)
{
    MainWindowServices* main = MainWindowServices::instance();
    int w = 0, h = 0;
    const unsigned short* image =
        testAttribute(Qt::WA_WState_Visible) && main ? main->getDisplayImage(&w, &h) : nullptr;
    if (image) {
        // The preview is 4u smaller than the label in each direction.
        const int bw = m_pLabel->width() - 4 * m_iUnit;
        const int bh = m_pLabel->height() - 4 * m_iUnit;
        // A label not laid out yet has no room: keep the old pixmap and leave the image rect empty.
        if (bw > 0 && bh > 0) m_Preview.tCreate(static_cast<quint32>(bw) * static_cast<quint32>(bh));
        if (bw > 0 && bh > 0 && m_Preview.Data()) {
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The first render covers the full normalized image 0,0 to 1,1 and returns where the
            // image lies in the preview. That area becomes the label's image rect before the
            // handles are recomputed.
            if (MP_UI_RenderCropView(bw, bh, m_Preview.Data(), w, h, image, 0, 0, 1, 1, &x0, &y0, &x1, &y1)) {
                Helper::CRangedRect<float> fit;
                fit.SetRanges(0.0f, 1.0f, 0.0f, 1.0f);
                fit.SetValues(x0, y0, x1, y1);
                m_pLabel->SetImageArea(fit);
                m_pLabel->Selection()->UpdateHandleRects();
                // The second render uses the selection's normalized rectangle, read after the
                // image area is set, and asks for no area back.
                const Helper::CRangedRect<float> n = m_pLabel->Selection()->GetNormalizedSelection();
                if (MP_UI_RenderCropView(bw, bh, m_Preview.Data(), w, h, image, n.Left(), n.Top(), n.Right(),
                                         n.Bottom(), nullptr, nullptr, nullptr, nullptr)) {
                    // The QImage wraps the preview buffer with 4 bytes per pixel per row and does
                    // not own the buffer.
                    const QImage wrapped(reinterpret_cast<const uchar*>(m_Preview.Data()), bw, bh, 4 * bw,
                                         QImage::Format_ARGB32);
                    m_pLabel->setPixmap(main->CreatePixmapThreadSafe(wrapped));
                    repaint();
                }
            }
        }
    }
    if (flags & 1u) {
        m_pTop->UpdateControlsState((flags & 2u) != 0);
        m_pBottom->UpdateButtonStates();
    }
    UpdateStatusSize();
}

// Skips when the image rect is empty, or when the selection has left its initial rectangle without
// counting as a used crop. Otherwise it asks the services for the pixel size of the current
// selection on a copy of the record, for example showing "1536 x 864  Pixel".
void CCropWindow::UpdateStatusSize()
{
    if (m_pLabel->Selection()->IsImageRectEmpty()) return;
    if (!m_pLabel->Selection()->IsInitialSelection() && !m_pLabel->IsCropUsed()) return;
    SCropData d = GetCropData(m_CropData);
    d.bCropUsed = true;
    d.rectCrop = m_pLabel->Selection()->GetNormalizedSelection();
    int w = 0, h = 0;
    if (MainWindowServices* main = MainWindowServices::instance()) main->calcCropRectForImage(d, &w, &h);
    m_pStatus->setText(tr("%1 x %2  Pixel").arg(w).arg(h));
}

void CCropWindow::OnResetClicked()
{
    Reset(true, false);
    Update(3);
}

void CCropWindow::OnAccept()
{
    accept();
}

void CCropWindow::OnReject()
{
    reject();
}

void CCropWindow::SetAspect(int ratio)
{
    LogPrintf("CCropWindow::SetAspect(): %d\n", ratio);
    CAspectRatio& r = m_CropData.aspectRatio;
    r.SetRatio(static_cast<CAspectRatio::ERatios>(ratio));
    // fAspect is width over height, for example 16:9 gives about 1.778. Free or non-positive sides
    // give -1.
    m_CropData.fAspect = r.eRatio != CAspectRatio::eFREE && r.fWidth > 0 && r.fHeight > 0 ? r.fWidth / r.fHeight : -1.0f;
    // The selection is dropped so it is fitted again to the new aspect when the label next sets
    // its image rect.
    ResetSelection();
    Update(3);
}

void CCropWindow::SetAspect(float a, float b)
{
    LogPrintf("CCropWindow::SetAspect(): %s / %s\n", qPrintable(QString::number(a)), qPrintable(QString::number(b)));
    // The clamp below keeps a NaN: a non-finite number leaves the ratio as it was.
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    CAspectRatio& r = m_CropData.aspectRatio;
    // Both sides are clamped into the presets' value range before fAspect is recomputed from them.
    r.fWidth = Helper::Clamp(a, CAspectRatio::kMinValue, CAspectRatio::kMaxValue);
    r.fHeight = Helper::Clamp(b, CAspectRatio::kMinValue, CAspectRatio::kMaxValue);
    m_CropData.fAspect = r.eRatio != CAspectRatio::eFREE && r.fWidth > 0 && r.fHeight > 0 ? r.fWidth / r.fHeight : -1.0f;
    ResetSelection();
    // Only flag 1 is used, without the focus flag, so the value box being typed in keeps its
    // focus.
    Update(1);
}

// Paints only the subtitle part of a record over the whole paint device. A null painter, a painter
// without a device or an empty device paints nothing.
void CCropWindow::PaintResult(QPainter* painter, const SCropData& record)
{
    if (!painter || !painter->device()) return;
    const int w = painter->device()->width(), h = painter->device()->height();
    if (w <= 0 || h <= 0) return;
    Helper::CRangedRect<int> rect;
    rect.SetRanges(0, w, 0, h);
    rect.SetValues(0, 0, w, h);
    CCropLabel::PaintSubtitle(painter, rect, record, false);
}

void CCropWindow::InitShortcuts(CShortcutManager* manager)
{
    // Shortcuts are created by the label, with this window as their parent widget.
    if (m_pLabel) m_pLabel->CreateShortcuts(this, manager);
}
