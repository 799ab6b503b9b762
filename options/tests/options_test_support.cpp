/*
 * Builds the isolated environment that the options tests run in, then puts the process back
 * afterwards. The sandbox constructor saves the engine settings, HOME and the current directory.
 * It then points HOME and XDG_DATA_HOME at one temporary directory and the working directory at
 * another, copies fixture translations in, and registers the fake main window and a new
 * information dock as the global instances. Three answer hooks append each request to the public
 * record vectors and answer from fields the test sets. The destructor reverses these steps, so a
 * sandbox must be declared before, and outlive, any window built inside it.
 */
#include "options_test_support.h"

#include "engine/core/mp_state.h"
#include "foundation/runtime/runtime_state.h"
#include "resources/icon_theme.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QSettings>
#include <gtest/gtest.h>

// Captures the engine values the struct lists through the engine getters, so that Restore can set
// the same values back when the sandbox ends.
EngineSettings EngineSettings::Read()
{
    EngineSettings s{};
    s.gamma = MP_UI_GetGamma();
    s.forceMode = MP_UI_GetCalcForceMode();
    s.compressionLevel = MP_UI_GetCompressionLevel();
    s.undoSave = MP_UI_GetUndoSave();
    s.previewSize = MP_UI_GetPreviewSize();
    s.previewSizeMode = MP_UI_GetPreviewSizeMode();
    s.unitKernelMultiplier = MP_UI_GetUnitKernelMultiplier();
    s.kernelExponent = MP_UI_GetKernelExponent();
    s.loopstepMultiplier = MP_UI_GetLoopstepMultiplier();
    // The three weights come back through out-parameters into weights[0..2], and Restore passes
    // them back in the same index order.
    MP_UI_GetLuminanceWeights(&s.weights[0], &s.weights[1], &s.weights[2]);
    return s;
}

void EngineSettings::Restore() const
{
    MP_UI_SetGamma(gamma);
    MP_UI_SetCalcForceMode(forceMode);
    MP_UI_SetCompressionLevel(compressionLevel);
    MP_UI_SetUndoSave(undoSave);
    MP_UI_SetPreviewSize(previewSize);
    MP_UI_SetPreviewSizeMode(previewSizeMode);
    MP_UI_SetUnitKernelMultiplier(unitKernelMultiplier);
    MP_UI_SetKernelExponent(kernelExponent);
    MP_UI_SetLoopstepMultiplier(loopstepMultiplier);
    MP_UI_SetLuminanceWeights(weights[0], weights[1], weights[2]);
}

// An installed resolver takes precedence; otherwise the three style placeholders are replaced by
// fixed colour values, so the tests see a sheet with no placeholder names left.
QString FakeOptionsMainWindow::getStyleSheet(const QString& sheet)
{
    if (resolver) return resolver(sheet);
    QString out = sheet;
    out.replace("STYLE_BORDERCOLOR", "191919");
    out.replace("STYLE_BACKGROUND", "282828");
    out.replace("STYLE_TEXTCOLOR", "eeeeee");
    return out;
}

OptionsSandbox::OptionsSandbox(const QStringList& locales)
    : m_oldHome(qgetenv("HOME")), m_oldCurrent(QDir::currentPath()), m_engine(EngineSettings::Read())
{
    Resources::selectIconTheme();
    // Deletes any existing runtime state, so a test does not start with values left by an earlier
    // one.
    CRuntimeState::Delete();
    qputenv("HOME", m_home.path().toLocal8Bit());
    // Built from the new HOME so that it matches the path optionsFile() uses, which places
    // options.ini inside the temporary home.
    qputenv("XDG_DATA_HOME", QByteArray(m_home.path().toLocal8Bit()) + "/.local/share");
    QDir::setCurrent(m_current.path());
    // Fixtures are renamed on copy; for example, locale fr_FR copies fixture_fr_FR.qm to
    // translations/hdrondrel_fr_FR.qm in the temporary current directory.
    QDir(m_current.path()).mkdir("translations");
    for (const QString& locale : locales) {
        const QString from = QStringLiteral(TESSARO_OPTIONS_FIXTURE_QM_DIR "/fixture_%1.qm").arg(locale);
        const QString to = m_current.path() + "/translations/hdrondrel_" + locale + ".qm";
        // A failed copy is reported together with its source path but does not stop the sandbox
        // from being built.
        EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    MainWindowServices::setInstance(&main);
    dock = new HDRInfoDockWidget("Informationen");
    HDRInfoDockWidget::SetInstance(dock);

    m_boxHook = std::make_unique<MessageAnswerHook::Scoped>([this](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return QMessageBox::No;   // the one (reject) button of the program's warnings
    });
    m_modalHook = std::make_unique<MessageAnswerHook::ScopedModal>([this](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        PromptRecord record;
        record.title = dialog->windowTitle();
        record.sheet = dialog->styleSheet();
        if (input) {
            record.label = input->labelText();
            record.text = input->textValue();
        }
        prompts.push_back(record);
        // With no promptAnswer set, the dialog counts as cancelled; otherwise an input dialog
        // receives the answer as its text before being accepted, and any other dialog is accepted
        // unchanged.
        if (!promptAnswer) return int(QDialog::Rejected);
        if (input) input->setTextValue(*promptAnswer);
        return int(QDialog::Accepted);
    });
    // The dialog's result is whatever fileAnswer holds at the time of the call, so an empty list
    // stands for a dialog that returned nothing.
    m_fileHook = std::make_unique<MessageAnswerHook::ScopedFileHook>([this](const FileDialogRequest& r) {
        fileDialogs.push_back(r);
        return fileAnswer;
    });
}

OptionsSandbox::~OptionsSandbox()
{
    // Teardown runs in reverse constructor order: the hooks go first, then the dock and the
    // main-window registration, then the runtime state, the directories and the environment.
    m_fileHook.reset();
    m_modalHook.reset();
    m_boxHook.reset();
    delete dock;
    MainWindowServices::setInstance(nullptr);
    CRuntimeState::Delete();
    QDir::setCurrent(m_oldCurrent);
    qputenv("HOME", m_oldHome);
    qputenv("XDG_DATA_HOME", QByteArray(m_oldHome) + "/.local/share");
    // Engine values are set back last, after the runtime state has been deleted.
    m_engine.Restore();
}

void OptionsSandbox::writeOptions(const std::vector<std::pair<QString, QVariant>>& values) const
{
    // The folder is created first so that QSettings can write the file; each pair becomes one key
    // in the INI file, which is written when settings goes out of scope.
    QDir().mkpath(m_home.path() + "/.local/share/tessaro");
    QSettings settings(optionsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values) settings.setValue(key, value);
}
