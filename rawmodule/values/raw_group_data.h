#pragma once

// The ten value groups of the RAW controls panel: per group an ordered list of entries, each a control item
// or a spacer. The panel builds its collapsible group boxes along these lists, the group selector shows one
// button per group.

#include <QObject>
#include <QPair>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

// (item identifier, extra): a control item 0..90 with extra −1, or a spacer (item 92) whose extra is the height
// in pixels of the space placed in front of the group's next control.
using SRawModuleGroupEntry = QPair<int, int>;

class CRawModuleGroupData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kGroupCount = 10;

    // Fills the ten lists and adds every group with entries to "Available groups" (raw_content.h).
    explicit CRawModuleGroupData(QObject* parent = nullptr);
    ~CRawModuleGroupData() override;

    // The translated caption of group 0..9 (context "CRawModuleGroupData"); "___UNKNOWN___" otherwise.
    static QString GetGroupName(int iGroup);

    // One list per group identifier 0..9, in that order; owned here, read directly by the controls panel.
    QVarLengthArray<QVector<SRawModuleGroupEntry>*, 256> m_GroupItems;
};
