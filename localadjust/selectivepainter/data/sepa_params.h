#pragma once

// The small records the selective painter keeps beside each mask and composite image: the buffer
// parameters (filled, active, intensity, layer effect), the type parameters that lay a composite image or
// a texture over a mask (relative values 0..1 of fixed ranges), the brush area of a partial overlay update
// and the two exceptions of the painter's data.
//
// Parameter codes (iCode): 1..4 type records (standard, composite, texture, depth), 5..8 paint records,
// 9..12 mask buffers, 13 composite images, 0 none.

#include <QImage>
#include <QPoint>
#include <QString>

#include <exception>

class QSettings;

struct SSePa_ParamBase
{
    explicit SSePa_ParamBase(int code = 0, int index = -1, bool main = true) : iCode(code), iIndex(index), bMain(main) {}

    // "%1_%2" for index -1, else "%1_%2_%3" with the index as at least two digits ("Mask_Texture_07").
    QString GroupName(const QString& category, const QString& typeName) const;
    // Opens the group of overrideCode (iCode when it is 0) and returns true; a code outside 1..13 opens
    // nothing and returns false. The caller closes an opened group.
    bool BeginGroup(QSettings& settings, int overrideCode = 0) const;

    int iCode = 0;
    int iIndex = -1;
    // Whether the record belongs to a main mask (every mask of the container is one); never stored.
    bool bMain = true;
};

struct SSePa_BufferParam : SSePa_ParamBase
{
    explicit SSePa_BufferParam(int code = 0, int index = -1, bool main = true) : SSePa_ParamBase(code, index, main) {}
    virtual ~SSePa_BufferParam() = default;
    SSePa_BufferParam(const SSePa_BufferParam&) = default;
    SSePa_BufferParam& operator=(const SSePa_BufferParam&) = default;

    virtual void Reset() { bOccupied = false; }
    // Write and read the record's keys in the group the caller opened; a missing key keeps the current
    // value. versionMajor is the stored data's major version (1 or 2).
    virtual void SaveData(QSettings& settings) const;
    virtual void LoadData(QSettings& settings, int versionMajor);

    // The buffer holds content the user put into it.
    bool bOccupied = false;
};

struct SSePa_MaskBufferParam : SSePa_BufferParam
{
    explicit SSePa_MaskBufferParam(int code = 0, int index = -1, bool main = true)
        : SSePa_BufferParam(code, index, main)
    {
    }

    void Reset() override;
    void SaveData(QSettings& settings) const override;
    // Version 1 kept the three mask keys of standard, composite and texture masks in the type group of the
    // same index: they are read from there, and the mask group is open again afterwards.
    void LoadData(QSettings& settings, int versionMajor) override;

    bool bActive = false;
    float fIntensityRel = 1.0f;
    int iLayerFX = 0;
};

// A relative value's range and default; the relative default is InverseLerp(min, max, def).
struct SSePa_RelRange
{
    float min;
    float max;
    float def;
    float DefaultRel() const;
};

struct SSePa_TypeParam : SSePa_ParamBase
{
    // The relative values in field order: five composite values, then seventeen texture values.
    static constexpr int kRelCount = 22;
    static constexpr int kComCount = 5;
    static const SSePa_RelRange& sRange(int i);
    // The mask intensity's range (0..1, default 1).
    static const SSePa_RelRange& sIntensityRange();

    explicit SSePa_TypeParam(int code = 0, int index = -1);

    // Empties path, flags, recorded size and texture index, then SetDefaults.
    void Reset();
    // The 22 relative values to their defaults and the texture quality to 0; nothing else.
    void SetDefaults();
    // Any relative value or the texture quality differs (exact comparison); path, flags, recorded size and
    // texture index are not compared.
    bool Differs(const SSePa_TypeParam& other) const;

    float& Rel(int i);
    float Rel(int i) const;

    // Its own group: composite records write ten keys, texture records nineteen, the others nothing.
    void Save(QSettings& settings) const;
    // Reset, then the keys of its group; every value is limited to its range where it is read.
    void Load(QSettings& settings);

    QString strCOM_ImagePath;
    bool bCOM_Tiling = false;
    bool bCOM_AutoAspect = false;
    int iCOM_OriginalWidth = 0;
    int iCOM_OriginalHeight = 0;
    float fCOM_ZoomRel = 0;
    float fCOM_ScrollHRel = 0;
    float fCOM_ScrollVRel = 0;
    float fCOM_LuminanceRel = 0;
    float fCOM_AspectRel = 0;
    int iTXT_TextureIdx = -1;
    int iTXT_TextureQuality = 0;
    float fTXT_ScaleRel = 0;
    float fTXT_ScaleHRel = 0;
    float fTXT_ScaleVRel = 0;
    float fTXT_OffsetHRel = 0;
    float fTXT_OffsetVRel = 0;
    float fTXT_PerspectiveHRel = 0;
    float fTXT_PerspectiveVRel = 0;
    float fTXT_SpecularityRel = 0;
    float fTXT_LuminanceRel = 0;
    float fTXT_ContrastRel = 0;
    float fTXT_GammaRRel = 0;
    float fTXT_GammaGRel = 0;
    float fTXT_GammaBRel = 0;
    float fTXT_ImageStructureRel = 0;
    float fTXT_DistortHRel = 0;
    float fTXT_DistortVRel = 0;
    float fTXT_ColorSourceRel = 0;
};

// Where the brush was for a partial overlay update; a reset record is not usable and asks for a full one.
struct SSePa_BrushArea
{
    void Reset();
    void Set(const QPoint& widget, const QPoint& image, int diameterPx, float diameterRel,
             const QImage& previewImage);
    // valid, a positive size in pixels and relative, both positions non-negative, a preview image.
    bool IsUsable() const;

    int sizePx = 0;          // brush diameter in image pixels
    float sizeRel = 0.0f;    // brush diameter relative to the view
    QPoint widgetPos{-1, -1};
    QPoint imagePos{-1, -1}; // brush centre in image pixels
    QImage preview;
    bool valid = false;
};

class CSePa_ExceptionMasksNotAvailable : public std::exception
{
public:
    const char* what() const noexcept override { return "Masks are not available"; }
};

class CSePa_ExceptionImagesNotAvailable : public std::exception
{
public:
    const char* what() const noexcept override { return "Images are not available"; }
};
