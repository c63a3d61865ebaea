/*
 * Parses monitor messages into a scene graph and derives the ball, the robots and the game state
 * from it. read() makes one pass: predicates go straight into the scene, a header word selects a
 * full or a change message, and updateBodies() then recomputes the bodies from the nodes. Both
 * kinds go through readScene, whose numbering by opening order ties a change to the node it means.
 * Nodes are stored only after the whole list has parsed, but predicates already taken stay when a
 * later part fails.
 */
#include "monitor/MonitorScene.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// The default for a node without a matrix, which then sits exactly where its parent does.
const std::array<double, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kRadToDeg = 180.0 / M_PI;
// Keeps the casts to int in range; converting a double that does not fit is undefined.
const double kMaxCount = 1e6;

/// Walks an S-expression text: lists in parentheses, atoms between them.
class SexpReader {
 public:
  // Holds pointers into the text, not a copy, so the text must outlive the reader and every view
  // that atom() returns.
  explicit SexpReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool open() { return take('('); }
  bool close() { return take(')'); }
  bool peekOpen() { skipSpace(); return p_ < end_ && *p_ == '('; }
  bool peekClose() { skipSpace(); return p_ < end_ && *p_ == ')'; }
  bool atEnd() { skipSpace(); return p_ >= end_; }

  /// The next atom; empty at a parenthesis or the end.
  std::string_view atom() {
    skipSpace();
    const char* start = p_;
    while (p_ < end_ && *p_ != '(' && *p_ != ')' && !isSpace(*p_)) ++p_;
    return std::string_view(start, static_cast<size_t>(p_ - start));
  }

  /// Skips atoms and whole lists up to the closing parenthesis of the current list.
  bool skipRest() {
    // Counts lists opened since the call: in "(a b) c)" the first ")" brings depth from 1 to 0,
    // and the last one, met at depth 0, ends the list.
    int depth = 0;
    while (p_ < end_) {
      char c = *p_++;
      if (c == '(') ++depth;
      if (c == ')' && depth-- == 0) return true;
    }
    return false;
  }

 private:
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void skipSpace() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }
  bool take(char c) {
    skipSpace();
    if (p_ >= end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  const char* p_;
  const char* end_;
};

bool toNumber(std::string_view atom, double& value) {
  // strtod needs a terminated string, which a view is not, so the atom is copied; 63 characters
  // and the terminator fill the buffer.
  if (atom.empty() || atom.size() > 63) return false;
  char text[64];
  atom.copy(text, atom.size());
  text[atom.size()] = '\0';
  char* end = nullptr;
  value = std::strtod(text, &end);
  // The whole atom must be used up, so "1.2x" fails, as do "nan" and "inf".
  return end == text + atom.size() && std::isfinite(value);
}

/// What one (nd ...) of a message says about its node.
struct NodeText {
  // The flags tell "not mentioned" from "set to empty", so a change message overwrites only what
  // it names.
  bool hasMatrix = false;
  std::array<double, 16> matrix = kIdentity;
  bool hasMesh = false;
  std::string mesh;
  bool hasMaterials = false;
  std::vector<std::string> materials;
};

bool readMatrix(SexpReader& in, std::array<double, 16>& matrix) {
  for (double& value : matrix) {
    if (!toNumber(in.atom(), value)) return false;
  }
  // Exactly 16 numbers are accepted: a 17th stands where the closing parenthesis must be.
  return in.close();
}

bool readWords(SexpReader& in, std::vector<std::string>& words) {
  words.clear();
  while (!in.peekClose()) {
    std::string_view word = in.atom();
    // An empty word here means a nested list or the end of the text. The reader does not advance
    // on either, so going on would loop forever.
    if (word.empty()) return false;
    words.emplace_back(word);
  }
  return in.close();
}

/// Reads one property list of a node, its name already read.
bool readProperty(SexpReader& in, std::string_view name, NodeText& node) {
  if (name == "SLT") {
    node.hasMatrix = true;
    return readMatrix(in, node.matrix);
  }
  if (name == "load") {
    node.hasMesh = true;
    node.mesh = std::string(in.atom());
    return in.skipRest();
  }
  if (name == "resetMaterials") {
    node.hasMaterials = true;
    return readWords(in, node.materials);
  }
  return in.skipRest();
}

/// Reads one node, its "(nd" already read, and its children depth first; hands
/// each node with its index and its parent's index to `visit` once the node's
/// list is closed. Indices count the nodes in the order they open.
template <typename Visit>
bool readNode(SexpReader& in, int parent, int& count, int depth, Visit& visit) {
  // Bounds the recursion, so deeply nested text fails instead of exhausting the stack.
  const int kMaxDepth = 64;
  if (depth > kMaxDepth) return false;
  // Taken before the children are read, so a parent's index is always lower than its children's;
  // updateBodies() relies on this.
  int self = count++;
  NodeText text;
  if (!in.peekOpen()) in.atom();  // the node's type, absent in change messages
  while (!in.peekClose()) {
    if (!in.open()) return false;
    std::string_view name = in.atom();
    bool ok = name == "nd" ? readNode(in, self, count, depth + 1, visit)
                           : readProperty(in, name, text);
    if (!ok) return false;
  }
  visit(self, parent, text);
  return in.close();
}

/// Reads the scene list "((nd ...)(nd ...)...)".
template <typename Visit>
bool readScene(SexpReader& in, Visit visit) {
  if (!in.open()) return false;
  int count = 0;
  while (!in.peekClose()) {
    if (!in.open() || in.atom() != "nd") return false;
    if (!readNode(in, -1, count, 0, visit)) return false;
  }
  // Text left over after the scene list makes the message malformed.
  return in.close() && in.atEnd();
}

std::array<double, 16> multiply(const std::array<double, 16>& a, const std::array<double, 16>& b) {
  std::array<double, 16> c;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      // Column-major: a[k * 4 + row] is row `row`, column k. The result applies b first and then
      // a, so a parent's matrix goes on the left.
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      c[col * 4 + row] = sum;
    }
  }
  return c;
}

BodyPose poseOf(const std::array<double, 16>& world) {
  // Each axis is a column of the matrix: x in 0..2, y in 4..6, z in 8..10. An unrotated body has
  // its y axis at (0, 1, 0), so its heading is atan2(1, 0), 90 degrees.
  BodyPose pose;
  pose.pos = VecPosition(world[12], world[13], world[14]);
  // The torso faces along its local +y axis and its local +z axis points up.
  pose.heading = std::atan2(world[5], world[4]) * kRadToDeg;
  pose.uprightness = world[10];
  pose.forwardUp = world[6];
  pose.rightUp = world[2];
  return pose;
}

/// The robot's number and side from its body mesh's materials ("matNum3",
/// "matLeft"); false before it has registered.
bool identify(const std::vector<std::string>& materials, RobotPose& robot) {
  bool numbered = false, sided = false;
  for (const std::string& m : materials) {
    if (m.compare(0, 6, "matNum") == 0 && m.size() > 6) {
      long unum = std::strtol(m.c_str() + 6, nullptr, 10);
      // strtol gives 0 when no digits follow, so "matNumX" counts as unnumbered, as does
      // "matNum0".
      numbered = unum > 0 && unum < 100;
      if (numbered) robot.unum = static_cast<int>(unum);
    } else if (m == "matLeft" || m == "matRight") {
      robot.leftTeam = m == "matLeft";
      sided = true;
    }
  }
  return numbered && sided;
}

bool readPredicate(SexpReader& in, std::string_view name, MonitorScene& scene) {
  if (name == "play_modes") return readWords(in, scene.playModes);
  if (name == "team_left" || name == "team_right") {
    (name == "team_left" ? scene.teamLeft : scene.teamRight) = std::string(in.atom());
    return in.skipRest();
  }
  double value = 0;
  bool number = toNumber(in.atom(), value);
  if (!in.skipRest()) return false;
  // A value that is no number is passed over without failing the message, since its list has been
  // skipped whole.
  if (!number) return true;
  // Stored before the size limit because it stays a double and needs no cast.
  if (name == "time") scene.time = value;
  // Counts and indices beyond any game's are not taken.
  if (std::fabs(value) > kMaxCount) return true;
  if (name == "half") scene.half = static_cast<int>(value);
  if (name == "score_left") scene.scoreLeft = static_cast<int>(value);
  if (name == "score_right") scene.scoreRight = static_cast<int>(value);
  if (name == "pushes") scene.pushes = static_cast<int>(value);
  if (name == "play_mode") {
    scene.playMode = static_cast<int>(value);
    // Looked up at once, so the mode list must have come earlier, in this message or a previous
    // one; otherwise the name is empty.
    scene.playModeName = scene.playModeNameOf(scene.playMode);
  }
  return true;
}

/// Reads the leading list of game state predicates, "((time 1.2)(play_mode 3)...)".
bool readState(SexpReader& in, MonitorScene& scene) {
  if (!in.open()) return false;
  while (!in.peekClose()) {
    if (!in.open()) return false;
    if (!readPredicate(in, in.atom(), scene)) return false;
  }
  return in.close();
}

bool readFull(SexpReader& in, std::vector<MonitorScene::Node>& nodes) {
  // Filled apart from `nodes`, so a malformed message leaves the old graph whole.
  std::vector<MonitorScene::Node> read;
  bool ok = readScene(in, [&read](int self, int parent, const NodeText& text) {
    // Children are visited before their parent. For a root 0 with one child 1, the child comes
    // first and makes room for two, and the root then fills slot 0.
    if (static_cast<int>(read.size()) <= self) read.resize(self + 1);
    MonitorScene::Node& node = read[self];
    node.parent = parent;
    node.local = text.matrix;
    node.mesh = text.mesh;
    node.materials = text.materials;
  });
  if (ok) nodes = std::move(read);
  return ok;
}

enum ChangeResult { kApplied, kMalformed, kMismatch };

/// Applies a change message to `nodes` when it lists exactly their nodes, each
/// under the same parent; otherwise leaves them as they are.
ChangeResult readChanges(SexpReader& in, std::vector<MonitorScene::Node>& nodes) {
  // Changes wait here until the whole message has parsed and matched, so a failure never leaves
  // the graph half updated.
  std::vector<std::pair<int, NodeText>> changes;
  int seen = 0;
  bool mismatch = false;
  bool ok = readScene(in, [&](int self, int parent, const NodeText& text) {
    // Counts nodes that carry no change too, because a message listing fewer nodes than the graph
    // has is also a mismatch.
    ++seen;
    if (self >= static_cast<int>(nodes.size()) || nodes[self].parent != parent) {
      mismatch = true;
    } else if (text.hasMatrix || text.hasMesh || text.hasMaterials) {
      changes.emplace_back(self, text);
    }
  });
  if (!ok) return kMalformed;
  if (mismatch || seen != static_cast<int>(nodes.size())) return kMismatch;
  for (const auto& [index, text] : changes) {
    MonitorScene::Node& node = nodes[index];
    if (text.hasMatrix) node.local = text.matrix;
    if (text.hasMesh) node.mesh = text.mesh;
    if (text.hasMaterials) node.materials = text.materials;
  }
  return kApplied;
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool MonitorScene::read(const std::string& message) {
  SexpReader in(message);
  if (!readState(in, *this) || !in.open()) return false;
  std::string_view kind = in.atom();
  if (!in.skipRest()) return false;
  if (kind == "RSG") {
    if (!readFull(in, nodes)) return false;
    needsFullScene = false;
  } else if (kind == "RDS") {
    ChangeResult result = readChanges(in, nodes);
    // Only a mismatch asks for a new full scene; a malformed change leaves the flag as it was.
    if (result == kMismatch) needsFullScene = true;
    if (result != kApplied) return false;
  } else {
    return false;
  }
  updateBodies();
  return true;
}

void MonitorScene::updateBodies() {
  std::vector<std::array<double, 16>> world(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    int parent = nodes[i].parent;
    // One forward pass is enough, because a parent's world matrix is computed before any child
    // needs it.
    world[i] = parent < 0 ? nodes[i].local : multiply(world[parent], nodes[i].local);
  }
  ballKnown = false;
  robots.clear();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& node = nodes[i];
    // A mesh takes its place from the nodes above it, so a top-level node is skipped; this also
    // keeps the parent lookups below in range.
    if (node.parent < 0) continue;
    if (contains(node.mesh, "soccerball")) {
      ball = poseOf(world[node.parent]).pos;
      ballKnown = true;
    }
    RobotPose robot;
    // The ball's pose is that of the mesh's parent, but the torso's is one level higher, at the
    // grandparent, which may not exist.
    int torso = nodes[node.parent].parent;
    if (contains(node.mesh, "naobody") && torso >= 0 && identify(node.materials, robot)) {
      robot.torso = poseOf(world[torso]);
      robots.push_back(robot);
    }
  }
}

// The pointer leads into `robots`, which the next successful read() rebuilds, so it must not be
// kept beyond that.
const RobotPose* MonitorScene::findRobot(int unum, bool leftTeam) const {
  for (const RobotPose& robot : robots) {
    if (robot.unum == unum && robot.leftTeam == leftTeam) return &robot;
  }
  return nullptr;
}

std::string MonitorScene::playModeNameOf(int index) const {
  if (index < 0 || index >= static_cast<int>(playModes.size())) return "";
  return playModes[index];
}
