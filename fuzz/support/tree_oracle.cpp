/*
 * Compares listings of the whole temporary root taken before and after one input, and ends the run
 * naming every line that differs.
 */
#include "tree_oracle.h"

#include "fuzz_environment.h"

QStringList FuzzTreeBefore() { return FuzzListTree(FuzzRoot()); }

void FuzzCheckTreeUnchanged(const char* target, const QStringList& before, const QString& folder)
{
    const QStringList after = FuzzListTree(FuzzRoot());
    if (after == before) return;
    QStringList changed;
    // A changed size or time shows as the new line here and the old one as gone below.
    for (const QString& line : after)
        if (!before.contains(line)) changed << line;
    for (const QString& line : before)
        if (!after.contains(line)) changed << QStringLiteral("gone: ") + line;
    FuzzFail(target, QStringLiteral("written outside %1:\n%2").arg(folder, changed.join(QLatin1Char('\n'))));
}
