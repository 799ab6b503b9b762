#pragma once

// The centre of the selective painter: a page stack showing the image view (page 0), the texture selector
// (page 1) or the colour wheel (page 2). It owns the Escape shortcut that leads back to the image, and runs
// the perspective pick of texture masks: the view zooms out, and the next release over the image sets the
// selected mask's horizontal or vertical perspective from the release point.
//
// Its Escape shortcut shares the window with the tool bar's: were both enabled, Qt would find the key
// ambiguous and run neither. Every way into page 1, page 2 or a pick emits SigStopPainting first, which
// leaves the tool bar's tool and disables its shortcut, so only one of the two is ever enabled.

#include "gui/section_frames.h"

#include <QColor>

class CSePa_ColorWheel;
class CSePa_Image;
class ISePa_Host;
class ISePa_SelectorPage;
class QShortcut;
class QStackedWidget;

class CSePa_CentralControls : public GUI::CLocalSectionFrame
{
    Q_OBJECT

public:
    enum EPage { kImagePage = 0, kSelectorPage = 1, kColorWheelPage = 2 };

    // The selector becomes page 1 and is owned from here on; it must not be null.
    CSePa_CentralControls(ISePa_Host* owner, ISePa_SelectorPage* selector, QWidget* parent);

    // The page shown and the perspective pick under way (0 none, 1 horizontal, 2 vertical): what the
    // dialog answers the owner interface with.
    int CurrentPage() const;
    int PickMode() const { return m_iPickMode; }

    // A relative click position 0..1 as a relative perspective over -1..1: the left half gives -0.5 at the
    // edge to -0.75 at the centre, the right half +0.75 at the centre to +0.5 at the edge.
    static float MapPickedPerspective(float x);

    CSePa_Image* ImageView() const { return m_pImage; }
    ISePa_SelectorPage* Selector() const { return m_pSelector; }
    CSePa_ColorWheel* ColorWheel() const { return m_pColorWheel; }
    QStackedWidget* Pages() const { return m_pPages; }
    QShortcut* EscapeShortcut() const { return m_pEscape; }

signals:
    void SigStopPainting();
    void SigUpdate(quint32 flags);
    void SigZoomMin();

public slots:
    void OnOpenSelector(int iSelectedTextureIdx);
    void OnResetSelector();
    void OnOpenColorWheel(int iColorId, QColor colCurrent);
    void OnCloseCentralControls();
    void OnPickPerspective(int iMode);
    // Must run inside the image view's release handling (a direct connection), so the recalculation is
    // done before the release returns.
    void OnSetPerspective(float fPosRel);

private:
    void InitImagePage();
    void InitSelectorPage();
    void InitColorWheelPage();

    ISePa_Host* m_pOwner = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QWidget* m_pImagePage = nullptr;
    ISePa_SelectorPage* m_pSelector = nullptr;
    CSePa_ColorWheel* m_pColorWheel = nullptr;
    CSePa_Image* m_pImage = nullptr;
    QShortcut* m_pEscape = nullptr;
    int m_iPickMode = 0;
};
