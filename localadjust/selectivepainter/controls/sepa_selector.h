#pragma once

// The texture page of the selective painter: an 8 x 8 grid of the user texture slots 800..863, each cell
// showing its slot's picture, with buttons to load, save and delete single slots and, below, the controls
// for the whole set (the texture database) and the close button. A click on a cell chooses its texture for
// the selected mask; closing returns the current texture. The slot files and the engine's registry belong
// to the main window's texture functions: the page only calls them and shows the result.

#include "sepa_selector_page.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class CSePa_TextureDatabaseControls;
class CSePa_TextureGeneralControls;
class CSePa_TextureThumbnail;
class QVBoxLayout;

class CSePa_Selector : public ISePa_SelectorPage
{
    Q_OBJECT

public:
    static constexpr int kFirstSlot = 800;
    static constexpr int kSlotCount = 64;

    explicit CSePa_Selector(QWidget* parent = nullptr);
    ~CSePa_Selector() override;

    // The slot of the selected mask's texture (800..863, -1 for none), set by the opener before the page is
    // refreshed; the page never changes it itself.
    void SetCurrentTexture(int slot) override { m_iCurrentTexture = slot; }
    int CurrentTexture() const override { return m_iCurrentTexture; }

    // Sizes the thumbnails to the page; they keep their size when the page is too small.
    void UpdateThumbnailSize();
    // Reads which slot files exist and redraws every cell from the engine's slots: filled cells get a
    // border in the highlight colour, the current texture the selection frame; then the set controls.
    void UpdateThumbnails() override;
    // Gives every cell the fading opacity except the cells texture generation draws from (filled slots and
    // the grid's corners), repainting only cells whose opacity changes.
    void ApplyOpacity();
    void HideThumbnailButtons() override;

    bool AnyFilled() const { return m_bAnyFilled; }
    int Rows() const { return m_iRows; }
    int Columns() const { return m_iColumns; }
    int ThumbnailCount() const { return int(m_Thumbnails.size()); }
    CSePa_TextureThumbnail* Thumbnail(int index) const;
    QWidget* GridWidget() const { return m_pGridWidget; }
    CSePa_TextureDatabaseControls* DatabaseControls() const { return m_pDatabaseControls; }
    CSePa_TextureGeneralControls* GeneralControls() const { return m_pGeneralControls; }
    const QTimer& DimTimer() const { return m_DimTimer; }
    float CurrentOpacity() const { return m_fCurrentOpacity; }
    float TargetOpacity() const { return m_fTargetOpacity; }

signals:
    // An engine slot 800..863 for the selected mask.
    void SigTextureSelect(int slot);
    // SigClose() comes from the page interface: the user is done with the page.

public slots:
    void OnTextureSelect(int iIdx);
    void OnTextureLoad(int iIdx);
    void OnTextureSave(int iIdx);
    void OnTextureDelete(int iIdx);
    void OnLoadSet();
    void OnSaveSet();
    void OnResetSet();
    void OnDimTimeot();
    void OnCreateSet();
    void OnEnterCreateSetButton();
    void OnLeaveCreateSetButton();
    void OnClose();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitGrid();
    void InitSetControls();
    bool IsValidThumbnail(int index) const;
    // The notice for a failed load or save; a cancel or a missing name stays silent.
    void ReportFailure(int result, const QString& title, const QString& text);

    int m_iRows = 8;
    int m_iColumns = 8;
    int m_iCurrentTexture = -1;
    bool m_bAnyFilled = false;
    std::vector<CSePa_TextureThumbnail*> m_Thumbnails;   // owned through the grid layout
    QVBoxLayout* m_pLayout = nullptr;
    QWidget* m_pGridWidget = nullptr;
    CSePa_TextureDatabaseControls* m_pDatabaseControls = nullptr;
    CSePa_TextureGeneralControls* m_pGeneralControls = nullptr;
    QTimer m_DimTimer;
    float m_fCurrentOpacity = 1.0f;
    float m_fTargetOpacity = 1.0f;
};
