// An image file as the program loads it: format detection (content first, then the name), the load, turned
// upright by its orientation, rescaled, converted into an exposure with the load-time adjustments, and its
// metadata read. The first byte chooses the file name's extension among those the program opens; files whose
// header declares more than 4 megapixels are passed over before their pixels are decoded.

#include "fuzz_environment.h"
#include "image_steps.h"
#include "target_registry.h"

#include "image_input.h"
#include "message_interpreter.h"

namespace {

constexpr unsigned kMaxPixels = 4u << 20;

// The header's size where the format can be read without its pixels; otherwise the input's size bounds it.
bool DeclaresTooMuch(FREE_IMAGE_FORMAT fif, const QString& path)
{
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsNoPixels(fif)) return false;
    FIBITMAP* header = FreeImage_LoadQString(fif, path, FIF_LOAD_NOPIXELS);
    if (!header) return false;
    const bool tooMuch = std::uint64_t(FreeImage_GetWidth(header)) * FreeImage_GetHeight(header) > kMaxPixels;
    FreeImage_Unload(header);
    return tooMuch;
}

}  // namespace

void FuzzInit_image_file()
{
    FuzzEnsureEngine();
}

int FuzzTarget_image_file(const uint8_t* data, size_t size)
{
    if (size < 1) return -1;
    const QStringList& extensions = CMessageInterpreter::extensionTable();
    const QString name = QStringLiteral("image") + extensions.at(data[0] % extensions.size());
    FuzzInputFolder in;
    const QString path = in.write(name, data + 1, size - 1);
    const FREE_IMAGE_FORMAT fif = DetectImageFormat(path);
    if (DeclaresTooMuch(fif, path)) return -1;
    float previewLuminance = -1.0f;
    const RawLoadOptions options = FuzzLoadOptions();
    FIBITMAP* bitmap = LoadImageToFiBitmap(path, &previewLuminance, options);
    FuzzPrepareExposure(bitmap, path, previewLuminance, true, options);
    return 0;
}
