// The system texture set the build draws into bin/textures (tests run in bin/): exactly the files the loader
// asks for, at their declared sizes, each holding what the operator that reads it relies on.
#include "system_texture_list.h"
#include "texture_drawing.h"
#include "texture_fixture.h"
#include "texture_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

// A width x height picture of 16-bit samples, three interleaved channels per pixel; at reads
// sample (y * width + x) * 3 + c, so at(1, 0, 2) on a 4-pixel-wide picture is sample 5.
struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint16_t> samples;
    int at(int x, int y, int c) const { return samples[(std::size_t(y) * width + x) * 3 + c]; }
};

// Resolved against the process's current directory, not against the source tree.
QString StagedPath(const std::string& name) { return QDir::current().filePath(QStringLiteral("textures/") + QString::fromStdString(name)); }

// Yields empty samples when the file cannot be opened or is not exactly width * height * 6 bytes
// (three channels of two bytes), which is why callers assert the samples are present before
// indexing.
Picture ReadStaged(const std::string& name, int width, int height)
{
    Picture p;
    p.width = width;
    p.height = height;
    QFile file(StagedPath(name));
    if (!file.open(QIODevice::ReadOnly)) return p;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != qint64(width) * height * 6) return p;
    p.samples.resize(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < p.samples.size(); ++i)
        p.samples[i] = std::uint16_t(std::uint8_t(bytes[qsizetype(2 * i)]) | (std::uint8_t(bytes[qsizetype(2 * i + 1)]) << 8));
    return p;
}

// Maps each file name the loader asks for with no add-ons ({}) to its declared width and height; a
// name requested twice counts once.
std::map<std::string, std::pair<int, int>> SystemFiles()
{
    std::map<std::string, std::pair<int, int>> files;
    for (const TextureLoadRequest& r : ExpandSystemTextureList({})) files[r.fileName] = {r.width, r.height};
    return files;
}

// The 64-bit FNV-1a hash: xor each byte into the state, then multiply by the FNV prime.
std::uint64_t Fnv1a(const QByteArray& bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= std::uint8_t(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

struct Stats
{
    double mean = 0, deviation = 0;
};
// Mean and population standard deviation (dividing by the pixel count, not one less) of channel c,
// in two passes over the picture.
Stats ChannelStats(const Picture& p, int c)
{
    Stats s;
    const double n = double(p.width) * p.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) s.mean += p.at(x, y, c);
    s.mean /= n;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) s.deviation += (p.at(x, y, c) - s.mean) * (p.at(x, y, c) - s.mean);
    s.deviation = std::sqrt(s.deviation / n);
    return s;
}

// Mean step of the green channel between neighbours inside the picture, and across its wrapped edges.
std::pair<double, double> GreenSteps(const Picture& p)
{
    // inside averages over the (width - 1) * height horizontal neighbour pairs; across over one
    // right-to-left wrap per row and one bottom-to-top wrap per column, width + height pairs in
    // all: 999,000 and 2,000 for a 1000 x 1000 picture.
    double inside = 0, across = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x + 1 < p.width; ++x) inside += std::abs(p.at(x + 1, y, 1) - p.at(x, y, 1));
        across += std::abs(p.at(0, y, 1) - p.at(p.width - 1, y, 1));
    }
    for (int x = 0; x < p.width; ++x) across += std::abs(p.at(x, 0, 1) - p.at(x, p.height - 1, 1));
    return {inside / (double(p.width - 1) * p.height), across / double(p.width + p.height)};
}

}  // namespace

TEST(GeneratedTextures, TheGeneratorDrawsExactlyTheSystemFilesAtTheirSizes)
{
    const auto wanted = SystemFiles();
    // The system list must name 256 distinct files.
    ASSERT_EQ(wanted.size(), 256u);
    std::map<std::string, std::pair<int, int>> drawn;
    for (const texturegen::TextureRecipe& r : texturegen::textureList())
        EXPECT_TRUE(drawn.emplace(r.fileName, std::make_pair(r.width, r.height)).second) << r.fileName << " twice";
    // Equal maps mean the same names at the same sizes: nothing missing, nothing extra.
    EXPECT_EQ(drawn, wanted);
    for (const auto& [name, size] : wanted) {
        SCOPED_TRACE(name);
        const QFileInfo staged(StagedPath(name));
        ASSERT_TRUE(staged.isFile());
        // Six bytes per pixel: three channels of 16 bits.
        EXPECT_EQ(staged.size(), qint64(size.first) * size.second * 6);
    }
}

TEST(GeneratedTextures, TheFirstPicturesKeepTheirBytes)
{
    // Operator tests and the reference program were written against these bytes.
    const std::map<std::string, std::uint64_t> pinned = {
        {"2d_bubble1.dat", 0xd377205616cdcf4cull}, {"2d_bubble2.dat", 0xf83fd4d68adfb0eaull},
        {"2d_bubble3.dat", 0x41ac2d4b993695bcull}, {"2d_bubble4.dat", 0x354135123c279a95ull},
        {"2d_bubble5.dat", 0x6017dc4c2e402390ull}, {"2d_bubble6.dat", 0xf16b2ab0f847826dull},
        {"2d_cubes.dat", 0x322b3e58e6187addull},   {"2d_structure.dat", 0xc8292fe88d243b8full},
        {"2d_theme01.dat", 0xceb5ca185dcbda37ull}, {"2d_theme02.dat", 0x232bb59574c28287ull},
        {"2d_theme03.dat", 0x59d9726be541eb38ull}, {"2d_theme04.dat", 0x873431bbae3e9117ull},
    };
    for (const auto& [name, hash] : pinned) {
        SCOPED_TRACE(name);
        QFile file(StagedPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Any change to how these files are drawn, even a single byte, changes the hash.
        EXPECT_EQ(Fnv1a(file.readAll()), hash);
    }
}

TEST(GeneratedTextures, TheRealListFillsEverySystemSlotAtItsStoredForm)
{
    // The registry is global; it is emptied here and again at the end so slots from other tests
    // neither show up here nor linger afterwards.
    ResetTextureRegistry();
    TextureFolderSet empty;
    // Add-on and data folders come from a fresh folder set, so the files are expected from the
    // staged textures folder.
    const TextureFolders folders{empty.addon(), empty.data(), QDir::currentPath() + QStringLiteral("/textures/")};
    const std::vector<TextureLoadRequest> requests = ExpandSystemTextureList({});
    // As the operator list's sliders would: every listed slot wanted.
    for (const TextureLoadRequest& r : requests) MP_UI_SetFlagTableEntry(unsigned(r.slot), 1);
    LoadSystemTextureSet({}, folders);
    for (const TextureLoadRequest& r : requests) {
        SCOPED_TRACE(r.fileName);
        const unsigned slot = unsigned(r.slot);
        ASSERT_NE(MP_GetTextureData(slot), nullptr);
        // Halved requests store half the declared width and height; eight-bit requests keep 3
        // bytes per pixel instead of 6.
        EXPECT_EQ(MP_GetTextureWidth(slot), r.halve ? r.width / 2 : r.width);
        EXPECT_EQ(MP_GetTextureHeight(slot), r.halve ? r.height / 2 : r.height);
        EXPECT_EQ(MP_GetTextureBytesPerPixel(slot), r.eightBit ? 3 : 6);
        // The registry records the display mode the request asked for.
        EXPECT_EQ(MP_TextureRegistry[slot].kind, r.displayMode);
        // Not a black slot: the file was found.
        const auto* bytes = static_cast<const unsigned char*>(MP_GetTextureData(slot));
        const std::size_t size = std::size_t(MP_GetTextureWidth(slot)) * MP_GetTextureHeight(slot) * MP_GetTextureBytesPerPixel(slot);
        // At least one nonzero byte.
        EXPECT_NE(std::count(bytes, bytes + size, 0), std::ptrdiff_t(size));
    }
    // The moon after halving and narrowing; the system set's memory without the user slots.
    EXPECT_EQ(MP_GetTextureWidth(1), 500);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(1), 3);
    ResetTextureRegistry();
}

TEST(GeneratedTextures, EachFamilyHoldsWhatItsOperatorReads)
{
    const auto files = SystemFiles();
    // Collects every system file whose name starts with prefix (rfind at position 0), read at its
    // declared size, and flags a prefix that matches nothing.
    const auto family = [&](const std::string& prefix) {
        std::vector<std::pair<std::string, Picture>> pictures;
        for (const auto& [name, size] : files)
            if (name.rfind(prefix, 0) == 0) pictures.emplace_back(name, ReadStaged(name, size.first, size.second));
        EXPECT_FALSE(pictures.empty()) << prefix;
        return pictures;
    };

    // The moon: a bright disc on black.
    for (const auto& [name, p] : family("nat_moon")) {
        ASSERT_FALSE(p.samples.empty());
        // The sample points assume a 1000 x 1000 moon picture; samples are unsigned, so a zero sum
        // per channel means each of the three pixels is black in that channel.
        EXPECT_GT(p.at(500, 500, 1), 30000);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p.at(0, 0, c) + p.at(999, 999, c) + p.at(20, 980, c), 0);
    }
    // The snow atlas: 8 x 10 shape tiles and 10 mask tiles in green, each drawn and zero at its border.
    for (const auto& [name, p] : family("nat_snow")) {
        ASSERT_FALSE(p.samples.empty());
        // Nine columns of 64-pixel tiles across ten rows, the shape tiles plus the mask column;
        // each tile needs more than 8 drawn green samples and nothing on its 252 edge pixels.
        for (int ty = 0; ty < 10; ++ty)
            for (int tx = 0; tx < 9; ++tx) {
                SCOPED_TRACE("tile " + std::to_string(tx) + ", " + std::to_string(ty));
                int drawn = 0, border = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const int g = p.at(tx * 64 + x, ty * 64 + y, 1);
                        drawn += g > 0;
                        if (x == 0 || y == 0 || x == 63 || y == 63) border += g;
                    }
                EXPECT_GT(drawn, 8);
                EXPECT_EQ(border, 0);
            }
    }
    // Brush tips: the green high byte is the coverage, inside the tip but not in the corners.
    for (const char* prefix : {"2d_pbrush", "2d_Aquarell"})
        for (const auto& [name, p] : family(prefix)) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(p.samples.empty());
            // Shifting by 8 keeps the high byte: at least 4 at the centre, below 4 at each corner;
            // corner % 2 picks the right column and corner / 2 the bottom row, so corner 3 is
            // (width - 1, height - 1).
            EXPECT_GE(p.at(p.width / 2, p.height / 2, 1) >> 8, 4);
            for (int corner : {0, 1, 2, 3})
                EXPECT_LT(p.at(corner % 2 ? p.width - 1 : 0, corner / 2 ? p.height - 1 : 0, 1) >> 8, 4);
        }
    // Grain and clouds that repeat: green varies, and it runs on across the wrapped edges.
    for (const char* prefix : {"2d_chalk", "nat_fog", "2d_Fabric", "2d_linen", "2d_crack", "2d_paper"})
        for (const auto& [name, p] : family(prefix)) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(p.samples.empty());
            // A deviation above 1500 out of 65535 shows grain; the wrap step may be at most three
            // times the inner step plus 200, so a visible seam where copies meet fails.
            EXPECT_GT(ChannelStats(p, 1).deviation, 1500.0);
            const auto [inside, across] = GreenSteps(p);
            EXPECT_LT(across, 3.0 * inside + 200.0);
        }
    // Structure reliefs around mid-grey.
    for (const char* prefix : {"2d_paper", "2d_Fabric", "2d_linen", "2d_crack"})
        for (const auto& [name, p] : family(prefix)) {
            SCOPED_TRACE(name);
            // 32768 is the middle of the 16-bit range; reliefs may stray 10000 either side.
            EXPECT_NEAR(ChannelStats(p, 1).mean, 32768.0, 10000.0);
        }
    // Normal pictures: flat is mid-grey, the relief tilts red and blue.
    for (const char* prefix : {"2d_puzzle", "2d_metal", "2d_wave"})
        for (const auto& [name, p] : family(prefix)) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(p.samples.empty());
            // Red and blue carry the tilt: each must average near mid-grey and still vary.
            for (int c : {0, 2}) {
                const Stats s = ChannelStats(p, c);
                EXPECT_NEAR(s.mean, 32768.0, 2000.0);
                EXPECT_GT(s.deviation, 300.0);
            }
        }
    // Light pictures: mostly dark, with light shapes.
    for (const char* prefix : {"li_glow", "li_border", "li_spot", "li_firework", "li_lierr", "li_bokeh"})
        for (const auto& [name, p] : family(prefix)) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(p.samples.empty());
            int dark = 0, brightest = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    // Dark means green below 4096; more than a quarter of the pixels must be dark
                    // and at least one must pass 25000.
                    dark += p.at(x, y, 1) < 4096;
                    brightest = std::max(brightest, p.at(x, y, 1));
                }
            EXPECT_GT(dark, p.width * p.height / 4);
            EXPECT_GT(brightest, 25000);
        }
    // The light border is brightest along the border, dark in the middle.
    for (const auto& [name, p] : family("li_border")) {
        SCOPED_TRACE(name);
        // The points assume a 1000 x 1000 picture: the centre dark, and at least one edge midpoint
        // bright.
        EXPECT_LT(p.at(500, 500, 1), 2000);
        EXPECT_GT(std::max({p.at(0, 500, 1), p.at(500, 0, 1), p.at(999, 500, 1), p.at(500, 999, 1)}), 20000);
    }
    // Grain: fine noise around mid-grey.
    for (const auto& [name, p] : family("gr_grain")) {
        SCOPED_TRACE(name);
        const Stats s = ChannelStats(p, 1);
        EXPECT_NEAR(s.mean, 32768.0, 1500.0);
        EXPECT_GT(s.deviation, 1000.0);
        // The first value of GreenSteps is the mean step between horizontal neighbours; above 800
        // means the noise changes from pixel to pixel rather than in broad blotches.
        EXPECT_GT(GreenSteps(p).first, 800.0);
    }
}
