/*
 * Fills the engine's global lookup tables: math tables indexed by a 16-bit fraction, a short clamp
 * table indexed by signed values, a direction-to-colour table and a colour-wheel picture. Each
 * build function writes only its own arrays, so it has to run before anything reads those tables.
 */
#include "mp_tables.h"

#include "colour_wheel.h"
#include "mp_math.h"
#include "mp_sample.h"

#include <cmath>

float MP_ExpTable[MP_TABLE_SIZE];
float MP_SqrtTable[MP_TABLE_SIZE];
float MP_FourthRootTable[MP_TABLE_SIZE];
float MP_Log2Table[MP_TABLE_SIZE];

namespace {
// Twice the table size, so the clamp table can be indexed from -MP_TABLE_SIZE up to MP_TABLE_SIZE
// - 1.
short g_shortClampStorage[2 * MP_TABLE_SIZE];
}
// Points at the middle of the storage, so negative indices reach the lower half.
short* const MP_ShortClampTable = g_shortClampStorage + MP_TABLE_SIZE;

int MP_DirectionColorTable[MP_DIRECTION_COLOR_SIZE];
unsigned short MP_ColorWheelTable[MP_COLOR_WHEEL_SIZE * MP_COLOR_WHEEL_SIZE * 3];

void MP_BuildMathTables()
{
    // Correctly rounded single-precision results, whatever the C library's float variants do.
    const float ln2 = MP_log(2.0f);
    for (int i = 0; i < MP_TABLE_SIZE; ++i) {
        // Index i maps to x = i / 65535: i = 65535 gives 1 and i = 32768 gives about 0.5.
        const float x = static_cast<float>(i) / 65535.0f;
        MP_ExpTable[i] = MP_exp(-x);
        MP_SqrtTable[i] = MP_sqrt(x);
        MP_FourthRootTable[i] = MP_sqrt(MP_sqrt(x));
        // log2(1 + x) through natural logarithms; it is 0 at i = 0, which the next line replaces.
        const float l = MP_log(1.0f + x) / ln2;
        // The tone mappers divide by and take logarithms of these entries: never 0.
        MP_Log2Table[i] = l > 0.0f ? l : 0.001f;
    }
    for (int v = -MP_TABLE_SIZE; v < MP_TABLE_SIZE; ++v)
        MP_ShortClampTable[v] = static_cast<short>(v < -32767 ? -32767 : (v > 32767 ? 32767 : v));
}

void MP_BuildDirectionColorTable()
{
    // Each component takes 32 values, so the index packs three 5-bit parts and each fraction stays
    // in [0, 31/32].
    for (int k = 0; k < 32; ++k) {
        for (int j = 0; j < 32; ++j) {
            for (int i = 0; i < 32; ++i) {
                const float a = static_cast<float>(k) / 32.0f;
                const float b = static_cast<float>(j) / 32.0f;
                const float c = static_cast<float>(i) / 32.0f;
                // The 0.001 keeps (0, 0, 0) finite and every channel below 255.
                const float g = 1.0f / (std::sqrt(a * a + b * b + c * c) + 0.001f);
                const int red = static_cast<int>(255.0f * a * g);     // truncate, left to right
                const int green = static_cast<int>(255.0f * b * g);
                const int blue = static_cast<int>(255.0f * c * g);
                // Packed as 0xRRGGBB in one int.
                MP_DirectionColorTable[(k * 32 + j) * 32 + i] = red * 65536 + green * 256 + blue;
            }
        }
    }
}

void MP_BuildColorWheelTable()
{
    for (int r = 0; r < MP_COLOR_WHEEL_SIZE; ++r) {
        for (int c = 0; c < MP_COLOR_WHEEL_SIZE; ++c) {
            float red = 0.0f, green = 0.0f, blue = 0.0f;
            MP_UI_ColorWheelColor(static_cast<float>(c) / 80.0f, static_cast<float>(r) / 80.0f, &red, &green, &blue);
            unsigned short* cell = MP_ColorWheelTable + 3 * (r * MP_COLOR_WHEEL_SIZE + c);
            // Each cell holds three unsigned 16-bit channels in red, green, blue order.
            cell[0] = MP_FloatToUShort(red);
            cell[1] = MP_FloatToUShort(green);
            cell[2] = MP_FloatToUShort(blue);
        }
    }
}
