#pragma once

// The installed products of the same family, each registered by a small settings file in
// UserPaths::familyFolder(), and the remembered choice of the tool bar's family combo box
// ("selectedexternal.ini", key "Selected", in the per-user folder). GUI thread.

#include <QString>
#include <QStringList>

class CFamilyProducts
{
public:
    // Reads every "*.ini" file of the family folder (files only, name order) and keeps the products that
    // can be started: lower families first, within a family higher versions (4 .. 0) first, name order
    // within. This program's own registration (family 2, version 3) is skipped. A file is taken only when
    // "<Path>/<Display_Name>" (or with ".exe") is an existing executable file, and that very file is what a
    // send starts: the file's "Application" entry, which could name any program, is never started. Logs the list between two lines
    // of 61 underscores. Replaces what an earlier call found.
    void findInstalledFamilyProducts();

    // Parallel lists: the names the combo box shows and the programs they start.
    const QStringList& names() const { return m_Names; }
    const QStringList& programPaths() const { return m_ProgramPaths; }
    // Puts the given products in place of what a search found (parallel lists, as above).
    void setProducts(const QStringList& names, const QStringList& programPaths);
    // The program of entry index; empty outside the list.
    QString programPath(int index) const;

    // The item to select for the stored choice among items: the last item equal to the stored name; -1
    // when nothing is stored or nothing matches (the combo box keeps its first entry).
    static int loadSelectedExternal(const QStringList& items);
    // Stores name as the combo box's choice.
    static void saveSelectedExternal(const QString& name);
    // The combo box's choice changed: stores the name of its current entry, read from the combo box again
    // (index is not used). Nothing without a combo box or without products.
    void SelectedOndrelComboBoxChanged(int index) const;

private:
    QStringList m_Names;
    QStringList m_ProgramPaths;
};
