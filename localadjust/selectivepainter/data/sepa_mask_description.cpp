/*
 * Names one mask of the selective painter as a (type, id) pair, with lookups over fixed id tables
 * built once on first use. Standard masks use the slot as the id, other types look it up in a
 * per-type table, and the enabled list joins each table cut to its type's capacity. The slot
 * constructor keeps a pair only when it is enabled; FromId keeps any pair.
 */
#include "sepa_mask_description.h"

#include "common/log.h"
#include "helper/image_buffer.h"

#include <algorithm>
#include <vector>

namespace {

struct SIdTables
{
    // Per type, the ids in slot order; the standard table leaves out 7 and 12, and the depth table
    // stays empty.
    std::vector<int> ids[CSePa_MaskDescription::kTypeCount];
    std::vector<int> enabled;
};

const SIdTables& Tables()
{
    static const SIdTables tables = [] {
        SIdTables t;
        t.ids[0] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13};
        for (int i = 0; i < 4; ++i) t.ids[1].push_back(100 + i);
        for (int i = 0; i < 16; ++i) t.ids[2].push_back(200 + i);
        for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type) {
            const std::vector<int>& ids = t.ids[type];
            // Cut to the capacity: 12 standard, 4 composite and 16 texture ids go in, and depth
            // adds none.
            const std::size_t n = std::min<std::size_t>(ids.size(), std::size_t(CSePa_MaskDescription::sCapacity(type)));
            t.enabled.insert(t.enabled.end(), ids.begin(), ids.begin() + std::ptrdiff_t(n));
        }
        return t;
    }();
    return tables;
}

bool KnownType(int type) { return type >= 0 && type < CSePa_MaskDescription::kTypeCount; }

}  // namespace

CSePa_MaskDescription::CSePa_MaskDescription(int maskType, int slot)
{
    const int maskId = sIdAt(maskType, slot);
    // Standard slot 7 gives id 7, which is not in the enabled list, so the miss is logged and the
    // description stays (-1, -1).
    if (KnownType(maskType) && sIsEnabled(maskType, maskId)) {
        type = maskType;
        id = maskId;
    }
}

CSePa_MaskDescription CSePa_MaskDescription::FromId(int maskType, int maskId)
{
    CSePa_MaskDescription d;
    d.type = maskType;
    d.id = maskId;
    return d;
}

bool CSePa_MaskDescription::IsValid() const
{
    if (type == -1 || id == -1) return false;
    // The unsigned cast turns -1 into a huge value, so an unknown id fails; FromId(0, 7) still
    // passes, since the enabled list is not consulted here.
    return unsigned(sIndexOf(type, id)) < unsigned(sCapacity(type));
}

int CSePa_MaskDescription::sIdAt(int maskType, int slot)
{
    if (!KnownType(maskType) || slot < 0) return -1;
    if (maskType == kStandard) return slot < sCapacity(kStandard) ? slot : -1;
    const std::vector<int>& ids = Tables().ids[maskType];
    return std::size_t(slot) < ids.size() ? ids[std::size_t(slot)] : -1;
}

int CSePa_MaskDescription::sIndexOf(int maskType, int maskId)
{
    if (!KnownType(maskType)) return -1;
    if (maskType == kStandard) return maskId >= 0 && maskId < sCapacity(kStandard) ? maskId : -1;
    const std::vector<int>& ids = Tables().ids[maskType];
    const auto it = std::find(ids.begin(), ids.end(), maskId);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

bool CSePa_MaskDescription::sIsEnabled(int maskType, int maskId)
{
    const std::vector<int>& enabled = Tables().enabled;
    if (KnownType(maskType) && std::find(enabled.begin(), enabled.end(), maskId) != enabled.end()) return true;
    LogPrintf("CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: %d / %d\n", maskType, maskId);
    return false;
}

int CSePa_MaskDescription::sEnabledCount(int maskType)
{
    int n = 0;
    // Each disabled slot is also logged: the standard type logs 7 and 12 and counts 12, and the
    // depth type logs its one slot and counts 0.
    for (int slot = 0; slot < sCapacity(maskType); ++slot)
        if (sIsEnabled(maskType, sIdAt(maskType, slot))) ++n;
    return n;
}

int CSePa_MaskDescription::sCapacity(int maskType)
{
    static constexpr int kSlots[kTypeCount] = {14, 4, 16, 1};
    return KnownType(maskType) ? kSlots[maskType] : 0;
}

int CSePa_MaskDescription::sAvailableCount(int maskType)
{
    return KnownType(maskType) ? int(Tables().ids[maskType].size()) : 0;
}

void CSePa_MaskDescription::sRegisterMetaTypes()
{
    // Two types under one name would make Qt refuse one of them, so the pixel has a name of its own.
    static const bool registered = [] {
        qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription");
        qRegisterMetaType<Helper::CMono16Buffer::SPixel>("TSePa_MaskBuffer_Pixel");
        return true;
    }();
    (void)registered;
}
