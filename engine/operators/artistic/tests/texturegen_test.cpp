// The texture generator: the writer's file format, and every texture the build wrote at its stored size.

#include "texture_drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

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
    // Each picture is drawn once here and compared with the bytes the build staged beside the program
    // (tests run in bin/): another process drew those on other threads, so equal bytes show the drawing is
    // deterministic. The pictures are drawn on several threads to keep the check short.
    const std::vector<texturegen::TextureRecipe>& list = texturegen::textureList();
    struct Outcome {
        std::size_t samples = 0;
        bool staged = false;
        qint64 stagedSize = -1;
        bool sameBytes = false;
    };
    std::vector<Outcome> outcomes(list.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < list.size(); k = next++) {
            const texturegen::TextureRecipe& recipe = list[k];
            if (recipe.width <= 0 || recipe.height <= 0) continue;
            const texturegen::Pixels pixels = texturegen::render(recipe);
            Outcome& o = outcomes[k];
            o.samples = pixels.size();
            QFile staged(QDir(QStringLiteral("textures")).filePath(QString::fromLatin1(recipe.fileName)));
            o.staged = staged.open(QIODevice::ReadOnly);
            if (!o.staged) continue;
            const QByteArray bytes = staged.readAll();
            o.stagedSize = bytes.size();
            if (bytes.size() != qint64(pixels.size()) * 2) continue;
            o.sameBytes = true;
            for (std::size_t i = 0; i < pixels.size() && o.sameBytes; ++i)
                o.sameBytes = std::uint8_t(bytes[qsizetype(2 * i)]) == (pixels[i] & 0xFF) &&
                              std::uint8_t(bytes[qsizetype(2 * i + 1)]) == (pixels[i] >> 8);
        }
    };
    std::vector<std::thread> workers;
    const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    for (std::size_t k = 0; k < list.size(); ++k) {
        const texturegen::TextureRecipe& recipe = list[k];
        SCOPED_TRACE(recipe.fileName);
        ASSERT_GT(recipe.width, 0);
        ASSERT_GT(recipe.height, 0);
        EXPECT_EQ(outcomes[k].samples, std::size_t(recipe.width) * recipe.height * 3);
        ASSERT_TRUE(outcomes[k].staged);
        EXPECT_EQ(outcomes[k].stagedSize, qint64(recipe.width) * recipe.height * 6);
        EXPECT_TRUE(outcomes[k].sameBytes) << "not deterministic";
    }
}

}   // namespace
