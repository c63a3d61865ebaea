#include "lab/TrialSvg.h"

#include <gtest/gtest.h>

#include "lab/TrialResult.h"

namespace {

// A robot that walks a little, falls and lies, with a ball rolling off.
TrialResult fallingRun() {
  TrialResult r;
  r.trial = "getupBack";
  for (int i = 0; i < 50; ++i) {
    TrackSample s;
    s.time = i * 0.04;
    s.torso = VecPosition(-3 + 0.002 * i, 0, i < 25 ? 0.35 : 0.06);
    s.heading = 10;
    s.uprightness = i < 25 ? 1 : 0.05;
    s.forwardUp = i < 25 ? 0 : 1;
    s.ballKnown = true;
    s.ball = VecPosition(-2.9 + 0.01 * i, 0);
    r.track.samples.push_back(s);
  }
  return r;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TrialSvg, DrawsTrackHeadingsHeightBallAndTheSecondsLying) {
  const std::string svg = TrialSvg::render(fallingRun());
  EXPECT_EQ(0u, svg.find("<svg xmlns='http://www.w3.org/2000/svg'"));
  EXPECT_EQ(svg.size() - 7, svg.rfind("</svg>\n"));
  EXPECT_NE(std::string::npos, svg.find("getupBack run 1 (incomplete)"));
  EXPECT_EQ(4, count(svg, "<polyline"));  // torso and height curves, ball track and ball travel
  EXPECT_NE(std::string::npos, svg.find("stroke='#c00'"));  // a heading tick while lying
  EXPECT_NE(std::string::npos, svg.find("<rect fill='#fdd'"));  // the seconds lying, shaded
  EXPECT_EQ(std::string::npos, svg.find("nan"));
  EXPECT_EQ(std::string::npos, svg.find("inf"));
}

TEST(TrialSvg, OneStillSampleStillDrawsFiniteNumbers) {
  TrialResult r = fallingRun();
  r.track.samples.resize(1);
  r.track.samples[0].ballKnown = false;
  const std::string svg = TrialSvg::render(r);
  EXPECT_EQ(std::string::npos, svg.find("nan"));
  EXPECT_EQ(std::string::npos, svg.find("inf"));
  EXPECT_NE(std::string::npos, svg.find("<circle"));
}

}  // namespace
