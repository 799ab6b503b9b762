/*
 * Grows the user texture set on the 8 x 8 grid and exports one user slot as an image.
 * CreateTextures first records which slot files exist. Those slots and the four corners become
 * anchors, and their pictures are read once. Each empty slot is then filled with a mean weighted
 * by (1 - distance) raised to a per-cell exponent. The results are written to the slot files, and
 * the user slots of the registry are freed and loaded again. SaveTextureImage works only on the
 * registry copy of a slot, never on its file.
 */
#include "texture_generation.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "engine/core/mp_math.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "project/dialog_memory.h"
#include "project/result_writer.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Cell i sits at column i % 8 and row i / 8, so cell 63 is the far corner from cell 0.
constexpr int GridSide = 8;
constexpr int GenerateStep = 1;
// One slot picture holds 1024 x 1024 pixels x 3 channels = 3,145,728 samples, half the byte size
// of a slot file.
constexpr std::size_t Samples = std::size_t(kUserTextureSide) * kUserTextureSide * 3;
const char* const DialogPathKey = "lastDialogPath";

// Cells 0, 7, 56 and 63 are the corners; they count as anchors even without a file.
bool IsCorner(int i) { return i == 0 || i == GridSide - 1 || i == GridSide * (GridSide - 1) || i == GridSide * GridSide - 1; }

// The 8-bit picture of a slot file (the high byte of each 16-bit value); empty when the file is missing or
// not a full slot file, which then counts as black.
std::vector<std::uint8_t> ReadAnchor(const UserTextureContext& context, int cell)
{
    QFile file(TextureSlotFilePath(context, kUserTextureFirstSlot + cell));
    // The size is taken from the path before opening, and a missing file reports size 0, so it is
    // refused here as well.
    if (file.size() != kUserSlotFileBytes || !file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kUserSlotFileBytes);
    if (bytes.size() != kUserSlotFileBytes) return {};
    std::vector<std::uint8_t> picture(Samples);
    const char* raw = bytes.constData();
    // Byte 2k + 1 is the high byte of the little-endian 16-bit sample k, so the value 0xAB12 gives
    // 0xAB.
    for (std::size_t k = 0; k < Samples; ++k) picture[k] = std::uint8_t(raw[2 * k + 1]);
    return picture;
}

}   // namespace

float TextureCellDistance(int i, int j)
{
    // Cells 0 and 9 are one column and one row apart, giving sqrt(2) / 7 = 0.202; cells 0 and 63
    // give sqrt(98) / 7 = 1.414, which is clamped to 1.
    const float dx = float(i % GridSide - j % GridSide);
    const float dy = float(i / GridSide - j / GridSide);
    return MP_fclamp(std::sqrt(dx * dx + dy * dy) / float(GridSide - 1), 0.0f, 1.0f);
}

float TextureBlendExponent(int i, const std::vector<int>& anchors)
{
    // m starts at 1 and can only shrink. With only the four corners as anchors, every pair is at
    // least 7 cells apart, so m stays 1 and the exponent is 7 (1 - 1) + 1 = 1.
    float m = 1.0f;
    for (int a : anchors)
        for (int b : anchors)
            if (a != b) m = std::min(m, TextureCellDistance(a, b));
    float dmin = std::numeric_limits<float>::max();
    // Skipping i makes dmin the distance to the nearest other anchor; this matters for an empty
    // corner, which is an anchor on its own cell.
    for (int j : anchors)
        if (j != i) dmin = std::min(dmin, TextureCellDistance(i, j));
    // With two adjacent anchors, m = 1/7; for a cell next to one of them, dmin = 1/7. Then
    // (6/7)(1/7) + 1/49 = 1/7, so P = 7 (6/7) + 1 = 7, a steeper falloff than the corners-only P =
    // 1.
    return float(GridSide - 1) * (1.0f - ((1.0f - m) * dmin + m * m)) + 1.0f;
}

void CreateTextures(const UserTextureContext& context)
{
    std::vector<float> colourSums;
    QByteArray result;
    try {
        // A bad_alloc from either resize ends the call before any file, registry slot or progress
        // window changes; both buffers are then reused for every generated slot.
        colourSums.resize(Samples);
        result.resize(kUserSlotFileBytes);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Taken once: a cell generated in this pass is no anchor for a later one.
    bool present[kUserTextureCount];
    std::vector<int> anchors;
    for (int i = 0; i < kUserTextureCount; ++i) {
        present[i] = TextureSlotFileExists(context, kUserTextureFirstSlot + i);
        if (present[i] || IsCorner(i)) anchors.push_back(i);
    }

    HDRProgressThread scope(1, 0);
    HDRProgressThread::RegisterStep(GenerateStep, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Texturen erzeugen"));
    HDRProgressThread::SetStepProgress(GenerateStep, 0.0f);

    std::vector<std::vector<std::uint8_t>> pictures(kUserTextureCount);
    bool anchorsRead = false;
    for (int i = 0; i < kUserTextureCount; ++i) {
        if (!present[i]) {
            // The anchor pictures are read only when the first empty slot is reached, so a
            // complete set reads no files.
            if (!anchorsRead) {
                for (int j : anchors)
                    if (present[j]) pictures[j] = ReadAnchor(context, j);
                anchorsRead = true;
            }
            const float exponent = TextureBlendExponent(i, anchors);
            std::fill(colourSums.begin(), colourSums.end(), 0.0f);
            float weightSum = 0.0f;
            for (int j : anchors) {
                // An anchor at distance 1 gets weight 0. An empty corner that is being filled is
                // at distance 0 from itself, so it adds weight 1 as black.
                const float weight = std::pow(1.0f - TextureCellDistance(i, j), exponent);
                weightSum += weight;
                const std::vector<std::uint8_t>& picture = pictures[j];
                if (picture.empty()) continue;   // black: adds weight only
                // Dividing by 255 keeps each colour sum on 0..1 per unit of weight.
                const float scale = weight / 255.0f;
                for (std::size_t k = 0; k < Samples; ++k) colourSums[k] += scale * float(picture[k]);
            }
            char* out = result.data();
            for (std::size_t k = 0; k < Samples; ++k) {
                // One anchor of value 255 and weight w gives 65535 * w / w = 65535; adding a black
                // anchor of equal weight gives 32767. The low byte is written first, as in the
                // slot file.
                const float value = weightSum > 0.0f ? 65535.0f * colourSums[k] / weightSum : 0.0f;
                const auto v = std::uint16_t(std::clamp(value, 0.0f, 65535.0f));
                out[2 * k] = char(v & 0xFF);
                out[2 * k + 1] = char(v >> 8);
            }
            // A slot whose file cannot be written is left out; the pass goes on.
            WriteTextureSlotFile(context, kUserTextureFirstSlot + i, result);
        }
        // Progress runs up to 0.8 across the 64 cells, reaches 0.9 once the registry slots are
        // emptied, and 1.0 after the reload.
        HDRProgressThread::SetStepProgress(GenerateStep, float(i + 1) / float(kUserTextureCount) * 0.8f);
    }
    // The registry copies are dropped before LoadUserTextureSlots reads the newly written files
    // into the user slots.
    for (int k = 0; k < kUserTextureCount; ++k) MP_FreeTexture(kUserTextureFirstSlot + k);
    HDRProgressThread::SetStepProgress(GenerateStep, 0.9f);
    LoadUserTextureSlots(context.folders);
    HDRProgressThread::SetStepProgress(GenerateStep, 1.0f);
}

int SaveTextureImage(const UserTextureContext& context, QString fileName, int slot)
{
    // The slot is checked first, then the name, then the registry contents.
    if (!IsUserTextureSlot(slot)) return kSlotOutOfRange;
    if (fileName.isEmpty()) {
        const OptionsWindowServices* options = OptionsWindowServices::instance();
        QString start = options ? options->GetFolderSetting3() : QString();
        if (start.isEmpty()) start = GetLastDialogPath(QString::fromLatin1(DialogPathKey));
        FileDialogRequest request;
        request.kind = FileDialogRequest::SaveFileName;
        request.parent = context.parent;
        request.caption = QCoreApplication::translate("HDRMainWindow", "Textur als Bilddatei speichern");
        // The proposed name is Texture_NNN with NNN = slot - 800; slot 805 gives Texture_005 in
        // the start folder.
        request.startPath = start + QLatin1Char('/') + QString::asprintf("Texture_%03d", slot - kUserTextureFirstSlot);
        request.filter = QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
        request.selectedFilter = QStringLiteral("Jpeg 8-Bit (*.jpg)");
        const QStringList answer = MessageAnswerHook::askFiles(request);
        if (!answer.isEmpty()) fileName = answer.first();
        // Only a chosen name updates the remembered dialog folder.
        if (!fileName.isEmpty()) SaveLastDialogPath(fileName, QString::fromLatin1(DialogPathKey), true);
    }
    if (fileName.isEmpty()) return MP_NOPATH;

    const int width = MP_GetTextureWidth(unsigned(slot));
    const int height = MP_GetTextureHeight(unsigned(slot));
    const auto* pixels = static_cast<const std::uint8_t*>(MP_GetTextureData(unsigned(slot)));
    const int bytesPerPixel = MP_GetTextureBytesPerPixel(unsigned(slot));
    // An empty slot, or one held in another format, returns 0 without writing anything.
    if (width <= 0 || height <= 0 || !pixels || (bytesPerPixel != 3 && bytesPerPixel != 6)) return 0;
    const std::size_t samples = std::size_t(width) * std::size_t(height) * 3;
    std::vector<unsigned short> image(samples);
    if (bytesPerPixel == 3) {
        // Widening is a shift, so 255 becomes 65280 and 1 becomes 256.
        for (std::size_t k = 0; k < samples; ++k) image[k] = static_cast<unsigned short>(pixels[k] << 8);
    } else {
        // A slot held at 16 bits goes out as it is.
        const auto* wide = reinterpret_cast<const unsigned short*>(pixels);
        std::copy(wide, wide + samples, image.begin());
    }
    // The writer's outcome is not checked; the call returns 0 once the image has been handed over.
    CResultWriter::writeResultImage(fileName, image.data(), 100, false, nullptr, width, height, QString(), nullptr);
    return 0;
}
