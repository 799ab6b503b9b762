/*
 * Shared helpers for the artistic tests: a one-time registration of every operator family ahead of
 * engine initialisation, a parameter record filled from an operator-list definition, a capture of
 * the progress values a driver reports through the dispatcher, and the generated cube sprite sheet
 * in texture slot 3. EnsureArtisticEngine has to run before anything reads the dispatch table, and
 * EnsureCubeTexture installs the sheet only when slot 3 cannot serve it.
 */
#include "artistic_test_support.h"

#include "dispatch.h"
#include "engine_test_support.h"
#include "operator_families.h"
#include "operator_list_test_support.h"
#include "progress.h"
#include "texture_drawing.h"

#include <cstring>

void EnsureArtisticEngine()
{
    // The static initialiser runs the registrars once per process, however many tests call this,
    // while EnsureEngineInitialised is still reached on every call.
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();   // before init: init renders the sample image with the fractal
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}

std::unique_ptr<MP_Params> ArtisticListRecord(const QDomElement& op, int* comboRow)
{
    auto p = oplist::defaultRecord(op);
    int row = 0;
    if (comboRow) *comboRow = -1;
    // row counts every child element, not only positions, so p->p[row] matches the element's index
    // among all children and a position's x and y land in columns 0 and 1 of that row.
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        if (e.tagName() == QLatin1String("position")) {
            p->p[row][0] = e.attribute(QStringLiteral("x")).toFloat();
            p->p[row][1] = e.attribute(QStringLiteral("y")).toFloat();
        }
        if (e.tagName() == QLatin1String("combo") && comboRow) *comboRow = row;
    }
    return p;
}

std::vector<float> ReportedProgress(const char* key, MP_Params& params, int width, int height, float offset,
                                    float scale)
{
    MP_FrameSetThreadCount(1);
    Image in = Noise(width, height, 99u), out(in.size());
    std::vector<float> values;
    {
        HDRProgressTestSink sink;
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, width, height, in.data(), out.data(), 6, 6, &params, 3, offset, scale),
                  MP_SUCCESS);
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
    }
    MP_FrameSetThreadCount(0);
    return values;
}

void InstallCubeTexture()
{
    for (const texturegen::TextureRecipe& recipe : texturegen::textureList()) {
        if (std::strcmp(recipe.fileName, "2d_cubes.dat") != 0) continue;
        const texturegen::Pixels pixels = texturegen::render(recipe);
        MP_AllocTexture(3, recipe.width, recipe.height, 6, 0);
        void* data = MP_GetTextureData(3);
        ASSERT_NE(data, nullptr);
        std::memcpy(data, pixels.data(), pixels.size() * sizeof(pixels[0]));
        return;
    }
    ADD_FAILURE() << "the texture generator has no 2d_cubes.dat";
}

void EnsureCubeTexture()
{
    if (MP_GetTextureBytesPerPixel(3) != 6 || MP_GetTextureHeight(3) < 512 || MP_GetTextureWidth(3) < 50)
        InstallCubeTexture();
}
