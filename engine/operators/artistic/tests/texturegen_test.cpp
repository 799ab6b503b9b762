// The texture generator: the writer's file format, and every texture the build wrote at its stored size.

#include "texture_drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TextureGenerator, WritesRawLittleEndianRowsTopDown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("probe.dat")).toStdString();
    // 2 x 2: row 0 then row 1, each sample low byte first.
    const texturegen::Pixels pixels = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C,
                                       0xA1A2, 0xB1B2, 0xC1C2, 0xD1D2, 0xE1E2, 0xF1F2};
    std::string error;
    ASSERT_TRUE(texturegen::writeTexture(path, pixels, 2, 2, &error)) << error;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 2 * 2 * 6);
    EXPECT_EQ(std::uint8_t(bytes[0]), 0x02);
    EXPECT_EQ(std::uint8_t(bytes[1]), 0x01);
    EXPECT_EQ(std::uint8_t(bytes[12]), 0xA2);   // first sample of row 1
    EXPECT_EQ(std::uint8_t(bytes[23]), 0xF1);

    EXPECT_FALSE(texturegen::writeTexture(path, pixels, 3, 2, &error));   // pixels of another size
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(texturegen::writeTexture(dir.filePath(QStringLiteral("missing/x.dat")).toStdString(), pixels, 2, 2,
                                          &error));
}

TEST(TextureGenerator, EveryListedTextureHasItsStoredSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const texturegen::TextureRecipe& recipe : texturegen::textureList()) {
        SCOPED_TRACE(recipe.fileName);
        ASSERT_GT(recipe.width, 0);
        ASSERT_GT(recipe.height, 0);
        const texturegen::Pixels pixels = texturegen::render(recipe);
        ASSERT_EQ(pixels.size(), std::size_t(recipe.width) * recipe.height * 3);
        EXPECT_EQ(texturegen::render(recipe), pixels) << "not deterministic";
        // What the build wrote beside the program (tests run in bin/).
        const QFileInfo staged(QDir(QStringLiteral("textures")).filePath(QString::fromLatin1(recipe.fileName)));
        ASSERT_TRUE(staged.exists());
        EXPECT_EQ(staged.size(), qint64(recipe.width) * recipe.height * 6);
    }
}

}   // namespace
