// The operator stack of the post-processing dock: the chosen-filter group below the catalogue, binding a
// chain, adding, copying, resetting, removing, switching and reordering its operators, and the rows'
// layer states. Row i of the stack shows operator i of the bound chain at every moment.

#include "post_processing_dock.h"

#include "catalogue_lists.h"
#include "position_picker.h"
#include "post_processing.h"
#include "stack_list_widget.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "model/exposure_series.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Puts a translated text into the heading-paragraph markup that every tooltip of the stack group
// uses. The empty paragraph after the heading is part of the markup.
QString Wrapped(const QString& translated)
{
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

// Asks the main window to highlight the post-processing dock when the main window's services
// exist, and does nothing otherwise. Clicks on the lists and on the group buttons call it.
void Highlight()
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->highlightPostProcessingDockWidget();
}

}  // namespace

// Builds the stack group and wires the catalogue lists to it. The filter list, the tone-mapping
// list, the category, panorama and filter buttons and the filter group must already exist, because
// they are connected here before anything else.
void HDRPostProcessingDockWidget::CreateChosenFilterGroup(QObject* mainWindow)
{
    (void)mainWindow;   // the main window is reached through MainWindowServices
    // The filter list's context actions click the hidden state buttons, which hold the filter state.
    HDRPostProcessListWidget* list = m_pFilterList;
    // Each context action reaches the filter state through click(), so the state button's own
    // clicked handler runs as if the button had been pressed. click() still works on the hidden
    // buttons, because it needs the button to be enabled, not visible.
    connect(list, &HDRPostProcessListWidget::contextFilterAll, m_pFilterAllButton, &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterEnhance, m_pCategoryButtons[eOpEnhance], &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterGeometry, m_pCategoryButtons[eOpGeometry],
            &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterExposure, m_pCategoryButtons[eOpExposure],
            &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterColorize, m_pCategoryButtons[eOpColor], &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterSmooth, m_pCategoryButtons[eOpSmooth], &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterArtistic, m_pCategoryButtons[eOpArtwork],
            &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterMask, m_pCategoryButtons[eOpMask], &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterPanorama, m_pPanoramaButton, &QPushButton::click);
    connect(list, &HDRPostProcessListWidget::contextFilterNone, m_pFilterNoneButton, &QPushButton::click);
    for (QPushButton* button : StateButtons())
        button->hide();
    connect(m_pFilterGroup, &HDRCollapsible::collapse, this, &HDRPostProcessingDockWidget::removeFilterButtonMargins);
    connect(list, &QListWidget::itemClicked, this, [] { Highlight(); });
    // Both catalogue lists add operators the same way: a double-click or the context "add" action
    // passes the catalogue item to addNewOperator. Mouse tracking is switched on because
    // QListWidget emits itemEntered only while tracking is on.
    for (HDRTonemappingListWidget* l : {static_cast<HDRTonemappingListWidget*>(m_pToneMappingList),
                                        static_cast<HDRTonemappingListWidget*>(m_pFilterList)}) {
        connect(l, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::addNewOperator);
        connect(l, &HDRTonemappingListWidget::contextItemAdd, this, &HDRPostProcessingDockWidget::addNewOperator);
        l->setMouseTracking(true);
        connect(l, &QListWidget::itemEntered, this, &HDRPostProcessingDockWidget::listItemEntered);
    }

    m_pStackGroup = new HDRCollapsible(ContentWidget());
    m_pStackGroup->EnableCollapsing(false);
    m_pStackGroup->SetTitle(tr("gewählte Filter"));
    m_pStackGroup->setFixedWidth(254);
    m_pStackGroup->MainLayout()->setContentsMargins(11, 5, 11, 11);
    m_pStackGroup->MainLayout()->setSpacing(3);
    m_pStackGroup->setToolTip(Wrapped(tr("tooltip gewählte Filter groupBox")));
    ContentLayout()->addWidget(m_pStackGroup);

    auto* buttonRow = new QHBoxLayout();
    // The two arrays pair up by index. The untranslated source text becomes the object name, and
    // tr() translates the QT_TR_NOOP-marked text when the button is built. The index order (all
    // on, up to the selection, only the selection, all off) is the order that
    // choosenFilterButtonClicked and the stack list's context actions rely on through
    // m_pStackButtons.
    const char* const icons[4] = {"StacklistAllActive", "StacklistUptothis", "StacklistOnlythis",
                                  "StacklistAllInActive"};
    const char* const texts[4] = {QT_TR_NOOP("alle gewählten Filter aktivieren"),
                                  QT_TR_NOOP("alle bis zum selektierten Filter einschalten"),
                                  QT_TR_NOOP("nur selektierten Filter einschalten"),
                                  QT_TR_NOOP("alle gewählten Filter deaktivieren")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(m_pStackGroup);
        button->setObjectName(QString::fromLatin1(texts[i]));
        button->setToolTip(Wrapped(tr(texts[i])));
        button->setFixedSize(18, 18);
        button->setCheckable(false);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(icons[i])));
        // choosenFilterButtonClicked tells the four buttons apart by sender(), so it is connected
        // straight to each button. The highlight goes through a separate lambda connection.
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        connect(button, &QPushButton::clicked, this, [] { Highlight(); });
        buttonRow->addWidget(button);
        m_pStackButtons[i] = button;
    }
    m_pStackGroup->AddLayout(buttonRow, false);

    // Rows of the stack list move by internal drag and drop. The list's orderChanged then reorders
    // the chain, and its other signals drive removal, copying, resetting, check toggling and
    // selection.
    m_pStackList = new _QListWidget(this);
    m_pStackGroup->AddWidget(m_pStackList, true, false);
    m_pStackList->setDragEnabled(true);
    m_pStackList->setDragDropMode(QAbstractItemView::InternalMove);
    m_pStackList->setFixedWidth(230);
    m_pStackList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStackList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pStackList->setFixedHeight(3581);
    connect(m_pStackList, &_QListWidget::itemContextRemoveAllClicked, this,
            &HDRPostProcessingDockWidget::removeAllOperators);
    // A double-click on a stack row asks to remove the operator, while a double-click on a
    // catalogue row adds one.
    connect(m_pStackList, &QListWidget::itemDoubleClicked, this, &HDRPostProcessingDockWidget::removeOperator);
    connect(m_pStackList, &_QListWidget::itemContextRemoveClicked, this, &HDRPostProcessingDockWidget::removeOperator);
    connect(m_pStackList, &_QListWidget::itemContextCopyClicked, this, &HDRPostProcessingDockWidget::copyOperator);
    connect(m_pStackList, &_QListWidget::itemContextResetClicked, this, &HDRPostProcessingDockWidget::resetOperator);
    connect(m_pStackList, &QListWidget::itemChanged, this, &HDRPostProcessingDockWidget::operatorItemChanged);
    connect(m_pStackList, &QListWidget::currentRowChanged, this, &HDRPostProcessingDockWidget::selectOperator);
    connect(m_pStackList, &_QListWidget::orderChanged, this, &HDRPostProcessingDockWidget::operatorOrderChanged);
    connect(m_pStackList, &_QListWidget::contextFilterAllActivate, m_pStackButtons[0], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllToggle, m_pStackButtons[1], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllSingle, m_pStackButtons[2], &QPushButton::click);
    connect(m_pStackList, &_QListWidget::contextFilterAllDeactivate, m_pStackButtons[3], &QPushButton::click);
    connect(m_pStackList, &QListWidget::itemClicked, this, [] { Highlight(); });
    m_pStackList->setMouseTracking(true);
    connect(m_pStackList, &QListWidget::itemEntered, this, &HDRPostProcessingDockWidget::listItemEntered);
    // Only the context menu reaches the group actions.
    for (QPushButton* button : m_pStackButtons)
        button->hide();

    // The intensity slider runs from 0 to 200 percent. ResetToDefault comes after
    // SetDefaultValueRel, so the slider starts at that relative default and not at its minimum.
    m_pIntensitySlider = new HDRSlider(m_pStackGroup, tr("globale Intensität"), QStringLiteral("-"),
                                       QStringLiteral("+"), QStringLiteral("%"), 0, 200, 10, 1, false,
                                       QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pIntensitySlider->SetKeyRepeatInterval(400);
    m_pIntensitySlider->setToolTip(Wrapped(tr("tooltip PP Intensität Slider")));
    m_pIntensitySlider->SetDefaultValueRel(0.5f);
    m_pIntensitySlider->ResetToDefault();
    m_pStackGroup->AddWidget(m_pIntensitySlider, true, false);
    connect(m_pIntensitySlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::PPIntensityChanged);

    auto* switchRow = new QHBoxLayout();
    m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), m_pStackGroup);
    m_pPanoramaCheckBox->setToolTip(Wrapped(tr("tooltip 360 Grad Panorama mode")));
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRPostProcessingDockWidget::panoramaModeClicked);
    switchRow->addWidget(m_pPanoramaCheckBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pRadiusButton = new QPushButton(m_pStackGroup);
    m_pRadiusButton->setIcon(QIcon::fromTheme(QStringLiteral("RadiusDisplay")));
    m_pRadiusButton->setToolTip(Wrapped(tr("Tooltip Radiusanzeige ein/aus")));
    m_pRadiusButton->setCheckable(true);
    m_pRadiusButton->setChecked(false);
    m_pRadiusButton->setEnabled(true);
    m_pRadiusButton->setFixedSize(18, 18);
    connect(m_pRadiusButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::radiusDisplayClicked);
    switchRow->addWidget(m_pRadiusButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pStackGroup->AddLayout(switchRow, false);

    m_pStackGroup->CreateContentWidget(4, true, false);
    m_pCopyToOriginalButton = new QPushButton(QIcon::fromTheme(QStringLiteral("Copy2Original")),
                                              QStringLiteral("  ") + tr("copy2original"), m_pStackGroup);
    m_pCopyToOriginalButton->setToolTip(Wrapped(tr("Tooltip CopyToOriginalButton")));
    m_pCopyToOriginalButton->setFlat(true);
    m_pCopyToOriginalButton->setCheckable(false);
    m_pCopyToOriginalButton->setFixedHeight(26);
    connect(m_pCopyToOriginalButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::copyToOriginalClicked);
    m_pStackGroup->AddWidget(m_pCopyToOriginalButton, true, false);

    // The parameter pages stay hidden until ShowPagesWhileRows finds a current row that maps to a
    // catalogue entry.
    m_pParameterPages = new QStackedWidget(ContentWidget());
    ContentLayout()->addWidget(m_pParameterPages);
    m_pParameterPages->hide();
}

// ---- Lookup ----

int HDRPostProcessingDockWidget::RowToOperatorIndex(int row) const
{
    // Maps a stack row to a catalogue entry, not to a chain index, through the kernel hash stored
    // in the row's UserRole. The result is -1 for a negative row, for a missing list, for a row
    // past the end (item() then gives null), or for a hash the catalogue lacks, such as the rows
    // SetExpertModeTitle adds for unknown operators.
    QListWidgetItem* item = m_pStackList && row >= 0 ? m_pStackList->item(row) : nullptr;
    return item ? RowOfOperator(item->data(Qt::UserRole).toUInt()) : -1;
}

bool HDRPostProcessingDockWidget::IsExpertMode() const
{
    // Before the mode buttons exist (early in construction) the dock counts as in expert mode, the mode that
    // shows the stack and its parameter pages.
    return !m_pExpertModeButton || m_pExpertModeButton->isChecked();
}

void HDRPostProcessingDockWidget::ShowPagesWhileRows()
{
    // Only in expert mode are the pages touched. They show while the stack has rows and the
    // current row belongs to a catalogue entry; in the other mode their visibility is left as it
    // is.
    if (IsExpertMode() && m_pParameterPages)
        m_pParameterPages->setVisible(m_pStackList && m_pStackList->count() > 0 &&
                                      RowToOperatorIndex(m_pStackList->currentRow()) >= 0);
}

void HDRPostProcessingDockWidget::RebuildCheckStates()
{
    // m_StackCheckStates mirrors each row's check state by row index. operatorItemChanged compares
    // against it, because itemChanged is also emitted for changes of text, icon or data, not only
    // for check toggles.
    m_StackCheckStates.clear();
    if (!m_pStackList)
        return;
    for (int i = 0; i < m_pStackList->count(); ++i)
        m_StackCheckStates.append(m_pStackList->item(i)->checkState() == Qt::Checked);
}

// ---- Binding and rows ----

void HDRPostProcessingDockWidget::SetExpertModeTitle(CPostProcessing* chain)
{
    // Every change of the stack's rows increments this generation counter, and binding a chain
    // does too, even when the chain is null.
    ++m_uiStackGeneration;
    if (chain)
        SetTitleText(tr("Expertenmodus") + QStringLiteral(": ") + chain->GetDisplayName());
    SetHighlighted(false);
    // A null chain leaves the dock unbound: the list is emptied, no rows are added, and every
    // picker gets null.
    m_pPostProcessing = chain;
    if (chain) {
        // The newly bound chain takes over the dock's current grey values and film type.
        const SPostProcessingDockValues values = Values();
        chain->SetFactorA(values.fGreyValueA);
        chain->SetFactorB(values.fGreyValueB);
        chain->SetFlags(values.iFilmType);
    }
    {
        // The list is cleared with signals blocked, so currentRowChanged and itemChanged do not
        // reach selectOperator and operatorItemChanged while the rows and the chain disagree. The
        // previous blocking state is restored rather than simply unblocked, so an outer block
        // stays in force.
        const bool blocked = m_pStackList->blockSignals(true);
        m_pStackList->clear();
        m_pStackList->blockSignals(blocked);
    }
    const int n = chain ? chain->GetOperatorCount() : 0;
    for (int i = 0; i < n; ++i) {
        const SPPOperator& op = chain->Operators()[size_t(i)];
        // Rows are added in chain order, which keeps row i showing operator i. Only the last
        // addition selects, and selectOperator(0) at the end then makes the first row current.
        const int entry = RowOfOperator(op.uiKernelHash);
        if (entry >= 0) {
            addOperator(m_CatalogueItems[entry], i == n - 1);
        } else {
            // Not in the catalogue: shown by its key, without a panel.
            QListWidgetItem unknown;
            unknown.setText(op.sKernel);
            unknown.setData(Qt::UserRole, op.uiKernelHash);
            addOperator(&unknown, i == n - 1);
        }
    }
    {
        // addOperator checks every new row, and the chain's inactive operators are unchecked here.
        // Signals are blocked, so operatorItemChanged neither writes back nor calls ChainChanged.
        const bool blocked = m_pStackList->blockSignals(true);
        for (int i = 0; i < n; ++i)
            if (!chain->Operators()[size_t(i)].bActive)
                m_pStackList->item(i)->setCheckState(Qt::Unchecked);
        m_pStackList->blockSignals(blocked);
    }
    // Every picker of every panel built so far gets the new chain and refreshes its ranges. The
    // cast relies on these four lists holding HDRPositionPicker widgets.
    for (const SPanelWidgets& panel : m_Panels)
        for (int list : {SPanelWidgets::ePositions, SPanelWidgets::eLines, SPanelWidgets::eCurves,
                         SPanelWidgets::eGeometryHolders})
            for (QWidget* w : panel.lists[size_t(list)]) {
                auto* picker = static_cast<HDRPositionPicker*>(w);
                picker->UpdateRanges();
                picker->SetPostProcessing(chain);
            }
    // The mirror is rebuilt only after the check states are final. Then come the icons and
    // tooltips, the failure line, the selection and the titles.
    RebuildCheckStates();
    UpdateStackItemStates();
    UpdateOperatorFailureLine();
    selectOperator(0);
    UpdateGroupTitles();
}

// Appends a checked, shown, checkable and draggable copy of item to the stack. The list owns the
// copy and the caller keeps item. The chain is not touched, so callers that add an operator push
// its record first to keep row i equal to operator i.
QListWidgetItem* HDRPostProcessingDockWidget::addOperator(QListWidgetItem* item, bool select)
{
    if (!item || !m_pStackList)
        return nullptr;
    auto* copy = new QListWidgetItem(*item);
    // The source item's hidden flag is not carried over into the stack.
    copy->setHidden(false);
    copy->setFlags(copy->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                   Qt::ItemIsDragEnabled);
    copy->setCheckState(Qt::Checked);
    {
        // The row is added with signals blocked, so no itemChanged reaches operatorItemChanged
        // before the mirror is rebuilt below.
        const bool blocked = m_pStackList->blockSignals(true);
        m_pStackList->addItem(copy);
        m_pStackList->blockSignals(blocked);
    }
    ++m_uiStackGeneration;
    RebuildCheckStates();
    // With select set, the new last row becomes current: selectOperator loads its panel and the
    // pages are shown.
    if (select) {
        selectOperator(m_pStackList->count() - 1);
        ShowPagesWhileRows();
    }
    UpdateStackItemStates();
    return copy;
}

// Refreshes the icon, colour and tooltip of each row that has a chain operator, covering min(row
// count, operator count) rows. A row outside the catalogue gets the state 0xFFFF. Otherwise the
// low seven bits of GetOperatorColor give the method and bit 0x80 appends "+selective". For
// example, state 0x83 gives "Layer_03_lighten+selective", method 9 is clamped to
// "Layer_04_lighten", and method 0 gives "Layer_00_normal".
void HDRPostProcessingDockWidget::UpdateStackItemStates()
{
    if (!m_pPostProcessing || !m_pStackList)
        return;
    const bool blocked = m_pStackList->blockSignals(true);
    const int n = std::min(m_pStackList->count(), m_pPostProcessing->GetOperatorCount());
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = m_pStackList->item(i);
        const int state = RowToOperatorIndex(i) < 0 ? 0xFFFF : m_pPostProcessing->GetOperatorColor(i);
        QString icon;
        QString text;
        if (state == 0xFFFF) {
            icon = QStringLiteral("Layer_xx_impossible");
            text = tr("nicht verfügbar");
        } else {
            const int method = state & 0x7F;
            icon = method == 0 ? QStringLiteral("Layer_00_normal")
                               : QStringLiteral("Layer_%1_lighten").arg(std::clamp(method, 1, 4), 2, 10, QLatin1Char('0'));
            if (state & 0x80)
                icon += QStringLiteral("+selective");
            text = method == 0 ? tr("normal") : tr("aktiv");
        }
        const SPPOperator& op = m_pPostProcessing->Operators()[size_t(i)];
        // An operator the last run left out shows it in place of its layer state, and its tip says why.
        QString failure;
        // A failure of the last run replaces the layer icon and colours the row red. Otherwise the
        // ForegroundRole is cleared, so the list's default colour returns once a later run applies
        // the operator.
        if (op.iLastFailure != ePPApplied) {
            icon = QStringLiteral("Layer_failed");
            failure = QStringLiteral("<b>") + tr("Nicht angewendet: %1").arg(OperatorFailureReason(op.iLastFailure)) +
                      QStringLiteral("</b><br/><br/>");
            item->setForeground(QColor(0xE0, 0x50, 0x50));
        } else {
            item->setData(Qt::ForegroundRole, QVariant());
        }
        item->setIcon(QIcon::fromTheme(icon));
        item->setData(Qt::UserRole + 1, icon);
        // The operator's tip is looked up in the translation context "PPOperators.xml" under
        // "tooltip " plus the kernel key. Without a translation, QCoreApplication::translate
        // returns that key text itself.
        const QString key = QStringLiteral("tooltip ") + op.sKernel;
        item->setToolTip(QStringLiteral("<H4><p>") + failure + tr("Layer Effekt: ") + text +
                         QStringLiteral("<br/><br/>") +
                         QCoreApplication::translate("PPOperators.xml", key.toUtf8().constData()) +
                         QStringLiteral("</p></H4><p></p>"));
    }
    m_pStackList->blockSignals(blocked);
}

// ---- Operations on the chain ----

SPPOperator HDRPostProcessingDockWidget::NewOperatorRecord(int entry) const
{
    // Starts from the catalogue's header record of entry, which must be a valid catalogue index
    // because it is not checked. The record is made active with no parameters, and callers then
    // fill in the parameters.
    SPPOperator op = m_CatalogueOperators[size_t(entry)];
    op.bActive = true;
    op.parameters.clear();
    return op;
}

QListWidgetItem* HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem* item)
{
    if (!m_pPostProcessing || !item)
        return nullptr;
    // A catalogue item's UserRole holds the kernel hash. A hash that the catalogue does not know
    // adds nothing and returns null.
    const int entry = RowOfOperator(item->data(Qt::UserRole).toUInt());
    if (entry < 0)
        return nullptr;
    SPPOperator op = NewOperatorRecord(entry);
    // The new row becomes current, so its panel is needed now; its controls hold the defaults.
    const SPanelWidgets& panel = EnsurePanel(entry);
    const SOperatorDefinition& def = m_pCatalogue->Definitions()[size_t(entry)];
    // ordinal counts elements per kind, so j is the number of earlier elements of the same kind.
    // That is the index of the element's widget in that kind's panel list. For example, the
    // elements slider, position, slider give j = 0, 0, 1, so the second slider takes its default
    // from the second slider widget.
    int ordinal[7] = {};
    for (const SParameterElement& element : def.parameters) {
        const int kind = int(element.eKind);
        const int j = ordinal[kind]++;
        SPPParameter p(kind);
        // Picker kinds copy the widget's default table into the parameter. When the panel has no
        // j-th widget of that list, the parameter keeps what SPPParameter(kind) put there.
        auto tableOf = [&panel, j, &p](int list) {
            const QList<QWidget*>& l = panel.lists[size_t(list)];
            if (j < l.size())
                static_cast<HDRPositionPicker*>(l[j])->CopyDefaultTable(p.pfValues);
        };
        switch (kind) {
        case eSLIDER:
            p.pfValues[0] = static_cast<HDRSlider*>(panel.lists[SPanelWidgets::eSliders][j])->GetDefaultValueRel();
            break;
        case ePOS: tableOf(SPanelWidgets::ePositions); break;
        case eLINE: tableOf(SPanelWidgets::eLines); break;
        case eSPLINE: tableOf(SPanelWidgets::eCurves); break;
        case eCOLOR: tableOf(SPanelWidgets::eColours); break;
        case eCOMBO:
            // A combo parameter starts with 0 and 100 in its first two values, the opacity that
            // ResetPanel also restores.
            p.pfValues[0] = 0.0f;
            p.pfValues[1] = 100.0f;
            break;
        case eGEO: tableOf(SPanelWidgets::eGeometryHolders); break;
        }
        op.AddParameter(p);
    }
    // The record is pushed before the row is added, so when addOperator selects the new last row,
    // the chain already holds its operator at the same index.
    m_pPostProcessing->Operators().push_back(op);
    QListWidgetItem* row = addOperator(m_CatalogueItems[entry], true);
    ChainChanged(false);
    UpdateGroupTitles();
    return row;
}

QListWidgetItem* HDRPostProcessingDockWidget::copyOperator(QListWidgetItem* item)
{
    if (!m_pPostProcessing || !item)
        return nullptr;
    // The row must be a catalogue operator and must have a chain record. The copy's header comes
    // fresh from the catalogue, so it is active whatever the source's check state, and only the
    // parameter values are copied. The copy goes to the end of the stack, not next to the source.
    const int row = m_pStackList->row(item);
    const int entry = RowToOperatorIndex(row);
    if (row < 0 || entry < 0 || row >= m_pPostProcessing->GetOperatorCount())
        return nullptr;
    SPPOperator op = NewOperatorRecord(entry);
    op.parameters = m_pPostProcessing->Operators()[size_t(row)].parameters;
    m_pPostProcessing->Operators().push_back(op);
    QListWidgetItem* copy = addOperator(m_CatalogueItems[entry], true);
    ChainChanged(false);
    UpdateGroupTitles();
    return copy;
}

void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem* item)
{
    const int row = item && m_pStackList ? m_pStackList->row(item) : -1;
    if (!m_pPostProcessing || row < 0)
        return;
    // Removal needs confirmation. On refusal nothing changes except the group titles.
    if (!AskQuestion(QT_TR_NOOP("Operator entfernen"),
                     tr("Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(item->text()))) {
        UpdateGroupTitles();
        return;
    }
    // The check state is read before the item is deleted, because only removing a checked row
    // calls ChainChanged.
    const bool checked = item->checkState() == Qt::Checked;
    std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
    // The chain record is erased only when the row has one, and the row itself is removed in any
    // case.
    if (row < int(ops.size()))
        ops.erase(ops.begin() + row);
    {
        // Blocked: the row's removal moves the current row, and the panel is loaded below once the stack and
        // the chain agree again.
        const bool blocked = m_pStackList->blockSignals(true);
        delete m_pStackList->takeItem(row);
        m_pStackList->blockSignals(blocked);
    }
    ++m_uiStackGeneration;
    // The current row after removal can be -1 or past the end, so it is clamped to 0..count-1. For
    // example, -1 becomes 0, and 5 with five rows left becomes 4.
    if (m_pStackList->count() > 0)
        selectOperator(std::max(0, std::min(m_pStackList->currentRow(), m_pStackList->count() - 1)));
    ShowPagesWhileRows();
    if (checked)
        ChainChanged(false);
    RebuildCheckStates();
    UpdateGroupTitles();
}

void HDRPostProcessingDockWidget::removeAllOperators()
{
    if (!m_pPostProcessing)
        return;
    if (!AskQuestion(QT_TR_NOOP("Alle Operatoren entfernen"), tr("Sollen alle Operatoren aus der Liste entfernt werden?")))
        return;
    std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
    const bool blocked = m_pStackList->blockSignals(true);
    // Rows are removed from the last to the first, so the indices of the rows and records not yet
    // removed stay valid while each row's record at the same index is erased.
    for (int row = m_pStackList->count() - 1; row >= 0; --row) {
        delete m_pStackList->takeItem(row);
        if (row < int(ops.size()))
            ops.erase(ops.begin() + row);
    }
    m_pStackList->blockSignals(blocked);
    ++m_uiStackGeneration;
    ShowPagesWhileRows();
    ChainChanged(false);
    RebuildCheckStates();
    UpdateGroupTitles();
}

void HDRPostProcessingDockWidget::ResetPanel(SPPOperator* op, const SPanelWidgets& panel)
{
    // Uses the same per-kind counting as addNewOperator to find each parameter's widget. A
    // parameter type outside 0..6 is skipped and does not use up an ordinal.
    int ordinal[7] = {};
    for (SPPParameter& p : op->parameters) {
        const int kind = p.eType;
        if (kind < 0 || kind > 6)
            continue;
        const int j = ordinal[kind]++;
        auto widgetOf = [&panel, j](int list) -> QWidget* {
            const QList<QWidget*>& l = panel.lists[size_t(list)];
            return j < l.size() ? l[j] : nullptr;
        };
        // A picker reset copies the widget's defaults into the operator's values and reloads the
        // picker's points. Curve pickers also sync from the operator afterwards.
        auto resetPicker = [&p, &widgetOf](int list) {
            auto* picker = static_cast<HDRPositionPicker*>(widgetOf(list));
            if (!picker)
                return;
            picker->CopyDefaultTable(p.pfValues);
            picker->LoadPoints(true);
            if (picker->type() == HDRPositionPicker::Curve)
                picker->SyncFromOperator();
        };
        switch (kind) {
        case eSLIDER:
            if (auto* s = static_cast<HDRSlider*>(widgetOf(SPanelWidgets::eSliders))) {
                p.pfValues[0] = s->GetDefaultValueRel();
                s->InitValueRel(p.pfValues[0]);
            }
            break;
        case ePOS: resetPicker(SPanelWidgets::ePositions); break;
        case eLINE: resetPicker(SPanelWidgets::eLines); break;
        case eSPLINE: resetPicker(SPanelWidgets::eCurves); break;
        case eCOLOR: resetPicker(SPanelWidgets::eColours); break;
        case eGEO: resetPicker(SPanelWidgets::eGeometryHolders); break;
        case eCOMBO:
            // The combo and the opacity box are reset with signals blocked, so their change
            // handlers do not write into the operator. The parameter then gets the data of combo
            // item 0 and an opacity of 100.
            if (auto* combo = static_cast<QComboBox*>(widgetOf(SPanelWidgets::eBlendCombos))) {
                const bool blocked = combo->blockSignals(true);
                combo->setCurrentIndex(0);
                combo->blockSignals(blocked);
                auto* box = static_cast<QDoubleSpinBox*>(widgetOf(SPanelWidgets::eOpacityBoxes));
                const bool boxBlocked = box->blockSignals(true);
                box->setValue(100.0);
                box->blockSignals(boxBlocked);
                p.pfValues[0] = float(combo->itemData(0).toInt());
                p.pfValues[1] = 100.0f;
            }
            break;
        }
    }
}

// Resets the parameters of one row's operator to the panel defaults. ResetPanel writes them into
// the record and into the panel's widgets alike, so the panel then shows the reset row.
void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem* item)
{
    const int row = item && m_pStackList ? m_pStackList->row(item) : -1;
    const int entry = RowToOperatorIndex(row);
    if (!m_pPostProcessing || entry < 0 || row >= m_pPostProcessing->GetOperatorCount())
        return;
    const SPanelWidgets& panel = EnsurePanel(entry);
    ResetPanel(&m_pPostProcessing->Operators()[size_t(row)], panel);
    // The panel is shared by every row of the operator: it shows the current row again.
    const int current = m_pStackList->currentRow();
    // When another row of the same catalogue entry is current, the shared panel is reloaded from
    // that row's record.
    if (current != row && RowToOperatorIndex(current) == entry && current < m_pPostProcessing->GetOperatorCount())
        LoadParameters(m_pPostProcessing->Operators()[size_t(current)], panel);
    if (item->checkState() == Qt::Checked)
        ChainChanged(false);
    UpdateStackItemStates();
    UpdateGroupTitles();
}

void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem* item)
{
    const int row = item && m_pStackList ? m_pStackList->row(item) : -1;
    if (row < 0)
        return;
    // The check state goes into the chain record. ChainChanged runs only when it differs from the
    // mirror, so itemChanged emissions that carry no check toggle do not trigger it. A row past
    // the mirror's end only rebuilds the mirror.
    const bool checked = item->checkState() == Qt::Checked;
    if (m_pPostProcessing && row < m_pPostProcessing->GetOperatorCount())
        m_pPostProcessing->Operators()[size_t(row)].bActive = checked;
    if (row < m_StackCheckStates.size()) {
        if (m_StackCheckStates[row] != checked)
            ChainChanged(false);
        m_StackCheckStates[row] = checked;
    } else {
        RebuildCheckStates();
    }
    UpdateGroupTitles();
}

void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    if (!m_pPostProcessing)
        return;
    // s_OrderIndices gives, for each new row i, the former index of its record. For example, the
    // order {2, 0, 1} turns the records A, B, C into C, A, B.
    const QList<int>& order = _QListWidget::s_OrderIndices;
    std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
    // Only a permutation of the chain's operators is applied; anything else would lose or double records.
    std::vector<bool> seen(ops.size(), false);
    // The order must have the chain's length, and every index must be in range and appear once.
    // For example, {0, 0, 2} fails at the second 0, and the chain is then left as it was.
    bool permutation = order.size() == qsizetype(ops.size());
    for (int i = 0; permutation && i < order.size(); ++i) {
        const int from = order[i];
        permutation = from >= 0 && from < int(ops.size()) && !seen[size_t(from)];
        if (permutation)
            seen[size_t(from)] = true;
    }
    if (!permutation) {
        LogPrintf("operator order of %d rows does not match the chain's %d operators\n", int(order.size()),
                  int(ops.size()));
        return;
    }
    std::vector<SPPOperator> former;
    // The swap empties the chain into former, so each record is moved exactly once into its new
    // place and nothing is copied.
    former.swap(ops);
    ops.reserve(former.size());
    for (int from : order)
        ops.push_back(std::move(former[size_t(from)]));
    ++m_uiStackGeneration;
    RebuildCheckStates();
    // ChainChanged runs here only when the current row is checked.
    if (IsCurrentRowChecked())
        ChainChanged(false);
    UpdateStackItemStates();
}

// The sender picks the action. "Up to this" checks rows 0 through the last selected row and
// unchecks the rest; with five rows and row 2 selected, rows 0 to 2 end up checked. With no
// selection it checks row 0 only. "Only this" checks the selected rows and unchecks every other
// one. The checks are set with signals blocked, then the mirror is rebuilt and copied into the
// chain's active flags, followed by a single ChainChanged.
void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    QObject* from = sender();
    const int n = m_pStackList->count();
    const bool blocked = m_pStackList->blockSignals(true);
    if (from == m_pStackButtons[0] || from == m_pStackButtons[3]) {
        const Qt::CheckState state = from == m_pStackButtons[0] ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < n; ++i)
            m_pStackList->item(i)->setCheckState(state);
    } else if (from == m_pStackButtons[1]) {
        int last = 0;
        for (int i = 0; i < n; ++i)
            if (m_pStackList->item(i)->isSelected())
                last = i;
        for (int i = 0; i < n; ++i)
            m_pStackList->item(i)->setCheckState(i <= last ? Qt::Checked : Qt::Unchecked);
    } else if (from == m_pStackButtons[2]) {
        for (int i = 0; i < n; ++i)
            m_pStackList->item(i)->setCheckState(m_pStackList->item(i)->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
    m_pStackList->blockSignals(blocked);
    RebuildCheckStates();
    if (m_pPostProcessing) {
        std::vector<SPPOperator>& ops = m_pPostProcessing->Operators();
        for (int i = 0; i < n && i < int(ops.size()); ++i)
            ops[size_t(i)].bActive = m_StackCheckStates[i];
    }
    ChainChanged(false);
    UpdateGroupTitles();
}

// ---- Switches below the stack ----

void HDRPostProcessingDockWidget::panoramaModeClicked()
{
    // The panorama mode goes to the engine as 0 or 1. The current exposure series, if there is
    // one, recalculates before ChainChanged runs.
    MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
    if (CExposureSeries* series = CExposureSeries::GetCurrent())
        series->CalcHDR(false, 1);
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::radiusDisplayClicked()
{
    // The radius display goes to the engine as 0 or 1 from the checkable button's state, and the
    // chain is then rerun through ChainChanged(true).
    MP_UI_SetRadiusDisplay(m_pRadiusButton->isChecked() ? 1 : 0);
    ChainChanged(true);
}
