/*
 * Plays the host side of the filter interface for tests. It loads a plug-in library, calls its
 * PluginMain with a FilterRecord, and answers the record's callbacks from an in-memory interleaved
 * image. Each Advance call records the plug-in's request, checks it, copies the requested row
 * segment into in and out buffers, and keeps the output segment pending. The pending segment is
 * written back into the image by the next Advance, by Detach, or when CallRaw returns. Handle
 * callbacks are served from m_blocks, keyed by heap ints that serve only as unique addresses.
 * Because the callbacks take no context, g_host names the host only for the length of a call or
 * between Attach and Detach. Public knobs inject advance failures, aborts and missing procedures,
 * and counters and the request log let tests check how the plug-in behaved.
 */
#include "filter_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace filter_host {

namespace {

// The host's callbacks carry no context: the host of the current call answers them.
FilterHost* g_host = nullptr;

// Each callback forwards to the current host. With no host attached it returns a failure value
// instead: -1, 0, nullptr or nothing.
int16_t AdvanceCallback() { return g_host ? g_host->Advance() : int16_t(-1); }
uint8_t AbortCallback() { return g_host ? g_host->Abort() : 0; }
HostHandle NewCallback(int32_t size) { return g_host ? g_host->NewHandle(size) : nullptr; }
void DisposeCallback(HostHandle handle)
{
    if (g_host) g_host->DisposeHandle(handle);
}
void* LockCallback(HostHandle handle, uint8_t) { return g_host ? g_host->LockHandle(handle) : nullptr; }
int32_t SizeCallback(HostHandle handle) { return g_host ? g_host->HandleSize(handle) : 0; }
int16_t SetSizeCallback(HostHandle handle, int32_t size) { return g_host ? g_host->SetHandleSize(handle, size) : -1; }
void UnlockCallback(HostHandle handle)
{
    if (g_host) g_host->UnlockHandle(handle);
}

// Types cycle through 8, 16 and 32 bits by (type - 1) % 3. For example, type 5 gives 4 % 3 = 1, so
// 16 bits. Only types 1 to 3 count as RGB.
bool IsRgbType(int type) { return type >= 1 && type <= 3; }
int DepthOf(int type) { return (type - 1) % 3 == 0 ? 8 : (type - 1) % 3 == 1 ? 16 : 32; }

// An all-zero rectangle is how a plug-in says it needs no more data.
bool Empty(const VRect& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }
// Copies the 16-bit rectangle into the 32-bit form, field for field.
VRect Widen(const HostRect& r) { return {r.top, r.left, r.bottom, r.right}; }

// Runs the call with standard error going to a temporary file, and returns what was written there.
template <typename Call>
std::string CaptureErrorOutput(Call call)
{
    // Flushing first keeps output buffered before the call out of the capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // If no temporary file can be made, saved stays -1. The call still runs with standard error
    // unchanged and an empty string is returned.
    const int saved = capture ? ::dup(STDERR_FILENO) : -1;
    if (saved >= 0) ::dup2(::fileno(capture), STDERR_FILENO);
    call();
    std::string text;
    if (saved >= 0) {
        // Flushing again pushes the call's buffered output into the file before the descriptor is
        // restored.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        std::rewind(capture);
        char buffer[512];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) text.append(buffer, got);
    }
    if (capture) std::fclose(capture);
    return text;
}

}   // namespace

// An unusual value, so a test can tell whether the plug-in ever wrote the rectangles.
const HostRect FilterHost::kUntouched = {-7, -7, -7, -7};

FilterHost::FilterHost()
{
    procs.version = 1;
    // Matches the eight procedure slots the host fills below.
    procs.numHandleProcs = 8;
    procs.newProc = NewCallback;
    procs.disposeProc = DisposeCallback;
    procs.lockProc = LockCallback;
    procs.getSizeProc = SizeCallback;
    procs.setSizeProc = SetSizeCallback;
    procs.unlockProc = UnlockCallback;
    // The parameters handle belongs to the host: the plug-in must leave it alone.
    m_parameters = reinterpret_cast<HostHandle>(new int(0));
    m_blocks[m_parameters].bytes.resize(16);
    record.parameters = m_parameters;
    record.inRect = record.outRect = record.maskRect = kUntouched;
    record.bufferSpace = 12345;
    record.sSPBasic = this;
}

// If data is not one of the host's handles, it is the plug-in's own block and is freed here. Every
// key left in m_blocks is deleted, and the library is unloaded last.
FilterHost::~FilterHost()
{
    if (data && m_blocks.find(reinterpret_cast<HostHandle>(data)) == m_blocks.end()) {
        std::free(reinterpret_cast<void*>(data));   // the plug-in's own block when the host had no procedures
    }
    for (auto& entry : m_blocks) delete reinterpret_cast<int*>(entry.first);
    if (m_library) ::dlclose(m_library);
}

bool FilterHost::Load(const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every symbol at load time, so unresolved references fail here rather than
    // during a call.
    m_library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* why = ::dlerror();
        error = "cannot load " + path + ": " + (why ? why : "?");
        return false;
    }
    void* entry = ::dlsym(m_library, "PluginMain");
    if (!entry) {
        error = path + " has no PluginMain";
        return false;
    }
    m_entry = reinterpret_cast<PluginEntryProc>(entry);
    return true;
}

size_t FilterHost::SampleBytes() const { return size_t(DepthOf(m_type) / 8); }

// The image is row-major with planes interleaved inside each pixel. For example, with width 4, 3
// planes and 16 bits, row 1, column 2, plane 1 is at ((1*4 + 2)*3 + 1)*2 = 38.
size_t FilterHost::Offset(int32_t row, int32_t column, int32_t plane) const
{
    return ((size_t(row) * size_t(m_width) + size_t(column)) * size_t(m_planes) + size_t(plane)) * SampleBytes();
}

void FilterHost::SetImage(int type, int32_t width, int32_t height, bool transparency)
{
    m_type = type;
    m_width = width;
    m_height = height;
    const int channels = IsRgbType(type) ? 3 : 1;
    // An optional transparency plane is counted in planes but not in the layer plane counts.
    m_planes = channels + (transparency ? 1 : 0);
    record.imageMode = IsRgbType(type) ? 3 : 1;
    record.depth = DepthOf(type);
    record.planes = int16_t(m_planes);
    record.inLayerPlanes = int16_t(channels);
    record.outLayerPlanes = int16_t(channels);
    record.imageSize = {int16_t(height), int16_t(width)};
    // The 32-bit size keeps the full dimensions, and it is only read once UseBigDocument attaches
    // the big record.
    big.imageSize32 = {height, width};
    image.assign(size_t(width) * size_t(height) * size_t(m_planes) * SampleBytes(), 0);
    // A pattern that reaches both ends of each range.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t p = 0; p < m_planes; ++p) {
                // For x = 1, y = 0, p = 0, step is 7. That gives 7 at 8 bits, 7 * 331 % 32769 =
                // 2317 at 16 bits, and 0.07 as a float. 16-bit samples stay within 0 to 32768 and
                // floats within 0.00 to 1.00.
                const uint32_t step = uint32_t(x) * 7u + uint32_t(y) * 13u + uint32_t(p) * 5u;
                uint8_t* at = image.data() + Offset(y, x, p);
                if (record.depth == 8) {
                    *at = uint8_t(step % 256u);
                } else if (record.depth == 16) {
                    const uint16_t v = uint16_t((step * 331u) % 32769u);
                    std::memcpy(at, &v, 2);
                } else {
                    const float v = float(step % 101u) / 100.0f;
                    std::memcpy(at, &v, 4);
                }
            }
        }
    }
}

// Reads one sample from any buffer laid out like the image, using the record's current depth.
double FilterHost::Sample(const std::vector<uint8_t>& bytes, int32_t row, int32_t column, int32_t plane) const
{
    const uint8_t* at = bytes.data() + Offset(row, column, plane);
    if (record.depth == 8) return *at;
    if (record.depth == 16) {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    float v;
    std::memcpy(&v, at, 4);
    return v;
}

void FilterHost::UseBigDocument()
{
    // The plug-in's 32-bit rectangles are only used once it also sets PluginUsing32BitCoordinates,
    // as Advance checks.
    record.bigDocumentData = &big;
    big.imageSize32 = {m_height, m_width};
}

bool FilterHost::Valid(const VRect& r, int16_t lo, int16_t hi) const
{
    // A request must cover exactly one row inside the image, with at least 1 and at most 1000
    // columns, and a plane range within the image's planes.
    return r.top >= 0 && r.bottom == r.top + 1 && r.bottom <= m_height && r.left >= 0 && r.right > r.left &&
           r.right <= m_width && r.right - r.left <= 1000 && lo >= 0 && lo <= hi && hi < m_planes;
}

void FilterHost::Gather(const VRect& r, int16_t lo, int16_t hi, std::vector<uint8_t>& buffer) const
{
    const size_t sample = SampleBytes();
    // With every plane asked for, the segment is contiguous and copied in one piece. Otherwise the
    // chosen planes are picked sample by sample.
    if (lo == 0 && hi == m_planes - 1) {   // all planes: the row segment as it lies in the image
        const uint8_t* at = image.data() + Offset(r.top, r.left, 0);
        buffer.assign(at, at + size_t(r.right - r.left) * size_t(m_planes) * sample);
        return;
    }
    buffer.clear();
    for (int32_t x = r.left; x < r.right; ++x) {
        for (int32_t p = lo; p <= hi; ++p) {
            const uint8_t* at = image.data() + Offset(r.top, x, p);
            buffer.insert(buffer.end(), at, at + sample);
        }
    }
}

void FilterHost::Commit()
{
    if (!m_pending) return;
    // Clearing the flag first makes a second Commit without a new Advance do nothing.
    m_pending = false;
    const size_t sample = SampleBytes();
    // The write-back mirrors Gather's layout, so m_out maps back onto the same samples it was read
    // from.
    if (m_pendingOut.lo == 0 && m_pendingOut.hi == m_planes - 1) {
        std::memcpy(image.data() + Offset(m_pendingOut.rect.top, m_pendingOut.rect.left, 0), m_out.data(), m_out.size());
        return;
    }
    size_t i = 0;
    for (int32_t x = m_pendingOut.rect.left; x < m_pendingOut.rect.right; ++x) {
        for (int32_t p = m_pendingOut.lo; p <= m_pendingOut.hi; ++p, i += sample) {
            std::memcpy(image.data() + Offset(m_pendingOut.rect.top, x, p), m_out.data() + i, sample);
        }
    }
}

int16_t FilterHost::Advance()
{
    ++advanceCalls;
    // The previous output piece is committed before anything else, so it reaches the image even
    // when this call is made to fail.
    Commit();
    // When advanceFailCall is non-zero, that numbered call returns advanceFailCode. Its request is
    // not logged and the data pointers keep their previous values.
    if (advanceFailCall != 0 && advanceCalls == advanceFailCall) return advanceFailCode;
    Request request;
    request.bigForm = record.bigDocumentData && big.PluginUsing32BitCoordinates != 0;
    request.in = request.bigForm ? big.inRect32 : Widen(record.inRect);
    request.out = request.bigForm ? big.outRect32 : Widen(record.outRect);
    request.inLoPlane = record.inLoPlane;
    request.inHiPlane = record.inHiPlane;
    request.outLoPlane = record.outLoPlane;
    request.outHiPlane = record.outHiPlane;
    request.inputRate = record.inputRate;
    request.maskRate = record.maskRate;
    // The request is logged before validation, so an invalid one still appears in requests.
    requests.push_back(request);
    // The pointers are cleared so that an empty or refused request leaves no buffers from an
    // earlier call.
    record.inData = record.outData = nullptr;
    record.inRowBytes = record.outRowBytes = 0;
    if (Empty(request.in) && Empty(request.out)) return 0;
    if (!Valid(request.in, request.inLoPlane, request.inHiPlane) ||
        !Valid(request.out, request.outLoPlane, request.outHiPlane)) {
        // Only the first invalid request is described. Later ones just return -1.
        if (invalidRequest.empty()) {
            char text[160];
            std::snprintf(text, sizeof text, "request %d: in %d,%d-%d,%d planes %d..%d", advanceCalls,
                          request.in.top, request.in.left, request.in.bottom, request.in.right, request.inLoPlane,
                          request.inHiPlane);
            invalidRequest = text;
        }
        return -1;
    }
    Gather(request.in, request.inLoPlane, request.inHiPlane, m_in);
    // The output buffer starts as a copy of the image, so planes the plug-in leaves unwritten keep
    // their values.
    Gather(request.out, request.outLoPlane, request.outHiPlane, m_out);   // a host's output starts as the image
    record.inData = m_in.data();
    // A test can force a row stride with a non-negative inRowBytes. Otherwise the stride is the
    // whole buffer, which holds one row.
    record.inRowBytes = inRowBytes >= 0 ? inRowBytes : int32_t(m_in.size());
    record.outData = m_out.data();
    record.outRowBytes = outRowBytes >= 0 ? outRowBytes : int32_t(m_out.size());
    m_pending = true;
    m_pendingOut = {request.out, request.outLoPlane, request.outHiPlane};
    return 0;
}

uint8_t FilterHost::Abort()
{
    ++abortCalls;
    // Abort returns 1 on call abortFromCall and every call after it. 0 turns this off.
    return abortFromCall != 0 && abortCalls >= abortFromCall ? 1 : 0;
}

HostHandle FilterHost::NewHandle(int32_t size)
{
    // In NewFails mode, or for a size of zero or less, no handle is made.
    if (handleMode == HandleMode::NewFails || size <= 0) return nullptr;
    HostHandle handle = reinterpret_cast<HostHandle>(new int(0));
    // Filled with 0xA5 instead of zeros, so a plug-in that relies on zeroed memory shows up.
    m_blocks[handle].bytes.assign(size_t(size), 0xA5);   // a host's new memory is not zeroed
    ++m_handlesMade;
    return handle;
}

void FilterHost::DisposeHandle(HostHandle handle)
{
    auto found = m_blocks.find(handle);
    // Unknown handles are ignored.
    if (found == m_blocks.end()) return;
    m_blocks.erase(found);
    delete reinterpret_cast<int*>(handle);
}

void* FilterHost::LockHandle(HostHandle handle)
{
    auto found = m_blocks.find(handle);
    if (found == m_blocks.end()) return nullptr;
    // The lock count is compared with the unlock count in LocksBalanced.
    ++found->second.locks;
    return found->second.bytes.data();
}

void FilterHost::UnlockHandle(HostHandle handle)
{
    auto found = m_blocks.find(handle);
    if (found != m_blocks.end()) ++found->second.unlocks;
}

int32_t FilterHost::HandleSize(HostHandle handle) const
{
    auto found = m_blocks.find(handle);
    return found == m_blocks.end() ? 0 : int32_t(found->second.bytes.size());
}

int16_t FilterHost::SetHandleSize(HostHandle handle, int32_t size)
{
    auto found = m_blocks.find(handle);
    // An unknown handle or a negative size gives -108 and leaves the block unchanged.
    if (found == m_blocks.end() || size < 0) return -108;
    found->second.bytes.resize(size_t(size));
    return 0;
}

bool FilterHost::LocksBalanced(std::string& why) const
{
    for (const auto& [handle, block] : m_blocks) {
        // The parameters handle must not be locked or unlocked at all. Every other handle needs
        // equal lock and unlock counts, and only the first failure is described.
        if (handle == m_parameters && (block.locks != 0 || block.unlocks != 0)) {
            why = "the parameters handle was locked " + std::to_string(block.locks) + " and unlocked " +
                  std::to_string(block.unlocks) + " times";
            return false;
        }
        if (block.locks != block.unlocks) {
            why = "a handle was locked " + std::to_string(block.locks) + " and unlocked " +
                  std::to_string(block.unlocks) + " times";
            return false;
        }
    }
    return true;
}

void FilterHost::Prepare()
{
    // In None mode handleProcs is null, so the plug-in has to manage without host memory.
    record.handleProcs = handleMode == HandleMode::None ? nullptr : &procs;
    record.advanceState = noAdvanceState ? nullptr : AdvanceCallback;
    record.abortProc = AbortCallback;
}

void FilterHost::Attach()
{
    // Used for calls made outside CallRaw. Detach must follow, so the last output piece is
    // committed and g_host is cleared.
    Prepare();
    g_host = this;
}

void FilterHost::Detach()
{
    Commit();
    g_host = nullptr;
}

void FilterHost::CallRaw(int16_t selector, void* block, intptr_t* slot, int16_t* result)
{
    Prepare();
    g_host = this;
    // Whatever the plug-in writes to standard error during the call ends up in errorOutput.
    errorOutput = CaptureErrorOutput([&] { m_entry(selector, block, slot, result); });
    Commit();   // the last output piece reaches the image when the plug-in hands control back
    g_host = nullptr;
}

int16_t FilterHost::Call(int16_t selector)
{
    int16_t result = 12345;
    // data serves as the plug-in's slot, so what the plug-in keeps there lasts across calls. If
    // the plug-in leaves result alone, 12345 comes back.
    CallRaw(selector, &record, &data, &result);
    return result;
}

int16_t FilterHost::About(bool platformData)
{
    static int window = 0;
    // The static int's address serves as platform data, or null when platformData is false. A
    // local slot keeps the About call away from data.
    AboutRecord about {platformData ? &window : nullptr, this};
    intptr_t slot = 0;
    int16_t result = 12345;
    CallRaw(kSelectorAbout, &about, &slot, &result);
    return result;
}

}   // namespace filter_host
