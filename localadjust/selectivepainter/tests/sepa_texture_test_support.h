#pragma once

// What the texture page's tests share: a main window fake of the texture functions (a set of existing slot
// files, chosen result codes and dialog answers, a record of every call with its arguments), an options fake
// with the confirmation switch, a recorder of the questions and notices the page puts up, and coloured
// 8-bit pictures installed in the engine's texture slots.

#include "selective_painter_test_support.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "mp_state.h"

#include <QAbstractButton>
#include <QColor>
#include <QSet>
#include <QStringList>

namespace sepa_test {

class FakeTextureWindow : public FakeSePaMainWindow
{
public:
    QString getStyleSheet(const QString& key) override { return styles.value(key, key); }
    bool TextureSlotFileExists(int slot) const override
    {
        ++existsQueries;
        return files.contains(slot);
    }
    int DeleteTextureSlotFile(int slot) override
    {
        calls << QStringLiteral("DeleteTextureSlotFile(%1)").arg(slot);
        if (deleteResult == 0) files.remove(slot);
        return deleteResult;
    }
    int DeleteAllTextureSlotFiles() override
    {
        calls << QStringLiteral("DeleteAllTextureSlotFiles()");
        files.clear();
        return 0;
    }
    void FreeAllTextureSlots() override
    {
        calls << QStringLiteral("FreeAllTextureSlots()");
        if (onFreeAll) onFreeAll();
    }
    int SaveTextureDatabase(const QString& name) override
    {
        calls << QStringLiteral("SaveTextureDatabase(%1)").arg(name);
        return saveResult;
    }
    int LoadTextureDatabase(const QString& name) override
    {
        calls << QStringLiteral("LoadTextureDatabase(%1)").arg(name);
        return loadResult;
    }
    void CreateTextures() override { calls << QStringLiteral("CreateTextures()"); }
    int SaveTextureImage(const QString& fileName, int slot) override
    {
        calls << QStringLiteral("SaveTextureImage(%1, %2)").arg(fileName).arg(slot);
        return 0;
    }
    int CreateSeamlessTexture(const QString& fileName, int slot) override
    {
        calls << QStringLiteral("CreateSeamlessTexture(%1, %2)").arg(fileName).arg(slot);
        return seamlessResult;
    }
    QString getOpenImageFileName() override
    {
        calls << QStringLiteral("getOpenImageFileName()");
        return fileName;
    }
    QString SaveTextureDatabaseDialog() override
    {
        calls << QStringLiteral("SaveTextureDatabaseDialog()");
        return saveName;
    }
    QString LoadTextureDatabaseDialog() override
    {
        calls << QStringLiteral("LoadTextureDatabaseDialog()");
        return loadName;
    }

    QMap<QString, QString> styles;
    QSet<int> files;
    int deleteResult = 0;
    int saveResult = 0;
    int loadResult = 0;
    int seamlessResult = 0;
    QString saveName;
    QString loadName;
    QStringList calls;
    // How often slot files were looked for: a refresh of the page looks for all 64.
    mutable int existsQueries = 0;
    // Runs when the slots are reloaded (a test drops a registry slot there, as the real reload would).
    std::function<void()> onFreeAll;
};

class FakeConfirmOptions : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
    bool securityQueriesEnabled() const override { return queries; }
    bool queries = true;
};

// Records every box as "title|text|accept|reject" and answers with answer.
class BoxRecorder
{
public:
    explicit BoxRecorder(QMessageBox::StandardButton reply = QMessageBox::Yes) : answer(reply) {}

    QMessageBox::StandardButton answer;
    QStringList boxes;

private:
    MessageAnswerHook::Scoped m_Hook{[this](const MessageBoxRequest& r) {
        boxes << r.title + QStringLiteral("|") + r.text + QStringLiteral("|") + r.acceptText + QStringLiteral("|") +
                     r.rejectText;
        return answer;
    }};
};

// A width x height 8-bit RGB picture of one colour in an engine slot, shown in colour, for the object's
// lifetime.
class ColourSlot
{
public:
    ColourSlot(int slot, QColor colour, int width = 512, int height = 512) : m_iSlot(slot)
    {
        MP_AllocTexture(unsigned(slot), width, height, 3, 1);
        auto* data = static_cast<unsigned char*>(MP_GetTextureData(unsigned(slot)));
        EXPECT_NE(data, nullptr) << "slot " << slot;
        if (!data) return;
        for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
            data[i * 3] = uchar(colour.red());
            data[i * 3 + 1] = uchar(colour.green());
            data[i * 3 + 2] = uchar(colour.blue());
        }
    }
    ~ColourSlot() { MP_FreeTexture(m_iSlot); }
    ColourSlot(const ColourSlot&) = delete;
    ColourSlot& operator=(const ColourSlot&) = delete;

private:
    int m_iSlot;
};

// The one pixmap a thumbnail's icon holds, as an image; null without an icon.
inline QImage IconImage(const QAbstractButton& button)
{
    const QIcon icon = button.icon();
    if (icon.isNull() || icon.availableSizes().isEmpty()) return QImage();
    return icon.pixmap(icon.availableSizes().first()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace sepa_test

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
