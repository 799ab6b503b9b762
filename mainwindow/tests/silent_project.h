#pragma once

// Stand-ins the main window tests share: a project half that loads nothing, a fixture that installs it, and
// a translator with fixed texts.

#include "mainwindow_test_support.h"

#include "common/project_services.h"

#include <QString>
#include <QTranslator>
#include <gtest/gtest.h>

#include <map>

// Keeps the command line of a window's construction away from any project code.
class SilentProject : public ProjectServices
{
public:
    void interpretReceivedMessage(const QString&, bool) override {}
};

// The program engine started once, and a SilentProject installed for each test.
class SilentProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProgramEngineInitialised();
        ProjectServices::setInstance(&m_Project);
    }
    void TearDown() override { ProjectServices::setInstance(nullptr); }

    SilentProject m_Project;
};

// Gives the keys listed in texts the texts a shipped translation would; every other key stays as it is.
class PageTranslator : public QTranslator
{
public:
    std::map<QString, QString> texts;
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const auto it = texts.find(QString::fromUtf8(source));
        return it == texts.end() ? QString() : it->second;
    }
};
