#include "plugin_globals.h"

#include <cerrno>
#include <unistd.h>

#include "convert_buffer.h"
#include "host_access.h"

EImageType ImageTypeOf(int32_t imageMode, int32_t planes, int32_t depth)
{
    if (imageMode == 3 || imageMode == 11 || imageMode == 16) {
        if (planes <= 2) return kImageUnsupported;
        switch (depth) {
        case 8: return kImageRgb8;
        case 16: return kImageRgb16;
        case 32: return kImageRgb32;
        default: return kImageUnsupported;
        }
    }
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
    delete converter;
    if (imageFile >= 0) ::close(imageFile);
    if (resultFile >= 0) ::close(resultFile);
}

int32_t CPluginGlobals::DepthClass() const
{
    return filterRecord ? DepthClassOf(HostImageType(*filterRecord)) : 0;
}

bool CPluginGlobals::WriteBytes(int fd, const void* data, size_t n)
{
    if (fd < 0 || !data || n == 0) throw EError(kResultInternalError);
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < n) {
        const ssize_t written = ::write(fd, bytes + done, n - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool CPluginGlobals::ReadBytes(int fd, void* data, size_t n)
{
    if (fd < 0 || !data || n == 0) throw EError(kResultInternalError);
    char* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, bytes + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}
