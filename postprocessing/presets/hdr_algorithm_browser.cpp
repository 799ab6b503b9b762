/*
 * A modal dialog that lays out the thumbnails of one browsing run in a zoomable grid and lets the
 * user mark variants, compress them away and pick one. The caller hands in image pointers with
 * SetVariant, then calls SetVariantCount and SetNames, sets the current variant and runs the
 * dialog; on close, m_iSelectedVariant holds the pick, -1 for none or -2 after Cancel. While the
 * dialog is shown, a timer calls calcView once per frame time. Each call eases zoom and centre
 * toward their targets, paints a frame and puts it into the view label. Input slots only move
 * targets, presence values or the current variant, and the next frame turns them into motion.
 */
#include "hdr_algorithm_browser.h"

#include "algorithm_view.h"

#include "common/gui_pixmap.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/style_sheet.h"
#include "foundation/shortcuts/shortcut_manager.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStaticText>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace AlgorithmBrowserRules;

namespace {

// Set by the most recently constructed browser. The destructor clears it only when it still points
// to that browser.
HDRAlgorithmBrowser* g_pBrowser = nullptr;

const QColor kCurrentColor(128, 255, 128);
constexpr int kNameMargin = 3;   // room for glyphs that reach past their advance

// The names' font at a point size, aliased (the frame draws names without antialiasing).
const QFont& NameFont(int pointSize)
{
    // One font per point size, kept for the whole process, so changing sizes does not build new
    // fonts each frame.
    static QHash<int, QFont> fonts;
    auto it = fonts.find(pointSize);
    if (it == fonts.end()) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setPointSize(pointSize);
        it = fonts.insert(pointSize, font);
    }
    return it.value();
}

QSize PrimaryScreenSize()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    // Without a primary screen, 800 x 600 is assumed, which gives a 720 x 360 view.
    return QSize(800, 600);
}

}  // namespace

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget* parent) : HDRInfoDialog(parent)
{
    g_pBrowser = this;
    // Presence 0.5 means not laid out, because IsLaidOut needs more than 0.5. Growth starts at its
    // minimum of 0.05.
    m_fVariantPresence.fill(0.5f);
    m_fVariantGrowth.fill(0.05f);

    const QSize view = ViewSize(PrimaryScreenSize());
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();

    setWindowTitle(tr("Varianten-Browser"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mainLayout()->addLayout(column);

    m_pScrollArea = new algorithmviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);   // the viewport is the whole view
    m_pScrollArea->setCursor(MainWindowServices::instance() ? MainWindowServices::instance()->openHandCursor()
                                                            : QCursor(Qt::OpenHandCursor));
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFixedSize(view);
    m_pScrollArea->setMouseTracking(true);
    m_pScrollArea->viewport()->setMouseTracking(true);   // moves without a button reach the area through it
    column->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pScrollArea, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pScrollArea, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mouseReferenceReleased, this,
            &HDRAlgorithmBrowser::mouseReferenceReleased);

    m_pViewLabel = new algorithmviewQLabel(m_pScrollArea);
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(view);
    m_pViewLabel->setMouseTracking(true);
    m_pScrollArea->setWidget(m_pViewLabel);

    auto* row = new QHBoxLayout();
    column->addLayout(row);
    auto* hint = new QLabel(tr("Taste [Entf] zum Entfernen einer Variante"), this);
    row->addWidget(hint, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pCompressButton = new QPushButton(tr("Komprimieren"), this);
    m_pCompressButton->setToolTip(GUI::ToolTipText(tr("tooltip VariantenBrowser komprimieren")));
    row->addWidget(m_pCompressButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pResetViewButton = new QPushButton(tr("Zurücksetzen"), this);
    m_pResetViewButton->setToolTip(GUI::ToolTipText(tr("tooltip VariantenBrowser zurücksetzen")));
    row->addWidget(m_pResetViewButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("tooltip VariantenBrowser schließen")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    for (QPushButton* b : {m_pCompressButton, m_pResetViewButton, m_pCloseButton}) b->setFixedSize(106, 34);
    connect(m_pCompressButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::compressClicked);
    connect(m_pResetViewButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::resetClicked);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);
}

HDRAlgorithmBrowser::~HDRAlgorithmBrowser()
{
    if (g_pBrowser == this) g_pBrowser = nullptr;
}

HDRAlgorithmBrowser* HDRAlgorithmBrowser::Instance() { return g_pBrowser; }

// Only the pointer is stored, so the caller's buffer must stay alive until SetVariantCount drops
// it. The growth restarts and the scaled copy is cleared, so the next frame rescales the new
// image.
void HDRAlgorithmBrowser::SetVariant(const unsigned char* image, int index, int width, int height)
{
    // A negative index would write before the tables, a zero size would divide by zero in the frame.
    if (!image || index < 0 || index >= kMaxVariants || width <= 0 || height <= 0) return;
    m_pVariantImage[index] = image;
    m_iVariantWidth[index] = width;
    m_iVariantHeight[index] = height;
    m_fVariantGrowth[index] = 0.05f;
    m_ScaledVariant[index] = QImage();
}

void HDRAlgorithmBrowser::forgetVariant(int i)
{
    m_pVariantImage[i] = nullptr;
    m_iVariantWidth[i] = 0;
    m_iVariantHeight[i] = 0;
    m_ScaledVariant[i] = QImage();
}

// Slots below the count are set fully present (100). All others go back to 0.5 and lose their
// images. A count of 600 is clamped to 512.
void HDRAlgorithmBrowser::SetVariantCount(int count)
{
    m_iVariantCount = std::clamp(count, 0, kMaxVariants);
    for (int i = 0; i < kMaxVariants; ++i) {
        m_fVariantPresence[i] = i < m_iVariantCount ? 100.0f : 0.5f;
        // Images above the count belong to an earlier run whose caller may have freed them.
        if (i >= m_iVariantCount) forgetVariant(i);
    }
}

void HDRAlgorithmBrowser::SetNames(const QStringList& names) { m_Names = names; }

// The position in bindings is also the slot in m_pShortcuts. A shortcut the manager does not
// create stays null and unconnected.
void HDRAlgorithmBrowser::SetupShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    for (QShortcut*& s : m_pShortcuts) {
        delete s;   // a reloaded shortcut file replaces the earlier ones
        s = nullptr;
    }
    using Slot = void (HDRAlgorithmBrowser::*)();
    struct Binding
    {
        const char* key;
        Slot slot;
    };
    const Binding bindings[12] = {
        {"zoomIn", &HDRAlgorithmBrowser::shortcutZoomIn},       {"zoomOut", &HDRAlgorithmBrowser::shortcutZoomOut},
        {"moveLeft", &HDRAlgorithmBrowser::shortcutMoveLeft},   {"moveRight", &HDRAlgorithmBrowser::shortcutMoveRight},
        {"moveUp", &HDRAlgorithmBrowser::shortcutMoveUp},       {"moveDown", &HDRAlgorithmBrowser::shortcutMoveDown},
        {"toStart", &HDRAlgorithmBrowser::shortcutToStart},     {"toCenter", &HDRAlgorithmBrowser::shortcutToCenter},
        {"select", &HDRAlgorithmBrowser::shortcutSelect},       {"delete", &HDRAlgorithmBrowser::shortcutDelete},
        {"compress", &HDRAlgorithmBrowser::compressClicked},    {"reset", &HDRAlgorithmBrowser::resetClicked},
    };
    manager->SetCategory(QStringLiteral("HDRAlgorithmBrowser"));
    for (int i = 0; i < 12; ++i) {
        QShortcut* s = manager->CreateShortcut(this, QString::fromLatin1(bindings[i].key));
        m_pShortcuts[i] = s;
        if (s) connect(s, &QShortcut::activated, this, bindings[i].slot);
    }
}

void HDRAlgorithmBrowser::Cancel()
{
    // -2 tells a cancel apart from the -1 that showEvent sets for "nothing chosen".
    m_iSelectedVariant = -2;
    reject();
}

// Returns -1 for a current variant outside the count, such as a preselect of -1.
int HDRAlgorithmBrowser::validCurrentVariant() const
{
    return (m_iCurrentVariant >= 0 && m_iCurrentVariant < m_iVariantCount) ? m_iCurrentVariant : -1;
}

// Each showing starts a fresh run with no hover and no pick, an unzoomed centred view, and a
// provisional maximum zoom of 2.2 until the first frame computes the real one.
void HDRAlgorithmBrowser::showEvent(QShowEvent* event)
{
    m_iHoverVariant = -1;
    m_iSelectedVariant = -1;
    m_pScrollArea->m_bRightDown = false;
    m_fMaxZoom = 2.2f;
    m_fZoomTarget = m_fZoom = 1.0f;
    m_fCenterX = m_fCenterY = m_fCenterXTarget = m_fCenterYTarget = 0.5f;

    // Every animation step is scaled by the frame time, so the motion has the same speed on slow and fast
    // machines; the frame time is what a frame costs here, with room to spare.
    calcView();
    double total = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double start = MP_GetTimestamp();
        calcView();
        total += MP_GetElapsedMs(start);
    }
    // The first calcView is left out of the timing. A mean of 10 ms is scaled to 15 ms, raised to
    // 16.66, and the timer then runs every 16 ms.
    m_fFrameTime = static_cast<float>(total / 5.0 * 1.5);
    const bool log = MP_UI_GetLogOutput() != 0;
    if (log) LogPrintf("Synctime %s", qPrintable(QString::number(m_fFrameTime)));
    m_fFrameTime = FrameTimeClass(m_fFrameTime);
    if (log) LogPrintf(" to %s\n", qPrintable(QString::number(m_fFrameTime)));

    // The timer is rebuilt on every showing; done deletes it, so no frames are drawn while the
    // dialog is closed.
    delete m_pSyncTimer;
    m_pSyncTimer = new QTimer(this);
    connect(m_pSyncTimer, &QTimer::timeout, this, &HDRAlgorithmBrowser::calcView);
    m_pSyncTimer->start(static_cast<int>(m_fFrameTime));
    QDialog::showEvent(event);   // not the help column's handling: the browser has none
}

void HDRAlgorithmBrowser::done(int r)
{
    delete m_pSyncTimer;
    m_pSyncTimer = nullptr;
    QDialog::done(r);
}

// The scaled copy is rebuilt only when the requested size changes. The source rows are width * 3
// bytes long, and the RGB32 result matches the canvas format.
const QImage& HDRAlgorithmBrowser::scaledVariant(int i, int w, int h)
{
    QImage& cached = m_ScaledVariant[i];
    if (cached.width() != w || cached.height() != h) {
        const QImage source(m_pVariantImage[i], m_iVariantWidth[i], m_iVariantHeight[i], m_iVariantWidth[i] * 3,
                            QImage::Format_RGB888);
        cached = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    }
    return cached;
}

void HDRAlgorithmBrowser::calcView()
{
    const float dt = m_fFrameTime;
    // Each frame closes dt * 0.005 of the zoom gap and dt * 0.008 of the centre gap. At 16.66 ms
    // that is about 8 % and 13 %.
    m_fZoom += (m_fZoomTarget - m_fZoom) * dt * 0.005f;
    m_fCenterX += (m_fCenterXTarget - m_fCenterX) * dt * 0.008f;
    m_fCenterY += (m_fCenterYTarget - m_fCenterY) * dt * 0.008f;

    const int W = m_iViewWidth;
    const int H = m_iViewHeight;
    // The frame shares the engine's scratch block: engine work and frames both run on the GUI thread.
    unsigned short* block = W > 0 && H > 0 ? MP_GetBuffer(std::uint64_t(W) * std::uint64_t(H) * 4u) : nullptr;
    if (block) {
        QImage canvas(reinterpret_cast<uchar*>(block), W, H, W * 4, QImage::Format_RGB32);
        paintFrame(canvas);
        // The pixmap must not keep pointing into the scratch block, which the engine reuses.
        const QImage frame = canvas.copy();
        MainWindowServices* main = MainWindowServices::instance();
        // Without main window services, the pixmap is made on the GUI thread directly.
        const QPixmap pixmap = main ? main->CreatePixmapThreadSafe(frame) : CreatePixmapOnGuiThread(frame);
        if (!pixmap.isNull()) m_pViewLabel->setPixmap(pixmap);
    }

    // Compress stays enabled only while some variant is marked.
    bool anyMarked = false;
    for (int i = 0; i < m_iVariantCount && !anyMarked; ++i) anyMarked = IsMarked(m_fVariantPresence[i]);
    m_pCompressButton->setEnabled(anyMarked);
}

void HDRAlgorithmBrowser::paintFrame(QImage& canvas)
{
    const int W = m_iViewWidth;
    const int H = m_iViewHeight;
    const int n = m_iVariantCount;
    const float dt = m_fFrameTime;

    QString background = QStringLiteral("STYLE_BACKGROUND+1");
    QString border = QStringLiteral("STYLE_BORDERCOLOR");
    if (MainWindowServices* main = MainWindowServices::instance()) {
        background = main->getStyleSheet(background);
        border = main->getStyleSheet(border);
    }
    bool backgroundOk = false;
    bool borderOk = false;
    const uint backgroundRgb = background.toUInt(&backgroundOk, 16);
    const uint borderRgb = border.toUInt(&borderOk, 16);
    const QColor borderColor = QColor::fromRgb(QRgb(borderRgb));
    canvas.fill(borderOk ? QColor::fromRgb(QRgb(backgroundRgb)) : QColor(46, 46, 46));

    int visible = 0;
    for (int i = 0; i < n; ++i) visible += IsLaidOut(m_fVariantPresence[i]) ? 1 : 0;
    // The orientation comes from the first variant that has an image. It is landscape when none
    // has one.
    bool landscape = true;
    for (int i = 0; i < n; ++i) {
        if (m_pVariantImage[i]) {
            landscape = m_iVariantWidth[i] >= m_iVariantHeight[i];
            break;
        }
    }
    const QSize grid = Grid(visible, landscape);
    m_iColumns = grid.width();
    m_iRows = grid.height();
    // Half a cell. With 4 columns the margin is 0.125: a centre of 0.875 places the first cell (u
    // = 0.125) in the middle of the view, so the clamped range lets each edge cell be centred.
    m_fMarginX = 0.5f / static_cast<float>(m_iColumns);
    m_fMarginY = 0.5f / static_cast<float>(m_iRows);

    const int current = validCurrentVariant();
    const int mouseX = m_pScrollArea->m_iMouseX;
    const int mouseY = m_pScrollArea->m_iMouseY;
    int frameHover = -1;

    QPainter painter(&canvas);
    // k counts only laid-out variants, so hidden ones leave no gap in the grid.
    int k = 0;
    for (int i = 0; i < n; ++i) {
        float& presence = m_fVariantPresence[i];
        if (!IsLaidOut(presence)) continue;
        presence = PresenceStep(presence);
        const float opacity = presence / 100.0f;

        const int c = k % m_iColumns;
        const int r = k / m_iColumns;
        ++k;
        const float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(m_iColumns);
        const float v = (static_cast<float>(r) + 0.5f) / static_cast<float>(m_iRows);
        // At zoom 1 with centre 0.5, x is W * u, the plain grid position. Higher zoom spreads the
        // cells out from the view centre.
        const float x = static_cast<float>(W) * (0.5f + m_fZoom * (u + m_fCenterX - 1.0f));
        const float y = static_cast<float>(H) * (0.5f + m_fZoom * (v + m_fCenterY - 1.0f));

        if (!m_pVariantImage[i]) {
            // A slot without image: an empty box the size of a cell.
            const int bw = static_cast<int>(static_cast<float>(W / m_iColumns) * m_fZoom);
            const int bh = static_cast<int>(static_cast<float>(H / m_iRows) * m_fZoom);
            const QRect box(static_cast<int>(x - bw / 2), static_cast<int>(y - bh / 2), bw, bh);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setOpacity(0.1);
            painter.fillRect(box, Qt::black);
            painter.setOpacity(1.0);
            painter.setPen(QPen(borderColor, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            continue;
        }

        const int iw = m_iVariantWidth[i];
        const int ih = m_iVariantHeight[i];
        const int cw = W / m_iColumns;
        const int ch = H / m_iRows;
        // fit scales the thumbnail into its cell, and the maximum zoom is where scale reaches 1.
        // Example: a 120 x 90 cell and a 480 x 270 image give fit 0.25 and a maximum zoom of about
        // 4.21. The maximum is rewritten for each image drawn, so the last one decides.
        const float fit = std::min(static_cast<float>(cw) / static_cast<float>(iw),
                                   static_cast<float>(ch) / static_cast<float>(ih));
        m_fMaxZoom = 1.0f / (0.95f * fit);
        float scale = std::clamp(0.95f * fit * m_fZoom, 0.0f, 1.0f);
        // Later variants grow in more slowly, so the grid fills from the top left.
        const float g = std::pow(static_cast<float>(n - i) / static_cast<float>(n), 0.2f);
        m_fVariantGrowth[i] = std::clamp(m_fVariantGrowth[i] + g * 0.002f * dt, 0.05f, 1.0f);
        scale *= m_fVariantGrowth[i];
        const int w = static_cast<int>(static_cast<float>(iw) * scale);
        const int h = static_cast<int>(static_cast<float>(ih) * scale);
        const int x0 = static_cast<int>(x - static_cast<float>(w / 2));
        const int y0 = static_cast<int>(y - static_cast<float>(h / 2));

        // Hover is tested on the full rectangle before culling. Where rectangles overlap, the
        // later variant wins.
        if (mouseX >= x0 && mouseX < static_cast<int>(x + static_cast<float>(w / 2)) && mouseY >= y0 &&
            mouseY < static_cast<int>(y + static_cast<float>(h / 2)))
            frameHover = i;

        // Variants entirely outside the view are not drawn, but they still take their cell and can
        // be hovered.
        if (static_cast<int>(x + static_cast<float>(w / 2)) < 0 || x0 > W ||
            static_cast<int>(y + static_cast<float>(h / 2)) < 0 || y0 > H)
            continue;

        const QRect target(x0, y0, w, h);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(opacity);
        if (w > 0 && h > 0) painter.drawImage(target.topLeft(), scaledVariant(i, w, h));

        // Holding the right button over a variant flips it to the current one.
        const bool compare = m_pScrollArea->m_bRightDown && i == m_iHoverVariant && current >= 0 && current != i;
        QString name = i < m_Names.size() ? m_Names.at(i) : QString();
        if (compare) {
            name = current < m_Names.size() ? m_Names.at(current) : QString();
            // The current variant's own buffer is drawn stretched into this target rectangle,
            // together with its name in the current colour.
            if (m_pVariantImage[current] && w > 0 && h > 0) {
                const QImage source(m_pVariantImage[current], m_iVariantWidth[current], m_iVariantHeight[current],
                                    m_iVariantWidth[current] * 3, QImage::Format_RGB888);
                painter.drawImage(target, source);
            }
        }

        painter.setBrush(Qt::NoBrush);
        if (i == current) {
            painter.setOpacity(0.5);
            painter.setPen(QPen(kCurrentColor, 2, Qt::DashLine));
            painter.drawRect(QRect(QPoint(x0 - 4, y0 - 4), QPoint(x0 + w + 3, y0 + h + 3)));
        }
        int textGrey = 176;
        // The point size grows with the drawn width. At w = 560 the bonus is 8, capped at 12, or
        // at 14 when hovered. With W = 1728 that gives 15 points.
        int addition = std::min(12, w / 70);
        if (i == frameHover) {
            painter.setOpacity(0.75);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine));
            painter.drawRect(QRect(QPoint(x0, y0), QPoint(x0 + w - 1, y0 + h - 1)));
            textGrey = 255;
            addition = std::min(14, w / 70);
        }
        painter.setOpacity(1.0);

        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        const int pointSize =
            std::max(1, static_cast<int>(static_cast<float>(W) / 240.0f + static_cast<float>(addition)));
        if (painter.font().pointSize() != pointSize) painter.setFont(NameFont(pointSize));
        painter.setOpacity(opacity);
        // The box is 80 % of the view wide and 10 % high. Its centre sits at y - 0.45 h, near the
        // top edge of the image.
        const QRect box(static_cast<int>(x) - static_cast<int>(0.4f * static_cast<float>(W)),
                        static_cast<int>(y - 0.45f * static_cast<float>(h)) - static_cast<int>(0.05f * static_cast<float>(H)),
                        static_cast<int>(0.8f * static_cast<float>(W)), static_cast<int>(0.1f * static_cast<float>(H)));
        // Rendered once per name, size and colour: drawing hundreds of names every frame would cost more than all
        // the images together. Glyphs are aliased, so blending the stored glyphs at the name's opacity gives what
        // drawing the text would.
        const QColor textColor = compare ? kCurrentColor : QColor(textGrey, textGrey, textGrey);
        SNameLayout& layout = m_NameLayout[i];
        // Hover and compare change the colour, so entering or leaving them renders that name
        // again.
        if (layout.pointSize != pointSize || layout.text != name || layout.color != textColor.rgb()) {
            layout.pointSize = pointSize;
            layout.text = name;
            layout.color = textColor.rgb();
            QStaticText glyphs(name);
            glyphs.setTextFormat(Qt::PlainText);
            glyphs.prepare(QTransform(), painter.font());
            layout.size = glyphs.size();
            const QSize imageSize(static_cast<int>(std::ceil(layout.size.width())) + 2 * kNameMargin,
                                  static_cast<int>(std::ceil(layout.size.height())) + 2 * kNameMargin);
            for (QImage* target : {&layout.shadow, &layout.glyphs}) {
                *target = QImage(imageSize, QImage::Format_ARGB32_Premultiplied);
                target->fill(Qt::transparent);
                QPainter p(target);
                p.setRenderHint(QPainter::TextAntialiasing, false);
                p.setFont(painter.font());
                p.setPen(target == &layout.shadow ? QColor(16, 16, 16) : textColor);
                p.drawStaticText(QPointF(kNameMargin, kNameMargin), glyphs);
            }
        }
        const QPointF at(box.x() + (box.width() - layout.size.width()) / 2.0,
                         box.y() + (box.height() - layout.size.height()) / 2.0);
        // The margin is taken back off, so the glyphs drawn at the margin inside the stored image
        // land on the centred point.
        const QPoint origin = at.toPoint() - QPoint(kNameMargin, kNameMargin);
        // The dark copy goes first, 2 pixels down and right, so it shows as a shadow behind the
        // glyphs.
        painter.drawImage(origin + QPoint(2, 2), layout.shadow);
        painter.drawImage(origin, layout.glyphs);
        painter.setOpacity(1.0);
    }
    painter.end();
    // Written after the frame. The input slots read it until the next frame.
    m_iHoverVariant = frameHover;
}

void HDRAlgorithmBrowser::compressClicked()
{
    if (!m_pCompressButton->isEnabled()) return;
    bool currentMarked = false;
    for (int i = 0; i < m_iVariantCount; ++i) {
        if (!IsMarked(m_fVariantPresence[i])) continue;
        // 24.999 is just under the marked band, so PresenceStep now shrinks the value by 10 % per
        // frame. It falls below 0.5, and out of the layout, after 38 frames.
        m_fVariantPresence[i] = 24.999f;
        currentMarked = currentMarked || i == m_iCurrentVariant;
    }
    // When the current variant was compressed away, the first fully present variant becomes
    // current. If there is none, the current variant stays.
    if (!currentMarked) return;
    for (int i = 0; i < m_iVariantCount; ++i) {
        if (m_fVariantPresence[i] >= 100.0f) {
            m_iCurrentVariant = i;
            return;
        }
    }
}

void HDRAlgorithmBrowser::resetClicked()
{
    // This also brings back variants that were compressed away, because every slot below the count
    // returns to 100.
    for (int i = 0; i < m_iVariantCount; ++i) m_fVariantPresence[i] = 100.0f;
    m_fZoomTarget = 1.0f;
    m_fCenterXTarget = m_fCenterYTarget = 0.5f;
}

void HDRAlgorithmBrowser::exitClicked() { close(); }

void HDRAlgorithmBrowser::doubleClick()
{
    // Away from any variant the pick becomes -1 and the dialog stays open.
    m_iSelectedVariant = m_iHoverVariant;
    if (m_iSelectedVariant >= 0) close();
}

void HDRAlgorithmBrowser::wheelZoom(qint32 iDelta)
{
    m_fZoomTarget = WheelZoomTarget(m_fZoomTarget, m_fFrameTime, iDelta, m_fMaxZoom);
}

void HDRAlgorithmBrowser::cursorDrag(qint32 iDeltaX, qint32 iDeltaY)
{
    m_fCenterXTarget = DragCenterTarget(m_fCenterXTarget, iDeltaX, m_iViewWidth, m_fZoom, m_fMarginX);
    m_fCenterYTarget = DragCenterTarget(m_fCenterYTarget, iDeltaY, m_iViewHeight, m_fZoom, m_fMarginY);
}

void HDRAlgorithmBrowser::mousePressed(qint32, qint32) {}

void HDRAlgorithmBrowser::mouseReferenceReleased(qint32, qint32)
{
    // A click over a variant makes it current. A click on empty space keeps the current one.
    if (m_iHoverVariant >= 0) m_iCurrentVariant = m_iHoverVariant;
}

void HDRAlgorithmBrowser::shortcutZoomIn()
{
    // Example: a maximum zoom of 3 with 100 variants gives a step of 1.
    m_fZoomTarget = std::clamp(m_fZoomTarget + KeyZoomStep(m_fMaxZoom, m_iVariantCount), 1.0f, std::max(1.0f, m_fMaxZoom));
}

void HDRAlgorithmBrowser::shortcutZoomOut()
{
    m_fZoomTarget = std::clamp(m_fZoomTarget - KeyZoomStep(m_fMaxZoom, m_iVariantCount), 1.0f, std::max(1.0f, m_fMaxZoom));
}

void HDRAlgorithmBrowser::shortcutMoveLeft()
{
    // Raising the centre by one cell width moves the content one column to the right.
    m_fCenterXTarget = std::clamp(m_fCenterXTarget + 1.0f / static_cast<float>(std::max(1, m_iColumns)), m_fMarginX,
                                  std::max(m_fMarginX, 1.0f - m_fMarginX));
}

void HDRAlgorithmBrowser::shortcutMoveRight()
{
    m_fCenterXTarget = std::clamp(m_fCenterXTarget - 1.0f / static_cast<float>(std::max(1, m_iColumns)), m_fMarginX,
                                  std::max(m_fMarginX, 1.0f - m_fMarginX));
}

void HDRAlgorithmBrowser::shortcutMoveUp()
{
    // Raising the centre by one cell height moves the content one row down.
    m_fCenterYTarget = std::clamp(m_fCenterYTarget + 1.0f / static_cast<float>(std::max(1, m_iRows)), m_fMarginY,
                                  std::max(m_fMarginY, 1.0f - m_fMarginY));
}

void HDRAlgorithmBrowser::shortcutMoveDown()
{
    m_fCenterYTarget = std::clamp(m_fCenterYTarget - 1.0f / static_cast<float>(std::max(1, m_iRows)), m_fMarginY,
                                  std::max(m_fMarginY, 1.0f - m_fMarginY));
}

void HDRAlgorithmBrowser::shortcutToStart()
{
    m_fZoomTarget = 1.0f;
    m_fCenterXTarget = m_fCenterYTarget = 0.5f;
}

void HDRAlgorithmBrowser::shortcutToCenter() { m_fCenterXTarget = m_fCenterYTarget = 0.5f; }

void HDRAlgorithmBrowser::shortcutSelect() { doubleClick(); }

void HDRAlgorithmBrowser::shortcutDelete()
{
    const int hover = m_iHoverVariant;
    if (hover < 0 || hover >= m_iVariantCount) return;
    int unmarked = 0;
    for (int i = 0; i < m_iVariantCount; ++i) unmarked += m_fVariantPresence[i] >= 100.0f ? 1 : 0;
    // The last unmarked variant stays: something must remain to choose.
    if (unmarked <= 1 && m_fVariantPresence[hover] >= 100.0f) return;
    // Toggles the mark. 99.999 starts the ease toward 25, and any other value, including a partly
    // eased mark, goes back to 100.
    m_fVariantPresence[hover] = m_fVariantPresence[hover] == 100.0f ? 99.999f : 100.0f;
}
