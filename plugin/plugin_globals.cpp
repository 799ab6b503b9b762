/*
 * Maps the host's image mode, plane count and bit depth to the plug-in's image type and depth
 * class, and frees what a per-run record still holds when it is destroyed. It also moves whole
 * byte counts to and from descriptors. WriteBytes and ReadBytes share one loop that retries
 * interrupted calls and stops on an error or end of file.
 */
#include "plugin_globals.h"

#include <cerrno>
#include <unistd.h>

#include "convert_buffer.h"
#include "host_access.h"

EImageType ImageTypeOf(int32_t imageMode, int32_t planes, int32_t depth)
{
    // RGB modes need at least three planes, and a depth other than 8, 16 or 32 is unsupported; for
    // example mode 3, 4 planes and depth 16 give kImageRgb16.
    if (imageMode == 3 || imageMode == 11 || imageMode == 16) {
        if (planes <= 2) return kImageUnsupported;
        switch (depth) {
        case 8: return kImageRgb8;
        case 16: return kImageRgb16;
        case 32: return kImageRgb32;
        default: return kImageUnsupported;
        }
    }
    // Greyscale modes need at least one plane.
    if (imageMode == 1 || imageMode == 10 || imageMode == 17) {
        if (planes <= 0) return kImageUnsupported;
        switch (depth) {
        case 8: return kImageGrey8;
        case 16: return kImageGrey16;
        case 32: return kImageGrey32;
        default: return kImageUnsupported;
        }
    }
    return kImageUnsupported;
}

int32_t DepthClassOf(EImageType type)
{
    switch (type) {
    case kImageRgb8:
    case kImageGrey8: return 1;
    case kImageRgb16:
    case kImageGrey16: return 2;
    case kImageRgb32:
    case kImageGrey32: return 3;
    default: return 0;
    }
}

CPluginGlobals::CPluginGlobals() = default;

CPluginGlobals::~CPluginGlobals()
{
    // The record frees its converter and closes both descriptors; -1 marks a descriptor as already
    // closed.
    delete converter;
    if (imageFile >= 0) ::close(imageFile);
    if (resultFile >= 0) ::close(resultFile);
}

int32_t CPluginGlobals::DepthClass() const
{
    // Before the host record is set the class is 0, the same as for an unsupported type.
    return filterRecord ? DepthClassOf(HostImageType(*filterRecord)) : 0;
}

namespace {

// Moves exactly n bytes, looping over partial transfers and interruptions.
template <typename Buffer, typename Call>
bool TransferAll(int fd, Buffer* data, size_t n, Call call)
{
    // Argument faults throw instead of returning false, so false only means that a transfer
    // failed.
    if (fd < 0 || !data || n == 0) throw EError(kResultInternalError);
    size_t done = 0;
    while (done < n) {
        const ssize_t moved = call(fd, data + done, n - done);
        // An interrupted call is retried without counting any bytes.
        if (moved < 0 && errno == EINTR) continue;
        // A zero return (end of file on read, nothing taken on write) ends with false instead of
        // looping forever.
        if (moved <= 0) return false;
        done += static_cast<size_t>(moved);
    }
    return true;
}

}   // namespace

bool CPluginGlobals::WriteBytes(int fd, const void* data, size_t n)
{
    return TransferAll(fd, static_cast<const char*>(data), n, ::write);
}

bool CPluginGlobals::ReadBytes(int fd, void* data, size_t n)
{
    return TransferAll(fd, static_cast<char*>(data), n, ::read);
}
