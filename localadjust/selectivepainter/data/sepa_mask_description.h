#pragma once

// One mask slot of the selective painter, named by its type and id, with the fixed tables that say which
// slots exist and which are enabled.
//
// Types: 0 standard (14 slots, the id is the slot number), 1 composite (ids 100..103), 2 texture (ids
// 200..215), 3 depth (one slot without an id, so it is never enabled). Standard slots 7 and 12 are never
// offered. Every lookup is bounds-checked: any type or id, negative or huge, names no mask.

#include <QMetaType>

class CSePa_MaskDescription
{
public:
    enum EType { kStandard = 0, kComposite = 1, kTexture = 2, kDepth = 3, kTypeCount = 4 };

    CSePa_MaskDescription() = default;
    // (type, sIdAt(type, slot)) when that mask is enabled, otherwise (-1, -1).
    CSePa_MaskDescription(int type, int slot);
    // The pair as given, whether or not it names a mask.
    static CSePa_MaskDescription FromId(int type, int id);

    // type is not -1, id is not -1 and the id's slot lies inside the type's capacity.
    bool IsValid() const;
    int Capacity() const { return sCapacity(type); }
    bool operator==(const CSePa_MaskDescription& other) const { return type == other.type && id == other.id; }
    bool operator!=(const CSePa_MaskDescription& other) const { return !(*this == other); }

    // Standard: the slot itself for 0..13; other types: the table entry at the slot; -1 otherwise.
    static int sIdAt(int type, int slot);
    // Standard: ids 0..13 give the same number; other types: the id's position in the table; -1 otherwise.
    static int sIndexOf(int type, int id);
    // Only the id is looked up in the enabled table; a miss is logged.
    static bool sIsEnabled(int type, int id);
    static int sEnabledCount(int type);
    // Slots per type: 14, 4, 16, 1; 0 for any other value.
    static int sCapacity(int type);
    // Length of the type's id table: 12, 4, 16, 0; 0 for any other value.
    static int sAvailableCount(int type);
    // Registers the description and the mask pixel under their own names; runs once.
    static void sRegisterMetaTypes();

    int type = -1;
    int id = -1;
};

Q_DECLARE_METATYPE(CSePa_MaskDescription)
