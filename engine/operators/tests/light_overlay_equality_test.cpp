// The light overlays (glow, light border, fault exposure, spot, firework) against their reference builds with a
// picture in their slot: the list run finds the slots empty, so only here do the glow, spot and firework rules
// meet the reference blending sequence, byte for byte, in blended and direct situations.

#include "engine_test_support.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "reference/reference_operators.h"

#include "dispatch.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Registers the operator families once per process, then initialises the engine and runs the
// driver registrars, so MP_GetDriver below finds the overlay keys.
void ensureOverlayDrivers()
{
    // The static lambda makes the family registration happen only on the first call; it comes
    // before EnsureEngineInitialised, as in the sweeps.
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
    MP_RunDriverRegistrars();
}

// One overlay under test: its dispatch key, its reference build, the texture slot its picture goes
// in, that picture's side in pixels and the row holding the combo (method in the first value,
// opacity in the second).
struct OverlayKey {
    const char* key;
    MP_DriverFn reference;
    int slot;
    int pictureSize;
    int comboRow;
};

}   // namespace

TEST(LightOverlayEquality, TunedAndReferenceBuildsAgreeWithAPicture)
{
    ensureOverlayDrivers();
    const OverlayKey keys[] = {
        {"MP_calcPixelStructureGlow", reference::ref_MP_calcPixelStructureGlow, 600, 48, 8},
        {"MP_calcPixelLightBorder", reference::ref_MP_calcPixelLightBorder, 630, 40, 8},
        {"MP_calcPixelFaultExposure", reference::ref_MP_calcPixelFaultExposure, 680, 36, 8},
        {"MP_calcPixelStructureSpot", reference::ref_MP_calcPixelStructureSpot, 740, 600, 7},
        {"MP_calcPixelStructureFirework", reference::ref_MP_calcPixelStructureFirework, 720, 44, 8},
    };
    struct Situation {
        const char* what;
        float method, opacity;
        bool geometry;
    };
    // Method 0 at opacity 100 is the direct case; the others blend, one of them with a geometry
    // set in the row after the combo.
    const Situation situations[] = {{"direct", 0.0f, 100.0f, false},
                                    {"opacity 60 with a geometry set", 0.0f, 60.0f, true},
                                    {"layer method 13", 13.0f, 100.0f, false},
                                    {"HSV method 52 at opacity 80", 52.0f, 80.0f, false}};
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.3f};
    constexpr int w = 53, h = 37;
    for (const OverlayKey& k : keys) {
        SCOPED_TRACE(k.key);
        // The picture lives for one key's situations, and its bytes come from their index through
        // a multiply, keeping the top eight bits.
        const opkit::InstalledTexture picture(k.slot, k.pictureSize, k.pictureSize, 3, [](std::size_t i) {
            return static_cast<unsigned char>((i * 2654435761u) >> 24);
        });
        const MP_DriverFn tuned = MP_GetDriver(k.key);
        ASSERT_NE(tuned, nullptr);
        auto base = opkit::Record(k.comboRow);
        // Rows below the combo row get 0.6 in their first value, so sliders are away from their
        // ends.
        for (int row = 1; row < k.comboRow; ++row) base->p[row][0] = 0.6f;
        base->p[k.comboRow - 2][0] = base->p[k.comboRow - 2][1] = 0.5f;   // the position (or the colour's row)
        for (int ch = 2; ch < 5; ++ch) base->p[6][ch] = 0.8f;             // the spot's colour
        opkit::SetCurve(*base, 7, {0.2f, 0.5f, 0.9f, 1.0f, 0.7f, 1.0f});
        if (k.comboRow == 7) base->p[5][0] = base->p[5][1] = 0.5f;   // the spot's position
        for (const Situation& s : situations) {
            SCOPED_TRACE(s.what);
            // Each situation starts from the base record, so the method, opacity and geometry of
            // one case do not carry into the next.
            MP_Params pTuned = *base;
            pTuned.p[k.comboRow][0] = s.method;
            pTuned.p[k.comboRow][1] = s.opacity;
            if (s.geometry) std::memcpy(pTuned.p[k.comboRow + 1], kSet, sizeof kSet);
            // Each build gets its own copy, so a driver that changes its record cannot change what
            // the other reads.
            MP_Params pRef = pTuned;
            const opkit::Image src = opkit::Noise(w, h, 77u);
            // Destinations start at 0x5A5A, so a sample neither build writes would show in the
            // comparison.
            opkit::Image inTuned = src, inRef = src, outTuned(src.size(), 0x5A5A), outRef(src.size(), 0x5A5A);
            ASSERT_EQ(tuned(w, h, inTuned.data(), outTuned.data(), 6, 6, &pTuned), MP_SUCCESS);
            ASSERT_EQ(k.reference(w, h, inRef.data(), outRef.data(), 6, 6, &pRef), MP_SUCCESS);
            EXPECT_TRUE(outTuned == outRef) << "destination differs";
            // Equal but unchanged outputs would pass the first check, so the overlay must also
            // visibly alter the source.
            EXPECT_NE(outTuned, src) << "the overlay left the image as it was";
        }
    }
}
