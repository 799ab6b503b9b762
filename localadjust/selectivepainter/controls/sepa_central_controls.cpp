/*
 * Drives the page stack at the centre of the selective painter. The constructor builds the image,
 * selector and colour wheel pages in EPage order. The open slots switch to a page and enable
 * Escape, and every close path goes back to the image page with Escape disabled. The perspective
 * pick is a two-step state in m_iPickMode: OnPickPerspective arms it and zooms out, and
 * OnSetPerspective uses it up on the next release, writes the selected mask's perspective and has
 * the painter recalculate.
 */
#include "sepa_central_controls.h"

#include "../sepa_host.h"
#include "sepa_color_wheel.h"
#include "sepa_image.h"
#include "sepa_mask_container.h"
#include "sepa_painter.h"
#include "sepa_params.h"
#include "sepa_selector_page.h"

#include "common/log.h"
#include "helper/exceptions.h"
#include "helper/maths.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The relative position of the perspective 0 on its -1..1 scale.
constexpr float kNoPerspective = 0.5f;

}  // namespace

CSePa_CentralControls::CSePa_CentralControls(ISePa_Host* owner, ISePa_SelectorPage* selector, QWidget* parent)
    : GUI::CLocalSectionFrame(parent), m_pOwner(owner), m_pSelector(selector)
{
    // Checked before any child exists, so a null selector throws without leaving a half-built page
    // stack.
    if (!selector) throw Helper::CExceptionInvalidParameter();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(this);
    m_pPages = new QStackedWidget(this);
    layout->addWidget(m_pPages);

    // The call order fixes the stack indices 0, 1 and 2 that kImagePage, kSelectorPage and
    // kColorWheelPage name.
    InitImagePage();
    InitSelectorPage();
    InitColorWheelPage();

    // Created disabled; only the open and pick slots enable it, and every way back to the image or
    // out of a pick disables it again.
    m_pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pEscape->setContext(Qt::WindowShortcut);
    m_pEscape->setEnabled(false);
    connect(m_pEscape, &QShortcut::activated, this, &CSePa_CentralControls::OnCloseCentralControls);
}

void CSePa_CentralControls::InitImagePage()
{
    m_pImagePage = new QWidget(m_pPages);
    m_pImagePage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(m_pImagePage);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pImage = new CSePa_Image(m_pOwner, m_pImagePage);
    layout->addWidget(m_pImage);
    m_pPages->addWidget(m_pImagePage);
}

void CSePa_CentralControls::InitSelectorPage()
{
    m_pSelector->setParent(m_pPages);
    m_pPages->addWidget(m_pSelector);
    connect(m_pSelector, &ISePa_SelectorPage::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);
}

void CSePa_CentralControls::InitColorWheelPage()
{
    m_pColorWheel = new CSePa_ColorWheel(m_pPages);
    m_pPages->addWidget(m_pColorWheel);
    connect(m_pColorWheel, &CSePa_ColorWheel::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);
}

int CSePa_CentralControls::CurrentPage() const { return m_pPages->currentIndex(); }

float CSePa_CentralControls::MapPickedPerspective(float x)
{
    // Each half maps linearly onto a band of the 0..1 scale, clamped for inputs outside 0..1. For
    // example, x = 0.25 gives 0.25 - 0.0625 = 0.1875 (perspective -0.625), and x = 0.75 gives
    // 0.875 - 0.0625 = 0.8125 (+0.625). x = 0.5 itself falls into the right half and gives 0.875.
    if (x < 0.5f) return Helper::Clamp(0.25f + (0.125f - 0.25f) * 2.0f * x, 0.125f, 0.25f);
    return Helper::Clamp(0.875f + (0.75f - 0.875f) * 2.0f * (x - 0.5f), 0.75f, 0.875f);
}

void CSePa_CentralControls::OnOpenSelector(int iSelectedTextureIdx)
{
    m_pSelector->SetCurrentTexture(iSelectedTextureIdx);
    m_pSelector->UpdateThumbnails();
    m_pEscape->setEnabled(true);
    m_pPages->setCurrentIndex(kSelectorPage);
    emit SigStopPainting();
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnResetSelector()
{
    LogPrintf("CSePa_CentralControls::OnResetSelector()\n");
    m_pSelector->HideThumbnailButtons();
}

void CSePa_CentralControls::OnOpenColorWheel(int iColorId, QColor colCurrent)
{
    m_pColorWheel->SetColor(iColorId, colCurrent);
    m_pEscape->setEnabled(true);
    m_pPages->setCurrentIndex(kColorWheelPage);
    emit SigStopPainting();
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnCloseCentralControls()
{
    m_pEscape->setEnabled(false);
    m_pPages->setCurrentIndex(kImagePage);
    // Escape during an armed pick also lands here, so the pick is dropped without touching any
    // mask.
    m_iPickMode = 0;
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnPickPerspective(int iMode)
{
    // Re-arming the mode already set returns before emitting, so the view is not zoomed out a
    // second time.
    if (iMode == m_iPickMode) return;
    m_iPickMode = iMode;
    if (iMode == 1 || iMode == 2) {
        m_pEscape->setEnabled(true);
        emit SigStopPainting();
        emit SigZoomMin();
    } else {
        // Any other mode, 0 included, disarms the pick and releases Escape.
        m_pEscape->setEnabled(false);
    }
}

void CSePa_CentralControls::OnSetPerspective(float fPosRel)
{
    if (m_iPickMode == 0) return;
    CSePa_MaskContainer* masks = m_pOwner ? m_pOwner->MaskContainer() : nullptr;
    if (m_iPickMode == 1 || m_iPickMode == 2) {
        // Without a valid selection the container hands out its fallback record, so no mask changes.
        if (SSePa_TypeParam* param = masks ? masks->GetParam(masks->Selected()) : nullptr) {
            const float picked = MapPickedPerspective(fPosRel);
            // A pick sets one axis and resets the other to no perspective. For example, mode 1
            // with fPosRel 0.25 leaves H = 0.1875 and V = 0.5.
            param->fTXT_PerspectiveHRel = m_iPickMode == 1 ? picked : kNoPerspective;
            param->fTXT_PerspectiveVRel = m_iPickMode == 2 ? picked : kNoPerspective;
        }
        // The painter recalculates even when no mask was written, using a default-constructed
        // brush area.
        if (CSePa_Painter* painter = m_pOwner ? m_pOwner->Painter() : nullptr) painter->CalcResult(SSePa_BrushArea());
    }
    // Every pick ends here, including one with no owner: a pick is used once, and Escape is
    // released.
    m_iPickMode = 0;
    m_pEscape->setEnabled(false);
}
