/*
 * Builds the before/after dialog from four stacked parts: the top controls for display mode, radar
 * and lens, a caption row, the image view and the accept/discard buttons. The control slots store
 * their state in CSuRe_TopControls and emit SigUpdate with CSuRe_Image update flags. The window's
 * OnUpdate hands these flags to the image and then refreshes the buttons, because the radar button
 * depends on the image's zoomed-in state. Show copies the request, resets the controls and the
 * view, runs the dialog modally and releases the image buffers when it returns. On showing, the
 * window settles its layout before the image fits and renders, since those steps depend on the
 * widget's final size.
 */
#include "sr_compare_window.h"
#include "tool_window_widgets.h"

#include "sr_compare_image.h"

#include "log.h"
#include "shortcuts/shortcut_manager.h"

#include <QButtonGroup>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Caption text shown until OnSetInfo runs, and for any display mode outside 0 to 3.
const char* const kEmpty = "___EMPTY___";

QPushButton* IconButton(QWidget* parent, const char* icon, const QString& tooltip, QSize size, bool checkable)
{
    // Every icon button gets its tooltip wrapped in the window's tooltip markup, so all the
    // controls' tooltips look alike.
    return MakeToolButton(parent, icon, SRCompareTooltip(tooltip), size, checkable);
}

// QString::fromUtf16 without a size reads up to the terminating zero, so the caption and title
// strings must be null-terminated.
QString FromUtf16(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

// Wraps the text in a heading paragraph and adds an empty paragraph after it.
QString SRCompareTooltip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// ---- Top controls ---------------------------------------------------------------------------------------

CSuRe_TopControls::CSuRe_TopControls(CSRCompareWindow* window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    auto* layout = new QHBoxLayout(this);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    // The buttons appear in the order 1, 0, 3, 2, but each one is stored and grouped under its
    // mode id. UpdateControls indexes m_pDisplayButtons by mode, so it checks the right button
    // whatever the visual order.
    const struct { int id; const char* icon; QString tip; } display[4] = {
        {1, "SRCompare_DisplayType_1", tr("tooltip Super Resolution Compare Window Display Mode1")},
        {0, "SRCompare_DisplayType_0", tr("tooltip Super Resolution Compare Window Display Mode0")},
        {3, "SRCompare_DisplayType_3", tr("tooltip Super Resolution Compare Window Display Mode3")},
        {2, "SRCompare_DisplayType_2", tr("tooltip Super Resolution Compare Window Display Mode2")},
    };
    for (int k = 0; k < 4; ++k) {
        // The gap before the third button separates the overlay pair (1, 0) from the side-by-side
        // pair (3, 2).
        if (k == 2) layout->addSpacing(10);
        QPushButton* b = IconButton(this, display[k].icon, display[k].tip, QSize(50, 34), true);
        m_pDisplayButtons[display[k].id] = b;
        m_pDisplayGroup->addButton(b, display[k].id);
        layout->addWidget(b);
    }
    // idPressed also fires when the already checked button is pressed again. OnDisplayModeChanged
    // then sees the same layout and asks only for eVIEW.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnDisplayModeChanged);
    layout->addSpacing(50);
    layout->addSpacing(10);
    m_pRadarButton = IconButton(this, "SRCompare_Radar", tr("tooltip Super Resolution Compare Window Radar"),
                                QSize(34, 34), true);
    layout->addWidget(m_pRadarButton);
    connect(m_pRadarButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnRadarEnabled);
    layout->addSpacing(10);
    m_pZoomButton = IconButton(this, "SRCompare_Zoom", tr("tooltip Super Resolution Compare Window Zoom"),
                               QSize(34, 34), true);
    layout->addWidget(m_pZoomButton);
    connect(m_pZoomButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnZoomEnabled);
    m_pZoomModeGroup = new QButtonGroup(this);
    m_pZoomModeGroup->setExclusive(true);
    m_pZoomModeButtons[0] = IconButton(this, "SRCompare_ZoomMode1",
                                       tr("tooltip Super Resolution Compare Window Zoom Mode0"), QSize(24, 24), true);
    m_pZoomModeButtons[1] = IconButton(this, "SRCompare_ZoomMode2",
                                       tr("tooltip Super Resolution Compare Window Zoom Mode1"), QSize(24, 24), true);
    // The group ids 0 and 1 are exactly the values m_iZoomMode takes.
    for (int id = 0; id < 2; ++id) {
        m_pZoomModeGroup->addButton(m_pZoomModeButtons[id], id);
        layout->addWidget(m_pZoomModeButtons[id]);
    }
    connect(m_pZoomModeGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnZoomModeChanged);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Only the stored state changes here; the buttons follow when UpdateControls runs, as showEvent
// does after Prepare.
void CSuRe_TopControls::Reset()
{
    m_iDisplayMode = 1;
    m_iZoomMode = 0;
    m_bRadarEnabled = true;
    m_bZoomEnabled = false;
}

void CSuRe_TopControls::UpdateControls()
{
    // Image() is checked for null because the image widget is built after the top controls. The
    // radar button is enabled only while the image is zoomed in.
    const bool zoomedIn = m_pWindow->Image() && m_pWindow->Image()->IsZoomedIn();
    for (int id = 0; id < 4; ++id) {
        // Each button is blocked while it is set, so that setChecked does not re-enter the slots.
        // Otherwise those slots would emit SigUpdate, and OnUpdate would call UpdateControls
        // again.
        const QSignalBlocker block(m_pDisplayButtons[id]);
        m_pDisplayButtons[id]->setChecked(id == m_iDisplayMode);
    }
    {
        const QSignalBlocker block(m_pRadarButton);
        m_pRadarButton->setEnabled(zoomedIn);
        m_pRadarButton->setChecked(m_bRadarEnabled);
    }
    {
        const QSignalBlocker block(m_pZoomButton);
        m_pZoomButton->setEnabled(true);
        m_pZoomButton->setVisible(true);
        m_pZoomButton->setChecked(m_bZoomEnabled);
    }
    for (int id = 0; id < 2; ++id) {
        const QSignalBlocker block(m_pZoomModeButtons[id]);
        // The lens placement buttons stay visible but work only while the lens is on.
        m_pZoomModeButtons[id]->setEnabled(m_bZoomEnabled);
        m_pZoomModeButtons[id]->setVisible(true);
        m_pZoomModeButtons[id]->setChecked(id == m_iZoomMode);
    }
}

void CSuRe_TopControls::OnDisplayModeChanged(int mode)
{
    LogPrintf("CSuRe_TopControls::OnDisplayModeChanged() -> %d\n", mode);
    const int old = m_iDisplayMode;
    m_iDisplayMode = mode;
    // The captions swap before the image updates, through OnSetInfo, which the window connects to
    // this signal. For example, going from 1 to 3 crosses layouts and sends eVIEW | eFIT; going
    // from 3 to 2 sends only eVIEW.
    emit SigDisplayModeChanged();
    // Between the two overlay modes (or the two side-by-side modes) the canvas keeps its width and the
    // view stays where it is; between the layouts the canvas changes width and is fitted again.
    const bool sameLayout = (old <= 1) == (mode <= 1);
    emit SigUpdate(sameLayout ? CSuRe_Image::eVIEW : CSuRe_Image::eVIEW | CSuRe_Image::eFIT);
}

void CSuRe_TopControls::OnRadarEnabled(bool on)
{
    LogPrintf("CSuRe_TopControls::OnRadarEnabled() -> %d\n", on ? 1 : 0);
    m_bRadarEnabled = on;
    // A radar toggle changes only what the view renders, so no fit or radar rebuild is asked for.
    emit SigUpdate(CSuRe_Image::eVIEW);
}

void CSuRe_TopControls::OnZoomEnabled(bool on)
{
    LogPrintf("CSuRe_TopControls::OnZoomEnabled() -> %d\n", on ? 1 : 0);
    m_bZoomEnabled = on;
    // Turning the lens on resets its placement state and renders it. Turning it off only repaints,
    // so the lens image is left as it is.
    emit SigUpdate(on ? CSuRe_Image::eLENS_RESET | CSuRe_Image::eLENS : CSuRe_Image::eREPAINT);
}

void CSuRe_TopControls::OnZoomModeChanged(int id)
{
    LogPrintf("CSuRe_TopControls::OnZoomModeChanged() -> %d\n", id);
    // Ids other than 0 and 1 are ignored. No update is emitted here, so the view is not redrawn by
    // a placement change alone.
    if (id == 0 || id == 1) m_iZoomMode = id;
}

// ---- Info area ----------------------------------------------------------------------------------------

CSuRe_InfoAera::CSuRe_InfoAera(CSRCompareWindow* window) : QWidget(window), m_pWindow(window)
{
    auto* layout = new QHBoxLayout(this);
    // Through a style sheet rule of the labels' own: a font set with setFont() loses against the program's
    // style sheet once that gives labels a font size.
    for (QLabel** label : {&m_pLeft, &m_pRight}) {
        *label = new QLabel(QString::fromLatin1(kEmpty), this);
        (*label)->setObjectName(QStringLiteral("SRCompareCaption"));
        (*label)->setStyleSheet(QStringLiteral("QLabel#SRCompareCaption { font-family: \"Arial\"; font-size: 20pt; }"));
        (*label)->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        layout->addWidget(*label);
    }
}

void CSuRe_InfoAera::showEvent(QShowEvent* event)
{
    // The bottom margin is dropped so the bottom-aligned captions sit directly above the image.
    if (QLayout* l = layout()) {
        QMargins m = l->contentsMargins();
        m.setBottom(0);
        l->setContentsMargins(m);
    }
    // The captions are refreshed on every show, because Prepare changes the record without
    // emitting SigDisplayModeChanged.
    OnSetInfo();
    QWidget::showEvent(event);
}

void CSuRe_InfoAera::OnSetInfo()
{
    const int mode = m_pWindow->TopControls()->DisplayMode();
    // Modes 0 and 2 put the processed image's caption on the left; modes 1 and 3 put the
    // original's on the left.
    if (mode == 0 || mode == 2) {
        m_pLeft->setText(m_pWindow->ProcessedCaption());
        m_pRight->setText(m_pWindow->OriginalCaption());
    } else if (mode == 1 || mode == 3) {
        m_pLeft->setText(m_pWindow->OriginalCaption());
        m_pRight->setText(m_pWindow->ProcessedCaption());
    } else {
        m_pLeft->setText(QString::fromLatin1(kEmpty));
        m_pRight->setText(QString::fromLatin1(kEmpty));
    }
}

// ---- Page controls ------------------------------------------------------------------------------------

CSuRe_PageControls::CSuRe_PageControls(CSRCompareWindow* window) : QWidget(window)
{
    auto* layout = new QHBoxLayout(this);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pDiscard = new QPushButton(tr("Compare Window Discard"), this);
    m_pDiscard->setFixedSize(152, 34);
    m_pDiscard->setToolTip(SRCompareTooltip(tr("tooltip Compare Window Discard")));
    // The discard button is built and wired but hidden, so closing the window is the visible way
    // to reject.
    m_pDiscard->hide();
    layout->addWidget(m_pDiscard);
    m_pAccept = new QPushButton(tr("Compare Window Accept"), this);
    m_pAccept->setFixedSize(152, 34);
    m_pAccept->setToolTip(SRCompareTooltip(tr("tooltip Compare Window Accept")));
    layout->addWidget(m_pAccept);
    connect(m_pDiscard, &QPushButton::clicked, window, &CSRCompareWindow::OnDiscard);
    connect(m_pAccept, &QPushButton::clicked, window, &CSRCompareWindow::OnAccept);
}

// ---- Window -------------------------------------------------------------------------------------------

QSize CSRCompareWindow::WindowSize(const QSize& screen)
{
    // For example, a 1920 x 1080 screen gives 1632 x 918.
    return QSize(int(screen.width() * 0.85), int(screen.height() * 0.85));
}

CSRCompareWindow::CSRCompareWindow(QWidget* parent) : GUI::CDialog(parent), m_Size(WindowSize(PrimaryScreenSize()))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // Window modality blocks input to the parent's window while the dialog is open.
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_Size);

    // Children reach the window's parts while they are built: every pointer is valid before the first.
    m_pTopControls = nullptr;
    m_pInfoArea = nullptr;
    m_pImage = nullptr;
    m_pPageControls = nullptr;
    auto* layout = new QVBoxLayout(this);
    m_pTopControls = new CSuRe_TopControls(this);
    m_pInfoArea = new CSuRe_InfoAera(this);
    m_pImage = new CSuRe_Image(this);
    m_pPageControls = new CSuRe_PageControls(this);
    layout->addWidget(m_pTopControls);
    layout->addWidget(m_pInfoArea);
    layout->addWidget(m_pImage);
    layout->addWidget(m_pPageControls);

    // Every update from the controls goes through OnUpdate, so the buttons are refreshed after the
    // image has changed.
    connect(m_pTopControls, &CSuRe_TopControls::SigUpdate, this, &CSRCompareWindow::OnUpdate);
    connect(m_pTopControls, &CSuRe_TopControls::SigDisplayModeChanged, m_pInfoArea, &CSuRe_InfoAera::OnSetInfo);
}

QString CSRCompareWindow::OriginalCaption() const
{
    // A null caption pointer falls back to the translated default text.
    return m_Data.pOriginalCaption ? FromUtf16(m_Data.pOriginalCaption)
                                   : tr("Compare Window Original Image FAMILY_ZALMO");
}

QString CSRCompareWindow::ProcessedCaption() const
{
    return m_Data.pProcessedCaption ? FromUtf16(m_Data.pProcessedCaption)
                                    : tr("Compare Window Processed Image FAMILY_ZALMO");
}

void CSRCompareWindow::Prepare(const SSRCompareData& data)
{
    setWindowTitle(data.pTitle ? FromUtf16(data.pTitle) : QStringLiteral("Compare view"));
    m_Data = data;
    m_pTopControls->Reset();
    // Clearing the view here lets showEvent's fit and start centre begin from empty rectangles and
    // a zero offset.
    m_pImage->ResetView();
    LogPrintf("CSRCompareWindow::Show()-> Original: %d / %d    Zoomed: %d / %d\n", data.iOriginalWidth,
              data.iOriginalHeight, data.iProcessedWidth, data.iProcessedHeight);
}

int CSRCompareWindow::Show(const SSRCompareData& data)
{
    Prepare(data);
    // Returns only once the dialog has closed.
    const int result = GUI::CDialog::Show();
    // The buffers are released whatever the result, so the images are not kept between runs.
    m_pImage->ReleaseImages();
    return result;
}

void CSRCompareWindow::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory(QStringLiteral("SRCompareWindow"));
    // The shortcut clicks the zoom button, so it takes the same toggled path as a mouse click. A
    // click on a disabled button does nothing.
    if (QShortcut* shortcut = manager->CreateShortcut(m_pTopControls, QStringLiteral("toggleZoom")))
        connect(shortcut, &QShortcut::activated, m_pTopControls->ZoomButton(), &QPushButton::click);
}

void CSRCompareWindow::OnDiscard()
{
    LogPrintf("CSRCompareWindow::OnDiscard()\n");
    reject();
}

void CSRCompareWindow::OnAccept()
{
    LogPrintf("CSRCompareWindow::OnAccept()\n");
    accept();
}

void CSRCompareWindow::OnUpdate(quint32 flags)
{
    m_pImage->Update(flags);
    // The controls are refreshed after the image, so the radar button sees the zoomed-in state
    // that this update produced.
    m_pTopControls->UpdateControls();
}

void CSRCompareWindow::showEvent(QShowEvent* event)
{
    // The size and the layout are settled first, because the fit below needs the image widget's
    // final geometry.
    adjustSize();
    if (QLayout* l = layout()) l->activate();
    // The first render needs all of these steps: the fit with the record's start centre, the
    // checkerboards, the view and the radar image.
    m_pImage->Update(CSuRe_Image::eFIT | CSuRe_Image::eSTART_CENTRE | CSuRe_Image::eCHECKERBOARDS |
                     CSuRe_Image::eVIEW | CSuRe_Image::eRADAR);
    m_pTopControls->UpdateControls();
    GUI::CDialog::showEvent(event);
}
