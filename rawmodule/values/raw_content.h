#pragma once

// The eight process-wide content lists of the RAW module: which controls, values and groups exist in the
// controls panel ("available") and which of them the open image offers ("active").
//
// The available lists only grow while the panel creates its controls; the panel's content update empties and
// rebuilds the active lists, and nothing else in the program clears them. The active value lists decide which
// values a development profile stores and reads (SRawModuleData::Store and Restore). Everything here runs on
// the GUI thread only; nothing is locked.

#include <QList>

namespace RawContent {

// Identifiers in the order they were added, each at most once.
class IdList
{
public:
    // Adds id unless it is listed; true when it was added.
    bool Add(int id);
    bool Contains(int id) const { return m_Ids.contains(id); }
    void Clear() { m_Ids.clear(); }
    int Count() const { return int(m_Ids.size()); }
    const QList<int>& Items() const { return m_Ids; }
    QList<int>::const_iterator begin() const { return m_Ids.cbegin(); }
    QList<int>::const_iterator end() const { return m_Ids.cend(); }

private:
    QList<int> m_Ids;
};

struct Lists
{
    IdList availableItems;         // item identifiers of the controls that exist
    IdList activeItems;            // item identifiers offered for the open image
    IdList availableFloatValues;   // SRawModuleData::EValueFloat indexes that have a slider or spin box
    IdList activeFloatValues;      // float values offered for the open image (descriptors' Activate())
    IdList availableBoolValues;    // SRawModuleData::EValueBool indexes that have a check box
    IdList activeBoolValues;       // flags offered for the open image (descriptors' Activate())
    IdList availableGroups;        // group identifiers with a non-empty entry list
    IdList activeGroups;           // group identifiers that hold an active item

    // Empties all eight lists. Only for tests, which need a clean process state between cases: program code
    // never calls it (the available lists only grow, the active ones are rebuilt by the content update).
    void resetAll();
};

// The one set of lists of the process; empty at program start.
Lists& lists();

}  // namespace RawContent

// Adds an item identifier to "Available items" unless it is listed (the control factories call it).
void AddAvailableItem(int iItem);

// Writes the content summary to standard output: eight lines, each a list's count against its reference (91
// items, 86 float values, 2 flags, 10 groups for the available lists; the available counts for the active ones).
void CRawModuleContentManagement();
