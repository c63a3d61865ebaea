#ifndef VELMARK_LAB_TRIALSVG_H
#define VELMARK_LAB_TRIALSVG_H

#include <string>

struct TrialResult;

/// The picture of one trial: on the left the ground track of the torso seen
/// from above with a heading tick every half second (and the ball's track),
/// on the right the torso's height and the ball's distance from where it lay
/// over time, with the seconds the robot lay shaded.
namespace TrialSvg {

/// The SVG text for `result`'s track.
std::string render(const TrialResult& result);
/// Writes render() to `path`; false when the file cannot be written.
bool write(const TrialResult& result, const std::string& path);

}  // namespace TrialSvg

#endif
