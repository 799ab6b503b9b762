// Seamless user textures: the half shift, the three edge-matching methods, brightness matching and the whole
// call with its questions, progress and slot file.

#include "seamless_texture.h"
#include "texture_fixture.h"

#include "common/message_answer_hook.h"
#include "engine/core/opencl_manager.h"
#include "engine/core/progress.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <unistd.h>

namespace {

// The cases below assume a side of 1024: half shifts move by 512 and the gradient's last column is
// 64 * 1023.
constexpr int N = kSeamlessSide;
using Picture = std::vector<unsigned short>;

// Index of channel c at (x, y) in an interleaved RGB picture; with a side of 1024, At(1, 2, 0) is
// (2 * 1024 + 1) * 3 = 6147.
std::size_t At(int x, int y, int c) { return (std::size_t(y) * N + std::size_t(x)) * 3 + std::size_t(c); }

// Fills kSeamlessSamples samples from value(x, y, c), cut to 16 bits.
template <typename F> Picture Make(F value)
{
    Picture p(kSeamlessSamples);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            for (int c = 0; c < 3; ++c) p[At(x, y, c)] = static_cast<unsigned short>(value(x, y, c));
    return p;
}
Picture Flat(int r, int g, int b)
{
    return Make([&](int, int, int c) { return c == 0 ? r : c == 1 ? g : b; });
}
// Every sample different from its neighbours, so a misplaced row, column or channel shows.
Picture Distinct()
{
    // Steps of 7 between horizontal neighbours, 131 between vertical ones and 40000 between
    // channels, masked to 16 bits: (0, 0, 2) gives 80000 & 0xFFFF = 14464.
    return Make([](int x, int y, int c) { return (x * 7 + y * 131 + c * 40000) & 0xFFFF; });
}
Picture HorizontalGradient()
{
    // Every row and channel runs 0, 64, 128 and so on up to 65472 at the last column.
    return Make([](int x, int, int) { return 64 * x; });
}

// Mean absolute difference of columns x0 and x1 over all rows and channels.
double ColumnStep(const Picture& p, int x0, int x1)
{
    double sum = 0.0;
    for (int y = 0; y < N; ++y)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(p[At(x0, y, c)]) - int(p[At(x1, y, c)]));
    // Averaged over the N * 3 samples compared; for the gradient, the last and first columns give
    // 65472.
    return sum / (N * 3.0);
}

// Mean of the first channel over columns x0 .. x1 - 1.
double BandMean(const Picture& p, int x0, int x1)
{
    double sum = 0.0;
    for (int y = 0; y < N; ++y)
        for (int x = x0; x < x1; ++x) sum += p[At(x, y, 0)];
    // Only the first channel counts.
    return sum / (double(N) * (x1 - x0));
}

// ---- Half shift -------------------------------------------------------------------------------------------

TEST(SeamlessShift, TwiceRestoresAndEachAxisMovesOnlyItsOwn)
{
    const Picture src = Distinct();
    // Each case names the axes shifted and how far each sample moves along x and y.
    const struct { const char* what; bool horizontal, vertical; int dx, dy; } cases[] = {
        {"both", true, true, 512, 512}, {"horizontal", true, false, 512, 0}, {"vertical", false, true, 0, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture once(kSeamlessSamples), twice(kSeamlessSamples);
        ShiftHalf(src.data(), once.data(), c.horizontal, c.vertical);
        // Sample points on both sides of the middle; under "both", (511, 3) lands at (1023, 515).
        for (const auto& [x, y] : {std::pair{0, 0}, {511, 3}, {512, 700}, {1023, 1023}, {100, 511}})
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(once[At((x + c.dx) % N, (y + c.dy) % N, ch)], src[At(x, y, ch)]) << x << "," << y;
        ShiftHalf(once.data(), twice.data(), c.horizontal, c.vertical);
        // Half a side twice is a full side, so the second shift must give the source back exactly.
        EXPECT_EQ(twice, src);
    }
}

// ---- Symmetrie --------------------------------------------------------------------------------------------

TEST(SeamlessSymmetrie, WeightTable)
{
    const auto w = SymmetrieWeights();
    // 16384 stands for a weight of 1 (products are shifted right by 14), so the edge starts at
    // half weight and the middle carries full weight.
    EXPECT_EQ(w[0], 8192u);
    EXPECT_EQ(w[512], 16384u);
    EXPECT_EQ(w[1023], 8554u);   // t = 1/512: (0.5 + 0.5 * 0.0441942) * 16384 = 8554.04
    EXPECT_EQ(w[1022], 8704u);   // t = 2/512
    // Weights never fall up to the middle and never rise after it.
    for (int p = 1; p <= 512; ++p) EXPECT_GE(w[std::size_t(p)], w[std::size_t(p - 1)]) << p;
    for (int p = 513; p < N; ++p) EXPECT_LE(w[std::size_t(p)], w[std::size_t(p - 1)]) << p;
}

TEST(SeamlessSymmetrie, FirstColumnOfTheRowPassIsTheFlooredMeanOfTheEdgeColumns)
{
    Picture A = Distinct();
    const Picture input = A;
    Picture B(kSeamlessSamples);
    std::vector<float> reports;
    // The row pass writes into B; the callback gathers every progress report the method makes.
    ApplySymmetrie(A.data(), B.data(), [&](float v) { reports.push_back(v); });
    for (int y = 0; y < N; y += 37)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(B[At(0, y, c)], (input[At(0, y, c)] + input[At(N - 1, y, c)]) / 2) << y;
    // Exactly one report, at 0.6.
    EXPECT_EQ(reports, std::vector<float>{0.6f});
}

TEST(SeamlessSymmetrie, EdgesNearlyContinueEachOther)
{
    // A gradient from 0 to 65472 jumps by 65472 where tiles meet. After the method: the left column is
    // 65472 * 8192 >> 14 = 32736, the right one 65472 * 8554 >> 14 = 34182, a step of 1446; the column pass
    // leaves a horizontal gradient alone. Turned by 90 degrees the same holds for the top and bottom rows.
    Picture A = HorizontalGradient(), B(kSeamlessSamples);
    // The finished picture comes back in A; B serves as working space.
    ApplySymmetrie(A.data(), B.data());
    EXPECT_EQ(A[At(0, 300, 1)], 32736);
    EXPECT_EQ(A[At(N - 1, 300, 1)], 34182);
    EXPECT_EQ(ColumnStep(A, N - 1, 0), 1446.0);

    // The vertical gradient must come out with the same 1446 step between its top and bottom rows.
    Picture V = Make([](int, int y, int) { return 64 * y; });
    ApplySymmetrie(V.data(), B.data());
    int largest = 0;
    for (int x = 0; x < N; ++x)
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(V[At(x, 0, c)]) - int(V[At(x, N - 1, c)])));
    EXPECT_EQ(largest, 1446);
}

// ---- Radial -----------------------------------------------------------------------------------------------

TEST(SeamlessRadial, CentreKeepsThePictureAndCornersTakeTheShiftedCopy)
{
    Picture A = Distinct();
    const Picture input = A;
    Picture shifted(kSeamlessSamples), B(kSeamlessSamples);
    // What the corners are expected to hold: the input moved by half a side both ways.
    ShiftHalf(input.data(), shifted.data(), true, true);
    ApplyRadial(A.data(), B.data());
    int inner = 0, outer = 0;
    for (int y = 0; y < N; y += 3)
        for (int x = 0; x < N; x += 3) {
            // Squared distance from the centre (512, 512); every third pixel is sampled, and the
            // ring between radius 256 and 512, where the two blend, is left unchecked.
            const int d2 = (512 - x) * (512 - x) + (512 - y) * (512 - y);
            for (int c = 0; c < 3; ++c) {
                if (d2 < 256 * 256) {
                    ASSERT_EQ(A[At(x, y, c)], input[At(x, y, c)]) << x << "," << y;
                    ++inner;
                } else if (d2 > 512 * 512) {
                    ASSERT_EQ(A[At(x, y, c)], shifted[At(x, y, c)]) << x << "," << y;
                    ++outer;
                }
            }
        }
    // Both regions must have been sampled, so the checks cannot pass without looking at anything.
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
}

TEST(SeamlessRadial, GradientBecomesTileable)
{
    Picture A = HorizontalGradient(), B(kSeamlessSamples);
    const double before = ColumnStep(A, N - 1, 0);
    ApplyRadial(A.data(), B.data());
    const double after = ColumnStep(A, N - 1, 0);
    // 64 * 1023: the gradient's full jump where its tiles meet.
    EXPECT_EQ(before, 65472.0);
    // Along the left and right edge the axes reach out furthest; still the jump falls below a tenth.
    EXPECT_LT(after, before / 10.0);
}

// ---- Every method on a flat colour --------------------------------------------------------------------------

TEST(SeamlessMethods, FlatColourStaysFlat)
{
    const Picture flat = Flat(1000, 30000, 65535);
    const struct { const char* what; std::function<void(unsigned short*, unsigned short*)> run; } methods[] = {
        {"Symmetrie", [](unsigned short* a, unsigned short* b) { ApplySymmetrie(a, b); }},
        {"Radial", [](unsigned short* a, unsigned short* b) { ApplyRadial(a, b); }},
        {"StencilCopy", [](unsigned short* a, unsigned short* b) { ApplyStencilCopy(a, b, kStructureCoarse); }},
    };
    for (const auto& m : methods) {
        SCOPED_TRACE(m.what);
        Picture A = flat, B(kSeamlessSamples);
        m.run(A.data(), B.data());
        // Blending equal colours must reproduce them bit for bit in every channel.
        EXPECT_EQ(A, flat);
    }
}

// ---- Stencil copy -----------------------------------------------------------------------------------------

TEST(SeamlessStencils, TargetsZigzagAlongBothSeamLines)
{
    // Radius E and the stencil count it must produce.
    const struct { float E; int count; } sizes[] = {{0.1f, 14}, {0.03f, 50}, {0.06f, 24}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.E);
        const SSeamStencils st = SeamStencils(s.E);
        ASSERT_EQ(st.count(), s.count);
        // The stencils come in pairs: the even one sits on the vertical seam line at x = 0.5 + o,
        // height t; n is the number per line.
        const int n = s.count / 2;
        float largest = 0.0f;
        int widest = -1;
        for (int k = 0; k < n; ++k) {
            const float o = st.dstx[std::size_t(2 * k)] - 0.5f;
            const float t = st.dsty[std::size_t(2 * k)];
            // The horizontal line's twin: (t, 0.5 - o).
            EXPECT_FLOAT_EQ(st.dstx[std::size_t(2 * k + 1)], t);
            EXPECT_FLOAT_EQ(st.dsty[std::size_t(2 * k + 1)], 0.5f - o);
            if (k == 0)
                EXPECT_EQ(o, 0.0f);   // the weight is 0 at the ends of the line
            else
                EXPECT_EQ(o < 0.0f, k % 2 == 0) << k;   // the zigzag
            // Offsets stay within 0.15 * E of the line.
            EXPECT_LE(std::fabs(o), s.E * 0.15f + 1e-6f);
            if (std::fabs(o) > largest) largest = std::fabs(o), widest = k;
        }
        // With 14 stencils n is 7, so the widest offset must be at index 3 or 4.
        EXPECT_LE(std::abs(2 * widest - n), 1) << widest;   // widest in the middle
        // The first stencil sits 0.8 * E from the top, the last 0.8 * E from the bottom: for E =
        // 0.1, at 0.08 and 0.92.
        EXPECT_NEAR(st.dsty[0], 0.8f * s.E, 1e-6f);
        EXPECT_NEAR(st.dsty[std::size_t(2 * n - 2)], 1.0f - 0.8f * s.E, 1e-5f);
        for (int i = 0; i < st.count(); ++i) {
            // Every stencil carries radius E, and both source coordinates start at -1.
            EXPECT_EQ(st.radius[std::size_t(i)], s.E);
            EXPECT_EQ(st.srcx[std::size_t(i)], -1.0f);
            EXPECT_EQ(st.srcy[std::size_t(i)], -1.0f);
        }
    }
}

TEST(SeamlessStencilCopy, SoftensTheSeamAndReportsItsProgress)
{
    // Left half a checker of 16-pixel squares, right half flat grey: tiled, the checker's left edge meets the
    // grey right edge. After the half shift that seam runs down the middle. The squares are cut in half at the
    // picture's edge, so a checker continued across the seam has no step there.
    // Sixteen full searches on 1024 x 1024: the slowest test here, and the only one of the real search result.
    Picture A = Make([](int x, int y, int) {
        // The + 8 moves the squares by half a square, so x 0 to 7 form the first column of
        // squares; the right half is flat 32000.
        return x < N / 2 ? ((((x + 8) / 16) + (y / 16)) % 2 ? 60000 : 5000) : 32000;
    });
    Picture B(kSeamlessSamples), shifted(kSeamlessSamples);
    ShiftHalf(A.data(), shifted.data(), true, true);
    // Across the seam each row pairs a checker sample of 60000 or 5000 with grey 32000: steps of
    // 28000 and 27000, averaging 27500.
    const double before = ColumnStep(shifted, 511, 512);
    std::vector<float> reports;
    ApplyStencilCopy(A.data(), B.data(), kStructureCoarse, [&](float v) { reports.push_back(v); });
    // The method worked in place on A; shifting again brings its seam back to the middle.
    ShiftHalf(A.data(), shifted.data(), true, true);
    const double after = ColumnStep(shifted, 511, 512);
    // 27,500 before; about 560 after, where soft circle rims meet the seam.
    EXPECT_EQ(before, 27500.0);
    EXPECT_LT(after, before / 20.0) << before << " -> " << after;

    // One opening report, fourteen more and two closing ones, each larger than the one before.
    ASSERT_EQ(reports.size(), 1u + 14u + 2u);
    EXPECT_EQ(reports.front(), 0.5f);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]) << i;
    EXPECT_NEAR(reports[14], 0.78f, 1e-6f);
    EXPECT_EQ(reports[15], 0.79f);
    EXPECT_EQ(reports[16], 0.8f);
}

// ---- Brightness matching ----------------------------------------------------------------------------------

class SeamlessBrightness : public ::testing::Test
{
protected:
    // m_mode is read when the fixture object is built, before SetUp, and put back after each test
    // so a changed panorama mode cannot leak into others.
    void SetUp() override { ResetTextureRegistry(); }
    void TearDown() override { MP_UI_SetPanoramaMode(m_mode); }
    int m_mode = MP_UI_GetPanoramaMode();
};

TEST_F(SeamlessBrightness, RecordRows)
{
    // Record k sets smoothing to 1 - k / 5.
    const float smoothing[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const MP_Params p = BrightnessMatchingRecord(k);
        EXPECT_FLOAT_EQ(p.p[0][0], smoothing[k]);
        EXPECT_FLOAT_EQ(p.p[1][0], 0.46f);
        for (int i = 0; i < 6; ++i) {
            // Six pairs in the third row, (0.2 * i, 1): i = 3 gives (0.6, 1).
            EXPECT_FLOAT_EQ(p.p[2][2 * i], 0.2f * float(i));
            EXPECT_EQ(p.p[2][2 * i + 1], 1.0f);
        }
        EXPECT_EQ(p.p[3][0], 0.0f);
        EXPECT_EQ(p.p[3][1], 100.0f);
        for (float v : p.p[4]) EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(p.previewscalingfactor, 1.0f);
        EXPECT_EQ(p.loopstep, MP_UI_GetLoopstep());
        EXPECT_EQ(p.kernel_exponent, MP_UI_GetKernelExponent());
    }
}

TEST_F(SeamlessBrightness, EvensOutHalvesLikeFiveSoftContrastRunsInPanoramaMode)
{
    // Left half near 50000, right near 12000, each with a ripple of up to 800 from (x + y + c) % 9
    // * 100.
    const Picture input = Make([](int x, int y, int c) { return (x < N / 2 ? 50000 : 12000) + ((x + y + c) % 9) * 100; });
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MP_UI_SetPanoramaMode(mode);
        Picture A = input;
        // 0 means success, and the caller's panorama mode must survive the call.
        ASSERT_EQ(MatchBrightness(A.data()), 0);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), mode);

        // The same five runs made here, with the record rows written out independently.
        Picture expected = input;
        // Panorama mode 1 for all five runs, whatever mode the caller had; the kernel runs in
        // place on expected.
        MP_UI_SetPanoramaMode(1);
        for (int k = 0; k < 5; ++k) {
            MP_Params p;
            std::memset(&p, 0, sizeof p);
            p.previewscalingfactor = 1.0f;
            MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
            p.kernel_exponent = MP_UI_GetKernelExponent();
            p.loopstep = MP_UI_GetLoopstep();
            p.p[0][0] = 1.0f - float(k) / 5.0f;
            p.p[1][0] = 0.46f;
            for (int i = 0; i < 12; ++i) p.p[2][i] = i % 2 ? 1.0f : 0.2f * float(i / 2);
            p.p[3][1] = 100.0f;
            ASSERT_EQ(OpenCLManager::getInstance()->runKernel("MP_calcPixelSoftContrast", N, N, expected.data(),
                                                              expected.data(), 6, 6, &p, -1, 0, 0, true, true), 0);
        }
        MP_UI_SetPanoramaMode(mode);
        EXPECT_EQ(A, expected);

        // The ripple averages the same in both halves, so before is 50000 - 12000 = 38000.
        const double before = BandMean(input, 0, N / 2) - BandMean(input, N / 2, N);
        const double after = BandMean(A, 0, N / 2) - BandMean(A, N / 2, N);
        // 38,000 apart before, about 18,400 after: the step between the halves more than halves.
        EXPECT_LT(std::fabs(after), std::fabs(before) * 0.5) << before << " -> " << after;
    }
}

TEST_F(SeamlessBrightness, AFailedRunStopsAndPutsThePanoramaModeBack)
{
    MP_UI_SetPanoramaMode(0);
    // No picture makes the run fail with a nonzero result, and the mode is still restored.
    EXPECT_NE(MatchBrightness(nullptr), 0);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
}

// ---- The whole call ---------------------------------------------------------------------------------------

// Answers the question boxes by button text, in order, and keeps what it was asked.
struct Questions
{
    QStringList answers;   // button texts; a text no button has closes the box without a button
    QList<MessageBoxRequest> seen;
    // The nth box asked gets answers[n - 1]; past the end of the list the answer is an empty text.
    MessageAnswerHook::Scoped hook{[this](const MessageBoxRequest& r) {
        seen.append(r);
        const QString answer = answers.value(seen.size() - 1);
        for (int i = 0; i < r.customButtons.size(); ++i)
            if (r.customButtons[i].text == answer) return MessageAnswerHook::customAnswer(i);
        return QMessageBox::NoButton;
    }};
};

// A 16-bit RGB TIFF of width x height with a pattern in every channel.
QString WriteRgb16Tiff(const QString& path, int width, int height)
{
    // Red is x * 200, green y * 300, blue a 10-pixel checker of 51000 and 1000; at 300 x 200 none
    // of them passes 65535. Saved uncompressed.
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < width; ++x)
            row[x] = {WORD(x * 200), WORD(y * 300), WORD(((x / 10 + y / 10) % 2) * 50000 + 1000)};
    }
    FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), TIFF_NONE);
    FreeImage_Unload(bitmap);
    return path;
}

// The 16-bit samples of a slot file.
Picture ReadSlotFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = file.readAll();
    // Two bytes per sample, low byte first; a file that cannot be opened gives an empty picture.
    Picture p(std::size_t(b.size()) / 2);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned short>(std::uint8_t(b[qsizetype(2 * i)]) | std::uint8_t(b[qsizetype(2 * i + 1)]) << 8);
    return p;
}

class SeamlessCreate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTextureRegistry();
        // The folders come from the temporary folder set, so slot files land in its data folder.
        m_services.context.folders = m_set.folders();
        // Counts open dialogs and answers with m_openAnswer, empty unless a test sets it.
        m_services.openImageFileName = [this] {
            ++m_openDialogs;
            return m_openAnswer;
        };
        // Renames the STYLE_ placeholders so a test can see that the sheet went through the
        // resolver.
        m_services.resolveStyleSheet = [](QString sheet) {
            return sheet.replace(QLatin1String("STYLE_"), QLatin1String("resolved_"));
        };
        // A 300 x 200 picture, so the call must rescale it to the full side.
        m_image = WriteRgb16Tiff(m_dir.path() + QStringLiteral("/photo.tif"), 300, 200);
    }
    // Slot files carry three-digit numbers, slotFile(5) being sp_005.dat; the cases below use it
    // for slot 805 and slotFile(63) for slot 863.
    QString slotFile(int k) const { return m_set.data() + QString::asprintf("sp_%03d.dat", k); }
    // An old texture in slot 805.
    QByteArray putOldTexture() const
    {
        // A full-size slot file of one flat colour, so later checks can see whether the slot was
        // overwritten.
        const QByteArray old = DatBytes(N, N, 11, 22, 33);
        TextureFolderSet::write(slotFile(5), old);
        return old;
    }
    QByteArray slotBytes(int k) const
    {
        QFile file(slotFile(k));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TextureFolderSet m_set;
    QTemporaryDir m_dir;
    SSeamlessTextureServices m_services;
    QString m_openAnswer;
    int m_openDialogs = 0;
    QString m_image;
};

TEST_F(SeamlessCreate, ResultsBeforeAnyPictureIsMade)
{
    const QByteArray old = putOldTexture();
    // Each case: the slot, whether a file name is passed, the button answers, and the expected
    // result, question count and open-dialog count.
    const struct { const char* what; int slot; bool named; QStringList answers; int result, boxes, dialogs; } cases[] = {
        {"slot above the user slots", 864, true, {}, -10, 0, 0},
        {"slot below the user slots", 799, false, {}, -10, 0, 0},
        {"no name, dialog cancelled", 805, false, {}, -8, 0, 1},
        {"cancel in the method box", 805, true, {"Abbrechen"}, -11, 1, 0},
        {"method box closed", 805, true, {"(closed)"}, -11, 1, 0},
        {"cancel in the size box", 805, true, {"StencilCopy", "Abbrechen"}, -11, 2, 0},
        {"cancel in the brightness box", 805, true, {"StencilCopy", "feine Strukturen", "Abbrechen"}, -11, 3, 0},
        {"cancel in the brightness box after Radial", 805, true, {"Radial", "Abbrechen"}, -11, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_openDialogs = 0;
        Questions q;
        q.answers = c.answers;
        HDRProgressTestSink sink;
        EXPECT_EQ(CreateSeamlessTexture(m_services, c.named ? m_image : QString(), c.slot), c.result);
        EXPECT_EQ(q.seen.size(), c.boxes);
        EXPECT_EQ(m_openDialogs, c.dialogs);
        EXPECT_TRUE(sink.records().isEmpty());   // no progress window
        // Stopping at any of these points leaves the old slot file byte for byte.
        EXPECT_EQ(slotBytes(5), old);
    }
}

TEST_F(SeamlessCreate, QuestionBoxesCarryTheirTextsButtonsAndStyle)
{
    Questions q;
    q.answers = {"StencilCopy", "grobe Strukturen", "Abbrechen"};
    // Cancelling at the third box still leaves all three requests to inspect.
    ASSERT_EQ(CreateSeamlessTexture(m_services, m_image, 805), -11);
    ASSERT_EQ(q.seen.size(), 3);
    const struct { const char* title; QStringList buttons; QStringList informative; } boxes[] = {
        {"Automatischer Kantenangleich", {"StencilCopy", "Radial", "Symmetrie", "Kein Kantenangleich", "Abbrechen"},
         {"Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?", "Kantenngleich StencilCopy",
          "Kantenngleich Radial", "Kantenngleich Symmetrie", "Kantenngleich Kein"}},
        {"Strukturgröße", {"sehr feine Strukturen", "feine Strukturen", "grobe Strukturen", "Abbrechen"},
         {"Welche Art von Strukturen wollen Sie angleichen?", "Infotext sehr feine Strukturen",
          "Infotext feine Strukturen", "Infotext grobe Strukturen"}},
        {"Helligkeitsangleich", {"Helligkeit angleichen", "nicht angleichen", "Abbrechen"},
         {"Soll ein automatischer Helligkeitsangleich durchgeführt werden?",
          "Infotext automatischer Helligkeitsangleich"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(boxes[i].title);
        const MessageBoxRequest& r = q.seen[i];
        EXPECT_EQ(r.title, QString::fromUtf8(boxes[i].title));
        EXPECT_EQ(r.icon, QMessageBox::Question);
        // Informative paragraphs are joined by blank lines.
        EXPECT_EQ(r.informativeText, boxes[i].informative.join(QStringLiteral("\n\n")));
        QStringList texts;
        for (const MessageBoxButton& b : r.customButtons) texts << b.text;
        EXPECT_EQ(texts, boxes[i].buttons);
        for (int k = 0; k < r.customButtons.size(); ++k) {
            // The last button is cancel, with reject role and red style; every other one is an
            // action button.
            const bool cancel = k == r.customButtons.size() - 1;
            EXPECT_EQ(r.customButtons[k].role, cancel ? QMessageBox::RejectRole : QMessageBox::ActionRole) << k;
            EXPECT_EQ(r.customButtons[k].redStyle, cancel) << k;
        }
        // No placeholder may remain unresolved in the sheet.
        EXPECT_FALSE(r.styleSheet.contains(QLatin1String("STYLE_")));
        EXPECT_TRUE(r.styleSheet.startsWith(QLatin1String("QLabel { color: #resolved_TEXTCOLOR; } QMessageBox")));
        EXPECT_TRUE(r.styleSheet.contains(QLatin1String("min-width:190px; min-height: 30px;")));
        EXPECT_TRUE(r.styleSheet.contains(QLatin1String("border: 1px solid #resolved_MAINCOLOR+3; }")));
    }
}

TEST_F(SeamlessCreate, MethodNoneStoresTheRescaledImageAndReloadsTheUserSlots)
{
    putOldTexture();
    m_openAnswer = m_image;
    Questions q;
    q.answers = {"Kein Kantenangleich", "nicht angleichen"};
    HDRProgressTestSink sink;
    // An empty name sends the call to the open dialog, which answers with the test picture.
    ASSERT_EQ(CreateSeamlessTexture(m_services, QString(), 805), 0);
    EXPECT_EQ(m_openDialogs, 1);
    EXPECT_EQ(q.seen.size(), 2);

    // FreeImage's Catmull-Rom result, rows turned top-down.
    FIBITMAP* source = FreeImage_Load(FIF_TIFF, QFile::encodeName(m_image).constData(), 0);
    // The expected picture is built independently with FreeImage's own Catmull-Rom rescale to N x
    // N.
    FIBITMAP* scaled = FreeImage_Rescale(source, N, N, FILTER_CATMULLROM);
    Picture expected(kSeamlessSamples);
    for (int y = 0; y < N; ++y) {
        // FreeImage's scanline 0 is the bottom row, so row y reads scanline N - 1 - y.
        const auto* row = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(scaled, N - 1 - y));
        for (int x = 0; x < N; ++x) {
            expected[At(x, y, 0)] = row[x].red;
            expected[At(x, y, 1)] = row[x].green;
            expected[At(x, y, 2)] = row[x].blue;
        }
    }
    FreeImage_Unload(scaled);
    FreeImage_Unload(source);
    // The file has the fixed user-slot size.
    EXPECT_EQ(QFileInfo(slotFile(5)).size(), kUserSlotFileBytes);
    EXPECT_EQ(ReadSlotFile(slotFile(5)), expected);
    // Reloaded: the registry's halved 8-bit copy now holds the new picture, not the old near-black one.
    const auto* registry = static_cast<const std::uint8_t*>(MP_GetTextureData(805));
    ASSERT_NE(registry, nullptr);
    // The registry holds an eight-bit, half-side copy, 512 x 512 x 3 bytes; a value above 100
    // shows the new picture.
    EXPECT_GT(*std::max_element(registry, registry + 512 * 512 * 3), 100);

    // The call's own reports in order; the slot loader reports on the same step between 0.85 and 0.99.
    const std::vector<float> own{0.0f, 0.25f, 0.35f, 0.4f, 0.45f, 0.8f, 0.85f, 0.99f, 1.0f};
    std::vector<float> steps;
    // Only step-1 reports belong to this call's progress line.
    for (const auto& r : sink.records())
        if (r.message.step == 1) steps.push_back(r.message.progress);
    ASSERT_GE(steps.size(), own.size());
    // The first seven reports are the call's own, up to 0.85; the last two, 0.99 and 1.0, follow
    // whatever the slot loader reported in between.
    EXPECT_EQ(std::vector<float>(steps.begin(), steps.begin() + 7), std::vector<float>(own.begin(), own.begin() + 7));
    EXPECT_EQ(std::vector<float>(steps.end() - 2, steps.end()), std::vector<float>(own.end() - 2, own.end()));
}

TEST_F(SeamlessCreate, AnUnreadableImageKeepsTheOldTexture)
{
    const QByteArray old = putOldTexture();
    const QString broken = TextureFolderSet::write(m_dir.path() + QStringLiteral("/broken.jpg"), "not a picture");
    // A file that is not a picture and a file that does not exist must both fail the same way.
    for (const QString& path : {broken, m_dir.path() + QStringLiteral("/missing.tif")}) {
        SCOPED_TRACE(path.toStdString());
        Questions q;
        q.answers = {"Symmetrie", "nicht angleichen"};
        HDRProgressTestSink sink;
        EXPECT_EQ(CreateSeamlessTexture(m_services, path, 805), -1);
        EXPECT_EQ(slotBytes(5), old);
        ASSERT_FALSE(sink.records().isEmpty());
        // Even on failure the progress ends at 1.0.
        EXPECT_EQ(sink.records().last().message.progress, 1.0f);
    }
}

TEST_F(SeamlessCreate, AFailedWriteKeepsTheOldTextureAndFails)
{
    const QByteArray old = putOldTexture();
    Questions q;
    // Radial asks no size, so each of the two calls below takes a method answer and a brightness
    // answer.
    q.answers = {"Radial", "nicht angleichen", "Radial", "nicht angleichen"};
    {
        // No file may grow past 1 MiB: the slot file's 6 MiB cannot be written, whoever runs the test.
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of a signal
        // that would end the process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // 1 << 20 bytes, far below a slot file.
        small.rlim_cur = 1 << 20;
        setrlimit(RLIMIT_FSIZE, &small);
        const int result = CreateSeamlessTexture(m_services, m_image, 805);
        // Limit and handler are put back right after the call, before the checks.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(slotBytes(5), old);
        EXPECT_NE(MP_GetTextureData(805), nullptr);   // the user slots were reloaded, with the old texture
    }
    if (geteuid() != 0) {   // a read-only folder stops no one running as root
        // Owner read and search only, so no slot file can be written into the data folder.
        QFile::setPermissions(m_set.data(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(CreateSeamlessTexture(m_services, m_image, 805), -1);
        // Write permission comes back before the check, so the folder can still be cleaned up.
        QFile::setPermissions(m_set.data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(slotBytes(5), old);
    }
}

TEST_F(SeamlessCreate, StencilCopyLogsItsModeAndWritesATexture)
{
    // A flat picture keeps the searches short.
    const QString flat = TextureFolderSet::writeImage(m_dir.path() + QStringLiteral("/flat.tif"), FIF_TIFF, 64, 48, 90, 120, 200);
    // With log output on, the call prints its mode line to stdout, captured here.
    MP_UI_SetLogOutput(1);
    Questions q;
    q.answers = {"StencilCopy", "grobe Strukturen", "nicht angleichen"};
    testing::internal::CaptureStdout();
    const int result = CreateSeamlessTexture(m_services, flat, 863);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetLogOutput(0);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(q.seen.size(), 3);
    // Prefixing a newline lets the mode line match even when it is the very first line.
    EXPECT_NE(("\n" + out).find("\nTextureCreate Mode:3\n"), std::string::npos) << out;
    // Slot 863 writes sp_063.dat, the highest slot number used here.
    EXPECT_EQ(QFileInfo(slotFile(63)).size(), kUserSlotFileBytes);
}

}   // namespace
