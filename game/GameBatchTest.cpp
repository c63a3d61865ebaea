/*
 * Plays a whole batch with a shell script in place of the real game, so processes, folders and
 * result files are exercised without a server. The script prints its arguments, derives the left
 * score from its folder's name and, in game 2, exits with status 3 before writing a result. The
 * test then compares the returned results, the progress text, the JSON lines and one summary file
 * with that behaviour.
 */
#include "game/GameBatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A stand-in for velmark-game: the game in logs/game-2 ends without a
// result; the others write one whose score names the game's folder.
const char* const kFakeGame =
    "#!/bin/sh\n"
    "for arg; do case \"$arg\" in --result=*) result=\"${arg#--result=}\" ;; --logs=*) logs=\"${arg#--logs=}\" ;; esac; done\n"
    "echo \"$@\"\n"
    "case \"$logs\" in *game-2) exit 3 ;; esac\n"
    "n=${logs##*game-}\n"
    "team='\"name\":\"T\",\"what\":\"w\",\"falls\":0,\"player_minutes\":18,\"players\":[]'\n"
    "echo \"{\\\"game\\\":9,\\\"seconds\\\":180,\\\"kick_off\\\":\\\"left\\\",\\\"left\\\":{$team,\\\"goals\\\":$n},\\\"right\\\":{$team,\\\"goals\\\":1},"
    "\\\"goals\\\":[],\\\"players_ended\\\":\\\"\\\",\\\"logs\\\":\\\"$logs\\\",\\\"truth\\\":\\\"\\\",\\\"picture\\\":\\\"\\\","
    "\\\"server_log\\\":\\\"\\\",\\\"error\\\":\\\"\\\"}\" > \"$result\"\n";

TEST(GameBatch, PlaysEveryGameInItsOwnFolderAndTellsOfOneThatLeftNoResult) {
  // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
  // the X's.
  char pattern[] = "/tmp/velmark-batch-XXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(pattern));
  std::string dir = pattern;
  std::string program = dir + "/fake-game.sh";
  // The temporary stream closes at the end of this statement. Linux refuses to execute a file that
  // is still open for writing.
  std::ofstream(program) << kFakeGame;
  ::chmod(program.c_str(), 0755);

  GameBatch batch;
  batch.games = 4;
  batch.jobs = 2;
  batch.program = program;
  batch.gameArgs = {"--against=main", "--lock-step"};
  batch.logs = dir + "/logs";
  // The script draws no random numbers, so its starts need not lie apart.
  batch.staggerSeconds = 0;
  std::ostringstream progress, json;
  std::vector<GameResult> results = batch.play(progress, &json);

  ASSERT_EQ(4u, results.size());
  for (int game = 1; game <= 4; ++game) {
    const GameResult& r = results[game - 1];
    // The script always writes 9 as the game number, so this shows that the batch sets its own.
    EXPECT_EQ(game, r.game);
    EXPECT_EQ(game == 2, !r.error.empty()) << r.error;
    if (game != 2) {
      // The score comes from the folder's name, so a result read from another game's folder would
      // show.
      EXPECT_EQ(game, r.left.goals);
    }
  }
  EXPECT_NE(std::string::npos, results[1].error.find("status 3")) << results[1].error;
  EXPECT_NE(std::string::npos, progress.str().find("game 3 of 4: 3 : 1")) << progress.str();
  EXPECT_NE(std::string::npos, progress.str().find("game 2 of 4 not counted")) << progress.str();
  std::string lines = json.str();
  // One line per game, the failed one included; it also means that no JSON object is broken over
  // lines.
  EXPECT_EQ(4, std::count(lines.begin(), lines.end(), '\n')) << lines;
  std::ifstream summary(batch.logs + "/game-3/summary.txt");
  std::string args;
  // The script's echo is the first line in the file, which proves the redirection as well as the
  // order of arguments. Game 3 is odd, so the left kicks off.
  std::getline(summary, args);
  EXPECT_EQ("--against=main --lock-step --kick-off=left --logs=" + batch.logs + "/game-3 --svg=" + batch.logs +
                "/game-3/picture.svg --truth=" + batch.logs + "/game-3/truth.csv --replay=" + batch.logs + "/game-3/game.replay --result=" + batch.logs +
                "/game-3/result.json",
            args);
  fs::remove_all(dir);
}

}  // namespace
