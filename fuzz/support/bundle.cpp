/*
 * Parses and writes the bundle format that packs several named files into one fuzz input.
 * ParseFuzzBundle walks a cursor from just after the four-byte magic, entry by entry. Before each
 * read it checks the declared length against the bytes left, so a truncated entry, an unsafe name
 * or trailing bytes make the whole result nullopt. WriteFuzzBundle emits the same layout in the
 * same field order.
 */
#include "bundle.h"

#include <QList>

namespace {
constexpr char kMagic[4] = {'T', 'S', 'B', '1'};
constexpr int kMaxNameBytes = 200;

// Builds the value from the highest byte down, so the bytes {0x34, 0x12} with bytes=2 give 0x1234.
quint32 ReadLittle(const uint8_t* p, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void AppendLittle(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool IsSafeBundleName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > kMaxNameBytes || name.startsWith('/') || name.contains('\\')
        || name.contains('\0'))
        return false;
    // A split of "a//b" or "a/" yields an empty part, so doubled and trailing slashes are refused
    // along with "." and ".." steps.
    for (const QByteArray& part : name.split('/')) {
        if (part.isEmpty() || part == "." || part == "..") return false;
    }
    return true;
}

std::optional<std::vector<FuzzBundleEntry>> ParseFuzzBundle(const uint8_t* data, size_t size)
{
    if (size < 4 || QByteArray::fromRawData(reinterpret_cast<const char*>(data), 4) != QByteArray(kMagic, 4))
        return std::nullopt;
    std::vector<FuzzBundleEntry> entries;
    size_t at = 4;
    // Each check subtracts at from size instead of adding a declared length to at, and at never
    // passes size, so a huge length cannot wrap around.
    while (at < size) {
        if (size - at < 2) return std::nullopt;
        const size_t nameLength = ReadLittle(data + at, 2);
        at += 2;
        if (size - at < nameLength) return std::nullopt;
        const QByteArray name(reinterpret_cast<const char*>(data + at), qsizetype(nameLength));
        at += nameLength;
        if (!IsSafeBundleName(name) || size - at < 4) return std::nullopt;
        const size_t dataLength = ReadLittle(data + at, 4);
        at += 4;
        if (size - at < dataLength) return std::nullopt;
        entries.push_back({QString::fromUtf8(name),
                           QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(dataLength))});
        at += dataLength;
    }
    // A bundle that is only the four magic bytes has no entries and is rejected.
    if (entries.empty()) return std::nullopt;
    return entries;
}

QByteArray WriteFuzzBundle(const std::vector<FuzzBundleEntry>& entries)
{
    QByteArray out(kMagic, 4);
    for (const FuzzBundleEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        // For a non-empty list whose names all pass IsSafeBundleName, the output parses back to
        // the same entries.
        AppendLittle(out, quint32(name.size()), 2);
        out += name;
        AppendLittle(out, quint32(e.data.size()), 4);
        out += e.data;
    }
    return out;
}
