/*
 * Computes distances and blurs on a pixel grid by working on one line at a time, first in one
 * direction and then in the other. distanceTo runs envelope over the columns and then over the
 * rows of that result, and signedDistance combines two such fields. blur smooths the rows and then
 * the columns with repeated box averages.
 */
#include "distancefield.h"

#include <cmath>
#include <limits>

namespace distancefield {

namespace {

// Stands for no seed. It is finite because cross subtracts such values, and infinity minus
// infinity is not a number. Without any seeds the distances come out near 1e10.
constexpr double far = 1e20;

// One dimension of the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void envelope(const double *f, double *d, int n, std::vector<int> &v, std::vector<double> &z)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Gives the place where the parabolas rooted at q and p meet; beyond it the one from the
    // larger root is lower.
    auto cross = [f](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    size_t k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        // Drops parabolas that the new one hides. z[0] is minus infinity, so the first is never
        // dropped and k stays in range. For f = 0, far, far, 0 only roots 0 and 3 remain, meeting
        // at 1.5, and d becomes 0, 1, 1, 0.
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const int p = v[k];
        d[q] = double(q - p) * (q - p) + f[p];
    }
}

} // namespace

Field distanceTo(const Bits &seeds)
{
    Field out(seeds.size(), 0.f);
    // The buffers serve both columns and rows, so they take the longer side; z needs one more for
    // the closing infinity.
    const int n = std::max(out.w, out.h);
    std::vector<double> f(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<double> z(static_cast<size_t>(n) + 1);
    std::vector<double> column(static_cast<size_t>(out.w) * out.h);
    for (int x = 0; x < out.w; ++x) {
        for (int y = 0; y < out.h; ++y)
            f[static_cast<size_t>(y)] = seeds.at(x, y) ? 0.f : far;
        envelope(f.data(), d.data(), out.h, v, z);
        for (int y = 0; y < out.h; ++y)
            column[static_cast<size_t>(y) * out.w + x] = d[static_cast<size_t>(y)];
    }
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x)
            f[static_cast<size_t>(x)] = column[static_cast<size_t>(y) * out.w + x];
        envelope(f.data(), d.data(), out.w, v, z);
        // Squares are kept until here because only they can be added: a seed 3 across and 4 down
        // gives 16, then 25, and so 5.
        for (int x = 0; x < out.w; ++x)
            out.at(x, y) = static_cast<float>(std::sqrt(d[static_cast<size_t>(x)]));
    }
    return out;
}

Field signedDistance(const Bits &inside)
{
    Bits outside(inside.size(), 0);
    for (size_t i = 0; i < inside.v.size(); ++i)
        outside.v[i] = inside.v[i] ? 0 : 1;
    const Field toInside = distanceTo(inside);
    const Field toOutside = distanceTo(outside);
    Field s(inside.size(), 0.f);
    // Pixels on either side of the edge are 1 apart, so the half makes them -0.5 and 0.5.
    for (size_t i = 0; i < s.v.size(); ++i)
        s.v[i] = inside.v[i] ? 0.5f - toOutside.v[i] : toInside.v[i] - 0.5f;
    return s;
}

namespace {

void boxPass(std::vector<float> &line, std::vector<float> &tmp, int r)
{
    const int n = static_cast<int>(line.size());
    double sum = 0;
    auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    for (int i = -r; i <= r; ++i)
        sum += at(i);
    // Keeps a running sum over 2r + 1 values, with the end values repeated outside the line: for r
    // = 1, 0 0 3 0 becomes 0 1 1 1.
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = static_cast<float>(sum / (2 * r + 1));
        sum += at(i + r + 1) - at(i - r);
    }
    line.swap(tmp);
}

} // namespace

void blur(Field &f, float radius)
{
    // A radius of 5 gives r = 3, a window of 7. At least 1 is used, so even radius 0 blurs.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    std::vector<float> line, tmp;
    for (int y = 0; y < f.h; ++y) {
        line.assign(f.v.begin() + static_cast<long>(y) * f.w, f.v.begin() + static_cast<long>(y + 1) * f.w);
        tmp.resize(line.size());
        for (int k = 0; k < 3; ++k)
            boxPass(line, tmp, r);
        std::copy(line.begin(), line.end(), f.v.begin() + static_cast<long>(y) * f.w);
    }
    for (int x = 0; x < f.w; ++x) {
        line.resize(static_cast<size_t>(f.h));
        tmp.resize(line.size());
        for (int y = 0; y < f.h; ++y)
            line[static_cast<size_t>(y)] = f.at(x, y);
        for (int k = 0; k < 3; ++k)
            boxPass(line, tmp, r);
        for (int y = 0; y < f.h; ++y)
            f.at(x, y) = line[static_cast<size_t>(y)];
    }
}

} // namespace distancefield
