#include "core/program/linediff.h"

#include <algorithm>
#include <vector>

namespace linediff {

int Diff::changes() const
{
    const auto count = [](const QList<Mark> &marks) {
        return int(std::count_if(marks.begin(), marks.end(),
                                 [](Mark m) { return m != Mark::Same; }));
    };
    // A changed line counts once, on the newer side.
    return count(newer) + int(std::count(older.begin(), older.end(), Mark::Gone));
}

Diff compare(const QStringList &older, const QStringList &newer)
{
    const qsizetype n = older.size();
    const qsizetype m = newer.size();
    // lcs[i][j]: the longest common run of older[i..] and newer[j..]. Lists are short (a few
    // hundred lines at most), so the whole table is fine.
    std::vector<std::vector<int>> lcs(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[size_t(i)][size_t(j)] = older[i] == newer[j]
                                            ? lcs[size_t(i + 1)][size_t(j + 1)] + 1
                                            : std::max(lcs[size_t(i + 1)][size_t(j)],
                                                       lcs[size_t(i)][size_t(j + 1)]);
    }
    Diff d;
    d.older.fill(Mark::Gone, n);
    d.newer.fill(Mark::New, m);
    // Walks the kept lines; each stretch between them pairs its lines as changed.
    qsizetype i = 0, j = 0, gapI = 0, gapJ = 0;
    const auto closeGap = [&] {
        for (qsizetype k = 0; gapI + k < i && gapJ + k < j; ++k) {
            d.older[gapI + k] = Mark::Changed;
            d.newer[gapJ + k] = Mark::Changed;
        }
    };
    while (i < n && j < m) {
        if (older[i] == newer[j] && lcs[size_t(i)][size_t(j)] == lcs[size_t(i + 1)][size_t(j + 1)] + 1) {
            closeGap();
            d.older[i] = Mark::Same;
            d.newer[j] = Mark::Same;
            gapI = ++i;
            gapJ = ++j;
        } else if (lcs[size_t(i + 1)][size_t(j)] >= lcs[size_t(i)][size_t(j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    i = n;
    j = m;
    closeGap();
    return d;
}

} // namespace linediff
