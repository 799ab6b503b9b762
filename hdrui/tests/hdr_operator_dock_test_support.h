#pragma once

// What the HDR operator dock's tests share: a main window stand-in that resolves style markers and records
// the button styles it hands out, small operator-list documents, and a dock built from such a document (or
// the shipped list) whose two signals are counted from the first moment of its construction.

#include "hdr_operator_dock.h"
#include "operator_list_widget.h"

#include "common/main_window_services.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class FakeMainWindow : public MainWindowServices
{
public:
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    // Every marker becomes a colour, as the real style service does.
    QString getStyleSheet(const QString& sheet) override
    {
        QString resolved = sheet;
        resolved.replace(QRegularExpression(QStringLiteral("#STYLE_[A-Z]+([+-][0-9]+)?")), QStringLiteral("#404040"));
        resolved.replace(QRegularExpression(QStringLiteral("STYLE_[A-Z]+([+-][0-9]+)?")), QStringLiteral("3px"));
        return resolved;
    }
    QRect geometry() const override { return QRect(); }
    void setGreenButtonStyle(QPushButton* button) override { green.push_back(button); }
    void setRedButtonStyle(QPushButton* button) override { red.push_back(button); }
    std::vector<QPushButton*> green;
    std::vector<QPushButton*> red;
};

// An operator-list document without a DTD, so attributes a test leaves out are really missing.
inline QByteArray OperatorDocument(const QString& operators)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n") + operators +
            QStringLiteral("</operators>\n"))
        .toUtf8();
}

// One operator element; attributes is the text inside the tag, parameters its children.
inline QString OperatorElement(const QString& attributes, const QString& parameters)
{
    return QStringLiteral("<operator %1>\n%2</operator>\n").arg(attributes, parameters);
}

// A visible 0..100 slider parameter with every attribute but the ones a test names in extra.
inline QString SliderParameter(const QString& name, int order, const QString& extra = QString())
{
    return QStringLiteral("  <parameter visible=\"1\" type=\"slider\" order=\"%1\" style=\" \" tooltip=\"tip %2\" "
                          "name=\"%2\" low=\"l\" high=\"h\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.5\" "
                          "grating=\"0\" %3/>\n")
        .arg(order)
        .arg(name, extra);
}

// A dock and the counts of its signals since its construction began.
class DockUnderTest
{
public:
    // Built from the shipped operator list.
    DockUnderTest() { Build(); }
    // Built from document, written to a file of a temporary folder.
    explicit DockUnderTest(const QByteArray& document)
    {
        const QString path = m_Folder.filePath(QStringLiteral("HDROperators.xml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(document);
        file.close();
        HDROperatorDockWidget::SetResourcePath(path);
        Build();
    }
    // Built from a path that may not exist.
    static std::unique_ptr<DockUnderTest> FromPath(const QString& path)
    {
        auto made = std::unique_ptr<DockUnderTest>(new DockUnderTest(0));
        HDROperatorDockWidget::SetResourcePath(path);
        made->Build();
        return made;
    }
    ~DockUnderTest() { m_Dock.reset(); }
    DockUnderTest(const DockUnderTest&) = delete;
    DockUnderTest& operator=(const DockUnderTest&) = delete;

    HDROperatorDockWidget* operator->() const { return m_Dock.get(); }
    HDROperatorDockWidget& dock() const { return *m_Dock; }
    FakeMainWindow& window() { return m_Window; }
    void ResetCounts() { updated = forced = 0; }

    int updated = 0;
    int forced = 0;

private:
    explicit DockUnderTest(int) {}
    void Build()
    {
        Resources::selectIconTheme();
        HDROperatorDockWidget::SetConstructionHook([this](HDROperatorDockWidget& dock) {
            QObject::connect(&dock, &HDROperatorDockWidget::operatorUpdated, [this] { ++updated; });
            QObject::connect(&dock, &HDROperatorDockWidget::operatorUpdatedForced, [this] { ++forced; });
        });
        // The title as the main window gives it, in the language installed.
        m_Dock = std::make_unique<HDROperatorDockWidget>(QCoreApplication::translate("HDRMainWindow", "HDR Algorithmen"));
        HDROperatorDockWidget::SetConstructionHook({});
        HDROperatorDockWidget::SetResourcePath(QString());
    }

    FakeMainWindow m_Window;
    QTemporaryDir m_Folder;
    std::unique_ptr<HDROperatorDockWidget> m_Dock;
};
