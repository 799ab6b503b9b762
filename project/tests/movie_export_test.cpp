/*
 * Tests the movie export: frame size and placement, the wipe between the two pictures, the
 * parameters handed to the 3D kernel passes, the full export into a .mov file checked atom by
 * atom, and the paths that stop or fail. The fixture installs hooks for the file dialog, the URL
 * opener and the frame reader, so Run drives CMovieExport::exportVideo without a user and records
 * the dialogs shown, the URL opened, the frame files read and the printed log. A small big-endian
 * atom reader (U32, U16, AtomsIn, Find, Children) walks the written file so each box's size and
 * fields can be compared with the frame bytes the reader hook collected. TearDown removes the
 * process-wide hooks and the allocation failure so no test changes the next one.
 */
#include <gtest/gtest.h>

#include "atomic_save.h"
#include "dialog_memory.h"
#include "engine_test_support.h"
#include "export_test_support.h"
#include "image_input.h"
#include "movie_export.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "pipeline_test_support.h"
#include "progress.h"

#include "common/desktop_services.h"
#include "common/message_answer_hook.h"
#include "common/user_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <string>

namespace {

// ---- A small reader of the movie's atoms ----

quint32 U32(const QByteArray& d, qsizetype at)
{
    // Reads four bytes big-endian, the order atom sizes and fields use; each byte passes through
    // quint8 first so a negative char does not spread sign bits into the result.
    return (quint32(quint8(d[at])) << 24) | (quint32(quint8(d[at + 1])) << 16) | (quint32(quint8(d[at + 2])) << 8) |
           quint32(quint8(d[at + 3]));
}
// The same big-endian read for two bytes.
quint16 U16(const QByteArray& d, qsizetype at) { return quint16((quint8(d[at]) << 8) | quint8(d[at + 1])); }

struct Atom
{
    QByteArray type;
    qsizetype offset = 0;   // of the header
    quint32 size = 0;
    // The size includes the 8-byte header of size and type, so the body starts 8 bytes in and is 8
    // bytes shorter.
    QByteArray body(const QByteArray& file) const { return file.mid(offset + 8, qsizetype(size) - 8); }
};

// The atoms lying back to back in [begin, end).
std::vector<Atom> AtomsIn(const QByteArray& d, qsizetype begin, qsizetype end)
{
    std::vector<Atom> atoms;
    // Each atom starts with a 4-byte size and a 4-byte type; the loop needs a whole header to fit
    // before end.
    for (qsizetype at = begin; at + 8 <= end;) {
        Atom a{d.mid(at + 4, 4), at, U32(d, at)};
        atoms.push_back(a);
        // A size below 8 would not move the position forward (a size of 0 would loop forever), so
        // the walk records that atom and stops.
        if (a.size < 8) break;
        at += a.size;
    }
    return atoms;
}

const Atom* Find(const std::vector<Atom>& atoms, const char* type, int nth = 0)
{
    // nth counts the matches: the post-decrement reaches 0 only on match nth+1, so nth 1 returns
    // the second atom of that type.
    for (const Atom& a : atoms)
        if (a.type == QByteArray(type, 4) && nth-- == 0) return &a;
    return nullptr;
}

std::vector<Atom> Children(const QByteArray& d, const Atom& parent)
{
    // Children lie between the parent's 8-byte header and its end.
    return AtomsIn(d, parent.offset + 8, parent.offset + qsizetype(parent.size));
}

QStringList FilesBelow(const QString& folder)
{
    QStringList out;
    QDir dir(folder);
    // Walks folders recursively; the tests use the list to prove that no frame or partial movie
    // was left behind.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        out << (info.isDir() ? FilesBelow(info.filePath()) : QStringList(info.filePath()));
    return out;
}

class MovieExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        ASSERT_TRUE(m_Temp.isValid());
        // The remembered save format is removed so an earlier run cannot change the dialog.
        QFile::remove(UserPaths::userFolder() + "lastsaveformat.ini");
        // Two pictures that differ everywhere: the result (after) bright, the series image (before) dark.
        m_Window.display = TestImage(96, 64, 50000);
        m_Window.result = TestImage(96, 64, 3000);
        m_Series = MakeTestSeries({{m_Temp.path() + "/quelle.jpg", false, 0.5f}}, 96, 64);
        // The answer has no ending; the tests expect the export to add .mov.
        m_Answer = m_Temp.path() + "/clip";
    }
    void TearDown() override
    {
        // These hooks are process-wide, so clearing them keeps one test's hooks and allocation
        // failures out of the next.
        CMovieExport::SetFrameReaderForTest(nullptr);
        SetBitmapSaveFunctionForTest(nullptr);
        MP_TestFailAllocations(0, 0);
    }

    // Runs the export with the dialog answered by m_Answer; records dialogs, URLs and frames read.
    std::string Run(const SAnimationExport& request)
    {
        MessageAnswerHook::ScopedFileHook files([this](const FileDialogRequest& r) {
            m_Dialogs.push_back(r);
            // An empty answer gives an empty list, which the export takes as a cancelled dialog.
            return m_Answer.isEmpty() ? QStringList() : QStringList({m_Answer});
        });
        DesktopServices::ScopedUrlOpener opener([this](const QUrl& url) {
            m_Urls << url;
            return true;
        });
        // Logs every path, returns nothing for paths whose last eight characters (such as
        // "0003.jpg") are in m_Unreadable, and keeps the bytes of the rest in read order, so
        // m_Frames skips unreadable frames.
        CMovieExport::SetFrameReaderForTest([this](const QString& path) -> std::optional<QByteArray> {
            m_FramePaths << path;
            if (m_Unreadable.contains(path.right(8))) return std::nullopt;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            const QByteArray bytes = file.readAll();
            m_Frames.push_back(bytes);
            return bytes;
        });
        // exportVideo prints its log to stdout; the captured text is returned for the log checks.
        testing::internal::CaptureStdout();
        CMovieExport::exportVideo(request);
        return testing::internal::GetCapturedStdout();
    }

    QByteArray MovieBytes(const QString& path) const
    {
        QFile file(path);
        // An empty array stands for a movie that could not be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ExportFakeWindow m_Window;
    ExportFakeOptions m_Options;
    ExportFakeStatistics m_Statistics;
    QTemporaryDir m_Temp;
    std::unique_ptr<CExposureSeries> m_Series;
    QString m_Answer;
    QStringList m_Unreadable;
    std::vector<FileDialogRequest> m_Dialogs;
    QList<QUrl> m_Urls;
    QStringList m_FramePaths;
    std::vector<QByteArray> m_Frames;
};

}  // namespace

TEST_F(MovieExportTest, FrameSizeAndPlacement)
{
    const struct
    {
        int w, h, requested;
        int fw, fh, x0, y0;
    } cases[] = {{1600, 1200, 0, 800, 600, 0, 0},   {1200, 1600, 0, 450, 600, 175, 0},
                 {3000, 1000, 0, 800, 266, 0, 167}, {1000, 10, 0, 800, 8, 0, 296},
                 {1600, 1200, 400, 400, 300, 200, 150}, {1600, 1200, -5, 800, 600, 0, 0}};
    // The default frame is 800 x 600, with the picture fitted inside keeping its shape and
    // centred: 1200 x 1600 becomes 600 high and 1200 * 600 / 1600 = 450 wide, so x0 = (800 - 450)
    // / 2 = 175; 3000 x 1000 becomes 266 high after truncation, so y0 = (600 - 266) / 2 = 167. A
    // request of 400 gives 400 x 300 at 200, 150, and a negative request falls back to 800.
    for (const auto& c : cases) {
        const CMovieExport::FrameLayout l = CMovieExport::FrameSize(c.w, c.h, c.requested);
        EXPECT_EQ(l.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(l.height, c.fh) << c.w << "x" << c.h;
        EXPECT_EQ(l.x0, c.x0) << c.w << "x" << c.h;
        EXPECT_EQ(l.y0, c.y0) << c.w << "x" << c.h;
    }
}

TEST_F(MovieExportTest, WipeTakesColumnsFromBothPictures)
{
    TestImage after(10, 2, 60000);
    TestImage before(10, 2, 1000);
    TestImage out(10, 2);
    // Per frame: how many columns from the left come from the result, then whether the rest does.
    const struct
    {
        int frame;
        int leftFromAfter;   // columns 0.. from the result; -1: columns 0..n from the series image instead
        int split;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 4, 4}, {3, 6, 6}, {4, 8, 8}, {5, 10, 0}, {9, 10, 0},
                 {10, -1, 2}, {13, -1, 8}};
    for (const auto& c : cases) {
        CMovieExport::ComposeWipeFrame(c.frame, after.data(), before.data(), 10, 2, out.data());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 10; ++x) {
                // With leftFromAfter at -1 the series image fills the columns below split: frame
                // 13 takes columns 0 to 7 from the series image and 8 and 9 from the result.
                bool fromAfter = c.leftFromAfter >= 0 ? x < c.leftFromAfter : x >= c.split;
                EXPECT_EQ(out.at(x, y, 1), fromAfter ? 60000 : 1000) << "frame " << c.frame << " column " << x;
            }
        // SplitColumn is 2 per frame for frames 0 to 4, 0 for frames 5 to 9 where the whole frame
        // is the result, and 2 per frame after 9 from frame 10 on.
        EXPECT_EQ(CMovieExport::SplitColumn(c.frame, 10), c.split);
    }
}

TEST_F(MovieExportTest, ParametersOfThe3DPasses)
{
    RecordingRunner runner;
    TestImage image(4, 2, 1000);
    auto runFrame = [&](const SAnimationExport& request, int frame) {
        runner.clear();
        MP_Params params;
        // Zeroed so every field the pass leaves alone has a known value.
        std::memset(&params, 0, sizeof(params));
        CMovieExport::Run3DPasses(request, frame, image.data(), 4, 2, &params);
    };

    SAnimationExport ray;
    // Light flags 15 select the ray-trace pass alone; rows 0 to 9 hold the values below and all
    // 256 entries of row 9 are 0.
    ray.iLightFlags = 15;
    runFrame(ray, 0);
    ASSERT_EQ(runner.keys(), std::vector<QString>{"MP_calcPixel3draytrace"});
    const KernelCall& r = runner.calls()[0];
    EXPECT_EQ(r.row(0), 1.0f);
    EXPECT_EQ(r.row(1), -0.5f);
    EXPECT_EQ(r.row(2), 0.5f);
    EXPECT_EQ(r.row(3), 0.0f);
    EXPECT_EQ(r.row(4), 0.3f);
    EXPECT_EQ(r.row(5), 0.75f);
    EXPECT_EQ(r.row(6), 0.5f);
    EXPECT_EQ(r.row(6, 1), 1.0f);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(r.row(7, i), 1.0f);
    EXPECT_EQ(r.row(8), 0.0f);
    EXPECT_EQ(r.row(8, 1), 100.0f);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(r.row(9, i), 0.0f) << i;
    EXPECT_EQ(r.width, 4);
    EXPECT_EQ(r.source, image.data());
    // Source and destination are one buffer, so the pass works in place.
    EXPECT_EQ(r.destination, image.data());
    EXPECT_EQ(r.sourceBytesPerPixel, 6);
    EXPECT_EQ(r.progressStep, -1);

    SAnimationExport light;
    // Light flags 1 select the plain light pass instead of the ray trace.
    light.iLightFlags = 1;
    runFrame(light, 0);
    ASSERT_EQ(runner.keys(), std::vector<QString>{"MP_calcPixel3dlight"});
    EXPECT_EQ(runner.calls()[0].row(3), 0.75f);
    EXPECT_EQ(runner.calls()[0].row(5, 1), 100.0f);

    SAnimationExport focal;
    focal.iFocalFlags = 7;
    runFrame(focal, 0);
    ASSERT_EQ(runner.keys(), std::vector<QString>{"MP_calcPixel3dfocallength"});
    const KernelCall& f = runner.calls()[0];
    EXPECT_EQ(f.row(0), 1.0f);
    EXPECT_EQ(f.row(1), 1.0f);
    EXPECT_FLOAT_EQ(f.row(2), 0.6f);
    EXPECT_FLOAT_EQ(f.row(2, 1), 1.2f);
    EXPECT_EQ(f.row(3, 1), 100.0f);

    SAnimationExport rotation;
    rotation.iRotationFlags = 0xC7;
    rotation.iStereoMode = 1;
    // With rotation flags set, the stereo mode is not run and the rotation pass receives frame 7.
    runFrame(rotation, 7);
    ASSERT_EQ(runner.keys(), std::vector<QString>{"MP_calcPixel3drotation"});   // it replaces the stereo pass
    const KernelCall& o = runner.calls()[0];
    EXPECT_EQ(o.row(0), 0.0f);
    EXPECT_EQ(o.row(1), 0.0f);
    EXPECT_EQ(o.row(2), 0.0f);
    EXPECT_FLOAT_EQ(o.row(3), 0.1f);
    EXPECT_FLOAT_EQ(o.row(4), 0.4f);
    EXPECT_EQ(o.row(5), 1.0f);
    EXPECT_EQ(o.row(6), 1.0f);
    EXPECT_EQ(o.row(7), 1.0f);
    EXPECT_EQ(o.row(8, 1), 100.0f);

    SAnimationExport stereo;
    stereo.iStereoMode = 1;
    runFrame(stereo, 0);
    ASSERT_EQ(runner.keys(), std::vector<QString>{"MP_calcPixel3dstereo"});
    EXPECT_EQ(runner.calls()[0].row(0), 0.5f);
    EXPECT_EQ(runner.calls()[0].row(1), 1.0f);
    EXPECT_EQ(runner.calls()[0].row(2), 0.5f);
    EXPECT_EQ(runner.calls()[0].row(3), 0.25f);

    // Stereo modes 2 and 3 call no kernel but change the picture directly: mode 2 zeroes channel
    // 1, mode 3 zeroes channel 2, and channel 0 keeps 1000.
    for (int mode : {2, 3}) {
        TestImage picture(4, 2, 1000);
        MP_Params params;
        std::memset(&params, 0, sizeof(params));
        SAnimationExport clear;
        clear.iStereoMode = mode;
        CMovieExport::Run3DPasses(clear, 0, picture.data(), 4, 2, &params);
        EXPECT_EQ(picture.at(3, 1, 0), 1000) << mode;
        EXPECT_EQ(picture.at(3, 1, 1), mode == 2 ? 0 : 1000) << mode;
        EXPECT_EQ(picture.at(3, 1, 2), mode == 3 ? 0 : 1000) << mode;
    }

    // A request without any flag runs no pass at all.
    runFrame(SAnimationExport(), 3);
    EXPECT_TRUE(runner.calls().empty());
}

TEST_F(MovieExportTest, WritesTheQuickTimeFileEndToEnd)
{
    // The remembered folder /r becomes the dialog's start folder with a generated name ending in
    // eight and six digits; after the export the remembered path is still /r.
    SaveLastDialogPath("/r/alt.mov", "lastDialogPath", true);
    // A 4 x 4 depth map of three unsigned shorts per pixel (6 bytes), filled with 77; the passes
    // must receive this very pointer.
    auto* depth = static_cast<unsigned short*>(MP_Malloc(4 * 4 * 6));
    std::fill(depth, depth + 4 * 4 * 3, 77);
    m_Series->SetDepthMapForTest(4, 4, depth);
    RecordingRunner runner;
    HDRProgressTestSink sink;
    SAnimationExport request;
    request.iJpgQuality = 80;
    request.iLightFlags = 1;
    request.sTitle = "T";
    request.sAuthor = "A";
    const std::string out = Run(request);

    const QString movie = m_Temp.path() + "/clip.mov";
    ASSERT_TRUE(QFileInfo::exists(movie));
    ASSERT_EQ(m_Dialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs[0].kind, FileDialogRequest::SaveFileName);
    EXPECT_EQ(m_Dialogs[0].caption, "Video speichern");
    EXPECT_EQ(m_Dialogs[0].filter, ";;Quicktime (*.mov)");
    EXPECT_TRUE(QRegularExpression("^/r/VERSION_NAME ZALMO_\\d{8}_\\d{6}$").match(m_Dialogs[0].startPath).hasMatch())
        << m_Dialogs[0].startPath.toStdString();
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), "/r");   // the movie never remembers the folder
    ASSERT_EQ(m_Statistics.added.size(), 1u);
    EXPECT_EQ(m_Statistics.added[0], std::make_pair(QString("m_iVideoCreated"), qint64(1)));
    ASSERT_EQ(m_Urls.size(), 1);
    EXPECT_EQ(m_Urls[0], QUrl::fromLocalFile(movie));

    // Progress of step 14: (i + 1) / 14 * 0.995 per frame, then 1.0.
    std::vector<float> progress;
    for (const HDRProgressTestSink::Record& rec : sink.records())
        if (rec.message.step == 14) progress.push_back(rec.message.progress);
    std::vector<float> expected;
    // For example, the first frame reports 1 / 14 * 0.995, the last one 0.995, and a final 1.0
    // closes step 14.
    for (int i = 0; i < 14; ++i) expected.push_back(float(i + 1) / 14.0f * 0.995f);
    expected.push_back(1.0f);
    EXPECT_EQ(progress, expected);

    // Every frame got the subtitle record; the passes got the series' depth map and scale.
    ASSERT_EQ(m_Window.subtitles.size(), 14u);
    for (const SCropData& s : m_Window.subtitles) {
        EXPECT_EQ(s.strText, "T - A");
        EXPECT_TRUE(s.bCropUsed);
        EXPECT_TRUE(s.bTextBackground);
        EXPECT_TRUE(s.bTextBottom);
        EXPECT_EQ(s.iTextSize, 0);
    }
    // One light pass per frame, so 14 calls, each with the series' depth map and the fit scale of
    // a 96 x 64 picture into 96 x 64.
    ASSERT_EQ(runner.calls().size(), 14u);
    EXPECT_EQ(runner.calls()[0].depthmapwidth, 4);
    EXPECT_EQ(runner.calls()[0].depthmap, depth);
    EXPECT_EQ(runner.calls()[0].previewscalingfactor, MP_CalcFitScale(96, 64, 96, 64));

    // The frames lay in a private folder of their own and are gone; one log line each.
    ASSERT_EQ(m_FramePaths.size(), 14);
    const QString frameFolder = QFileInfo(m_FramePaths[0]).path();
    EXPECT_TRUE(frameFolder.startsWith(UserPaths::privateTempFolder())) << frameFolder.toStdString();
    EXPECT_FALSE(QFileInfo::exists(frameFolder));
    for (int i = 0; i < 14; ++i) {
        // Frames are named with four zero-padded digits, 0000.jpg to 0013.jpg, and each removal
        // prints one line.
        EXPECT_TRUE(m_FramePaths[i].endsWith(QString::asprintf("/%04d.jpg", i)));
        EXPECT_NE(out.find("Removed: 1 - " + m_FramePaths[i].toStdString() + "\n"), std::string::npos) << out;
        EXPECT_FALSE(QFileInfo::exists(m_FramePaths[i]));
    }
    EXPECT_TRUE(FilesBelow(UserPaths::userFolder()).filter(".jpg").isEmpty());

    // The byte layout.
    const QByteArray d = MovieBytes(movie);
    const std::vector<Atom> top = AtomsIn(d, 0, d.size());
    // Exactly four top-level atoms: ftyp, wide, mdat and moov, in that order.
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].type, "ftyp");
    EXPECT_EQ(top[0].size, 20u);
    EXPECT_EQ(d.mid(8, 4), "qt  ");
    EXPECT_EQ(U32(d, 12), 0x00000200u);
    EXPECT_EQ(d.mid(16, 4), "qt  ");
    EXPECT_EQ(top[1].type, "wide");
    EXPECT_EQ(top[1].size, 8u);
    EXPECT_EQ(top[2].type, "mdat");
    ASSERT_EQ(m_Frames.size(), 14u);
    quint32 sum = 0;
    for (const QByteArray& frame : m_Frames) sum += quint32(frame.size());
    EXPECT_EQ(top[2].size, 8u + sum);
    // Frame data starts at 36 = ftyp 20 + wide 8 + the mdat header 8, and the frames lie back to
    // back in read order.
    qsizetype at = 36;
    for (const QByteArray& frame : m_Frames) {
        ASSERT_GE(frame.size(), 4);
        // Each sample starts with the JPEG start-of-image marker FF D8 and ends with the
        // end-of-image marker FF D9, so it is a whole JPEG file.
        EXPECT_EQ(quint8(frame[0]), 0xFF);
        EXPECT_EQ(quint8(frame[1]), 0xD8);
        EXPECT_EQ(quint8(frame[frame.size() - 2]), 0xFF);
        EXPECT_EQ(quint8(frame[frame.size() - 1]), 0xD9);
        EXPECT_EQ(d.mid(at, frame.size()), frame);
        at += frame.size();
    }
    const Atom& moov = top[3];
    EXPECT_EQ(moov.type, "moov");
    // moov has a size of 736 and ends the file; the next test finds the same 736 with one frame
    // unreadable.
    EXPECT_EQ(moov.size, 736u);
    EXPECT_EQ(moov.offset + 736, d.size());

    const std::vector<Atom> inMoov = Children(d, moov);
    const Atom* mvhd = Find(inMoov, "mvhd");
    ASSERT_NE(mvhd, nullptr);
    EXPECT_EQ(mvhd->size, 108u);
    // Movie time scale 1000 with duration 14000, and 2 as the next track ID at offset 104.
    EXPECT_EQ(U32(d, mvhd->offset + 20), 1000u);
    EXPECT_EQ(U32(d, mvhd->offset + 24), 14000u);
    EXPECT_EQ(U32(d, mvhd->offset + 104), 2u);
    const Atom* trak = Find(inMoov, "trak");
    ASSERT_NE(trak, nullptr);
    EXPECT_EQ(trak->size, 587u);
    const std::vector<Atom> inTrak = Children(d, *trak);
    const Atom* tkhd = Find(inTrak, "tkhd");
    ASSERT_NE(tkhd, nullptr);
    EXPECT_EQ(tkhd->size, 92u);
    // Flags 3, track ID 1 and duration 14000; width and height are 16.16 fixed point, 0x0320 = 800
    // and 0x0258 = 600.
    EXPECT_EQ(U32(d, tkhd->offset + 8), 3u);
    EXPECT_EQ(U32(d, tkhd->offset + 20), 1u);
    EXPECT_EQ(U32(d, tkhd->offset + 28), 14000u);
    EXPECT_EQ(U32(d, tkhd->offset + 84), 0x03200000u);
    EXPECT_EQ(U32(d, tkhd->offset + 88), 0x02580000u);
    const Atom* edts = Find(inTrak, "edts");
    ASSERT_NE(edts, nullptr);
    EXPECT_EQ(edts->size, 36u);
    EXPECT_EQ(Children(d, *edts)[0].type, "elst");
    EXPECT_EQ(Children(d, *edts)[0].size, 28u);
    const Atom* mdia = Find(inTrak, "mdia");
    ASSERT_NE(mdia, nullptr);
    EXPECT_EQ(mdia->size, 451u);
    const std::vector<Atom> inMdia = Children(d, *mdia);
    const Atom* mdhd = Find(inMdia, "mdhd");
    ASSERT_NE(mdhd, nullptr);
    EXPECT_EQ(mdhd->size, 32u);
    // Media time scale 15360 with duration 14336 = 14 * 1024, which matches the stts entry of 14
    // samples of 1024 units each, 15 frames per second in that scale.
    EXPECT_EQ(U32(d, mdhd->offset + 20), 15360u);
    EXPECT_EQ(U32(d, mdhd->offset + 24), 14336u);
    const Atom* hdlr = Find(inMdia, "hdlr");
    ASSERT_NE(hdlr, nullptr);
    EXPECT_EQ(hdlr->size, 45u);
    EXPECT_EQ(d.mid(hdlr->offset + 12, 8), "mhlrvide");
    // Handler names are stored as a length byte followed by the text: 12 for VideoHandler, 11 for
    // DataHandler.
    EXPECT_EQ(quint8(d[hdlr->offset + 32]), 12);
    EXPECT_EQ(d.mid(hdlr->offset + 33, 12), "VideoHandler");
    const Atom* minf = Find(inMdia, "minf");
    ASSERT_NE(minf, nullptr);
    EXPECT_EQ(minf->size, 366u);
    const std::vector<Atom> inMinf = Children(d, *minf);
    ASSERT_NE(Find(inMinf, "vmhd"), nullptr);
    EXPECT_EQ(Find(inMinf, "vmhd")->size, 20u);
    const Atom* dhlr = Find(inMinf, "hdlr");
    ASSERT_NE(dhlr, nullptr);
    EXPECT_EQ(dhlr->size, 44u);
    EXPECT_EQ(d.mid(dhlr->offset + 12, 8), "dhlrurl ");
    EXPECT_EQ(quint8(d[dhlr->offset + 32]), 11);
    EXPECT_EQ(d.mid(dhlr->offset + 33, 11), "DataHandler");
    const Atom* dinf = Find(inMinf, "dinf");
    ASSERT_NE(dinf, nullptr);
    EXPECT_EQ(dinf->size, 36u);
    EXPECT_EQ(Children(d, *dinf)[0].size, 28u);
    const Atom* stbl = Find(inMinf, "stbl");
    ASSERT_NE(stbl, nullptr);
    EXPECT_EQ(stbl->size, 258u);
    const std::vector<Atom> inStbl = Children(d, *stbl);
    const Atom* stsd = Find(inStbl, "stsd");
    ASSERT_NE(stsd, nullptr);
    EXPECT_EQ(stsd->size, 102u);
    // The sample description follows the stsd header, version and flags and entry count (8 + 4 + 4
    // = 16 bytes): 86 bytes of jpeg format, 800 x 600, 72 dpi in 16.16 (0x48 = 72), one frame per
    // sample, depth 24 and color table ID 0xFFFF.
    const qsizetype desc = stsd->offset + 16;
    EXPECT_EQ(U32(d, desc), 86u);
    EXPECT_EQ(d.mid(desc + 4, 4), "jpeg");
    EXPECT_EQ(d.mid(desc + 20, 4), "FFMP");
    EXPECT_EQ(U16(d, desc + 32), 800);
    EXPECT_EQ(U16(d, desc + 34), 600);
    EXPECT_EQ(U32(d, desc + 36), 0x00480000u);
    EXPECT_EQ(U32(d, desc + 40), 0x00480000u);
    EXPECT_EQ(U16(d, desc + 48), 1);
    EXPECT_EQ(U16(d, desc + 82), 24);
    EXPECT_EQ(U16(d, desc + 84), 0xFFFF);
    const Atom* stts = Find(inStbl, "stts");
    ASSERT_NE(stts, nullptr);
    EXPECT_EQ(stts->size, 24u);
    EXPECT_EQ(U32(d, stts->offset + 16), 14u);
    EXPECT_EQ(U32(d, stts->offset + 20), 1024u);
    const Atom* stsc = Find(inStbl, "stsc");
    ASSERT_NE(stsc, nullptr);
    EXPECT_EQ(stsc->size, 28u);
    // One stsc entry: chunk 1 holds all 14 samples with description 1.
    EXPECT_EQ(U32(d, stsc->offset + 16), 1u);
    EXPECT_EQ(U32(d, stsc->offset + 20), 14u);
    EXPECT_EQ(U32(d, stsc->offset + 24), 1u);
    const Atom* stsz = Find(inStbl, "stsz");
    ASSERT_NE(stsz, nullptr);
    EXPECT_EQ(stsz->size, 76u);
    EXPECT_EQ(U32(d, stsz->offset + 16), 14u);
    // stsz lists each frame's byte count in order, equal to what the reader returned.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(U32(d, stsz->offset + 20 + 4 * i), quint32(m_Frames[size_t(i)].size()));
    const Atom* stco = Find(inStbl, "stco");
    ASSERT_NE(stco, nullptr);
    EXPECT_EQ(stco->size, 20u);
    // One chunk, starting at byte 36 where the first frame lies.
    EXPECT_EQ(U32(d, stco->offset + 16), 36u);
    const Atom* udta = Find(inMoov, "udta");
    ASSERT_NE(udta, nullptr);
    EXPECT_EQ(udta->size, 33u);
    const qsizetype swr = udta->offset + 8;
    // udta holds one 25-byte text entry whose 13 text bytes follow its length and language fields.
    EXPECT_EQ(U32(d, swr), 25u);
    EXPECT_EQ(d.mid(swr + 4, 4), QByteArray("\xA9swr", 4));
    EXPECT_EQ(U16(d, swr + 8), 13);
    EXPECT_EQ(U16(d, swr + 10), 0x55C4);
    EXPECT_EQ(d.mid(swr + 12, 13), "Lavf55.16.102");

    // The frames themselves: 800 x 600, the wipe visible in the first frames.
    const QImage first = QImage::fromData(m_Frames[0]);
    const QImage fifth = QImage::fromData(m_Frames[5]);
    EXPECT_EQ(first.size(), QSize(800, 600));
    // Frame 0 comes wholly from the series image and frame 5 wholly from the result, so their
    // centre pixels differ, and the test expects the first one darker.
    EXPECT_LT(qGray(first.pixel(400, 300)), qGray(fifth.pixel(400, 300)));

    // Where it can, the system's own movie reader agrees.
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    // Only where ffprobe is installed: it must decode 14 MJPEG frames of 800 x 600.
    if (!ffprobe.isEmpty()) {
        QProcess probe;
        probe.start(ffprobe, {"-v", "error", "-count_frames", "-show_entries",
                              "stream=codec_name,width,height,nb_read_frames", "-of", "default=nw=1", movie});
        ASSERT_TRUE(probe.waitForFinished(30000));
        const QString text = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_TRUE(text.contains("codec_name=mjpeg")) << text.toStdString();
        EXPECT_TRUE(text.contains("width=800"));
        EXPECT_TRUE(text.contains("height=600"));
        EXPECT_TRUE(text.contains("nb_read_frames=14")) << text.toStdString();
    }
}

TEST_F(MovieExportTest, NameEndingAndUnreadableFrame)
{
    // An ending of .MOV in capitals is accepted as it is, so no second .mov is added.
    m_Answer = m_Temp.path() + "/clip.MOV";
    m_Unreadable = {"0003.jpg"};
    Run(SAnimationExport());
    const QString movie = m_Temp.path() + "/clip.MOV";
    ASSERT_TRUE(QFileInfo::exists(movie));
    EXPECT_FALSE(QFileInfo::exists(movie + ".mov"));
    const QByteArray d = MovieBytes(movie);
    // 13 frames, since the reader hook keeps no bytes for the unreadable fourth frame.
    ASSERT_EQ(m_Frames.size(), 13u);
    quint32 sum = 0;
    for (const QByteArray& frame : m_Frames) sum += quint32(frame.size());
    // The mdat size lies at offset 28, after ftyp 20 and the wide atom 8, and covers its own 8
    // bytes plus the 13 frames.
    EXPECT_EQ(U32(d, 28), 8u + sum);
    const qsizetype moov = 36 + qsizetype(sum);
    EXPECT_EQ(d.mid(moov + 4, 4), "moov");
    EXPECT_EQ(d.size(), moov + 736);
    // stsz lies at a fixed place in the fixed "moov": its fourth size is 0.
    const qsizetype stsz = d.indexOf("stsz", moov) - 4;
    // The unreadable frame keeps its stsz slot with size 0, so entry 4 belongs to the fifth frame,
    // which is m_Frames[3] because the list skips the missing one.
    EXPECT_EQ(U32(d, stsz + 20 + 4 * 3), 0u);
    EXPECT_EQ(U32(d, stsz + 20 + 4 * 4), quint32(m_Frames[3].size()));
}

TEST_F(MovieExportTest, QualityOfTheFrames)
{
    std::vector<int> qualities;
    SetBitmapSaveFunctionForTest([&](FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int flags) {
        // The quality sits in the low seven bits of the save flags.
        if (format == FIF_JPEG) qualities.push_back(flags & 0x7F);
        return FreeImage_SaveQString(format, bitmap, path, flags);
    });
    m_Options.position = 0.5f;   // the options' quality 55
    QStringList titles;
    // Replaces the hook set above before any run and also records the titles of progress windows
    // open at each save.
    SetBitmapSaveFunctionForTest([&](FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int flags) {
        if (format == FIF_JPEG) qualities.push_back(flags & 0x7F);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HDRProgressWindow*>(w)) titles << w->windowTitle();
        return FreeImage_SaveQString(format, bitmap, path, flags);
    });
    // Both movies go to the one name answered without its ending: the second replaces the first, after the
    // user has said so.
    std::vector<QString> questions;
    // Answers Yes to the question whether the existing movie may be replaced.
    MessageAnswerHook::Scoped replace([&](const MessageBoxRequest& r) {
        questions.push_back(r.text);
        return QMessageBox::Yes;
    });
    for (int quality : {10, 100}) {
        qualities.clear();
        SAnimationExport request;
        request.iJpgQuality = quality;
        Run(request);
        ASSERT_EQ(qualities.size(), 14u);
        // Quality 10 passes through to every frame; 100 gives way to the options' 55 on both first
        // and last frame.
        EXPECT_EQ(qualities.front(), quality == 10 ? 10 : 55);
        EXPECT_EQ(qualities.back(), quality == 10 ? 10 : 55);
    }
    // Only the second run finds a movie already there, so exactly one question is asked and it
    // names the .mov file.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(".mov")) << questions[0].toStdString();
    // The progress window of the frames takes the movie's title (as soon as it has handled the title's event).
    EXPECT_TRUE(titles.contains("Fortschritt Video")) << titles.join(" | ").toStdString();
}

TEST_F(MovieExportTest, NothingWithoutAnswerImageOrMemory)
{
    const struct
    {
        const char* name;
        bool answer;
        bool image;
        bool failAllocation;
        size_t dialogs;
    } cases[] = {{"cancelled", false, true, false, 1},
                 {"no image", true, false, false, 0},
                 {"no memory", true, true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Dialogs.clear();
        m_Statistics.added.clear();
        m_Answer = c.answer ? m_Temp.path() + "/nie" : QString();
        m_Window.display = c.image ? TestImage(96, 64, 50000) : TestImage();
        HDRProgressTestSink sink;
        // Allocation failure is switched on only around the run and off right after, so the
        // expectations and later cases allocate normally.
        if (c.failAllocation) MP_TestFailAllocations(1, 0);
        const std::string out = Run(SAnimationExport());
        MP_TestFailAllocations(0, 0);
        // Only the cancelled case reaches the dialog; a missing image or failed allocation ends
        // the export before it.
        EXPECT_EQ(m_Dialogs.size(), c.dialogs);
        EXPECT_TRUE(m_Statistics.added.empty());
        // No progress message, statistic, URL or movie file appears in any of the three cases.
        EXPECT_TRUE(sink.records().isEmpty());
        EXPECT_TRUE(m_Urls.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(m_Temp.path() + "/nie.mov"));
    }
    // No series at all: nothing either.
    m_Series.reset();
    m_Window.display = TestImage(96, 64, 50000);
    m_Answer = m_Temp.path() + "/nie";
    Run(SAnimationExport());
    EXPECT_TRUE(m_Dialogs.empty());
}

// A movie that cannot be written is reported, opened by nobody, and leaves no frame and no part file behind.
TEST_F(MovieExportTest, FailedMovieIsReported)
{
    // The folder fehlt does not exist in the temporary folder, so the movie file cannot be
    // created.
    m_Answer = m_Temp.path() + "/fehlt/clip";
    m_Options.progressIndex = 0;
    HDRProgressTestSink sink;
    Run(SAnimationExport());
    EXPECT_TRUE(m_Urls.isEmpty());
    bool reported = false;
    // The failure arrives as a step-14 message of type 2 naming the full path with the added .mov.
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.step == 14 && r.message.type == 2 &&
            r.message.text == "Dateifehler: " + m_Temp.path() + "/fehlt/clip.mov konnte nicht erstellt werden")
            reported = true;
    EXPECT_TRUE(reported);
    for (const QString& path : m_FramePaths) EXPECT_FALSE(QFileInfo::exists(path));
    // Neither frames nor a partial movie remain anywhere in the temporary folder.
    EXPECT_TRUE(FilesBelow(m_Temp.path()).isEmpty());
}
