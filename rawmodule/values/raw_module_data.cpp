/*
 * Implements the value record: it maps enumerator indexes to words of the development block,
 * clears and compares records, and reads and writes them in a QSettings store. GetValue and
 * GetFlag are where an index meets its storage; the const overloads do the work and the non-const
 * ones cast the result back. Store and Restore walk every index in enumeration order, and the
 * per-value helpers consult the active lists in RawContent. So if those lists are still empty when
 * a profile is saved or loaded, every value is skipped on writing or replaced by its default on
 * reading.
 */
#include "raw_module_data.h"

#include "raw_content.h"

#include "common/log.h"
#include "foundation/helper/maths.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The enumerator names in index order: the keys of the values in a settings store.
const char* const kValueNames[SRawModuleData::kFloatCount] = {
    "eWHITEBALANCE_TEMPERATURE", "eWHITEBALANCE_RED", "eWHITEBALANCE_GREEN", "eWHITEBALANCE_BLUE",
    "eDENOISE_QUALITY", "eDENOISE_NOISE", "eDENOISE_COLOR", "eDENOISE_COLORCLOUDS", "eDENOISE_BANDING",
    "eDENOISE_SMOOTH", "eDENOISE_HOTPIXEL", "eDENOISE_SHARPEN", "eCOLORBALANCE_CR", "eCOLORBALANCE_MG",
    "eCOLORBALANCE_YB", "eCOLORBALANCE_WHITE", "eCOLORBALANCE_WHITE_CR", "eCOLORBALANCE_WHITE_MG",
    "eCOLORBALANCE_WHITE_YB", "eCOLORBALANCE_BLACK", "eCOLORBALANCE_BLACK_CR", "eCOLORBALANCE_BLACK_MG",
    "eCOLORBALANCE_BLACK_YB", "eEXPOSE_EV", "eEXPOSE_EV_FINE", "eEXPOSE_BRILLIANCE", "eEXPOSE_GAMMA",
    "eEXPOSE_DYN_BRIGHTNESS", "eEXPOSE_CONTRAST", "eEXPOSE_SHADOWS", "eEXPOSE_LIGHTS", "eEXPOSE_BALANCE_SHADOWS",
    "eEXPOSE_BALANCE_LIGHTS", "eEXPOSE_BLACKPOINT", "eEXPOSE_WHITEPOINT", "eDETAIL_CLARITY",
    "eDETAIL_CLARITY_SHADOWS", "eDETAIL_CLARITY_MIDTONES", "eDETAIL_CLARITY_LIGHTS", "eDETAIL_MICRODETAIL",
    "eDETAIL_MICRODETAIL_SHADOWS", "eDETAIL_MICRODETAIL_MIDTONES", "eDETAIL_MICRODETAIL_LIGHTS", "eCOLOR_CA_GREEN",
    "eCOLOR_CA_BLUE", "eCOLOR_CA_RED", "eCOLOR_ABERRATION", "eCOLOR_DYNAMIC", "eCOLOR_INTENSITY", "eCOLOR_SHADOWS",
    "eCOLOR_LIGHTS", "eCOLOR_GAMMA_RED", "eCOLOR_GAMMA_GREEN", "eCOLOR_GAMMA_BLUE", "eCOLOR_HUE", "ePALETTE_RED",
    "ePALETTE_ORANGE", "ePALETTE_YELLOW", "ePALETTE_GREEN", "ePALETTE_CYAN", "ePALETTE_BLUE", "ePALETTE_PURPLE",
    "ePALETTE_MAGENTA", "eDISTORTION_VIGNETTE", "eDISTORTION_LENS", "eDISTORTION_ROTATE", "eDISTORTION_VERTICAL",
    "eDISTORTION_HORIZONTAL", "eDISTORTION_ZOOM", "eDISTORTION_TRAPEZH", "eDISTORTION_TRAPEZV",
    "eDISTORTION_STRETCHV", "eDISTORTION_STRETCHH", "eDISTORTION_ASPECT", "eDISTORTION_SCROLLH",
    "eDISTORTION_SCROLLV", "eFX_FOG", "eFX_HIGHLIGHTS", "eFX_GAUSS_BLUR", "eFX_AURA", "eFX_SEPIA", "eFX_GRAIN",
    "eFX_ND_TOP", "eFX_ND_BOTTOM", "eFX_ND_LEFT", "eFX_ND_RIGHT",};
// The order matches EValueBool, so kBoolNames[e] is the settings key of flag e.
const char* const kBoolNames[SRawModuleData::kBoolCount] = {"eDISTORTION_AUTOFIT", "ePANORAMA_MODE"};

// Block positions of the effects eFX_FOG .. eFX_ND_RIGHT, in index order; every other float value sits at
// the position of its index.
const int kEffectPositions[10] = {77, 78, 81, 82, 79, 80, 83, 84, 85, 86};

const QString kUnknown = QStringLiteral("___UNKNOWN___");
const QString kHeader = QStringLiteral("Header/");
const QString kParam = QStringLiteral("Param/");

// The unsigned cast folds the negative check into one comparison: −1 becomes a huge number and
// fails, just as 86 does.
bool IsFloatIndex(int e) { return unsigned(e) < unsigned(SRawModuleData::kFloatCount); }
bool IsBoolIndex(int e) { return unsigned(e) < unsigned(SRawModuleData::kBoolCount); }

float LimitToFactor(float value) { return Helper::Clamp(value, 0.0f, 1.0f); }

// A value as it is stored and compared: 0 for a missing one, limited to 0..1. A value that is not finite is
// stored as 0, so no file this program writes holds "nan" or "inf".
float StoredFactor(const float* value)
{
    // Null and non-finite inputs are settled before limiting, because the non-finite test decides
    // between 0 and the limited value.
    if (!value || !std::isfinite(*value)) return 0.0f;
    return LimitToFactor(*value);
}

// A value as it is compared: 0 for a missing one, limited to 0..1 (a value that is not a number stays one and
// so equals nothing).
float ComparedFactor(const float* value)
{
    return value ? LimitToFactor(*value) : 0.0f;
}

// Any non-zero word counts as on, so a flag word of 2 matches one of 1.
bool IsOn(const qint32* flag) { return flag && *flag != 0; }

void LogLine(const QString& line)
{
    // LogPrintf takes a char pointer for %s, so the QString is turned into UTF-8 bytes that keep
    // non-ASCII names and paths intact.
    LogPrintf("%s\n", line.toUtf8().constData());
}

}  // namespace

SRawModuleData::SRawModuleData()
{
    // SBlock has no member initialisers, so the constructor relies on Clear to zero every block
    // word.
    Clear();
}

float* SRawModuleData::GetValue(EValueFloat e)
{
    // The const overload does the lookup; casting its result back is valid because the object
    // itself is non-const here.
    return const_cast<float*>(std::as_const(*this).GetValue(e));
}

const float* SRawModuleData::GetValue(EValueFloat e) const
{
    if (!IsFloatIndex(e)) return nullptr;
    // Indexes below eFX_FOG map one to one onto fValues.
    if (e < eFX_FOG) return &sBlock.fValues[e];
    // Effects go through kEffectPositions, shifted by 77, the block position of fEffects[0]. For
    // example, eFX_SEPIA (80) is table entry 4, which gives position 79 and so fEffects[2].
    return &sBlock.fEffects[kEffectPositions[e - eFX_FOG] - 77];
}

qint32* SRawModuleData::GetFlag(EValueBool e)
{
    return const_cast<qint32*>(std::as_const(*this).GetFlag(e));
}

const qint32* SRawModuleData::GetFlag(EValueBool e) const
{
    // Any other value, including −1, leaves the switch and gets null.
    switch (e) {
    case eDISTORTION_AUTOFIT: return &sBlock.iAutofit;
    case ePANORAMA_MODE: return &sBlock.iPanoramaMode;
    }
    return nullptr;
}

QString SRawModuleData::GetValueName(EValueFloat e)
{
    return IsFloatIndex(e) ? QString::fromLatin1(kValueNames[e]) : kUnknown;
}

QString SRawModuleData::GetBoolName(EValueBool e)
{
    return IsBoolIndex(e) ? QString::fromLatin1(kBoolNames[e]) : kUnknown;
}

int SRawModuleData::BlockPosition(EValueFloat e)
{
    if (!IsFloatIndex(e)) return -1;
    // For example, eFX_GAUSS_BLUR (78) reports 81, while eDISTORTION_SCROLLV (75) reports 75.
    return e < eFX_FOG ? int(e) : kEffectPositions[e - eFX_FOG];
}

std::array<quint32, SRawModuleData::kBlockWords> SRawModuleData::BlockWords() const
{
    std::array<quint32, kBlockWords> words;
    // Copying the bytes rather than casting gives the flag words as their integer bit patterns.
    // The header's static_asserts make the 352 bytes of sBlock fill the array exactly.
    std::memcpy(words.data(), &sBlock, sizeof(sBlock));
    return words;
}

void SRawModuleData::Clear()
{
    // Restore overwrites these header fields right after clearing, with 0 or empty text where a
    // key is missing.
    iVersionMajor = 1;
    iVersionMinor = 0;
    strName.clear();
    strHash.clear();
    iType = 0;
    std::fill(std::begin(sBlock.fValues), std::end(sBlock.fValues), 0.0f);
    std::fill(std::begin(sBlock.fEffects), std::end(sBlock.fEffects), 0.0f);
    sBlock.iAutofit = 0;
    sBlock.iPanoramaMode = 0;
}

bool SRawModuleData::operator==(const SRawModuleData& other) const
{
    for (int i = 0; i < kFloatCount; ++i) {
        const EValueFloat e = EValueFloat(i);
        // Helper::FloatEqual sets the tolerance. Because both sides are limited first, a value
        // beyond the range on one side can match the boundary value on the other.
        if (!Helper::FloatEqual(ComparedFactor(GetValue(e)), ComparedFactor(other.GetValue(e)))) return false;
    }
    for (int i = 0; i < kBoolCount; ++i) {
        const EValueBool e = EValueBool(i);
        if (IsOn(GetFlag(e)) != IsOn(other.GetFlag(e))) return false;
    }
    return true;
}

bool SRawModuleData::IsValid(const QString& expectedHash, int expectedType) const
{
    // A record without a name or hash fails here before type and hash are compared. The log line
    // shows the name even when only the hash is empty.
    if (strName.isEmpty() || strHash.isEmpty()) {
        LogLine(QStringLiteral("strName isn't valid: ") + strName);
        return false;
    }
    // Type is checked before hash, so a profile of the other kind is reported as a type mismatch
    // even if its hash differs too.
    if (iType != expectedType) {
        LogPrintf("iType isn't valid: %d - Expected: %d\n", iType, expectedType);
        return false;
    }
    if (strHash != expectedHash) {
        LogLine(QStringLiteral("strHash isn't valid: ") + strHash);
        return false;
    }
    // A store without this key reads as 0 in Restore and so fails this check.
    if (iVersionMajor < 1) {
        LogPrintf("iVersionMajor isn't valid: %d\n", iVersionMajor);
        return false;
    }
    return true;
}

void SRawModuleData::Store(QSettings* settings) const
{
    // The header is written unconditionally; only the value keys depend on the active lists.
    settings->setValue(kHeader + QStringLiteral("iVersionMajor"), iVersionMajor);
    settings->setValue(kHeader + QStringLiteral("iVersionMinor"), iVersionMinor);
    settings->setValue(kHeader + QStringLiteral("strName"), strName);
    settings->setValue(kHeader + QStringLiteral("strHash"), strHash);
    settings->setValue(kHeader + QStringLiteral("iType"), iType);
    LogLine(QStringLiteral("SRawModuleData::Store() -> File: ") + settings->fileName());
    // Floats are written before flags, each in enumeration order. On reading, values are found by
    // key name, not by position.
    for (int i = 0; i < kFloatCount; ++i) WriteToSettings(EValueFloat(i), settings);
    for (int i = 0; i < kBoolCount; ++i) WriteToSettings(EValueBool(i), settings);
}

void SRawModuleData::Restore(QSettings* settings, const SRawModuleData& defaults)
{
    // Clearing first means a missing header key yields the explicit fallbacks below, not the
    // values the record held before.
    Clear();
    iVersionMajor = settings->value(kHeader + QStringLiteral("iVersionMajor"), 0).toInt();
    iVersionMinor = settings->value(kHeader + QStringLiteral("iVersionMinor"), 0).toInt();
    strName = settings->value(kHeader + QStringLiteral("strName"), QString()).toString();
    strHash = settings->value(kHeader + QStringLiteral("strHash"), QString()).toString();
    iType = settings->value(kHeader + QStringLiteral("iType"), 0).toInt();
    LogLine(QStringLiteral("SRawModuleData::Restore() -> File: ") + settings->fileName());
    for (int i = 0; i < kFloatCount; ++i) ReadFromSettings(EValueFloat(i), settings, defaults);
    for (int i = 0; i < kBoolCount; ++i) ReadFromSettings(EValueBool(i), settings, defaults);
}

// Floats go into the store as doubles: the ini writer keeps a double as plain decimal text (the shortest one
// that reads back to it, and so to the same float), where a float variant would become an opaque blob.
void SRawModuleData::WriteToSettings(EValueFloat e, QSettings* settings) const
{
    const QString name = GetValueName(e);
    if (!RawContent::lists().activeFloatValues.Contains(e)) {
        LogLine(QStringLiteral("  SRawModuleData::WriteToSettings() -> Skipping unused value '") + name +
                QStringLiteral("'."));
        return;
    }
    // A double of the limited float is written. For example, 0.25f becomes 0.25, and a NaN becomes
    // 0.
    settings->setValue(kParam + name, double(StoredFactor(GetValue(e))));
}

void SRawModuleData::WriteToSettings(EValueBool e, QSettings* settings) const
{
    const QString name = GetBoolName(e);
    if (!RawContent::lists().activeBoolValues.Contains(e)) {
        LogLine(QStringLiteral("  SRawModuleData::WriteToSettings() -> Skipping unused value '") + name +
                QStringLiteral("'."));
        return;
    }
    // Written as a bool, so the store holds true or false whatever non-zero word the flag had.
    settings->setValue(kParam + name, IsOn(GetFlag(e)));
}

void SRawModuleData::ReadFromSettings(EValueFloat e, QSettings* settings, const SRawModuleData& defaults)
{
    float* value = GetValue(e);
    // GetValue gives null only for an index outside the enumeration; Restore passes only valid
    // ones.
    if (!value) return;
    const QString name = GetValueName(e);
    // The default goes through the same filter as a stored value, so a non-finite default becomes
    // 0.
    const float fallback = StoredFactor(defaults.GetValue(e));
    // An inactive value takes the default rather than keeping the cleared 0, so values the open
    // image does not offer still follow the defaults record.
    if (!RawContent::lists().activeFloatValues.Contains(e)) {
        LogLine(QStringLiteral("  SRawModuleData::ReadFromSettings() -> Skipping unused value '") + name +
                QStringLiteral("' -> Using default."));
        *value = fallback;
        return;
    }
    *value = LimitToFactor(ReadFloat(settings, kParam + name, fallback));
}

void SRawModuleData::ReadFromSettings(EValueBool e, QSettings* settings, const SRawModuleData& defaults)
{
    qint32* flag = GetFlag(e);
    if (!flag) return;
    const QString name = GetBoolName(e);
    // A default flag word other than 0 or 1 counts as on.
    const bool fallback = IsOn(defaults.GetFlag(e));
    if (!RawContent::lists().activeBoolValues.Contains(e)) {
        LogLine(QStringLiteral("  SRawModuleData::ReadFromSettings() -> Skipping unused value '") + name +
                QStringLiteral("' -> Using default."));
        *flag = fallback ? 1 : 0;
        return;
    }
    *flag = ReadBool(settings, kParam + name, fallback) ? 1 : 0;
}

float SRawModuleData::ReadFloat(QSettings* settings, const QString& key, float fallback)
{
    // Asking contains first returns the fallback for a missing key without attempting the
    // conversion below.
    if (!settings->contains(key)) return fallback;
    bool ok = false;
    const float value = settings->value(key).toFloat(&ok);
    // Text such as "abc" converts to 0 without complaint unless the ok flag is asked.
    if (!ok || !std::isfinite(value)) return fallback;
    return value;
}

bool SRawModuleData::ReadBool(QSettings* settings, const QString& key, bool fallback)
{
    // The fallback applies only to a missing key. Stored text converts by QVariant's rules, under
    // which anything other than empty, "0" or "false" reads as true.
    return settings->value(key, fallback).toBool();
}
