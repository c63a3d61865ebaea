/*
 * Draws a trial's track as SVG text with two square panels side by side, and writes that text to a
 * file. Each panel first goes through the samples to find its scale, then again to turn them into
 * pixel coordinates collected in strings. The order of appending matters, since SVG paints later
 * elements over earlier ones. Both panels read the first sample, so render() calls them only for a
 * track that is not empty.
 */
#include "lab/TrialSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "geometry/Angles.h"
#include "lab/TrialFigures.h"
#include "lab/TrialResult.h"

namespace {

const double kPanel = 400;   // pixels, each panel square
const double kMargin = 40;
// A margin stands left, right and between the panels: 2 * 400 + 3 * 40 = 920 pixels wide, and 400
// + 2 * 40 = 480 high.
const double kWidth = 2 * kPanel + 3 * kMargin;
const double kHeight = kPanel + 2 * kMargin;
const double kMinSpan = 0.5;      // metres shown at least across the ground panel
const double kTickSeconds = 0.5;
const double kTickLength = 0.06;  // metres
const double kMaxHeight = 0.5;    // metres on the height axis

// One decimal is a tenth of a pixel; captions in metres and seconds are rounded the same way.
std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct Box {
  double minX, minY, span;
};

// The box is square so that both axes share one scale and the track keeps its shape. Known ball
// positions widen it too.
Box groundBox(const Track& track) {
  double minX = track.front().torso.x, maxX = minX, minY = track.front().torso.y, maxY = minY;
  auto widen = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const TrackSample& s : track.samples) {
    widen(s.torso.x, s.torso.y);
    if (s.ballKnown) widen(s.ball.x, s.ball.y);
  }
  // The factor leaves a border around the larger extent, and the box is centred on the middle of
  // both ranges. For x from -3 to -1 and y from 0 to 0.5 the span is 2 * 1.15 = 2.3, with minX
  // -3.15 and minY -0.9. The minimum keeps the span above zero for a robot that stands still, as
  // groundPixel() divides by it.
  const double span = std::max(kMinSpan, std::max(maxX - minX, maxY - minY) * 1.15);
  return {(minX + maxX - span) / 2, (minY + maxY - span) / 2, span};
}

struct Pixel {
  double x, y;
};

// Field metres to pixels of the ground panel; y points up on the field.
Pixel groundPixel(const Box& box, double x, double y) {
  // SVG's y grows downwards, hence the subtraction: minY lands on pixel 440 and minY + span on 40.
  return {kMargin + (x - box.minX) / box.span * kPanel, kMargin + kPanel - (y - box.minY) / box.span * kPanel};
}

std::string point(const Pixel& p) { return num(p.x) + "," + num(p.y) + " "; }

// The tick's end is worked out in metres before mapping, so it follows the flipped y axis and the
// panel's scale: 0.06 m is 48 pixels when the span is 0.5 m.
std::string headingTick(const Box& box, const TrackSample& s) {
  const Pixel from = groundPixel(box, s.torso.x, s.torso.y);
  const Pixel to = groundPixel(box, s.torso.x + kTickLength * cosDeg(s.heading),
                               s.torso.y + kTickLength * sinDeg(s.heading));
  return "<line x1='" + num(from.x) + "' y1='" + num(from.y) + "' x2='" + num(to.x) + "' y2='" + num(to.y) +
         "' stroke='" + (isLying(s) ? "#c00" : "#06c") + "'/>\n";
}

std::string groundPanel(const TrialResult& result) {
  const Track& track = result.track;
  const Box box = groundBox(track);
  std::string svg = "<rect x='" + num(kMargin) + "' y='" + num(kMargin) + "' width='" + num(kPanel) +
                    "' height='" + num(kPanel) + "' fill='#eef6ee' stroke='#888'/>\n";
  svg += "<text x='" + num(kMargin) + "' y='" + num(kMargin - 8) + "'>ground track, " +
         num(box.span) + " m across, +x to the right; ticks: heading every 0.5 s (red: lying)</text>\n";
  std::string torso, ball, ticks;
  double nextTick = track.front().time;
  for (const TrackSample& s : track.samples) {
    torso += point(groundPixel(box, s.torso.x, s.torso.y));
    // Samples without a known ball add no point, so the line joins the known positions on either
    // side.
    if (s.ballKnown) ball += point(groundPixel(box, s.ball.x, s.ball.y));
    if (s.time < nextTick) continue;
    // Stepping from the planned time, not from the sample's, keeps late samples from adding up.
    // With samples every 0.04 s from 0, ticks fall at 0, 0.52 and 1.
    nextTick += kTickSeconds;
    ticks += headingTick(box, s);
  }
  svg += "<polyline fill='none' stroke='#06c' stroke-width='2' points='" + torso + "'/>\n" + ticks;
  if (!ball.empty()) {
    svg += "<polyline fill='none' stroke='#e80' stroke-dasharray='4 3' points='" + ball + "'/>\n";
  }
  const Pixel start = groundPixel(box, track.front().torso.x, track.front().torso.y);
  svg += "<circle r='4' fill='#06c' cx='" + num(start.x) + "' cy='" + num(start.y) + "'/>\n";
  return svg;
}

std::string timePanel(const TrialResult& result) {
  const Track& track = result.track;
  const double left = 2 * kMargin + kPanel;
  const double t0 = track.front().time;
  // The lower bound keeps px() from dividing by zero when the track has a single sample.
  const double seconds = std::max(0.1, track.back().time - t0);
  // The scale starts at 0.1 m, so a ball that never moves does not make py() divide by zero.
  double ballMax = 0.1;
  for (const TrackSample& s : track.samples) {
    // Travel is the straight distance from the ball's place in the first sample, so it falls again
    // if the ball rolls back. If that sample has no ball, there is no curve.
    if (s.ballKnown && track.front().ballKnown) {
      ballMax = std::max(ballMax, std::hypot(s.ball.x - track.front().ball.x, s.ball.y - track.front().ball.y));
    }
  }
  auto px = [&](double t) { return left + (t - t0) / seconds * kPanel; };
  // Zero is at the bottom and `top` at the upper edge: a height of 0.35 m on the 0.5 m axis gives
  // 440 - 0.7 * 400 = 160.
  auto py = [&](double value, double top) { return kMargin + kPanel - value / top * kPanel; };
  std::string svg = "<rect x='" + num(left) + "' y='" + num(kMargin) + "' width='" + num(kPanel) +
                    "' height='" + num(kPanel) + "' fill='#f6f6fa' stroke='#888'/>\n";
  svg += "<text x='" + num(left) + "' y='" + num(kMargin - 8) + "'>torso height (blue, 0 to 0.5 m) and ball travel (orange, 0 to " +
         num(ballMax) + " m) over " + num(seconds) + " s</text>\n";
  std::string height, ball;
  for (size_t i = 0; i < track.samples.size(); ++i) {
    const TrackSample& s = track.samples[i];
    // Each lying sample shades the time up to the next one, so the last has nothing to shade. The
    // strips go straight into `svg` while the curves wait in their strings, which puts the curves
    // on top.
    if (isLying(s) && i + 1 < track.samples.size()) {
      svg += "<rect fill='#fdd' y='" + num(kMargin) + "' height='" + num(kPanel) + "' x='" + num(px(s.time)) +
             "' width='" + num(std::max(0.5, px(track.samples[i + 1].time) - px(s.time))) + "'/>\n";
    }
    // Greater heights are cut to the axis limit, so the curve cannot leave the panel at the top.
    height += num(px(s.time)) + "," + num(py(std::min(s.torso.z, kMaxHeight), kMaxHeight)) + " ";
    if (s.ballKnown && track.front().ballKnown) {
      const double d = std::hypot(s.ball.x - track.front().ball.x, s.ball.y - track.front().ball.y);
      ball += num(px(s.time)) + "," + num(py(d, ballMax)) + " ";
    }
  }
  svg += "<polyline fill='none' stroke='#06c' stroke-width='2' points='" + height + "'/>\n";
  if (!ball.empty()) svg += "<polyline fill='none' stroke='#e80' points='" + ball + "'/>\n";
  return svg;
}

}  // namespace

namespace TrialSvg {

// A result without samples still gives a valid picture with just the title, and a failed run is
// marked there.
std::string render(const TrialResult& result) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' font-family='sans-serif' font-size='12' width='" +
                    num(kWidth) + "' height='" + num(kHeight) + "'>\n";
  svg += "<text x='" + num(kMargin) + "' y='16' font-weight='bold'>" + result.trial + " run " +
         std::to_string(result.run) + (result.ok ? "" : " (incomplete)") + "</text>\n";
  if (!result.track.empty()) svg += groundPanel(result) + timePanel(result);
  return svg + "</svg>\n";
}

// An existing file is overwritten. If opening fails, the stream ignores the output and converts to
// false.
bool write(const TrialResult& result, const std::string& path) {
  std::ofstream file(path);
  file << render(result);
  return static_cast<bool>(file);
}

}  // namespace TrialSvg
