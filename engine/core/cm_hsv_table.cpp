/*
 * Fills the HSV lookup table by converting each colour of a 128-step RGB grid to HSV and storing
 * the three components as 16-bit values.
 */
#include "cm_hsv_table.h"

#include "mp_math.h"
#include "mp_sample.h"

unsigned short MP_CM_HSVTable[MP_CM_HSV_TABLE_CELLS * 3];

void MP_CM_CreateHSVTable()
{
    // The cell pointer advances three samples per colour in loop order, giving the cell layout.
    unsigned short* cell = MP_CM_HSVTable;
    for (int i = 0; i < 128; ++i) {
        // Dividing by 127 makes level 127 exactly 1, so the grid spans 0..1 inclusive.
        const float r = static_cast<float>(i) / 127.0f;
        for (int j = 0; j < 128; ++j) {
            const float g = static_cast<float>(j) / 127.0f;
            for (int k = 0; k < 128; ++k, cell += 3) {   // cell i * 16384 + j * 128 + k
                float h = 0.0f, s = 0.0f, v = 0.0f;
                MP_RGBtoHSV(r, g, static_cast<float>(k) / 127.0f, &h, &s, &v);
                cell[0] = MP_FloatToUShort(h);
                cell[1] = MP_FloatToUShort(s);
                cell[2] = MP_FloatToUShort(v);
            }
        }
    }
}
