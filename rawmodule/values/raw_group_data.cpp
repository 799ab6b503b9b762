/*
 * Builds the entry lists of the ten groups in the controls panel from constant tables, and
 * supplies their translated captions. The constructor copies each table row into a heap QVector
 * held in m_GroupItems at the group's index, then registers every non-empty group as available.
 * The destructor frees those vectors. GetGroupName translates the marked source string at call
 * time.
 */
#include "raw_group_data.h"

#include "raw_content.h"
#include "raw_value_descs.h"

#include "common/log.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

// QT_TRANSLATE_NOOP only marks the strings for extraction; the lookup happens in GetGroupName, so
// a caption follows whatever translation is loaded when it is asked for. The position in this
// array equals the group identifier.
const char* const kGroupNames[CRawModuleGroupData::kGroupCount] = {
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Weißabgleich"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Entrauschen / Schärfen"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbbalance"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Belichtung"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Detail"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbe"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Palette"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Verzeichnung"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "FX"),
    QT_TRANSLATE_NOOP("CRawModuleGroupData", "Allgemein"),
};

// The −1 in the second field marks an entry as a control, not a spacer.
constexpr SRawModuleGroupEntry C(int item) { return {item, -1}; }
// The height goes in the second field; for example, Space(15) gives (kRawItemSpacer, 15).
constexpr SRawModuleGroupEntry Space(int height) { return {kRawItemSpacer, height}; }

// The entries of groups 0..9. Items 1..3 (the colour spin boxes) sit inside the colour picker (4) and the
// rotation slider (67) inside the rotate picker (68), so none of them is listed; item 91 is unused.
const std::initializer_list<SRawModuleGroupEntry> kGroupEntries[CRawModuleGroupData::kGroupCount] = {
    {C(0), Space(15), C(4)},
    {C(5), Space(15), C(6), Space(15), C(7), C(8), C(9), C(10), C(11), Space(15), C(12)},
    {C(13), C(14), C(15), Space(15), C(16), C(17), C(18), C(19), Space(15), C(20), C(21), C(22), C(23)},
    {C(24), C(25), Space(15), C(26), C(27), C(28), C(29), Space(15), C(30), C(31), Space(15), C(32), C(33), Space(15),
     C(34), C(35)},
    {C(36), Space(5), C(37), C(38), C(39), Space(20), C(40), Space(5), C(41), C(42), C(43)},
    {C(44), C(45), C(46), C(47), Space(15), C(48), C(49), C(50), C(51), Space(15), C(52), C(53), C(54), Space(15), C(55)},
    {C(56), C(57), C(58), C(59), C(60), C(61), C(62), C(63)},
    {Space(10), C(64), Space(15), C(65), Space(15), C(66), C(68), C(69), C(70), C(71), Space(15), C(72), C(73), C(74),
     C(75), Space(15), C(76), Space(15), C(77), C(78), Space(20), C(79)},
    {C(80), C(81), Space(15), C(82), C(83), Space(15), C(84), C(85), Space(15), C(86), C(87), C(88), C(89)},
    {Space(15), C(90)},
};

}  // namespace

CRawModuleGroupData::CRawModuleGroupData(QObject* parent) : QObject(parent)
{
    for (int group = 0; group < kGroupCount; ++group)
        m_GroupItems.append(new QVector<SRawModuleGroupEntry>(kGroupEntries[group]));
    // IdList::Add skips duplicates, so a second instance adds nothing new to Available groups.
    for (int group = 0; group < kGroupCount; ++group) {
        if (!m_GroupItems[group]->isEmpty()) RawContent::lists().availableGroups.Add(group);
    }
}

CRawModuleGroupData::~CRawModuleGroupData()
{
    LogPrintf("CRawModuleGroupData::~CRawModuleGroupData\n");
    qDeleteAll(m_GroupItems);
}

QString CRawModuleGroupData::GetGroupName(int iGroup)
{
    // The range check comes first, so kGroupNames is never indexed with −1 or 10.
    if (iGroup < 0 || iGroup >= kGroupCount) return QStringLiteral("___UNKNOWN___");
    return QCoreApplication::translate("CRawModuleGroupData", kGroupNames[iGroup]);
}
