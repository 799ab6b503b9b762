#pragma once

// The undo timeline: a dock at the bottom of the main window with one entry per undo point of the per-user
// folder ("temp0", "temp1", ..., oldest on the left). An entry shows the point's thumbnail, its note and the
// buttons load, edit note and delete. The dock also renumbers the undo folders when one is deleted and tells
// in its title how much room the undo points take and how much is left. GUI thread only.

#include <QDockWidget>
#include <QList>
#include <QString>

#include <functional>

class CProjectController;
class HDRExposureLabel;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRTimelineDockWidget() override;

    // The controller whose undo points the dock shows; without one the buttons load and save nothing.
    void setController(CProjectController* controller) { m_pController = controller; }

    // The free and total space of the drive holding the per-user folder in GiB (negative when unknown).
    // Tests replace the query; an empty function restores the engine's.
    using DiskSpaceFunction = std::function<void(double* totalGiB, double* freeGiB)>;
    static void SetDiskSpaceFunctionForTest(DiskSpaceFunction function);
    static double FreeSpaceGiB();

    int GetCount() const { return int(m_Labels.size()); }
    void AdjustFloatingSize(bool adjust);
    // The size of the undo folders 0 .. m_iLastLevel in GiB; negative when they hold nothing.
    double GetUndoSize() const;
    // How many of the oldest entries must go for the limits; -1 for none.
    int GetEntriesToRemove(int maxCount, double minFreeGiB) const;

    // thumbnail: RGB48, width x height (160 x 120 in this program).
    void AddEntry(const unsigned short* thumbnail, int width, int height, int level, const QString& text,
                  bool updateTitle);
    void RemoveEntry(int n);
    void RemoveOldestEntries(int maxCount, double minFreeGiB, int expected);
    void Clear();
    void UpdateTitle();
    void UpdateToolTips();
    void DeselectAll();
    void SelectEntry(int index);
    QString BuildToolTip(int level, const QString& text) const;
    // The entry frame's title for a note: whole up to 25 characters, else its first 22 and "...".
    static QString FrameTitle(const QString& note);

    int lastLevel() const { return m_iLastLevel; }
    void setLastLevel(int level) { m_iLastLevel = level; }
    bool isLoadingUndo() const { return m_bLoadingUndo; }
    void setLoadingUndo(bool loading) { m_bLoadingUndo = loading; }
    QString baseTitle() const { return m_sBaseTitle; }

    // The entries' widgets and texts, for the main window's tests and the look check.
    HDRExposureLabel* label(int index) const { return m_Labels.value(index); }
    QGroupBox* frame(int index) const { return m_Frames.value(index); }
    QPushButton* loadButton(int index) const { return m_LoadButtons.value(index); }
    QPushButton* noteButton(int index) const { return m_NoteButtons.value(index); }
    QPushButton* deleteButton(int index) const { return m_DeleteButtons.value(index); }
    QString note(int index) const { return m_Notes.value(index); }
    QString toolTipText(int index) const { return m_ToolTips.value(index); }
    QScrollArea* scrollArea() const { return m_pScrollArea; }

signals:
    void SigClosed();

public slots:
    void labelEntered();
    void labelLeft();
    void loadButtonClicked();
    void noteButtonClicked();
    void deleteButtonClicked();
    void labelClicked();
    void labelDoubleClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Loads entry index after saving the current state as an undo point when the change counter is above
    // threshold.
    void LoadEntry(int index, int threshold);
    void DeleteEntryWidgets(int index);
    QString UndoFolder(int level) const;

    CProjectController* m_pController = nullptr;
    QString m_sBaseTitle;
    int m_iLastLevel = -1;
    bool m_bLoadingUndo = false;
    QWidget* m_pContainer = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QList<HDRExposureLabel*> m_Labels;
    QList<QString> m_Notes;
    QList<QPushButton*> m_LoadButtons;
    QList<QPushButton*> m_NoteButtons;
    QList<QPushButton*> m_DeleteButtons;
    QList<QGroupBox*> m_Frames;
    QList<QString> m_ToolTips;
};
