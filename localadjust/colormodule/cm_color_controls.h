#pragma once

// The colour module's layer list: up to six layer panels in a scroll area, with the add control below them.
// The list adds, removes, numbers and orders the layers, keeps the clipboard for copying one layer onto
// another, applies a colour picked in the image to the layer waiting for it, offers the slots the module's
// keyboard shortcuts call, and hands the layers' records over for the calculation. GUI thread only.

#include "cm_layer_data.h"

#include "gui/section_frames.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVector>

class QVBoxLayout;

namespace GUI {
class CPushButton;
}

namespace ColorModule {

class CColorLayer;
class IColorModule;

// A scroll area that can hold its vertical position while its contents are frozen.
class CScrollArea : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CScrollArea(QWidget* parent);

    // Back to the kept position, when there is one, it lies in the bar's range and differs from the current.
    void RestoreScrollPosition();
    int GetStoredScroll() const { return m_iStoredScroll; }

public slots:
    // A new range invalidates the kept position.
    void VerticalRangeChanged(int min, int max);

protected:
    int m_iStoredScroll = -1;
};

// The offset of the next cursor nudge after a layer move: +1 (one pixel down) and -1 in turn, process-wide,
// so two moves leave the pointer where it was.
int NextCursorNudge();

class CColorControls : public CScrollArea
{
    Q_OBJECT
public:
    static constexpr int kMaxLayers = 6;

    // module: the dialog the list belongs to; null for a list on its own.
    CColorControls(QWidget* parent, IColorModule* module);
    ~CColorControls() override;

    bool AddLayer();
    bool RemoveLayer(int index);
    bool MoveLayerUp(int index);
    bool MoveLayerDown(int index);
    void CloseAllLayers();
    void StopPickingAll();
    int GetOpenLayer() const;
    int GetSrcPickLayer() const;
    int GetDstPickLayer() const;
    bool IsOpenLayerMaskShown() const;
    // A fresh record for an invalid index.
    SLayerData GetLayerData(int index) const;
    // A fresh record while nothing was copied.
    SLayerData GetClipboard() const;
    QVector<SLayerData> GetLayersData() const;
    // The refresh the dialog runs on every update: the open wheels, every layer's controls, the add control
    // and, inside a dialog, the freeze while a layer picks.
    void UpdateColorWheels(uint flags);

    // For the layers.
    int GetLayerCount() const { return m_Layers.size(); }
    CColorLayer* GetLayer(int index) const;
    bool IsClipboardFilled() const { return m_bClipboardFilled; }
    void SetClipboard(const SLayerData& data);
    IColorModule* Module() const { return m_pModule; }
    bool HasModule() const { return m_bHasModule; }
    GUI::CPushButton* GetAddButton() const { return m_pAddButton; }

signals:
    void SigUpdate(uint flags);

public slots:
    void OnUpdate(uint flags);
    void OnAddLayer();
    void OnRemoveLayer(int index);
    void OnMoveLayerUp(int index);
    void OnMoveLayerDown(int index);
    void OnSetSrcColor(QColor colour, QPointF point);
    void OnSetDstColor(QColor colour, QPointF point);
    void OnSCOpenLayer(int index);
    void OnSCNewLayer();
    void OnSCDeleteLayer();
    void OnSCPickSourceColor();
    void OnSCPickDestinationColor();
    void OnSCInvertSelection();
    void OnSCCopy();
    void OnSCPaste();
    void OnSCShowMask();
    void OnSCSaveMask();
    void OnSCResetLayer();
    void OnSCMoveLayerUp();
    void OnSCMoveLayerDown();

private slots:
    void OnLayerSaveModifiedMask();

private:
    void Renumber();
    void RebuildLayout();
    // The open layer when it is active, else null.
    CColorLayer* OpenActiveLayer() const;

    IColorModule* m_pModule = nullptr;
    bool m_bHasModule = false;
    bool m_bFrozen = false;
    QList<CColorLayer*> m_Layers;
    QVBoxLayout* m_pLayersBox = nullptr;
    GUI::CPushButton* m_pAddButton = nullptr;
    SLayerData m_Clipboard;
    bool m_bClipboardFilled = false;
};

}   // namespace ColorModule
