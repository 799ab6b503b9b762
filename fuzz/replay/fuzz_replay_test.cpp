// Feeds every fuzz target the committed corpus and reproducers (fuzz/corpus/<name>/, fuzz/crashes/<name>/) in
// name order, through the same functions the libFuzzer programs call. Each file's name is printed before it
// runs, so a crash or an oracle's abort names its input.

#include "fuzz_environment.h"
#include "target_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The checkout's fuzz folder; TESSARO_FUZZ_REPLAY_DIR names another one laid out the same way (triage of a
// run's findings: copy them to <folder>/crashes/<name>/).
QString FuzzFolder()
{
    const QString other = qEnvironmentVariable("TESSARO_FUZZ_REPLAY_DIR");
    return other.isEmpty() ? QStringLiteral(TESSARO_FUZZ_DIR) : other;
}

QStringList InputsOf(const char* name)
{
    QStringList files;
    for (const char* kind : {"corpus", "crashes"}) {
        const QDir dir(FuzzFolder() + QStringLiteral("/%1/%2").arg(QLatin1String(kind), QLatin1String(name)));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) files << info.filePath();
    }
    return files;
}

class ReplayTest : public ::testing::Test
{
public:
    explicit ReplayTest(const FuzzTargetEntry& target) : m_Target(target) {}

    void TestBody() override
    {
        static bool processReady = false;
        if (!processReady) {
            FuzzSetUpProcess(nullptr, nullptr);
            processReady = true;
        }
        m_Target.init();
        const QStringList files = InputsOf(m_Target.name);
        EXPECT_FALSE(files.isEmpty()) << "no seeds for " << m_Target.name;
        for (const QString& path : files) {
            std::fprintf(stderr, "replay %s: %s\n", m_Target.name, qPrintable(QFileInfo(path).fileName()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QByteArray bytes = file.readAll();
            m_Target.run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        }
    }

private:
    FuzzTargetEntry m_Target;
};

// One test per target, FuzzReplay.<name>, registered before the shared main runs them.
const bool g_registered = [] {
    for (const FuzzTargetEntry& target : FuzzTargetTable()) {
        ::testing::RegisterTest("FuzzReplay", target.name, nullptr, nullptr, __FILE__, __LINE__,
                                [target]() -> ::testing::Test* { return new ReplayTest(target); });
    }
    return true;
}();

}  // namespace
