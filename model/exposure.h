#pragma once

// The exposure record: one loaded image of the program.
//
// IExposure holds a full-size and a preview RGB48 buffer (interleaved, rows top-down) with their sizes;
// CExposure adds the file, camera data, flags within a series, the exposure value, a scratch plane and a
// signed weight map per resolution and the metadata tables; CExposureBatch is the batch window's variant
// that keeps only what the current resolution needs. "Current resolution" means the preview buffers while
// RuntimeState::IsPreviewMode() is set, the full-size ones otherwise, read at the moment of each call.
//
// Memory goes through MP_Malloc/MP_Calloc (the engine's allocation-failure hook). Sizes are multiplied
// in 64 bits. Records are used on the GUI thread (geometry also on pool workers, one task per record);
// the load-time chain (ConvertBitmap of both classes and ConvertBitmapToBuffer) is serialised by one
// process-wide lock, so the batch thread and the GUI thread never run two conversions at once.

#include "raw_load_options.h"

#include <FreeImage.h>
#include <QPixmap>
#include <QMap>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

struct MP_Params;

class IExposure
{
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure&) = delete;
    IExposure& operator=(const IExposure&) = delete;

    // Full and preview RGB48 buffers (zero-filled), then the work buffer when it is missing or smaller
    // than this record needs; then ClearMasks. Sizes must be set. False (with the memory message on
    // step 0) when an allocation fails; blocks already allocated stay with the record.
    virtual bool AllocateBuffers();
    virtual void ClearMasks() {}

    // Live IExposure objects of every class.
    static int InstanceCount();

    // The process-wide work buffer of 32-bit pixels the pixmaps are rendered into: grow-only, freed with
    // the last record. EnsureWorkBuffer makes it hold at least pixels entries; false when it cannot. Records
    // are made and rendered on several threads (the batch window's load threads, the GUI thread), so the
    // buffer is only grown, freed or drawn into while WorkBufferMutex() is held: growing replaces the block.
    static std::mutex& WorkBufferMutex();
    static bool EnsureWorkBuffer(std::int64_t pixels);
    static unsigned int* WorkBuffer();
    static std::int64_t WorkBufferPixels();
    // Renders rgb48 (sourceWidth x sourceHeight) at width x height through the engine's display conversion
    // into the work buffer and wraps it as a pixmap in out (made on the GUI thread). With measureBorder the
    // average border colour of the rendered pixels goes into s_PreviewBorderColor. Returns out; out is an
    // empty pixmap (border colour untouched) without a source or when the size is not positive.
    //
    // Every pixmap function renders into the one work buffer under one lock, so threads may ask at the same
    // time. A worker waits for the GUI thread to make its pixmap: never ask from a pool task the GUI thread
    // is waiting for.
    static QPixmap* RenderPreviewPixmapFiltered(QPixmap* out, const unsigned short* rgb48, int sourceWidth,
                                                int sourceHeight, int width, int height, bool measureBorder = false);
    // Histogram graph of rgb48 at width x height, limited to the source size: the switches are luminance,
    // red, green, blue and cumulative, drawn with every grid line. Sets the border colour to 46, 46, 46.
    static QPixmap* RenderHistogramPixmap(QPixmap* out, const unsigned short* rgb48, int sourceWidth,
                                          int sourceHeight, int width, int height, bool switch1, bool switch2,
                                          bool switch3, bool switch4, bool switch5);
    // Red, green, blue of the preview border, written by the pixmap operations.
    static unsigned char s_PreviewBorderColor[3];

    // The lock every image conversion holds (the engine's source-is-float flag and the load-time settings
    // are process-wide).
    static std::recursive_mutex& ConversionMutex();

    int m_iWidth = -1;
    int m_iHeight = -1;
    unsigned short* m_pImage = nullptr;
    int m_iPreviewWidth = -1;
    int m_iPreviewHeight = -1;
    unsigned short* m_pPreview = nullptr;

protected:
    void PostOutOfMemory();
};

class CExposure : public IExposure
{
public:
    CExposure();
    ~CExposure() override;

    bool AllocateBuffers() override;
    void ClearMasks() override;
    virtual bool SetupFromBitmap(const QString& path, FIBITMAP* bitmap);
    // Allocates, converts (consuming the bitmap) and measures the full-size average luminance.
    virtual bool Prepare(FIBITMAP* bitmap, float previewLuminance);
    // The load-time chain; consumes *bitmap in every case.
    virtual bool ConvertBitmap(FIBITMAP** bitmap, float previewLuminance);

    // The options the conversions use: the snapshot given here, else RawLoadOptions::current() at the
    // moment of the conversion (GUI thread).
    void SetLoadOptions(const RawLoadOptions& options);
    RawLoadOptions LoadOptions() const;

    QString GetFileName() const { return m_strFileName; }
    QString GetFilePath() const { return m_strFilePath; }
    QString GetMake() const { return m_strMake; }
    QString GetDisplayName() const { return m_strModel; }
    void SetFilePath(const QString& path);

    // The full-size buffer of the current resolution is present (a failed conversion leaves none).
    bool HasImage() const;
    void FreeFullSizeBuffer();
    void ResizePreviewBuffers();

    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    // Keeps left <= x < right, top <= y < bottom. A rectangle not inside the image is refused (false); false
    // also when the preview image was to be rebuilt and could not be (the crop itself is done then).
    bool Crop(int left, int top, int right, int bottom, bool rescalePreview);

    // Writes the bitmap as RGB48 (width x height x 3 samples, rows top-down) into rgb48. False when
    // nothing was written (no pixels, unsupported type, failed 24-bit conversion).
    static bool ConvertBitmapToBuffer(FIBITMAP* bitmap, unsigned short* rgb48, bool multithreaded);

    // ---- Pixmaps ----
    // A size with both sides <= 0 asks for the current resolution's own size. Requests below 500 pixels
    // in either direction are rendered from the preview, in both modes. Each gives an empty pixmap and
    // leaves the border colour alone when the buffer it needs is missing. Returns out.
    // The exposure's image; the own size measures the border colour.
    QPixmap* GetPreviewPixmapFiltered(QPixmap* out, int width, int height);
    // Grey view of the current scratch plane with the current weight map; the own size measures the border.
    QPixmap* GetWeightMapPixmap(QPixmap* out, int width, int height);
    // Histogram (switches as in RenderHistogramPixmap); both sides negative means the current size.
    QPixmap* GetHistogramPixmap(QPixmap* out, int width, int height, bool switch1, bool switch2, bool switch3,
                                bool switch4, bool switch5);
    // Helper::FitSizeInto with the current resolution's size as the maximum.
    bool FitSizeToCurrent(int* width, int* height);

    // ---- Metadata ----
    struct ExifTables
    {
        const QMap<int, QString>* titles;
        const QMap<int, QString>* tables;
    };
    ExifTables GetExif();
    void LoadExif();
    void ReadMetadata(FIBITMAP* bitmap);
    void ReadMetadataModel(FIBITMAP* bitmap, const char* title, int model);
    void SetExposureTimeText(const QString& text);
    void SetGps(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                const QString& longitude);
    QString GetGpsLatitudeDecimal() const;
    QString GetGpsLongitudeDecimal() const;
    void ReadExifTimeStamp(FIBITMAP* bitmap);

    // The shown text and the seconds of an exposure-time value text ("1/3 sec" -> "1/2 sec", 1/3).
    static QString FormatExposureTime(const QString& text, float* seconds);
    // Seconds since 1980-01-01 00:00:00 of a "YYYY:MM:DD hh:mm:ss" text; -1 outside 1980..2054 or malformed.
    static std::int64_t ParseExifTimeStamp(const QString& text);
    // "deg:min:sec.hundredths" as decimal degrees with eight decimals; "" for "".
    static QString GpsToDecimal(const QString& text);

    // ---- Load-time adjustments ----
    void MatchRawLuminance(float previewLuminance);
    void ReExpose(float exposureValue);
    void BalanceShadowLight(float amount);
    // Makes this record a re-exposure of `source` (taking the source's sizes; buffers of another size are
    // replaced); without a source it reloads its own file.
    bool ReExposeFrom(const CExposure* source, float exposureValue);
    bool Reload();

    QString m_strFilePath;
    QString m_strFileName;
    QMap<int, QString> m_MetadataTitles;
    QMap<int, QString> m_MetadataTables;
    bool m_bExifLoaded = false;
    float m_fAvgLuminance = 0.0f;
    float m_fGlobalWeight = 0.5f;
    std::int64_t m_iTimeStamp = -1;   // 64 bits: times from 2048-01-19 on exceed 32 bits
    int m_iISO = -1;
    int m_iDpiX = 0;
    int m_iDpiY = 0;
    QString m_strMake;
    QString m_strModel;
    QString m_strFNumber;
    float m_fExposureTime = 0.0f;
    QString m_strExposureTime;
    QString m_strGpsLatitudeRef;
    QString m_strGpsLongitudeRef;
    QString m_strGpsLatitude;
    QString m_strGpsLongitude;
    QString m_strDateTime;
    QString m_strDateTimeOriginal;
    QString m_strFocalLength;
    unsigned short* m_pScratch = nullptr;
    short* m_pWeightMap = nullptr;
    unsigned short* m_pScratchPreview = nullptr;
    short* m_pWeightMapPreview = nullptr;
    bool m_bMapsCleared = false;
    bool m_bMaster = false;
    bool m_bDark = false;
    bool m_bFlat = false;
    bool m_bActive = true;
    bool m_bSynthetic = false;
    float m_fExposureValue = 0.5f;
    bool m_bSynthesizedInPreview = false;

protected:
    void FreeImageBuffers();   // full and preview RGB48 and both scratch planes
    // Takes the source's full and preview sizes and allocates what is missing; buffers of another size
    // (weight maps included) are freed first. False when an allocation fails.
    bool AllocateAtSizeOf(const CExposure& source);
    void PostStepMessage(const char* text);
    void RunKernel(const char* key, int width, int height, unsigned short* buffer, MP_Params* params);
    void FillCommonSettings(MP_Params* params, int loopstep, float previewScalingFactor) const;

private:
    bool m_bHasLoadOptions = false;
    RawLoadOptions m_LoadOptions;
};

class CExposureBatch : public CExposure
{
public:
    bool AllocateBuffers() override;
    void ClearMasks() override;
    bool SetupFromBitmap(const QString& path, FIBITMAP* bitmap) override;
    bool Prepare(FIBITMAP* bitmap, float previewLuminance) override;
    bool ConvertBitmap(FIBITMAP** bitmap, float previewLuminance) override;
};

// Every kernel run of the model goes through this runner: OpenCLManager::runKernel unless a test
// installs a recorder (null restores the engine).
using ModelKernelRunner = int (*)(const char* key, int width, int height, unsigned short* source,
                                  unsigned short* destination, int sourceBytesPerPixel,
                                  int destinationBytesPerPixel, MP_Params* params, int progressStep,
                                  float progressStart, float progressSpan, bool upload, bool download);
void SetModelKernelRunnerForTest(ModelKernelRunner runner);
// Runs one kernel through the model's runner (progress step -1, upload and download on); the series
// uses it for its own kernel runs.
int RunModelKernel(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                   int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params);
// The same runner with every argument of OpenCLManager::runKernel; the post-processing chain runs all its
// kernels through it, so one recorder sees the model's and the chain's calls alike.
int RunKernelThroughRunner(const char* key, int width, int height, unsigned short* source,
                           unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                           MP_Params* params, int progressStep, float progressStart, float progressSpan, bool upload,
                           bool download);

// The first (working space to XYZ) matrices of the colour-space combo, row-major, with the combo texts,
// and the fixed XYZ to sRGB matrix.
constexpr int MODEL_COLORSPACE_COUNT = 24;
extern const char* const ModelColorspaceTexts[MODEL_COLORSPACE_COUNT];
extern const float ModelColorspaceMatrices[MODEL_COLORSPACE_COUNT][9];
extern const float ModelXYZToSRGBMatrix[9];
// The white-balance temperature the chain hands to MP_GetWhiteValue: mirrored about 6484.7 K; a
// negative temperature ("automatic") unchanged, so the image is measured.
float MirrorWhiteBalanceTemperature(float kelvin);
