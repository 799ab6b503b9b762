// Per-run record of the filter plug-in and its file operations: the private exchange folder, the names
// of the exchange and processed images, the Netpbm header, Data.lif and the program folder from
// plugin.ini. Every operation returns a host result code; argument faults throw EError.
//
// The exchange folder is private to the user (mode 0700, owned, no link) and emptied through a descriptor
// of the checked folder, so another local user cannot plant links or a forged result in it. Files are
// opened without following links. A path that does not fit its buffer fails instead of being cut, since a
// cut path names another file.
#pragma once

#include "plugin_types.h"

#include <climits>
#include <cstddef>
#include <string>

class IConvertBuffer;

// One piece of a transfer: one row segment of at most one converter's pixels with all host planes.
struct SPieceRect {
    VRect rect {};
    int16_t loPlane = 0;
    int16_t hiPlane = 0;

    // Piece k of row r for pieces of p pixels, an image width wide and n planes; coordinates are limited
    // to 2^31 - 1 and the planes to 0..32767 with the high plane not below the low one.
    static SPieceRect Of(int64_t row, int64_t k, int64_t p, int64_t width, int64_t n);
    // right - left for a piece of exactly one row, else 0; never negative.
    uint32_t Width() const;
};

class CPluginGlobals {
public:
    static constexpr size_t kPathSize = PATH_MAX;

    CPluginGlobals();
    ~CPluginGlobals();
    CPluginGlobals(const CPluginGlobals&) = delete;
    CPluginGlobals& operator=(const CPluginGlobals&) = delete;

    // The exchange folder, made ready (and emptied of files when asked) into folder.
    int16_t GetExchangeFolder(char (&folder)[kPathSize], bool empty) const;
    int16_t MakeImagePath();
    int16_t MakeResultPath();
    // The file names for the host image type's depth class; false for an unsupported type.
    bool GetImageFileName(std::string& name) const;
    bool GetResultFileName(std::string& name) const;

    int16_t OpenImageFile();
    int16_t OpenResultFile();
    // -1 counts as closed; a failing close gives -50.
    int16_t CloseImageFile();
    int16_t CloseResultFile();

    // Exactly n bytes, looping over partial transfers; a closed descriptor, no buffer or n = 0 throws -1715.
    static bool WriteBytes(int fd, const void* data, size_t n);
    static bool ReadBytes(int fd, void* data, size_t n);

    int16_t WriteHeader(const SImageHeader& header) const;
    int16_t ReadHeader(SImageHeader& header) const;
    int16_t WriteHandOverFile();
    // The program's folder with a trailing "/", or false.
    static bool ReadProgramFolder(std::string& folder);

    // The two transfer passes between the host image and the exchange files; each owns a converter from
    // its start to its end. Both return a host result code.
    int16_t ExportImage();
    int16_t ImportImage();
    // Asks the host for the piece in both its input and its output buffer; -50 (after a warning) when the
    // host cannot hand out pieces, else the host's answer.
    int16_t RequestPiece(const SPieceRect& piece);
    // -128 when the host's abort procedure answers true, else 0.
    int16_t TestAbort() const;

    // The depth class of the host image's type decides the file extension.
    int32_t DepthClass() const;

    int16_t* result = nullptr;
    FilterRecord* filterRecord = nullptr;
    int32_t pluginType = 1;
    int32_t imageFile = -1;
    int32_t resultFile = -1;
    IConvertBuffer* converter = nullptr;
    char imagePath[kPathSize] = {};
    char resultPath[kPathSize] = {};
    char handOverPath[kPathSize] = {};
};

// Lets a test make closing a descriptor fail; null restores close(2).
using CloseFunction = int (*)(int fd);
void SetCloseFunction(CloseFunction function);

// Joins base and name with "/" into out; false (out empty) when the result does not fit.
bool JoinPath(char* out, size_t outSize, const char* base, const char* name);
// The exchange folder's path for the current user, not touched on disk; false when it does not fit.
bool ExchangeFolderPath(char (&folder)[CPluginGlobals::kPathSize]);
// Path of the plugin.ini the program writes for the current user; false when no home folder is known.
bool ProgramIniPath(std::string& path);
