#pragma once

// What a thumbnail of the mask panel shows: a composite image (through a view of its samples) or a texture
// slot, and whether it is drawn as selected and filled.

#include "helper/image_buffer.h"

struct SSePa_TextureRef
{
    bool bSelected = false;
    bool bFilled = false;
    // The texture slot; -1 none.
    int iTextureIdx = -1;
    Helper::SImageView image;
};
