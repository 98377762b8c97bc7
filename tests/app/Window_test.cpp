// The match3 executable's window runs, started as a separate process through its path (next to the tests
// folder of the build). Every run uses SDL's dummy video driver: no display is needed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/window/SpriteTable.h"
#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;

// /proc/self/exe is a link to the running test executable, so the result doesn't depend on the
// current folder: tests in <build>/tests give <build>/match3.
fs::path binary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "match3"; }

// A started process and the read end of its output pipe. The pid stays -1 when no process could be
// started, which callers can test; finish() closes the pipe and reaps the process.
struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's stdout and stderr
};

// Starts match3 with the arguments; `env` sets (or, with an empty value, removes) variables.
Child start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // Both streams share one pipe, so a test finds a message in the text whichever stream it was
    // printed to.
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    // Changed after the fork, so only the child sees it and the test process keeps its own
    // environment for the next run.
    for (auto& [k, v] : env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
    // argv only borrows pointers into path and args; both live until execv replaces the process,
    // and execv needs the closing null pointer.
    std::string path = binary().string();
    std::vector<char*> argv{path.data()};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied from
    // the test process, which would otherwise run or print a second time.
    _exit(127);
  }
  // The parent must drop its copy of the write end: while it is open, reads never see the end of
  // the output and finish() would wait forever.
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads the child's output until it prints `line` (true) or closes it (false).
bool readUntil(const Child& c, const std::string& line, std::string& out) {
  char buf[512];
  // The search covers all the text so far, so a line split over two reads is still found, and
  // nothing is read when it is there already. What was read past the line stays in `out`, to which
  // finish() appends.
  while (out.find(line) == std::string::npos) {
    ssize_t n = read(c.out, buf, sizeof buf);
    // Zero is the end of the output, a negative count a failed read; either way the line can no
    // longer come.
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Reads the rest of the output, then the exit code (-signal when a signal ended the child).
int finish(const Child& c, std::string& out) {
  char buf[512];
  // The pipe is emptied before waiting: a child blocked on a full pipe would never exit, and
  // waitpid would never return.
  for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  // Exit codes are 0 or more, so a negative result can only mean a signal: SIGTERM, for one, gives
  // -15.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// One run from start to exit, for runs that end by themselves. Output is appended to `out`, so a
// test that makes two runs clears it between them.
int run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, std::string& out) {
  return finish(start(args, env), out);
}

// Gives each test its own folder for preferences, logs and pictures, so no run finds what an
// earlier one saved.
class WindowRunTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so a missing executable is reported
  // once and not as a string of odd exit codes.
  void SetUp() override { ASSERT_TRUE(fs::exists(binary())) << "build the match3 target first: " << binary(); }
  void TearDown() override {
    // With an error code the removal reports failure instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The environment for runs that should open a window: SDL is told to use its dummy drivers, and
  // the real X display is hidden from the child.
  std::map<std::string, std::string> dummyDisplay() const {
    return {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", ""}};
  }
  std::string data() const { return (dir / "data").string(); }

  // GoogleTest builds a new fixture object for each test, so this initialiser makes a new folder
  // each time, before SetUp runs.
  fs::path dir = harness::makeTempFolder("match3-window");
};

TEST_F(WindowRunTest, ScreenshotWritesAPngOfTheScreenWithoutADisplay) {
  fs::path png = dir / "shot.png";
  std::string out;
  // Empty values remove the variables, so neither a driver choice nor an X or Wayland display is
  // left for the child to find.
  std::map<std::string, std::string> noDisplay{{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  ASSERT_EQ(run({"--screenshot", png.string(), "--at", "1", "--scene", "Sprites", "--data", data()}, noDisplay, out), 0)
      << out;
  EXPECT_NE(out.find("wrote"), std::string::npos) << out;

  // No subsystem is started: decoding a picture in the test process needs no video.
  ASSERT_EQ(SDL_Init(0), 0);
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  // In this format each pixel is one 32-bit value, whatever layout the PNG was loaded with, so the
  // loop below can compare whole pixels.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 720);
  EXPECT_EQ(img->h, 1280);
  // The scene shows every sprite of the table: the first piece's colour is in the picture.
  engine::Color fill = engine::SpriteTable::builtIn().find("piece_0")->fill;
  // Turns a 0 to 1 channel into a byte by rounding, not truncating: 0.5 gives 127.5 and so 128.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
  Uint32 want = SDL_MapRGB(img->format, ch(fill.r), ch(fill.g), ch(fill.b));
  // Rows are stepped by pitch, which counts bytes and may exceed the width times 4. Setting the
  // top byte of each pixel leaves alpha out of the comparison, as SDL_MapRGB gives an opaque
  // value.
  int found = 0;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      found += (reinterpret_cast<Uint32*>(static_cast<Uint8*>(img->pixels) + y * img->pitch)[x] | 0xFF000000) == want;
  EXPECT_GT(found, 1000);
  SDL_FreeSurface(img);
  SDL_Quit();
}

// The parent folders don't exist, and the run must report that with exit code 1 instead of
// succeeding without a picture.
TEST_F(WindowRunTest, AScreenshotThatCannotBeWrittenFails) {
  std::string out;
  EXPECT_EQ(run({"--screenshot", (dir / "no" / "such" / "dir.png").string(), "--at", "0", "--data", data()}, {}, out), 1);
  EXPECT_NE(out.find("could not write"), std::string::npos) << out;
}

// No option names a mode here; --seconds only bounds the run, so that it ends without anyone
// closing the window.
TEST_F(WindowRunTest, WithADisplayTheWindowIsTheDefault) {
  std::string out;
  ASSERT_EQ(run({"--seconds", "0.3", "--data", data()}, dummyDisplay(), out), 0) << out;
  EXPECT_NE(out.find("window open"), std::string::npos) << out;
  EXPECT_NE(out.find("window closed"), std::string::npos) << out;
}

TEST_F(WindowRunTest, ALevelOpensInTheWindowWhenThereIsADisplay) {
  std::string out;
  ASSERT_EQ(run({"--level", "2", "--seconds", "0.5", "--data", data()}, dummyDisplay(), out), 0) << out;
  EXPECT_NE(out.find("window open"), std::string::npos) << out;
  EXPECT_NE(out.find("first frame drawn"), std::string::npos) << out;
  // Headless, the level prints its board instead.
  EXPECT_EQ(out.find("level 2:"), std::string::npos) << out;
}

TEST_F(WindowRunTest, TheGameSceneWithoutALevelPlaysLevelOneAndAnUnknownSceneIsRefused) {
  std::string out;
  ASSERT_EQ(run({"--headless", "--scene", "InGame", "--seconds", "0.2", "--data", data()}, {}, out), 0) << out;
  EXPECT_NE(out.find("level 1:"), std::string::npos) << out;
  EXPECT_EQ(out.find("level 0"), std::string::npos) << out;
  // run() appends, so without this the second search would also look through the first run's text.
  out.clear();
  // An unknown scene ends with code 2, apart from the 1 of a screenshot that could not be written.
  EXPECT_EQ(run({"--headless", "--scene", "Nowhere", "--data", data()}, {}, out), 2);
  EXPECT_NE(out.find("no scene \"Nowhere\""), std::string::npos) << out;
}

TEST_F(WindowRunTest, WithoutADisplayTheRunIsHeadless) {
  std::string out;
  std::map<std::string, std::string> none{{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  ASSERT_EQ(run({"--seconds", "0.1", "--data", data()}, none, out), 0) << out;
  EXPECT_EQ(out.find("window open"), std::string::npos) << out;
  EXPECT_NE(out.find("ran"), std::string::npos) << out;
}

TEST_F(WindowRunTest, TheHeadlessStartUpPressesPlayOnTheMenuAndReachesTheMap) {
  std::string out;
  ASSERT_EQ(run({"--headless", "--seconds", "11", "--data", data()}, {}, out), 0) << out;
  // Read after the child has exited, so the log is complete.
  std::ifstream log(std::filesystem::path(data()) / "game.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const auto menu = text.find("scene MainMenu loaded");
  ASSERT_NE(menu, std::string::npos) << text;
  // The search starts at the menu's line, so a map loaded before the menu would not count.
  EXPECT_NE(text.find("scene LevelSelection loaded", menu), std::string::npos) << text;
}

TEST_F(WindowRunTest, ClosingTheWindowQuitsCleanly) {
  // SIGTERM reaches SDL as a quit request, as closing the window does.
  Child c = start({"--data", data()}, dummyDisplay());
  // Needed before the kill below: with a pid of -1, kill would signal every process this user may
  // signal.
  ASSERT_GT(c.pid, 0);
  std::string out;
  // The signal must wait until SDL is running and handles it; sent earlier, it would simply end
  // the process and finish() would return -15.
  ASSERT_TRUE(readUntil(c, "window open", out)) << out;
  kill(c.pid, SIGTERM);
  EXPECT_EQ(finish(c, out), 0) << out;
  // Printed after the run has quit and closed the preferences.
  EXPECT_NE(out.find("window closed"), std::string::npos) << out;
}

TEST(WindowOptions, ScreenshotSceneAndTheirValues) {
  std::string error;
  auto o = app::parseOptions({"--screenshot", "/tmp/x.png", "--at", "2.5", "--scene", "Sprites"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->screenshot, "/tmp/x.png");
  EXPECT_DOUBLE_EQ(o->at, 2.5);
  EXPECT_EQ(o->scene, "Sprites");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Each case must be refused, with a message that names its own problem: a missing value, a time
  // that is no number or is negative, or --at without the screenshot it belongs to.
  for (const Case& c : std::vector<Case>{{{"--screenshot"}, "needs a value"},
                                         {{"--screenshot", "x.png", "--at", "soon"}, "number of seconds"},
                                         {{"--screenshot", "x.png", "--at", "-1"}, "number of seconds"},
                                         {{"--at", "1"}, "goes with --screenshot"},
                                         {{"--scene"}, "needs a value"}}) {
    EXPECT_FALSE(app::parseOptions(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(WindowOptions, TheModeFollowsTheOptionsAndTheDisplay) {
  struct Case {
    std::vector<std::string> args;
    bool display;
    app::RunMode mode;
  };
  // The table fixes the precedence: --screenshot wins even over --headless, --headless wins over a
  // display, and otherwise the display alone decides. A level, a scene or a time limit doesn't
  // change the mode, nor does the order of the options.
  for (const Case& c : std::vector<Case>{{{}, true, app::RunMode::Window},
                                         {{}, false, app::RunMode::Headless},
                                         {{"--headless"}, true, app::RunMode::Headless},
                                         {{"--level", "3"}, true, app::RunMode::Window},
                                         {{"--level", "3"}, false, app::RunMode::Headless},
                                         {{"--level", "3", "--headless"}, true, app::RunMode::Headless},
                                         {{"--headless", "--level", "3"}, true, app::RunMode::Headless},
                                         {{"--level", "3", "--seconds", "2"}, true, app::RunMode::Window},
                                         {{"--scene", "InGame"}, true, app::RunMode::Window},
                                         {{"--level", "3", "--screenshot", "x.png"}, false, app::RunMode::Screenshot},
                                         {{"--screenshot", "x.png"}, false, app::RunMode::Screenshot},
                                         {{"--headless", "--screenshot", "x.png"}, true, app::RunMode::Screenshot}}) {
    std::string error;
    auto o = app::parseOptions(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(app::chooseMode(*o, c.display), c.mode) << c.args.size() << " args, display " << c.display;
  }
}

}  // namespace
