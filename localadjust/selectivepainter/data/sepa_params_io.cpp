/*
 * Reads and writes the painter's parameter records through QSettings, one group per record. A
 * record's code picks the group's category and type name from a 13-entry table, and its index is
 * appended. The caller opens the group for buffer records, while type records open and close their
 * own. Readers parse each value from its text and fall back to the current value on a missing or
 * unreadable key, so loading over reset records gives defaults for absent keys. Mask records
 * stored in version 1 are read from the type group of the same index.
 */
#include "sepa_params.h"
#include "sepa_settings_io.h"

#include "common/log.h"
#include "helper/maths.h"

#include <QByteArray>
#include <QSettings>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct SGroupKind
{
    const char* category;
    const char* typeName;
};

// Section kinds 1..13: type records, paint records, mask records, composite images.
constexpr SGroupKind kKinds[13] = {
    {"Type", "Standard"},       {"Type", "Composite"},  {"Type", "Texture"},  {"Type", "3D"},
    {"PaintParam", "Standard"}, {"PaintParam", "Composite"}, {"PaintParam", "Texture"}, {"PaintParam", "3D"},
    {"Mask", "Standard"},       {"Mask", "Composite"},  {"Mask", "Texture"},  {"Mask", "3D"},
    {"Image", "Composite"},
};

// Codes are 1-based positions in kKinds: code 9 is kKinds[8], the standard mask group.
constexpr int kTypeStandard = 1;
constexpr int kTypeComposite = 2;
constexpr int kTypeTexture = 3;
constexpr int kMaskStandard = 9;
constexpr int kMaskTexture = 11;

// The keys of the relative values, in the order of SSePa_TypeParam::Rel.
constexpr const char* kRelKeys[SSePa_TypeParam::kRelCount] = {
    "fCOM_ZoomRel", "fCOM_ScrollHRel", "fCOM_ScrollVRel", "fCOM_LuminanceRel", "fCOM_AspectRel",
    "fTXT_ScaleRel", "fTXT_ScaleHRel", "fTXT_ScaleVRel", "fTXT_OffsetHRel", "fTXT_OffsetVRel",
    "fTXT_PerspectiveHRel", "fTXT_PerspectiveVRel", "fTXT_SpecularityRel", "fTXT_LuminanceRel",
    "fTXT_ContrastRel", "fTXT_GammaRRel", "fTXT_GammaGRel", "fTXT_GammaBRel", "fTXT_ImageStructureRel",
    "fTXT_DistortHRel", "fTXT_DistortVRel", "fTXT_ColorSourceRel"};

// The largest recorded size of a composite image (the largest image side the program opens).
constexpr int kMaxOriginalSide = 32767;
// Texture indexes the texture library can hold; -1 is no texture.
constexpr int kMaxTextureIdx = 1023;
constexpr int kMaxTextureQuality = 2;

QString Key(const char* key) { return QString::fromLatin1(key); }

}  // namespace

// ---- Single values -----------------------------------------------------------------------------------------

bool SePaIo::ReadBool(const QSettings& settings, const QString& key, bool fallback)
{
    const QString text = settings.value(key).toString().trimmed();
    // A bool written by setValue reads back as the text true or false; any other text, such as 1
    // or yes, gives the fallback.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return fallback;
}

int SePaIo::ReadInt(const QSettings& settings, const QString& key, int fallback)
{
    bool ok = false;
    // Whole numbers only: " 12 " reads as 12, while 1.5 or an empty value gives the fallback.
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

float SePaIo::ReadRel(const QSettings& settings, const QString& key, float fallback)
{
    bool ok = false;
    const double value = settings.value(key).toString().trimmed().toDouble(&ok);
    // NaN and infinities count as unreadable and give the fallback, which is not clamped.
    if (!ok || !std::isfinite(value)) return fallback;
    // In-range values pass unchanged; 1.7 reads as 1 and -0.3 as 0.
    return float(std::clamp(value, 0.0, 1.0));
}

void SePaIo::WriteFloat(QSettings& settings, const QString& key, float value)
{
    // The double nearest to the float's shortest text ("0.2", not "0.200000002980232"), which reads back
    // as the same float.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value);
    settings.setValue(key, QByteArray(text, int(end.ptr - text)).toDouble());
}

// ---- Groups ------------------------------------------------------------------------------------------------

QString SSePa_ParamBase::GroupName(const QString& category, const QString& typeName) const
{
    if (iIndex == -1) return QStringLiteral("%1_%2").arg(category, typeName);
    // An index of 3 under code 13 gives Image_Composite_03; 123 keeps all three digits.
    return QStringLiteral("%1_%2_%3").arg(category, typeName).arg(iIndex, 2, 10, QLatin1Char('0'));
}

bool SSePa_ParamBase::BeginGroup(QSettings& settings, int overrideCode) const
{
    // Zero means the record's own code, so the V1 conversion can pass another code while the
    // record keeps its own.
    const int code = overrideCode != 0 ? overrideCode : iCode;
    // Out-of-range codes open nothing, so a caller must only end a group when true came back.
    if (code < 1 || code > 13) return false;
    const SGroupKind& kind = kKinds[code - 1];
    settings.beginGroup(GroupName(Key(kind.category), Key(kind.typeName)));
    return true;
}

// ---- Buffer records ----------------------------------------------------------------------------------------

void SSePa_BufferParam::SaveData(QSettings& settings) const { settings.setValue(QStringLiteral("bOccupied"), bOccupied); }

void SSePa_BufferParam::LoadData(QSettings& settings, int /*versionMajor*/)
{
    // bOccupied is always read from the group the caller opened, before any V1 switch.
    bOccupied = SePaIo::ReadBool(settings, QStringLiteral("bOccupied"), bOccupied);
}

void SSePa_MaskBufferParam::SaveData(QSettings& settings) const
{
    SSePa_BufferParam::SaveData(settings);
    settings.setValue(QStringLiteral("bActive"), bActive);
    SePaIo::WriteFloat(settings, QStringLiteral("fIntensityRel"), fIntensityRel);
    settings.setValue(QStringLiteral("iLayerFX"), iLayerFX);
}

void SSePa_MaskBufferParam::LoadData(QSettings& settings, int versionMajor)
{
    SSePa_BufferParam::LoadData(settings, versionMajor);
    // Only mask codes 9..11 stored in version 1 are converted; the depth mask and composite images
    // are read in place.
    const bool convert = versionMajor == 1 && iCode >= kMaskStandard && iCode <= kMaskTexture;
    if (convert) {
        LogPrintf("SSePa_MaskBufferParam::LoadData() -> Converting saved data from V1.x to V2.x...\n");
        settings.endGroup();
        // Code 9 maps to 1, 10 to 2 and 11 to 3, the type group of the same index, e.g.
        // Mask_Composite_04 reads from Type_Composite_04.
        BeginGroup(settings, iCode - kMaskStandard + kTypeStandard);
    }
    bActive = SePaIo::ReadBool(settings, QStringLiteral("bActive"), bActive);
    fIntensityRel = SePaIo::ReadRel(settings, QStringLiteral("fIntensityRel"), fIntensityRel);
    // Stored as it is: the engine treats a method it does not know as the plain one.
    iLayerFX = SePaIo::ReadInt(settings, QStringLiteral("iLayerFX"), iLayerFX);
    if (convert) {
        settings.endGroup();
        // Reopens the record's own group so the caller's endGroup closes the group it opened.
        BeginGroup(settings);
    }
}

// ---- Type records ------------------------------------------------------------------------------------------

void SSePa_TypeParam::Save(QSettings& settings) const
{
    if (iCode != kTypeComposite && iCode != kTypeTexture) return;  // no keys: the group stays out of the file
    if (!BeginGroup(settings)) return;
    if (iCode == kTypeComposite) {
        settings.setValue(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath);
        settings.setValue(QStringLiteral("bCOM_Tiling"), bCOM_Tiling);
        settings.setValue(QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect);
        settings.setValue(QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth);
        settings.setValue(QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight);
        // Only the first kComCount relative values belong to composite records; the key at
        // position i names Rel(i).
        for (int i = 0; i < kComCount; ++i) SePaIo::WriteFloat(settings, Key(kRelKeys[i]), Rel(i));
    } else {
        settings.setValue(QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx);
        settings.setValue(QStringLiteral("iTXT_TextureQuality"), iTXT_TextureQuality);
        // The texture record writes the remaining seventeen values, Rel(5) to Rel(21).
        for (int i = kComCount; i < kRelCount; ++i) SePaIo::WriteFloat(settings, Key(kRelKeys[i]), Rel(i));
    }
    settings.endGroup();
}

void SSePa_TypeParam::Load(QSettings& settings)
{
    // Reset first, so every missing key falls back to its default rather than to the previous
    // load.
    Reset();
    if (iCode != kTypeComposite && iCode != kTypeTexture) {
        // Nothing is stored for these records; the group is opened and closed all the same.
        if (BeginGroup(settings)) settings.endGroup();
        return;
    }
    if (!BeginGroup(settings)) return;
    if (iCode == kTypeComposite) {
        strCOM_ImagePath = settings.value(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath).toString();
        bCOM_Tiling = SePaIo::ReadBool(settings, QStringLiteral("bCOM_Tiling"), bCOM_Tiling);
        bCOM_AutoAspect = SePaIo::ReadBool(settings, QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect);
        iCOM_OriginalWidth = Helper::Clamp(
            SePaIo::ReadInt(settings, QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth), 0, kMaxOriginalSide);
        iCOM_OriginalHeight = Helper::Clamp(
            SePaIo::ReadInt(settings, QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight), 0, kMaxOriginalSide);
        for (int i = 0; i < kComCount; ++i) Rel(i) = SePaIo::ReadRel(settings, Key(kRelKeys[i]), Rel(i));
    } else {
        const int index = SePaIo::ReadInt(settings, QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx);
        // An index outside -1..kMaxTextureIdx becomes -1, not the nearest end: 5000 and -7 both
        // read as no texture.
        iTXT_TextureIdx = index >= -1 && index <= kMaxTextureIdx ? index : -1;
        iTXT_TextureQuality = Helper::Clamp(
            SePaIo::ReadInt(settings, QStringLiteral("iTXT_TextureQuality"), iTXT_TextureQuality), 0, kMaxTextureQuality);
        // Texture values start after the kComCount composite values in both kRelKeys and Rel.
        for (int i = kComCount; i < kRelCount; ++i) Rel(i) = SePaIo::ReadRel(settings, Key(kRelKeys[i]), Rel(i));
    }
    // Closes the group opened above; the early return before it opened none.
    settings.endGroup();
}
