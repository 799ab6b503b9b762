#pragma once

// Project participants: objects that write their part of a project into the project's settings object and
// data folder. Each registers itself in the first free of sixteen slots at construction and leaves it at
// destruction. SaveAll and LoadAll address the slots in order 0..15. A participant that finds the table full
// says so on standard error and is refused: while it lives, SaveAll answers false, because a project saved
// without its data would silently lose it. GUI thread.

#include <QString>

class QSettings;

class IProject
{
public:
    static constexpr int MaxParticipants = 16;

    IProject();
    virtual ~IProject();
    IProject(const IProject&) = delete;
    IProject& operator=(const IProject&) = delete;

    virtual void SaveProject(QSettings* settings, const QString& dataFolder) = 0;
    virtual void LoadProject(QSettings* settings, const QString& dataFolder) = 0;

    // False when a participant reported a failed write during this run (ReportSaveFailure) or while a
    // participant the table could not hold lives.
    static bool SaveAll(QSettings* settings, const QString& dataFolder);
    static void LoadAll(QSettings* settings, const QString& dataFolder);
    static bool IsSaving();
    // Called by a participant whose data could not be written completely: the running SaveAll answers false,
    // so the save is abandoned instead of committing a project that no longer opens.
    static void ReportSaveFailure();
    static bool IsLoading();
    // The participant in slot i (null when free or i is outside 0..15).
    static IProject* Slot(int i);

protected:
    // participate false: the object never takes a slot, so it is neither saved nor loaded with the project
    // (objects that merely share a participant's class, such as the batch window's series).
    explicit IProject(bool participate);

private:
    bool m_bRefused = false;
};
