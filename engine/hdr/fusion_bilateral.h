#pragma once

// Bilateral fusion weights: each pixel weighed by an edge-preserving average, over a window stepping by the
// loop step (k > 1) or over the four side neighbours (k = 1), of how much it differs from its neighbours
// (luminance, colour, log luminance, a fourth power, saturation and lightness, entropy). Driver signature and
// results as in fusion_weights.h; -1 also when the log-linear square table (2 MiB) or the saturation
// method's level plane cannot be allocated. All but the linear method rewrite the shared radial table
// (MP_KernelTable) for their radius before they read it.

struct MP_Params;

int MP_MT_calcPixelHDRlinear(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params);
int MP_MT_calcPixelHDRlumrgb(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params);
int MP_MT_calcPixelHDRloglinear(int width, int height, unsigned short* source, unsigned short* destination, int,
                                int, MP_Params* params);
int MP_MT_calcPixelHDRquadriclinear(int width, int height, unsigned short* source, unsigned short* destination,
                                    int, int, MP_Params* params);
int MP_MT_calcPixelHDRsatlig(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params);
int MP_MT_calcPixelHDRlumentropy(int width, int height, unsigned short* source, unsigned short* destination, int,
                                 int, MP_Params* params);

// Puts the six drivers into their dispatch slots; false when a key is not in the dispatch table.
bool MP_RegisterBilateralWeightDrivers();

// Entries of the log-linear square table.
constexpr int MP_FUSION_SQUARE_ENTRIES = 524288;
