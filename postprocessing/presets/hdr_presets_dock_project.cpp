// The presets dock in project files: the selected tile, the scroll positions, the filter buttons and every
// preset changed without being saved (as preset files in the project's data folder).

#include "hdr_presets_dock_widget.h"

#include "hdr_preset_group_box.h"
#include "post_processing.h"
#include "preset_files.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

namespace {

QString FilterKey(int i)
{
    return QStringLiteral("Filter/Button%1").arg(i);
}

}  // namespace

void HDRPresetsDockWidget::SaveProject(QSettings* settings, const QString& dataFolder)
{
    if (!settings)
        return;
    int selected = -1;
    for (int i = 0; i < int(m_PresetGroupBoxes.size()); ++i)
        if (m_PresetGroupBoxes[size_t(i)]->IsHighlighted())
            selected = i;
    settings->setValue(QStringLiteral("PresetsDock/Selected"), selected);
    settings->setValue(QStringLiteral("PresetsDock/ScrollVerPos"), m_pPresetScrollArea->verticalScrollBar()->value());
    settings->setValue(QStringLiteral("PresetsDock/ScrollHorPos"), m_pPresetScrollArea->horizontalScrollBar()->value());
    for (int i = 0; i < int(m_FilterButtons.size()); ++i)
        settings->setValue(FilterKey(i), m_FilterButtons[i]->isChecked());

    PresetFiles::RemoveProjectPresetFiles(dataFolder);
    // A tile whose reset button is enabled differs from its file: the project keeps its version under the
    // tile's own file name; the tile's file stays as it is.
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (!tile->IsResetEnabled())
            continue;
        CPostProcessing* chain = tile->m_pPostProcessing;
        const QString own = chain->GetFilePath();
        chain->SetFilePath(dataFolder + QLatin1Char('/') + QFileInfo(own).fileName());
        const bool saved = chain->Save(false);
        chain->SetFilePath(own);
        if (!saved) IProject::ReportSaveFailure();
    }
}

void HDRPresetsDockWidget::LoadProject(QSettings* settings, const QString& dataFolder)
{
    if (!settings)
        return;
    // An index outside the list applies nothing; the next recalculation then selects the first visible tile.
    const int selected = settings->value(QStringLiteral("PresetsDock/Selected"), 0).toInt();
    for (int i = 0; i < int(m_PresetGroupBoxes.size()); ++i) {
        m_PresetGroupBoxes[size_t(i)]->m_bApplied = i == selected;
        m_PresetGroupBoxes[size_t(i)]->SetHighlighted(false);
    }
    // The scroll bars clamp these into their own ranges when the next recalculation applies them.
    m_iRestoreScrollVer = settings->value(QStringLiteral("PresetsDock/ScrollVerPos"), 0).toInt();
    m_iRestoreScrollHor = settings->value(QStringLiteral("PresetsDock/ScrollHorPos"), 0).toInt();

    // User presets are found by their stamps (their numbers differ between installations), add-on presets
    // by their stamps too, shipped presets by their file names.
    for (const QString& file : PresetFiles::ProjectPresetFiles(dataFolder)) {
        const QString name = QFileInfo(file).fileName();
        const qint32 stamp = QSettings(file, QSettings::IniFormat).value(QStringLiteral("TimeStamp")).toInt();
        HDRPresetGroupBox* match = nullptr;
        for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
            const CPostProcessing* chain = tile->m_pPostProcessing;
            bool fits;
            if (name.contains(QLatin1String("_vu_")))
                fits = tile->m_bUserPreset && chain->GetTimeStamp() == stamp;
            else if (name.contains(QLatin1String("_va_")))
                fits = chain->GetTimeStamp() == stamp;
            else
                fits = !tile->m_bUserPreset && QFileInfo(chain->GetFilePath()).fileName() == name;
            if (fits) {
                match = tile;
                break;
            }
        }
        if (!match)
            continue;
        CPostProcessing* chain = match->m_pPostProcessing;
        const QString own = chain->GetFilePath();
        chain->SetFilePath(file);
        chain->Load();
        chain->SetFilePath(own);
        match->SetResetEnabled(true);
        match->SetSaveEnabled(true);
    }

    for (int i = 0; i < int(m_FilterButtons.size()); ++i)
        m_FilterButtons[i]->setChecked(settings->value(FilterKey(i), false).toBool());
    EnableFilterButtons();

    _QPushButton* all = m_FilterButtons[0];
    _QPushButton* user = m_FilterButtons[1];
    _QPushButton* favourites = m_FilterButtons[m_iFavouritesButton];
    const auto showAll = [&]() {
        favourites->setChecked(false);
        all->setChecked(true);
        user->setChecked(false);
    };
    if (!favourites->isEnabled() && favourites->isChecked())
        showAll();
    if (favourites->isEnabled() && favourites->isChecked()) {
        for (const HDRPresetGroupBox* tile : m_PresetGroupBoxes)
            if (tile->m_bApplied && !HDRPresetGroupBox::IsFavourite(tile->m_pPostProcessing->GetFilePath())) {
                showAll();
                break;
            }
    }
    if (!user->isEnabled() && user->isChecked()) {
        all->setChecked(true);
        user->setChecked(false);
    }
    filterButtonClicked();   // no sender: the visibility only, nothing is applied
}
