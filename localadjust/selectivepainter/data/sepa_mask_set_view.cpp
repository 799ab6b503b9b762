/*
 * Copies pointers to the painter's occupied mask and composite-image buffers into a plain view,
 * keeping a null pointer wherever a slot is disabled, unallocated, empty or of another size.
 */
#include "sepa_mask_set_view.h"

#include "sepa_image_container.h"
#include "sepa_mask_container.h"

#include "common/painter_mask_set.h"

namespace {

template <typename T>
unsigned short* OccupiedData(const T* buffer)
{
    return buffer && buffer->HoldsData() && buffer->IsOccupied() ? buffer->Data() : nullptr;
}

}  // namespace

bool FillPainterMaskSetView(const CSePa_MaskContainer& masks, const CSePa_ImageContainer& images,
                            SPainterMaskSetView* out)
{
    if (!out || !masks.IsCreated()) return false;
    *out = SPainterMaskSetView();
    out->width = masks.Size().width();
    out->height = masks.Size().height();
    auto maskAt = [&masks](int type, int slot) -> unsigned short* {
        // A disabled slot, such as standard slot 7, becomes the description (-1, -1) before the
        // lookup.
        return OccupiedData(masks.FindBuffer(CSePa_MaskDescription(type, slot)));
    };
    for (int i = 0; i < SPainterMaskSetView::kEffectMasks; ++i) out->effect[i] = maskAt(CSePa_MaskDescription::kStandard, i);
    for (int j = 0; j < SPainterMaskSetView::kCompositeMasks; ++j) out->composite[j] = maskAt(CSePa_MaskDescription::kComposite, j);
    for (int k = 0; k < SPainterMaskSetView::kTextureMasks; ++k) out->texture[k] = maskAt(CSePa_MaskDescription::kTexture, k);
    // Images of another size leave every compositeImage pointer null from the reset above.
    if (images.IsCreated() && images.Size() == masks.Size())
        for (int j = 0; j < SPainterMaskSetView::kCompositeMasks; ++j) out->compositeImage[j] = OccupiedData(images.FindBuffer(j));
    return true;
}
