#pragma once

// What the tests of the project folder share: a set of parts as the dialog owns them, a painted project
// built on them, a comparison of two sets of parts, a reader of a folder's files and a writer of hand-made
// settings files.

#include "selective_painter_test_support.h"

#include "sepa_project_data.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace sepa_test {

// The parts a project save writes, each owned here.
struct ProjectParts
{
    FakeHost host;
    CSePa_MaskContainer masks{nullptr, &host};
    CSePa_ImageContainer images{nullptr};
    CSePa_PaintParamSet paint;

    SSePa_ProjectParts Parts() { return SSePa_ProjectParts{&masks, &images, &paint}; }
};

inline CSePa_MaskDescription Slot(int type, int slot) { return CSePa_MaskDescription(type, slot); }

inline void FillSeededImage(TSePa_ImageBuffer& image, unsigned seed)
{
    std::mt19937 random(seed);
    for (quint32 i = 0; i < image.SamplesInUse(); ++i) image.Data()[i] = quint16(random() & 0xFFFF);
}

// 64 x 48: standard mask 3 painted (seeded, occupied, active, intensity 0.25, layer effect 2); composite mask
// 1 with changed type values and composite image 1 occupied (seeded); texture mask 5 with texture 800,
// quality 2 and changed values; every paint range set and record 13 changed.
inline void BuildPaintedProject(ProjectParts& p, unsigned seed = 7)
{
    StdoutCapture quiet;
    const QSize size(64, 48);
    p.masks.Create(size);
    p.images.Create(size);

    TSePa_MaskBuffer* standard = p.masks.GetBuffer(Slot(CSePa_MaskDescription::kStandard, 3));
    FillSeeded(*standard, seed);
    SSePa_MaskBufferParam* sp = standard->GetParam();
    sp->bOccupied = true;
    sp->bActive = true;
    sp->fIntensityRel = 0.25f;
    sp->iLayerFX = 2;

    SSePa_TypeParam* com = p.masks.GetParam(Slot(CSePa_MaskDescription::kComposite, 1));
    com->strCOM_ImagePath = QStringLiteral("/pictures/sky.tif");
    com->bCOM_Tiling = true;
    com->iCOM_OriginalWidth = 300;
    com->iCOM_OriginalHeight = 200;
    com->fCOM_ZoomRel = 0.75f;
    com->fCOM_AspectRel = 0.1f;
    TSePa_ImageBuffer* image = p.images.GetBuffer(1);
    FillSeededImage(*image, seed + 1);
    image->GetParam()->bOccupied = true;

    SSePa_TypeParam* txt = p.masks.GetParam(Slot(CSePa_MaskDescription::kTexture, 5));
    txt->iTXT_TextureIdx = 800;
    txt->iTXT_TextureQuality = 2;
    txt->fTXT_ScaleRel = 0.3f;
    txt->fTXT_GammaGRel = 0.123456789f;
    txt->fTXT_ColorSourceRel = 1.0f;

    p.paint.InitPaintParam();
    CSePa_PaintParam* record = p.paint.Record(13);
    record->current.m_bRayCastEnabled = true;
    record->current.m_fOpacityRel = 0.3f;
    record->current.m_fToleranceRel = 0.71f;
}

// Other data than the painted project's, to show that a load replaces everything.
inline void BuildOtherData(ProjectParts& p)
{
    StdoutCapture quiet;
    p.masks.Create(QSize(20, 10));
    p.images.Create(QSize(20, 10));
    TSePa_MaskBuffer* mask = p.masks.GetBuffer(Slot(CSePa_MaskDescription::kStandard, 0));
    FillUniform(*mask, 999);
    mask->GetParam()->bOccupied = true;
    p.images.GetBuffer(2)->GetParam()->bOccupied = true;
    p.masks.GetParam(Slot(CSePa_MaskDescription::kTexture, 2))->iTXT_TextureIdx = 4;
    p.paint.Record(0)->current.m_fSoftnessRel = 0.9f;
}

inline void ExpectSameType(const SSePa_TypeParam& a, const SSePa_TypeParam& b, const std::string& where)
{
    EXPECT_EQ(a.strCOM_ImagePath, b.strCOM_ImagePath) << where;
    EXPECT_EQ(a.bCOM_Tiling, b.bCOM_Tiling) << where;
    EXPECT_EQ(a.bCOM_AutoAspect, b.bCOM_AutoAspect) << where;
    EXPECT_EQ(a.iCOM_OriginalWidth, b.iCOM_OriginalWidth) << where;
    EXPECT_EQ(a.iCOM_OriginalHeight, b.iCOM_OriginalHeight) << where;
    EXPECT_EQ(a.iTXT_TextureIdx, b.iTXT_TextureIdx) << where;
    EXPECT_EQ(a.iTXT_TextureQuality, b.iTXT_TextureQuality) << where;
    for (int i = 0; i < SSePa_TypeParam::kRelCount; ++i) EXPECT_EQ(a.Rel(i), b.Rel(i)) << where << " value " << i;
}

// Every enabled mask (samples byte for byte, mask and type records), every image and every paint record.
inline void ExpectSameParts(ProjectParts& a, ProjectParts& b)
{
    ASSERT_EQ(a.masks.IsCreated(), b.masks.IsCreated());
    ASSERT_EQ(a.masks.Size(), b.masks.Size());
    for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            const CSePa_MaskDescription d = Slot(type, slot);
            if (!d.IsValid()) continue;
            const std::string where = "type " + std::to_string(type) + " slot " + std::to_string(slot);
            ExpectSameType(*a.masks.GetParam(d), *b.masks.GetParam(d), where);
            if (!a.masks.IsCreated()) continue;
            const SSePa_MaskBufferParam& pa = *a.masks.GetMainBufferParam(d);
            const SSePa_MaskBufferParam& pb = *b.masks.GetMainBufferParam(d);
            EXPECT_EQ(pa.bOccupied, pb.bOccupied) << where;
            EXPECT_EQ(pa.bActive, pb.bActive) << where;
            EXPECT_EQ(pa.fIntensityRel, pb.fIntensityRel) << where;
            EXPECT_EQ(pa.iLayerFX, pb.iLayerFX) << where;
            EXPECT_TRUE(Samples(*a.masks.GetBuffer(d)) == Samples(*b.masks.GetBuffer(d))) << where;
        }
    ASSERT_EQ(a.images.IsCreated(), b.images.IsCreated());
    ASSERT_EQ(a.images.Size(), b.images.Size());
    if (a.images.IsCreated())
        for (int i = 0; i < CSePa_ImageContainer::kImageCount; ++i) {
            EXPECT_EQ(a.images.GetBuffer(i)->IsOccupied(), b.images.GetBuffer(i)->IsOccupied()) << "image " << i;
            EXPECT_TRUE(Samples(*a.images.GetBuffer(i)) == Samples(*b.images.GetBuffer(i))) << "image " << i;
        }
    for (int i = 0; i < CSePa_PaintParamSet::kFallback; ++i)
        EXPECT_TRUE(a.paint.Record(i)->current == b.paint.Record(i)->current) << "paint record " << i;
}

// Every file directly in folder (links included, not followed): name -> bytes.
inline QMap<QString, QByteArray> FolderFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(info.absoluteFilePath());
        files.insert(info.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// Writes text as the file at path (the folder is made).
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace sepa_test
