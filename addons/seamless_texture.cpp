/*
 * Turns an image into a square texture that tiles without visible edges and stores it in a user
 * texture slot. CreateSeamlessTexture asks for the edge method, then the structure size
 * (StencilCopy only), then whether to match brightness. It then scales the image into picture A as
 * Side x Side interleaved RGB samples of 16 bits, optionally evens its brightness, and runs one
 * edge method. Each method uses picture B as scratch and leaves its result in A. The result is
 * written little-endian to the slot's file, and the engine's user textures are then freed and
 * reloaded, while a one-step progress window tracks the work from 0 to 1.
 */
#include "seamless_texture.h"

#include "common/message_answer_hook.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "engine/core/opencl_manager.h"
#include "engine/core/progress.h"
#include "localadjust/engine/stencil_engine.h"
#include "model/exposure.h"
#include "model/image_input.h"

#include <FreeImage.h>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// A picture is Side rows of Side pixels, three samples per pixel.
constexpr int Side = kSeamlessSide;
constexpr int Half = Side / 2;
constexpr unsigned One = 16384;   // weight 1.0 of the 14-bit blends
constexpr int CreateStep = 1;
constexpr int NoMemory = -2;   // the texture functions' code, not the engine's MP_OUTOFMEMORY

void Report(const SeamlessProgress& progress, float value)
{
    // The callback may be empty, and then nothing is reported.
    if (progress) progress(value);
}

// (a w + b (16384 - w)) >> 14 on unsigned 32 bits: 65535 x 16384 fits.
unsigned short Blend(unsigned a, unsigned b, unsigned w)
{
    // w must not exceed One, or One - w wraps round. For example, a = 65535, b = 0 and w = 8192
    // give 536862720 >> 14 = 32767.
    return static_cast<unsigned short>((a * w + b * (One - w)) >> 14);
}

}   // namespace

// Copies src into dst moved by Half columns and/or rows, wrapping round, so the picture's edges
// meet in the middle. src and dst must be separate buffers, since whole rows are copied with
// memcpy.
void ShiftHalf(const unsigned short* src, unsigned short* dst, bool horizontal, bool vertical)
{
    const int dx = horizontal ? Half : 0;
    const int dy = vertical ? Half : 0;
    const std::size_t rowSamples = std::size_t(Side) * 3;
    const std::size_t splitSamples = std::size_t(dx) * 3;
    for (int y = 0; y < Side; ++y) {
        const unsigned short* from = src + std::size_t(y) * rowSamples;
        // Row y lands on row (y + dy) mod Side; with a side of 8, row 5 goes to row 1.
        unsigned short* to = dst + std::size_t((y + dy) % Side) * rowSamples;
        // Columns x go to x + dx: the row's tail wraps round to the front.
        std::memcpy(to + splitSamples, from, (rowSamples - splitSamples) * sizeof(unsigned short));
        // The last dx pixels of the source row fill the front of the target row.
        std::memcpy(to, from + rowSamples - splitSamples, splitSamples * sizeof(unsigned short));
    }
}

// t rises from 0 at the edge to 1 at the centre and falls again, and the weight is 0.5 + 0.5 *
// sqrt(t). So p = 0 gives 8192 (an equal mix with the mirror), p = Half gives 16384 (the pixel
// kept), and p = Half / 2 gives 0.8536 * 16384, truncated to 13984.
std::array<unsigned, kSeamlessSide> SymmetrieWeights()
{
    std::array<unsigned, kSeamlessSide> weights{};
    for (int p = 0; p < Side; ++p) {
        const float t = p < Half ? float(p) / float(Half) : 1.0f - float(p - Half) / float(Half);
        // Truncated, as the 14-bit weights are everywhere.
        weights[std::size_t(p)] = unsigned((0.5f + 0.5f * std::pow(t, 0.5f)) * float(One));
    }
    return weights;
}

// Mixes each pixel with its mirror image: first across x from A into B, then across y from B back
// into A, with the same weights. Near the edges both sides get close to the same average, so
// opposite edges nearly match, while the centre keeps the original.
void ApplySymmetrie(unsigned short* A, unsigned short* B, const SeamlessProgress& progress)
{
    const std::array<unsigned, kSeamlessSide> w = SymmetrieWeights();
    for (int y = 0; y < Side; ++y) {
        const unsigned short* row = A + std::size_t(y) * Side * 3;
        unsigned short* out = B + std::size_t(y) * Side * 3;
        for (int x = 0; x < Side; ++x)
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = Blend(row[x * 3 + c], row[(Side - 1 - x) * 3 + c], w[std::size_t(x)]);
    }
    // Progress is reported only between the two passes.
    Report(progress, 0.6f);
    for (int y = 0; y < Side; ++y) {
        const unsigned short* row = B + std::size_t(y) * Side * 3;
        const unsigned short* mirror = B + std::size_t(Side - 1 - y) * Side * 3;
        unsigned short* out = A + std::size_t(y) * Side * 3;
        const unsigned wy = w[std::size_t(y)];
        for (int i = 0; i < Side * 3; ++i) out[i] = Blend(row[i], mirror[i], wy);
    }
}

// B receives A shifted by half. B's edges hold A's original interior, so B already wraps round
// without seams. Each pixel of A is then mixed with B: A is kept fully within half the half-side
// of the centre, its weight falls linearly to 0 at distance 1, and beyond that (the corners) B is
// taken alone. No progress is reported.
void ApplyRadial(unsigned short* A, unsigned short* B)
{
    ShiftHalf(A, B, true, true);
    const float pi = 3.14159265358979f;
    const float quarterPi = pi / 4.0f;
    for (int y = 0; y < Side; ++y) {
        const float a = float(Half - y);
        for (int x = 0; x < Side; ++x) {
            const float b = float(Half - x);
            const float d = std::sqrt(a * a + b * b) / float(Half);
            // atan2 of |a| and b lies in 0..pi, and folding it gives the angle from the horizontal
            // axis in 0..pi/2.
            float theta = std::atan2(std::fabs(a) / float(Half), b / float(Half));
            if (theta > pi / 2.0f) theta = pi - theta;
            const float q = std::fabs(quarterPi - theta) / quarterPi;   // 0 on the diagonals, 1 on the axes
            const float s = d < 0.5f ? 1.0f : (d <= 1.0f ? 2.0f * (1.0f - d) : 0.0f);
            // The exponent is 1.5 on the diagonals and 0.15 on the axes, so A reaches further out
            // along the axes. At d = 0.75 (s = 0.5), an axis pixel gets w = 0.9013 * 16384 = 14766
            // and a diagonal one gets 0.3536 * 16384 = 5792.
            const unsigned w = unsigned(std::pow(s, 1.5f - 1.35f * q) * float(One));
            const std::size_t i = (std::size_t(y) * Side + std::size_t(x)) * 3;
            for (int c = 0; c < 3; ++c) A[i + c] = Blend(A[i + c], B[i + c], w);
        }
    }
}

// Builds 2n stencils of radius E, where n = min(100, int(0.75 / E)). For each k, one stencil sits
// on the vertical centre line at (0.5 + o, t) and one on the horizontal centre line at (t, 0.5 -
// o). Take E = 0.0625: n = 12, c = 6, and t runs from 0.05 to 0.95 in steps of 0.9 / 11. The
// offset o changes sign with each k and peaks at k = 6 with 0.15 * E = 0.009375, so the stencils
// zig-zag across the seam.
SSeamStencils SeamStencils(float E)
{
    const int n = std::min(100, int(1.5f / E * 0.5f));
    SSeamStencils stencils;
    // An E of 0.75 or more gives n = 0 and an empty set.
    if (n <= 0) return stencils;
    const float c = float(n) * 0.5f;
    // With one stencil, step is 0 and its t is 0.8 * E.
    const float step = n > 1 ? (1.0f - 1.6f * E) / float(n - 1) : 0.0f;
    for (int k = 0; k < n; ++k) {
        const float w = 1.0f - std::fabs(c - float(k)) / c;
        const float s = k % 2 == 0 ? -1.0f : 1.0f;
        const float o = E * 0.15f * w * s;
        const float t = 0.8f * E + float(k) * step;
        stencils.dstx.insert(stencils.dstx.end(), {0.5f + o, t});
        stencils.dsty.insert(stencils.dsty.end(), {t, 0.5f - o});
    }
    // Every stencil gets radius E and a source of -1 until CoverStencils searches it.
    stencils.radius.assign(stencils.dstx.size(), E);
    stencils.srcx.assign(stencils.dstx.size(), -1.0f);
    stencils.srcy.assign(stencils.dstx.size(), -1.0f);
    return stencils;
}

namespace {

// Finds the source of every stencil (each search sees all targets, so no source lies on another target) and
// copies them all onto B. A search that fails leaves its source at -1, which the copy skips.
void CoverStencils(SSeamStencils& stencils, unsigned short* B, const SeamlessProgress& afterSearch)
{
    const int count = stencils.count();
    for (int j = 0; j < count; ++j) {
        // Stencil j is searched in B while all targets are known to the search.
        MP_StencilFindBestMatch(1.0f, count, j, stencils.dstx.data(), stencils.dsty.data(), stencils.radius.data(),
                                Side, Side, B, &stencils.srcx[std::size_t(j)], &stencils.srcy[std::size_t(j)]);
        if (afterSearch) afterSearch(float(j));
    }
    // Copies every found source onto its target in B, in place.
    MP_StencilApplyAll(count, stencils.dstx.data(), stencils.dsty.data(), stencils.radius.data(),
                       stencils.srcx.data(), stencils.srcy.data(), Side, Side, B, B);
}

}   // namespace

// Covers the two centre seams of the half-shifted picture with stencils of radius E, and then the
// two places where the seams reach the picture's edges. Each pass shifts A into B, copies stencils
// onto B and shifts back, so the result ends in A in its original position.
void ApplyStencilCopy(unsigned short* A, unsigned short* B, float E, const SeamlessProgress& progress)
{
    Report(progress, 0.5f);
    // The middle seams: after a half shift both picture edges run through the centre.
    ShiftHalf(A, B, true, true);
    SSeamStencils seams = SeamStencils(E);
    // The searches share the progress range from 0.5 to 0.78, for example 0.28 / 24 each for E =
    // 0.0625. max guards against an empty set.
    const float share = 0.28f / float(std::max(1, seams.count()));
    CoverStencils(seams, B, [&](float j) { Report(progress, 0.5f + (j + 1.0f) * share); });
    ShiftHalf(B, A, true, true);

    // Where the seams cross the picture's edges: one stencil on the middle of each shifted edge pair.
    const struct { bool horizontal, vertical; float progress; } edges[] = {{false, true, 0.79f}, {true, false, 0.8f}};
    for (const auto& edge : edges) {
        ShiftHalf(A, B, edge.horizontal, edge.vertical);
        // A single stencil at the centre of radius E, with no source yet.
        SSeamStencils middle{{0.5f}, {0.5f}, {E}, {-1.0f}, {-1.0f}};
        CoverStencils(middle, B, [&](float) { Report(progress, edge.progress); });
        ShiftHalf(B, A, edge.horizontal, edge.vertical);
    }
}

// pass 0 to 4 sets p[0][0] to 1.0, 0.8, 0.6, 0.4 and 0.2.
MP_Params BrightnessMatchingRecord(int pass)
{
    MP_Params params;
    // Every field that is not set below stays zero.
    std::memset(&params, 0, sizeof params);
    params.previewscalingfactor = 1.0f;
    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
    params.kernel_exponent = MP_UI_GetKernelExponent();
    params.loopstep = MP_UI_GetLoopstep();
    params.p[0][0] = 1.0f - float(pass) / 5.0f;   // smoothing: wide first, finer with each pass
    params.p[1][0] = 0.46f;
    const float curve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(std::begin(curve), std::end(curve), params.p[2]);
    params.p[3][0] = 0.0f;     // normal layer
    params.p[3][1] = 100.0f;   // at full opacity
    return params;
}

// Runs the soft-contrast operator five times on A in place. It stops at the first nonzero result
// and returns it, and returns 0 after all five passes.
int MatchBrightness(unsigned short* A)
{
    // Panorama mode makes the operator's neighbourhoods wrap round horizontally, as the tiles will.
    struct PanoramaRestore
    {
        // Takes the current mode before it is changed below, and the destructor puts it back on
        // every return path, including the early one.
        int mode = MP_UI_GetPanoramaMode();
        ~PanoramaRestore() { MP_UI_SetPanoramaMode(mode); }
    } restore;
    MP_UI_SetPanoramaMode(1);
    for (int pass = 0; pass < 5; ++pass) {
        MP_Params params = BrightnessMatchingRecord(pass);
        const int result = OpenCLManager::getInstance()->runKernel("MP_calcPixelSoftContrast", Side, Side, A, A, 6, 6,
                                                                   &params, -1, 0.0f, 0.0f, true, true);
        if (result != 0) {
            std::cout << " TextureCreate: brightness matching stopped, MP_calcPixelSoftContrast result " << result
                      << std::endl;
            return result;
        }
    }
    return 0;
}

// ---- The whole call --------------------------------------------------------------------------------------

namespace {

// The context under which the texts below are marked and translated; both must name the same
// context.
const char* const Context = "CExposureSeries";

QString Tr(const char* text) { return QCoreApplication::translate(Context, text); }

// The #STYLE_ tokens are placeholders that services.resolveStyleSheet turns into the current style
// when it is set. Without it, the sheet is used as written.
const char* const QuestionStyleSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:190px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: "
    "1px solid #STYLE_MAINCOLOR+3; }";

// A question box in untranslated form: its text (also the title), the parts of its informative text and its
// worded buttons before "Abbrechen".
struct SQuestion
{
    const char* text;
    std::vector<const char*> informative;
    std::vector<const char*> buttons;
};

// Buttons 0 to 3 become methods 3 to 0 in CreateSeamlessTexture, so this order must follow that
// mapping.
const SQuestion MethodBox{
    QT_TRANSLATE_NOOP("CExposureSeries", "Automatischer Kantenangleich"),
    {QT_TRANSLATE_NOOP("CExposureSeries", "Welches Verfahren zum automatischen Kantenangleich soll angewandt werden?"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich StencilCopy"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Radial"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Symmetrie"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Kantenngleich Kein")},
    {QT_TRANSLATE_NOOP("CExposureSeries", "StencilCopy"), QT_TRANSLATE_NOOP("CExposureSeries", "Radial"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Symmetrie"), QT_TRANSLATE_NOOP("CExposureSeries", "Kein Kantenangleich")}};

// Button k selects sizes[k] in CreateSeamlessTexture, so both lists must keep the same order.
const SQuestion StructureBox{
    QT_TRANSLATE_NOOP("CExposureSeries", "Strukturgröße"),
    {QT_TRANSLATE_NOOP("CExposureSeries", "Welche Art von Strukturen wollen Sie angleichen?"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Infotext sehr feine Strukturen"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Infotext feine Strukturen"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Infotext grobe Strukturen")},
    {QT_TRANSLATE_NOOP("CExposureSeries", "sehr feine Strukturen"),
     QT_TRANSLATE_NOOP("CExposureSeries", "feine Strukturen"),
     QT_TRANSLATE_NOOP("CExposureSeries", "grobe Strukturen")}};

// Button 0 means that brightness is matched.
const SQuestion BrightnessBox{
    QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeitsangleich"),
    {QT_TRANSLATE_NOOP("CExposureSeries", "Soll ein automatischer Helligkeitsangleich durchgeführt werden?"),
     QT_TRANSLATE_NOOP("CExposureSeries", "Infotext automatischer Helligkeitsangleich")},
    {QT_TRANSLATE_NOOP("CExposureSeries", "Helligkeit angleichen"),
     QT_TRANSLATE_NOOP("CExposureSeries", "nicht angleichen")}};

const char* const CancelText = QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen");

// Asks one question box; the index of the worded button pressed, -1 for "Abbrechen" or a box closed without
// a button.
int Ask(const SSeamlessTextureServices& services, const SQuestion& question)
{
    MessageBoxRequest request;
    request.parent = services.context.parent;
    request.icon = QMessageBox::Question;
    request.title = Tr(question.text);
    // The box shows its title again as its main text.
    request.text = request.title;
    // Each explanation is a paragraph of its own.
    QStringList informative;
    for (const char* part : question.informative) informative << Tr(part);
    request.informativeText = informative.join(QStringLiteral("\n\n"));
    const QString sheet = QString::fromLatin1(QuestionStyleSheet);
    request.styleSheet = services.resolveStyleSheet ? services.resolveStyleSheet(sheet) : sheet;
    for (const char* text : question.buttons) request.customButtons.append({Tr(text), QMessageBox::ActionRole, false});
    // "Abbrechen" comes last, so its index equals the number of worded buttons, and the range
    // check below turns it into -1.
    request.customButtons.append({Tr(CancelText), QMessageBox::RejectRole, true});
    const int index = MessageAnswerHook::customIndex(MessageAnswerHook::ask(request));
    return index >= 0 && index < int(question.buttons.size()) ? index : -1;
}

struct EngineFree
{
    // The pictures come from MP_Malloc, so they go back through MP_Free.
    void operator()(unsigned short* block) const { MP_Free(block); }
};
using Picture = std::unique_ptr<unsigned short[], EngineFree>;

struct FiUnload
{
    void operator()(FIBITMAP* bitmap) const
    {
        if (bitmap) FreeImage_Unload(bitmap);
    }
};
using FiBitmapPtr = std::unique_ptr<FIBITMAP, FiUnload>;

// The progress window's one step, closed when the call returns.
struct ProgressScope
{
    HDRProgressThread scope{1, 0};
    ProgressScope()
    {
        // Registers the single step and shows 0 before any work starts.
        HDRProgressThread::RegisterStep(CreateStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Textur erzeugen"));
        report(0.0f);
    }
    static void report(float value) { HDRProgressThread::SetStepProgress(CreateStep, value); }
};

// Writes each sample low byte first, so 0x1234 becomes 0x34, 0x12. kUserSlotFileBytes must be at
// least 2 * kSeamlessSamples.
QByteArray LittleEndianBytes(const unsigned short* picture)
{
    QByteArray bytes(qsizetype(kUserSlotFileBytes), Qt::Uninitialized);
    char* out = bytes.data();
    for (std::size_t i = 0; i < kSeamlessSamples; ++i) {
        out[2 * i] = char(picture[i] & 0xFF);
        out[2 * i + 1] = char(picture[i] >> 8);
    }
    return bytes;
}

}   // namespace

// Returns kSlotOutOfRange, MP_NOPATH or kSeamlessCancelled before any work is done. It returns
// NoMemory when a picture cannot be allocated, -1 when the image cannot be loaded, scaled,
// converted or written, and 0 on success. All questions come before any allocation, so a cancel
// costs nothing.
int CreateSeamlessTexture(const SSeamlessTextureServices& services, QString fileName, int slot)
{
    if (!IsUserTextureSlot(slot)) return kSlotOutOfRange;
    if (fileName.isEmpty() && services.openImageFileName) fileName = services.openImageFileName();
    if (fileName.isEmpty()) return MP_NOPATH;

    const int methodAnswer = Ask(services, MethodBox);
    if (methodAnswer < 0) return kSeamlessCancelled;
    // For example, "Radial" is button 1 and becomes method 2.
    const auto method = static_cast<ESeamlessMethod>(3 - methodAnswer);   // buttons run from 3 down to 0
    float structure = kStructureCoarse;
    if (method == ESeamlessMethod::StencilCopy) {
        const int sizeAnswer = Ask(services, StructureBox);
        if (sizeAnswer < 0) return kSeamlessCancelled;
        const float sizes[] = {kStructureVeryFine, kStructureFine, kStructureCoarse};
        // Ask returns only 0 to 2 or -1 here, and -1 has already returned.
        structure = sizes[sizeAnswer];
    }
    const int brightnessAnswer = Ask(services, BrightnessBox);
    if (brightnessAnswer < 0) return kSeamlessCancelled;
    const bool matchBrightness = brightnessAnswer == 0;

    const std::size_t bytes = kSeamlessSamples * sizeof(unsigned short);
    Picture A(static_cast<unsigned short*>(MP_Malloc(bytes)));
    Picture B(static_cast<unsigned short*>(MP_Malloc(bytes)));
    // Whichever picture was allocated is freed by its Picture.
    if (!A || !B) return NoMemory;

    // The progress window opens only after the questions and allocation, so the early returns
    // above show none.
    ProgressScope progress;
    FiBitmapPtr loaded(LoadImageToFiBitmap(fileName, nullptr));
    ProgressScope::report(0.25f);
    if (!loaded) {
        ProgressScope::report(1.0f);
        return -1;
    }
    // Scaled before any picture of the image's own size is made here, so a huge image costs only FreeImage's.
    FiBitmapPtr scaled(FreeImage_Rescale(loaded.get(), Side, Side, FILTER_CATMULLROM));
    ProgressScope::report(0.35f);
    if (!scaled || !CExposure::ConvertBitmapToBuffer(scaled.get(), A.get(), true)) {
        ProgressScope::report(1.0f);
        return -1;
    }
    ProgressScope::report(0.4f);

    // The operator's result is not checked here, and the texture is made from whatever A holds.
    if (matchBrightness) MatchBrightness(A.get());
    ProgressScope::report(0.45f);
    if (MP_UI_GetLogOutput()) std::cout << "TextureCreate Mode:" << int(method) << std::endl;

    // Every method leaves its finished picture in A.
    switch (method) {
    case ESeamlessMethod::StencilCopy: ApplyStencilCopy(A.get(), B.get(), structure, &ProgressScope::report); break;
    case ESeamlessMethod::Symmetrie: ApplySymmetrie(A.get(), B.get(), &ProgressScope::report); break;
    case ESeamlessMethod::Radial: ApplyRadial(A.get(), B.get()); break;
    case ESeamlessMethod::None: break;
    }

    // Through a temporary file: a failed write keeps the slot's old texture.
    const bool written = WriteTextureSlotFile(services.context, slot, LittleEndianBytes(A.get()));
    if (!written)
        std::cout << " TextureCreate: cannot write " << TextureSlotFilePath(services.context, slot).toStdString()
                  << std::endl;
    ProgressScope::report(0.8f);
    // All user slots are freed and reloaded so the engine sees the new file. This happens even
    // when writing failed, and then the old texture is loaded again.
    for (int k = 0; k < kUserTextureCount; ++k) MP_FreeTexture(unsigned(kUserTextureFirstSlot + k));
    ProgressScope::report(0.85f);
    LoadUserTextureSlots(services.context.folders);
    ProgressScope::report(0.99f);
    // Both bitmaps are released before the final report, which closes the step.
    scaled.reset();
    loaded.reset();
    ProgressScope::report(1.0f);
    return written ? 0 : -1;
}
