#pragma once

// For the screenshot tests of windows and docks shown without a main window: a style service that answers
// every colour marker of a style sheet with a plain grey and every size marker with 3 pixels, so labels and
// frames get drawn.

#include "common/main_window_services.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>

class GreyStyle : public MainWindowServices
{
public:
    GreyStyle() { setInstance(this); }
    ~GreyStyle() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override
    {
        QString s = sheet;
        static const QRegularExpression colour(QStringLiteral("#STYLE_[A-Z]+([+-]\\d+)?"));
        static const QRegularExpression marker(QStringLiteral("STYLE_[A-Z]+([+-]\\d+)?"));
        s.replace(colour, QStringLiteral("#808080"));
        s.replace(marker, QStringLiteral("3px"));
        return s;
    }
    QRect geometry() const override { return QRect(); }
};
