#pragma once

// Fixtures of the colour module dialog's tests: a main window that gives a preview of colour bands and records
// mask saving, the dialog shown with it, and counters of the engine's runs.

#include "cm_widget_test_support.h"

#include "cm_color_module.h"
#include "cm_image.h"
#include "cm_side_panels.h"

#include "engine/core/mp_state.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

// The style fake with a preview image: vertical bands of red, blue and grey, a third of the width each.
class PreviewWindow : public FakeStyleResolver
{
public:
    struct SSavedMask {
        int width = 0;
        int height = 0;
        std::vector<quint16> mask;
    };

    int width = 0;
    int height = 0;
    std::vector<quint16> preview;
    std::vector<SSavedMask> saved;

    static constexpr quint16 kRed[3] = {60000, 2000, 2000};
    static constexpr quint16 kBlue[3] = {2000, 2000, 60000};
    static constexpr quint16 kGrey[3] = {30000, 30000, 30000};

    void SetBands(int w, int h)
    {
        width = w;
        height = h;
        preview.assign(size_t(w) * size_t(h) * 3, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const quint16* c = x < w / 3 ? kRed : (x < 2 * w / 3 ? kBlue : kGrey);
                for (int k = 0; k < 3; ++k) preview[(size_t(y) * w + x) * 3 + k] = c[k];
            }
    }
    void Clear()
    {
        width = height = 0;
        preview.clear();
    }

    unsigned short* getPreviewImage(int* w, int* h) override
    {
        if (preview.empty()) return nullptr;
        *w = width;
        *h = height;
        return preview.data();
    }
    void saveMaskImage(int w, int h, const quint16* mask) override
    {
        saved.push_back({w, h, std::vector<quint16>(mask, mask + size_t(w) * size_t(h))});
    }
};

// Counts what the engine and the dialog wrote while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        MP_UI_SetLogOutput(1);
        testing::internal::CaptureStdout();
    }
    ~StdoutCapture() { Stop(); }
    const std::string& Stop()
    {
        if (!m_bDone) {
            m_Text = testing::internal::GetCapturedStdout();
            MP_UI_SetLogOutput(0);
            m_bDone = true;
        }
        return m_Text;
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

private:
    bool m_bDone = false;
    std::string m_Text;
};

inline int EngineRuns(const std::string& text) { return StdoutCapture::Count(text, "MP_UI_CalcCMEffects Full"); }
inline int Skips(const std::string& text)
{
    return StdoutCapture::Count(text, "CColorModule::CalcImage() -> Calculation skipped since data haven't changed.");
}

class ColourModuleDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        Resources::selectIconTheme();
        m_previous = MainWindowServices::instance();
        MainWindowServices::setInstance(&m_window);
        m_window.SetBands(64, 48);
    }
    void TearDown() override
    {
        m_dialog.reset();
        MainWindowServices::setInstance(m_previous);
    }

    // The dialog shown (buffers sized and the first update run), its output swallowed.
    CColorModule& ShowDialog()
    {
        testing::internal::CaptureStdout();
        m_dialog = std::make_unique<CColorModule>(nullptr);
        m_dialog->show();
        QApplication::processEvents();
        testing::internal::GetCapturedStdout();
        return *m_dialog;
    }
    ColorModule::CColorControls* List() const { return m_dialog->GetColorControls(); }
    ColorModule::CImage* View() const { return m_dialog->GetImage(); }

    // Gives layer index a record that selects the red band (as a pick there would) and moves it to green.
    void MakeRedToGreen(int index)
    {
        ColorModule::SLayerData& d = List()->GetLayer(index)->GetData();
        d.SetSourceColor(QColor(234, 7, 7), QPointF(0.1, 0.5));
        d.bActive = true;
        d.bSrcUnpicked = false;
        d.Settings.fDstHue = 1.0f / 3.0f;
        d.Settings.fDstSat = 1.0f;
        d.Settings.fDstVal = 1.0f;
        d.bDstUnset = false;
    }

    // Pixel (x, y) of an RGB48 buffer.
    static std::array<quint16, 3> PixelOf(const quint16* data, int width, int x, int y)
    {
        const quint16* p = data + (size_t(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }

    PreviewWindow m_window;
    MainWindowServices* m_previous = nullptr;
    std::unique_ptr<CColorModule> m_dialog;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    MessageAnswerHook::Scoped m_hook{[this](const MessageBoxRequest&) { return m_answer; }};
};
