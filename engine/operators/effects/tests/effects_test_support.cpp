/*
 * Test helpers for the effects family: a once-only registration of every operator family before
 * engine initialisation, a record filled from an operator's list definition, and the progress
 * values a driver reports. EffectsListRecord walks the definition kind by kind, so row numbers
 * follow the kind order rather than document order. EffectsProgress runs one single-threaded
 * dispatch and then sets the frame thread count back to 0.
 */
#include "effects_test_support.h"

#include "dispatch.h"
#include "engine_test_support.h"
#include "operator_families.h"
#include "operator_list_test_support.h"
#include "progress.h"

#include <QDomElement>

void EnsureEffectsEngine()
{
    // The static initialiser runs the registrars only on the first call, while
    // EnsureEngineInitialised runs on every call, so the families are always registered before the
    // engine starts.
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}

std::unique_ptr<MP_Params> EffectsListRecord(const char* key, int* comboRow, int* geometryRow)
{
    auto p = opkit::Record(0);
    // Opacity stays 0 unless a combo row sets it to 100 below; -1 in the out rows means there is
    // no combo or geometry row.
    p->p[0][1] = 0.0f;
    if (comboRow) *comboRow = -1;
    if (geometryRow) *geometryRow = -1;
    const QDomDocument doc = oplist::operatorList();
    const QDomElement op = oplist::definitionOf(doc, key);
    EXPECT_FALSE(op.isNull()) << key << " is not in the operator list";
    static const char* const kinds[] = {"slider", "position", "line", "spline", "color", "combo", "geometry"};
    int row = 0;
    // The row advances for every element, including geometry elements that write no value. For
    // example, two sliders and then a combo put the combo in row 2.
    for (const char* kind : kinds)
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)), ++row) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("slider")) p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
            if (tag == QLatin1String("position")) {
                p->p[row][0] = e.attribute(QStringLiteral("x")).toFloat();
                p->p[row][1] = e.attribute(QStringLiteral("y")).toFloat();
            }
            if (tag == QLatin1String("line"))
                for (int i = 0; i < 4; ++i)
                    p->p[row][i] = e.attribute(QStringLiteral("%1%2").arg(i % 2 ? "y" : "x").arg(i / 2 + 1)).toFloat();
            if (tag == QLatin1String("spline")) opkit::SetFlatCurve(*p, row, 1.0f);
            if (tag == QLatin1String("color")) {
                p->p[row][2] = e.attribute(QStringLiteral("r")).toFloat();
                p->p[row][3] = e.attribute(QStringLiteral("g")).toFloat();
                p->p[row][4] = e.attribute(QStringLiteral("b")).toFloat();
            }
            if (tag == QLatin1String("combo")) {
                p->p[row][1] = 100.0f;
                if (comboRow) *comboRow = row;
            }
            if (tag == QLatin1String("geometry") && geometryRow) *geometryRow = row;
        }
    return p;
}

std::vector<float> EffectsProgress(const char* key, MP_Params& params, int width, int height, float offset,
                                   float scale)
{
    MP_FrameSetThreadCount(1);
    Image img = Uniform(width, height, {13107, 19661, 32768});
    std::vector<float> values;
    {
        // The sink is scoped to this block so it records only this call's progress.
        HDRProgressTestSink sink;
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, width, height, img.data(), img.data(), 6, 6, &params, 5, offset, scale),
                  MP_SUCCESS);
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
    }
    MP_FrameSetThreadCount(0);
    return values;
}
