#pragma once
// Inputs of several files (a project with its data folder, a hand-over message with its file) travel as one
// bundle: the four bytes "TSB1", then entries of a 16-bit little-endian name length, the name (UTF-8,
// relative, at most 200 bytes, no empty, "." or ".." part, no leading "/"), a 32-bit little-endian data length
// and that many bytes. The first entry is the main file. fuzz/tools/bundle.py packs and unpacks them.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct FuzzBundleEntry
{
    QString name;
    QByteArray data;
};

// The entries of a well-formed bundle with at least one entry; nullopt for anything else (a caller then
// takes the whole input as the main file alone). Bytes after the last whole entry make the bundle invalid.
std::optional<std::vector<FuzzBundleEntry>> ParseFuzzBundle(const uint8_t* data, size_t size);

// Whether name may be written below a folder: relative, no empty, "." or ".." part, at most 200 bytes.
bool IsSafeBundleName(const QByteArray& name);

// Packs entries into bundle bytes (the seed maker's writer).
QByteArray WriteFuzzBundle(const std::vector<FuzzBundleEntry>& entries);
