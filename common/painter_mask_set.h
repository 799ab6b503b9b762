#pragma once

// A plain view of the selective painter's mask set: the buffers the painter paints with, as the RAW
// development bends them with the lens geometry so they stay in register with the developed image.
//
// The view owns nothing: every pointer belongs to the painter and is changed in place. Masks hold one
// 16-bit sample per pixel, composite images three (RGB48); all are width x height. A null pointer is a
// mask the painter does not hold and is skipped.
struct SPainterMaskSetView
{
    static constexpr int kEffectMasks = 14;
    static constexpr int kCompositeMasks = 4;
    static constexpr int kTextureMasks = 16;

    int width = 0;
    int height = 0;
    unsigned short* effect[kEffectMasks] = {};
    unsigned short* composite[kCompositeMasks] = {};
    unsigned short* compositeImage[kCompositeMasks] = {};
    unsigned short* texture[kTextureMasks] = {};
};
