/*
 * Checks how a replay is put into the page and escaped, and that the live page names no outside
 * resource.
 */
#include <gtest/gtest.h>

#include "viewer/ViewerPage.h"

namespace {

TEST(ViewerPage, EmbedsTheReplayAsAScriptString) {
  std::string page = ViewerPage::withReplay("velmark-replay 1\nteams a b\n");
  EXPECT_NE(page.find("window.velmarkReplay = \"velmark-replay 1\\nteams a b\\n\";"), std::string::npos);
  EXPECT_EQ(page.find("@REPLAY@"), std::string::npos);
  EXPECT_EQ(page.find("@VIEWER_"), std::string::npos);
  // The search includes the assignment and its opening quote, so a mere mention of the variable in
  // the page does not count as a replay.
  EXPECT_EQ(ViewerPage::live().find("window.velmarkReplay = \""), std::string::npos);
}

TEST(ViewerPage, AReplayCannotEndItsScript) {
  struct Case {
    std::string text, literal;
  } cases[] = {
      {"</script><b>", "\"\\u003c/script>\\u003cb>\""},
      {"quote \" and \\", "\"quote \\\" and \\\\\""},
      {"\r\t", "\"\\u000d\\u0009\""},
  };
  // The expected literals include the surrounding quotes, which scriptString adds itself.
  for (const Case& c : cases) EXPECT_EQ(ViewerPage::scriptString(c.text), c.literal);
}

TEST(ViewerPage, FetchesNothing) {
  std::string page = ViewerPage::live();
  for (const char* fetch : {"src=", "href=", "@import", "url(", "https://", "http://"}) {
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  }
  EXPECT_NE(page.find("<canvas"), std::string::npos);
}

}  // namespace
