/*
 * Draws a difficulty report as a PNG chart, with win rate and spare moves by level sharing one
 * plot but each having its own vertical scale. Write reads the JSON, sizes the moves scale and
 * creates a Chart, which owns the image and turns levels, rates and moves into pixels with y
 * growing upwards. The Draw functions then paint onto it in turn, later ones over earlier ones, so
 * the calls in Write run from background to foreground. Text comes from a small built-in pixel
 * font. The finished image is saved last.
 */
#include "autoplay/DifficultyPlot.h"

#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kPaper{0.98f, 0.98f, 0.97f, 1};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1};
constexpr Color kGrid{0.85f, 0.86f, 0.88f, 1};
constexpr Color kBand{0.55f, 0.8f, 0.55f, 0.25f};
// Win rates and spare moves use these colours for both their line and their axis figures, which
// tells the reader which scale belongs to which line.
constexpr Color kWins{0.0f, 0.45f, 0.7f, 1};
constexpr Color kMoves{0.9f, 0.6f, 0.0f, 1};
constexpr Color kWinBand{0.0f, 0.45f, 0.7f, 0.18f};
constexpr Color kBreather{0.3f, 0.65f, 0.3f, 0.22f};
// The personas' own rates, drawn faintly under the population's.
constexpr Color kPersonaInks[] = {{0.55f, 0.3f, 0.6f, 0.45f}, {0.8f, 0.35f, 0.3f, 0.45f},
                                  {0.3f, 0.6f, 0.55f, 0.45f}, {0.5f, 0.5f, 0.5f, 0.45f},
                                  {0.7f, 0.55f, 0.2f, 0.45f}, {0.35f, 0.45f, 0.8f, 0.45f},
                                  {0.6f, 0.45f, 0.35f, 0.45f}};

// The top margin holds the title, the legend and the persona key, whose lowest row starts 80
// pixels below the upper edge, 16 above the plot. On the left, "100%" at scale 2 is 48 pixels wide
// and ends 10 before the plot, so it starts at 22.
constexpr float kLeft = 80, kRight = 80, kBottom = 70, kTop = 96;

// Five by seven pixel letters, enough for the labels; one string a row, top row first.
struct Glyph {
    char c;
    // DrawGlyph reads five characters from each row, so every string must be at least that long.
    std::array<const char*, 7> rows;
};

// Spaces, lower-case letters and J, Q, X and Z have no entry and come out as an empty cell, so a
// label with new characters needs them added here.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};

// Maps report values to pixels and paints on the image it owns. The mapping doesn't clamp: a value
// outside the range lands outside the plot, and callers limit it where that matters.
class Chart {
public:
    // The last level is kept at least one above the first, so that a report on a single level
    // doesn't divide by zero in X; that level then sits on the left edge.
    Chart(int first, int last, int movesTop)
        : _image(DifficultyPlot::kWidth, DifficultyPlot::kHeight, kPaper), _paint(_image), _first(first),
          _last(std::max(last, first + 1)), _movesTop(movesTop) {}

    engine::PixelImage& image() { return _image; }

    float X(double level) const {
        const float span = DifficultyPlot::kWidth - kLeft - kRight;
        return kLeft + span * static_cast<float>((level - _first) / (_last - _first));
    }
    float YRate(double rate) const {
        return kBottom + (DifficultyPlot::kHeight - kBottom - kTop) * static_cast<float>(rate);
    }
    // Moves are scaled as a share of the top of their axis: with a top of 10, 4 moves lie as high
    // as a win rate of 40%.
    float YMoves(double moves) const { return YRate(moves / _movesTop); }

    // `from` must be the lower left corner and `to` the upper right, as the size is their
    // difference.
    void Box(Vec2 from, Vec2 to, Color colour) {
        _paint.Fill(engine::Shape::RoundedRect({from.x, from.y, to.x - from.x, to.y - from.y}, 0), colour,
                    0.5f);
    }

    // Describes the line by each point's distance to the segment, less half the width, which gives
    // round ends. For a line from (0,0) to (10,0) of width 2, the point (12,0) is nearest to the
    // end at (10,0) and lies 2 - 1 = 1 outside.
    void Line(Vec2 a, Vec2 b, float width, Color colour) {
        const Vec2 d = b - a;
        // The lower limit avoids dividing by zero when both ends coincide; the line then shrinks
        // to a dot.
        const float lengthSq = std::max(1e-6f, d.x * d.x + d.y * d.y);
        const float half = width / 2;
        engine::Shape segment(
            [=](Vec2 p) {
                const Vec2 ap = p - a;
                // Clamping keeps the nearest point on the segment instead of on the endless line
                // through it.
                const float t = std::clamp((ap.x * d.x + ap.y * d.y) / lengthSq, 0.0f, 1.0f);
                const Vec2 off = ap - d * t;
                return std::sqrt(off.x * off.x + off.y * off.y) - half;
            },
            {std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::abs(d.x) + 2 * width,
             std::abs(d.y) + 2 * width});
        _paint.Fill(segment, colour);
    }

    void Dot(Vec2 at, float radius, Color colour) { _paint.Fill(engine::Shape::Circle(at, radius), colour); }

    // Text with its left end at `at`, baseline at its bottom; `align` 0 left, 0.5 centred, 1 right.
    void Text(std::string_view text, Vec2 at, int scale, Color colour, float align = 0) {
        // Five columns and one blank make a cell of 6 pixels times the scale. "100%" at scale 2
        // takes 48 pixels, so with `align` 1 it starts 48 to the left of `at`.
        const float advance = 6.0f * static_cast<float>(scale);
        float x = at.x - align * advance * static_cast<float>(text.size());
        for (char c : text) {
            if (const Glyph* glyph = Find(c)) DrawGlyph(*glyph, {x, at.y}, scale, colour);
            x += advance;
        }
    }

private:
    static const Glyph* Find(char c) {
        for (const Glyph& g : kGlyphs)
            if (g.c == c) return &g;
        return nullptr;
    }

    // Writes the colour straight into the pixels without blending, so a translucent colour would
    // replace what is below it. Pixels beyond the image are dropped, which lets a label overhang
    // the edge.
    void DrawGlyph(const Glyph& glyph, Vec2 at, int scale, Color colour) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (glyph.rows[row][col] != '#') continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int x = static_cast<int>(at.x) + col * scale + dx;
                        // Row 0 is the top of the letter while y grows upwards, hence the flip: at
                        // scale 2, row 0 fills y + 12 and y + 13, and row 6 fills y and y + 1.
                        const int y = static_cast<int>(at.y) + (6 - row) * scale + dy;
                        if (x >= 0 && y >= 0 && x < _image.width() && y < _image.height())
                            _image.at(x, y) = colour;
                    }
            }
    }

    // Must be declared before `_paint`: members are built in order of declaration, and the painter
    // is built from the image.
    engine::PixelImage _image;
    engine::PixelPainter _paint;
    double _first;
    double _last;
    double _movesTop;
};

// Moves left when won: at best play when the report has it, else over every win.
double MovesToSpare(const nlohmann::json& level) {
    // MovesTop asks this for every level, won or not, so the mean has to be a number even where
    // nothing was won.
    if (level.contains("bestPlay")) return level["bestPlay"]["movesToSpare"]["mean"].get<double>();
    return level["movesLeftWhenWon"]["mean"].get<double>();
}

// Looks at the same part of the report as MovesToSpare, so that a level is plotted only when its
// mean comes from real wins.
bool AnyWin(const nlohmann::json& level) {
    if (level.contains("bestPlay")) return level["bestPlay"]["wins"].get<int>() > 0;
    return level["wins"].get<int>() > 0;
}

// Rounds the highest mean up to a multiple of 5, with 5 as the least: 7.2 / 5 = 1.44 becomes 2 and
// gives 10. DrawAxes depends on that multiple for whole numbers on its labels.
int MovesTop(const nlohmann::json& levels) {
    double most = 0;
    for (const auto& l : levels) most = std::max(most, MovesToSpare(l));
    return std::max(5, static_cast<int>(std::ceil(most / 5.0)) * 5);
}

void DrawAxes(Chart& chart, int first, int last, int movesTop) {
    // Widens a single level just as the Chart constructor does, so that the grid ends at the right
    // edge of the plot.
    const float x0 = chart.X(first), x1 = chart.X(std::max(last, first + 1));
    for (int pct = 0; pct <= 100; pct += 10) {
        const float y = chart.YRate(pct / 100.0);
        chart.Line({x0, y}, {x1, y}, pct % 50 == 0 ? 1.5f : 1.0f, kGrid);
        // The letters are 14 pixels high at scale 2, so 7 less centres them on the grid line.
        chart.Text(std::to_string(pct) + "%", {x0 - 10, y - 7}, 2, kWins, 1);
        // Whole at each multiple of 20%, the only steps labelled, because the top is a multiple of
        // 5: 15 * 20 / 100 = 3.
        const int moves = movesTop * pct / 100;
        if (pct % 20 == 0) chart.Text(std::to_string(moves), {x1 + 10, y - 7}, 2, kMoves);
    }
    const int step = last - first >= 20 ? 5 : 1;
    for (int level = first; level <= last; ++level) {
        // The first level is labelled even off the step: levels 3 to 40 show 3, 5, 10 and so on.
        if (level != first && level % step != 0) continue;
        chart.Line({chart.X(level), kBottom - 6}, {chart.X(level), kBottom}, 1.5f, kInk);
        chart.Text(std::to_string(level), {chart.X(level), kBottom - 24}, 2, kInk, 0.5f);
    }
    chart.Text("LEVEL", {(x0 + x1) / 2, 14}, 2, kInk, 0.5f);
}

// The curve the catalogue is tuned to: nine in ten won over the first five levels, four to seven
// in ten around level 30.
void DrawTargets(Chart& chart, int first, int last) {
    // Each band is drawn only if the report overlaps its levels and is cut to them, since X would
    // otherwise place it beyond the plot. A report on levels 3 to 40 gets the first band from 3 to
    // 5 and the second from 28 to 32.
    if (first <= 5)
        chart.Box({chart.X(std::max(first, 1)), chart.YRate(0.9)},
                  {chart.X(std::min(5, last)), chart.YRate(1.0)}, kBand);
    if (last >= 28 && first <= 32)
        chart.Box({chart.X(std::max(first, 28)), chart.YRate(0.4)},
                  {chart.X(std::min(32, last)), chart.YRate(0.7)}, kBand);
}

// `y` returns the height for a level, or nothing to leave it out; the line then runs straight from
// the level before the gap to the one after. Levels are joined in the order of the report. Dots
// come after all the lines so that none is crossed.
template <class F>
void DrawSeries(Chart& chart, const nlohmann::json& levels, Color colour, F y, float width = 3,
                float dot = 5) {
    std::vector<Vec2> points;
    for (const auto& l : levels)
        if (auto at = y(l)) points.push_back({chart.X(l["level"].get<double>()), *at});
    for (size_t i = 1; i < points.size(); ++i) chart.Line(points[i - 1], points[i], width, colour);
    for (const Vec2& p : points) chart.Dot(p, dot, colour);
}

// The 95 % interval of the population's win rate, as a band along its line.
void DrawWinBand(Chart& chart, const nlohmann::json& levels) {
    for (size_t i = 1; i < levels.size(); ++i) {
        const auto &a = levels[i - 1], &b = levels[i];
        // Without an interval on both levels the band has a gap between them.
        if (!a.contains("interval") || !b.contains("interval")) continue;
        const float x0 = chart.X(a["level"].get<double>()), x1 = chart.X(b["level"].get<double>());
        constexpr int kSlices = 12;
        for (int k = 0; k < kSlices; ++k) {
            // Each slice is a flat box at the height of its middle, so twelve of them approximate
            // the slope. With a low end going from 0.40 to 0.64, slice 5 has t = 5.5 / 12 = 0.458
            // and starts at 0.51.
            const double t = (k + 0.5) / kSlices;
            const double low = a["interval"][0].get<double>() * (1 - t) + b["interval"][0].get<double>() * t;
            const double high = a["interval"][1].get<double>() * (1 - t) + b["interval"][1].get<double>() * t;
            // Slices share their edges instead of overlapping, as overlaps of a translucent colour
            // would show as stripes.
            const float left = x0 + (x1 - x0) * static_cast<float>(k) / kSlices;
            const float right = x0 + (x1 - x0) * static_cast<float>(k + 1) / kSlices;
            chart.Box({left, chart.YRate(low)}, {right, chart.YRate(high)}, kWinBand);
        }
    }
}

// Marks flagged levels with a strip 12 pixels wide over the full height of the plot; a level
// without the flag counts as unmarked.
void DrawBreathers(Chart& chart, const nlohmann::json& levels) {
    for (const auto& l : levels) {
        if (!l.value("breather", false)) continue;
        const float x = chart.X(l["level"].get<double>());
        chart.Box({x - 6, chart.YRate(0)}, {x + 6, chart.YRate(1)}, kBreather);
    }
}

// The order of the names decides the inks: DrawPersonas and DrawPersonaKey both pick by index, so
// they must get the same list for the key to match the lines.
std::vector<std::string> PersonaNames(const nlohmann::json& report) {
    std::vector<std::string> names;
    if (!report.contains("personas") || !report["personas"].is_array()) return names;
    for (const auto& p : report["personas"]) names.push_back(p["name"].get<std::string>());
    return names;
}

void DrawPersonas(Chart& chart, const nlohmann::json& levels, const std::vector<std::string>& names) {
    // With fewer than two personas there are no lines; DrawLegend and DrawPersonaKey use the same
    // limit for their wording and entries.
    if (names.size() < 2) return;
    for (size_t i = 0; i < names.size(); ++i)
        DrawSeries(
            chart, levels, kPersonaInks[i % std::size(kPersonaInks)],
            [&](const nlohmann::json& l) -> std::optional<float> {
                // A persona that is absent from a level leaves that level out of its line.
                if (!l.contains("personas") || !l["personas"].contains(names[i])) return std::nullopt;
                return chart.YRate(l["personas"][names[i]]["winRate"].get<double>());
            },
            1.5f, 2.5f);
}

// The font has capitals only. Characters other than a to z pass through unchanged, so the length
// stays the same, and DrawPersonaKey relies on that for its spacing.
std::string Upper(std::string text) {
    for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
}

void DrawPersonaKey(Chart& chart, const std::vector<std::string>& names) {
    float x = kLeft;
    const float y = DifficultyPlot::kHeight - 80;
    if (names.size() > 1)
        for (size_t i = 0; i < names.size(); ++i) {
            const Color ink = kPersonaInks[i % std::size(kPersonaInks)];
            chart.Line({x, y + 4}, {x + 20, y + 4}, 2, ink);
            // The lines are translucent, but Text doesn't blend, so the label takes the same ink
            // with full opacity.
            chart.Text(Upper(names[i]), {x + 26, y}, 1, {ink.r, ink.g, ink.b, 1});
            // A 20-pixel line, 6 of gap, the name at 6 a letter and 20 of space: an eight-letter
            // name moves x on by 94. The breather swatch follows after the last name, or at the
            // left margin if there are none.
            x += 46 + 6 * static_cast<float>(names[i].size());
        }
    chart.Box({x, y - 2}, {x + 12, y + 10}, kBreather);
    chart.Text("BREATHER", {x + 18, y}, 1, kInk);
}

void DrawLegend(Chart& chart, const nlohmann::json& report) {
    const float top = DifficultyPlot::kHeight - 34;
    // A title too long for the buffer is cut short by snprintf, not written past its end.
    char title[96];
    const auto names = PersonaNames(report);
    if (names.size() > 1)
        std::snprintf(title, sizeof title, "DIFFICULTY: %d PERSONAS, %d PLAYS A LEVEL EACH",
                      static_cast<int>(names.size()), report["playsPerLevel"].get<int>());
    else
        std::snprintf(title, sizeof title, "DIFFICULTY: SKILL %.2f, %d PLAYS A LEVEL",
                      report["skill"].get<double>(), report["playsPerLevel"].get<int>());
    chart.Text(title, {kLeft, top}, 2, kInk);
    // The fixed offsets below fit the longer wording at 12 pixels a letter: "POPULATION, 95% BAND"
    // ends at 40 + 240 = 280, before the next entry at 300, and "SPARE MOVES, BEST PLAY" at 340 +
    // 264 = 604, before 630. A longer label needs the entries after it moved.
    const float y = top - 26;
    chart.Line({kLeft, y + 7}, {kLeft + 30, y + 7}, 3, kWins);
    chart.Text(names.size() > 1 ? "POPULATION, 95% BAND" : "WIN RATE", {kLeft + 40, y}, 2, kWins);
    chart.Line({kLeft + 300, y + 7}, {kLeft + 330, y + 7}, 3, kMoves);
    chart.Text(names.size() > 1 ? "SPARE MOVES, BEST PLAY" : "MOVES LEFT WHEN WON", {kLeft + 340, y}, 2,
               kMoves);
    chart.Box({kLeft + 630, y}, {kLeft + 660, y + 14}, kBand);
    chart.Text("TARGET", {kLeft + 670, y}, 2, kInk);
    DrawPersonaKey(chart, names);
}

} // namespace

// The report must hold `levels`, `firstLevel`, `lastLevel` and `playsPerLevel`, and also `skill`
// when it names fewer than two personas. Only a failure to save is reported through `error` and
// false; a value of the wrong type makes the JSON library throw.
bool DifficultyPlot::Write(const nlohmann::json& report, const std::filesystem::path& file,
                           std::string& error) {
    const auto& levels = report["levels"];
    const int first = report["firstLevel"], last = report["lastLevel"];
    const int movesTop = MovesTop(levels);
    Chart chart(first, last, movesTop);
    DrawTargets(chart, first, last);
    DrawBreathers(chart, levels);
    DrawAxes(chart, first, last, movesTop);
    DrawWinBand(chart, levels);
    DrawPersonas(chart, levels, PersonaNames(report));
    // Levels nobody won are left out, because a point at zero would read as wins with no moves to
    // spare. This line goes before the win rate's, which therefore stays on top where they cross.
    DrawSeries(chart, levels, kMoves, [&](const nlohmann::json& l) -> std::optional<float> {
        if (!AnyWin(l)) return std::nullopt;
        return chart.YMoves(MovesToSpare(l));
    });
    DrawSeries(chart, levels, kWins, [&](const nlohmann::json& l) -> std::optional<float> {
        return chart.YRate(l["winRate"].get<double>());
    });
    DrawLegend(chart, report);
    if (engine::Screenshot::WritePng(chart.image(), file, error)) return true;
    // Puts the file's path in front of the writer's own message, and leaves out the colon when
    // there is none.
    error = "cannot write the plot to " + file.string() + (error.empty() ? "" : ": " + error);
    return false;
}
