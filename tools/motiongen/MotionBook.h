#ifndef VELMARK_MOTIONGEN_MOTIONBOOK_H
#define VELMARK_MOTIONGEN_MOTIONBOOK_H

#include <string>
#include <vector>

#include "tools/motiongen/Gait.h"
#include "tools/motiongen/Parameters.h"

namespace motiongen {

struct GeneratedFile {
  std::string name;  // "walkloop1.txt"
  std::string text;
};

// Builds every motion file of the player from the parameter sets.
class MotionBook {
 public:
  explicit MotionBook(const Parameters& parameters) : p_(parameters) {}

  // Fills `files`; false with `errors` set when a parameter is missing or a pose is out of reach.
  bool build(std::vector<GeneratedFile>& files, std::vector<std::string>& errors);

  // The pose a parameter section describes: the stance, moved and bent as the section says.
  robot::Angles pose(const std::string& section);

 private:
  GaitTiming timing(const std::string& section);
  Stance startStance(const std::string& section);
  std::vector<robot::Angles> frames(const std::string& section, const robot::Angles& start,
                                    const std::vector<BodyPose>& poses);
  // Shoulder pitches from the pose's arm swing about the section's hanging arms.
  void swingArms(const std::string& section, const BodyPose& body, robot::Angles& a);
  // Action-frame targets for `poses`, the wanted angles at every cycle.
  std::vector<robot::Angles> command(const std::string& section, const robot::Angles& start,
                                     const std::vector<robot::Angles>& poses);

  void addKeyframe(const std::string& section, const std::string& mirror);
  void addWalk();
  void addBackward();
  void addTurn(const std::string& section, const std::string& mirror);
  void addSide(const std::string& section, const std::string& mirror);
  void addShot();
  void addAction(const std::string& name, const std::vector<robot::Angles>& frames,
                 const std::string& mirror);

  const Parameters& p_;
  std::vector<GeneratedFile> files_;
  std::vector<std::string> errors_;
};

}  // namespace motiongen

#endif
