/*
 * Reads and writes the host's FilterRecord and AboutRecord fields for the rest of the plug-in.
 * Coordinates go through either the 16-bit fields or the 32-bit fields of bigDocumentData, chosen
 * on each call by whether the host supplied that block and the plug-in set its flag. Sizes and row
 * byte counts are clamped to zero when negative, and optional host callbacks are checked for null
 * before use. Memory handles come from the host's handle procedures when that set passes a version
 * and completeness check, otherwise from calloc and free. A handle must therefore be disposed,
 * locked and unlocked through a record that makes the same choice as the one that created it.
 */
#include "host_access.h"

#include <cstdlib>

int32_t HostPlanes(const FilterRecord& record) { return record.planes; }
int32_t HostMode(const FilterRecord& record) { return record.imageMode; }
int32_t HostDepth(const FilterRecord& record) { return record.depth; }
int32_t HostInLayerPlanes(const FilterRecord& record) { return record.inLayerPlanes; }
int32_t HostOutLayerPlanes(const FilterRecord& record) { return record.outLayerPlanes; }

namespace {

bool Uses32BitCoordinates(const FilterRecord& record)
{
    // Both checks are needed: AskForBigDocument sets the flag, and until it does, a host that
    // supplies bigDocumentData is still read and written through the 16-bit fields.
    return record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates != 0;
}

int32_t NotNegative(int32_t value) { return value < 0 ? 0 : value; }

}   // namespace

HostImageSize HostSize(const FilterRecord& record)
{
    if (Uses32BitCoordinates(record)) {
        // h is the width and v the height; for example, imageSize32 of h 4000 and v -1 gives width
        // 4000 and height 0.
        return {NotNegative(record.bigDocumentData->imageSize32.h), NotNegative(record.bigDocumentData->imageSize32.v)};
    }
    return {NotNegative(record.imageSize.h), NotNegative(record.imageSize.v)};
}

EImageType HostImageType(const FilterRecord& record)
{
    return ImageTypeOf(HostMode(record), HostPlanes(record), HostDepth(record));
}

void* HostBasicSuite(const FilterRecord& record) { return record.sSPBasic; }
void* HostBasicSuite(const AboutRecord& record) { return record.sSPBasic; }
bool HostHasPlatformData(const AboutRecord& record) { return record.platformData != nullptr; }

namespace {

HostRect Narrow(const VRect& r)
{
    // VRect and HostRect share the top, left, bottom, right order, so each field is converted to
    // int16_t one for one.
    return {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
            static_cast<int16_t>(r.right)};
}

}   // namespace

void SetHostRects(FilterRecord& record, const VRect& in, const VRect& out, const VRect& mask)
{
    // Only one set of fields is written: the 32-bit rectangles when big documents are in use,
    // otherwise the narrowed 16-bit ones.
    if (Uses32BitCoordinates(record)) {
        record.bigDocumentData->inRect32 = in;
        record.bigDocumentData->outRect32 = out;
        record.bigDocumentData->maskRect32 = mask;
        return;
    }
    record.inRect = Narrow(in);
    record.outRect = Narrow(out);
    record.maskRect = Narrow(mask);
}

void SetHostPiece(FilterRecord& record, const VRect& piece, int16_t loPlane, int16_t hiPlane)
{
    // 0x10000 is 1.0 in HostFixed, so the input and mask are asked for at full rate.
    record.inputRate = 0x10000;
    record.maskRate = 0x10000;
    if (Uses32BitCoordinates(record)) {
        record.bigDocumentData->inRect32 = piece;
        record.bigDocumentData->outRect32 = piece;
    } else {
        record.inRect = Narrow(piece);
        record.outRect = Narrow(piece);
    }
    // Input and output use the same plane range, matching the same piece asked for in both.
    record.inLoPlane = loPlane;
    record.inHiPlane = hiPlane;
    record.outLoPlane = loPlane;
    record.outHiPlane = hiPlane;
}

void AskForBigDocument(FilterRecord& record)
{
    // Without bigDocumentData this does nothing, and every later coordinate access stays on the
    // 16-bit fields.
    if (record.bigDocumentData) record.bigDocumentData->PluginUsing32BitCoordinates = 1;
}

void SetBufferSpace(FilterRecord& record, int32_t bytes) { record.bufferSpace = bytes; }

bool HasAdvanceState(const FilterRecord& record) { return record.advanceState != nullptr; }

int16_t CallAdvanceState(FilterRecord& record)
{
    // A missing callback yields kResultParamError (-50) instead of a call through null.
    if (!record.advanceState) return kResultParamError;
    return record.advanceState();
}

// Any nonzero answer from abortProc counts as an abort.
bool CallAbort(const FilterRecord& record) { return record.abortProc && record.abortProc() != 0; }

HostBuffer HostInput(const FilterRecord& record)
{
    // A negative row size is clamped before the unsigned cast, so -1 becomes 0 rather than
    // 4294967295.
    return {record.inData, static_cast<uint32_t>(NotNegative(record.inRowBytes))};
}

HostBuffer HostOutput(const FilterRecord& record)
{
    return {record.outData, static_cast<uint32_t>(NotNegative(record.outRowBytes))};
}

namespace {

// The host's procedures are used only when the set is complete enough for every call the plug-in makes.
const HandleProcs* UsableHandleProcs(const FilterRecord& record)
{
    const HandleProcs* procs = record.handleProcs;
    // The version must be exactly 1 and the count above 7; the size procedures are required too,
    // although the functions here call only new, dispose, lock and unlock.
    if (!procs || procs->version != 1 || procs->numHandleProcs <= 7) return nullptr;
    if (!procs->newProc || !procs->disposeProc || !procs->getSizeProc || !procs->setSizeProc || !procs->lockProc ||
        !procs->unlockProc) {
        return nullptr;
    }
    return procs;
}

}   // namespace

HostHandle NewRecordHandle(const FilterRecord& record, int32_t size)
{
    // A zero or negative size allocates nothing and returns null.
    if (size <= 0) return nullptr;
    if (const HandleProcs* procs = UsableHandleProcs(record)) return procs->newProc(size);
    // Without usable host procedures, the zero-filled block's own pointer serves as the handle.
    return static_cast<HostHandle>(std::calloc(1, static_cast<size_t>(size)));
}

void DisposeRecordHandle(const FilterRecord& record, HostHandle handle)
{
    if (!handle) return;
    if (const HandleProcs* procs = UsableHandleProcs(record)) {
        procs->disposeProc(handle);
        return;
    }
    std::free(handle);
}

void* LockRecordHandle(const FilterRecord& record, HostHandle handle)
{
    if (!handle) return nullptr;
    // The second argument, moveHigh, is passed as 0.
    if (const HandleProcs* procs = UsableHandleProcs(record)) return procs->lockProc(handle, 0);
    return handle;   // our own block does not move
}

void UnlockRecordHandle(const FilterRecord& record, HostHandle handle)
{
    if (!handle) return;
    // Blocks from calloc need no unlock, so nothing happens without host procedures.
    if (const HandleProcs* procs = UsableHandleProcs(record)) procs->unlockProc(handle);
}
