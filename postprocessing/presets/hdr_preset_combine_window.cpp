/*
 * Builds and runs the preset combiner dialog: two lists of the dock's loadable presets, three
 * preview-only tiles for A, B and their combination, and confirm and cancel buttons. Showing
 * refills both lists, reserves a new preset path and calls presetSelected. presetSelected writes
 * copies of A and B to scratch files, appends their operators into a combination saved at the
 * reserved path, and previews all three. Confirming asks for a name, saves and accepts, then has
 * the dock add a tile for the saved file. done gives back the information dock's text and removes
 * the scratch files, and the reserved file too unless the combination was confirmed.
 */
#include "hdr_preset_combine_window.h"

#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "post_processing.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/style_sheet.h"
#include "hdrui/hdr_exposure_label.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Translates the key in this class's context and formats it with GUI::ToolTipText.
QString Tip(const char* key)
{
    return GUI::ToolTipText(HDRPresetCombineWindow::tr(key));
}

// A tile that only shows a preview: nothing to click, no buttons.
HDRPresetGroupBox* MakePreviewTile(QWidget* page, const char* tip)
{
    auto* tile = new HDRPresetGroupBox(page, true);
    tile->setToolTip(Tip(tip));
    // These tiles only show a preview, so their image label is marked as not highlightable.
    tile->ImageLabel()->m_bHighlightable = false;
    return tile;
}

// Puts the list above the tile; the list sits in its own row with no margins.
QVBoxLayout* MakeColumn(GUI::CComboBox* list, HDRPresetGroupBox* tile)
{
    auto* column = new QVBoxLayout();
    auto* listRow = new QHBoxLayout();
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(list);
    column->addLayout(listRow);
    column->addWidget(tile);
    return column;
}

}  // namespace

// The layout is built first; createInfoArea runs last, after the tab widget and the buttons are in
// place.
HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* presetsDock)
    : HDRInfoDialog(parent), m_pPresetsDockWidget(presetsDock)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("PresetCombine"), QIcon()));
    setWindowTitle(tr("Voreinstellungen kombinieren"));

    auto* outer = new QVBoxLayout();
    mainLayout()->addLayout(outer);

    m_pAdditionPage = new QWidget();
    m_pAdditionPage->setObjectName(QStringLiteral("combine_addition"));
    GUI::ApplyResolvedStyleSheet(m_pAdditionPage, QStringLiteral(".QWidget { background: #STYLE_BACKGROUND+1; }"));
    auto* pageLayout = new QVBoxLayout(m_pAdditionPage);
    // SetFixedSize keeps the page at its layout's size hint, so the tiles' fixed sizes decide the
    // page size.
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_pPresetComboA = new GUI::CComboBox(m_pAdditionPage, false);
    m_pPresetComboB = new GUI::CComboBox(m_pAdditionPage, false);
    m_pPresetComboA->setMaxVisibleItems(15);
    m_pPresetComboB->setMaxVisibleItems(15);
    m_pPresetComboA->setToolTip(Tip("PostProcessing Preset A"));
    m_pPresetComboB->setToolTip(Tip("PostProcessing Preset B"));
    // Both lists feed one slot, which rebuilds all three previews whichever list changed.
    connect(m_pPresetComboA, &QComboBox::currentIndexChanged, this, &HDRPresetCombineWindow::presetSelected);
    connect(m_pPresetComboB, &QComboBox::currentIndexChanged, this, &HDRPresetCombineWindow::presetSelected);

    m_pTileA = MakePreviewTile(m_pAdditionPage, "tooltip Preset Groupbox A");
    m_pTileB = MakePreviewTile(m_pAdditionPage, "tooltip Preset Groupbox B");
    m_pTileResult = MakePreviewTile(m_pAdditionPage, "tooltip Preset Groupbox Result");
    m_pTileResult->ImageLabel()->setFixedSize(504, 320);
    // The buttons are hidden again after every LoadPreset in presetSelected.
    for (HDRPresetGroupBox* tile : {m_pTileA, m_pTileB, m_pTileResult})
        tile->HideButtons();

    auto* presetsRow = new QHBoxLayout();
    presetsRow->addLayout(MakeColumn(m_pPresetComboA, m_pTileA));
    presetsRow->addSpacing(10);
    m_pAddIconLabel = new QLabel(m_pAdditionPage);
    m_pAddIconLabel->setPixmap(QIcon::fromTheme(QStringLiteral("PresetCombineAdd"), QIcon()).pixmap(32, 32));
    m_pAddIconLabel->setAlignment(Qt::AlignCenter);
    m_pAddIconLabel->setScaledContents(false);
    presetsRow->addWidget(m_pAddIconLabel);
    presetsRow->addSpacing(10);
    presetsRow->addLayout(MakeColumn(m_pPresetComboB, m_pTileB));
    pageLayout->addLayout(presetsRow);
    auto* resultRow = new QHBoxLayout();
    resultRow->setAlignment(Qt::AlignCenter);
    resultRow->addWidget(m_pTileResult);
    pageLayout->addLayout(resultRow);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->addTab(m_pAdditionPage, tr("Addieren"));
    m_pTabWidget->setObjectName(QStringLiteral("combine_presets_tab"));
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    outer->addWidget(m_pTabWidget);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(new QWidget(this));
    m_pConfirmButton = new QPushButton(tr("Kombinieren"), this);
    m_pConfirmButton->setToolTip(Tip("Kombinieren ausführen"));
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setToolTip(Tip("Kombinieren abbrechen"));
    // The colour styles are applied only while main window services exist.
    if (MainWindowServices* main = MainWindowServices::instance()) {
        main->setGreenButtonStyle(m_pConfirmButton);
        main->setRedButtonStyle(m_pCancelButton);
    }
    for (QPushButton* button : {m_pConfirmButton, m_pCancelButton}) {
        button->setFixedSize(76, 34);
        buttons->addWidget(button);
    }
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    outer->addLayout(buttons);
    mainLayout()->setAlignment(outer, Qt::AlignRight | Qt::AlignBottom);

    m_pConfirmButton->setFocus();
    createInfoArea();
}

HDRPresetCombineWindow::~HDRPresetCombineWindow() = default;

// The file name is appended to userFolder() with no separator added.
QString HDRPresetCombineWindow::TempPathA()
{
    return UserPaths::userFolder() + QStringLiteral("_tempA.ini");
}

QString HDRPresetCombineWindow::TempPathB()
{
    return UserPaths::userFolder() + QStringLiteral("_tempB.ini");
}

void HDRPresetCombineWindow::showEvent(QShowEvent* event)
{
    // Remembered once per showing, so done can give the text back.
    if (HDRInfoDockWidget* info = HDRInfoDockWidget::Instance()) {
        m_sInfoTextBefore = info->text();
        m_bInfoTextRemembered = true;
    }
    // When index 0 is already current, setCurrentIndex emits nothing, so tabChanged is called
    // directly to set the information text either way.
    if (m_pTabWidget->currentIndex() != 0)
        m_pTabWidget->setCurrentIndex(0);
    else
        tabChanged(0);

    // A fresh path is reserved on every showing; it is empty when there is no dock.
    m_sResultPath = m_pPresetsDockWidget ? m_pPresetsDockWidget->createNewPresetFilePath() : QString();
    m_bConfirmed = false;

    // Signals stay blocked while the lists are cleared and filled, so presetSelected is not run on
    // half-filled lists; it runs once explicitly afterwards.
    m_pPresetComboA->blockSignals(true);
    m_pPresetComboB->blockSignals(true);
    m_pPresetComboA->clear();
    m_pPresetComboB->clear();
    // This is a row in the lists, not a dock position. For example, if dock tiles 0, 1 and 2
    // exist, tile 1 failed to load and tile 2 is highlighted, the lists hold 0 and 2, selected
    // becomes 1, and its item data is 2. The last highlighted tile wins.
    int selected = 0;
    if (m_pPresetsDockWidget) {
        const std::vector<HDRPresetGroupBox*>& tiles = m_pPresetsDockWidget->PresetGroupBoxes();
        for (int i = 0; i < int(tiles.size()); ++i) {
            const HDRPresetGroupBox* tile = tiles[size_t(i)];
            if (tile->m_bLoadFailed)
                continue;   // left out, but the item data keep the positions in the dock's full list
            m_pPresetComboA->addItem(tile->title(), i);
            m_pPresetComboB->addItem(tile->title(), i);
            if (tile->IsHighlighted())
                selected = m_pPresetComboA->count() - 1;
        }
    }
    // Only list A follows the highlighted tile; list B stays on its first row.
    m_pPresetComboA->setCurrentIndex(selected);
    m_pPresetComboA->blockSignals(false);
    m_pPresetComboB->blockSignals(false);
    presetSelected(0);

    // The lists are set to the tile widths after the previews have been computed.
    m_pPresetComboA->setFixedWidth(m_pTileA->width());
    m_pPresetComboB->setFixedWidth(m_pTileB->width());
    HDRInfoDialog::showEvent(event);
}

void HDRPresetCombineWindow::presetSelected(int)
{
    // Nothing happens without a dock or while either list is empty.
    if (!m_pPresetsDockWidget || m_pPresetComboA->count() == 0 || m_pPresetComboB->count() == 0)
        return;
    // The item data holds the tile's position in the dock's full list, which is what GetPresetBox
    // is given.
    const HDRPresetGroupBox* tileA = m_pPresetsDockWidget->GetPresetBox(m_pPresetComboA->currentData().toInt());
    const HDRPresetGroupBox* tileB = m_pPresetsDockWidget->GetPresetBox(m_pPresetComboB->currentData().toInt());
    if (!tileA || !tileB)
        return;
    const CPostProcessing* chainA = tileA->m_pPostProcessing;
    const CPostProcessing* chainB = tileB->m_pPostProcessing;
    // Copies of the chains as they are now, unsaved changes included.
    CPostProcessing(*chainA).SaveAs(TempPathA(), false);
    CPostProcessing(*chainB).SaveAs(TempPathB(), false);

    m_pTileA->LoadPreset(TempPathA());
    m_pTileA->HideButtons();
    m_pTileA->CalculatePreview();
    m_pTileB->LoadPreset(TempPathB());
    m_pTileB->HideButtons();
    m_pTileB->CalculatePreview();

    // The old combination is removed first. If SaveAs fails, the result tile then does not load
    // the previous combination.
    QFile::remove(m_sResultPath);
    CPostProcessing combination;
    // A's operators come first and B's follow, both read from the scratch copies.
    combination.AppendOperatorsFrom(TempPathA());
    combination.AppendOperatorsFrom(TempPathB());
    // For example, presets "Warm" and "Soft" give "Warm + Soft".
    combination.SetDisplayName(chainA->GetDisplayName() + QStringLiteral(" + ") + chainB->GetDisplayName());
    combination.SetCategory(QStringLiteral("user"));
    if (!combination.SaveAs(m_sResultPath, false))
        LogPrintf("HDRPresetCombineWindow::presetSelected -> %s could not be written\n", qPrintable(m_sResultPath));

    m_pTileResult->LoadPreset(m_sResultPath);
    m_pTileResult->HideButtons();
    m_pTileResult->CalculatePreview();
}

void HDRPresetCombineWindow::confirmClicked()
{
    // The name dialog starts with the combined name. Cancelling it leaves the combiner open with
    // nothing saved.
    CPostProcessing* result = m_pTileResult->m_pPostProcessing;
    HDRInputDialog dialog(this, tr("Voreinstellungen kombinieren"), tr("Vergeben sie einen Namen:"),
                          result->GetDisplayName(), tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    result->SetDisplayName(dialog.textValue());
    // A stamp of its own: projects find user presets by their stamps.
    result->SetTimeStampNow();
    // On failure the window stays open and m_bConfirmed stays false, so done later removes the
    // reserved file.
    if (!result->Save(false)) {
        LogPrintf("HDRPresetCombineWindow::confirmClicked -> %s could not be written\n", qPrintable(m_sResultPath));
        return;
    }
    // This must be set before accept, because accept runs done, which would otherwise delete the
    // file just saved.
    m_bConfirmed = true;
    accept();
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iPresetCreated"), 1);
    // The dock builds the new tile from the saved file after the dialog has been closed.
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->createNewPresetFromFilePath(m_sResultPath);
}

void HDRPresetCombineWindow::cancelClicked()
{
    reject();
}

void HDRPresetCombineWindow::done(int r)
{
    if (m_bInfoTextRemembered) {
        if (HDRInfoDockWidget* info = HDRInfoDockWidget::Instance())
            info->setText(m_sInfoTextBefore);
        m_bInfoTextRemembered = false;
    }
    // Removing files that do not exist is harmless here; QFile::remove just returns false.
    QFile::remove(TempPathA());
    QFile::remove(TempPathB());
    if (!m_bConfirmed && !m_sResultPath.isEmpty())
        QFile::remove(m_sResultPath);
    HDRInfoDialog::done(r);
}

void HDRPresetCombineWindow::tabChanged(int index)
{
    // On the addition tab the dock shows the translated addition text. The dialog's own
    // information area mirrors the dock's HTML, or the plain text when there is no dock.
    const QString addition = tr("HDRPresetCombineWindow Addition");
    HDRInfoDockWidget* info = HDRInfoDockWidget::Instance();
    if (index == 0 && info)
        info->setText(addition);
    if (infoText())
        infoText()->setHtml(info ? info->getHtml() : addition);
}
