#include "progress.h"

#include "log.h"
#include "message_answer_hook.h"
#include "main_window_services.h"
#include "mp_math.h"
#include "mp_state.h"
#include "options_window_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Display option indices of the options window's progress combo box.
constexpr int kDisplayNever = 0;
constexpr int kDisplayAfterHalfSecond = 1;
constexpr int kDisplayAfterOneSecond = 2;
constexpr int kDisplayAlways = 3;

// The one active scope. Atomic because a batch run reports from its processing thread while the GUI
// thread opens and ends scopes.
std::atomic<HDRProgressThread*> g_activeScope{nullptr};

// Window rectangles remembered for the whole process: the first one seen, and the last one the user
// moved a window to. Both start invalid (left -1, top -1, width -1, height -1). GUI thread only.
QRect g_firstSeenRect(-1, -1, -1, -1);
QRect g_rememberedRect(-1, -1, -1, -1);

std::atomic<HDRProgressTestSink*> g_testSink{nullptr};

// The current display option; no options window means "always", and a value outside 0..2 (a damaged
// options file) is treated as "always" too.
int DisplayOption()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const int index = options ? options->progressBarIndex() : kDisplayAlways;
    switch (index) {
    case kDisplayNever:
    case kDisplayAfterHalfSecond:
    case kDisplayAfterOneSecond:
        return index;
    default:
        return kDisplayAlways;
    }
}

bool DisplayOff() { return DisplayOption() == kDisplayNever; }

// Applies a style sheet written with the style markers, resolved by the main window. Before the main
// window exists there is nothing to resolve the markers with, and the raw markers are no style at all,
// so the widget keeps Qt's default look.
void ApplyStyleSheet(QWidget* widget, const QString& styleSheet)
{
    if (MainWindowServices* mainWindow = MainWindowServices::instance())
        widget->setStyleSheet(mainWindow->getStyleSheet(styleSheet));
}

const QString kWindowStyleSheet = QStringLiteral("QWidget { background-color: #STYLE_BACKGROUND; }");

const QString kProgressBarStyleSheet = QStringLiteral(
    "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, "
    "stop: 0.50 #STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; "
    "border-radius: STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } "
    "QProgressBar::chunk { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_MAINCOLOR-1, stop: 0.50 #STYLE_MAINCOLOR+3, stop: 1.0 #STYLE_MAINCOLOR-2);  "
    "border-radius: STYLE_BORDERRADIUS-2; margin:  2px;  color: #STYLE_PROBARTEXTCOL; }");

const QString kLogStyleSheet = QStringLiteral(
    "QTextEdit { border: 1px solid #STYLE_BORDERCOLOR; "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); } "
    "QScrollBar:vertical { border: 1px solid #STYLE_BORDERCOLOR; "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); "
    "width: 11px; margin: 22px 0 22px 0; } "
    "QScrollBar::handle:vertical { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-2; "
    "background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR-2, stop: 0.5 #STYLE_MAINCOLOR, "
    "stop: 1 #STYLE_MAINCOLOR-1); min-height: 20px; } "
    "QScrollBar::handle:vertical:hover { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR, stop: 0.5 #STYLE_MAINCOLOR+2, "
    "stop: 1 #STYLE_MAINCOLOR+1); } "
    "QScrollBar::add-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-2; "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+6, stop: 1 #STYLE_BACKGROUND+3); "
    "height: 20px; subcontrol-position: bottom; subcontrol-origin: margin; } "
    "QScrollBar::sub-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-2; "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+6); "
    "height: 20px; subcontrol-position: top; subcontrol-origin: margin; } "
    "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; "
    "width: 3px; height: 3px; background: white; } "
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");

const QString kButtonStyleSheet = QStringLiteral(
    "QPushButton { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); "
    "border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } "
    "QPushButton:disabled { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+4, stop: 1 #STYLE_BACKGROUND+5); "
    "border: 1px solid #STYLE_BORDERCOLOR; color: #STYLE_TEXTCOLOR-4; } "
    "QPushButton:hover { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); "
    "border: 1px solid #STYLE_MAINCOLOR+3; color: #STYLE_TEXTCOLOR+1; } "
    "QPushButton:hover:checked { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR+1, stop: 1 #STYLE_MAINCOLOR+3); "
    "border: 1px solid #STYLE_MAINCOLOR+3; } "
    "QPushButton:checked { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); "
    "border: 1px solid #STYLE_MAINCOLOR; } "
    "QPushButton:pressed { "
    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-1); "
    "border: 1px solid #STYLE_BORDERCOLOR; }");

const QColor kInfoColour(128, 255, 128);
const QColor kWarningColour(255, 255, 128);
const QColor kErrorColour(255, 128, 128);

QString ButtonToolTip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

void RegisterMetaTypes()
{
    // Once per process; the ids are kept so the registration cannot be optimised away.
    static const int messageId = qRegisterMetaType<SMessage>("SMessage");
    static const int overallId = qRegisterMetaType<f32>("f32");
    Q_UNUSED(messageId);
    Q_UNUSED(overallId);
}

}  // namespace

// ---- Scope -----------------------------------------------------------------------------------------------

HDRProgressThread::HDRProgressThread(int stepCount, int delayMs)
{
    const int option = DisplayOption();
    if (option == kDisplayNever) return;   // inert: display switched off

    HDRProgressThread* expected = nullptr;
    if (!g_activeScope.compare_exchange_strong(expected, this)) return;   // inert: another scope is active

    m_iStepCount = stepCount;
    m_bFrozen = false;
    m_bFinished = false;
    m_bWaitForContinue = false;
    if (option == kDisplayAfterHalfSecond)
        m_iDelay = 500;
    else if (option == kDisplayAfterOneSecond)
        m_iDelay = 1000;
    else
        m_iDelay = delayMs;

    m_pProgressWindow = new HDRProgressWindow();
    m_pProgressWindow->m_sBaseTitle = tr("Fortschritt");
    m_pProgressWindow->setWindowTitle(m_pProgressWindow->m_sBaseTitle);
    ApplyStyleSheet(m_pProgressWindow, kWindowStyleSheet);

    connect(this, &HDRProgressThread::showWindow, m_pProgressWindow, &QWidget::show, Qt::QueuedConnection);
    connect(this, &HDRProgressThread::repaintWindow, m_pProgressWindow, qOverload<>(&QWidget::update),
            Qt::QueuedConnection);
    connect(this, &HDRProgressThread::sendMessage, m_pProgressWindow, &HDRProgressWindow::receiveMessage,
            Qt::QueuedConnection);
    connect(this, &HDRProgressThread::updateWindowTitle, m_pProgressWindow, &HDRProgressWindow::updateWindowTitle,
            Qt::QueuedConnection);
    connect(m_pProgressWindow->m_pContinueButton, &QPushButton::clicked, this, &HDRProgressThread::continueClicked,
            Qt::QueuedConnection);

    RegisterMetaTypes();

    if (m_iDelay == 0) {
        emit showWindow();
        emit repaintWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    start(QThread::InheritPriority);
}

HDRProgressThread::~HDRProgressThread()
{
    if (g_activeScope.load() == this) {
        if (!DisplayOff()) finish();
        g_activeScope.store(nullptr);

        const double timestamp = MP_GetTimestamp();
        delete m_pProgressWindow;
        m_pProgressWindow = nullptr;
        if (MP_UI_GetLogOutput()) LogPrintf("ProgressBar->hide(): %g ms\n", MP_GetElapsedMs(timestamp));
    }

    // finish() is skipped when the display option was switched to "never" during the scope; the thread
    // must still end before its object goes.
    if (isRunning()) {
        {
            QMutexLocker lock(&m_Mutex);
            m_bFinished = true;
            m_bWaitForContinue = false;
            m_WaitCondition.wakeAll();
        }
        wait();
    }
}

void HDRProgressThread::run()
{
    if (DisplayOff() || !g_activeScope.load()) return;

    QMutexLocker lock(&m_Mutex);
    if (m_bFinished && !m_bWaitForContinue) return;

    // The end of the scope wakes this wait early; the deadline keeps spurious wake-ups from cutting it.
    QDeadlineTimer delay(qMax(0, m_iDelay));
    while (!m_bFinished && !delay.hasExpired()) m_WaitCondition.wait(&m_Mutex, delay);
    if (m_bFinished && !m_bWaitForContinue) return;

    if (m_pProgressWindow) emit showWindow();

    while (!m_bFinished) m_WaitCondition.wait(&m_Mutex, 250);
    while (m_bWaitForContinue) m_WaitCondition.wait(&m_Mutex, 250);
}

void HDRProgressThread::finish()
{
    bool waitForContinue = false;
    {
        QMutexLocker lock(&m_Mutex);
        m_bFinished = true;
        if (m_pProgressWindow && m_pProgressWindow->worstMessageType() >= 2) {
            m_pProgressWindow->ShowErrorPrompt();
            m_bWaitForContinue = true;
        }
        waitForContinue = m_bWaitForContinue;
        m_WaitCondition.wakeAll();
    }

    // While the program's question seam is answered by a hook (tests, automation) nobody can click the
    // continue button: the prompt goes to the hook as a question, and its answer continues.
    if (waitForContinue && MessageAnswerHook::isSet()) {
        MessageBoxRequest request;
        request.icon = QMessageBox::Warning;
        request.title = m_pProgressWindow ? m_pProgressWindow->windowTitle() : QString();
        request.text = HDRProgressWindow::tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren");
        request.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(request);
        QMutexLocker lock(&m_Mutex);
        m_bWaitForContinue = false;
        m_WaitCondition.wakeAll();
        waitForContinue = false;
    }

    // The window is application-modal: the events processed here let the user scroll the log and click
    // continue, nothing else.
    if (waitForContinue) {
        while (isRunning()) {
            {
                QMutexLocker lock(&m_Mutex);
                m_WaitCondition.wait(&m_Mutex, 50);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    wait();
}

void HDRProgressThread::continueClicked()
{
    if (DisplayOff()) return;
    QMutexLocker lock(&m_Mutex);
    m_bWaitForContinue = false;
    m_WaitCondition.wakeAll();
}

void HDRProgressThread::dispatch(const SMessage& message)
{
    HDRProgressStep* entry = nullptr;
    for (HDRProgressStep& s : m_Steps)
        if (s.step == message.step) {
            entry = &s;
            break;
        }
    if (!entry) return;

    // A step's progress never goes down; a negative value leaves it unchanged. Only the step's own
    // reporter writes it, so a load and a store suffice.
    if (message.progress >= 0.0f && message.progress >= entry->progress.load()) entry->progress.store(message.progress);

    float weightedSum = 0.0f;
    float weightSum = 0.0f;
    for (const HDRProgressStep& s : m_Steps) {
        const float weight = StepWeight(s.step);
        weightedSum += s.progress.load() * weight;
        weightSum += weight;
    }
    // Steps the operation announced but has not registered yet count as not started.
    for (qsizetype missing = m_iStepCount - m_Steps.size(); missing > 0; --missing) weightSum += 1.0f;
    const f32 overall = MP_fclamp(weightedSum / MP_fmax(0.001f, weightSum), 0.0f, 1.0f);

    emit sendMessage(message, overall);
    emit repaintWindow();
    // This is what keeps the interface repainting while a synchronous operation runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool HDRProgressThread::HasActiveScope() { return g_activeScope.load() != nullptr; }

float HDRProgressThread::StepWeight(int step)
{
    switch (step) {
    case 3:
    case 12:
    case 32:
        return 0.5f;
    case 33:
        return 1.5f;
    case 34:
        return 4.0f;
    case 35:
    case 36:
        return 0.25f;
    default:
        return 1.0f;
    }
}

void HDRProgressThread::RegisterStep(int step, bool freeze)
{
    if (DisplayOff()) return;
    HDRProgressThread* scope = g_activeScope.load();
    if (!scope || scope->m_bFrozen) return;

    bool present = false;
    for (const HDRProgressStep& s : scope->m_Steps) present = present || s.step == step;
    if (!present) scope->m_Steps.append(HDRProgressStep(step, 0.0f));
    scope->m_bFrozen = freeze;
}

void HDRProgressThread::PostMessageWithProgress(int step, const QString& text, int type, float progress)
{
    HDRProgressTestSink::recordCall(HDRProgressTestSink::PostMessageWithProgressCall, step, text, type, progress);
    if (DisplayOff()) return;
    if (HDRProgressThread* scope = g_activeScope.load()) scope->dispatch(SMessage{step, text, type, progress});
}

void HDRProgressThread::PostMessage(int step, const QString& text, int type)
{
    HDRProgressTestSink::recordCall(HDRProgressTestSink::PostMessageCall, step, text, type, -1.0f);
    if (DisplayOff()) return;
    if (HDRProgressThread* scope = g_activeScope.load()) scope->dispatch(SMessage{step, text, type, -1.0f});
}

void HDRProgressThread::SetStepProgress(int step, float progress)
{
    HDRProgressTestSink::recordCall(HDRProgressTestSink::SetStepProgressCall, step, QString(), 0, progress);
    if (DisplayOff()) return;
    if (HDRProgressThread* scope = g_activeScope.load()) scope->dispatch(SMessage{step, QString(), 0, progress});
}

void HDRProgressThread::UpdateProgress(int step, float progress)
{
    HDRProgressTestSink::recordCall(HDRProgressTestSink::UpdateProgressCall, step, QString(), 0, progress);
    MP_SetProgress(progress);
    if (DisplayOff() || step < 0) return;
    if (HDRProgressThread* scope = g_activeScope.load()) scope->dispatch(SMessage{step, QString(), 0, progress});
}

void HDRProgressThread::SetTitle(const QString& text)
{
    if (DisplayOff()) return;
    HDRProgressThread* scope = g_activeScope.load();
    if (!scope) return;
    emit scope->updateWindowTitle(text);
    emit scope->repaintWindow();
}

void HDRProgressThread::FinishActive()
{
    if (DisplayOff()) return;
    if (HDRProgressThread* scope = g_activeScope.load()) scope->finish();
}

// ---- Window ----------------------------------------------------------------------------------------------

HDRProgressWindow::HDRProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowModality(Qt::ApplicationModal);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 5, 10, 5);
    auto* logRow = new QHBoxLayout();
    logRow->setContentsMargins(0, 0, 0, 0);
    auto* barRow = new QHBoxLayout();
    barRow->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(logRow);
    mainLayout->addLayout(barRow);

    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(200);
    m_pLog->hide();
    logRow->addWidget(m_pLog);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedWidth(400);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    barRow->addWidget(m_pProgressBar);

    m_pWaitLabel = new QLabel(this);
    m_pWaitLabel->setPixmap(QIcon::fromTheme(QStringLiteral("ProgressWait")).pixmap(32));
    m_pWaitLabel->setAlignment(Qt::AlignCenter);
    m_pWaitLabel->setScaledContents(false);
    m_pWaitLabel->setFixedSize(34, 34);
    barRow->addWidget(m_pWaitLabel);

    m_pContinueButton = new QPushButton(this);
    m_pContinueButton->setIcon(QIcon::fromTheme(QStringLiteral("ProgressContinue")));
    m_pContinueButton->setFixedSize(34, 34);
    m_pContinueButton->setToolTip(ButtonToolTip(tr("Fortfahren")));
    m_pContinueButton->hide();
    barRow->addWidget(m_pContinueButton);

    m_pCancelButton = new QPushButton(this);
    m_pCancelButton->setIcon(QIcon::fromTheme(QStringLiteral("ProgressStop")));
    m_pCancelButton->setFixedSize(34, 34);
    m_pCancelButton->setToolTip(ButtonToolTip(tr("Abbrechen")));
    m_pCancelButton->setEnabled(false);
    m_pCancelButton->hide();
    barRow->addWidget(m_pCancelButton);

    ApplyStyleSheet(m_pProgressBar, kProgressBarStyleSheet);
    ApplyStyleSheet(m_pLog, kLogStyleSheet);
    ApplyStyleSheet(m_pContinueButton, kButtonStyleSheet);
    ApplyStyleSheet(m_pCancelButton, kButtonStyleSheet);

    PlaceWindow();
}

HDRProgressWindow::~HDRProgressWindow() = default;

QPushButton* HDRProgressWindow::ShowCancelButton(bool showLog)
{
    m_pWaitLabel->hide();
    m_pContinueButton->hide();
    m_pCancelButton->setEnabled(true);
    m_pCancelButton->show();
    if (showLog) m_pLog->show();
    PlaceWindow();
    return m_pCancelButton;
}

void HDRProgressWindow::PlaceWindow()
{
    // The size is fixed after every placement so the user cannot resize the window; release it first so
    // the window can grow when the log has just been shown.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();

    // A window that has not been shown yet reports its frame rectangle without the window frame; ask
    // the platform window for the frame margins so the centring also holds once the window is shown.
    create();
    QRect frame = frameGeometry();
    if (!isVisible())
        if (const QWindow* handle = windowHandle()) frame = geometry().marginsAdded(handle->frameMargins());
    if (g_rememberedRect.width() >= 1) {
        move(g_rememberedRect.topLeft());
    } else {
        QRect target;
        if (const MainWindowServices* mainWindow = MainWindowServices::instance())
            target = mainWindow->geometry();
        else if (const QScreen* screen = QGuiApplication::primaryScreen())
            target = screen->availableGeometry();
        if (target.isValid()) {
            // QRect's centre: (left + right) / 2 and (top + bottom) / 2, integer division.
            frame.moveCenter(target.center());
            move(frame.topLeft());
        }
    }
    setFixedSize(size());
}

void HDRProgressWindow::ShowErrorPrompt()
{
    m_pWaitLabel->hide();
    m_pContinueButton->show();
    m_pLog->setTextColor(kErrorColour);
    m_pLog->append(tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"));
    m_pLog->show();
    PlaceWindow();
}

void HDRProgressWindow::ResetRememberedRectsForTest()
{
    g_firstSeenRect = QRect(-1, -1, -1, -1);
    g_rememberedRect = QRect(-1, -1, -1, -1);
}

void HDRProgressWindow::receiveMessage(SMessage sMessage, f32 fOverallProgress)
{
    if (!sMessage.text.isEmpty()) {
        if (sMessage.type == 1)
            m_pLog->setTextColor(kWarningColour);
        else if (sMessage.type == 2)
            m_pLog->setTextColor(kErrorColour);
        else
            m_pLog->setTextColor(kInfoColour);
        m_pLog->append(sMessage.text);
    }
    if (fOverallProgress > 0.0f) m_pProgressBar->setValue(static_cast<int>(fOverallProgress * 100.0f));
    m_uiWorstType = qMax(m_uiWorstType, static_cast<unsigned int>(sMessage.type));
}

void HDRProgressWindow::updateWindowTitle(QString text)
{
    setWindowTitle(m_sBaseTitle + QStringLiteral(" ") + text);
}

void HDRProgressWindow::paintEvent(QPaintEvent*) {}

void HDRProgressWindow::showEvent(QShowEvent*) {}

void HDRProgressWindow::moveEvent(QMoveEvent*)
{
    const QRect frame = frameGeometry();
    if (g_firstSeenRect.width() < 0 || g_firstSeenRect.height() < 0) g_firstSeenRect = frame;
    if (frame == g_firstSeenRect) return;   // still where it was first placed: nothing to remember
    g_rememberedRect = frame;
}

void HDRProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();   // the user cannot close the window; the scope's end does
}

// ---- Test sink -------------------------------------------------------------------------------------------

HDRProgressTestSink::HDRProgressTestSink() { g_testSink.store(this); }

HDRProgressTestSink::~HDRProgressTestSink()
{
    HDRProgressTestSink* self = this;
    g_testSink.compare_exchange_strong(self, nullptr);
}

QList<HDRProgressTestSink::Record> HDRProgressTestSink::records() const
{
    QMutexLocker lock(&m_Mutex);
    return m_Records;
}

void HDRProgressTestSink::clear()
{
    QMutexLocker lock(&m_Mutex);
    m_Records.clear();
}

void HDRProgressTestSink::recordCall(Call call, int step, const QString& text, int type, float progress)
{
    HDRProgressTestSink* sink = g_testSink.load();
    if (!sink) return;
    QMutexLocker lock(&sink->m_Mutex);
    sink->m_Records.append(Record{call, SMessage{step, text, type, progress}});
}
