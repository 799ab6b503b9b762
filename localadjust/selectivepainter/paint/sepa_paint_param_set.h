#pragma once

// The paint records of every mask, in one place: 0..13 the standard masks, 14..17 the composite masks,
// 18..33 the texture masks, 34 the depth mask and 35 the fallback handed out for any selection that names
// no mask. The painter, the paint tool bar and the project data share the one set their dialog owns.

#include "sepa_paint_param.h"

#include <array>
#include <memory>

class CSePa_MaskDescription;
class QSettings;

class CSePa_PaintParamSet
{
public:
    static constexpr int kRecordCount = 36;
    static constexpr int kCompositeFirst = 14;
    static constexpr int kTextureFirst = 18;
    static constexpr int kDepth = 34;
    static constexpr int kFallback = 35;

    CSePa_PaintParamSet();
    CSePa_PaintParamSet(const CSePa_PaintParamSet&) = delete;
    CSePa_PaintParamSet& operator=(const CSePa_PaintParamSet&) = delete;

    // The record of the mask the description names (any id whose position lies within its type); for
    // anything else the fallback, reset to its defaults each time, so a change to it never outlives the call.
    CSePa_PaintParam* GetParam(const CSePa_MaskDescription& description);
    // Record i (0..35), null outside.
    CSePa_PaintParam* Record(int i);

    // Brush ranges for the main window's current preview image (half the engine's window without one) on
    // every record but the fallback, each logged.
    void InitPaintParam();
    // Every record but the fallback back to its defaults.
    void ResetPaintParams();

    // The groups of the enabled slots (standard, composite, texture, depth) whose range is set or whose
    // values were loaded.
    void tSave(QSettings& settings) const;
    // Every enabled slot's record from its group; a record whose group is stored is marked loaded.
    void tLoad(QSettings& settings, int versionMajor);

private:
    std::array<std::unique_ptr<CSePa_PaintParam>, kRecordCount> m_Records;
};
