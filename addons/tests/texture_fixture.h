#pragma once

// Texture folders of their own per test, files to put in them, and a clean registry.

#include "texture_loader.h"

#include "engine/core/mp_state.h"
#include "engine/core/tests/engine_test_support.h"
#include "operator_families.h"

#include <FreeImage.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// Empties the registry and unmarks every slot, so each test starts as the engine does. The operator families
// register before the process's one engine start, so the operator checks find their drivers.
inline void ResetTextureRegistry()
{
    static const bool registered = [] {
        MP_AddOperatorFamilyRegistrars();
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
    MP_FreeAllTextures();
    for (unsigned slot = 0; slot < unsigned(MP_MAX_TEXTURES); ++slot) MP_UI_SetFlagTableEntry(slot, 0);
}

// Raw RGB48 little-endian bytes of width x height pixels of one colour.
inline QByteArray DatBytes(int width, int height, std::uint16_t r, std::uint16_t g, std::uint16_t b)
{
    QByteArray bytes;
    bytes.reserve(width * height * 6);
    for (int i = 0; i < width * height; ++i)
        for (std::uint16_t v : {r, g, b}) {
            bytes.append(char(v & 0xFF));
            bytes.append(char(v >> 8));
        }
    return bytes;
}

class TextureFolderSet
{
public:
    TextureFolderSet()
    {
        for (const char* sub : {"addon", "data", "program"}) QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        m_folders = {m_dir.path() + QStringLiteral("/addon/"), m_dir.path() + QStringLiteral("/data/"),
                     m_dir.path() + QStringLiteral("/program/")};
    }
    const TextureFolders& folders() const { return m_folders; }
    const QString& addon() const { return m_folders.addon; }
    const QString& data() const { return m_folders.data; }
    const QString& program() const { return m_folders.program; }

    static QString write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    // An 8-bit RGB picture file of one colour (fif FIF_TIFF or FIF_JPEG).
    static QString writeImage(const QString& path, FREE_IMAGE_FORMAT fif, int width, int height, int r, int g, int b)
    {
        FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
        RGBQUAD colour{};
        colour.rgbRed = BYTE(r);
        colour.rgbGreen = BYTE(g);
        colour.rgbBlue = BYTE(b);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) FreeImage_SetPixelColor(bitmap, unsigned(x), unsigned(y), &colour);
        FreeImage_Save(fif, bitmap, QFile::encodeName(path).constData(), fif == FIF_JPEG ? JPEG_QUALITYSUPERB : 0);
        FreeImage_Unload(bitmap);
        return path;
    }

private:
    QTemporaryDir m_dir;
    TextureFolders m_folders;
};

// Sample c (0..2) of pixel i of an RGB48 slot.
inline std::uint16_t Sample48(unsigned slot, int i, int c)
{
    return static_cast<const std::uint16_t*>(MP_GetTextureData(slot))[i * 3 + c];
}
