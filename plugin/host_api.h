// Records through which a host image editor talks to the filter plug-in.
//
// This is our own layout for our own test host, written from the field names, types and meanings the
// plug-in relies on; it is not a binary match with any real host's records. Only host_access.cpp reads or
// writes these records, so a later change of the layout stays in one place.
#pragma once

#include <cstdint>

extern "C" {

// Selectors of the entry point.
enum : int16_t {
    kSelectorAbout = 0,
    kSelectorParameters = 1,
    kSelectorPrepare = 2,
    kSelectorStart = 3,
    kSelectorContinue = 4,
    kSelectorFinish = 5,
};

// Result codes the plug-in hands back to the host.
inline constexpr int16_t kResultNoError = 0;
inline constexpr int16_t kResultParamError = -50;
inline constexpr int16_t kResultOpenError = -23;
inline constexpr int16_t kResultWriteError = -20;
inline constexpr int16_t kResultReadError = -19;
inline constexpr int16_t kResultMemoryError = -108;
inline constexpr int16_t kResultUserCanceled = -128;
inline constexpr int16_t kResultInternalError = -1715;
inline constexpr int16_t kResultBadMode = -30201;
inline constexpr int16_t kResultCannotLaunch = -30901;

struct HostRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct VRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

struct HostPoint {
    int16_t v;
    int16_t h;
};

struct VPoint {
    int32_t v;
    int32_t h;
};

// 32-bit fixed point: 0x10000 is 1.0.
typedef int32_t HostFixed;

typedef struct HostHandleOpaque* HostHandle;

typedef HostHandle (*NewHandleProc)(int32_t size);
typedef void (*DisposeHandleProc)(HostHandle handle);
typedef void* (*LockHandleProc)(HostHandle handle, uint8_t moveHigh);
typedef int32_t (*GetHandleSizeProc)(HostHandle handle);
typedef int16_t (*SetHandleSizeProc)(HostHandle handle, int32_t newSize);
typedef void (*UnlockHandleProc)(HostHandle handle);

struct HandleProcs {
    int16_t version;
    int16_t numHandleProcs;
    NewHandleProc newProc;
    DisposeHandleProc disposeProc;
    LockHandleProc lockProc;
    GetHandleSizeProc getSizeProc;
    SetHandleSizeProc setSizeProc;
    UnlockHandleProc unlockProc;
};

struct BigDocumentRecord {
    int32_t PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
};

typedef uint8_t (*AbortProc)();
typedef int16_t (*AdvanceStateProc)();

struct FilterRecord {
    AbortProc abortProc;
    HostHandle parameters;
    HostPoint imageSize;
    int16_t planes;
    int32_t bufferSpace;
    HostRect inRect;
    int16_t inLoPlane;
    int16_t inHiPlane;
    HostRect outRect;
    int16_t outLoPlane;
    int16_t outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    HostRect maskRect;
    int16_t imageMode;
    HandleProcs* handleProcs;
    AdvanceStateProc advanceState;
    HostFixed inputRate;
    HostFixed maskRate;
    int16_t inLayerPlanes;
    int16_t outLayerPlanes;
    void* sSPBasic;
    int32_t depth;
    BigDocumentRecord* bigDocumentData;
};

struct AboutRecord {
    void* platformData;   // its first member is the host's window
    void* sSPBasic;
};

// The plug-in's one export: the selector, its parameter block (an AboutRecord for the about selector, a
// FilterRecord otherwise), the host's pointer-sized word that keeps the plug-in's data between calls, and
// the host's result word.
typedef void (*PluginEntryProc)(int16_t selector, void* parameterBlock, intptr_t* data, int16_t* result);

}   // extern "C"
