/*
 * Builds one preset tile: a fixed-size preview label beside a column of small action buttons,
 * where the editable-only buttons exist only when the constructor's flag is set. LoadPreset binds
 * the tile's owned CPostProcessing to a file, decides from the file name whether it is a user
 * preset, and shows the matching buttons, favourite state and title. Button slots ask the user
 * through modal dialogs, then either change and save the chain themselves or emit a signal for the
 * presets dock to act on. The favourites list is read in full from favourites.ini on every query
 * and rewritten in full on every change.
 */
#include "hdr_preset_group_box.h"

#include "hdr_presets_dock_widget.h"
#include "post_processing.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/style_sheet.h"
#include "hdr_exposure_label.h"
#include "model/exposure_series.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Style sheet given to every dialog this file opens, so their buttons share one minimum size.
const char* const kDialogStyle = "QPushButton{min-width:80px; min-height: 25px}";

// Translates in the HDRPresetGroupBox context, so the keys used here share the class's translation
// table.
QString Tr(const char* text)
{
    return HDRPresetGroupBox::tr(text);
}

// Adds one to a statistics counter and records a usage entry. A null counter skips the statistics
// half, as the reset button does; a missing service skips its own half.
void CountUsage(const char* counter, const char* usage)
{
    if (counter)
        if (StatisticsServices* statistics = StatisticsServices::instance())
            statistics->Add(QString::fromLatin1(counter), 1);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(usage));
}

// Whether confirmations are asked before a reset or a delete; with no options service they are
// asked.
bool SafetyQueries()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    return options ? options->securityQueriesEnabled() : true;
}

// Asks a yes/no question; true only for "Ja".
bool AskYes(QWidget* parent, const QString& title, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, Tr("Ja"), Tr("Nein"));
    box.setStyleSheet(QString::fromLatin1(kDialogStyle));
    box.exec();
    return box.isDefaultButtonClicked();
}

// Asks for a text; false when cancelled. An empty text is accepted as it is.
bool AskText(QWidget* parent, const QString& title, const QString& label, const QString& text, QString* entered)
{
    HDRInputDialog dialog(parent, title, label, text, Tr("OK"), Tr("Abbrechen"));
    dialog.setStyleSheet(QString::fromLatin1(kDialogStyle));
    // Only a result of 1 counts as OK; anything else returns false and leaves *entered as it was.
    if (dialog.exec() != 1)
        return false;
    *entered = dialog.textValue();
    return true;
}

// Makes an 18x18 icon button from the theme (an empty icon when the theme has none) and adds it to
// the column; connecting it is left to the caller.
QPushButton* MakeButton(QWidget* parent, QVBoxLayout* layout, const char* icon, const char* tip)
{
    auto* button = new QPushButton(parent);
    button->setMaximumSize(18, 18);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
    button->setToolTip(GUI::ToolTipText(Tr(tip)));
    layout->addWidget(button);
    return button;
}

// An 8-pixel fixed-height spacer that separates button groups in the column.
void AddGap(QVBoxLayout* layout)
{
    layout->addSpacerItem(new QSpacerItem(1, 8, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

// The lines of favourites.ini in file order, empty lines included; a CR before the line feed is dropped so
// that a list written with CR LF line ends still reads right.
QStringList ReadFavourites()
{
    QFile file(HDRPresetGroupBox::FavouritesFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Decoded as UTF-8, the same encoding WriteFavourites uses, so non-ASCII paths survive a round
    // trip.
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // Example: "a\nb\n" splits into "a", "b" and "", and the trailing "" is dropped; "a\nb" keeps
    // its two lines unchanged.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();   // the line end of the last entry opens no further line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// Rewrites the whole file with each line followed by a single LF, so a list read with CR LF ends
// is written back with LF only.
void WriteFavourites(const QStringList& lines)
{
    QFile file(HDRPresetGroupBox::FavouritesFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;   // an unwritable list stays as it was, without a message
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    file.write(bytes);
}

}  // namespace

// Creation order sets the column order: favourite, a gap, copy, reset, then on editable tiles
// save, rename, delete, a gap and search tag. The fixed-size constraint sizes the tile to its
// contents, the 210x160 label plus the column.
HDRPresetGroupBox::HDRPresetGroupBox(QWidget* parent, bool editable)
    : QGroupBox(parent), m_pPostProcessing(new CPostProcessing), m_bEditable(editable)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_pImageLabel = new HDRExposureLabel(this);
    layout->addWidget(m_pImageLabel);
    m_pImageLabel->setFixedSize(210, 160);
    m_pImageLabel->m_bKeepHighlight = true;
    m_pImageLabel->m_iBorderWidth = 3;
    // qOverload picks the argument-free slot, which re-emits labelClicked with this tile as its
    // argument.
    connect(m_pImageLabel, &HDRExposureLabel::clicked, this, qOverload<>(&HDRPresetGroupBox::labelClicked));

    auto* buttons = new QVBoxLayout();
    layout->addLayout(buttons, 0);
    buttons->setAlignment(Qt::AlignTop);
    buttons->setSpacing(3);

    m_pFavouriteButton = MakeButton(this, buttons, "PresetFavouriteUnselected", "Favourit");
    // The checked state is the favourite state that favouriteClicked writes to the list.
    m_pFavouriteButton->setCheckable(true);
    connect(m_pFavouriteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::favouriteClicked);
    AddGap(buttons);
    m_pCopyButton = MakeButton(this, buttons, "PresetCopy", "Duplizieren");
    connect(m_pCopyButton, &QPushButton::clicked, this, &HDRPresetGroupBox::copyClicked);
    m_pResetButton = MakeButton(this, buttons, "PresetToDefault", "Zurücksetzen");
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPresetGroupBox::reloadButtonClicked);
    // Tiles that are not editable leave these four pointers null; every later use checks them.
    if (m_bEditable) {
        m_pSaveButton = MakeButton(this, buttons, "PresetSave", "Einstellungen speichern");
        connect(m_pSaveButton, &QPushButton::clicked, this, &HDRPresetGroupBox::saveClicked);
        m_pRenameButton = MakeButton(this, buttons, "PresetEdit", "Umbenennen");
        connect(m_pRenameButton, &QPushButton::clicked, this, &HDRPresetGroupBox::renameClicked);
        m_pDeleteButton = MakeButton(this, buttons, "PresetDelete", "Löschen");
        connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::deleteClicked);
        AddGap(buttons);
        m_pSearchTagButton = MakeButton(this, buttons, "PresetSearchTag", "Suchfilter setzen");
        connect(m_pSearchTagButton, &QPushButton::clicked, this, &HDRPresetGroupBox::tagClicked);
    }
}

HDRPresetGroupBox::~HDRPresetGroupBox()
{
    delete m_pPostProcessing;
}

void HDRPresetGroupBox::LoadPreset(const QString& path)
{
    // The file name decides, not the folders above it: a folder named "..._vu_..." must not turn a system
    // preset into one the user may rename or delete.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Example: for "dir_vu_x/a.ini" only "a.ini" is searched and the flag stays false. With no '/'
    // at all, lastIndexOf gives -1 and the whole path is searched.
    m_bUserPreset = fileName.contains(QLatin1String("_vu_"));

    // The favourite button is shown for every preset; the four editable-only buttons, where they
    // exist, only for user presets.
    m_pFavouriteButton->show();
    for (QPushButton* button : {m_pRenameButton, m_pSearchTagButton, m_pSaveButton, m_pDeleteButton})
        if (button)
            button->setVisible(m_bUserPreset);
    // A freshly loaded chain equals its file, so reset and save start disabled.
    SetResetEnabled(false);
    SetSaveEnabled(false);

    m_pPostProcessing->SetFilePath(path);
    // A failed load is only recorded; the favourite state and title are still set from whatever
    // the chain holds.
    m_bLoadFailed = !m_pPostProcessing->Load();

    // The key is the path exactly as passed in, matched against the list ignoring case.
    m_pFavouriteButton->setChecked(IsFavourite(path));
    UpdateFavouriteIcon();
    setTitle(m_pPostProcessing->GetCategoryAndName());
}

void HDRPresetGroupBox::CalculatePreview()
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || !series->m_pPreview || series->m_iPreviewWidth <= 0 || series->m_iPreviewHeight <= 0)
        return;   // no photograph yet: the label keeps what it shows
    // PrepareSource is a static call that fills buffers shared by every chain, so this tile's
    // Process must follow it directly, before any other tile prepares its own source.
    m_pPostProcessing->SetSourceSeries(series);
    CPostProcessing::PrepareSource(series->m_pPreview, QSize(series->m_iPreviewWidth, series->m_iPreviewHeight),
                                   m_pImageLabel->size(), true);
    m_pPostProcessing->Process(series->m_iWidth, series->m_iHeight, true);
    UpdatePreview();
}

void HDRPresetGroupBox::UpdatePreview()
{
    // The work buffers are shared by every chain: the result is taken right after this chain's run.
    const QPixmap pixmap = CPostProcessing::GetResultPixmap(false, true);
    // A null pixmap keeps the old image rather than blanking the label.
    if (!pixmap.isNull())
        m_pImageLabel->setPixmap(pixmap);
}

void HDRPresetGroupBox::ClearPreview()
{
    m_pImageLabel->clear();
}

void HDRPresetGroupBox::SetHighlighted(bool highlighted)
{
    m_pImageLabel->setHighlight(highlighted);
}

bool HDRPresetGroupBox::IsHighlighted() const
{
    return m_pImageLabel->m_bHighlighted;
}

void HDRPresetGroupBox::SetResetEnabled(bool enabled)
{
    m_pResetButton->setEnabled(enabled);
}

bool HDRPresetGroupBox::IsResetEnabled() const
{
    return m_pResetButton->isEnabled();
}

void HDRPresetGroupBox::SetSaveEnabled(bool enabled)
{
    if (m_pSaveButton)
        m_pSaveButton->setEnabled(enabled);
}

bool HDRPresetGroupBox::IsSaveEnabled() const
{
    return m_pSaveButton && m_pSaveButton->isEnabled();
}

void HDRPresetGroupBox::HideButtons()
{
    // Hides every button that exists and drops the label's style. A later LoadPreset shows only
    // the favourite button and the four user-preset buttons again, so copy and reset stay hidden.
    for (QPushButton* button : {m_pFavouriteButton, m_pRenameButton, m_pSearchTagButton, m_pResetButton,
                                m_pCopyButton, m_pDeleteButton, m_pSaveButton})
        if (button)
            button->hide();
    m_pImageLabel->updateStyle(false);
}

void HDRPresetGroupBox::UpdateFavouriteIcon()
{
    const char* name = m_pFavouriteButton->isChecked() ? "PresetFavourite" : "PresetFavouriteUnselected";
    m_pFavouriteButton->setIcon(QIcon::fromTheme(QString::fromLatin1(name), QIcon()));
}

QSize HDRPresetGroupBox::GetImageSize() const
{
    return m_pImageLabel->size();
}

QStringList HDRPresetGroupBox::Favourites()
{
    return ReadFavourites();
}

QString HDRPresetGroupBox::FavouritesFilePath()
{
    return UserPaths::userFolder() + QStringLiteral("favourites.ini");
}

// Reads the file on every call and keeps no cache, so a change made through another tile shows at
// once.
bool HDRPresetGroupBox::IsFavourite(const QString& key)
{
    const QStringList lines = ReadFavourites();
    for (const QString& line : lines)
        if (line.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void HDRPresetGroupBox::SetFavourite(bool add, const QString& key)
{
    // Read, change and write back the whole list.
    QStringList lines = ReadFavourites();
    if (add) {
        bool present = false;
        for (const QString& line : lines)
            present = present || line.compare(key, Qt::CaseInsensitive) == 0;
        if (!present)
            lines.append(key);
    } else {
        lines.removeAll(key);
    }
    WriteFavourites(lines);
}

void HDRPresetGroupBox::labelClicked()
{
    // The dock's slots use this tile argument to apply the preset and to clear the highlights.
    emit labelClicked(this);
}

void HDRPresetGroupBox::AfterSave(bool saved)
{
    // A failed write leaves the chain different from its file: reset and save stay available.
    if (!saved)
        return;
    SetResetEnabled(false);
    SetSaveEnabled(false);
}

void HDRPresetGroupBox::tagClicked()
{
    QString tag;
    // The dialog starts with the current tag; an empty answer is stored as an empty tag. The chain
    // is saved at once, without asking.
    if (!AskText(this, Tr("Suchfilter setzen"), Tr("Vergeben Sie einen Suchfilter für diese Voreinstellung."),
                 m_pPostProcessing->GetSearchTagText(), &tag))
        return;
    m_pPostProcessing->SetSearchTag(tag);
    AfterSave(m_pPostProcessing->Save(false));
    // g_pPresetsDock is null before the dock finishes construction and after it is destroyed;
    // otherwise its tag combo box is rebuilt so the new tag is offered.
    if (g_pPresetsDock)
        g_pPresetsDock->FillFilterTagComboBoxFromPresets();
}

void HDRPresetGroupBox::renameClicked()
{
    QString name;
    if (!AskText(this, Tr("Voreinstellung umbenennen"), Tr("Vergeben sie einen neuen Namen:"),
                 m_pPostProcessing->GetDisplayName(), &name))
        return;
    CountUsage("m_iPresetRenamed", "0607_PresetRenamed");
    m_pPostProcessing->SetDisplayName(name);
    const bool saved = m_pPostProcessing->Save(false);
    // The title is refreshed even when the save fails, so the tile shows the new name while reset
    // and save stay enabled.
    setTitle(m_pPostProcessing->GetCategoryAndName());
    AfterSave(saved);
}

void HDRPresetGroupBox::reloadButtonClicked()
{
    reloadClicked(true, true);
    // Usage is recorded after reloadClicked returns, whether or not the question was answered yes.
    CountUsage(nullptr, "0608_PresetToDefault");
}

void HDRPresetGroupBox::reloadClicked(bool bForceUpdate, bool askforreload)
{
    // Asks only when the caller wants it and the options enable confirmations; a "no" leaves the
    // chain and the buttons untouched.
    if (askforreload && SafetyQueries() &&
        !AskYes(this, Tr("Voreinstellung zurücksetzen"),
                Tr("Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?").arg(m_pPostProcessing->GetDisplayName())))
        return;
    // Reloading discards every change the chain holds that is not in its file.
    m_bLoadFailed = !m_pPostProcessing->Load();
    m_pPostProcessing->SetForcedRecalculation(bForceUpdate);
    SetResetEnabled(false);
    SetSaveEnabled(false);
    // The dock's resetLabelHighlights slot, connected to this signal, clears every highlight
    // including this tile's, so the highlight is set only after the emit.
    emit labelClicked(this);
    SetHighlighted(true);
}

void HDRPresetGroupBox::saveClicked()
{
    AfterSave(m_pPostProcessing->Save(false));
}

void HDRPresetGroupBox::favouriteClicked()
{
    // When clicked fires the checked state has already toggled, so it is the new favourite state;
    // the key is the chain's file path.
    SetFavourite(m_pFavouriteButton->isChecked(), m_pPostProcessing->GetFilePath());
    UpdateFavouriteIcon();
    emit favouritePresetClicked(this);
}

void HDRPresetGroupBox::copyClicked()
{
    QString name;
    // The suggested name is the display name with a translated copy suffix in brackets; an empty
    // answer is passed on as it is.
    if (!AskText(this, Tr("Voreinstellung kopieren"), Tr("Vergeben sie einen Namen:"),
                 m_pPostProcessing->GetDisplayName() + QStringLiteral(" (") + Tr("Kopie") + QStringLiteral(")"), &name))
        return;
    CountUsage("m_iPresetCreated", "0605_PresetCreated");
    // The dock's slot writes the copy as a new user preset file and makes a tile for it.
    emit copyPresetClicked(this, name);
}

void HDRPresetGroupBox::deleteClicked()
{
    if (SafetyQueries() &&
        !AskYes(this, Tr("Voreinstellung löschen"),
                Tr("Soll die Voreinstellung \"%1\" wirklich gelöscht werden?").arg(m_pPostProcessing->GetDisplayName())))
        return;
    // The favourite entry is removed before the dock tries to delete the file, so it is removed
    // even when the dock keeps a tile whose file could not be deleted.
    SetFavourite(false, m_pPostProcessing->GetFilePath());
    CountUsage("m_iPresetDeleted", "0606_PresetDeleted");
    emit deletePresetClicked(this);
}
