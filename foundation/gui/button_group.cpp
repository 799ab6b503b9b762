/*
 * Records buttons with ids and listens to their clicked signals. A click or a SetChecked call
 * resolves to one id, and CheckOnly then sets every member's checked state silently, so
 * SigButtonPressed is the only report of a change. Entries are never removed; a destroyed button
 * leaves a null entry behind.
 */
#include "gui/button_group.h"

#include "gui/push_buttons.h"
#include "log.h"

#include <QAbstractButton>

#include <algorithm>

namespace GUI {

CButtonGroup::CButtonGroup(bool allowNone, QObject* parent) : QObject(parent), m_bAllowNone(allowNone) {}

void CButtonGroup::AddButton(QAbstractButton* button, int id)
{
    if (!button || id < 0)
        return;
    // Rejects both a repeated button and a repeated id, so each id maps to at most one button.
    const bool used = std::any_of(m_Entries.begin(), m_Entries.end(),
                                  [&](const SEntry& e) { return e.button == button || e.id == id; });
    if (used)
        return;
    m_Entries.push_back({button, id});
    connect(button, &QAbstractButton::clicked, this, &CButtonGroup::OnButtonClicked);
}

void CButtonGroup::SetChecked(int id, bool silent)
{
    CheckOnly(id);
    if (!silent)
        emit SigButtonPressed(id);
}

void CButtonGroup::SetEnabled(bool enabled)
{
    for (const SEntry& e : m_Entries)
        if (e.button)
            e.button->setEnabled(enabled);
}

void CButtonGroup::OnButtonClicked()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    const auto entry =
        std::find_if(m_Entries.begin(), m_Entries.end(), [&](const SEntry& e) { return e.button == button; });
    if (entry == m_Entries.end())
        return;
    // The click has already toggled the button.
    const int id = button->isChecked() ? entry->id : -1;
    LogPrintf("CButtonGroup::OnButtonClicked(): %d\n", id);
    // For example, when button 2 is checked and clicked again it is now unchecked and the id is
    // -1; without allowNone it is checked again and no signal goes out.
    if (m_bAllowNone || id != -1) {
        CheckOnly(id);
        emit SigButtonPressed(id);
    } else {
        LogPrintf("CButtonGroup::OnButtonClicked(): -> Button cannot be disabled.\n");
        SetCheckedSilently(button, true, true);
    }
}

void CButtonGroup::CheckOnly(int id)
{
    for (const SEntry& e : m_Entries)
        SetCheckedSilently(e.button, e.id == id, true);
}

}  // namespace GUI
