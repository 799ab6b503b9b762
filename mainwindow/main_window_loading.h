#pragma once

// The main window's link to the opening of images, hand-over files, drops and history entries.

#include "drop_routing.h"
#include "image_loading.h"
#include "message_interpreter.h"

#include "common/project_services.h"

class HDRMainWindow;

// Installs the window's message interpreter on the project seam for its lifetime. While no project half
// is installed it also stands in for one, with what the window itself holds: the hand-over record and the
// series, which closing the project drops. It offers no project files and no notices of its own.
class MainWindowProjectBridge : public ProjectServices
{
public:
    explicit MainWindowProjectBridge(HDRMainWindow* window);
    ~MainWindowProjectBridge() override;

    bool IsFilterMode() const override;
    void openProject(const QString& path) override;
    bool newProject() override;
    void showFilterPluginModeInfo(int iCase) override;
    void setImportApplication(const QString& application, const QString& pluginType) override;
    void setHandOverPluginType(const QString& pluginType) override;
    void setHandOverPaths(const QString& sourcePath, const QString& exportImage, const QString& importPath,
                          const QString& exportPath) override;

    QString handOverSourcePath() const { return m_sSourcePath; }
    QString handOverImportPath() const { return m_sImportPath; }
    QString handOverExportPath() const { return m_sExportPath; }
    QString handOverExportImage() const { return m_sExportImage; }

private:
    HDRMainWindow* m_pWindow;
    bool m_bInstalled = false;
    QString m_sSourcePath;
    QString m_sImportPath;
    QString m_sExportPath;
    QString m_sExportImage;
};
