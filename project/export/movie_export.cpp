/*
 * Builds a short wipe movie between the display image and the result image. Each frame is composed
 * from the two pictures, passed through optional 3D light, focus, rotation or stereo kernels,
 * scaled into a centred canvas and written as a JPEG into a private temporary folder. The JPEGs
 * are then read back and written into one movie file through QSaveFile, between a fixed header and
 * a closing moov atom. HeaderBytes needs the total of all frame sizes and MoovAtom each frame's
 * size, so all frames are read before the movie is written. A test can replace the frame reader
 * with SetFrameReaderForTest.
 */
#include "movie_export.h"

#include "dialog_memory.h"
#include "result_writer.h"

#include "common/desktop_services.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "crop_data.h"
#include "exposure.h"
#include "exposure_series.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Single-precision pi and pi/2 for the animation phase.
constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;

// The test reader; it stays empty unless SetFrameReaderForTest installed one.
CMovieExport::FrameReader& FrameReaderRef()
{
    static CMovieExport::FrameReader reader;
    return reader;
}

// With no test reader the file is read directly. An unreadable file gives nullopt, and that frame
// is then left out of the movie with size 0.
std::optional<QByteArray> ReadFrame(const QString& path)
{
    if (const CMovieExport::FrameReader& reader = FrameReaderRef()) return reader(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

// Big-endian writers for the atoms.
struct Atoms
{
    QByteArray bytes;
    void u8(quint8 v) { bytes.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v >> 8));
        u8(quint8(v));
    }
    // High half first, so 0x00010000 is written as the bytes 00 01 00 00.
    void u32(quint32 v)
    {
        u16(quint16(v >> 16));
        u16(quint16(v));
    }
    void zeros(int n) { bytes.append(QByteArray(n, '\0')); }
    void type(const char* fourCc) { bytes.append(fourCc, 4); }
    // Each atom starts with its total size, these 8 bytes included, followed by its four-character
    // type.
    void header(quint32 size, const char* fourCc)
    {
        u32(size);
        type(fourCc);
    }
    // The identity transform: 1.0 in 16.16 fixed point at the first two diagonal places and 1.0 in
    // 2.30 fixed point (0x40000000) at the last.
    void matrix()
    {
        for (quint32 v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) u32(v);
    }
    // A length byte followed by the characters, with no terminator.
    void counted(const char* text)
    {
        const int n = int(std::strlen(text));
        u8(quint8(n));
        bytes.append(text, n);
    }
};

void FreeAll(std::initializer_list<void*> blocks)
{
    for (void* block : blocks) MP_Free(block);
}

}  // namespace

void CMovieExport::SetFrameReaderForTest(FrameReader reader) { FrameReaderRef() = std::move(reader); }

// The requested width, or the canvas width when it is below 1, gets a height from the image's
// aspect ratio. Both are then shrunk by the same ratio to fit the canvas, and the frame is
// centred. With an 800 by 600 canvas, a 1000 by 3000 image at width 800 gives a height of 2400,
// which becomes width 200 and height 600 at x0=300, y0=0.
CMovieExport::FrameLayout CMovieExport::FrameSize(int width, int height, int requestedWidth)
{
    FrameLayout layout;
    int fw = requestedWidth < 1 ? CanvasWidth : requestedWidth;
    // An image size of zero or less returns the layout unchanged.
    if (width <= 0 || height <= 0) return layout;
    int fh = int(float(fw) * float(height) / float(width));
    if (fw > CanvasWidth) {
        fh = int(float(fh) * float(CanvasWidth) / float(fw));
        fw = CanvasWidth;
    }
    if (fh > CanvasHeight) {
        fw = int(float(fw) * float(CanvasHeight) / float(fh));
        fh = CanvasHeight;
    }
    layout.width = std::min(fw, CanvasWidth);
    layout.height = std::min(fh, CanvasHeight);
    layout.x0 = (CanvasWidth - layout.width) / 2;
    layout.y0 = (CanvasHeight - layout.height) / 2;
    return layout;
}

// Frames 1..4 and 10..13 put the wipe edge at 1/5 to 4/5 of the width, and all other frames give
// 0. Example: width 1000 gives 600 for frame 3 and for frame 12, since (12-9)*1000/5 is 600.
int CMovieExport::SplitColumn(int frame, int width)
{
    if (frame >= 1 && frame <= 4) return frame * width / 5;
    if (frame >= 10 && frame <= 13) return (frame - 9) * width / 5;
    return 0;
}

void CMovieExport::ComposeWipeFrame(int frame, const unsigned short* after, const unsigned short* before, int width,
                                    int height, unsigned short* out)
{
    const int x = SplitColumn(frame, width);
    // Frames 0..4 end in the series image, 5..13 in the result; 1..4 start with the result, 10..13 with the
    // series image.
    const unsigned short* left = frame >= 10 ? before : after;
    const unsigned short* right = (frame >= 5) ? after : before;
    const std::size_t row = std::size_t(width) * 3u;
    const std::size_t leftSamples = std::size_t(x) * 3u;
    // Each row is copied in two parts: x pixels from left, the rest from right. With x=0 the whole
    // row comes from right, so frame 0 is wholly before and frames 5..9 are wholly after. All
    // three buffers must hold width*height*3 samples.
    for (int y = 0; y < height; ++y) {
        const std::size_t offset = std::size_t(y) * row;
        if (leftSamples > 0) std::memcpy(out + offset, left + offset, leftSamples * sizeof(unsigned short));
        std::memcpy(out + offset + leftSamples, right + offset + leftSamples,
                    (row - leftSamples) * sizeof(unsigned short));
    }
}

void CMovieExport::Run3DPasses(const SAnimationExport& request, int frame, unsigned short* composite, int width,
                               int height, MP_Params* params)
{
    // t never reaches 1: the last frame stops one step short of a full turn of a, so the cycle
    // closes without repeating the first frame.
    const float t = float(frame) / float(FrameCount);
    const float a = 2.0f * Pi * t;
    // Zeroes the row after the last row a pass sets; the struct is shared by all passes, and a
    // pass does not clear the other rows.
    auto clearRow = [params](int row) { std::memset(params->p[row], 0, sizeof(params->p[row])); };
    auto run = [&](const char* key) {
        // Runs in place: composite is both the source and the destination.
        RunKernelThroughRunner(key, width, height, composite, composite, 6, 6, params, -1, 0.0f, 0.0f, true, true);
    };
    float(*p)[MP_MAX_PARAMETERSETS] = params->p;

    // Flag 8 chooses the ray-trace kernel over the light kernel. Flags 1 and 2 move the two light
    // coordinates along the sine and cosine of the phase, and flag 4 varies p[1][0]; without these
    // flags the values stay fixed.
    if (request.iLightFlags != 0) {
        const int flags = request.iLightFlags;
        p[0][0] = 1.0f;
        p[1][0] = 0.0f;
        if (flags & 8) {
            if (flags & 4) p[1][0] = 0.5f * std::sin(a - HalfPi);
            p[2][0] = 0.5f;
            p[3][0] = 0.0f;
            p[4][0] = 0.3f;
            p[5][0] = 0.75f;
            // Example: at t=0.25, a is pi/2, so with flags 1 and 2 the ray-trace light sits at 1.0
            // and 0.5.
            p[6][0] = (flags & 1) ? 0.5f * std::sin(a) + 0.5f : 0.5f;
            p[6][1] = (flags & 2) ? 0.5f * std::cos(a) + 0.5f : 0.5f;
            p[7][2] = p[7][3] = p[7][4] = 1.0f;
            p[8][0] = 0.0f;
            p[8][1] = 100.0f;
            clearRow(9);
            run("MP_calcPixel3draytrace");
        } else {
            if (flags & 4) p[1][0] = 0.5f * std::sin(a - HalfPi) + 0.5f;
            p[2][0] = 0.5f;
            p[3][0] = (flags & 1) ? 0.75f * std::sin(a) + 0.75f : 0.5f;
            p[3][1] = (flags & 2) ? 0.75f * std::cos(a) + 0.75f : 0.5f;
            p[4][2] = p[4][3] = p[4][4] = 1.0f;
            p[5][0] = 0.0f;
            p[5][1] = 100.0f;
            clearRow(6);
            run("MP_calcPixel3dlight");
        }
    }
    if (request.iFocalFlags != 0) {
        const int flags = request.iFocalFlags;
        // With flag 4 this value starts at 1.0 at t=0, falls to 0 at t=0.5 and rises again.
        p[0][0] = (flags & 4) ? 0.5f * std::sin(a + HalfPi) + 0.5f : 0.0f;
        p[1][0] = 1.0f;
        p[2][0] = (flags & 1) ? 0.6f * std::sin(-a) + 0.6f : 0.5f;
        p[2][1] = (flags & 2) ? 0.6f * std::cos(-a) + 0.6f : 0.5f;
        p[3][0] = 0.0f;
        p[3][1] = 100.0f;
        clearRow(4);
        run("MP_calcPixel3dfocallength");
    }
    const int rotation = request.iRotationFlags;
    // Only the low four bits start a rotation pass; 0x20, 0x40 and 0x80 only change its
    // parameters. An axis with bit 1, 2 or 4 set turns linearly from 0.5 down to just above -0.5.
    // The stereo kernel runs only when no rotation runs; with a rotation, stereo mode goes in as
    // p[5][0].
    if (rotation & 0xF) {
        p[0][0] = (rotation & 1) ? 0.5f - t : 0.5f;
        p[1][0] = (rotation & 2) ? 0.5f - t : 0.5f;
        p[2][0] = (rotation & 4) ? 0.5f - t : 0.5f;
        p[3][0] = (rotation & 8) ? 0.3f * std::sin(-a) + 0.5f : 0.1f;
        p[4][0] = 0.4f;
        p[5][0] = request.iStereoMode != 0 ? 1.0f : 0.0f;
        p[6][0] = (rotation & 0x40) ? 1.0f : (rotation & 0x20) ? 0.5f : 0.0f;
        p[7][0] = (rotation & 0x80) ? 1.0f : 0.0f;
        p[8][0] = 0.0f;
        p[8][1] = 100.0f;
        clearRow(9);
        run("MP_calcPixel3drotation");
    } else if (request.iStereoMode != 0) {
        p[0][0] = 0.5f;
        p[1][0] = 1.0f;
        p[2][0] = 0.5f;
        p[3][0] = 0.25f;
        p[4][0] = 0.0f;
        p[4][1] = 100.0f;
        clearRow(5);
        run("MP_calcPixel3dstereo");
    }
    // Modes 2 and 3 then zero channel 1 or 2 of every pixel, after all the passes.
    if (request.iStereoMode == 2 || request.iStereoMode == 3) {
        const std::size_t channel = request.iStereoMode == 2 ? 1u : 2u;
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        for (std::size_t i = 0; i < pixels; ++i) composite[i * 3u + channel] = 0;
    }
}

// The bytes before the first frame: ftyp (20), wide (8) and the mdat header (8), 36 in all. mdat's
// size includes its own 8 bytes, so frameBytes must equal the sum of the frames written after it.
QByteArray CMovieExport::HeaderBytes(quint64 frameBytes)
{
    Atoms a;
    a.header(20, "ftyp");
    a.type("qt  ");
    a.u32(0x00000200);
    a.type("qt  ");
    a.header(8, "wide");
    a.header(quint32(8u + frameBytes), "mdat");
    return a.bytes;
}

// Each size is written as a literal, so adding or removing a field means changing the sizes of all
// enclosing atoms. moov's 736 is the byte count exportVideo compares with MoovSize after writing.
QByteArray CMovieExport::MoovAtom(const std::array<quint32, FrameCount>& sizes)
{
    Atoms a;
    a.header(736, "moov");

    a.header(108, "mvhd");
    a.u32(0);            // version and flags
    a.u32(0);            // creation time
    a.u32(0);            // modification time
    a.u32(1000);         // time scale
    a.u32(14000);        // duration
    a.u32(0x00010000);   // preferred rate
    a.u16(0x0100);       // preferred volume
    a.zeros(10);
    a.matrix();
    a.zeros(6 * 4);      // preview time and duration, poster time, selection time and duration, current time
    a.u32(2);            // next track ID

    a.header(587, "trak");
    a.header(92, "tkhd");
    a.u32(3);            // version 0, track enabled and used in the movie
    a.u32(0);
    a.u32(0);
    a.u32(1);            // track ID
    a.u32(0);
    a.u32(14000);
    a.zeros(8);
    a.u16(0);            // layer
    a.u16(0);            // alternate group
    a.u16(0);            // volume
    a.u16(0);
    a.matrix();
    a.u32(0x03200000);   // 800.0
    a.u32(0x02580000);   // 600.0

    a.header(36, "edts");
    a.header(28, "elst");
    a.u32(0);
    a.u32(1);
    a.u32(14000);
    a.u32(0);
    a.u32(0x00010000);

    a.header(451, "mdia");
    a.header(32, "mdhd");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u32(15360);        // 15 frames per second at 1024 per frame
    a.u32(14336);
    a.u16(0);
    a.u16(0);
    a.header(45, "hdlr");
    a.u32(0);
    a.type("mhlr");
    a.type("vide");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.counted("VideoHandler");

    a.header(366, "minf");
    a.header(20, "vmhd");
    a.u32(1);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.header(44, "hdlr");
    a.u32(0);
    a.type("dhlr");
    a.type("url ");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.counted("DataHandler");
    a.header(36, "dinf");
    a.header(28, "dref");
    a.u32(0);
    a.u32(1);
    a.header(12, "url ");
    a.u32(1);            // the data lie in this file

    a.header(258, "stbl");
    a.header(102, "stsd");
    a.u32(0);
    a.u32(1);
    a.header(86, "jpeg");
    a.zeros(6);
    a.u16(1);            // data reference index
    a.u16(0);            // version
    a.u16(0);            // revision level
    a.type("FFMP");
    a.u32(512);          // temporal quality
    a.u32(512);          // spatial quality
    a.u16(800);
    a.u16(600);
    a.u32(0x00480000);
    a.u32(0x00480000);
    a.u32(0);            // data size
    a.u16(1);            // frame count
    a.zeros(32);         // compressor name
    a.u16(24);           // depth
    a.u16(0xFFFF);       // colour table ID
    a.header(24, "stts");
    a.u32(0);
    a.u32(1);
    a.u32(FrameCount);
    a.u32(1024);
    a.header(28, "stsc");
    a.u32(0);
    a.u32(1);
    a.u32(1);
    a.u32(FrameCount);
    a.u32(1);
    a.header(76, "stsz");
    a.u32(0);
    a.u32(0);            // sizes differ: one entry per sample
    a.u32(FrameCount);
    // One entry per frame, in the order the frames are written, with 0 for a frame that could not
    // be read.
    for (quint32 size : sizes) a.u32(size);
    a.header(20, "stco");
    a.u32(0);
    a.u32(1);
    // All frames form one chunk that starts right after the header bytes.
    a.u32(HeaderSize);

    a.header(33, "udta");
    a.header(25, "\xA9swr");
    a.u16(13);
    a.u16(0x55C4);
    a.bytes.append("Lavf55.16.102", 13);
    return a.bytes;
}

void CMovieExport::exportVideo(const SAnimationExport& request)
{
    MP_ClearBuffer();
    MainWindowServices* window = MainWindowServices::instance();
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!window || !series) return;
    int w = 0;
    int h = 0;
    const unsigned short* after = window->getDisplayImage(&w, &h);
    int bw = 0;
    int bh = 0;
    const unsigned short* before = window->getResultImage(&bw, &bh);
    // Without both pictures at one size there is nothing to wipe between.
    if (!after || !before || w <= 0 || h <= 0 || bw != w || bh != h) return;

    const FrameLayout layout = FrameSize(w, h, request.iFrameWidth);
    if (layout.width <= 0 || layout.height <= 0) return;
    // composite holds a full-size RGB48 frame, scaled the frame at layout size and canvas the
    // finished frame. If any allocation fails, all three are freed and the export ends without a
    // message.
    auto* composite = static_cast<unsigned short*>(MP_Malloc(std::uint64_t(w) * std::uint64_t(h) * 6u));
    auto* scaled = static_cast<unsigned short*>(
        MP_Malloc(std::uint64_t(layout.width) * std::uint64_t(layout.height) * 6u));
    auto* canvas = static_cast<unsigned short*>(MP_Malloc(std::uint64_t(CanvasWidth) * CanvasHeight * 6u));
    if (!composite || !scaled || !canvas) {
        FreeAll({composite, scaled, canvas});
        return;
    }

    // The start folder is the last dialog folder unless the options name a non-empty folder, which
    // then wins. The time part loses its colons, so 09:05:07 becomes 090507.
    QString start = GetLastDialogPath(QStringLiteral("lastDialogPath"));
    if (const OptionsWindowServices* options = OptionsWindowServices::instance()) {
        const QString results = options->GetFolderSetting3();
        if (!results.isEmpty()) start = results;
    }
    const QDate today = QDate::currentDate();
    const QString proposal = start + QStringLiteral("/") +
                             QCoreApplication::translate("Program", "VERSION_NAME ZALMO") + QStringLiteral("_") +
                             QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day()) +
                             QStringLiteral("_") +
                             QTime::currentTime().toString(Qt::TextDate).remove(QLatin1Char(':'));
    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::SaveFileName;
    dialog.parent = window->dialogParent();
    dialog.caption = Tr("Video speichern");
    dialog.startPath = proposal;
    dialog.filter = QStringLiteral(";;Quicktime (*.mov)");
    const QStringList answer = MessageAnswerHook::askFiles(dialog);
    const QString chosen = answer.isEmpty() ? QString() : answer.first();
    // An empty answer ends the export, and the three buffers are freed first.
    if (chosen.isEmpty()) {
        FreeAll({composite, scaled, canvas});
        return;
    }
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iVideoCreated"), 1);

    SCropData subtitle;
    subtitle.Reset();
    subtitle.bCropUsed = true;
    subtitle.bTextBottom = true;
    subtitle.bTextBackground = true;
    subtitle.iTextSize = 0;
    // With both set, the subtitle is "title - author"; otherwise it is whichever is set, and empty
    // when neither is.
    if (!request.sTitle.isEmpty() && !request.sAuthor.isEmpty())
        subtitle.strText = request.sTitle + QStringLiteral(" - ") + request.sAuthor;
    else
        subtitle.strText = request.sTitle.isEmpty() ? request.sAuthor : request.sTitle;

    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(ProgressStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Video"));

        // The frames go into a folder of their own below the private temporary folder, so no file of the
        // user's is ever overwritten by a frame.
        const QString privateTemp = UserPaths::privateTempFolder();
        QTemporaryDir frameFolder(privateTemp.isEmpty() ? QString() : privateTemp + QStringLiteral("movie-XXXXXX"));
        // When the folder cannot be created, no frame is written or read, and the error message
        // below is shown.
        const QString folder = frameFolder.isValid() ? frameFolder.path() + QStringLiteral("/") : QString();
        const QString sourcePath =
            request.bUseSourcePath && series->GetMaster() ? series->GetMaster()->GetFilePath() : QString();
        QStringList framePaths;
        for (int i = 0; i < FrameCount; ++i) framePaths << folder + QString::asprintf("%04d.jpg", i);

        // A frame that cannot be scaled ends the frames, and no movie is made of an incomplete set.
        bool framesComplete = true;
        for (int i = 0; i < FrameCount && frameFolder.isValid(); ++i) {
            ComposeWipeFrame(i, after, before, w, h, composite);
            MP_Params params;
            std::memset(&params, 0, sizeof(params));
            // Rebuilt for each frame, because Run3DPasses writes into the parameters.
            params.previewscalingfactor = MP_CalcFitScale(series->m_iWidth, series->m_iHeight, w, h);
            MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
            params.kernel_exponent = MP_UI_GetKernelExponent();
            params.loopstep = MP_UI_GetLoopstep();
            params.depthmapwidth = series->GetDepthMapWidth();
            params.depthmapheight = series->GetDepthMapHeight();
            params.depthmap = series->GetDepthMap();
            Run3DPasses(request, i, composite, w, h, &params);

            // A 3 % margin is cut from every side.
            framesComplete = MP_MT_ScaleRGB48(float(layout.width), float(layout.height), float(layout.width),
                                              float(w), float(h), 0.03f * float(w), 0.03f * float(h), 0.97f * float(w),
                                              0.97f * float(h), composite, scaled) == MP_SUCCESS;
            if (!framesComplete) {
                LogPrintf("Movie: frame %d could not be scaled\n", i);
                break;
            }
            // Cleared for each frame, so the area around the centred picture is black.
            std::memset(canvas, 0, std::size_t(CanvasWidth) * CanvasHeight * 6u);
            const int x0 = std::max(0, layout.x0);
            const int y0 = std::max(0, layout.y0);
            for (int y = 0; y < layout.height; ++y)
                std::memcpy(canvas + (std::size_t(y0 + y) * CanvasWidth + std::size_t(x0)) * 3u,
                            scaled + std::size_t(y) * std::size_t(layout.width) * 3u,
                            std::size_t(layout.width) * 6u);
            CResultWriter::writeResultImage(framePaths.at(i), canvas, request.iJpgQuality, false, nullptr,
                                            CanvasWidth, CanvasHeight, sourcePath, &subtitle);
            // The frames take the step to 99.5 %; the rest is left for assembling the movie.
            HDRProgressThread::SetStepProgress(ProgressStep, float(i + 1) / float(FrameCount) * 0.995f);
        }

        std::array<quint32, FrameCount> sizes{};
        quint64 total = 0;
        std::array<std::optional<QByteArray>, FrameCount> frames;
        for (int i = 0; i < FrameCount; ++i) {
            // Frames are read back only after all of them were written. A frame that cannot be
            // read counts 0 in both the sizes and the total and is not written.
            frames[size_t(i)] = frameFolder.isValid() ? ReadFrame(framePaths.at(i)) : std::nullopt;
            sizes[size_t(i)] = frames[size_t(i)] ? quint32(frames[size_t(i)]->size()) : 0u;
            total += sizes[size_t(i)];
        }

        QString moviePath = chosen;
        // ".mov" is added unless the name already ends with it in any case, so "clip" becomes
        // "clip.mov" and "clip.MOV" stays as it is.
        if (!moviePath.endsWith(QStringLiteral(".mov"), Qt::CaseInsensitive)) moviePath += QStringLiteral(".mov");
        // Written beside the target and renamed over it only when complete, so a failed write never leaves
        // a broken movie or destroys an earlier one.
        bool written = false;
        if (frameFolder.isValid() && framesComplete) {
            QSaveFile movie(moviePath);
            if (movie.open(QIODevice::WriteOnly)) {
                // Each write must return its full length. After the first short write no further
                // frame is written, and the file is cancelled.
                bool ok = movie.write(HeaderBytes(total)) == HeaderSize;
                for (const std::optional<QByteArray>& frame : frames)
                    if (ok && frame) ok = movie.write(*frame) == frame->size();
                ok = ok && movie.write(MoovAtom(sizes)) == MoovSize;
                if (ok)
                    written = movie.commit();
                else
                    movie.cancelWriting();
            }
        }

        // The frames are removed whether or not the movie was written; QTemporaryDir removes its
        // folder when it leaves scope.
        for (const QString& path : framePaths) {
            if (!QFile::exists(path)) continue;
            const bool removed = QFile::remove(path);
            LogPrintf("Removed: %d - %s\n", removed ? 1 : 0, path.toLocal8Bit().constData());
        }
        HDRProgressThread::SetStepProgress(ProgressStep, 1.0f);
        // On success the movie is opened with the desktop's default handler.
        if (written)
            DesktopServices::openUrl(QUrl::fromLocalFile(moviePath));
        else
            HDRProgressThread::PostMessage(ProgressStep,
                                           Tr("Dateifehler:") + QStringLiteral(" ") + moviePath +
                                               QStringLiteral(" ") + Tr("konnte nicht erstellt werden"),
                                           2);
    }
    // Freed after the progress scope has closed, on the same path for success and failure.
    FreeAll({composite, scaled, canvas});
}
