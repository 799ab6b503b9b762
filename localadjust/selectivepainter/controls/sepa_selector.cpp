/*
 * Builds the texture page: a square grid of thumbnail cells above a bottom row holding the
 * database controls and the close button. Cell index i stands for slot kFirstSlot + i, and each
 * cell's release, load, save and delete signals come back here with that index. The handlers call
 * the main window's texture functions and then refresh every cell through UpdateThumbnails. That
 * refresh also records whether any slot file exists, which the database controls read right after
 * to enable their buttons. A single-shot timer, restarted from its own timeout until the target is
 * reached, fades the cells that are not sources while the pointer rests on the create button;
 * showing the page resets the fade and hiding stops it.
 */
#include "sepa_selector.h"

#include "sepa_texture_database_controls.h"
#include "sepa_texture_general_controls.h"
#include "sepa_texture_thumbnail.h"
#include "sepa_thumbnail_layout.h"

#include "mp_state.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "dialogs/user_queries.h"
#include "helper/maths.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kGridSpacing = 5;
// Pause between two fade steps; each timeout moves the opacity one SePa::OpacityStep toward the
// target.
constexpr int kDimIntervalMs = 25;
// Where the fade ends for non-source cells while the create button is hovered; leaving it sends
// the target back to 1.0.
constexpr float kDimmedOpacity = 0.1f;

// The results of the texture functions that are no failure to tell: the user cancelled, or gave no name.
constexpr int kNoName = -8;
constexpr int kCancelled = -11;

// Every call returns a new spacer, which the row layout then owns. Four equal expanding spacers
// give each control group the same spare width on both sides.
QSpacerItem* RowSpacer() { return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed); }

}  // namespace

CSePa_Selector::CSePa_Selector(QWidget* parent) : ISePa_SelectorPage(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // With kSlotCount 64, sqrt gives 8, so the grid is 8 x 8 = 64 cells. A count that is not a
    // square rounds up, so the grid can hold more cells than slots.
    m_iRows = m_iColumns = Helper::RoundToInt(float(std::ceil(std::sqrt(double(kSlotCount)))));
    // Reserves capacity only; InitGrid fills the vector with rows * columns pointers.
    m_Thumbnails.reserve(256);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    // The grid is added to the vertical layout before the control row, so it sits above the row;
    // both need m_pLayout and the row and column counts set first.
    InitGrid();
    InitSetControls();
    // Single-shot timer: OnDimTimeot restarts it only while the opacity is still short of the
    // target, so the fade stops by itself.
    m_DimTimer.setSingleShot(true);
    m_DimTimer.setInterval(kDimIntervalMs);
    connect(&m_DimTimer, &QTimer::timeout, this, &CSePa_Selector::OnDimTimeot);
}

CSePa_Selector::~CSePa_Selector() = default;

void CSePa_Selector::InitGrid()
{
    m_pGridWidget = new QWidget(this);
    // The Maximum policy keeps the grid at its cells' size, so AlignCenter centres it in the page
    // instead of stretching it.
    m_pGridWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_pLayout->addWidget(m_pGridWidget, 0, Qt::AlignCenter);
    auto* grid = new QGridLayout(m_pGridWidget);
    grid->setSpacing(kGridSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < m_iRows; ++r)
        for (int c = 0; c < m_iColumns; ++c) {
            // Row-major order: row 1, column 2 gives index 10, which is slot 810.
            const int index = r * m_iColumns + c;
            // Created without a parent; addWidget reparents each thumbnail to m_pGridWidget, which
            // then owns it.
            auto* thumbnail = new CSePa_TextureThumbnail();
            m_Thumbnails.push_back(thumbnail);
            grid->addWidget(thumbnail, r, c);
            // Each lambda captures its cell index, so the handlers get the slot without searching
            // for the sender.
            connect(thumbnail, &QAbstractButton::released, this, [this, index] { OnTextureSelect(index); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigLoad, this, [this, index] { OnTextureLoad(index); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigSave, this, [this, index] { OnTextureSave(index); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigDelete, this, [this, index] { OnTextureDelete(index); });
        }
}

void CSePa_Selector::InitSetControls()
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pDatabaseControls = new CSePa_TextureDatabaseControls(this);
    m_pGeneralControls = new CSePa_TextureGeneralControls(this);
    row->addItem(RowSpacer());
    row->addWidget(m_pDatabaseControls, 0, Qt::AlignBottom);
    row->addItem(RowSpacer());
    row->addItem(RowSpacer());
    row->addWidget(m_pGeneralControls, 0, Qt::AlignBottom);
    row->addItem(RowSpacer());
    m_pLayout->addLayout(row);
}

CSePa_TextureThumbnail* CSePa_Selector::Thumbnail(int index) const
{
    // An index outside the built cells yields nullptr instead of an out-of-range access.
    return IsValidThumbnail(index) ? m_Thumbnails[std::size_t(index)] : nullptr;
}

bool CSePa_Selector::IsValidThumbnail(int index) const { return Helper::IsValidIndex(index, ThumbnailCount()); }

void CSePa_Selector::UpdateThumbnailSize()
{
    // A non-positive side, for example before the page has a real size, leaves every cell at its
    // current size.
    const int side = SePa::GridThumbnailSide(contentsRect().size(), m_iRows, m_iColumns);
    if (side <= 0) return;
    for (CSePa_TextureThumbnail* thumbnail : m_Thumbnails) thumbnail->SetSize(QSize(side, side));
}

void CSePa_Selector::UpdateThumbnails()
{
    // The colour is packed as 0xRRGGBB: 0x3080FF becomes rgb( 48, 128, 255 ) in the sheet.
    const int highlight = MP_UI_GetHighlightColor(1);
    const QString filledSheet = QStringLiteral("QWidget { border-color: rgb( %1, %2, %3 ); }")
                                    .arg((highlight >> 16) & 0xFF)
                                    .arg((highlight >> 8) & 0xFF)
                                    .arg(highlight & 0xFF);
    MainWindowServices* window = MainWindowServices::instance();
    // Reset before the loop so the flag reflects only this pass; each filled slot ORs into it.
    m_bAnyFilled = false;
    for (int j = 0; j < ThumbnailCount(); ++j) {
        CSePa_TextureThumbnail* thumbnail = m_Thumbnails[std::size_t(j)];
        const int slot = kFirstSlot + j;
        // Cancels any fade left from dimming, so a refresh shows every cell at full opacity.
        if (thumbnail->GetOpacity() != 1.0f) {
            thumbnail->SetOpacity(1.0f);
            thumbnail->update();
        }
        // Without a main window every cell counts as empty.
        const bool filled = window && window->TextureSlotFileExists(slot);
        m_bAnyFilled = m_bAnyFilled || filled;
        const QString sheet = filled ? filledSheet : QString();
        // Setting a sheet re-polishes the cell even when it is the same text: only changes are set.
        if (thumbnail->styleSheet() != sheet) thumbnail->setStyleSheet(sheet);
        // A slot emptied since the last refresh cannot be drawn, and a thumbnail keeps what it cannot draw:
        // its old picture is dropped first, so a deleted texture does not linger in its cell.
        if (!MP_GetTextureData(unsigned(slot))) thumbnail->SetTexture(SSePa_TextureRef());
        // The reference carries the slot, whether it is the current texture (selection frame) and
        // whether its file exists.
        thumbnail->SetTexture(SSePa_TextureRef::FromTexture(slot, slot == m_iCurrentTexture, filled));
        thumbnail->setEnabled(true);
    }
    // Runs after the loop because the controls read m_bAnyFilled through AnyFilled() to enable
    // save, reset and create.
    m_pDatabaseControls->UpdateSetControls();
}

void CSePa_Selector::ApplyOpacity()
{
    MainWindowServices* window = MainWindowServices::instance();
    for (int j = 0; j < ThumbnailCount(); ++j) {
        const int slot = kFirstSlot + j;
        // Cells past the last slot keep their opacity untouched.
        if (slot > kFirstSlot + kSlotCount - 1) break;
        // Filled slots and the cells SePa::IsGridCorner reports stay fully opaque; every other
        // cell takes the fading opacity.
        const bool source = (window && window->TextureSlotFileExists(slot)) || SePa::IsGridCorner(j, m_iRows, m_iColumns);
        const float opacity = source ? 1.0f : m_fCurrentOpacity;
        CSePa_TextureThumbnail* thumbnail = m_Thumbnails[std::size_t(j)];
        // Comparing first means only cells whose opacity changes are repainted on each fade step.
        if (thumbnail->GetOpacity() != opacity) {
            thumbnail->SetOpacity(opacity);
            thumbnail->update();
        }
    }
}

void CSePa_Selector::HideThumbnailButtons()
{
    for (CSePa_TextureThumbnail* thumbnail : m_Thumbnails) thumbnail->SetButtonsVisible(false);
}

void CSePa_Selector::ReportFailure(int result, const QString& title, const QString& text)
{
    // 0 is success, and kNoName and kCancelled stay silent; any other value shows the notice, so
    // -11 shows nothing and -3 shows the dialog.
    if (result == 0 || result == kNoName || result == kCancelled) return;
    GUI::ShowMessage(this, title, text, tr("OK"), true);
}

void CSePa_Selector::OnTextureSelect(int iIdx)
{
    LogPrintf("CSePa_Selector::OnTextureSelect() -> %d\n", iIdx);
    // An invalid index still closes the page, only without a selection.
    if (IsValidThumbnail(iIdx)) emit SigTextureSelect(kFirstSlot + iIdx);
    emit SigClose();
}

void CSePa_Selector::OnTextureLoad(int iIdx)
{
    LogPrintf("CSePa_Selector::OnTextureLoad() -> %d\n", iIdx);
    if (!IsValidThumbnail(iIdx)) return;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    // An empty path means the user dismissed the dialog, so nothing changes.
    const QString path = window->getOpenImageFileName();
    if (path.isEmpty()) return;
    const int slot = kFirstSlot + iIdx;
    LogPrintf("CSePa_Selector::OnTextureLoad() -> Index: %d / %s\n", slot, qPrintable(path));
    // The seamless maker writes the slot file and reloads the slots itself.
    const int result = window->CreateSeamlessTexture(path, slot);
    // Only success refreshes the grid; a failure leaves the cells as they were.
    if (result == 0)
        UpdateThumbnails();
    else
        ReportFailure(result, tr("Textur laden"), tr("Die Textur konnte nicht erzeugt werden."));
}

void CSePa_Selector::OnTextureSave(int iIdx)
{
    LogPrintf("CSePa_Selector::OnTextureSave() -> %d\n", iIdx);
    if (!IsValidThumbnail(iIdx)) return;
    const int slot = kFirstSlot + iIdx;
    LogPrintf("CSePa_Selector::OnTextureSave() -> Index: %d\n", slot);
    if (MainWindowServices* window = MainWindowServices::instance()) window->SaveTextureImage(QString(), slot);
}

void CSePa_Selector::OnTextureDelete(int iIdx)
{
    LogPrintf("CSePa_Selector::OnTextureDelete() -> %d\n", iIdx);
    if (!IsValidThumbnail(iIdx)) return;
    const int slot = kFirstSlot + iIdx;
    LogPrintf("CSePa_Selector::OnTextureDelete() -> Index: %d\n", slot);
    MainWindowServices* window = MainWindowServices::instance();
    // A nonzero result from the deletion stops here, with no refresh and no notice.
    if (!window || window->DeleteTextureSlotFile(slot) != 0) return;
    // The engine slots are released before the refresh, so the cells are rebuilt from the slots as
    // they now are.
    window->FreeAllTextureSlots();
    UpdateThumbnails();
}

void CSePa_Selector::OnLoadSet()
{
    LogPrintf("CSePa_Selector::OnLoadSet()\n");
    // Nothing to lose while no slot is filled: no question then.
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank laden"), tr("Soll die aktuelle Texturdatenbank wirklich ersetzt werden?"),
                            tr("Ja"), tr("Nein"), m_bAnyFilled, true))
        return;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    const QString name = window->LoadTextureDatabaseDialog();
    if (name.isEmpty()) return;
    // On failure the method returns before the refresh, so the grid keeps showing the previous
    // set.
    const int result = window->LoadTextureDatabase(name);
    if (result != 0) {
        ReportFailure(result, tr("Texturdatenbank laden"), tr("Die Texturdatenbank konnte nicht eingeladen werden."));
        return;
    }
    UpdateThumbnails();
    // Called after the refresh, so no cell keeps an overlay opened for the old set.
    HideThumbnailButtons();
}

void CSePa_Selector::OnSaveSet()
{
    LogPrintf("CSePa_Selector::OnSaveSet()\n");
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    const QString name = window->SaveTextureDatabaseDialog();
    if (name.isEmpty()) return;
    // A zero result passes through ReportFailure silently, so only a real failure shows the
    // notice.
    ReportFailure(window->SaveTextureDatabase(name), tr("Texturdatenbank speichern"),
                  tr("Die Texturdatenbank konnte nicht gespeichert werden."));
}

void CSePa_Selector::OnResetSet()
{
    LogPrintf("CSePa_Selector::OnResetSet()\n");
    // Unlike OnLoadSet, which passes m_bAnyFilled, this call passes true, so the reset always
    // asks.
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank zurücksetzen"),
                            tr("Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?"), tr("Ja"), tr("Nein"),
                            true, true))
        return;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    // Slot files first, then the engine slots, then the refresh, so the cells read the emptied
    // state.
    window->DeleteAllTextureSlotFiles();
    window->FreeAllTextureSlots();
    UpdateThumbnails();
    HideThumbnailButtons();
}

void CSePa_Selector::OnCreateSet()
{
    LogPrintf("CSePa_Selector::OnCreateSet()\n");
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank erzeugen"), tr("Soll die Texturdatenbank wirklich erzeugt werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    window->CreateTextures();
    // The generation reloads the slots itself; the reload here is cheap and keeps this slot independent of
    // how the generation ends.
    window->FreeAllTextureSlots();
    UpdateThumbnails();
    HideThumbnailButtons();
}

void CSePa_Selector::OnDimTimeot()
{
    // Once the target is reached the timer is not restarted, which ends the fade.
    if (m_fCurrentOpacity == m_fTargetOpacity) return;
    m_fCurrentOpacity = SePa::OpacityStep(m_fCurrentOpacity, m_fTargetOpacity);
    ApplyOpacity();
    update();
    m_DimTimer.start();
}

void CSePa_Selector::OnEnterCreateSetButton()
{
    LogPrintf("CSePa_Selector::OnEnterCreateSetButton()\n");
    // The timer is started only when idle, so a fade already running turns toward the new target
    // without restarting its interval.
    m_fTargetOpacity = kDimmedOpacity;
    if (!m_DimTimer.isActive()) m_DimTimer.start();
}

void CSePa_Selector::OnLeaveCreateSetButton()
{
    LogPrintf("CSePa_Selector::OnLeaveCreateSetButton()\n");
    m_fTargetOpacity = 1.0f;
    if (!m_DimTimer.isActive()) m_DimTimer.start();
}

void CSePa_Selector::OnClose()
{
    LogPrintf("CSePa_Selector::OnClose()\n");
    // -1 means no current texture, and then only SigClose is sent.
    if (m_iCurrentTexture >= 0) emit SigTextureSelect(m_iCurrentTexture);
    emit SigClose();
}

void CSePa_Selector::resizeEvent(QResizeEvent* event)
{
    LogPrintf("CSePa_Selector::resizeEvent()\n");
    UpdateThumbnailSize();
    QWidget::resizeEvent(event);
}

void CSePa_Selector::showEvent(QShowEvent* event)
{
    LogPrintf("CSePa_Selector::showEvent()\n");
    UpdateThumbnailSize();
    // Reopening the page mid-fade starts it undimmed, because both values are reset before the
    // opacity is applied.
    m_fCurrentOpacity = 1.0f;
    m_fTargetOpacity = 1.0f;
    ApplyOpacity();
    QWidget::showEvent(event);
}

void CSePa_Selector::hideEvent(QHideEvent* event)
{
    LogPrintf("CSePa_Selector::hideEvent()\n");
    // Stopping the timer here keeps fade steps from running while the page is hidden; showEvent
    // resets the values.
    m_DimTimer.stop();
    QWidget::hideEvent(event);
}
