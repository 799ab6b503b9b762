// An operator's result depends only on its source, its record and the image's own settings, never on what
// ran before it: every key of the dispatch table on two fixtures gives the same bytes run forward through
// the table, run backward, and run backward in a fresh process (the engine started anew, no table or random
// state left by anything). In place gives what a run onto a copy of the source gives.

#include "operator_sweep.h"

#include "mp_math.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kShards = 6;
// The run of a fresh process writes its results to the file this variable names, and only then.
constexpr const char* kChildVariable = "TESSARO_SWEEP_RESULTS";

// A day and a night scene: the dark one makes large dots, deep shadows and long tone curves.
struct Fixture {
    int width, height;
    unsigned seed;
    int darken;   // every sample divided by this
};
const Fixture kFixtures[] = {{97, 61, 5101u, 1}, {53, 37, 5102u, 5}};

sweep::Image picture(const Fixture& f)
{
    sweep::Image img = sweep::PhotoFixture(f.width, f.height, f.seed);
    for (unsigned short& v : img) v = static_cast<unsigned short>(v / f.darken);
    return img;
}

struct Outcome {
    int code = 0;
    std::uint64_t picture = 0;
    std::uint64_t mask = 0;
    bool operator==(const Outcome& o) const { return code == o.code && picture == o.picture && mask == o.mask; }
};
using Outcomes = std::map<std::pair<std::string, int>, Outcome>;   // (key, fixture) -> outcome

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << "code " << o.code << ", picture " << std::hex << o.picture << ", mask " << o.mask << std::dec;
}

// `salt` gives every pass its own incoming generator state, as other operators or a grain dock's draw would
// leave it; the run entry must not let it through.
Outcome runOnce(const std::string& key, const Fixture& f, unsigned salt)
{
    MP_SetRandomSeed(int(salt * 2654435761u ^ unsigned(std::hash<std::string>{}(key))));
    MP_SetRandomSeedN(0, int(salt * 40503u));
    const auto record = sweep::DefaultRecord(key);
    sweep::Image src = picture(f);
    sweep::Image dst(src.size(), 0x5A5A);
    Outcome o;
    o.code = sweep::RunKey(key, *record, src.data(), dst.data(), f.width, f.height, sweep::Entry::RunEntry);
    o.picture = sweep::Fingerprint(dst);
    o.mask = sweep::Fingerprint(sweep::MaskPlane(f.width, f.height));
    return o;
}

// Every key of `keys` on every fixture, the keys in the given order, the fixtures forward or backward.
Outcomes runAll(const std::vector<std::string>& keys, bool backward, unsigned salt)
{
    Outcomes out;
    const int n = int(std::size(kFixtures));
    for (const std::string& key : keys)
        for (int i = 0; i < n; ++i) {
            const int f = backward ? n - 1 - i : i;
            out[{key, f}] = runOnce(key, kFixtures[f], salt);
        }
    return out;
}

void expectSame(const Outcomes& expected, const Outcomes& actual, const char* what)
{
    for (const auto& [where, outcome] : expected) {
        const auto it = actual.find(where);
        if (it == actual.end()) {
            ADD_FAILURE() << what << ": " << where.first << " on fixture " << where.second << " was not run";
            continue;
        }
        EXPECT_EQ(it->second, outcome) << what << ": " << where.first << " on fixture " << where.second;
    }
}

std::string serialise(const Outcomes& outcomes)
{
    std::ostringstream os;
    for (const auto& [where, o] : outcomes)
        os << where.first << ' ' << where.second << ' ' << o.code << ' ' << o.picture << ' ' << o.mask << '\n';
    return os.str();
}

Outcomes parse(const std::string& text)
{
    Outcomes out;
    std::istringstream is(text);
    std::string key;
    int fixture = 0;
    Outcome o;
    while (is >> key >> fixture >> o.code >> o.picture >> o.mask) out[{key, fixture}] = o;
    return out;
}

class RunOrder : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        sweep::EnsureSweepEngine();
        sweep::InstallSweepTextures();
        keys = sweep::ShardKeys(GetParam(), kShards);
        reversed.assign(keys.rbegin(), keys.rend());
    }
    opkit::SettingsGuard guard;
    std::vector<std::string> keys, reversed;
};

TEST_P(RunOrder, ResultsDependOnlyOnTheirInputs)
{
    const char* childFile = std::getenv(kChildVariable);
    if (childFile) {
        // The fresh process: backward first, straight after the engine started, then forward.
        const Outcomes backward = runAll(reversed, true, 3u);
        expectSame(backward, runAll(keys, false, 4u), "forward after backward, fresh process");
        QFile file(QString::fromLocal8Bit(childFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(serialise(backward)));
        return;
    }

    const Outcomes forward = runAll(keys, false, 1u);
    expectSame(forward, runAll(reversed, true, 2u), "backward after forward, same process");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString results = dir.filePath(QStringLiteral("results.txt"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), results);
    child.setProcessEnvironment(env);
    const QString log = dir.filePath(QStringLiteral("child.log"));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(log);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
    child.start(QCoreApplication::applicationFilePath(), {filter});
    ASSERT_TRUE(child.waitForStarted(60000));
    ASSERT_TRUE(child.waitForFinished(10 * 60 * 1000)) << "the fresh process did not end";
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        ADD_FAILURE() << "the fresh process failed:\n" << output.readAll().toStdString();
    }
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the fresh process wrote no results";
    expectSame(forward, parse(file.readAll().toStdString()), "backward in a fresh process");
}

TEST_P(RunOrder, InPlaceEqualsARunOntoACopy)
{
    for (const std::string& key : keys)
        for (const Fixture& f : kFixtures) {
            SCOPED_TRACE(key + " on " + std::to_string(f.width) + " x " + std::to_string(f.height));
            const auto record = sweep::DefaultRecord(key);
            const sweep::Image photo = picture(f);
            sweep::Image src = photo, onto = photo;
            MP_ResetRandomSeeds();
            const int copyCode = sweep::RunKey(key, *record, src.data(), onto.data(), f.width, f.height);
            const sweep::Image copyMask = sweep::MaskPlane(f.width, f.height);
            sweep::Image img = photo;
            MP_ResetRandomSeeds();
            const int inPlaceCode = sweep::RunKey(key, *record, img.data(), img.data(), f.width, f.height);
            EXPECT_EQ(inPlaceCode, copyCode);
            EXPECT_TRUE(img == onto) << "in place differs from the run onto a copy";
            EXPECT_TRUE(sweep::MaskPlane(f.width, f.height) == copyMask) << "the masks differ";
        }
}

INSTANTIATE_TEST_SUITE_P(Shards, RunOrder, ::testing::Range(0, kShards));

}   // namespace
