#include "linediff.h"

QList<LineDiff::Edit> LineDiff::edits(const QStringList &a, const QStringList &b, bool *ok,
                                      int window, int maxEdits)
{
    QList<Edit> out;
    *ok = true;
    int i = 0;
    int j = 0;
    const int n = a.size();
    const int m = b.size();
    while (i < n || j < m) {
        if (i < n && j < m && a.at(i) == b.at(j)) {
            ++i;
            ++j;
            continue;
        }
        // Smallest total skip (da old lines, db new lines) after which both agree again.
        int bestA = n - i;
        int bestB = m - j;
        bool found = false;
        for (int total = 1; total <= 2 * window && !found; ++total) {
            for (int da = 0; da <= total; ++da) {
                const int db = total - da;
                if (da > window || db > window)
                    continue;
                if (i + da > n || j + db > m)
                    continue;
                const bool bothEnd = (i + da == n && j + db == m);
                if (bothEnd || (i + da < n && j + db < m && a.at(i + da) == b.at(j + db))) {
                    bestA = da;
                    bestB = db;
                    found = true;
                    break;
                }
            }
        }
        if (!found || out.size() >= maxEdits) {
            *ok = false;
            return {};
        }
        out.append({i, bestA, b.mid(j, bestB)});
        i += bestA;
        j += bestB;
    }
    return out;
}

QStringList LineDiff::apply(const QStringList &oldLines, const QList<Edit> &edits)
{
    QStringList out = oldLines;
    for (int k = edits.size() - 1; k >= 0; --k) {
        const Edit &e = edits.at(k);
        for (int r = 0; r < e.removeCount; ++r)
            out.removeAt(e.oldPos);
        for (int r = e.insert.size() - 1; r >= 0; --r)
            out.insert(e.oldPos, e.insert.at(r));
    }
    return out;
}
