/*
 * Writes the paint records to a project's settings and reads them back. Each value set stores its
 * seven keys inside the group that its record opens. The set walks every mask type and slot, skips
 * slots that are not enabled, and finds each record at the type's first position plus the slot.
 */
#include "sepa_mask_description.h"
#include "sepa_paint_param_set.h"
#include "sepa_settings_io.h"

#include <QSettings>

namespace {

// Record positions of the first slot of each mask type, in the order of the file.
constexpr int kFirstRecord[CSePa_MaskDescription::kTypeCount] = {0, CSePa_PaintParamSet::kCompositeFirst,
                                                                  CSePa_PaintParamSet::kTextureFirst,
                                                                  CSePa_PaintParamSet::kDepth};

// True when the mask id that this slot of the type maps to is enabled. Save and load both use it,
// so a disabled slot's group is neither written nor read.
bool IsEnabledSlot(int type, int slot)
{
    return CSePa_MaskDescription::sIsEnabled(type, CSePa_MaskDescription::sIdAt(type, slot));
}

}  // namespace

void SSePa_PaintValues::Save(QSettings& settings) const
{
    settings.setValue(QStringLiteral("m_bRayCastEnabled"), m_bRayCastEnabled);
    settings.setValue(QStringLiteral("m_bPickLuminanceEnabled"), m_bPickLuminanceEnabled);
    SePaIo::WriteFloat(settings, QStringLiteral("m_fBrushSizeRel"), m_fBrushSizeRel);
    SePaIo::WriteFloat(settings, QStringLiteral("m_fOpacityRel"), m_fOpacityRel);
    SePaIo::WriteFloat(settings, QStringLiteral("m_fEdgeDetectRel"), m_fEdgeDetectRel);
    SePaIo::WriteFloat(settings, QStringLiteral("m_fSoftnessRel"), m_fSoftnessRel);
    SePaIo::WriteFloat(settings, QStringLiteral("m_fToleranceRel"), m_fToleranceRel);
}

void SSePa_PaintValues::Load(QSettings& settings)
{
    m_bRayCastEnabled = SePaIo::ReadBool(settings, QStringLiteral("m_bRayCastEnabled"), m_bRayCastEnabled);
    m_bPickLuminanceEnabled =
        SePaIo::ReadBool(settings, QStringLiteral("m_bPickLuminanceEnabled"), m_bPickLuminanceEnabled);
    m_fBrushSizeRel = SePaIo::ReadRel(settings, QStringLiteral("m_fBrushSizeRel"), m_fBrushSizeRel);
    m_fOpacityRel = SePaIo::ReadRel(settings, QStringLiteral("m_fOpacityRel"), m_fOpacityRel);
    m_fEdgeDetectRel = SePaIo::ReadRel(settings, QStringLiteral("m_fEdgeDetectRel"), m_fEdgeDetectRel);
    m_fSoftnessRel = SePaIo::ReadRel(settings, QStringLiteral("m_fSoftnessRel"), m_fSoftnessRel);
    m_fToleranceRel = SePaIo::ReadRel(settings, QStringLiteral("m_fToleranceRel"), m_fToleranceRel);
}

void CSePa_PaintParamSet::tSave(QSettings& settings) const
{
    for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            if (!IsEnabledSlot(type, slot)) continue;
            // Texture slot 3, for example, is record 18 + 3 = 21.
            const CSePa_PaintParam& record = *m_Records[std::size_t(kFirstRecord[type] + slot)];
            // Records whose range was never set and whose values were not loaded still hold their
            // presets, so no group is written for them.
            if (!record.bBrushRangeSet && !record.bLoaded) continue;
            // A group that cannot be opened is skipped, and endGroup runs only after a successful
            // BeginGroup, which keeps the group nesting balanced.
            if (!record.BeginGroup(settings)) continue;
            record.current.Save(settings);
            settings.endGroup();
        }
}

void CSePa_PaintParamSet::tLoad(QSettings& settings, int /*versionMajor*/)
{
    for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            if (!IsEnabledSlot(type, slot)) continue;
            CSePa_PaintParam& record = *m_Records[std::size_t(kFirstRecord[type] + slot)];
            if (!record.BeginGroup(settings)) continue;
            // Any key in the group marks the record loaded, which makes tSave write it back even
            // before InitPaintParam sets its range. An empty group leaves the flag as it was.
            if (!settings.childKeys().isEmpty()) record.bLoaded = true;
            record.current.Load(settings);
            settings.endGroup();
        }
}
