#pragma once

// Lookup tables built once by MP_UI_Init and read-only afterwards (process lifetime). All entries are
// computed in single precision.

constexpr int MP_TABLE_SIZE = 65536;            // entry i stands for i / 65535
constexpr int MP_DIRECTION_COLOR_SIZE = 32 * 32 * 32;
constexpr int MP_COLOR_WHEEL_SIZE = 80;         // 80 x 80 cells

extern float MP_ExpTable[MP_TABLE_SIZE];         // exp(-i / 65535)
extern float MP_SqrtTable[MP_TABLE_SIZE];        // sqrt(i / 65535)
extern float MP_FourthRootTable[MP_TABLE_SIZE];  // sqrt(sqrt(i / 65535))
extern float MP_Log2Table[MP_TABLE_SIZE];        // log2(1 + i / 65535); entries not above 0 are 0.001

// 131,072 entries indexed -65536..65535 through this pointer to the middle of the storage: entry v is v
// clamped to -32767..32767 (not -32768, so a negated entry stays in range).
extern short* const MP_ShortClampTable;

// 0xRRGGBB direction colours, index (k * 32 + j) * 32 + i for the vector (k, j, i) / 32; no channel
// exceeds 254.
extern int MP_DirectionColorTable[MP_DIRECTION_COLOR_SIZE];

// The colour wheel as 80 x 80 RGB48 cells, cell (row, column) at 3 * (row * 80 + column).
extern unsigned short MP_ColorWheelTable[MP_COLOR_WHEEL_SIZE * MP_COLOR_WHEEL_SIZE * 3];

// Builders, called by MP_UI_Init.
void MP_BuildMathTables();             // exp, sqrt, fourth root, log2 and the short clamp table
void MP_BuildDirectionColorTable();
void MP_BuildColorWheelTable();        // needs MP_UI_ColorWheelColor only
