// The parameter panels of the post-processing dock: building one panel per catalogue operator, storing a
// panel edit into the selected chain operator, loading an operator into its panel, the real-time playback
// of a slider, the texture buttons and the geometry buttons with the geometry clipboard.

#include "post_processing_dock.h"

#include "blend_modes.h"
#include "gradient_presets.h"
#include "position_picker.h"
#include "post_processing.h"
#include "stack_list_widget.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/spin_boxes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Translation context for all texts taken from operator definitions (names, labels, tooltips and
// groove styles), separate from the dock's own tr() context.
const char* const kDefinitionContext = "PPOperators.xml";
constexpr int kAutomaticStep = 5;   // the slider then picks a step that fits its range
// Pixel width of every blend mode combo; the reason is given where the combo is built.
constexpr int kBlendComboWidth = 130;

// Converts to UTF-8 because translate takes the source text as a char pointer.
QString Translated(const QString& text)
{
    return QCoreApplication::translate(kDefinitionContext, text.toUtf8().constData());
}

QString Wrapped(const QString& translated)
{
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

// A single static clock shared by every dock, replaced through SetPlaybackClock. ClockNow and
// ClockElapsedMs fall back to the MP timestamp functions for any member left empty, so either one
// can be replaced alone.
SPlaybackClock& PlaybackClock()
{
    static SPlaybackClock clock;
    return clock;
}

double ClockNow()
{
    const SPlaybackClock& clock = PlaybackClock();
    return clock.now ? clock.now() : MP_GetTimestamp();
}

double ClockElapsedMs(double start)
{
    const SPlaybackClock& clock = PlaybackClock();
    return clock.elapsedMs ? clock.elapsedMs(start) : MP_GetElapsedMs(start);
}

// How many leading values decide whether a picker's table counts as changed.
int DecidingValues(int kind)
{
    // For example, a line compares its two points' four coordinates, a curve compares six points
    // as twelve values, and a colour compares five values, which reach up to the three colour
    // components at positions 2 to 4. Kinds that return 0 never count as changed here.
    switch (kind) {
    case ePOS: return 2;
    case eLINE: return 4;
    case eSPLINE: return 12;
    case eCOLOR: return 5;
    case eGEO: return PP_PARAM_VALUES;
    default: return 0;
    }
}

// What keeps a definition element from being shown: an attribute its control needs that is missing or no
// finite number, or a slider range whose min lies above its max. Empty when the element is sound.
QString ElementFault(const SParameterElement& element)
{
    // Each row lists the attributes a kind needs; nullptr ends a shorter list. Combos and geometry
    // have no row, so their attributes are never checked.
    static const struct { EParamType kind; const char* attributes[4]; } kNeeded[] = {
        {eSLIDER, {"min", "max", "default", nullptr}}, {ePOS, {"x", "y", nullptr, nullptr}},
        {eLINE, {"x1", "y1", "x2", "y2"}},              {eSPLINE, {"category", "default", nullptr, nullptr}},
        {eCOLOR, {"r", "g", "b", nullptr}}};
    for (const auto& needed : kNeeded) {
        if (needed.kind != element.eKind)
            continue;
        for (const char* name : needed.attributes) {
            if (!name)
                break;
            bool ok = false;
            const float v = element.Text(QString::fromLatin1(name)).trimmed().toFloat(&ok);
            if (!ok || !std::isfinite(v))
                return QStringLiteral("\"%1\" missing or no number").arg(QString::fromLatin1(name));
        }
    }
    // Compared as integers. For example, min "10" and max "5" fault the element.
    if (element.eKind == eSLIDER && element.Int(QStringLiteral("min")) > element.Int(QStringLiteral("max")))
        return QStringLiteral("min above max");
    return QString();
}

// Used only to name a faulty element in the construction log.
const char* KindTag(int kind)
{
    switch (kind) {
    case eSLIDER: return "slider";
    case ePOS: return "position";
    case eLINE: return "line";
    case eSPLINE: return "spline";
    case eCOLOR: return "color";
    case eCOMBO: return "combo";
    case eGEO: return "geometry";
    default: return "element";
    }
}

// Linear search by pointer identity. The template lets a sender() QObject pointer be compared with
// the stored QWidget pointers. Callers treat -1 as "not in this list" and try the next one.
template <class T>
int IndexIn(const QList<QWidget*>& list, T* widget)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == widget)
            return i;
    return -1;
}

}  // namespace

void HDRPostProcessingDockWidget::SetPlaybackClock(const SPlaybackClock& clock)
{
    // Replaces the clock for every dock at once, because it is a single static.
    PlaybackClock() = clock;
}

// ---- Building ----

HDRPositionPicker* HDRPostProcessingDockWidget::MakePicker(SPanelWidgets& panel, QGroupBox* page,
                                                           const SParameterElement& element, int type, int list)
{
    // Only curves read a category; every other picker type gets 0.
    const int curveClass = type == HDRPositionPicker::Curve ? element.Int(QStringLiteral("category")) : 0;
    auto* picker = new HDRPositionPicker(type, Translated(element.Text(QStringLiteral("name"))), page, curveClass);
    picker->setFixedWidth(230);
    const QString tip = element.Text(QStringLiteral("tooltip"));
    if (!tip.isEmpty())
        picker->setToolTip(Wrapped(Translated(tip)));
    // The position in the list becomes the picker's ordinal within its kind, and parameterIndex
    // maps that ordinal back to the definition.
    panel.lists[size_t(list)].append(picker);
    connect(picker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
    return picker;
}

// Builds a button and slider row. A texture slider stays hidden and shows only its tall select
// button. The button, the slider and the radius flag are appended in the same order, so a button's
// ordinal finds its slider and its radius flag. The page's layout must already be the QVBoxLayout
// that BuildPanel creates.
QWidget* HDRPostProcessingDockWidget::MakeSliderRow(SPanelWidgets& panel, QGroupBox* page,
                                                    const SParameterElement& element, bool shown)
{
    auto* row = new QHBoxLayout();
    auto* button = new QPushButton(page);
    // The engine's texture slots were marked with the catalogue, before any panel exists.
    const bool texture = element.HasTextureRange();
    if (texture) {
        button->setIcon(QIcon::fromTheme(QStringLiteral("TextureSelect")));
        button->setFixedHeight(51);
        button->setToolTip(Wrapped(tr("Tooltip SliderButton Texture Select")));
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::textureButtonPressed);
    } else {
        button->setIcon(QIcon::fromTheme(QStringLiteral("Play")));
        button->setFixedSize(14, 18);
        button->setToolTip(Wrapped(tr("Tooltip SliderButton Realtime Preview")));
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::sliderButtonPressed);
    }
    row->addWidget(button);
    const QString style = element.Text(QStringLiteral("style"));
    // A one-character style (the resource writes " ") means no groove gradient.
    const QString stops = style.size() > 1 ? Translated(style) : QStringLiteral(" ");
    int grating = element.Int(QStringLiteral("grating"));
    // A grating of 0 or below would be meaningless, so it falls back to 1.
    if (grating <= 0)
        grating = 1;
    auto* slider = new HDRSlider(page, Translated(element.Text(QStringLiteral("name"))),
                                 Translated(element.Text(QStringLiteral("low"))),
                                 Translated(element.Text(QStringLiteral("high"))), element.Text(QStringLiteral("unit")),
                                 element.Int(QStringLiteral("min")), element.Int(QStringLiteral("max")), kAutomaticStep, grating,
                                 false, stops, false);
    slider->setFixedWidth(212);
    const QString tip = element.Text(QStringLiteral("tooltip"));
    if (!tip.isEmpty())
        slider->setToolTip(Wrapped(Translated(tip)));
    const float def = element.Number(QStringLiteral("default"));
    slider->SetValueRel(def);
    slider->SetDefaultValueRel(def);
    slider->m_bIsRadius = element.Text(QStringLiteral("isradius")) == QLatin1String("1");
    connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
    row->addWidget(slider);
    if (texture)
        slider->hide();
    if (!shown) {
        button->hide();
        slider->hide();
    }
    panel.lists[SPanelWidgets::eSliderButtons].append(button);
    panel.lists[SPanelWidgets::eSliders].append(slider);
    panel.radiusSliders.append(slider->m_bIsRadius);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return slider;
}

bool HDRPostProcessingDockWidget::IsPanelBuilt(int entry) const
{
    return entry >= 0 && entry < int(m_Panels.size()) && m_Panels[size_t(entry)].pPage;
}

// Builds the panel on first use. m_bBuildingPanel tells parameterValueChanged to ignore reports
// from controls while they are created. The entry must be a valid catalogue index; there is no
// bounds check here.
SPanelWidgets& HDRPostProcessingDockWidget::EnsurePanel(int entry)
{
    SPanelWidgets& panel = m_Panels[size_t(entry)];
    if (!panel.pPage) {
        m_bBuildingPanel = true;
        BuildPanel(entry, m_pCatalogue->Definitions()[size_t(entry)], m_CatalogueOperators[size_t(entry)].sName,
                   nullptr);
        m_bBuildingPanel = false;
    }
    return panel;
}

const SPanelWidgets& HDRPostProcessingDockWidget::Panel(int entry)
{
    return EnsurePanel(entry);
}

const std::vector<SPanelWidgets>& HDRPostProcessingDockWidget::Panels()
{
    // Building every panel up front makes each page exist before the whole vector is handed out.
    for (int entry = 0; entry < int(m_Panels.size()); ++entry)
        EnsurePanel(entry);
    return m_Panels;
}

// kindUs may be null. When given, it is indexed by EParamType and accumulates the build time of
// each kind.
void HDRPostProcessingDockWidget::BuildPanel(int entry, const SOperatorDefinition& def, const QString& name,
                                             qint64* kindUs)
{
    QElapsedTimer timer;
    timer.start();
    // Time spent on the rows of one kind, for the construction log.
    auto account = [&timer, kindUs](EParamType kind) {
        if (kindUs)
            kindUs[kind] += TakeMicroseconds(timer);
    };
    // The page takes the place of the entry's placeholder, so page index and catalogue index stay equal.
    auto* page = new QGroupBox(name, this);
    if (QWidget* placeholder = m_pParameterPages->widget(entry)) {
        // Remembering the current index keeps the same page showing after the placeholder is
        // swapped out.
        const bool current = m_pParameterPages->currentIndex() == entry;
        m_pParameterPages->insertWidget(entry, page);
        m_pParameterPages->removeWidget(placeholder);
        delete placeholder;
        if (current)
            m_pParameterPages->setCurrentIndex(entry);
    } else {
        m_pParameterPages->insertWidget(entry, page);
    }
    SPanelWidgets panel;
    panel.pPage = page;
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(9, 0, 10, 11);
    layout->addSpacing(5);

    // Maps each widget ordinal to its definition index. For example, parameters slider, position,
    // slider give parameterIndex[eSLIDER] = {0, 2} and parameterIndex[ePOS] = {1}.
    for (int k = 0; k < int(def.parameters.size()); ++k)
        panel.parameterIndex[size_t(def.parameters[size_t(k)].eKind)].append(k);

    // A faulty element keeps its place (the record's rows and the widget ordinals stay aligned) but is built
    // hidden; all faults of the definition go into one line.
    QStringList faults;
    for (const QString& tag : def.unknownElements)
        faults << QStringLiteral("unknown element <%1>").arg(tag);
    std::vector<bool> faulty(def.parameters.size(), false);
    {
        // One counter for each of the seven kinds, so a fault is reported with its 1-based ordinal
        // within its kind, such as "slider 2: min above max".
        int ordinal[7] = {};
        for (size_t k = 0; k < def.parameters.size(); ++k) {
            const SParameterElement& e = def.parameters[k];
            const int j = ordinal[e.eKind]++;
            const QString fault = ElementFault(e);
            if (!fault.isEmpty()) {
                faulty[k] = true;
                faults << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(KindTag(e.eKind))).arg(j + 1).arg(fault);
            }
        }
    }
    if (!faults.isEmpty())
        LogPrintf("Operator definition %s: %s: shown without them\n", def.sKernel.toUtf8().constData(),
                  faults.join(QStringLiteral(", ")).toUtf8().constData());
    // Pointer subtraction gives the element's index, so e must point into def.parameters, which
    // elementsOf guarantees.
    auto isShown = [&def, &faulty](const SParameterElement* e) {
        return e->IsShown() && !faulty[size_t(e - def.parameters.data())];
    };

    // Returns the elements of one kind in definition order. Widgets are appended in the same
    // order, which keeps list positions and parameterIndex ordinals aligned.
    auto elementsOf = [&def](EParamType kind) {
        std::vector<const SParameterElement*> out;
        for (const SParameterElement& e : def.parameters)
            if (e.eKind == kind)
                out.push_back(&e);
        return out;
    };

    bool anyVisibleRow = false;
    // Each blend element becomes a browser button, a mode combo and an opacity box. Hidden rows
    // are still appended, so the ordinals stay aligned.
    for (const SParameterElement* e : elementsOf(eCOMBO)) {
        auto* row = new QHBoxLayout();
        auto* browser = new QPushButton(page);
        browser->setFlat(true);
        browser->setCheckable(false);
        browser->setFixedSize(32, 26);
        browser->setIcon(QIcon::fromTheme(QStringLiteral("HDRBrowser")));
        browser->setToolTip(Wrapped(tr("Tooltip LayerMode Browser Button")));
        connect(browser, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked);
        row->addWidget(browser);
        auto* combo = new GUI::CComboBox(page, false);
        FillBlendModeCombo(combo);
        combo->setMaxVisibleItems(combo->count());
        // The row must fit the dock, whose view never scrolls sideways: the combo takes what the browser
        // button and the opacity box leave of a slider row's width, and its open list keeps the full names.
        combo->view()->setMinimumWidth(combo->sizeHint().width());
        combo->setFixedWidth(kBlendComboWidth);
        connect(combo, &QComboBox::currentIndexChanged, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        row->addWidget(combo);
        auto* box = new GUI::CDoubleSpinBox(page);
        box->setFixedSize(55, 22);
        box->setDecimals(0);
        box->setRange(0.0, 100.0);
        box->setSingleStep(10.0);
        box->setAccelerated(true);
        // 100 is only the start value; LoadParameters sets the operator's opacity without
        // emitting.
        box->setValue(100.0);
        box->setSuffix(QStringLiteral("%"));
        box->setContextMenuPolicy(Qt::NoContextMenu);
        // With keyboard tracking off, valueChanged fires only once a typed value is committed, not
        // on every key press.
        box->setKeyboardTracking(false);
        box->setToolTip(Wrapped(tr("Tooltip LayerEffekt SpinBox")));
        connect(box, &QDoubleSpinBox::valueChanged, this, &HDRPostProcessingDockWidget::opactiySpinBoxValueChanged);
        row->addWidget(box);
        if (!isShown(e)) {
            browser->hide();
            combo->hide();
            box->hide();
        } else {
            anyVisibleRow = true;
        }
        panel.lists[SPanelWidgets::eBlendCombos].append(combo);
        panel.lists[SPanelWidgets::eOpacityBoxes].append(box);
        layout->addLayout(row);
    }

    account(eCOMBO);
    // The geometry holder is never shown; it stores the points, and its buttons are the visible
    // part. A hidden element leaves the holder disabled and all its points zeroed.
    for (const SParameterElement* e : elementsOf(eGEO)) {
        auto* holder = MakePicker(panel, page, *e, HDRPositionPicker::GeometryStore, SPanelWidgets::eGeometryHolders);
        holder->hide();
        holder->setEnabled(isShown(e));
        for (int p = 0; p < HDRPositionPicker::kPoints; ++p)
            holder->SetPoint(0.0f, 0.0f, p);
        holder->LoadPoints(false);
        layout->addWidget(holder);
        auto* row = new QHBoxLayout();
        const struct { const char* icon; int w; Qt::Alignment align; const char* tip; int list; } buttons[] = {
            {"GeometryEdit", 52, Qt::AlignLeft, QT_TR_NOOP("Tooltip GeometryButton Select"), SPanelWidgets::eGeometryEdit},
            {"GeometryCopy", 32, Qt::AlignRight, QT_TR_NOOP("Tooltip GeometryButtonCopy Select"), SPanelWidgets::eGeometryCopy},
            {"GeometryPaste", 32, Qt::AlignLeft, QT_TR_NOOP("Tooltip GeometryButtonPaste Select"), SPanelWidgets::eGeometryPaste},
            {"GeometryPreset", 32, Qt::AlignHCenter, QT_TR_NOOP("Tooltip GeometryButtonPreset Select"), SPanelWidgets::eGradientPresets},
            {"GeometryDelete", 40, Qt::AlignRight, QT_TR_NOOP("Tooltip GeometryButtonClear Select"), SPanelWidgets::eGeometryDelete}};
        for (const auto& b : buttons) {
            auto* button = new QPushButton(page);
            button->setIcon(QIcon::fromTheme(QString::fromLatin1(b.icon)));
            button->setFixedSize(b.w, 32);
            button->setToolTip(Wrapped(tr(b.tip)));
            // Paste is usable only after a copy or a preset backup has filled the clipboard in any
            // panel.
            if (b.list == SPanelWidgets::eGeometryPaste)
                button->setEnabled(m_bGeometryClipboardFilled);
            connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::geometryButtonPressed);
            row->addWidget(button, 0, b.align | Qt::AlignVCenter);
            if (!isShown(e))
                button->hide();
            panel.lists[size_t(b.list)].append(button);
        }
        if (isShown(e))
            anyVisibleRow = true;
        layout->addLayout(row);
    }

    account(eGEO);
    for (const SParameterElement* e : elementsOf(eSLIDER))
        MakeSliderRow(panel, page, *e, isShown(e));

    account(eSLIDER);
    for (const SParameterElement* e : elementsOf(eLINE)) {
        HDRPositionPicker* picker = MakePicker(panel, page, *e, HDRPositionPicker::Line, SPanelWidgets::eLines);
        picker->SetPoint(e->Number(QStringLiteral("x1")), e->Number(QStringLiteral("y1")), 0);
        picker->SetPoint(e->Number(QStringLiteral("x2")), e->Number(QStringLiteral("y2")), 1);
        picker->LoadPoints(false);
        layout->addWidget(picker);
    }
    account(eLINE);
    for (const SParameterElement* e : elementsOf(ePOS)) {
        HDRPositionPicker* picker = MakePicker(panel, page, *e, HDRPositionPicker::Position, SPanelWidgets::ePositions);
        picker->SetMarkerStyle(e->Int(QStringLiteral("type")));
        picker->SetPoint(e->Number(QStringLiteral("x")), e->Number(QStringLiteral("y")), 0);
        picker->LoadPoints(false);
        layout->addWidget(picker);
    }
    account(ePOS);
    for (const SParameterElement* e : elementsOf(eSPLINE)) {
        HDRPositionPicker* picker = MakePicker(panel, page, *e, HDRPositionPicker::Curve, SPanelWidgets::eCurves);
        picker->SetCurvePreset(e->Int(QStringLiteral("category")), e->Int(QStringLiteral("default")));
        picker->SetCurveColour(e->Int(QStringLiteral("color")));
        layout->addWidget(picker);
    }
    account(eSPLINE);
    for (const SParameterElement* e : elementsOf(eCOLOR)) {
        HDRPositionPicker* picker = MakePicker(panel, page, *e, HDRPositionPicker::Colour, SPanelWidgets::eColours);
        picker->SetColourFromFloats(e->Number(QStringLiteral("r")), e->Number(QStringLiteral("g")),
                                    e->Number(QStringLiteral("b")));
        picker->LoadPoints(false);
        layout->addWidget(picker);
    }
    account(eCOLOR);
    // Hidden pickers are hidden and disabled.
    {
        const EParamType kinds[] = {eLINE, ePOS, eSPLINE, eCOLOR};
        const int lists[] = {SPanelWidgets::eLines, SPanelWidgets::ePositions, SPanelWidgets::eCurves,
                             SPanelWidgets::eColours};
        // The index j into each list matches elementsOf's order, because the pickers were appended
        // in that order.
        for (int k = 0; k < 4; ++k) {
            const auto elements = elementsOf(kinds[k]);
            for (size_t j = 0; j < elements.size(); ++j)
                if (!isShown(elements[j])) {
                    QWidget* w = panel.lists[size_t(lists[k])][qsizetype(j)];
                    w->hide();
                    w->setEnabled(false);
                }
        }
    }

    // controls is true whenever any slider, line, position, curve or colour element exists, even a
    // hidden one. The "no parameters" label therefore appears only when there are none of these
    // and no visible blend or geometry row.
    const bool controls = !elementsOf(eSLIDER).empty() || !elementsOf(eLINE).empty() || !elementsOf(ePOS).empty() ||
                          !elementsOf(eSPLINE).empty() || !elementsOf(eCOLOR).empty();
    if (!controls && !anyVisibleRow) {
        auto* label = new QLabel(tr("keine Parameter verfügbar"), page);
        label->setStyleSheet(QStringLiteral("font: italic"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedSize(233, 15);
        layout->addWidget(label);
        panel.pNoParameters = label;
    }
    // What binding a chain gives the pickers of the built panels: the current image's ranges and the chain.
    for (int list : {SPanelWidgets::ePositions, SPanelWidgets::eLines, SPanelWidgets::eCurves,
                     SPanelWidgets::eGeometryHolders})
        for (QWidget* w : panel.lists[size_t(list)]) {
            auto* picker = static_cast<HDRPositionPicker*>(w);
            picker->UpdateRanges();
            picker->SetPostProcessing(m_pPostProcessing);
        }
    // The panel is stored only at the end, so IsPanelBuilt stays false for this entry while it is
    // being built.
    m_Panels[size_t(entry)] = panel;
}

// ---- Storing and loading ----

bool HDRPostProcessingDockWidget::IsCurrentRowChecked() const
{
    QListWidgetItem* item = m_pStackList ? m_pStackList->currentItem() : nullptr;
    return item && item->checkState() == Qt::Checked;
}

// The stack row selects both the operator and, through RowToOperatorIndex, the catalogue panel,
// building the panel if needed. *panel is set only when an operator is returned.
SPPOperator* HDRPostProcessingDockWidget::CurrentOperator(const SPanelWidgets** panel)
{
    if (!m_pPostProcessing || !m_pStackList || m_pStackList->count() == 0)
        return nullptr;
    const int row = m_pStackList->currentRow();
    const int entry = RowToOperatorIndex(row);
    std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
    if (entry < 0 || row >= int(ops.size()))
        return nullptr;
    *panel = &EnsurePanel(entry);
    return &ops[size_t(row)];
}

// Checks the parameter's index and kind before writing. The values are always copied, even when
// they do not count as changed. For example, a slider stored at 0.5000 and set to 0.50015 differs
// by less than 0.0002, so the new value is stored but *changed is false. count must not exceed the
// stored parameter's capacity.
bool HDRPostProcessingDockWidget::StoreParameter(SPPOperator& op, int index, int kind, const float* values, int count,
                                                 bool* changed)
{
    if (index < 0 || index >= op.ParameterCount() || op.parameters[size_t(index)].eType != kind) {
        // An operator from an older file or built by code need not match its panel: never write past it.
        LogPrintf("%s: no parameter %d of kind %d\n", op.sKernel.toUtf8().constData(), index, kind);
        return false;
    }
    float* stored = op.parameters[size_t(index)].pfValues;
    bool differs = false;
    if (kind == eSLIDER) {
        differs = std::fabs(values[0] - stored[0]) >= 0.0002f;
    } else if (kind == eCOMBO) {
        // The blend mode id and the opacity are compared with their own thresholds.
        differs = std::fabs(values[0] - stored[0]) >= 0.002f || std::fabs(values[1] - stored[1]) >= 0.001f;
    } else {
        const int deciding = DecidingValues(kind);
        for (int i = 0; i < deciding && !differs; ++i)
            differs = values[i] != stored[i];
    }
    std::memcpy(stored, values, size_t(count) * sizeof(float));
    *changed = differs;
    return true;
}

// Finds which widget reported by looking it up in each widget list, collects that widget's values,
// and stores them through StoreParameter. The chain is marked changed only when the row is checked
// and the value really differs. The recalculation runs only for a checked row, and is deferred
// while a calculation is running.
void HDRPostProcessingDockWidget::parameterValueChanged()
{
    // A control that reports while its panel is being built reports its default, not a user's edit: the
    // record keeps its values, which the panel shows once built.
    if (m_bBuildingPanel)
        return;
    const SPanelWidgets* panel = nullptr;
    SPPOperator* op = CurrentOperator(&panel);
    if (!op)
        return;
    QObject* from = sender();
    float values[PP_PARAM_VALUES] = {};
    int kind = -1, ordinal = -1, count = PP_PARAM_VALUES;
    bool blendRow = false;
    const struct { int list; EParamType kind; } pickers[] = {
        {SPanelWidgets::ePositions, ePOS}, {SPanelWidgets::eLines, eLINE}, {SPanelWidgets::eCurves, eSPLINE},
        {SPanelWidgets::eColours, eCOLOR}, {SPanelWidgets::eGeometryHolders, eGEO}};
    if ((ordinal = IndexIn(panel->lists[SPanelWidgets::eSliders], from)) >= 0) {
        kind = eSLIDER;
        values[0] = static_cast<HDRSlider*>(panel->lists[SPanelWidgets::eSliders][ordinal])->GetValueRel();
        count = 1;
    } else if ((ordinal = IndexIn(panel->lists[SPanelWidgets::eBlendCombos], from)) >= 0 ||
               (ordinal = IndexIn(panel->lists[SPanelWidgets::eOpacityBoxes], from)) >= 0) {
        kind = eCOMBO;
        auto* combo = static_cast<QComboBox*>(panel->lists[SPanelWidgets::eBlendCombos][ordinal]);
        auto* box = static_cast<QDoubleSpinBox*>(panel->lists[SPanelWidgets::eOpacityBoxes][ordinal]);
        // The combo's item data holds the blend mode id; the item position is not stored.
        values[0] = float(combo->currentData().toInt());
        values[1] = float(box->value());
        count = 2;
        blendRow = true;
    } else {
        for (const auto& p : pickers) {
            if ((ordinal = IndexIn(panel->lists[size_t(p.list)], from)) >= 0) {
                kind = p.kind;
                // Picker tables fill up to PP_PARAM_VALUES values, and count stays at that full
                // size.
                static_cast<HDRPositionPicker*>(panel->lists[size_t(p.list)][ordinal])->CopyCurrentTable(values);
                break;
            }
        }
    }
    // Ignores a sender found in no list and any widget whose ordinal has no definition index.
    if (kind < 0 || ordinal < 0 || ordinal >= panel->parameterIndex[size_t(kind)].size())
        return;
    bool changed = false;
    if (!StoreParameter(*op, panel->parameterIndex[size_t(kind)][ordinal], kind, values, count, &changed))
        return;
    const bool checked = IsCurrentRowChecked();
    if (changed && checked)
        m_pPostProcessing->SetChanged(true);
    // A blend row edit also refreshes the stack list items.
    if (blendRow)
        UpdateStackItemStates();
    if (checked) {
        if (MP_UI_GetCalculationRunning() == 1)
            RequestRecalculationAfterCalculation();
        else
            RecalculateChain();
    }
}

// Polls every 10 ms until no calculation is running, then recalculates once and deletes its timer.
// The flag merges any further requests made while waiting into that one recalculation.
void HDRPostProcessingDockWidget::RequestRecalculationAfterCalculation()
{
    // No calculation starts inside another: ask again once the running one has ended.
    if (m_bRecalculationQueued)
        return;
    m_bRecalculationQueued = true;
    auto* timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        if (MP_UI_GetCalculationRunning() == 1)
            return;
        timer->stop();
        timer->deleteLater();
        m_bRecalculationQueued = false;
        RecalculateChain();
    });
    timer->start();
}

void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged()
{
    // Stored at once even while a calculation runs, so the box never shows a value the operator lacks;
    // parameterValueChanged defers only the recalculation.
    parameterValueChanged();
}

// Walks the operator's parameters with a counter for each kind, so the j-th parameter of a kind
// goes to the j-th widget of that kind. Unknown kinds and parameters with no matching widget are
// skipped.
void HDRPostProcessingDockWidget::LoadParameters(const SPPOperator& op, const SPanelWidgets& panel)
{
    int ordinal[7] = {};
    for (const SPPParameter& p : op.parameters) {
        const int kind = p.eType;
        if (kind < 0 || kind > 6)
            continue;
        const int j = ordinal[kind]++;
        const float* v = p.pfValues;
        auto widgetOf = [&panel, j](int list) -> QWidget* {
            const QList<QWidget*>& l = panel.lists[size_t(list)];
            return j < l.size() ? l[j] : nullptr;
        };
        switch (kind) {
        case eSLIDER:
            if (auto* s = static_cast<HDRSlider*>(widgetOf(SPanelWidgets::eSliders)))
                s->InitValueRel(v[0]);
            break;
        case ePOS:
            if (auto* w = static_cast<HDRPositionPicker*>(widgetOf(SPanelWidgets::ePositions))) {
                w->SetPosition(v[0], v[1], 0);
                w->UpdatePreview();
            }
            break;
        case eLINE:
            if (auto* w = static_cast<HDRPositionPicker*>(widgetOf(SPanelWidgets::eLines))) {
                w->SetPosition(v[0], v[1], 0);
                w->SetPosition(v[2], v[3], 1);
                w->UpdatePreview();
            }
            break;
        case eSPLINE:
            if (auto* w = static_cast<HDRPositionPicker*>(widgetOf(SPanelWidgets::eCurves))) {
                // A curve holds six points as interleaved x, y pairs.
                for (int k = 0; k < 6; ++k)
                    w->SetPosition(v[2 * k], v[2 * k + 1], k);
                w->UpdatePreview();
                w->SyncFromOperator();
            }
            break;
        case eCOLOR:
            if (auto* w = static_cast<HDRPositionPicker*>(widgetOf(SPanelWidgets::eColours))) {
                // The colour components sit at positions 2 to 4, after the picker's two leading
                // values.
                w->SetColour(v[2], v[3], v[4]);
                w->UpdatePreview();
            }
            break;
        case eCOMBO:
            if (auto* combo = static_cast<QComboBox*>(widgetOf(SPanelWidgets::eBlendCombos))) {
                // Signals are blocked so that loading does not run parameterValueChanged and write
                // the values straight back.
                const bool blocked = combo->blockSignals(true);
                const int method = int(v[0]);
                int i = 0;
                combo->setCurrentIndex(0);
                // Steps forward until an item's data equals the stored mode. If no item matches,
                // it stops on the last item. For example, with four items and an unknown mode,
                // index 3 ends up selected.
                while (i < combo->count() - 1 && !(combo->itemData(i).isValid() && combo->itemData(i).toInt() == method))
                    combo->setCurrentIndex(++i);
                combo->blockSignals(blocked);
                auto* box = static_cast<QDoubleSpinBox*>(widgetOf(SPanelWidgets::eOpacityBoxes));
                const bool boxBlocked = box->blockSignals(true);
                box->setValue(double(v[1]));
                box->blockSignals(boxBlocked);
            }
            break;
        case eGEO:
            if (auto* w = static_cast<HDRPositionPicker*>(widgetOf(SPanelWidgets::eGeometryHolders))) {
                // Geometry is stored as PP_GEO_SETS sets of eight floats, one after another.
                for (int r = 0; r < PP_GEO_SETS; ++r) {
                    const float* s = v + 8 * r;
                    w->SetPoints(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], r);
                }
                w->UpdatePreview();
            }
            break;
        }
    }
}

void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // A negative row sent by the stack list itself is ignored.
    if (row < 0 && sender() == m_pStackList)
        return;
    bool radius = false;
    if (m_pStackList && m_pStackList->count() > 0 && row >= 0 && row < m_pStackList->count()) {
        const int entry = RowToOperatorIndex(row);
        // The row is set with signals blocked so the stack list does not report the same selection
        // again.
        const bool blocked = m_pStackList->blockSignals(true);
        m_pStackList->setCurrentRow(row);
        m_pStackList->blockSignals(blocked);
        if (entry >= 0) {
            const SPanelWidgets& panel = EnsurePanel(entry);
            m_pParameterPages->setCurrentIndex(entry);
            ShowPagesWhileRows();
            // The radius button is enabled when any slider of the selected panel is a radius
            // slider. Otherwise the slider highlight is reset to 0.
            for (bool r : panel.radiusSliders)
                radius = radius || r;
            if (m_pPostProcessing && row < m_pPostProcessing->GetOperatorCount())
                LoadParameters(m_pPostProcessing->Operators()[size_t(row)], panel);
        } else {
            // An operator the catalogue does not hold has no panel.
            m_pParameterPages->hide();
        }
    } else if (m_pStackList && m_pStackList->count() == 0) {
        ShowPagesWhileRows();
    }
    RebuildCheckStates();
    ContentWidget()->adjustSize();
    if (m_pRadiusButton)
        m_pRadiusButton->setEnabled(radius);
    if (!radius)
        MP_UI_SetSliderHighlight(0.0f);
    // Pending events are handled before the main window repaints the preview.
    QCoreApplication::processEvents();
    if (MainWindowServices* main = MainWindowServices::instance())
        main->repaintImagePreview();
}

// ---- Real-time playback ----

void HDRPostProcessingDockWidget::MarkProjectModified()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    main->enableSaveProjectAction();
    // Deselecting the timeline and updating the title happen only once the recalculation count is
    // above two.
    if (main->countRecalculation() > 2) {
        main->timelineDeselectAll();
        main->updateWindowTitle();
    }
}

// Sweeps one slider as real-time playback. It checks that the button's parameter is a slider,
// switches to preview mode if needed (asking first in every case), and lowers the loop step
// multiplier and raises the kernel exponent to at least 3.5. Every exit path restores both engine
// settings and clears the dragging flag.
void HDRPostProcessingDockWidget::sliderButtonPressed()
{
    const SPanelWidgets* panel = nullptr;
    SPPOperator* op = CurrentOperator(&panel);
    if (!op)
        return;
    const int ordinal = IndexIn(panel->lists[SPanelWidgets::eSliderButtons], sender());
    if (ordinal < 0 || ordinal >= panel->parameterIndex[eSLIDER].size())
        return;
    const int index = panel->parameterIndex[eSLIDER][ordinal];
    if (index >= op->ParameterCount() || op->parameters[size_t(index)].eType != eSLIDER) {
        LogPrintf("%s: no parameter %d of kind %d\n", op->sKernel.toUtf8().constData(), index, int(eSLIDER));
        return;
    }
    auto* slider = static_cast<HDRSlider*>(panel->lists[SPanelWidgets::eSliders][ordinal]);
    MainWindowServices* main = MainWindowServices::instance();
    if (!RuntimeState::IsPreviewMode()) {
        if (!AskQuestion(QT_TR_NOOP("Titel Echtzeit-Wiedergabe"), tr("Message Echtzeit-Wiedergabe nur im Preview Mode"),
                         true))
            return;
        if (main)
            main->togglePreviewModeButton();
    }
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iAnimModeUsed"), 1);
    const float multiplier = MP_UI_GetLoopstepMultiplier();
    const float exponent = MP_UI_GetKernelExponent();
    MP_UI_SetLoopstepMultiplier(0.45f);
    if (exponent < 3.5f)
        MP_UI_SetKernelExponent(3.5f);
    MarkProjectModified();
    QCoreApplication::processEvents();
    MP_UI_SetSliderDragging(1);
    MP_UI_SetEscapePressed(0);

    // What the sweep edits; any change of these ends it.
    CPostProcessing* chain = m_pPostProcessing;
    const int row = m_pStackList->currentRow();
    QListWidgetItem* item = m_pStackList->currentItem();
    const quint64 generation = m_uiStackGeneration;
    const quint32 hash = op->uiKernelHash;
    // Checks that the chain, the stack generation, the row and item, the kernel hash and the
    // parameter's kind are unchanged; any difference ends the sweep.
    auto stillThere = [&]() -> SPPOperator* {
        if (m_pPostProcessing != chain || !chain || m_uiStackGeneration != generation ||
            m_pStackList->currentRow() != row || m_pStackList->currentItem() != item ||
            row >= chain->GetOperatorCount())
            return nullptr;
        SPPOperator& current = chain->Operators()[size_t(row)];
        if (current.uiKernelHash != hash || index >= current.ParameterCount() ||
            current.parameters[size_t(index)].eType != eSLIDER)
            return nullptr;
        return &current;
    };

    const float start = slider->GetValueRel();
    float v = start;
    double budget = 0.0;
    constexpr int kSteps = 1500;
    bool escape = false;
    // Each step advances v by 1/750, so 1500 steps cover 2.0. The slider's value follows a
    // triangle that returns to the start: a start of 0.3 rises to 1, falls to 0, and climbs back
    // to 0.3.
    for (int step = 0; step < kSteps; ++step) {
        QCoreApplication::processEvents();
        if (!stillThere()) {
            MP_UI_SetLoopstepMultiplier(multiplier);
            MP_UI_SetKernelExponent(exponent);
            MP_UI_SetSliderDragging(0);
            return;
        }
        // Escape or a release of the slider jumps to the last step. Only Escape keeps the current
        // value instead of restoring the start.
        if (MP_UI_GetEscapePressed() != 0 || MP_UI_GetSliderDragging() == 0) {
            escape = MP_UI_GetEscapePressed() != 0;
            step = kSteps - 1;
        }
        v += 1.0f / 750.0f;
        if (v <= 1.0f)
            slider->SetValueRel(v);
        else if (v <= 2.0f)
            slider->SetValueRel(2.0f - v);
        else if (v <= 3.0f)
            slider->SetValueRel(v - 2.0f);
        const bool last = step == kSteps - 1;
        if (last) {
            MP_UI_SetLoopstepMultiplier(multiplier);
            MP_UI_SetKernelExponent(exponent);
            MP_UI_SetSliderDragging(0);
            if (!escape)
                slider->SetValueRel(start);
            QCoreApplication::processEvents();
        }
        // Frames are paced by the last frame's time. While that budget is at least 3.5 ms, each
        // step subtracts 3.5 and skips the frame. For example, a 10 ms frame skips two steps (10,
        // then 6.5, then 3.0) before the next frame.
        if (budget < 3.5 || last) {
            SPPOperator* target = stillThere();
            if (!target)
                break;
            const double t0 = ClockNow();
            // Writes the swept value straight into the operator, bypassing parameterValueChanged.
            // The chain is recalculated only when the row is checked.
            target->parameters[size_t(index)].pfValues[0] = slider->GetValueRel();
            if (IsCurrentRowChecked()) {
                chain->SetChanged(true);
                chain->SetBrowsing(true);
                if (main)
                    main->updateCurrentPostProcessing();
            }
            budget = ClockElapsedMs(t0);
            MP_UI_SetRealtimeFrameTime(float(budget));
            const float rel = slider->GetValueRel();
            // The shown number is min + rel × (max − min), truncated. For example, a range of
            // 0..200 at rel 0.25 shows 50.
            const int shown = int(float(slider->minimum()) + rel * float(slider->maximum() - slider->minimum()));
            const QString unit = slider->UnitLabel() ? slider->UnitLabel()->text() : QString();
            if (main)
                main->setPlaybackText(slider->Text() + QStringLiteral(" %1").arg(shown) + unit);
        } else {
            budget -= 3.5;
        }
    }
    MP_UI_SetLoopstepMultiplier(multiplier);
    MP_UI_SetKernelExponent(exponent);
    MP_UI_SetSliderDragging(0);
}

// ---- Texture buttons ----

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    const SPanelWidgets* panel = nullptr;
    if (!CurrentOperator(&panel))
        return;
    const int ordinal = IndexIn(panel->lists[SPanelWidgets::eSliderButtons], sender());
    if (ordinal < 0 || ordinal >= panel->lists[SPanelWidgets::eSliders].size())
        return;
    auto* slider = static_cast<HDRSlider*>(panel->lists[SPanelWidgets::eSliders][ordinal]);
    MainWindowServices* main = MainWindowServices::instance();
    int chosen = main ? main->execTextureSelector(slider) : -1;
    if (chosen < 0)
        chosen = slider->GetValue();   // no selector: the slider keeps its value
    slider->SetValueSilent(chosen);
    // The slider's own signal is emitted after a silent set, so parameterValueChanged finds the
    // slider as sender and stores the value exactly once.
    emit slider->valueUpdated();
}

// ---- Geometry buttons ----

void HDRPostProcessingDockWidget::ApplyGradientPreset(HDRPositionPicker* holder, int preset)
{
    float set[8];
    if (!GradientPreset(preset, set))
        return;
    holder->LoadPoints(true);
    holder->SetPoints(set[0], set[1], set[2], set[3], set[4], set[5], set[6], set[7], 0);
    holder->EmitValueUpdated();
    UpdateStackItemStates();
}

// Finds which geometry button list the sender belongs to; its ordinal selects the matching
// geometry holder.
void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    const SPanelWidgets* panel = nullptr;
    SPPOperator* op = CurrentOperator(&panel);
    if (!op)
        return;
    QObject* from = sender();
    const QList<QWidget*>& holders = panel->lists[SPanelWidgets::eGeometryHolders];
    int which = -1, ordinal = -1;
    for (int list : {SPanelWidgets::eGeometryEdit, SPanelWidgets::eGradientPresets, SPanelWidgets::eGeometryCopy,
                     SPanelWidgets::eGeometryPaste, SPanelWidgets::eGeometryDelete}) {
        ordinal = IndexIn(panel->lists[size_t(list)], from);
        if (ordinal >= 0) {
            which = list;
            break;
        }
    }
    if (which < 0 || ordinal >= holders.size())
        return;
    auto* holder = static_cast<HDRPositionPicker*>(holders[ordinal]);
    LogPrintf("corresponding GeometryPicker found\n");
    MainWindowServices* main = MainWindowServices::instance();
    // The flag also enables paste buttons on panels built later.
    auto enablePasteButtons = [this] {
        m_bGeometryClipboardFilled = true;
        for (const SPanelWidgets& p : m_Panels)
            for (QWidget* w : p.lists[SPanelWidgets::eGeometryPaste])
                w->setEnabled(true);
    };
    auto copyToClipboard = [this, holder] {
        for (int r = 0; r < PP_GEO_SETS; ++r) {
            float* s = m_GeometryClipboard[r];
            holder->GetPointRecord(r, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7]);
        }
    };

    if (which == SPanelWidgets::eGeometryEdit) {
        const bool preview = RuntimeState::IsPreviewMode();
        // The painter runs in preview mode. The mode is switched back only when the painter is
        // accepted and the mode differs from the one before.
        if (!preview && main)
            main->togglePreviewModeButton();
        QString title = op->sName;
        if (title.isEmpty() && m_pStackList->currentItem())
            title = m_pStackList->currentItem()->text();
        const int accepted = main ? main->execGeometryPainter(holder, title) : 0;
        if (accepted == 1) {
            if (RuntimeState::IsPreviewMode() != preview && main)
                main->togglePreviewModeButton();
            UpdateStackItemStates();
        }
    } else if (which == SPanelWidgets::eGeometryCopy) {
        enablePasteButtons();
        copyToClipboard();
    } else if (which == SPanelWidgets::eGeometryPaste) {
        // Pasting overwrites every set of this holder, so it asks first, unless security queries
        // are off.
        if (!AskQuestion(QT_TR_NOOP("Geometrien einfügen"),
                         tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        for (int r = 0; r < PP_GEO_SETS; ++r) {
            const float* s = m_GeometryClipboard[r];
            holder->SetPoints(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], r);
        }
        holder->EmitValueUpdated();
        UpdateStackItemStates();
    } else if (which == SPanelWidgets::eGeometryDelete) {
        if (AskQuestion(QT_TR_NOOP("Alle Geometrien löschen"),
                        tr("Sollen alle Geometrien für diesen Effekt entfernt werden?"))) {
            holder->LoadPoints(true);
            holder->EmitValueUpdated();
        }
        // The stack items are refreshed even when the deletion is declined.
        UpdateStackItemStates();
    } else if (which == SPanelWidgets::eGradientPresets) {
        int present = 0;
        // A set counts as present when its first value is not 0. If any set is present, all sets
        // are backed up into the clipboard before the preset window opens.
        for (int r = 0; r < PP_GEO_SETS; ++r) {
            float direction = 0.0f;
            holder->GetPointRecord(r, &direction, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            present += direction != 0.0f ? 1 : 0;
        }
        if (present > 0) {
            enablePasteButtons();
            copyToClipboard();
        }
        const int preset = main ? main->execGradientWindow() : -1;
        // On cancel, or on an index outside the preset table, the holder still emits, so its
        // current points are stored again.
        if (preset < 0 || preset >= kGradientPresetCount) {
            holder->EmitValueUpdated();
            UpdateStackItemStates();
            return;
        }
        ApplyGradientPreset(holder, preset);
    }
}

// With always set, or with no options service, the question is always asked. Otherwise it is
// skipped when security queries are off, and the answer then counts as yes.
bool HDRPostProcessingDockWidget::AskQuestion(const char* title, const QString& text, bool always)
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    if (!always && options && !options->securityQueriesEnabled())
        return true;
    HDRMessageBox box(this, QMessageBox::Question, tr(title), text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isDefaultButtonClicked();
}
