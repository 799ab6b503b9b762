#pragma once

// The system texture set: one row per family of pictures, in the order the loader requests them, and the
// expansion of those rows into the single load requests. Later requests for a slot replace earlier ones,
// so the order is part of the set (add-on papers replace the system papers; the system exposure-fault
// pictures always replace the add-on ones).

#include <string>
#include <vector>

// Which active add-ons ask for their texture groups; the rows of an unasked group are not requested.
enum class TextureCondition { Always, AddonAn, AddonCd0, AddonCd2 };

struct STextureFamily
{
    const char* prefix;      // the file name up to the running number
    int firstNumber;         // the running number of the first file; -1 for a single file without a number
    int count;               // files in the family
    int digits;              // width of the running number (leading zeros)
    int firstSlot;           // the n-th file goes to firstSlot + n - 1
    int width, height;       // declared size of every file, unless sizes says otherwise
    const int (*sizes)[2];   // per-file sizes (count entries), or null
    bool halve;              // stored at half width and height
    bool eightBit;           // stored as 8-bit RGB
    int displayMode;         // 0..3, kept in the slot for the thumbnails
    TextureCondition condition;
};

// The whole table, in request order.
const std::vector<STextureFamily>& SystemTextureFamilies();

struct TextureConditions
{
    bool an = false;
    bool cd0 = false;
    bool cd2 = false;
    bool holds(TextureCondition condition) const;
};

struct TextureLoadRequest;
// The requests of every row whose condition holds, in table order.
std::vector<TextureLoadRequest> ExpandSystemTextureList(const TextureConditions& conditions);

// The slot of the families that operators read by a fixed number, and the grain range; the loader marks
// them wanted itself because no slider names them.
constexpr int kGrainFirstSlot = 900;
constexpr int kGrainLastSlot = 917;
