/*
 * Tests the pixel converters between host buffers and exchange-file samples: the factory's twelve
 * type and direction pairs, 16-bit scaling and byte order, grey means, floats, argument faults,
 * and that converting allocates nothing. A replaced global operator new counts allocations. Ready
 * builds and initialises a converter, Piece runs one SetSrcData, Convert and GetDstData cycle and
 * copies the destination bytes, and As reads those bytes back as samples. Direction 0 goes from
 * host to file and direction 1 from file to host.
 */
#include "convert_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// Counts every allocation of the test program, so a test can show that converting allocates nothing.
namespace {
// Counts allocations across the whole program; a test compares readings taken before and after a
// loop.
std::atomic<long> g_allocations {0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    // A zero-size request still gets a distinct block, because operator new must not return null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both the plain and the sized delete are replaced, so every block from the counting new goes back
// to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Returns the code of a thrown EError, or 0 when the call returns normally; other exceptions pass
// through.
int16_t ThrownCode(const auto& call)
{
    try {
        call();
    } catch (const EError& e) {
        return e.Code();
    }
    return 0;
}

std::unique_ptr<IConvertBuffer> Ready(EImageType host, int direction)
{
    // EXPECT instead of ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; callers assert on a null result.
    std::unique_ptr<IConvertBuffer> converter(MakeConverter(host, direction));
    EXPECT_NE(converter, nullptr);
    if (converter) {
        EXPECT_TRUE(converter->Init());
    }
    return converter;
}

// Runs one piece through the converter and returns its destination bytes.
template <typename Src>
std::vector<unsigned char> Piece(IConvertBuffer& converter, const std::vector<Src>& samples)
{
    // Pixels are the sample count over the source channels, so the samples must form whole pixels;
    // for example 3 RGB samples give 1 pixel.
    const uint32_t pixels = uint32_t(samples.size()) / converter.GetSrcChannels();
    EXPECT_TRUE(converter.SetSrcData(samples.data(), uint32_t(samples.size() * sizeof(Src)), pixels));
    EXPECT_TRUE(converter.Convert(pixels));
    const void* data = nullptr;
    uint32_t bytes = 0;
    EXPECT_TRUE(converter.GetDstData(&data, &bytes, pixels));
    const auto* begin = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(begin, begin + bytes);
}

template <typename T>
std::vector<T> As(const std::vector<unsigned char>& bytes)
{
    // Trailing bytes that do not fill a T are dropped; memcpy avoids casting the byte buffer.
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}

TEST(PluginConverter, FactoryMakesTheSixInstances)
{
    struct Case {
        EImageType host;
        int direction;
        uint32_t srcChannels, dstChannels, srcPixelBytes, dstPixelBytes;
    };
    // Each row gives the host type and direction, then the source and destination channels and the
    // bytes per pixel. The file side always holds three channels of 16-bit or float samples, so an
    // 8-bit grey host pixel of 1 byte becomes 6 file bytes.
    const Case cases[] = {
        {kImageRgb8, 0, 3, 3, 3, 6},    {kImageRgb8, 1, 3, 3, 6, 3},    {kImageRgb16, 0, 3, 3, 6, 6},
        {kImageRgb16, 1, 3, 3, 6, 6},   {kImageRgb32, 0, 3, 3, 12, 12}, {kImageRgb32, 1, 3, 3, 12, 12},
        {kImageGrey8, 0, 1, 3, 1, 6},   {kImageGrey8, 1, 3, 1, 6, 1},   {kImageGrey16, 0, 1, 3, 2, 6},
        {kImageGrey16, 1, 3, 1, 6, 2},  {kImageGrey32, 0, 1, 3, 4, 12}, {kImageGrey32, 1, 3, 1, 12, 4},
    };
    for (const Case& c : cases) {
        const auto converter = Ready(c.host, c.direction);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->GetPixelsPerPiece(), 1000u);
        EXPECT_EQ(converter->GetSrcChannels(), c.srcChannels);
        EXPECT_EQ(converter->GetDstChannels(), c.dstChannels);
        EXPECT_EQ(converter->GetSrcPixelBytes(), c.srcPixelBytes);
        EXPECT_EQ(converter->GetDstPixelBytes(), c.dstPixelBytes);
        // Buffers hold one piece of 1000 pixels, for example 1000 * 12 = 12000 bytes for float
        // RGB.
        EXPECT_EQ(converter->GetSrcBufferSize(), 1000 * c.srcPixelBytes);
        EXPECT_EQ(converter->GetDstBufferSize(), 1000 * c.dstPixelBytes);

        SImageHeader header;
        const bool fileIsSource = c.direction == 1;
        (fileIsSource ? converter->GetSrcHeader(header, 7, 5) : converter->GetDstHeader(header, 7, 5));
        EXPECT_STREQ(header.magic, DepthClassOf(c.host) == 3 ? "PF" : "P6");
        EXPECT_EQ(header.maxValue, DepthClassOf(c.host) == 3 ? -1 : 65535);
        EXPECT_EQ(header.width, 7u);
        EXPECT_EQ(header.height, 5u);
    }
    // An unsupported type and a direction other than 0 or 1 give no converter.
    EXPECT_EQ(MakeConverter(kImageUnsupported, 0), nullptr);
    EXPECT_EQ(MakeConverter(kImageRgb8, 2), nullptr);
}

TEST(PluginConverter, SixteenBitScalesAndStoresMostSignificantByteFirst)
{
    const auto out = Ready(kImageGrey16, 0);
    // Export scales host values 0..32768 to 0..65535, rounding down, and writes each sample high
    // byte first: 1 gives 0x0001, 16384 gives 0x7FFF and 32768 gives 0xFFFF. A grey sample fills
    // all three channels.
    EXPECT_EQ(Piece<uint16_t>(*out, {0, 1, 16384, 32768}),
              (std::vector<unsigned char> {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1,
                                           0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    const auto in = Ready(kImageRgb16, 1);
    // Import reads high byte first and scales back, rounding down: 0x0001 gives 0, 0xFFFE gives
    // 32767 and 0x1234 (4660) gives 2330.
    const std::vector<unsigned char> file {0x00, 0x00, 0x00, 0x01, 0xFF, 0xFE, 0xFF, 0xFF, 0x12, 0x34, 0x80, 0x00};
    EXPECT_EQ(As<uint16_t>(Piece(*in, As<uint16_t>(file))), (std::vector<uint16_t> {0, 0, 32767, 32768, 2330, 16384}));
}

TEST(PluginConverter, SixteenBitRoundTripLosesAtMostOneStep)
{
    const auto out = Ready(kImageRgb16, 0);
    const auto in = Ready(kImageRgb16, 1);
    int lower = 0;
    // Sends every host value 0..32768 out and back in pieces of 3000 samples, which is 1000
    // pixels; the last piece starts at 30000.
    for (uint32_t start = 0; start <= 32768; start += 3000) {
        std::vector<uint16_t> host;
        for (uint32_t v = start; v < start + 3000 && v <= 32768; ++v) host.push_back(uint16_t(v));
        while (host.size() % 3) host.push_back(host.back());   // whole pixels; the repeat is not counted
        // The last piece holds 32769 - 30000 = 2769 real values.
        const size_t real = std::min<size_t>(3000, 32769 - start);
        const auto back = As<uint16_t>(Piece(*in, As<uint16_t>(Piece(*out, host))));
        for (size_t k = 0; k < real; ++k) {
            // Each value comes back unchanged or one lower. The ends 0 and 32768 survive exactly,
            // while 1 and 16384 lose one step.
            ASSERT_TRUE(back[k] == host[k] || back[k] + 1 == host[k]) << host[k] << " -> " << back[k];
            lower += back[k] != host[k];
            if (host[k] == 0 || host[k] == 32768) {
                EXPECT_EQ(back[k], host[k]);
            }
            if (host[k] == 1 || host[k] == 16384) {
                EXPECT_EQ(back[k], host[k] - 1);
            }
        }
    }
    // 32704 of the 32769 values come back one lower, so 65 survive unchanged.
    EXPECT_EQ(lower, 32704);
}

// The 16-bit conversion's vector path against its plain loop: every sample value, both directions, from
// an unaligned start and with counts that leave a tail for the plain loop.
TEST(PluginConverter, SixteenBitVectorPathEqualsThePlainLoop)
{
    // The samples start at index 1, shifted by one sample from the vector's start, so no path can
    // rely on an aligned source.
    std::vector<uint16_t> all(65536 + 1);
    for (uint32_t v = 0; v < 65536; ++v) all[v + 1] = uint16_t(v);
    for (int direction : {0, 1}) {
        for (uint32_t count : {65536u, 65535u, 7u, 9u, 1u}) {
            // Both outputs start filled alike and are compared whole, the unused first sample
            // included, so a path writing outside its count where the other does not shows up.
            std::vector<uint16_t> plain(count + 1, 0xABCD), vector(count + 1, 0xABCD);
            ConvertSamples16(all.data() + 1, plain.data() + 1, count, direction, false);
            ConvertSamples16(all.data() + 1, vector.data() + 1, count, direction, true);
            ASSERT_EQ(vector, plain) << "direction " << direction << ", " << count << " samples";
        }
    }
}

TEST(PluginConverter, EightBitAndGreyPaths)
{
    // 8-bit export repeats each byte in both halves: 128 gives 0x8080 and 255 gives 0xFFFF.
    EXPECT_EQ(As<uint16_t>(Piece<uint8_t>(*Ready(kImageRgb8, 0), {0, 128, 255})),
              (std::vector<uint16_t> {0x0000, 0x8080, 0xFFFF}));
    // 8-bit import keeps each file sample's high byte: 0x80FF gives 0x80 and 0xFF00 gives 0xFF.
    EXPECT_EQ(Piece(*Ready(kImageRgb8, 1), As<uint16_t>({0x80, 0xFF, 0x00, 0x00, 0xFF, 0x00})),
              (std::vector<unsigned char> {0x80, 0x00, 0xFF}));
    // Grey 200 (0xC8) becomes 0xC8C8 in all three channels.
    EXPECT_EQ(As<uint16_t>(Piece<uint8_t>(*Ready(kImageGrey8, 0), {200})),
              (std::vector<uint16_t> {0xC8C8, 0xC8C8, 0xC8C8}));
    // Means round half away from zero: 32 / 3 = 10.67 gives 11, 31 / 3 = 10.33 gives 10.
    EXPECT_EQ(Piece(*Ready(kImageGrey8, 1), As<uint16_t>({10, 0xAA, 11, 0, 11, 0, 10, 0, 10, 0, 11, 0})),
              (std::vector<unsigned char> {11, 10}));
    // The file samples 0xFFFF, 0xFFFF and 0 come back as 21845, two thirds of the host's 32768
    // with the fraction dropped.
    EXPECT_EQ(As<uint16_t>(Piece(*Ready(kImageGrey16, 1), As<uint16_t>({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}))),
              (std::vector<uint16_t> {21845}));
}

TEST(PluginConverter, FloatsPassUnchangedExceptTheGreyMean)
{
    // The grey float mean is held to 0..1: three 2s give 1, three -1s give 0, and 0.25, 0.5 and
    // 0.75 give 0.5.
    EXPECT_EQ(As<float>(Piece<float>(*Ready(kImageGrey32, 1), {2.0f, 2.0f, 2.0f, -1, -1, -1, 0.25f, 0.5f, 0.75f})),
              (std::vector<float> {1.0f, 0.0f, 0.5f}));
    const std::vector<float> rgb {2.5f, -0.5f, 0.125f};
    // RGB floats pass both ways unchanged, values outside 0..1 included.
    EXPECT_EQ(As<float>(Piece(*Ready(kImageRgb32, 1), rgb)), rgb);
    EXPECT_EQ(As<float>(Piece(*Ready(kImageRgb32, 0), rgb)), rgb);
    // Grey float export copies the value into three channels without limiting it.
    EXPECT_EQ(As<float>(Piece<float>(*Ready(kImageGrey32, 0), {-3.5f})), (std::vector<float> {-3.5f, -3.5f, -3.5f}));
}

TEST(PluginConverter, ArgumentFaultsThrowAndOversizeFails)
{
    const auto converter = Ready(kImageRgb16, 0);
    std::vector<uint16_t> row(3 * 1001, 1);
    const void* data = nullptr;
    uint32_t bytes = 0;
    const uint32_t rowBytes = uint32_t(row.size() * 2);
    // More pixels than a piece, a null buffer, zero bytes or zero pixels all throw. A byte count
    // too short for the pixels only returns false.
    EXPECT_EQ(ThrownCode([&] { converter->SetSrcData(row.data(), rowBytes, 1001); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->SetSrcData(nullptr, rowBytes, 1); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->SetSrcData(row.data(), 0, 1); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->SetSrcData(row.data(), rowBytes, 0); }), kResultInternalError);
    EXPECT_FALSE(converter->SetSrcData(row.data(), 6 * 10 - 1, 10));   // the host row holds fewer bytes
    EXPECT_TRUE(converter->SetSrcData(row.data(), 6 * 10, 10));
    // Convert and GetDstData throw for 0 or more than 1000 pixels and for null output pointers.
    EXPECT_EQ(ThrownCode([&] { converter->Convert(0); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->Convert(1001); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->GetDstData(nullptr, &bytes, 1); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->GetDstData(&data, nullptr, 1); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { converter->GetDstData(&data, &bytes, 1001); }), kResultInternalError);

    // A converter without Init throws from its getters and from Convert; Reset returns it to that
    // state.
    CExport16 fresh(kImageRgb16, kImageRgb16);
    EXPECT_EQ(ThrownCode([&] { fresh.GetPixelsPerPiece(); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { fresh.GetSrcChannels(); }), kResultInternalError);
    EXPECT_EQ(ThrownCode([&] { fresh.Convert(1); }), kResultInternalError);
    EXPECT_TRUE(fresh.Init());
    fresh.Reset();
    EXPECT_EQ(ThrownCode([&] { fresh.GetDstChannels(); }), kResultInternalError);

    // Type 0 throws, while the unknown type 7 gives 0 channels.
    EXPECT_EQ(ThrownCode([] { ChannelCountOf(0); }), kResultInternalError);
    EXPECT_EQ(ChannelCountOf(7), 0u);
    EXPECT_EQ(ChannelCountOf(kImageRgb8), 3u);
    EXPECT_EQ(ChannelCountOf(kImageGrey32), 1u);
    // A type of 7 makes Init return false, while a type of 0 makes it throw.
    CExport16 seven(7, kImageRgb16);
    EXPECT_FALSE(seven.Init());
    CExport16 zero(kImageRgb16, 0);
    EXPECT_EQ(ThrownCode([&] { zero.Init(); }), kResultInternalError);
}

TEST(PluginConverter, MismatchedPairsAreRefused)
{
    // RGB to RGB needs equal channel counts on both sides; an RGB source into an unknown type fails.
    CImport16 toUnknown(7, kImageRgb16);
    EXPECT_FALSE(toUnknown.Init());
    CExport16 bothGrey(kImageGrey16, kImageGrey16);   // a grey source replicates into its one channel
    ASSERT_TRUE(bothGrey.Init());
    // 1 is stored as the bytes 0x00 0x01, which As reads back as 0x0100 on a little-endian
    // machine.
    EXPECT_EQ(As<uint16_t>(Piece<uint16_t>(bothGrey, {32768, 1})), (std::vector<uint16_t> {0xFFFF, 0x0100}));
}

TEST(PluginConverter, PiecesAllocateNothing)
{
    // The converters are made before the first reading, so only the 10000 piece cycles are
    // measured.
    const auto converter = Ready(kImageRgb16, 0);
    const auto back = Ready(kImageGrey8, 1);
    std::vector<uint16_t> row(3000, 1234);
    const void* data = nullptr;
    uint32_t bytes = 0;
    bool ok = true;
    const long before = g_allocations.load();
    for (int piece = 0; piece < 10000; ++piece) {
        // The && chain stops calling once any step fails, while the loop keeps counting.
        ok = ok && converter->SetSrcData(row.data(), 6000, 1000) && converter->Convert(1000) &&
             converter->GetDstData(&data, &bytes, 1000);
        ok = ok && back->SetSrcData(row.data(), 6000, 1000) && back->Convert(1000) && back->GetDstData(&data, &bytes, 1000);
    }
    const long after = g_allocations.load();
    EXPECT_TRUE(ok);
    EXPECT_EQ(after - before, 0);
    EXPECT_GT(before, 0);   // the counter does see allocations (the converters themselves)
}

}   // namespace
