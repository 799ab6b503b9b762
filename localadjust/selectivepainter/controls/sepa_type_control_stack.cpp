/*
 * Builds the stack of mask type pages and its empty page, and switches between them so that only
 * the shown page takes height. A page can also paint the matching slice of its host's box
 * gradient. MatchBackground reads the colours from the main window's style on every show and
 * resize, since both can move the page within the host. Entering and leaving the stack are
 * reported only for the depth type.
 */
#include "sepa_type_control_stack.h"

#include "common/main_window_services.h"
#include "helper/colours.h"

#include <QColor>
#include <QEnterEvent>
#include <QVBoxLayout>

namespace {

constexpr char kPageName[] = "TypeControl";

// A style colour of the main window as a colour; invalid without a main window or when it does not resolve.
QColor StyleColour(const char* token)
{
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return QColor();
    // The token is looked up with a leading '#', and a result that QColor cannot parse gives an
    // invalid colour.
    return QColor(window->getStyleSheet(QStringLiteral("#") + QLatin1String(token)).trimmed());
}

// The colour as six hex digits without '#', since the style sheet template adds its own.
QString Hex(const QColor& colour) { return colour.name(QColor::HexRgb).mid(1); }

}  // namespace

// ---- Nested page -----------------------------------------------------------------------------------------

CSePa_TypeControlStack::CNestedTypeControl::CNestedTypeControl(QWidget* parent) : QWidget(parent)
{
    // The object name is what the '#TypeControl' selector in MatchBackground matches, so the
    // gradient applies only to widgets of that name.
    setObjectName(QLatin1String(kPageName));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CSePa_TypeControlStack::CNestedTypeControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MatchBackground();
}

void CSePa_TypeControlStack::CNestedTypeControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    MatchBackground();
}

void CSePa_TypeControlStack::CNestedTypeControl::MatchBackground()
{
    if (!m_pHost) return;
    // The host is read, never resized: this runs while the host's layout places the page, and resizing the
    // host from here left the rows above laid out for the page that was shown before.
    const int hostHeight = m_pHost->height();
    if (hostHeight < 1) return;
    const int top = mapTo(m_pHost, QPoint(0, 0)).y();
    const int bottom = top + height();
    const QColor c0 = StyleColour("STYLE_BOXCOLOR+1");
    const QColor c1 = StyleColour("STYLE_BOXCOLOR");
    if (!c0.isValid() || !c1.isValid()) return;
    // Example: a host 400 high with the page from 300 to 400 takes the colours at 0.75 and 1.0
    // between the two box colours, each then darkened by darker(115).
    const QColor start = Helper::InterpolateColor(c0, c1, float(top) / float(hostHeight)).darker(115);
    const QColor end = Helper::InterpolateColor(c0, c1, float(bottom) / float(hostHeight)).darker(115);
    setStyleSheet(QStringLiteral("#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #%1, "
                                 "stop: 1 #%2); }")
                      .arg(Hex(start), Hex(end)));
}

// ---- Stack ---------------------------------------------------------------------------------------------

CSePa_TypeControlStack::CSePa_TypeControlStack(QWidget* parent) : QStackedWidget(parent)
{
    // The empty page is index 0, so type pages added later sit at type + 1.
    m_pEmptyPage = new CNestedTypeControl(this);
    addWidget(m_pEmptyPage);
}

void CSePa_TypeControlStack::ShowTypePage(bool shown)
{
    // A type of -1 also yields page 0 when shown.
    const int page = shown ? m_iType + 1 : 0;
    // A page out of range, such as a type whose page was never added, leaves the stack as it is.
    if (page == currentIndex() || page < 0 || page >= count()) return;
    setCurrentIndex(page);
    for (int i = 0; i < count(); ++i)
        widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding, i == page ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    adjustSize();
}

void CSePa_TypeControlStack::enterEvent(QEnterEvent* event)
{
    if (m_iType == kDepthType) emit SigEnter();
    QStackedWidget::enterEvent(event);
}

void CSePa_TypeControlStack::leaveEvent(QEvent* event)
{
    if (m_iType == kDepthType) emit SigLeave();
    QStackedWidget::leaveEvent(event);
}
