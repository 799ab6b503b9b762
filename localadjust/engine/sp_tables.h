#pragma once

// Process-wide tables of the selective painter's engine. Only one engine operation runs at a time, so the
// steps that fill them never overlap; they live in static storage and cannot fail for memory.

constexpr int MP_SP_TABLE_ENTRIES = 65536;

// 65536 signed 32-bit entries shared by the composite masks' brightness curve and the pick tool's falloff
// table: the two are never needed at the same time, and each is rebuilt before it is read.
int* MP_SPSharedTable();

// The texture masks' phong table (highlight falloff) and the three gamma curves, each indexed by
// trunc(65535 x value); rebuilt for every texture mask.
struct MP_SPTextureTables {
    float phong[MP_SP_TABLE_ENTRIES];
    float gammaR[MP_SP_TABLE_ENTRIES];
    float gammaG[MP_SP_TABLE_ENTRIES];
    float gammaB[MP_SP_TABLE_ENTRIES];
};

const MP_SPTextureTables& MP_GetSPTextureTables();
// The same tables for the step that fills them.
MP_SPTextureTables& MP_SPTextureTablesForWriting();
