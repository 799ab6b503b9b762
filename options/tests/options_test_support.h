#pragma once

// The world the options and statistics tests run in: a temporary home and current directory (with a
// translations/ folder holding the chosen fixture translations), the three answer hooks recording every
// message box, prompt and file dialog, a fake main window recording the calls the options window makes, a
// registered information dock, and the engine settings put back afterwards.

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;

// The engine values the options window hands over, read and restored as one.
struct EngineSettings
{
    float gamma;
    int forceMode;
    int compressionLevel;
    int undoSave;
    float previewSize;
    int previewSizeMode;
    float unitKernelMultiplier;
    float kernelExponent;
    float loopstepMultiplier;
    float weights[3];

    static EngineSettings Read();
    void Restore() const;
};

class FakeOptionsMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& sheet) override;
    QRect geometry() const override { return QRect(100, 100, 1200, 900); }
    void setRedButtonStyle(QPushButton* button) override { redButtons.push_back(button); }
    void setGreenButtonStyle(QPushButton* button) override { greenButtons.push_back(button); }
    void updateEditorLabels() override { ++editorLabelUpdates; }

    std::vector<QPushButton*> redButtons, greenButtons;
    int editorLabelUpdates = 0;
    // Set by the screenshot test: sheets resolved by the real style service.
    std::function<QString(const QString&)> resolver;
};

// A recorded prompt: its title, label and initial text.
struct PromptRecord
{
    QString title, label, text, sheet;
};

class OptionsSandbox
{
public:
    // locales: the fixture translations copied into translations/ (only "de_DE" and "fr_FR" exist).
    explicit OptionsSandbox(const QStringList& locales = {});
    ~OptionsSandbox();

    QString home() const { return m_home.path(); }
    QString current() const { return m_current.path(); }
    QString optionsFile() const { return m_home.path() + "/.local/share/tessaro/options.ini"; }
    // Writes options.ini from key/value pairs (creates the folder).
    void writeOptions(const std::vector<std::pair<QString, QVariant>>& values) const;

    FakeOptionsMainWindow main;
    HDRInfoDockWidget* dock = nullptr;
    std::vector<MessageBoxRequest> boxes;
    std::vector<PromptRecord> prompts;
    std::vector<FileDialogRequest> fileDialogs;
    // Answers: the prompt's text (nullopt: cancelled) and the file dialog's list.
    std::optional<QString> promptAnswer;
    QStringList fileAnswer;

private:
    QTemporaryDir m_home, m_current;
    QByteArray m_oldHome;
    QString m_oldCurrent;
    EngineSettings m_engine;
    std::unique_ptr<MessageAnswerHook::Scoped> m_boxHook;
    std::unique_ptr<MessageAnswerHook::ScopedModal> m_modalHook;
    std::unique_ptr<MessageAnswerHook::ScopedFileHook> m_fileHook;
};
