/*
 * Draws the field from above as SVG text, with robots, tracks and the ball on it. Both kinds of
 * picture start with begin(), which opens the svg element and draws the pitch, then add the robots
 * and last the ball, so later marks cover earlier ones. Positions stay in field metres until px()
 * and py() turn them into pixels. The two save functions only open a file and hand it to the
 * matching write function.
 */
#include "field/SvgPicture.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "field/Field.h"
#include "geometry/Angles.h"

namespace {

const double kScale = 50;   // pixels per metre
const double kMargin = 1.0;  // metres around the field

// The field's centre is the origin, so half the length and the margin are added first. The left
// goal line, x = -kLength / 2, lands at (0 + 1) * 50 = 50 pixels.
double px(double x) { return (x + field::kLength / 2 + kMargin) * kScale; }
// The sign of y is turned because SVG counts y downwards: the touchline at y = +kWidth / 2 lands
// at 50 pixels from the top, the opposite one below it.
double py(double y) { return (field::kWidth / 2 + kMargin - y) * kScale; }

// Makes text fit for XML content. It goes character by character over the input, so the ampersand
// of an entity just written is not escaped a second time.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void line(std::ostream& out, double x1, double y1, double x2, double y2) {
  char text[160];
  std::snprintf(text, sizeof(text), "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n",
                px(x1), py(y1), px(x2), py(y2));
  out << text;
}

// Takes any two opposite corners. SVG wants the upper left corner and sizes that are not negative,
// hence the smaller x, the larger y (which is higher in the picture) and the absolute differences.
void rect(std::ostream& out, double x1, double y1, double x2, double y2, const char* style) {
  char text[200];
  std::snprintf(text, sizeof(text),
                "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" %s/>\n",
                px(std::min(x1, x2)), py(std::max(y1, y2)), std::fabs(x2 - x1) * kScale,
                std::fabs(y2 - y1) * kScale, style);
  out << text;
}

void fieldLines(std::ostream& out) {
  const double hl = field::kLength / 2, hw = field::kWidth / 2;
  out << "<g stroke=\"white\" stroke-width=\"3\" fill=\"none\">\n";
  rect(out, -hl, -hw, hl, hw, "");
  line(out, 0, -hw, 0, hw);
  char text[160];
  std::snprintf(text, sizeof(text), "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>\n", px(0), py(0),
                field::kCentreCircleRadius * kScale);
  out << text;
  // The factor end is the direction out of the field at each goal line. The penalty area subtracts
  // it and so reaches inwards; the goal adds it and so lies behind the line.
  for (double end : {-1.0, 1.0}) {
    double goalLine = end * hl;
    rect(out, goalLine, -field::kPenaltyWidth / 2, goalLine - end * field::kPenaltyLength,
         field::kPenaltyWidth / 2, "");
    rect(out, goalLine, -field::kGoalWidth / 2, goalLine + end * field::kGoalDepth,
         field::kGoalWidth / 2, "stroke=\"yellow\"");
  }
  out << "</g>\n";
}

void landmarks(std::ostream& out) {
  char text[256];
  for (const field::Landmark& l : field::kLandmarks) {
    std::snprintf(text, sizeof(text),
                  "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"orange\"/>"
                  "<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\">%s</text>\n",
                  px(l.pos.x), py(l.pos.y), px(l.pos.x) + 6, py(l.pos.y) - 6, l.name);
    out << text;
  }
}

/// A robot's mark: a circle with its number (hollow while it lies) and a heading line.
void marker(std::ostream& out, const VecPosition& pos, double heading, bool lying, int unum,
            const char* colour) {
  char text[400];
  // The end of the heading line is worked out in the field frame, so py() also turns its direction
  // the right way up. Its 0.4 m are 20 pixels, of which 10 show beyond the circle of radius 10.
  double hx = pos.x + 0.4 * cosDeg(heading);
  double hy = pos.y + 0.4 * sinDeg(heading);
  // The line comes before the circle, so a filled circle hides its inner half. The number is set 4
  // pixels below the centre because SVG places text by its baseline.
  std::snprintf(text, sizeof(text),
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                "stroke-width=\"3\"/><circle cx=\"%.1f\" cy=\"%.1f\" r=\"10\" fill=\"%s\" "
                "stroke=\"%s\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\" fill=\"white\" "
                "text-anchor=\"middle\">%d</text>\n",
                px(pos.x), py(pos.y), px(hx), py(hy), colour, px(pos.x), py(pos.y),
                lying ? "none" : colour, colour, px(pos.x), py(pos.y) + 4, unum);
  out << text;
}

void robotMark(std::ostream& out, const PlayerRecord& r) {
  const char* colour = r.side == Side::Right ? "#d03030" : "#3050d0";
  char text[400];
  out << "<g><title>" << escaped(r.team) << " " << r.unum << "</title>\n";
  // A single point makes no line, so a robot that has not moved on gets only its mark.
  if (r.track.size() > 1) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-opacity=\"0.6\" points=\"";
    for (const VecPosition& p : r.track) {
      std::snprintf(text, sizeof(text), "%.1f,%.1f ", px(p.x), py(p.y));
      out << text;
    }
    out << "\"/>\n";
  }
  // Each cross starts 4 pixels left of and above the reported point, and its two strokes span 8
  // pixels, which centres it on the point.
  for (const VecPosition& p : r.reported) {
    std::snprintf(text, sizeof(text),
                  "<path d=\"M%.1f %.1fl8 8m0 -8l-8 8\" stroke=\"%s\" stroke-width=\"2\"/>\n",
                  px(p.x) - 4, py(p.y) - 4, colour);
    out << text;
  }
  marker(out, r.position, r.heading, r.lying, r.unum, colour);
  out << "</g>\n";
}

// Joins the points in their given order and writes nothing for fewer than two. The style goes into
// the tag as it is, so it must be complete SVG attributes.
void polyline(std::ostream& out, const std::vector<VecPosition>& points, const char* style) {
  if (points.size() < 2) return;
  out << "<polyline fill=\"none\" " << style << " points=\"";
  char text[48];
  for (const VecPosition& p : points) {
    std::snprintf(text, sizeof(text), "%.1f,%.1f ", px(p.x), py(p.y));
    out << text;
  }
  out << "\"/>\n";
}

// Leaves the svg element open; the caller has to write the closing tag after its own marks.
void begin(std::ostream& out) {
  char text[256];
  // The margin counts twice, once for each side, to agree with the single margin that px() and
  // py() add at the left and top.
  double width = (field::kLength + 2 * kMargin) * kScale;
  double height = (field::kWidth + 2 * kMargin) * kScale;
  std::snprintf(text, sizeof(text),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"#2e8b3a\"/>\n",
                width, height);
  out << text;
  fieldLines(out);
  landmarks(out);
}

void ballMark(std::ostream& out, const VecPosition& ball) {
  char text[160];
  std::snprintf(text, sizeof(text),
                "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"white\" stroke=\"black\"/>\n",
                px(ball.x), py(ball.y));
  out << text;
}

}  // namespace

void SvgPicture::write(const std::vector<PlayerRecord>& records, const VecPosition& ball,
                       std::ostream& out) {
  begin(out);
  for (const PlayerRecord& r : records) {
    // A record that was never initialised is left out of the picture.
    if (r.initialised) robotMark(out, r);
  }
  ballMark(out, ball);
  out << "</svg>\n";
}

void SvgPicture::writeTracks(const std::vector<SvgTrack>& tracks, const std::vector<VecPosition>& ballPath,
                             std::ostream& out) {
  begin(out);
  for (const SvgTrack& t : tracks) {
    const char* colour = t.leftTeam ? "#3050d0" : "#d03030";
    out << "<g><title>" << t.unum << "</title>\n";
    std::string style = std::string("stroke=\"") + colour + "\" stroke-width=\"2\" opacity=\"0.8\"";
    polyline(out, t.points, style.c_str());
    char text[160];
    for (const VecPosition& p : t.falls) {
      std::snprintf(text, sizeof(text),
                    "<path d=\"M%.1f %.1fl10 10m0 -10l-10 10\" stroke=\"black\" stroke-width=\"3\"/>\n",
                    px(p.x) - 5, py(p.y) - 5);
      out << text;
    }
    // A track has no separate final position, so its last point serves as one; without points
    // there is no mark, though the falls are still drawn.
    if (!t.points.empty()) marker(out, t.points.back(), t.heading, t.lying, t.unum, colour);
    out << "</g>\n";
  }
  polyline(out, ballPath, "stroke=\"white\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
  if (!ballPath.empty()) ballMark(out, ballPath.back());
  out << "</svg>\n";
}

// Replaces a file already at the path but does not create its folder. False means the file could
// not be opened or the stream had failed by the end of the writing.
bool SvgPicture::saveTracks(const std::string& path, const std::vector<SvgTrack>& tracks,
                            const std::vector<VecPosition>& ballPath) {
  std::ofstream out(path);
  if (!out) return false;
  writeTracks(tracks, ballPath, out);
  return static_cast<bool>(out);
}

bool SvgPicture::save(const std::string& path, const std::vector<PlayerRecord>& records,
                      const VecPosition& ball) {
  std::ofstream out(path);
  if (!out) return false;
  write(records, ball, out);
  return static_cast<bool>(out);
}
