#pragma once

// A main window as the foundation's windows see it: a checkable information action, a real information
// dock registered as the process's one, a fixed geometry, a style resolver with a small marker table and
// recordings of what the windows hand over. Installs itself for its lifetime.

#include "common/main_window_services.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "resources/icon_theme.h"

#include <QAction>
#include <QSignalBlocker>
#include <QStringList>

#include <utility>
#include <vector>

class InfoMainWindowFake : public MainWindowServices
{
public:
    InfoMainWindowFake()
    {
        Resources::selectIconTheme();
        action.setCheckable(true);
        dock = new HDRInfoDockWidget("Informationen");
        HDRInfoDockWidget::SetInstance(dock);
        MainWindowServices::setInstance(this);
    }
    ~InfoMainWindowFake() override
    {
        MainWindowServices::setInstance(nullptr);
        delete dock;   // unregisters itself
    }

    QString getStyleSheet(const QString& sheet) override
    {
        resolved.append(sheet);
        QString out = sheet;
        // Longer markers first, so that a marker's numbered variant is not cut short.
        static const std::pair<const char*, const char*> table[] = {
            {"STYLE_FONTSIZEHEADLINE", "13px"}, {"STYLE_TEXTCOLOR-4", "aaaaaa"}, {"STYLE_TEXTCOLOR-1", "dddddd"},
            {"STYLE_TEXTCOLOR", "eeeeee"},      {"STYLE_BORDERCOLOR", "191919"}, {"STYLE_BACKGROUND", "282828"},
        };
        for (const auto& [marker, value] : table) out.replace(marker, value);
        return out;
    }
    QRect geometry() const override { return QRect(100, 100, 1000, 800); }

    bool isInfoActionChecked() const override { return action.isChecked(); }
    bool isInfoActionEnabled() const override { return action.isEnabled(); }
    void setInfoActionChecked(bool checked) override
    {
        infoActionSets.push_back(checked);
        {
            const QSignalBlocker blocker(&action);
            action.setChecked(checked);
        }
        dock->setVisible(action.isEnabled() && action.isChecked());
    }
    void showInfoClickedExternal(bool show) override
    {
        externalShows.push_back(show);
        action.setChecked(show);
    }
    void setSliderText(const QString& text) override { sliderTexts.append(text); }

    QAction action;
    HDRInfoDockWidget* dock = nullptr;
    QStringList resolved;
    QStringList sliderTexts;
    std::vector<bool> infoActionSets;
    std::vector<bool> externalShows;
};
