#pragma once

// Fixtures of the colour module's widget tests: the style fake, the icon theme, answered confirmations, a
// recording stand-in for the module's dialog and a recorder of update flags.

#include "cm_color_controls.h"
#include "cm_color_layer.h"
#include "cm_module_interface.h"

#include "engine_test_support.h"
#include "gui_test_support.h"

#include "common/message_answer_hook.h"
#include "resources/icon_theme.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QStringList>
#include <QVector>

#include <memory>

class FakeColorModule : public ColorModule::IColorModule
{
public:
    bool pickWidget = false;
    bool realtime = false;
    QVector<bool> destinationModes;   // every SetDestinationPickMode call
    int pickWidgetCalls = 0;
    int saves = 0;

    bool IsPickWidgetEnabled() const override { return pickWidget; }
    void SetPickWidgetEnabled(bool enabled) override
    {
        pickWidget = enabled;
        ++pickWidgetCalls;
    }
    void SetDestinationPickMode(bool on) override { destinationModes << on; }
    bool IsRealtime() const override { return realtime; }
    void SaveModifiedMask() override { ++saves; }
};

// Calls a slot by name, the private ones too, as a connected signal would.
inline void Invoke(ColorModule::CColorLayer* layer, const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(layer, slot)); }
inline void Invoke(ColorModule::CColorLayer* layer, const char* slot, bool b)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(layer, slot, Q_ARG(bool, b)));
}

// Every flag set the sender emits, in order.
class FlagRecorder
{
public:
    template <class TSender>
    explicit FlagRecorder(TSender* sender)
    {
        QObject::connect(sender, &TSender::SigUpdate, [this](uint f) { flags << f; });
    }
    void Clear() { flags.clear(); }
    QVector<uint> flags;
};

class ColourWidgets : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        Resources::selectIconTheme();
    }

    // A list of n layers with the dialog's refresh wired up as the dialog wires it; the last layer opened when
    // open is set.
    std::unique_ptr<ColorModule::CColorControls> MakeList(int n, ColorModule::IColorModule* module = nullptr,
                                                          bool open = false)
    {
        auto list = std::make_unique<ColorModule::CColorControls>(nullptr, module);
        ColorModule::CColorControls* raw = list.get();
        QObject::connect(raw, &ColorModule::CColorControls::SigUpdate, raw,
                         [raw](uint flags) { raw->UpdateColorWheels(flags); });
        for (int i = 0; i < n; ++i) {
            if (open && i == n - 1)
                raw->OnAddLayer();
            else
                raw->AddLayer();
        }
        raw->UpdateColorWheels(0);
        return list;
    }

    ScopedResolver m_style;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    QStringList m_asked;   // titles of the confirmations asked
    MessageAnswerHook::Scoped m_hook{[this](const MessageBoxRequest& r) {
        m_asked << r.title;
        return m_answer;
    }};
};
