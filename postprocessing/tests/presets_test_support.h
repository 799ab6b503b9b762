#pragma once

// Fixtures of the preset tile and preset browser dock tests: a temporary program folder with a settings/
// folder of preset files (made the current directory), preset files written in code, a photograph-like
// series in memory, and fakes of the main window, the options, the statistics and the dock's parent.

#include "main_window_services.h"
#include "options_window_services.h"
#include "statistics_services.h"

#include "model/exposure_series.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CPostProcessing;
class HDRPresetGroupBox;

// The text of a small preset file. kernel empty: no operator; an unknown kernel makes the load fail.
QString PresetText(const QString& displayName, const QString& category, const QString& searchTag,
                   const QString& kernel = QStringLiteral("MP_calcPixelWeighedBW"));
// Writes text as path (folders made); false when the file cannot be written.
bool WriteTextFile(const QString& path, const QString& text);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// The shipped presets staged beside the test program (settings/zalmopp_v3_*.ini), sorted by name.
QStringList ShippedPresetFiles();

// A temporary program folder with an empty settings/ folder, made the current directory for its life. The
// per-user folder (under the test main's temporary HOME) is emptied of preset files, favourites and add-ons
// on construction and destruction.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_Dir.path(); }
    QString settings() const { return m_Dir.path() + QStringLiteral("/settings/"); }
    // Writes settings/<name> and returns its absolute path.
    QString AddSystemPreset(const QString& name, const QString& text);
    // Copies the shipped presets into settings/.
    void AddShippedPresets();
    // Writes <per-user folder>/<name>; <per-user folder>/Addons/settings/<name> for AddAddonPreset.
    static QString AddUserPreset(const QString& name, const QString& text);
    static QString AddAddonPreset(const QString& name, const QString& text);
    static void CleanUserFolder();

private:
    QTemporaryDir m_Dir;
    QString m_Previous;
};

// A series of a 600 x 500 colour photograph made in code (smooth colour gradients and saturated patches),
// used as full and preview image; the current series for its life.
class PhotoSeries
{
public:
    explicit PhotoSeries(int width = 600, int height = 500);
    ~PhotoSeries();
    static std::vector<unsigned short> MakePhoto(int width, int height);
    CExposureSeries series;
    std::vector<unsigned short> pixels;
};

// A main window with a style service that returns sheets as given, an add-on table and records of the
// usage ids, shop-page openings and project-reset clearings. Installs itself.
class FakePresetsMainWindow : public MainWindowServices
{
public:
    FakePresetsMainWindow() { setInstance(this); }
    ~FakePresetsMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override { return resolver ? resolver(sheet) : sheet; }
    QRect geometry() const override { return QRect(0, 0, 1600, 1000); }
    void AddUsage(const QString& id) override { usage << id; }
    bool isAddonActive(int index) const override { return addons.contains(index) && addons[index].active; }
    QString getAddonOperatorList(int index) const override { return addons.value(index).name; }
    QString getAddonPresetPrefix(int index) const override { return addons.value(index).prefix; }
    void OpenHomepage() override { ++homepageOpened; }
    void clearProjectResetFlag() override { ++resetFlagCleared; }

    struct Addon { bool active = false; QString name; QString prefix; };
    QMap<int, Addon> addons;
    QStringList usage;
    int homepageOpened = 0;
    int resetFlagCleared = 0;
    std::function<QString(const QString&)> resolver;
};

class FakePresetsOptions : public OptionsWindowServices
{
public:
    FakePresetsOptions() { setInstance(this); }
    ~FakePresetsOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    bool securityQueriesEnabled() const override { return safety; }
    bool safety = true;
};

class FakePresetsStatistics : public StatisticsServices
{
public:
    FakePresetsStatistics() { setInstance(this); }
    ~FakePresetsStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { added.push_back({name, value}); }
    int count(const QString& name) const;
    std::vector<std::pair<QString, qint64>> added;
};

// The dock's parent standing in for the main window's two slots: records every call (tile index by the
// dock's list is left to the test) and, with renderPreviews, renders the tile's preview for bPreview true
// as the main window's tile step does.
class FakeDockParent : public QWidget
{
    Q_OBJECT
public:
    struct Call { CPostProcessing* chain; HDRPresetGroupBox* tile; int preview; };   // preview -1: two-argument form
    std::vector<Call> calls;
    bool renderPreviews = false;
    std::function<void()> onCall;

public slots:
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile);
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool bPreview);
};

// Luminance spread (max - min of 0.299 R + 0.587 G + 0.114 B) of an image's pixels.
int LuminanceSpread(const QImage& image);
