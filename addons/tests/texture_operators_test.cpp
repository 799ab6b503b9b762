// Every operator that reads a texture slot draws once the loader has filled the registry: the generated system
// set from bin/textures (tests run in bin/), and small pictures made here for the add-on groups. With the
// registry freed, the same operators refuse to run and leave the picture as it was.
#include "system_texture_list.h"
#include "texture_fixture.h"
#include "texture_loader.h"

#include "effects_test_support.h"
#include "engine/core/dispatch.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 160, kHeight = 120;

// Gradients both ways with hard-edged blocks and a disc, each channel a little apart.
opkit::Image Scene()
{
    opkit::Image img(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int v = 8000 + 40000 * x / kWidth + 12000 * y / kHeight;
            if (x > 20 && x < 60 && y > 20 && y < 60) v = 60000;
            if (x > 90 && x < 130 && y > 50 && y < 100) v = 4000;
            const int dx = x - 120, dy = y - 30;
            if (dx * dx + dy * dy < 15 * 15) v = 50000;
            const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
            img[i] = static_cast<unsigned short>(v);
            img[i + 1] = static_cast<unsigned short>(v * 9 / 10);
            img[i + 2] = static_cast<unsigned short>(v * 8 / 10);
        }
    return img;
}

// The add-on groups' first pictures, small: the loader brings them to their declared sizes.
void WriteAddonPictures(const QString& folder)
{
    for (const char* name : {"cd0_flag01", "cd0_motiv_01", "cd2_hwmotiv01", "an_stone01", "an_light01", "an_tone01",
                             "an_vignette01", "an_double01", "an_frame01", "an_obscura01", "an_Bokeh01"}) {
        // A coloured picture with a bright middle, so overlays and tints have something to show.
        const QString path = folder + QString::fromLatin1(name) + QStringLiteral(".tif");
        FIBITMAP* bitmap = FreeImage_Allocate(32, 32, 24);
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x) {
                const bool middle = x > 8 && x < 24 && y > 8 && y < 24;
                RGBQUAD c{};
                c.rgbRed = BYTE(middle ? 240 : 8 * x);
                c.rgbGreen = BYTE(middle ? 220 : 4 * y + 20);
                c.rgbBlue = BYTE(middle ? 200 : 128);
                FreeImage_SetPixelColor(bitmap, x, y, &c);
            }
        FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), 0);
        FreeImage_Unload(bitmap);
    }
    // Dust: specks on a background that counts as empty (green 65000 or more).
    FIBITMAP* dust = FreeImage_Allocate(64, 64, 24);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            const bool speck = (x % 16 > 5 && x % 16 < 10 && y % 16 > 5 && y % 16 < 10);
            RGBQUAD c{};
            c.rgbRed = c.rgbGreen = c.rgbBlue = BYTE(speck ? 30 : 255);
            FreeImage_SetPixelColor(dust, x, y, &c);
        }
    FreeImage_Save(FIF_TIFF, dust, QFile::encodeName(folder + QStringLiteral("an_Staub01.tif")).constData(), 0);
    FreeImage_Unload(dust);
}

const char* const kKeys[] = {
    "MP_calcPixelAnalogGrain", "MP_calcPixelBokehBlur", "MP_calcPixelBokehLight", "MP_calcPixelGlasStruct",
    "MP_calcPixelCubify", "MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles", "MP_calcPixelThemeMosaik",
    "MP_calcPixelFlags", "MP_calcPixelMotiv", "MP_calcPixelHWMotiv", "MP_calcPixelMoon", "MP_calcPixelTiltFog",
    "MP_calcPixelSnow", "MP_calcPixelChalkPaint", "MP_calcPixelPaintbrush", "MP_calcPixelAquaPaintbrush",
    "MP_calcPixelStructureTone", "MP_calcPixelStructureDust", "MP_calcPixelStructureLight",
    "MP_calcPixelStructureDouble", "MP_calcPixelStructureFilmframe", "MP_calcPixelStructureProjection",
    "MP_calcPixelStructureVignette", "MP_calcPixelStructureGlow", "MP_calcPixelLightBorder",
    "MP_calcPixelFaultExposure", "MP_calcPixelStructureSpot", "MP_calcPixelStructureFirework",
    "MP_calcPixelStructureCloth", "MP_calcPixelStructureLinen", "MP_calcPixelStructureCrack",
    "MP_calcPixelStructureStone", "MP_calcPixelStructurePaper", "MP_calcPixelStructureMetal",
    "MP_calcPixelStructureWave", "MP_calcPixelStructurePuzzle",
};

struct KeyRun
{
    int result;
    bool changed;
};

KeyRun RunKey(const char* key)
{
    auto record = EffectsListRecord(key);
    opkit::Image source = Scene(), out = source;
    const int result = MP_UI_CalcKernelCPU(key, kWidth, kHeight, source.data(), out.data(), 6, 6, record.get(), 5, 0.0f, 1.0f);
    return {result, out != source};
}

}  // namespace

TEST(TextureOperators, EveryTextureOperatorDrawsOnLoadedSlotsAndRefusesEmptyOnes)
{
    EnsureEffectsEngine();
    ResetTextureRegistry();
    TextureFolderSet set;
    WriteAddonPictures(set.addon());
    const TextureFolders folders{set.addon(), set.data(), QDir::currentPath() + QStringLiteral("/textures/")};
    // As the operators' sliders mark them: every slot of the list wanted.
    for (const TextureLoadRequest& r : ExpandSystemTextureList({true, true, true})) MP_UI_SetFlagTableEntry(unsigned(r.slot), 1);
    LoadSystemTextureSet({true, true, true}, folders);

    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const KeyRun run = RunKey(key);
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.changed);
    }

    ResetTextureRegistry();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const KeyRun run = RunKey(key);
        EXPECT_EQ(run.result, -1);
        EXPECT_FALSE(run.changed);
    }
}
