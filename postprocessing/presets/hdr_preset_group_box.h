#pragma once

// One preset tile: a clickable preview of the current photograph processed by the preset, the preset's
// title and a column of small buttons (favourite, duplicate, reset, and on editable tiles save, rename,
// delete and search tag). The tile owns the operator chain loaded from its preset file. It also keeps the
// favourites list, the plain text file favourites.ini in the per-user folder (one preset path per line).
// GUI thread only.

#include <QGroupBox>
#include <QSize>
#include <QString>
#include <QStringList>

class CPostProcessing;
class HDRExposureLabel;
class QPushButton;

class HDRPresetGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // editable: the save, rename, delete and search-tag buttons are made (add-on and user presets).
    HDRPresetGroupBox(QWidget* parent, bool editable);
    ~HDRPresetGroupBox() override;

    // Binds the tile to a preset file: reads the chain, shows the buttons that fit the kind of preset and
    // the favourite state, and sets the title.
    void LoadPreset(const QString& path);
    // Runs the chain on the current series' preview image at the image label's size and shows the result.
    // Without a current series (or its preview image) nothing is computed and the label keeps its image.
    void CalculatePreview();
    // Shows the thumbnail result of the shared work buffers; a null result leaves the old image.
    void UpdatePreview();
    void ClearPreview();
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const;
    void SetResetEnabled(bool enabled);
    bool IsResetEnabled() const;
    // Missing save button (tiles that are not editable): ignored, and reported as disabled.
    void SetSaveEnabled(bool enabled);
    bool IsSaveEnabled() const;
    void HideButtons();
    void UpdateFavouriteIcon();
    // The image label's size, which is the size of a tile preview.
    QSize GetImageSize() const;

    // The favourites list. A key is a preset file path as the dock builds it. IsFavourite compares ignoring
    // case; SetFavourite adds a key no line matches ignoring case, or removes every line equal to it exactly,
    // and writes the whole list back (nothing happens when the file cannot be written).
    static bool IsFavourite(const QString& key);
    static void SetFavourite(bool add, const QString& key);
    // The lines of the favourites list in file order (empty when the file is missing or unreadable).
    static QStringList Favourites();
    static QString FavouritesFilePath();

    HDRExposureLabel* ImageLabel() const { return m_pImageLabel; }
    QPushButton* FavouriteButton() const { return m_pFavouriteButton; }
    QPushButton* CopyButton() const { return m_pCopyButton; }
    QPushButton* ResetButton() const { return m_pResetButton; }
    QPushButton* SaveButton() const { return m_pSaveButton; }          // null on tiles that are not editable
    QPushButton* RenameButton() const { return m_pRenameButton; }      // null on tiles that are not editable
    QPushButton* DeleteButton() const { return m_pDeleteButton; }      // null on tiles that are not editable
    QPushButton* SearchTagButton() const { return m_pSearchTagButton; }// null on tiles that are not editable
    CPostProcessing* GetPostProcessing() const { return m_pPostProcessing; }

    // Owned chain, made empty by the constructor.
    CPostProcessing* const m_pPostProcessing;
    // The file name (not the folder) marks a user preset file ("_vu_").
    bool m_bUserPreset = false;
    // Written by the presets dock and the main window; the tile only initialises them.
    bool m_bApplied = false;
    bool m_bPreviewCalculated = false;
    bool m_bVisible = true;
    const bool m_bEditable;
    // The last load met an operator the program does not know: the dock never shows the tile.
    bool m_bLoadFailed = false;

signals:
    void labelClicked(HDRPresetGroupBox* pPresetGroupBox);
    void copyPresetClicked(HDRPresetGroupBox* pPresetGroupBox, QString DisplayName);
    void favouritePresetClicked(HDRPresetGroupBox* pPresetGroupBox);
    void deletePresetClicked(HDRPresetGroupBox* pPresetGroupBox);

public slots:
    void labelClicked();
    void tagClicked();
    void renameClicked();
    void reloadButtonClicked();
    // Reads the preset file again and applies it through labelClicked(this); asks first when askforreload
    // is set and the safety questions are on.
    void reloadClicked(bool bForceUpdate, bool askforreload);
    void saveClicked();
    void favouriteClicked();
    void copyClicked();
    void deleteClicked();

private:
    // After a successful write the chain equals its file: reset and save have nothing to do.
    void AfterSave(bool saved);

    HDRExposureLabel* m_pImageLabel = nullptr;
    QPushButton* m_pFavouriteButton = nullptr;
    QPushButton* m_pRenameButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pSearchTagButton = nullptr;
    QPushButton* m_pCopyButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
};
