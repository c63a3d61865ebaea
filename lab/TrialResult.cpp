/*
 * Turns a trial's result into one line of JSON and back. Writing puts null where a figure does not
 * apply; reading goes through small typed getters that turn null, a missing key or a wrong type
 * into a plain fallback, so a sparse row still loads. Both directions spell the keys out by hand,
 * so a new figure has to be added to each. The recorded track itself is not written, only its
 * path.
 */
#include "lab/TrialResult.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Figures that do not apply to a trial are null rather than a misleading 0.
json ifKnown(bool known, double value) { return known ? json(value) : json(nullptr); }

// The type is checked first because get would throw on null, which is what ifKnown writes for a
// figure that does not apply.
double number(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : 0;
}

bool flag(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::string text(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The one static text of a side's name, so that figures read back compare alike.
const char* sideName(const std::string& side) {
  // fellOnto is a bare pointer, so it must point at a literal and not into the temporary string
  // read from the row.
  for (const char* name : {"back", "front", "left", "right"}) {
    if (side == name) return name;
  }
  return "";
}

json pose(const VecPosition& pos, double heading) {
  return {{"x", pos.x}, {"y", pos.y}, {"heading", heading}};
}

}  // namespace

std::string TrialResult::toJson() const {
  const TrialFigures& f = figures;
  // The library sorts object keys by name, so the order here does not show in the output.
  json row = {
      {"trial", trial},
      {"run", run},
      {"ok", ok},
      {"error", error},
      {"start", pose(start, startHeading)},
      {"end", pose(end, endHeading)},
      {"samples", samples},
      {"seconds", f.seconds},
      {"forward", f.forward},
      {"sideways", f.sideways},
      {"headingChange", f.headingChange},
      {"speed", f.speed},
      {"minHeight", f.minHeight},
      {"falls", f.falls},
      {"fallenAtEnd", f.fallenAtEnd},
      {"lay", f.lay},
      {"fellOnto", f.lay ? json(f.fellOnto) : json(nullptr)},
      {"detected", detected.empty() ? json(nullptr) : json(detected)},
      {"gotUp", f.lay ? json(f.gotUp) : json(nullptr)},
      {"getUpSeconds", ifKnown(f.lay && f.gotUp, f.getUpSeconds)},
      {"ballDistance", ifKnown(f.ballKnown, f.ballDistance)},
      {"ballDirection", ifKnown(f.ballKnown && f.ballDistance > 0, f.ballDirection)},
      {"standSeconds", ifKnown(standSeconds >= 0, standSeconds)},
      {"svg", svg},
      {"track", trackCsv},
  };
  // Indent -1 keeps everything on one line, and line breaks inside texts are escaped. With
  // `replace`, invalid UTF-8 in a path or error becomes a replacement character instead of an
  // exception.
  return row.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool TrialResult::fromJson(const std::string& line, TrialResult& result) {
  const json row = json::parse(line, nullptr, false);
  // Parse failures arrive as a discarded value, not an exception. Only "trial" is required:
  // {"trial":"walk"} loads with run 0 and ok false. On false, `result` is left untouched.
  if (row.is_discarded() || !row.is_object() || !row.contains("trial")) return false;
  result = TrialResult();
  result.trial = text(row, "trial");
  result.run = static_cast<int>(number(row, "run"));
  result.ok = flag(row, "ok");
  result.error = text(row, "error");
  // The references below may bind to this object, so it must outlive them.
  const json none = json::object();
  const json& start = row.contains("start") ? row["start"] : none;
  const json& end = row.contains("end") ? row["end"] : none;
  result.start = VecPosition(number(start, "x"), number(start, "y"));
  result.startHeading = number(start, "heading");
  result.end = VecPosition(number(end, "x"), number(end, "y"));
  result.endHeading = number(end, "heading");
  result.samples = static_cast<int>(number(row, "samples"));
  TrialFigures& f = result.figures;
  f.seconds = number(row, "seconds");
  f.forward = number(row, "forward");
  f.sideways = number(row, "sideways");
  f.headingChange = number(row, "headingChange");
  f.speed = number(row, "speed");
  f.minHeight = number(row, "minHeight");
  f.falls = static_cast<int>(number(row, "falls"));
  f.fallenAtEnd = flag(row, "fallenAtEnd");
  f.lay = flag(row, "lay");
  f.fellOnto = sideName(text(row, "fellOnto"));
  f.gotUp = flag(row, "gotUp");
  f.getUpSeconds = number(row, "getUpSeconds");
  // A ball that did not move has distance 0, which is still a number, so it stays known; only its
  // direction was null.
  f.ballKnown = row.contains("ballDistance") && row["ballDistance"].is_number();
  f.ballDistance = number(row, "ballDistance");
  f.ballDirection = number(row, "ballDirection");
  result.detected = text(row, "detected");
  // The fallback of 0 would mean the walk stood still at once, so null has to become -1 here.
  const bool stood = row.contains("standSeconds") && row["standSeconds"].is_number();
  result.standSeconds = stood ? number(row, "standSeconds") : -1;
  result.svg = text(row, "svg");
  result.trackCsv = text(row, "track");
  return true;
}
