// The presets dock's user preset files: new, copied and deleted presets, export and import.

#include "hdr_presets_dock_widget.h"

#include "hdr_preset_group_box.h"
#include "post_processing.h"
#include "preset_files.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "foundation/dialogs/hdr_message_box.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>

namespace {

void Count(const char* counter, const char* usage)
{
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QString::fromLatin1(counter), 1);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(usage));
}

// The folder the import and export dialogs open in: the dialog memory's last folder, or the options'
// presets folder when the third default folder is set.
QString PresetDialogFolder()
{
    QString folder;
    if (const MainWindowServices* main = MainWindowServices::instance())
        folder = main->lastDialogPath();
    if (const OptionsWindowServices* options = OptionsWindowServices::instance())
        if (!options->GetFolderSetting3().isEmpty())
            folder = options->getPresetsPath();
    return folder;
}

const QString kIniFilter = QStringLiteral("ini (*.ini)");

}  // namespace

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    return PresetFiles::NextUserPresetFilePath(UserPaths::userFolder());
}

void HDRPresetsDockWidget::createNewPresetFromFilePath(QString path)
{
    HDRPresetGroupBox* tile = CreatePresetGroupBox(path, true);
    EnableFilterButtons();
    if (m_FilterButtons[0]->isChecked() || m_FilterButtons[1]->isChecked()) {
        LayoutPresetGroupBoxes();
    } else {
        // Show the user category without applying its first preset: the new one is applied below.
        m_bActivateFirstOnFilter = false;
        m_FilterButtons[1]->click();
        m_bActivateFirstOnFilter = true;
    }
    tile->reloadClicked(true, false);
    ScrollToEnd();
}

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox* tile, QString name)
{
    if (!tile)
        return;
    const QString target = createNewPresetFilePath();
    // A failed copy makes no file and no tile: an empty tile would be applied in its place.
    if (!PresetFiles::WritePresetCopy(*tile->m_pPostProcessing, target, name, UserPaths::userFolder()))
        return;
    createNewPresetFromFilePath(target);
}

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox* tile)
{
    const auto it = std::find(m_PresetGroupBoxes.begin(), m_PresetGroupBoxes.end(), tile);
    if (it == m_PresetGroupBoxes.end())
        return;
    const bool wasHighlighted = tile->IsHighlighted();
    const QString path = tile->m_pPostProcessing->GetFilePath();
    // A tile whose file stays would look deleted and come back at the next start: keep it.
    if (!PresetFiles::RemoveFile(path) && QFileInfo::exists(path)) {
        LogPrintf("HDRPresetsDockWidget::deletePresetClicked -> %s could not be deleted\n", qPrintable(path));
        return;
    }
    m_PresetGroupBoxes.erase(it);
    m_pPresetGridLayout->removeWidget(tile);
    tile->hide();
    tile->deleteLater();   // the tile's own button click is still being handled

    EnableFilterButtons();
    const _QPushButton* favourites = m_FilterButtons[m_iFavouritesButton];
    const _QPushButton* user = m_FilterButtons[1];
    if ((!favourites->isEnabled() && favourites->isChecked()) || (!user->isEnabled() && user->isChecked())) {
        m_FilterButtons[0]->click();
    } else {
        LayoutPresetGroupBoxes();
        if (wasHighlighted)
            ActivateFirstPresetInCategory();
    }
    FillFilterTagComboBoxFromPresets();
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    HDRPresetGroupBox* tile = nullptr;
    for (HDRPresetGroupBox* candidate : m_PresetGroupBoxes)
        if (candidate->IsHighlighted())
            tile = candidate;
    if (!tile)
        return;
    CPostProcessing* chain = tile->m_pPostProcessing;
    QString name = chain->GetCategoryAndName();
    if (name.isEmpty())
        name = tr("MyPreset");

    FileDialogRequest request;
    request.kind = FileDialogRequest::SaveFileName;
    request.parent = this;
    request.caption = tr("Preset exportieren");
    request.startPath = PresetDialogFolder() + QLatin1Char('/') + name;
    request.filter = kIniFilter;
    request.selectedFilter = kIniFilter;
    const QStringList chosen = MessageAnswerHook::askFiles(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    Count("m_iPresetsExported", "0604_PresetExport");
    // As a user preset: category "user", and a stamp of its own unless it already was a user preset.
    if (!chain->SaveAs(chosen.first(), true))
        LogPrintf("HDRPresetsDockWidget::exportButtonClicked -> %s could not be written\n", qPrintable(chosen.first()));
}

int HDRPresetsDockWidget::ValidatePresetFile(const QString& path) const
{
    return PresetFiles::ValidatePresetFile(path, PresetFiles::SystemFolder(), UserPaths::userFolder());
}

void HDRPresetsDockWidget::importButtonClicked()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFileNames;
    request.parent = this;
    request.caption = tr("Presets importieren");
    request.startPath = PresetDialogFolder();
    request.filter = kIniFilter;
    request.selectedFilter = kIniFilter;
    const QStringList chosen = MessageAnswerHook::askFiles(request);
    if (chosen.isEmpty())
        return;

    PresetFiles::ImportReport report;
    for (const QString& path : chosen) {
        // The file is opened by the path the dialog gave; a backslash is a legal character of a name here.
        const QString shown = PresetFiles::ShownFileName(path);
        const int code = ValidatePresetFile(path);
        if (code != PresetFiles::eImportAccepted) {
            report.AddByCode(code, shown);
            continue;
        }
        const QString target = createNewPresetFilePath();
        if (!PresetFiles::CopyFile(path, target)) {
            QFile::remove(target);
            LogPrintf("HDRPresetsDockWidget::importButtonClicked -> %s could not be copied to %s\n", qPrintable(path),
                      qPrintable(target));
            report.AddFaulty(shown);
            continue;
        }
        Count("m_iPresetsImported", "0603_PresetImport");
        createNewPresetFromFilePath(target);
        report.AddImported(shown);
    }
    FillFilterTagComboBoxFromPresets();

    HDRMessageBox box(this, QMessageBox::Information, tr("Preset Import Messagetitle"), report.Text(), QString(),
                      tr("Ok"));
    box.exec();
}
