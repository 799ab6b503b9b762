// A small host image editor for the plug-in's tests: it loads a plug-in build with dlopen (or takes an
// entry point of this process), keeps a host image of one of the six supported kinds, hands out pieces
// of it through advanceState as a real host does, and records every request and every handle lock.
// Plain C++ without GoogleTest or Qt, so it builds in both widths.
#pragma once

#include "host_api.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace filter_host {

// One advanceState call as the plug-in asked it.
struct Request {
    VRect in {};
    VRect out {};
    int16_t inLoPlane = 0;
    int16_t inHiPlane = 0;
    int16_t outLoPlane = 0;
    int16_t outHiPlane = 0;
    bool bigForm = false;   // read from the 32-bit rectangles
    HostFixed inputRate = 0;
    HostFixed maskRate = 0;
};

enum class HandleMode { HostProcs, None, NewFails };

class FilterHost {
public:
    FilterHost();
    ~FilterHost();
    FilterHost(const FilterHost&) = delete;
    FilterHost& operator=(const FilterHost&) = delete;

    // Loads a plug-in build; false with a message when the library or its PluginMain is missing.
    bool Load(const std::string& path, std::string& error);
    void Use(PluginEntryProc entry) { m_entry = entry; }

    // A host image of type 1 to 6 (RGB or grey at 8, 16 (0..32768) or 32 (float) bits) filled with a
    // pattern; transparency adds a fourth plane that only RGB layers carry.
    void SetImage(int type, int32_t width, int32_t height, bool transparency = false);
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t Planes() const { return m_planes; }
    int Type() const { return m_type; }
    // A sample of the host image as a number (float samples as they are).
    double Sample(int32_t row, int32_t column, int32_t plane) const { return Sample(image, row, column, plane); }
    // The same sample of a copy of the image taken earlier.
    double Sample(const std::vector<uint8_t>& bytes, int32_t row, int32_t column, int32_t plane) const;
    std::vector<uint8_t> image;

    // Offers the 32-bit record for big documents.
    void UseBigDocument();

    // Host behaviour.
    HandleMode handleMode = HandleMode::HostProcs;
    bool noAdvanceState = false;
    int advanceFailCall = 0;   // 1-based; 0 never
    int16_t advanceFailCode = 0;
    int abortFromCall = 0;   // 1-based; 0 never
    int32_t inRowBytes = -1;   // -1: the piece's real row size
    int32_t outRowBytes = -1;

    // Calls of the entry point through the host's data slot; standard error of the call is captured.
    int16_t Call(int16_t selector);
    int16_t About(bool platformData);
    // Makes this host answer the callbacks outside an entry-point call, for a benchmark that drives a
    // transfer pass directly; Detach commits the last output piece.
    void Attach();
    void Detach();
    // A call with the host's blocks replaced by whatever the caller passes (null tests).
    void CallRaw(int16_t selector, void* block, intptr_t* data, int16_t* result);

    FilterRecord record {};
    BigDocumentRecord big {};
    HandleProcs procs {};
    intptr_t data = 0;
    std::string errorOutput;
    std::vector<Request> requests;
    int advanceCalls = 0;
    int abortCalls = 0;
    std::string invalidRequest;   // the first request outside the image, empty when none

    // Every handle locked as often as unlocked, and the parameters handle never locked or unlocked.
    bool LocksBalanced(std::string& why) const;
    int HandlesMade() const { return m_handlesMade; }
    static const HostRect kUntouched;

    // Used by the host's callbacks.
    int16_t Advance();
    uint8_t Abort();
    HostHandle NewHandle(int32_t size);
    void DisposeHandle(HostHandle handle);
    void* LockHandle(HostHandle handle);
    void UnlockHandle(HostHandle handle);
    int32_t HandleSize(HostHandle handle) const;
    int16_t SetHandleSize(HostHandle handle, int32_t size);

private:
    struct Block {
        std::vector<uint8_t> bytes;
        int locks = 0;
        int unlocks = 0;
    };
    struct Pending {
        VRect rect {};
        int16_t lo = 0;
        int16_t hi = 0;
    };

    size_t SampleBytes() const;
    size_t Offset(int32_t row, int32_t column, int32_t plane) const;
    bool Valid(const VRect& rect, int16_t lo, int16_t hi) const;
    void Gather(const VRect& rect, int16_t lo, int16_t hi, std::vector<uint8_t>& buffer) const;
    void Commit();
    void Prepare();

    void* m_library = nullptr;
    PluginEntryProc m_entry = nullptr;
    int m_type = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_planes = 0;
    std::vector<uint8_t> m_in;
    std::vector<uint8_t> m_out;
    bool m_pending = false;
    Pending m_pendingOut;
    std::map<HostHandle, Block> m_blocks;
    HostHandle m_parameters = nullptr;
    int m_handlesMade = 0;
    std::vector<void*> m_ownBlocks;   // the plug-in's own record blocks when the host has no procedures
};

}   // namespace filter_host
