#pragma once

// Progress service: a delayed progress window with a log, and the reports that keep the interface
// repainting while long operations run synchronously on the GUI thread.
//
// An operation opens a scope by constructing an HDRProgressThread and ends it by destroying it. The first
// scope opened while none is open becomes the one active scope of the process; every other scope opened
// meanwhile is inert. The static functions (RegisterStep, PostMessage..., SetStepProgress, UpdateProgress,
// SetTitle, FinishActive) act on the active scope and do nothing without one, or while the progress display
// option is "never". Reports for a step id the active scope has not registered are dropped.
//
// Calling order of an operation: construct the scope; register its steps (the last registration may freeze
// the list against nested operations); set the title; post messages and progress, also from every function
// it calls; destroy the scope. Scopes are opened, ended and finished on the GUI thread. Reports may also
// come from one worker thread (a batch run); such an owner must end its scope only after that thread has
// stopped reporting.

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <QWidget>

#include <atomic>

class QCloseEvent;
class QLabel;
class QMoveEvent;
class QPaintEvent;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QTextEdit;

// The type of the overall progress in signal and slot signatures; registered under the name "f32".
typedef float f32;

// One report travelling from a scope to its window through a queued signal; registered as "SMessage".
struct SMessage
{
    qint32 step = 0;         // step id the report belongs to
    QString text;            // log line; an empty text adds no line
    qint32 type = 0;         // 0 information, 1 warning, 2 error
    float progress = -1.0f;  // the step's progress 0..1; negative leaves it unchanged
};
Q_DECLARE_METATYPE(SMessage)

// One registered step: its id and its progress. The progress is atomic because a batch run reports from
// its processing thread while the GUI thread reads every entry; the list itself only changes shape on the
// GUI thread before anyone reports. Copying (when the list grows) is a plain load and store.
struct HDRProgressStep
{
    qint32 step = 0;
    std::atomic<float> progress{0.0f};

    HDRProgressStep() = default;
    HDRProgressStep(qint32 id, float value) : step(id), progress(value) {}
    HDRProgressStep(const HDRProgressStep& other) : step(other.step), progress(other.progress.load()) {}
    HDRProgressStep& operator=(const HDRProgressStep& other)
    {
        step = other.step;
        progress.store(other.progress.load());
        return *this;
    }
};

class HDRProgressWindow;

class HDRProgressThread : public QThread
{
    Q_OBJECT

public:
    // Opens a scope. stepCount: the number of steps the operation expects to register; delayMs: the show
    // delay the operation asks for (0 shows the window before the constructor returns). The display option
    // may override the delay (500 or 1000 ms) or make the scope inert ("never").
    HDRProgressThread(int stepCount, int delayMs);
    // Ends the scope. After an error message it returns only once the user has clicked continue.
    ~HDRProgressThread() override;

    // The scope's window; null when the display is off or the scope did not become active.
    HDRProgressWindow* progressWindow() const { return m_pProgressWindow; }
    // The show delay in force (after the display option); 0 for an inert scope.
    int showDelay() const { return m_iDelay; }

    // Adds the step (progress 0, once per id) unless the active scope is frozen, then sets frozen = freeze.
    static void RegisterStep(int step, bool freeze);
    static void PostMessageWithProgress(int step, const QString& text, int type, float progress);
    // The same with progress -1 (unchanged).
    static void PostMessage(int step, const QString& text, int type);
    // The same with an empty text and type 0: never adds a log line.
    static void SetStepProgress(int step, float progress);
    // Passes progress to the engine's progress value whatever the display option, then, with the display on
    // and step >= 0, does what SetStepProgress does. Engine drivers report through this between passes.
    static void UpdateProgress(int step, float progress);
    // The window title becomes "Fortschritt" (translated), a blank and text.
    static void SetTitle(const QString& text);
    // Finishes the active scope without ending it (waits for continue after an error, once).
    static void FinishActive();
    // A step's weight in the overall progress.
    static float StepWeight(int step);
    // True while a scope is active, that is while an operation with progress runs.
    static bool HasActiveScope();

signals:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage sMessage, f32 fOverallProgress);
    void updateWindowTitle(QString text);

public slots:
    void continueClicked();

protected:
    void run() override;

private:
    void finish();
    void dispatch(const SMessage& message);

    QList<HDRProgressStep> m_Steps;
    int m_iStepCount = 0;
    bool m_bFrozen = false;
    QMutex m_Mutex;
    bool m_bFinished = false;
    bool m_bWaitForContinue = false;
    int m_iDelay = 0;
    QWaitCondition m_WaitCondition;
    HDRProgressWindow* m_pProgressWindow = nullptr;
};

class HDRProgressWindow : public QWidget
{
    Q_OBJECT

public:
    HDRProgressWindow();
    ~HDRProgressWindow() override;

    // Turns the window into the batch run's form: wait label and continue button hidden, cancel button
    // enabled and shown, the log shown when showLog is true; places the window again. The caller connects
    // its cancel slot to the returned button.
    QPushButton* ShowCancelButton(bool showLog);
    // Centres the window on the main window (or the primary screen) unless the user moved a progress
    // window before in this process, in which case it opens where that one was left.
    void PlaceWindow();
    // After an error: hides the wait label, shows the continue button, appends the error prompt to the
    // log in the error colour and shows the log.
    void ShowErrorPrompt();

    unsigned int worstMessageType() const { return m_uiWorstType; }
    QTextEdit* logEdit() const { return m_pLog; }
    QProgressBar* progressBar() const { return m_pProgressBar; }
    QLabel* waitLabel() const { return m_pWaitLabel; }
    QPushButton* continueButton() const { return m_pContinueButton; }
    QPushButton* cancelButton() const { return m_pCancelButton; }

    // Tests only: forgets the remembered and the first-seen window rectangles, as at process start.
    static void ResetRememberedRectsForTest();

public slots:
    void receiveMessage(SMessage sMessage, f32 fOverallProgress);
    void updateWindowTitle(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class HDRProgressThread;

    QTextEdit* m_pLog = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QLabel* m_pWaitLabel = nullptr;
    QPushButton* m_pContinueButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    unsigned int m_uiWorstType = 0;
    QString m_sBaseTitle;
};

// Tests only: while installed, records every UpdateProgress, SetStepProgress, PostMessage and
// PostMessageWithProgress call in call order, from any thread, with or without an active scope and
// whatever the display option. Install one at a time; remove it only after reporting threads stopped.
class HDRProgressTestSink
{
public:
    enum Call { UpdateProgressCall, SetStepProgressCall, PostMessageCall, PostMessageWithProgressCall };
    struct Record
    {
        Call call;
        SMessage message;   // step, text, type, progress as passed
    };

    HDRProgressTestSink();    // installs itself
    ~HDRProgressTestSink();   // removes itself

    QList<Record> records() const;
    void clear();

    // Used by the progress functions.
    static void recordCall(Call call, int step, const QString& text, int type, float progress);

private:
    mutable QMutex m_Mutex;
    QList<Record> m_Records;
};
