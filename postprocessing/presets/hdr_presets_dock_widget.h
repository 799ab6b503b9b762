#pragma once

// The preset browser dock "Voreinstellungen": one tile per system, add-on and user preset file found at
// start-up, filtered by thirteen category buttons, a free search text and a search-tag list. Clicking a
// tile applies its preset through the main window (the two updatePostProcessing signals, connected to the
// parent's slots of the same signatures when it has them). Tile previews are computed in the background,
// at most two per tick of a repeating 20 ms timer, the checked category first, and only while the dock is
// visible. Exactly one dock exists; it is g_pPresetsDock and the PresetsDockServices instance for its life.
// GUI thread only.

#include "foundation/dialogs/hdr_dock_widget.h"
#include "model/project_participant.h"
#include "presets_dock_services.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVarLengthArray>

#include <functional>
#include <vector>

class CPostProcessing;
class HDRPresetGroupBox;
class QGridLayout;
class QScrollArea;
namespace GUI { class CComboBox; class CLineEdit; }

// A category filter button: keeps the category key the presets are compared with, and its label.
class _QPushButton : public QPushButton
{
    Q_OBJECT
public:
    _QPushButton(QWidget* parent, const QString& label, const QString& key);

    QString m_sKey;
    QString m_sLabel;
};

class HDRPresetsDockWidget : public HDRDockWidget, public PresetsDockServices, public IProject
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;

    void GetHelpText(QString& text) override;

    // ---- Previews and application (what the post-processing dock and the main window call) ----
    // Stops the preview timer. Never waits: from inside a running tick it only keeps that tick from
    // starting the timer again.
    void StopPreviewCalculation() override;
    // Selects (the applied tile, else the first visible one), previews and applies the selected preset, makes
    // every other preview stale and restarts the preview cycle. Both arguments behave alike.
    void RecalculatePresets(bool onlySelected) override;
    // Whether the dock is shown.
    bool isDockVisible() const override { return isVisible(); }
    // These change every chain, hidden and failed tiles included, and compute nothing.
    void SetAllPresetsGreyScale(float a, float b) override;
    void SetAllPresetsFilmType(int filmType) override;
    void SetAllPresetsStructure(qint32 type, float smoothing, float v1, float v2, float v3, float v4,
                                bool showStructure, qint32 c1, qint32 c2, qint32 c3, qint32 c4) override;
    // Stops the timer and removes every tile's image.
    void ClearPreviews() override;
    // The main window's pause around its own calculations: stop the timer, start it again with 20 ms.
    void PausePreviewTimer();
    void ResumePreviewTimer();

    // ---- Tiles ----
    HDRPresetGroupBox* CreatePresetGroupBox(const QString& path, bool editable);
    // The first tile whose image label is highlighted; null when none is.
    HDRPresetGroupBox* GetSelectedPresetBox() const;
    // The tile at index; null outside the list.
    HDRPresetGroupBox* GetPresetBox(int index) const;
    int GetPresetCount() const { return int(m_PresetGroupBoxes.size()); }
    const std::vector<HDRPresetGroupBox*>& PresetGroupBoxes() const { return m_PresetGroupBoxes; }
    // Reloads every chain from its file and disables every reset button.
    void DisableAllPresets() override;

    // ---- Filters ----
    void FillFilterTagComboBoxFromPresets();
    void EnableFilterButtons();
    void UpdateFilterButtonCounts();
    void ActivateFirstPresetInCategory();
    void LayoutPresetGroupBoxes();
    // Clears the search text and selects tag entry 1, without refiltering.
    void ResetSearchFilter() override;
    // The label of the last checked filter button; empty when none is checked.
    QString GetFilterCategoryName() const;
    void EnsureSelectedVisible();
    void ScrollToEnd();

    // ---- Widgets and state, for the main window, the project state and tests ----
    const QVarLengthArray<_QPushButton*, 256>& FilterButtons() const { return m_FilterButtons; }
    const QStringList& FilterLabels() const { return m_FilterLabels; }
    int FavouritesButtonIndex() const { return m_iFavouritesButton; }
    GUI::CComboBox* SearchTagComboBox() const { return m_pSearchTagComboBox; }
    GUI::CLineEdit* SearchLineEdit() const { return m_pSearchLineEdit; }
    const QStringList& SearchTags() const { return m_SearchTags; }
    QWidget* FilterPanel() const { return m_pFilterPanel; }
    QPushButton* GalleryButton() const { return m_pGalleryButton; }
    QPushButton* PresetBrowserButton() const { return m_pPresetBrowserButton; }
    QPushButton* CombineButton() const { return m_pCombineButton; }
    QPushButton* ImportButton() const { return m_pImportButton; }
    QPushButton* ShopButton() const { return m_pShopButton; }
    QPushButton* ExportButton() const { return m_pExportButton; }
    QScrollArea* PresetScrollArea() const { return m_pPresetScrollArea; }
    QGridLayout* PresetGridLayout() const { return m_pPresetGridLayout; }
    const QTimer& PreviewTimer() const { return m_PreviewTimer; }
    int PreviewBusy() const { return m_iPreviewBusy; }
    // Scroll positions applied (and then forgotten) by the next RecalculatePresets; -1: none.
    void SetRestoreScrollPositions(int vertical, int horizontal)
    {
        m_iRestoreScrollVer = vertical;
        m_iRestoreScrollHor = horizontal;
    }
    int RestoreScrollVertical() const { return m_iRestoreScrollVer; }
    int RestoreScrollHorizontal() const { return m_iRestoreScrollHor; }

    // ---- User preset files and import ----
    // The import check of one chosen file: 0 accepted, 1..3 a header key missing, 4 incompatible version,
    // 5 already installed, 6 an add-on preset.
    int ValidatePresetFile(const QString& path) const;

    // ---- Project state: the selection, the scroll positions, the filter buttons and changed presets ----
    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;

    // The call that ends the program when no system preset exists (std::exit by default; tests replace it).
    using ExitFunction = std::function<void(int)>;
    static void SetExitFunction(ExitFunction exitFunction);

signals:
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile);
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool bPreview);
    void combineClicked();

public slots:
    void resetLabelHighlights();
    void resetCalculatedStates();
    void labelClicked(HDRPresetGroupBox* tile);
    // Saves a copy of the tile's chain (its unsaved changes included) as a new user preset named name,
    // adds its tile and applies it.
    void copyPresetClicked(HDRPresetGroupBox* tile, QString name);
    void favouritePresetClicked(HDRPresetGroupBox* tile);
    // Deletes the tile's preset file and, once the file is gone, the tile.
    void deletePresetClicked(HDRPresetGroupBox* tile);
    // The full path of the next free user preset file; creates nothing.
    QString createNewPresetFilePath();
    // Adds a tile for a new preset file at the end, applies and highlights it and scrolls to it.
    void createNewPresetFromFilePath(QString path);
    void combineButtonClicked();
    void setAllVisibleStates();
    void filterButtonClicked();
    void importButtonClicked();
    void exportButtonClicked();
    void shopButtonClicked();
    void updateSearchFilterList();
    void filterTagComboBoxIndexChanged(int index);
    // Every shown preset rendered into the variant browser, the chosen one applied.
    void presetBrowserButtonClicked();
    // Every shown preset rendered into JPEG files and an HTML page below a chosen folder.
    void galleryButtonClicked();

private slots:
    void createOnePreview();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateFilterPanel();
    _QPushButton* CreateFilterButton(QWidget* parent, const QString& label, const QString& key, int height);
    void CreatePresetsFromFolder(const QString& folder, const QString& filter, bool editable, QStringList* seen);

    QWidget* m_pFilterPanel = nullptr;
    QVarLengthArray<_QPushButton*, 256> m_FilterButtons;
    QStringList m_FilterLabels;
    GUI::CComboBox* m_pSearchTagComboBox = nullptr;
    GUI::CLineEdit* m_pSearchLineEdit = nullptr;
    QStringList m_SearchTags;
    QPushButton* m_pGalleryButton = nullptr;
    QPushButton* m_pPresetBrowserButton = nullptr;
    QPushButton* m_pCombineButton = nullptr;
    QPushButton* m_pImportButton = nullptr;
    QPushButton* m_pShopButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QScrollArea* m_pPresetScrollArea = nullptr;
    QGridLayout* m_pPresetGridLayout = nullptr;
    std::vector<HDRPresetGroupBox*> m_PresetGroupBoxes;
    int m_iRestoreScrollVer = -1;
    int m_iRestoreScrollHor = -1;
    QString m_sHelpText;
    bool m_bActivateFirstOnFilter = true;
    QTimer m_PreviewTimer;
    int m_iPreviewBusy = 0;
    int m_iFavouritesButton = -1;
    // The first filtering runs before the dock has a geometry and lays nothing out.
    bool m_bFirstVisibleStates = true;
    // Set by StopPreviewCalculation while a tick runs: that tick must not start the timer again.
    bool m_bPreviewStopped = false;
};

// The process-wide presets dock: set during its construction, null again after its destructor.
extern HDRPresetsDockWidget* g_pPresetsDock;
