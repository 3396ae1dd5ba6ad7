/*
 * Turns a picture's alpha into a distance field for outlines. DistanceField splits the enlarged
 * picture into inside and outside texels, and Distances measures from each texel to the nearest
 * one of either kind by running Transform over the columns and then the rows. The two distances
 * become one signed distance, which is scaled into alpha.
 */
#include "platform/render/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Stands for "no target here". It is finite because subtracting two infinities in `meet` would
// give NaN.
constexpr double kFar = 1e20;

// Squared distance to the nearest zero of `f` along one line (the lower envelope of parabolas),
// in time linear in the line's length.
void Transform(const std::vector<double>& f, std::vector<double>& out, std::vector<int>& v,
               std::vector<double>& z) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    // The lowest crossing, a 0 right after a kFar, is about -5e19, so the popping loop below stops
    // before it passes the first parabola.
    z[0] = -kFar;
    z[1] = kFar;
    // Where the parabolas rooted at p and q cross; p must differ from q. With f = 0 at both 0 and
    // 4 this is 16 / 8 = 2, halfway.
    const auto meet = [&](int q, int p) {
        return ((f[q] + q * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * q - 2.0 * p);
    };
    // v[k] is the root of the k-th parabola of the envelope, lowest from z[k] to z[k + 1]. A new
    // parabola first removes those it hides completely.
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        out[q] = static_cast<double>(q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Distance from every texel to the nearest texel where `target` holds, columns then rows.
std::vector<double> Distances(const std::vector<bool>& target, int width, int height) {
    std::vector<double> grid(target.size());
    for (size_t i = 0; i < target.size(); ++i) grid[i] = target[i] ? 0 : kFar;
    const int longest = std::max(width, height);
    std::vector<double> line, out;
    std::vector<int> v(static_cast<size_t>(longest));
    // One longer than v, for the end of the last stretch.
    std::vector<double> z(static_cast<size_t>(longest) + 1);
    line.resize(static_cast<size_t>(height));
    out.resize(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) line[y] = grid[static_cast<size_t>(y) * width + x];
        Transform(line, out, v, z);
        for (int y = 0; y < height; ++y) grid[static_cast<size_t>(y) * width + x] = out[y];
    }
    line.resize(static_cast<size_t>(width));
    out.resize(static_cast<size_t>(width));
    // The rows start from the squared column distances, so each result is dx² + dy²; that is why
    // the root is taken last.
    for (int y = 0; y < height; ++y) {
        std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y) * width, width, line.begin());
        Transform(line, out, v, z);
        std::copy(out.begin(), out.end(), grid.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    for (double& d : grid) d = std::sqrt(d);
    return grid;
}

} // namespace

PixelImage DistanceField(const PixelImage& picture, int reach) {
    const int width = picture.width() + 2 * reach, height = picture.height() + 2 * reach;
    std::vector<bool> inside(static_cast<size_t>(width) * height, false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inside[static_cast<size_t>(y + reach) * width + x + reach] = picture.at(x, y).a >= 0.5f;
    std::vector<bool> outside(inside.size());
    for (size_t i = 0; i < inside.size(); ++i) outside[i] = !inside[i];
    const auto toShape = Distances(inside, width, height);
    const auto toOutside = Distances(outside, width, height);
    PixelImage field(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            // Texel centres lie half a texel from the edge between an inside and an outside texel.
            const double signedDistance = inside[i] ? 0.5 - toOutside[i] : toShape[i] - 0.5;
            // `reach` must be above 0. With reach 4, an outside texel 3 from the shape has signed
            // distance 2.5 and alpha 0.5 - 2.5 / 8 = 0.1875. A picture with nothing inside gives
            // huge distances, which clamp to 0.
            const auto alpha = static_cast<float>(0.5 - signedDistance / (2.0 * reach));
            field.at(x, y) = {1, 1, 1, Clamp01(alpha)};
        }
    return field;
}

} // namespace engine
