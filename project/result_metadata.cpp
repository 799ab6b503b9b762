// The 32-bit bitmap writer and the metadata every written image takes from its source file: EXIF, IPTC,
// XMP, colour profile, resolution and the program's own IPTC tags.
#include "result_writer.h"
#include "result_writer_detail.h"

#include "atomic_save.h"
#include "common/log.h"
#include "common/program_version.h"
#include "exposure_series.h"
#include "image_input.h"
#include "mp_state.h"
#include "progress.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

constexpr int kSaveStep = 4;   // the progress step every writer reports on

QString TrWriter(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

QString TrProgram(const char* text) { return QCoreApplication::translate("Program", text); }

struct Float32Format
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    int flags = 0;
    const char* message = nullptr;   // untranslated
    int endingLength = 0;
};

// The format of a path's ending, compared without regard to letter case; FIF_UNKNOWN for any other ending.
Float32Format FormatForEnding(const QString& filePath)
{
    const QString lower = filePath.toLower();
    if (lower.endsWith(QLatin1String(".hdr")))
        return {FIF_HDR, 0, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert."), 4};
    if (lower.endsWith(QLatin1String(".exr")))
        return {FIF_EXR, EXR_NONE, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert."), 4};
    if (lower.endsWith(QLatin1String(".pfm")))
        return {FIF_PFM, 0, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert."), 4};
    // The float TIFF is always LZW: the options' TIFF choice is made for 8- and 16-bit images.
    if (lower.endsWith(QLatin1String(".tif32")))
        return {FIF_TIFF, TIFF_LZW, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert."), 6};
    return {};
}

}  // namespace

bool CResultWriter::write32BitResult(const QString& filePath, int width, int height, FIBITMAP* bitmap)
{
    (void)width;    // the bitmap carries its own size; the caller built it at width x height
    (void)height;
    MP_ClearBuffer();
    const Float32Format format = FormatForEnding(filePath);
    if (format.format == FIF_UNKNOWN) return false;
    if (!bitmap) {
        ReportOutOfMemory();
        return false;
    }
    LogPrintf("Saving %s\n", filePath.toUtf8().constData());
    HDRProgressThread::PostMessageWithProgress(kSaveStep, filePath + " " + TrWriter(format.message), 0, 0.5f);

    // Only the ending turns into ".tif": a folder called "x.tif32" on the way stays what it is.
    QString written = filePath;
    if (format.format == FIF_TIFF) written = filePath.left(filePath.size() - format.endingLength) + ".tif";

    if (!SaveBitmapReplacing(format.format, bitmap, written, format.flags)) {
        ReportWriteFailure(TrWriter("Dateifehler:") + " " + filePath + " " + TrWriter("konnte nicht erstellt werden"));
        return false;
    }
    HDRProgressThread::PostMessageWithProgress(kSaveStep, TrWriter("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

void CResultWriter::CopyResultMetadata(FIBITMAP* source, FIBITMAP* target)
{
    if (!source || !target) return;
    FreeImage_CloneMetadata(target, source);
    CloneIccProfile(source, target);
    setBitmapDpi(target, 300);
    if (CExposureSeries* series = CExposureSeries::GetCurrent())
        if (CExposure* master = series->GetMaster())
            if (master->m_iDpiX > 0) setBitmapDpi(target, master->m_iDpiX);   // a resolution never read stays 300
    WriteProgramMetadata(target);
}

void CResultWriter::CloneIccProfile(FIBITMAP* source, FIBITMAP* target)
{
    if (!source || !target) return;
    FIICCPROFILE* from = FreeImage_GetICCProfile(source);
    if (!from || !FreeImage_GetICCProfile(target)) return;
    // Copied out first: replacing the target's profile frees its data, which is the source's own when
    // both are the same bitmap.
    const long size = from->data ? from->size : 0;
    const QByteArray data = size > 0 ? QByteArray(static_cast<const char*>(from->data), qsizetype(size))
                                     : QByteArray();
    const WORD flags = from->flags;
    FIICCPROFILE* made =
        FreeImage_CreateICCProfile(target, size > 0 ? const_cast<char*>(data.constData()) : nullptr, size);
    if (made) made->flags = flags;
    if (size > 0 && MP_UI_GetLogOutput()) LogPrintf("ICC Profile cloned of size: %ld\n", size);
}

void CResultWriter::WriteProgramMetadata(FIBITMAP* bitmap)
{
    if (!bitmap) return;
    const QString product = QStringLiteral("%1").arg(TrProgram("VERSION_NAME ZALMO"));
    // Without a translation Qt gives back the key, so the tag holds the version text itself. Translation
    // keys are UTF-8.
    const QByteArray versionKey = ProgramVersionText().toUtf8();
    const QString version =
        QStringLiteral("%1 %2").arg(TrProgram("ZALMO VERSION_PRO"), TrProgram(versionKey.constData()));
    SetMetadataText(FIMD_IPTC, bitmap, "OriginatingProgram", product);
    SetMetadataText(FIMD_IPTC, bitmap, "ProgramVersion", version);
}

void CResultWriter::SetMetadataText(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key,
                                    const QString& text)
{
    if (!bitmap || !key) return;
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) return;
    // IPTC holds 8-bit text; the terminating zero is part of the stored value.
    const QByteArray bytes = text.toLatin1();
    const DWORD length = DWORD(bytes.size()) + 1;
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagValue(tag, bytes.constData());
    FreeImage_SetMetadata(model, bitmap, FreeImage_GetTagKey(tag), tag);
    FreeImage_DeleteTag(tag);
}
