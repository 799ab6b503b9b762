#include "host_access.h"

int32_t HostPlanes(const FilterRecord& record) { return record.planes; }
int32_t HostMode(const FilterRecord& record) { return record.imageMode; }
int32_t HostDepth(const FilterRecord& record) { return record.depth; }

HostImageSize HostSize(const FilterRecord& record)
{
    if (record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates != 0) {
        return {record.bigDocumentData->imageSize32.h, record.bigDocumentData->imageSize32.v};
    }
    return {record.imageSize.h, record.imageSize.v};
}

EImageType HostImageType(const FilterRecord& record)
{
    return ImageTypeOf(HostMode(record), HostPlanes(record), HostDepth(record));
}

namespace {

HostRect Narrow(const VRect& r)
{
    return {static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
            static_cast<int16_t>(r.right)};
}

}   // namespace

void SetHostRects(FilterRecord& record, const VRect& in, const VRect& out, const VRect& mask)
{
    if (record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates != 0) {
        record.bigDocumentData->inRect32 = in;
        record.bigDocumentData->outRect32 = out;
        record.bigDocumentData->maskRect32 = mask;
        return;
    }
    record.inRect = Narrow(in);
    record.outRect = Narrow(out);
    record.maskRect = Narrow(mask);
}

int16_t CallAdvanceState(FilterRecord& record)
{
    if (!record.advanceState) return kResultParamError;
    return record.advanceState();
}

bool CallAbort(const FilterRecord& record) { return record.abortProc && record.abortProc() != 0; }
