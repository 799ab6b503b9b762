// The plug-in's property list: what a host reads about the filter (kind, menu name and category,
// interface version, entry point, image modes, size limits, layer and selection handling) without
// loading the library. The bytes live in an ELF section of their own, ".pipl", and are not exported.
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

#ifdef TESSARO_PLUGIN_32BIT
constexpr const char kEntryKey[] = "wx86";
#else
constexpr const char kEntryKey[] = "8664";
#endif

constexpr size_t kCapacity = 512;

// Layout: a 16-bit 1, the list version and the property count as 32-bit numbers, then each property as
// vendor, key, 0, the data's unpadded length and the data padded with zeros to a multiple of four.
// Numbers and four-character codes are little-endian. Text values are a length byte and the characters;
// the entry point is a zero-terminated text.
struct Builder {
    std::array<uint8_t, kCapacity> bytes {};
    size_t size = 0;
    size_t dataStart = 0;   // where the current property's data begin

    constexpr void Byte(uint8_t value) { bytes[size++] = value; }
    constexpr void U16(uint16_t value)
    {
        Byte(uint8_t(value));
        Byte(uint8_t(value >> 8));
    }
    constexpr void U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) Byte(uint8_t(value >> shift));
    }
    static constexpr uint32_t Code(const char* c)
    {
        return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) | (uint32_t(uint8_t(c[2])) << 8) |
               uint32_t(uint8_t(c[3]));
    }
    static constexpr size_t Length(const char* text)
    {
        size_t n = 0;
        while (text[n]) ++n;
        return n;
    }
    // Starts a property whose data follow; Pad ends it.
    constexpr void Property(const char* key, uint32_t length)
    {
        U32(Code("8BIM"));
        U32(Code(key));
        U32(0);
        U32(length);
        dataStart = size;
    }
    // The data, not the list, are padded: the list's 10-byte head leaves the properties unaligned.
    constexpr void Pad()
    {
        while ((size - dataStart) % 4 != 0) Byte(0);
    }
    constexpr void CodeProperty(const char* key, const char* value)
    {
        Property(key, 4);
        U32(Code(value));
    }
    constexpr void FlagProperty(const char* key, uint8_t first)
    {
        Property(key, 4);
        Byte(first);
        Byte(0);
        Byte(0);
        Byte(0);
    }
    constexpr void TextProperty(const char* key, const char* text)
    {
        const size_t n = Length(text);
        Property(key, uint32_t(n + 1));
        Byte(uint8_t(n));
        for (size_t i = 0; i < n; ++i) Byte(uint8_t(text[i]));
        Pad();
    }
    constexpr void ZeroTextProperty(const char* key, const char* text)
    {
        const size_t n = Length(text);
        Property(key, uint32_t(n + 1));
        for (size_t i = 0; i <= n; ++i) Byte(uint8_t(text[i]));
        Pad();
    }
};

constexpr Builder Build()
{
    Builder b;
    b.U16(1);
    b.U32(0);
    b.U32(10);
    b.CodeProperty("kind", "8BFM");
    b.TextProperty("name", "&Tessaro 6 professional...");
    b.TextProperty("catg", "Veltrix");
    b.Property("vers", 4);
    b.U32(0x00040000);
    b.ZeroTextProperty(kEntryKey, "PluginMain");
    b.FlagProperty("mode", 0x50);   // greyscale and RGB
    b.TextProperty("enbl", "in (PSHOP_ImageMode,GrayScaleMode,Gray16Mode,Gray32Mode,RGBMode,RGB48Mode,RGB96Mode)");
    b.Property("ms32", 8);
    b.U32(2000000);
    b.U32(2000000);
    b.FlagProperty("flly", 0x80);   // layers can be filtered
    // Seven cases: flat image without and with selection, floating selection, editable transparency
    // without and with selection, protected transparency without and with selection.
    b.Property("fici", 28);
    for (int c = 0; c < 7; ++c) {
        const bool selection = c == 1 || c == 2 || c == 4 || c == 6;
        b.Byte(4);
        b.Byte(4);
        b.Byte(selection ? 0x0E : 0x06);
        b.Byte(0);
    }
    return b;
}

constexpr Builder kBuilt = Build();

template <size_t N>
constexpr std::array<uint8_t, N> Trimmed()
{
    std::array<uint8_t, N> out {};
    for (size_t i = 0; i < N; ++i) out[i] = kBuilt.bytes[i];
    return out;
}

}   // namespace

// Kept even though nothing in the library reads it: a host reads it from the section table.
__attribute__((section(".pipl"), used)) constexpr std::array<uint8_t, kBuilt.size> kPluginResource =
    Trimmed<kBuilt.size>();
