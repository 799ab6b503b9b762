/*
 * Keeps a fixed table of participants in file-static slots, which the constructor fills and the
 * destructor empties, so that SaveAll and LoadAll can call each live participant in slot order.
 * SaveAll clears the failure flag first, so a participant may call ReportSaveFailure from its
 * SaveProject. IsSaving and IsLoading read flags that are set only while a pass runs.
 */
#include "project_participant.h"

#include <cstdio>

namespace {
IProject* g_slots[IProject::MaxParticipants] = {};
bool g_saving = false;
bool g_loading = false;
bool g_saveFailed = false;
// Participants alive that found the table full.
int g_refused = 0;
}  // namespace

IProject::IProject() : IProject(true) {}

IProject::IProject(bool participate)
{
    if (!participate) return;
    for (IProject*& slot : g_slots)
        if (!slot) {
            slot = this;
            return;
        }
    // Counted until destruction, so every SaveAll while this object lives answers false, even
    // though it holds no slot.
    m_bRefused = true;
    ++g_refused;
    std::fprintf(stderr, "IProject: participant table full (%d slots); this participant is not saved with the project\n",
                 MaxParticipants);
}

IProject::~IProject()
{
    if (m_bRefused) --g_refused;
    for (IProject*& slot : g_slots)
        if (slot == this) slot = nullptr;
}

bool IProject::SaveAll(QSettings* settings, const QString& dataFolder)
{
    g_saving = true;
    g_saveFailed = false;
    for (IProject* slot : g_slots)
        if (slot) slot->SaveProject(settings, dataFolder);
    g_saving = false;
    // A failure in this run or any refused participant still alive makes the save fail.
    return !g_saveFailed && g_refused == 0;
}

void IProject::ReportSaveFailure() { g_saveFailed = true; }

void IProject::LoadAll(QSettings* settings, const QString& dataFolder)
{
    g_loading = true;
    for (IProject* slot : g_slots)
        if (slot) slot->LoadProject(settings, dataFolder);
    g_loading = false;
}

bool IProject::IsSaving() { return g_saving; }
bool IProject::IsLoading() { return g_loading; }

IProject* IProject::Slot(int i) { return i >= 0 && i < MaxParticipants ? g_slots[i] : nullptr; }
