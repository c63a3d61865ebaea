#ifndef VELMARK_LAB_TRIALCHAIN_H
#define VELMARK_LAB_TRIALCHAIN_H

#include <string>
#include <vector>

/// What a chain of motions asks of the player; the lab's runner answers with
/// the player's own skills.
class ChainPlayer {
 public:
  virtual ~ChainPlayer() = default;
  /// `shallWalk` set as given, then `walk()`.
  virtual void walk(bool shallWalk) = 0;
  /// `shallWalk`: a walk is wanted or in progress.
  virtual bool walkWanted() const = 0;
  /// `doActionFile4(motion)`.
  virtual void start(const std::string& motion) = 0;
};

/// Motions one after the other, as the behaviour chains them. The steps are
/// words: "walk" is walkstart and `loops` loop files, "walkend" ends the walk,
/// any other word a motion name started through `doActionFile4`. A motion
/// asked for while the walk is still wanted ends the walk the player's way
/// (it plays neither walkend nor the motion) and is asked for again once the
/// player is free, as a skill left on the action stack does.
class TrialChain {
 public:
  TrialChain(const std::string& steps, int loops);

  /// Called whenever no motion file plays: asks for the next file and returns
  /// false, or returns true when the chain is through.
  bool advance(ChainPlayer& player);

  /// The steps' words.
  static std::vector<std::string> words(const std::string& steps);
  /// How many "walk" steps the chain has.
  int walks() const;

 private:
  std::vector<std::string> steps_;
  int loops_;
  size_t step_ = 0;
  int filesAsked_ = 0;  // files asked for in the current step
};

#endif
