/*
 * Sets up the body's joint and command tables from constant rows, stores joint targets, and sends
 * effector text to the server. buildJointTables has to run first, since lookups, the zero fill and
 * the joint pointer of each command come from it. The command operations then store signed targets
 * through setCommand, the motion code turns active targets into speed text, and sendCommand puts
 * zero speeds in front of that text and sends it. Commands and joints are numbered differently and
 * are matched through the perceptor name.
 */
#include <cstddef>
#include <cstring>

#include "body/BasicAgent.h"
#include "shell/Connection.h"

namespace {

// Ties the name a joint's angle is looked up by to the name its speed is sent under. With sign -1,
// a command of 0.5 is stored as the target -0.5.
struct CommandRow {
  const char* perceptor;
  const char* effector;
  int sign;  // -1: the command stores the negated value
};

// Entry k of the command table.
const CommandRow kCommandTable[BasicAgent::kJointCount] = {
    {"hj1", "he1", +1},   {"hj2", "he2", -1},   {"raj1", "rae1", -1}, {"raj2", "rae2", +1},
    {"raj3", "rae3", +1}, {"raj4", "rae4", +1}, {"laj1", "lae1", -1}, {"laj2", "lae2", +1},
    {"laj3", "lae3", +1}, {"laj4", "lae4", +1}, {"rlj1", "rle1", +1}, {"rlj2", "rle2", +1},
    {"rlj3", "rle3", -1}, {"rlj4", "rle4", -1}, {"rlj5", "rle5", -1}, {"rlj6", "rle6", +1},
    {"llj1", "lle1", +1}, {"llj2", "lle2", +1}, {"llj3", "lle3", -1}, {"llj4", "lle4", -1},
    {"llj5", "lle5", -1}, {"llj6", "lle6", +1},
};

// Both head effectors are left out of the zero fill: pitch has its own text at the front of the
// message, and yaw gets no zero at all.
const char* const kHeadYawEffector = "he1";
const char* const kHeadPitchEffector = "he2";

// Rows hold member pointers instead of addresses, so one constant table serves every agent.
struct SegmentRow {
  HingJoint BasicAgent::*segment;
  const char* name;
  const char* perceptor;
  HingJoint BasicAgent::*parent;
  double x, y, z;  // anchor relative to the parent, metres
  double mass;     // kilograms
};

// Row k (from the second row on) is entry k of the joint table.
const SegmentRow kTorsoRow = {&BasicAgent::torso, "Torso", "", nullptr, 0, 0, 0, 1.2171};
// After the head, left and right rows alternate, with x negated between the sides. The order is
// not that of the command table: llj4 is row 16 here but command entry 19, so an index into one
// must not be used in the other.
const SegmentRow kBodyTable[BasicAgent::kJointCount] = {
    {&BasicAgent::neck, "Neck", "hj1", &BasicAgent::torso, 0, 0, 0.09, 0.05},
    {&BasicAgent::head, "Head", "hj2", &BasicAgent::neck, 0, 0, 0.065, 0.35},
    {&BasicAgent::lShoulder, "Lshoulder", "laj1", &BasicAgent::torso, -0.098, 0, 0.075, 0.07},
    {&BasicAgent::rShoulder, "Rshoulder", "raj1", &BasicAgent::torso, 0.098, 0, 0.075, 0.07},
    {&BasicAgent::lUpperArm, "LUpperArm", "laj2", &BasicAgent::lShoulder, -0.01, 0.02, 0, 0.15},
    {&BasicAgent::rUpperArm, "RUpperArm", "raj2", &BasicAgent::rShoulder, 0.01, 0.02, 0, 0.15},
    {&BasicAgent::lElbow, "LElbow", "laj3", &BasicAgent::lUpperArm, 0.01, 0.07, 0.009, 0.035},
    {&BasicAgent::rElbow, "RElbow", "raj3", &BasicAgent::rUpperArm, -0.01, 0.07, 0.009, 0.035},
    {&BasicAgent::lLowerArm, "LLowerArm", "laj4", &BasicAgent::lElbow, 0, 0.05, 0, 0.2},
    {&BasicAgent::rLowerArm, "RLowerArm", "raj4", &BasicAgent::rElbow, 0, 0.05, 0, 0.2},
    {&BasicAgent::lHip1, "LHip1", "llj1", &BasicAgent::torso, -0.055, -0.01, -0.115, 0.09},
    {&BasicAgent::rHip1, "RHip1", "rlj1", &BasicAgent::torso, 0.055, -0.01, -0.115, 0.09},
    {&BasicAgent::lHip2, "LHip2", "llj2", &BasicAgent::lHip1, 0, 0, 0, 0.125},
    {&BasicAgent::rHip2, "RHip2", "rlj2", &BasicAgent::rHip1, 0, 0, 0, 0.125},
    {&BasicAgent::lThigh, "LThigh", "llj3", &BasicAgent::lHip2, 0, 0.01, -0.04, 0.275},
    {&BasicAgent::rThigh, "RThigh", "rlj3", &BasicAgent::rHip2, 0, 0.01, -0.04, 0.275},
    {&BasicAgent::lShank, "LShank", "llj4", &BasicAgent::lThigh, 0, 0.005, -0.125, 0.225},
    {&BasicAgent::rShank, "RShank", "rlj4", &BasicAgent::rThigh, 0, 0.005, -0.125, 0.225},
    {&BasicAgent::lAnkle, "LAnkle", "llj5", &BasicAgent::lShank, 0, -0.01, -0.055, 0.125},
    {&BasicAgent::rAnkle, "RAnkle", "rlj5", &BasicAgent::rShank, 0, -0.01, -0.055, 0.125},
    {&BasicAgent::lFoot, "LFoot", "llj6", &BasicAgent::lAnkle, 0, 0.03, -0.035, 0.2},
    {&BasicAgent::rFoot, "RFoot", "rlj6", &BasicAgent::rAnkle, 0, 0.03, -0.035, 0.2},
};

// The command-table entries that zeroJoints leaves alone: head yaw and pitch
// and the two shoulder rolls.
bool keptByZeroJoints(int entry) { return entry == 0 || entry == 1 || entry == 3 || entry == 7; }

// True when `perceptor` is `family` and one more character, compared in place:
// the lookup runs for every joint of every message.
bool namesFamily(const std::string& perceptor, const char* family) {
  const std::size_t size = perceptor.size() - 1;
  for (std::size_t i = 0; i < size; ++i) {
    if (family[i] == '\0' || perceptor[i] != family[i]) return false;
  }
  // Rejects a stem that is only the start of a family, as "ra1" would be for "raj".
  return family[size] == '\0';
}

}  // namespace

void BasicAgent::buildJointTables() {
  for (int k = 0; k < kJointCount; ++k) {
    jointCommands[k].perceptorName = kCommandTable[k].perceptor;
    jointCommands[k].effectorName = kCommandTable[k].effector;
  }
  auto fill = [this](const SegmentRow& row) {
    HingJoint& segment = this->*row.segment;
    segment.name = row.name;
    segment.perceptorName = row.perceptor;
    segment.parent = row.parent ? &(this->*row.parent) : nullptr;
    segment.anchor = VecPosition(row.x, row.y, row.z);
    segment.mass = row.mass;
  };
  fill(kTorsoRow);
  for (int k = 0; k < kJointCount; ++k) {
    fill(kBodyTable[k]);
    // This is a copy by value, so it must come after fill. Later changes to the member do not
    // reach joints[k], and the copy's parent still points at a member, not at another entry of
    // joints.
    joints[k] = this->*kBodyTable[k].segment;
  }
  for (HingJoint*& slot : jointSlots_) slot = nullptr;
  for (HingJoint& joint : joints) {
    const int slot = jointSlot(joint.perceptorName);
    if (slot >= 0) jointSlots_[slot] = &joint;
  }
  // Resolved once, so that move() gets from a command to its joint without a lookup; joints must
  // be complete by now. Entry 19 (llj4) ends up pointing at joints[16].
  for (int k = 0; k < kJointCount; ++k) commandJoints_[k] = findJoint(kCommandTable[k].perceptor);
  headPitchSpeed_ = "(he2 0)";
  zeroFill_.clear();
  for (const CommandRow& row : kCommandTable) {
    if (std::strcmp(row.effector, kHeadYawEffector) == 0) continue;
    if (std::strcmp(row.effector, kHeadPitchEffector) == 0) continue;
    zeroFill_ += '(';
    zeroFill_ += row.effector;
    zeroFill_ += " 0)";
  }
}

HingJoint* BasicAgent::findJoint(const std::string& perceptor) {
  const int slot = jointSlot(perceptor);
  // The name is compared again because a joint may be renamed after the slots were built. On a
  // mismatch or an empty slot the scan below decides, and an unknown name gives null.
  if (slot >= 0 && jointSlots_[slot] != nullptr && jointSlots_[slot]->perceptorName == perceptor) {
    return jointSlots_[slot];
  }
  for (HingJoint& joint : joints) {
    if (joint.perceptorName == perceptor) return &joint;
  }
  return nullptr;
}

// Returns family * 6 + digit - 1, or -1 for a name outside the pattern: raj4 gives 1 * 6 + 3 = 9,
// llj6 gives 4 * 6 + 5 = 29. A slot without a joint, such as the one for hj3, stays null.
int BasicAgent::jointSlot(const std::string& perceptor) {
  // "hj1", "raj4", "llj6": a family of joints and a digit from 1 to 6.
  static const char* const kFamilies[] = {"hj", "raj", "laj", "rlj", "llj"};
  const std::string::size_type size = perceptor.size();
  if (size < 3 || size > 4) return -1;
  const char digit = perceptor[size - 1];
  if (digit < '1' || digit > '6') return -1;
  for (int family = 0; family < kJointFamilies; ++family) {
    if (namesFamily(perceptor, kFamilies[family])) return family * 6 + (digit - '1');
  }
  return -1;
}

// The angle is in degrees, as move() converts the same field with Deg2Rad. An unknown name reads
// as 0 and cannot be told from a joint standing at 0.
double BasicAgent::jointAngle(const std::string& perceptor) {
  const HingJoint* joint = findJoint(perceptor);
  return joint ? joint->angle : 0;
}

// The entry is not range-checked and must lie below kJointCount. The target, in radians, stays in
// the table until move() steps a pose; a second command for the same joint replaces it.
void BasicAgent::setCommand(int entry, long double value) {
  jointsFlag& command = jointCommands[entry];
  command.perceptorName = kCommandTable[entry].perceptor;
  command.effectorName = kCommandTable[entry].effector;
  command.active = true;
  command.target = static_cast<double>(kCommandTable[entry].sign < 0 ? -value : value);
}

// The numbers are rows of kCommandTable, so reordering that table means renumbering here and in
// keptByZeroJoints. LKneePitchCommand, for example, uses 19, the llj4/lle4 row with sign -1.
void BasicAgent::HeadYawCommand(long double value) { setCommand(0, value); }
void BasicAgent::HeadPitchCommand(long double value) { setCommand(1, value); }
void BasicAgent::RShoulderPitchCommand(long double value) { setCommand(2, value); }
void BasicAgent::RShoulderRollCommand(long double value) { setCommand(3, value); }
void BasicAgent::RElbowYawCommand(long double value) { setCommand(4, value); }
void BasicAgent::RElbowRollCommand(long double value) { setCommand(5, value); }
void BasicAgent::LShoulderPitchCommand(long double value) { setCommand(6, value); }
void BasicAgent::LShoulderRollCommand(long double value) { setCommand(7, value); }
void BasicAgent::LElbowYawCommand(long double value) { setCommand(8, value); }
void BasicAgent::LElbowRollCommand(long double value) { setCommand(9, value); }
void BasicAgent::RHipYawPitchCommand(long double value) { setCommand(10, value); }
void BasicAgent::RHipRollCommand(long double value) { setCommand(11, value); }
void BasicAgent::RHipPitchCommand(long double value) { setCommand(12, value); }
void BasicAgent::RKneePitchCommand(long double value) { setCommand(13, value); }
void BasicAgent::RAnklePitchCommand(long double value) { setCommand(14, value); }
void BasicAgent::RAnkleRollCommand(long double value) { setCommand(15, value); }
void BasicAgent::LHipYawPitchCommand(long double value) { setCommand(16, value); }
void BasicAgent::LHipRollCommand(long double value) { setCommand(17, value); }
void BasicAgent::LHipPitchCommand(long double value) { setCommand(18, value); }
void BasicAgent::LKneePitchCommand(long double value) { setCommand(19, value); }
void BasicAgent::LAnklePitchCommand(long double value) { setCommand(20, value); }
void BasicAgent::LAnkleRollCommand(long double value) { setCommand(21, value); }

// The skipped entries keep both target and active flag, so a head command given earlier still
// plays. No pose is started here: the zeros are reached over the cycles of the pose in progress or
// the one started next.
void BasicAgent::zeroJoints() {
  for (int k = 0; k < kJointCount; ++k) {
    if (keptByZeroJoints(k)) continue;
    jointCommands[k].active = true;
    jointCommands[k].target = 0;
  }
  useGetUpGains();
}

// Also used for keyframe files whose name starts with b or f. The gains stay in force until
// another load replaces them.
void BasicAgent::useGetUpGains() {
  kP = 1.53;
  kI = 0.002;
  kD = 0.0098;
}

// The zeros go first and live commands after them, so a moving effector appears twice in a
// message, as (lle4 0) and later (lle4 0.2). Text already waiting in commandBuffer goes out ahead
// of the argument.
void BasicAgent::sendCommand(const std::string& text) {
  commandBuffer += text;
  message_ = headPitchSpeed_;
  message_ += zeroFill_;
  message_ += commandBuffer;
  Connection::getSingleton()->PutMSG(message_);
  commandBuffer.clear();
}
