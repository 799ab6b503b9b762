#pragma once

// Shared fixtures of the widget tests: a recording style resolver installed as the main window, and small
// event helpers.

#include "main_window_services.h"

#include <QApplication>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

// Replaces a fixed table of style markers, longer markers first (so "STYLE_BACKGROUND+1" is not read as
// "STYLE_BACKGROUND" followed by "+1"), and records every text it receives. With fixedAnswer set it
// answers that text to every request instead.
class FakeStyleResolver : public MainWindowServices
{
public:
    QStringList received;
    std::optional<QString> fixedAnswer;

    QString getStyleSheet(const QString& styleSheet) override
    {
        received << styleSheet;
        if (fixedAnswer)
            return *fixedAnswer;
        QString resolved = styleSheet;
        static const QVector<QPair<QString, QString>> kTable = {
            {"STYLE_BACKGROUND+2", "323232"}, {"STYLE_BACKGROUND+1", "2d2d2d"}, {"STYLE_BORDERCOLOR", "191919"},
            {"STYLE_SELECTCOLOR", "57af57"},  {"STYLE_BACKGROUND", "282828"}};
        for (const auto& [marker, value] : kTable)
            resolved.replace(marker, value);
        return resolved;
    }
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
};

// Installs a resolver as the main window for the lifetime of the object.
class ScopedResolver
{
public:
    FakeStyleResolver resolver;
    ScopedResolver() : m_previous(MainWindowServices::instance()) { MainWindowServices::setInstance(&resolver); }
    ~ScopedResolver() { MainWindowServices::setInstance(m_previous); }
    ScopedResolver(const ScopedResolver&) = delete;
    ScopedResolver& operator=(const ScopedResolver&) = delete;

private:
    MainWindowServices* m_previous;
};

// A wheel turn (one notch; negative dy scrolls down) at the widget's centre, delivered as the window
// system's wheel events are: a widget that ignores the event hands it on to its parent, up to the window.
// (QApplication::sendEvent delivers wheel events to the receiver only, and no public call makes one that
// propagates.) Returns the widget that accepted it, or null.
inline QWidget* SendWheel(QWidget* widget, int dy)
{
    QPointF pos = QPointF(widget->rect().center());
    const QPointF global = widget->mapToGlobal(pos);
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QWheelEvent event(pos, global, QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(true);   // handlers ignore what they do not take
        if (QApplication::sendEvent(w, &event) && event.isAccepted())
            return w;
        if (w->isWindow())
            break;
        pos += QPointF(w->pos());
    }
    return nullptr;
}

// Shows the window and makes it active, so focus calls take effect.
inline bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}
