// The speed sweep's operator table (bench/operator_sweep_table.h) against what the program ships: the listed
// part names every kernel key of the operator list in the list's order, and with the off-list part it names
// every key of the dispatch table once. A key added to the list or the dispatch table without a sweep row
// fails here, so the engine's one speed table cannot silently lose an operator.

#include "operator_sweep_table.h"

#include "dispatch.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaro_bench::CvTwin;
using tessaro_bench::kSweepOffListOperators;
using tessaro_bench::kSweepOperators;
using tessaro_bench::SweepOperator;

// The kernel keys of the shipped list in document order, each at its first appearance (a key listed twice on
// purpose is one operator to the catalogue and to the sweep).
std::vector<std::string> listKeys()
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QDomDocument document;
    if (!document.setContent(file.readAll())) return {};
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        const std::string key = op.attribute(QStringLiteral("kernel")).toStdString();
        if (seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> keysOf(const SweepOperator* first, const SweepOperator* last)
{
    std::vector<std::string> keys;
    for (const SweepOperator* op = first; op != last; ++op) keys.emplace_back(op->key);
    return keys;
}

TEST(OperatorSweepTable, ListedPartIsTheOperatorListInItsOrder)
{
    const std::vector<std::string> list = listKeys();
    ASSERT_FALSE(list.empty()) << "the shipped operator list did not load";
    EXPECT_EQ(keysOf(std::begin(kSweepOperators), std::end(kSweepOperators)), list);
}

TEST(OperatorSweepTable, BothPartsTogetherNameEveryDispatchKeyOnce)
{
    std::map<std::string, int> sweepCount;
    for (const std::string& key : keysOf(std::begin(kSweepOperators), std::end(kSweepOperators))) ++sweepCount[key];
    for (const std::string& key : keysOf(std::begin(kSweepOffListOperators), std::end(kSweepOffListOperators)))
        ++sweepCount[key];

    std::set<std::string> dispatchKeys;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) dispatchKeys.insert(MP_GetKernelKey(i));
    ASSERT_EQ(int(dispatchKeys.size()), MP_GetKernelKeyCount());

    for (const std::string& key : dispatchKeys) {
        const auto it = sweepCount.find(key);
        EXPECT_TRUE(it != sweepCount.end()) << key << " has no row in the sweep";
        if (it != sweepCount.end()) {
            EXPECT_EQ(it->second, 1) << key << " has more than one row in the sweep";
        }
    }
    for (const auto& [key, count] : sweepCount)
        EXPECT_TRUE(dispatchKeys.count(key)) << key << " is in the sweep but the dispatch table does not know it";

    // The off-list part holds only keys the list does not name (otherwise they would run with the wrong record).
    const std::vector<std::string> list = listKeys();
    for (const std::string& key : keysOf(std::begin(kSweepOffListOperators), std::end(kSweepOffListOperators)))
        EXPECT_EQ(std::count(list.begin(), list.end(), key), 0) << key << " is on the list: its row belongs above";
}

// A twin needs the sizes it is run with: a window for the filters, a patch and a search window for the
// non-local means; the remap and the operator-matched bilateral (radius 0) take theirs from elsewhere.
TEST(OperatorSweepTable, EveryTwinCarriesTheWindowItNeeds)
{
    auto check = [](const SweepOperator& op) {
        SCOPED_TRACE(op.key);
        switch (op.twin) {
        case CvTwin::None:
        case CvTwin::Remap: EXPECT_EQ(op.radius, 0); break;
        case CvTwin::Bilateral: EXPECT_GE(op.radius, 0); break;
        case CvTwin::NlMeans:
            EXPECT_GT(op.radius, 0);
            EXPECT_GT(op.search, op.radius);
            break;
        default: EXPECT_GT(op.radius, 0); break;
        }
        if (op.twin != CvTwin::NlMeans) {
            EXPECT_EQ(op.search, 0);
        }
    };
    for (const SweepOperator& op : kSweepOperators) check(op);
    for (const SweepOperator& op : kSweepOffListOperators) check(op);
}

}  // namespace
