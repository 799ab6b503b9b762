#pragma once

// The structure overlays' share of the effects context (MP_EffectsCtx.structure). One share serves every
// overlay that lays a picture from the texture registry over the photograph: the driver fills it before a
// pass, the tasks only read it. Overlays with values of their own add a named block at the end.

struct MP_StructureShare {
    // --- the chosen picture (filled by the common driver steps) ---
    const unsigned char* picture8 = nullptr;    // 8-bit RGB, rows of pictureWidth x 3 bytes; null for RGB48
    const unsigned short* picture16 = nullptr;  // RGB48, rows of pictureWidth x 3 samples; null for 8-bit
    int pictureWidth = 0;                       // tw
    int pictureHeight = 0;                      // th
    void* temporary = nullptr;                  // the driver's own temporary (tw x th texels), null without one
    // --- values several overlays read ---
    float intensity = 0.0f;                     // k
    float hueShift = 0.0f;                      // hs, turns of the hue circle
    float saturationShift = 0.0f;               // ss (double exposure: a)
    float centre[2] = {0.5f, 0.5f};             // (cx, cy) or the position element (px, py)
    float contrast = 1.0f;                      // double exposure: ct
    // --- structure tone ---
    float window = 0.95f;                       // P: the share of the turned picture spread over the image
    float bleach[2] = {};                       // bs (shadows), bh (highlights)
    // --- structure dust ---
    const int* speckX = nullptr;                // speck centres in pixels, speckCount each
    const int* speckY = nullptr;
    int speckCount = 0;                         // N
    const unsigned char* tileRowFlags = nullptr;   // 16 x 128: tile t, tile row i at t x 128 + i; 1 = has dust
    float speckScale = 0.0f;                    // s = max(W, H) x size / 640
    float dustStrength = 0.0f;                  // I, -1..1
    // --- projection ---
    float perspective = 0.0f;                   // P
    int turned = 0;                             // 1: the cast image turned by 180 degrees
    // --- free values for overlays without named fields ---
    float value[8] = {};
    int intValue[4] = {};
    // --- light overlays: glow, light border, fault exposure, spot, firework (structure_glow.h) ---
    const unsigned short* lightPicture = nullptr;   // the placed picture, RGB48: turned wide picture or spot canvas
    int lightPictureSize[2] = {1, 1};               // its width and height
    const unsigned short* jitterTable = nullptr;    // firework: offset codes in channels 0 and 1 per texel
    int placeRect[4] = {};                          // left, right, top, bottom of the placement (unclamped)
    int placeColumns[2] = {};                       // lc, rc: the rectangle's columns within 0..W
    int placeRows[2] = {};                          // tc, bc: its rows within 0..H
    int spotGain = 0;                               // spot: K = trunc(k x 32767)
    int spotColour15[3] = {};                       // spot: trunc(colour x 32767)
    float spotColour[3] = {};                       // spot: colour, 0..1
};
