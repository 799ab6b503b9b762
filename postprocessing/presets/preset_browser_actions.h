#pragma once

// The presets dock's two comparison actions: the preset browser window (every shown preset rendered into the
// variant browser, the chosen one applied) and the preset gallery (every shown preset rendered into JPEG files
// below a chosen folder, with an HTML page opened in the system browser).
//
// Both render a preset by applying its tile as a click would and taking the image the main window then
// displays. They reach the dock through IPresetActionHost, which the dock implements; the slots
// presetBrowserButtonClicked and galleryButtonClicked call RunPresetBrowser and RunPresetGallery with it.
// Without a photograph (no display image; for the gallery also no current series) both return at once.
// GUI thread only.

#include <QString>

class QWidget;

class IPresetActionHost
{
public:
    virtual ~IPresetActionHost();

    // Parent of the dialogs.
    virtual QWidget* actionParent() = 0;
    // The tiles in dock order; shown = visible on screen (passes the dock's filters).
    virtual int tileCount() const = 0;
    virtual bool isTileShown(int tile) const = 0;
    virtual bool isTileHighlighted(int tile) const = 0;
    // CPostProcessing::GetCategoryAndName of the tile's chain.
    virtual QString tileCategoryAndName(int tile) const = 0;
    // Applies the tile as a click does: resets the highlights, emits updatePostProcessing(chain, tile), highlights
    // the tile and scrolls it into view.
    virtual void applyTile(int tile) = 0;
    virtual void StopPreviewCalculation() = 0;
    virtual void RecalculatePresets(bool force) = 0;
    // The label of the checked category filter (empty when none is checked).
    virtual QString GetFilterCategoryName() const = 0;
    virtual bool isDockVisible() const = 0;
};

// The shown tiles in dock order, at most `limit`.
QList<int> ShownPresetTiles(const IPresetActionHost& host, int limit);
// The last highlighted tile in dock order, -1 when none.
int HighlightedPresetTile(const IPresetActionHost& host);

void RunPresetBrowser(IPresetActionHost& host);
void RunPresetGallery(IPresetActionHost& host);
