/*
 * Holds the process's eight identifier lists in one function-local static and logs how full they
 * are. IdList keeps the order of first insertion and rejects duplicates with a linear search.
 * lists() builds the set on its first call and returns the same object after that;
 * AddAvailableItem and the summary both reach it only this way.
 */
#include "raw_content.h"

#include "common/log.h"

namespace RawContent {

bool IdList::Add(int id)
{
    if (m_Ids.contains(id)) return false;
    m_Ids.append(id);
    return true;
}

void Lists::resetAll()
{
    // The loop runs over pointers so that Clear acts on the real lists; iterating IdList by value
    // would clear copies.
    for (IdList* list : {&availableItems, &activeItems, &availableFloatValues, &activeFloatValues,
                         &availableBoolValues, &activeBoolValues, &availableGroups, &activeGroups})
        list->Clear();
}

Lists& lists()
{
    // As a function-local static, it is built on first use, so callers that run during static
    // initialisation still find it constructed.
    static Lists theLists;
    return theLists;
}

}  // namespace RawContent

void AddAvailableItem(int iItem)
{
    RawContent::lists().availableItems.Add(iItem);
}

void CRawModuleContentManagement()
{
    // Every control item 0..90 except the unused 91, every float value, both flags, all ten groups.
    constexpr int kAllItems = 91, kAllFloatValues = 86, kAllBoolValues = 2, kAllGroups = 10;
    const RawContent::Lists& l = RawContent::lists();
    // Each active count is set against the current available count. For example, 40 active of 85
    // available items logs "Active items: 40/85".
    const struct { const char* label; const RawContent::IdList& list; int reference; } lines[] = {
        {"Available items", l.availableItems, kAllItems},
        {"Active items", l.activeItems, l.availableItems.Count()},
        {"Available float-values", l.availableFloatValues, kAllFloatValues},
        {"Active float-values", l.activeFloatValues, l.availableFloatValues.Count()},
        {"Available bool-values", l.availableBoolValues, kAllBoolValues},
        {"Active bool-values", l.activeBoolValues, l.availableBoolValues.Count()},
        {"Available groups", l.availableGroups, kAllGroups},
        {"Active groups", l.activeGroups, l.availableGroups.Count()},
    };
    for (const auto& line : lines)
        LogPrintf("CRawModuleContentManagement() -> %s: %d/%d\n", line.label, line.list.Count(), line.reference);
}
