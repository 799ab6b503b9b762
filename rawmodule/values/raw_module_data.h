#pragma once

// The development settings of the RAW module: 86 float values and two flags, plus the header that names a set
// stored as a development profile.
//
// Every float value is a factor 0..1 of its control's range (raw_value_descs.h turns it into the number the
// user sees). The 88 words of the value block are what the series' RAW development and the preview calculation
// receive, word for word in block order; the enumerators number the values in a different, stable order and
// are the keys of the values in profile files. The effects show the difference: sepia and grain come before
// Gaussian blur and aura in the block, after them in the enumeration.
//
// Which values Store writes and Restore honours depends on the process-wide "active" content lists
// (raw_content.h), i.e. on the controls that exist and the size of the open image. Records are plain values,
// used on the GUI thread; a worker takes its own copy.

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

class QSettings;

struct SRawModuleData
{
    // Fixed underlying type: descriptors and callers hold −1 for "no value" and pass out-of-range indexes,
    // which the accessors answer with null.
    enum EValueFloat : int {
        eWHITEBALANCE_TEMPERATURE = 0,
        eWHITEBALANCE_RED = 1,
        eWHITEBALANCE_GREEN = 2,
        eWHITEBALANCE_BLUE = 3,
        eDENOISE_QUALITY = 4,
        eDENOISE_NOISE = 5,
        eDENOISE_COLOR = 6,
        eDENOISE_COLORCLOUDS = 7,
        eDENOISE_BANDING = 8,
        eDENOISE_SMOOTH = 9,
        eDENOISE_HOTPIXEL = 10,
        eDENOISE_SHARPEN = 11,
        eCOLORBALANCE_CR = 12,
        eCOLORBALANCE_MG = 13,
        eCOLORBALANCE_YB = 14,
        eCOLORBALANCE_WHITE = 15,
        eCOLORBALANCE_WHITE_CR = 16,
        eCOLORBALANCE_WHITE_MG = 17,
        eCOLORBALANCE_WHITE_YB = 18,
        eCOLORBALANCE_BLACK = 19,
        eCOLORBALANCE_BLACK_CR = 20,
        eCOLORBALANCE_BLACK_MG = 21,
        eCOLORBALANCE_BLACK_YB = 22,
        eEXPOSE_EV = 23,
        eEXPOSE_EV_FINE = 24,
        eEXPOSE_BRILLIANCE = 25,
        eEXPOSE_GAMMA = 26,
        eEXPOSE_DYN_BRIGHTNESS = 27,
        eEXPOSE_CONTRAST = 28,
        eEXPOSE_SHADOWS = 29,
        eEXPOSE_LIGHTS = 30,
        eEXPOSE_BALANCE_SHADOWS = 31,
        eEXPOSE_BALANCE_LIGHTS = 32,
        eEXPOSE_BLACKPOINT = 33,
        eEXPOSE_WHITEPOINT = 34,
        eDETAIL_CLARITY = 35,
        eDETAIL_CLARITY_SHADOWS = 36,
        eDETAIL_CLARITY_MIDTONES = 37,
        eDETAIL_CLARITY_LIGHTS = 38,
        eDETAIL_MICRODETAIL = 39,
        eDETAIL_MICRODETAIL_SHADOWS = 40,
        eDETAIL_MICRODETAIL_MIDTONES = 41,
        eDETAIL_MICRODETAIL_LIGHTS = 42,
        eCOLOR_CA_GREEN = 43,
        eCOLOR_CA_BLUE = 44,
        eCOLOR_CA_RED = 45,
        eCOLOR_ABERRATION = 46,
        eCOLOR_DYNAMIC = 47,
        eCOLOR_INTENSITY = 48,
        eCOLOR_SHADOWS = 49,
        eCOLOR_LIGHTS = 50,
        eCOLOR_GAMMA_RED = 51,
        eCOLOR_GAMMA_GREEN = 52,
        eCOLOR_GAMMA_BLUE = 53,
        eCOLOR_HUE = 54,
        ePALETTE_RED = 55,
        ePALETTE_ORANGE = 56,
        ePALETTE_YELLOW = 57,
        ePALETTE_GREEN = 58,
        ePALETTE_CYAN = 59,
        ePALETTE_BLUE = 60,
        ePALETTE_PURPLE = 61,
        ePALETTE_MAGENTA = 62,
        eDISTORTION_VIGNETTE = 63,
        eDISTORTION_LENS = 64,
        eDISTORTION_ROTATE = 65,
        eDISTORTION_VERTICAL = 66,
        eDISTORTION_HORIZONTAL = 67,
        eDISTORTION_ZOOM = 68,
        eDISTORTION_TRAPEZH = 69,
        eDISTORTION_TRAPEZV = 70,
        eDISTORTION_STRETCHV = 71,
        eDISTORTION_STRETCHH = 72,
        eDISTORTION_ASPECT = 73,
        eDISTORTION_SCROLLH = 74,
        eDISTORTION_SCROLLV = 75,
        eFX_FOG = 76,
        eFX_HIGHLIGHTS = 77,
        eFX_GAUSS_BLUR = 78,
        eFX_AURA = 79,
        eFX_SEPIA = 80,
        eFX_GRAIN = 81,
        eFX_ND_TOP = 82,
        eFX_ND_BOTTOM = 83,
        eFX_ND_LEFT = 84,
        eFX_ND_RIGHT = 85,
    };
    enum EValueBool : int {
        eDISTORTION_AUTOFIT = 0,
        ePANORAMA_MODE = 1,
    };
    static constexpr int kFloatCount = 86;
    static constexpr int kBoolCount = 2;
    static constexpr int kBlockWords = 88;

    // The value block in the order the development takes it. Distinct members rather than one float array, so
    // the flag words are real 32-bit integers and nothing reads an object through a pointer of another type.
    struct SBlock
    {
        float fValues[76];       // words 0..75: float values 0..75, in index order
        qint32 iAutofit;         // word 76: eDISTORTION_AUTOFIT, 0 or 1
        float fEffects[10];      // words 77..86: fog, highlights, sepia, grain, Gaussian blur, aura, ND top,
                                 // bottom, left, right
        qint32 iPanoramaMode;    // word 87: ePANORAMA_MODE, 0 or 1
    };

    SBlock sBlock;               // first member: the record starts with the 88 words
    QString strName;             // display name of the profile the record belongs to
    QString strHash;             // identity check of the profile (32 lowercase hexadecimal digits)
    qint32 iType = 0;            // 0 camera profile, 1 user profile
    qint32 iVersionMajor = 1;
    qint32 iVersionMinor = 0;    // read and written, never checked

    SRawModuleData();            // the cleared state

    // Address of a value or flag word; null for any index outside the enumeration (tested unsigned, so
    // negative indexes are null as well). Flag words hold 0 or 1; any word other than 0 reads as on.
    float* GetValue(EValueFloat e);
    const float* GetValue(EValueFloat e) const;
    qint32* GetFlag(EValueBool e);
    const qint32* GetFlag(EValueBool e) const;
    // The enumerator's name, which is also its key in a settings store; "___UNKNOWN___" outside the range.
    static QString GetValueName(EValueFloat e);
    static QString GetBoolName(EValueBool e);
    // Position of a float value in the block; −1 outside the range.
    static int BlockPosition(EValueFloat e);
    // The 88 words in block order as their bit patterns: floats as stored, the flags as 0 or 1.
    std::array<quint32, kBlockWords> BlockWords() const;

    // Version 1.0, empty name and hash, type 0, every value 0, both flags off.
    void Clear();
    // Values equal after limiting both sides to 0..1 (difference below 1.1920929e-6), flags equal as on/off;
    // the header takes no part. Does not allocate.
    bool operator==(const SRawModuleData& other) const;
    // Header check of a record read from a profile file; the first failing check logs its line.
    bool IsValid(const QString& expectedHash, int expectedType) const;

    // Writes the header (group "Header") and every active value (group "Param", key = enumerator name),
    // limited to 0..1; an inactive value's key is left as the store has it.
    void Store(QSettings* settings) const;
    // Clears the record, reads the header, then every active value from the store (missing, unreadable or
    // non-finite: the default) and every inactive value from defaults.
    void Restore(QSettings* settings, const SRawModuleData& defaults);
    void WriteToSettings(EValueFloat e, QSettings* settings) const;
    void WriteToSettings(EValueBool e, QSettings* settings) const;
    void ReadFromSettings(EValueFloat e, QSettings* settings, const SRawModuleData& defaults);
    void ReadFromSettings(EValueBool e, QSettings* settings, const SRawModuleData& defaults);

    // One key with a fallback: the fallback when the key is missing, and for a float also when its text does
    // not convert or converts to a value that is not finite (a NaN must never reach the development).
    static float ReadFloat(QSettings* settings, const QString& key, float fallback);
    static bool ReadBool(QSettings* settings, const QString& key, bool fallback);
};

static_assert(sizeof(SRawModuleData::SBlock) == 88 * 4, "the development takes exactly 88 words of 32 bits");
static_assert(offsetof(SRawModuleData::SBlock, iAutofit) == 76 * 4);
static_assert(offsetof(SRawModuleData::SBlock, fEffects) == 77 * 4);
static_assert(offsetof(SRawModuleData::SBlock, iPanoramaMode) == 87 * 4);
static_assert(offsetof(SRawModuleData, sBlock) == 0, "the record starts with its value block");
