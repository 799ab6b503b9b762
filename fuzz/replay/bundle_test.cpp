// The bundle reader the multi-file targets unpack their inputs with: what it accepts and what it refuses.

#include "bundle.h"

#include <gtest/gtest.h>

namespace {

// Passes exactly the array's size() bytes to ParseFuzzBundle, so each case is parsed as the bytes
// it built and nothing more.
std::optional<std::vector<FuzzBundleEntry>> Parse(const QByteArray& bytes)
{
    return ParseFuzzBundle(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

QByteArray Entry(const QByteArray& name, const QByteArray& data)
{
    QByteArray out;
    // One entry in the layout the reader takes: the name's byte count in two bytes, low byte
    // first, then the name; the name "a" gives 01 00 61.
    out.append(char(name.size() & 0xFF)).append(char(name.size() >> 8)).append(name);
    const quint32 n = quint32(data.size());
    // The data's byte count follows in four bytes, low byte first, then the data; three data bytes
    // give 03 00 00 00.
    for (int i = 0; i < 4; ++i) out.append(char((n >> (8 * i)) & 0xFF));
    return out + data;
}

TEST(FuzzBundle, WrittenBundlesReadBackInOrder)
{
    // The second name has a folder part and a space, the 300-byte data needs a length above 255,
    // and the last entry has no data at all.
    const std::vector<FuzzBundleEntry> entries{{QStringLiteral("main.tpj"), QByteArray("project")},
                                               {QStringLiteral("data/Bild 1.bin"), QByteArray(300, '\x7f')},
                                               {QStringLiteral("empty"), QByteArray()}};
    // The written bundle must read back with the same count, names, data and order.
    const auto parsed = Parse(WriteFuzzBundle(entries));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*parsed)[i].name, entries[i].name);
        EXPECT_EQ((*parsed)[i].data, entries[i].data);
    }
}

TEST(FuzzBundle, UnsafeNamesAndDamagedBundlesAreRefused)
{
    // Each case carries its name, so a failing expectation says which one it was.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no magic", QByteArray("TSB0") + Entry("a", "x")},
        {"magic only", QByteArray("TSB1")},
        {"parent folder", QByteArray("TSB1") + Entry("../escape", "x")},
        {"parent inside", QByteArray("TSB1") + Entry("data/../../escape", "x")},
        {"absolute", QByteArray("TSB1") + Entry("/etc/passwd", "x")},
        {"dot part", QByteArray("TSB1") + Entry("./a", "x")},
        {"empty part", QByteArray("TSB1") + Entry("a//b", "x")},
        {"empty name", QByteArray("TSB1") + Entry("", "x")},
        {"backslash", QByteArray("TSB1") + Entry("..\\escape", "x")},
        {"name too long", QByteArray("TSB1") + Entry(QByteArray(201, 'n'), "x")},
        {"data cut short", (QByteArray("TSB1") + Entry("a", "xyz")).chopped(1)},
        {"length cut short", QByteArray("TSB1") + Entry("a", "x").left(4)},
        {"declares 4 GiB", QByteArray("TSB1\x01\x00" "a\xff\xff\xff\xff", 11) + "x"},
    };
    // Every case must give no result at all, not a partial list. The 4 GiB case is an 11-byte head
    // (4 magic bytes, 01 00, the name a, then FF FF FF FF) with one data byte behind it.
    for (const auto& c : cases) EXPECT_FALSE(Parse(c.bytes)) << c.what;
    // A 201-byte name is refused above and a 200-byte name passes here, so the limit is exactly
    // 200 bytes.
    EXPECT_TRUE(Parse(QByteArray("TSB1") + Entry(QByteArray(200, 'n'), "x"))) << "200 bytes is allowed";
}

}  // namespace
