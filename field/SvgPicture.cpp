#include "field/SvgPicture.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "field/Field.h"
#include "geometry/Angles.h"

namespace {

const double kScale = 50;   // pixels per metre
const double kMargin = 1.0;  // metres around the field

double px(double x) { return (x + field::kLength / 2 + kMargin) * kScale; }
double py(double y) { return (field::kWidth / 2 + kMargin - y) * kScale; }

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

void robot(std::ostream& out, const PlayerRecord& r) {
  const char* colour = r.side == Side::Right ? "#d03030" : "#3050d0";
  char text[400];
  out << "<g><title>" << escaped(r.team) << " " << r.unum << "</title>\n";
  if (r.track.size() > 1) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-opacity=\"0.6\" points=\"";
    for (const VecPosition& p : r.track) {
      std::snprintf(text, sizeof(text), "%.1f,%.1f ", px(p.x), py(p.y));
      out << text;
    }
    out << "\"/>\n";
  }
  for (const VecPosition& p : r.reported) {
    std::snprintf(text, sizeof(text),
                  "<path d=\"M%.1f %.1fl8 8m0 -8l-8 8\" stroke=\"%s\" stroke-width=\"2\"/>\n",
                  px(p.x) - 4, py(p.y) - 4, colour);
    out << text;
  }
  double hx = r.position.x + 0.4 * cosDeg(r.heading);
  double hy = r.position.y + 0.4 * sinDeg(r.heading);
  std::snprintf(text, sizeof(text),
                "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                "stroke-width=\"3\"/><circle cx=\"%.1f\" cy=\"%.1f\" r=\"10\" fill=\"%s\" "
                "stroke=\"%s\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"12\" fill=\"white\" "
                "text-anchor=\"middle\">%d</text>\n",
                px(r.position.x), py(r.position.y), px(hx), py(hy), colour, px(r.position.x),
                py(r.position.y), r.lying ? "none" : colour, colour, px(r.position.x),
                py(r.position.y) + 4, r.unum);
  out << text << "</g>\n";
}

}  // namespace

void SvgPicture::write(const std::vector<PlayerRecord>& records, const VecPosition& ball,
                       std::ostream& out) {
  char text[256];
  double width = (field::kLength + 2 * kMargin) * kScale;
  double height = (field::kWidth + 2 * kMargin) * kScale;
  std::snprintf(text, sizeof(text),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"#2e8b3a\"/>\n",
                width, height);
  out << text;
  fieldLines(out);
  landmarks(out);
  for (const PlayerRecord& r : records) {
    if (r.initialised) robot(out, r);
  }
  std::snprintf(text, sizeof(text),
                "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"white\" stroke=\"black\"/>\n",
                px(ball.x), py(ball.y));
  out << text << "</svg>\n";
}

bool SvgPicture::save(const std::string& path, const std::vector<PlayerRecord>& records,
                      const VecPosition& ball) {
  std::ofstream out(path);
  if (!out) return false;
  write(records, ball, out);
  return static_cast<bool>(out);
}
