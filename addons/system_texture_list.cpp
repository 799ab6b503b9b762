/*
 * Holds the system texture table and turns it into load requests. ExpandSystemTextureList walks
 * SystemTextureFamilies in table order and skips rows whose condition TextureConditions::holds
 * rejects. For each remaining row it emits one request per file, named from the prefix and a
 * zero-padded running number and placed in slot firstSlot + n. Every request is declared with six
 * bytes per pixel; halving, 8-bit storage and display mode are copied from the row. Because row
 * order is request order, rows that share slots (2d_paper and an_paper at 18..24, an_lierr and
 * li_lierr at 680..689) depend on their position.
 */
#include "system_texture_list.h"

#include "texture_loader.h"

#include <cstdio>

namespace {

// The puzzle pictures come in landscape, portrait and square shapes.
constexpr int kPuzzleSizes[7][2] = {{1024, 768}, {768, 1024}, {512, 512}, {1024, 1024},
                                    {1024, 768}, {768, 1024}, {512, 512}};

using C = TextureCondition;

}   // namespace

const std::vector<STextureFamily>& SystemTextureFamilies()
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid. Rows with firstNumber -1 have count 1 and digits 0 and give a bare name such as
    // nat_moon.dat.
    static const std::vector<STextureFamily> families = {
        // prefix, first number, count, digits, first slot, width, height, sizes, halve, 8-bit, mode, condition
        {"2d_structure", -1, 1, 0, 2, 993, 993, nullptr, true, false, 0, C::Always},
        {"2d_cubes", -1, 1, 0, 3, 512, 512, nullptr, false, false, 0, C::Always},
        {"2d_Fabric", 1, 7, 2, 4, 512, 512, nullptr, true, true, 0, C::Always},
        {"2d_crack", 1, 7, 2, 11, 512, 512, nullptr, true, true, 0, C::Always},
        {"2d_paper", 1, 7, 2, 18, 512, 512, nullptr, true, true, 0, C::Always},
        {"2d_metal", 1, 7, 2, 25, 512, 512, nullptr, true, true, 0, C::Always},
        {"2d_puzzle", 1, 7, 1, 33, 0, 0, kPuzzleSizes, true, true, 0, C::Always},
        {"2d_bubble", 1, 6, 1, 40, 128, 128, nullptr, false, false, 0, C::Always},
        {"2d_linen", 1, 7, 2, 46, 512, 512, nullptr, true, true, 0, C::Always},
        {"2d_wave", 1, 4, 2, 400, 1024, 1024, nullptr, true, true, 0, C::Always},
        {"2d_pbrush", 1, 32, 2, 440, 64, 64, nullptr, false, false, 0, C::Always},
        {"2d_chalk", 1, 4, 2, 510, 512, 512, nullptr, true, true, 1, C::Always},
        {"2d_theme", 1, 4, 2, 540, 384, 384, nullptr, true, false, 1, C::Always},
        {"2d_Aquarell", 1, 16, 2, 770, 128, 128, nullptr, false, false, 0, C::Always},
        {"cd0_flag", 1, 32, 2, 360, 1024, 768, nullptr, true, true, 1, C::AddonCd0},
        {"cd0_motiv_", 1, 10, 2, 420, 1024, 768, nullptr, true, true, 1, C::AddonCd0},
        {"cd2_hwmotiv", 1, 18, 2, 480, 1024, 1024, nullptr, true, true, 1, C::AddonCd2},
        {"an_paper", 1, 7, 2, 18, 512, 512, nullptr, true, true, 0, C::AddonAn},
        {"an_lierr", 1, 10, 2, 680, 1024, 1024, nullptr, true, true, 1, C::AddonAn},
        {"an_stone", 1, 28, 2, 200, 512, 512, nullptr, true, true, 0, C::AddonAn},
        {"an_Staub", 1, 7, 2, 61, 512, 512, nullptr, false, false, 0, C::AddonAn},
        {"an_Bokeh", 1, 32, 2, 68, 64, 64, nullptr, false, false, 0, C::AddonAn},
        {"an_light", 1, 30, 2, 110, 512, 512, nullptr, true, false, 1, C::AddonAn},
        {"an_tone", 1, 32, 2, 140, 128, 128, nullptr, false, false, 1, C::AddonAn},
        {"an_vignette", 1, 21, 2, 240, 320, 320, nullptr, true, true, 1, C::AddonAn},
        {"an_double", 1, 12, 2, 280, 768, 768, nullptr, true, true, 2, C::AddonAn},
        {"an_frame", 1, 30, 2, 300, 1024, 1024, nullptr, true, true, 1, C::AddonAn},
        {"an_obscura", 1, 6, 2, 340, 1024, 1024, nullptr, false, true, 3, C::AddonAn},
        {"nat_snow", -1, 1, 0, 32, 576, 640, nullptr, false, false, 1, C::Always},
        {"nat_moon", -1, 1, 0, 1, 1000, 1000, nullptr, true, true, 0, C::Always},
        {"nat_fog", 1, 8, 2, 520, 512, 512, nullptr, true, true, 1, C::Always},
        {"li_glow", 1, 24, 2, 600, 1000, 1000, nullptr, true, true, 1, C::Always},
        {"li_border", 1, 24, 2, 630, 1000, 1000, nullptr, true, true, 1, C::Always},
        {"li_bokeh", 1, 18, 2, 660, 64, 64, nullptr, false, false, 0, C::Always},
        {"li_lierr", 1, 10, 2, 680, 1024, 1024, nullptr, true, true, 1, C::Always},
        {"li_firework", 1, 18, 2, 720, 512, 512, nullptr, true, true, 1, C::Always},
        {"li_spot", 1, 24, 2, 740, 600, 600, nullptr, false, true, 1, C::Always},
        {"gr_grain", 1, 18, 2, kGrainFirstSlot, 64, 64, nullptr, false, false, 0, C::Always},
    };
    return families;
}

bool TextureConditions::holds(TextureCondition condition) const
{
    switch (condition) {
    case TextureCondition::Always: return true;
    case TextureCondition::AddonAn: return an;
    case TextureCondition::AddonCd0: return cd0;
    case TextureCondition::AddonCd2: return cd2;
    }
    // Reached only for a value outside the four enumerators, which counts as a condition that does
    // not hold.
    return false;
}

std::vector<TextureLoadRequest> ExpandSystemTextureList(const TextureConditions& conditions)
{
    std::vector<TextureLoadRequest> requests;
    for (const STextureFamily& family : SystemTextureFamilies()) {
        if (!conditions.holds(family.condition)) continue;
        for (int n = 0; n < family.count; ++n) {
            std::string name = family.prefix;
            if (family.firstNumber >= 0) {
                char number[16];
                // The * takes the field width from digits and the 0 pads with zeros: 2d_Fabric
                // (first number 1, digits 2) at n = 6 gives 2d_Fabric07.dat in slot 4 + 6 = 10,
                // while 2d_puzzle with one digit gives 2d_puzzle1.dat to 2d_puzzle7.dat in slots
                // 33..39.
                std::snprintf(number, sizeof number, "%0*d", family.digits, family.firstNumber + n);
                name += number;
            }
            name += ".dat";
            TextureLoadRequest request;
            request.fileName = name;
            request.slot = family.firstSlot + n;
            // A per-file size overrides the row's size: puzzle file n = 1 is 768 x 1024 though the
            // row declares 0 x 0.
            request.width = family.sizes ? family.sizes[n][0] : family.width;
            request.height = family.sizes ? family.sizes[n][1] : family.height;
            request.bytesPerPixel = 6;
            request.displayMode = family.displayMode;
            request.halve = family.halve;
            request.eightBit = family.eightBit;
            requests.push_back(std::move(request));
        }
    }
    return requests;
}
