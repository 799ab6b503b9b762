#pragma once

// Fills the main window's plain view of the painter's mask set (common/painter_mask_set.h), which the RAW
// development bends with the lens geometry.

struct SPainterMaskSetView;
class CSePa_MaskContainer;
class CSePa_ImageContainer;

// False for a null view or a mask container that is not created. Otherwise the size is the masks', and each
// pointer is the data of an enabled, allocated and occupied mask (standard slot i -> effect[i], composite
// j -> composite[j], texture k -> texture[k]) and compositeImage[j] that of an occupied image j when the
// images have the masks' size; every other pointer is null (empty masks are zero and an empty image holds
// the checkerboard placeholder: neither must be bent).
bool FillPainterMaskSetView(const CSePa_MaskContainer& masks, const CSePa_ImageContainer& images,
                            SPainterMaskSetView* out);
