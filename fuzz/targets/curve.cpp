// A curve file loaded into the dock's curve picker (the picker built once), its preview drawn and its preset
// combo synchronised; the file's points written and read back must give the same points.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "curve_presets.h"
#include "position_picker.h"

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<HDRPositionPicker> g_picker;
float g_linear[CurvePresets::kTableFloats];

}  // namespace

void FuzzInit_curve()
{
    g_picker = std::make_unique<HDRPositionPicker>(HDRPositionPicker::Curve, QStringLiteral("Kurve"), nullptr, 0);
    CurvePresets::FillPresetTable(0, 1, g_linear);
}

int FuzzTarget_curve(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString path = in.write(QStringLiteral("curve.ini"), data, size);

    for (int k = 0; k < 6; ++k) g_picker->SetPosition(g_linear[2 * k], g_linear[2 * k + 1], k);
    g_picker->LoadSplineFile(path);
    g_picker->UpdatePreview();
    g_picker->SyncFromOperator();

    float read[CurvePresets::kTableFloats];
    std::memcpy(read, g_linear, sizeof read);
    CurvePresets::ReadCurveFile(path, read);
    const QString written = in.path() + QStringLiteral("/written.ini");
    CurvePresets::WriteCurveFile(written, read);
    float reread[CurvePresets::kTableFloats];
    std::memcpy(reread, g_linear, sizeof reread);
    CurvePresets::ReadCurveFile(written, reread);
    if (std::memcmp(read, reread, sizeof read) != 0)
        FuzzFail("curve", QStringLiteral("a written curve reads back differently"));
    return 0;
}
