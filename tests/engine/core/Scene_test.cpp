/*
 * Checks scene loading, text resources and the application's global state, mostly by stepping
 * frames or changing files and then asking again. The scene fixture registers two builders that
 * each make one object, so finding that object by name tells which scene is in place. Resource
 * tests write to temporary folders and point the global resources path at them, then put the old
 * path back, since it outlives the test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "support/Harness.h"

using namespace engine;

namespace {
// The test framework makes a new fixture for each test, so every scene test has its own harness
// and its own two registered scenes.
struct SceneTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override {
    h.engine().registerScene("A", [] { GameObject::create("inA"); });
    h.engine().registerScene("B", [] { GameObject::create("inB"); });
  }
};
}  // namespace

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndReplacesTheOldScene) {
  h.engine().loadScene("A");
  // loadScene only notes the request. The builder runs as the frame ends, so nothing can be found
  // yet.
  EXPECT_EQ(GameObject::find("inA"), nullptr);
  h.frames(1);
  EXPECT_NE(GameObject::find("inA"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "A");
  auto* keeper = GameObject::create("keeper");
  auto* keptChild = GameObject::create("keptChild");
  keptChild->transform()->setParent(keeper->transform());
  // Marking the root is enough for its child to be kept with it, as the path look-up after the
  // next load shows.
  dontDestroyOnLoad(keeper);
  h.engine().loadScene("B");
  h.frames(1);
  EXPECT_EQ(GameObject::find("inA"), nullptr);
  EXPECT_NE(GameObject::find("inB"), nullptr);
  EXPECT_NE(GameObject::find("keeper/keptChild"), nullptr);
  // Kept objects belong to no loaded scene and report -1 as their scene.
  EXPECT_EQ(keeper->scene(), -1);
}

TEST_F(SceneTest, UnknownSceneIsIgnored) {
  h.engine().loadScene("A");
  h.frames(1);
  h.engine().loadScene("Nowhere");
  h.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "A");
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesAndWaitsForActivation) {
  auto op = SceneManager::loadSceneAsync("B");
  // Set before the first frame, so the load cannot finish by itself however many frames pass.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed = [&] { completed = true; };
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    h.frames(1);
    progress.push_back(op->progress);
  }
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::find("inB"), nullptr);
  // Progress may stand still but not fall. The next check also wants it to rise between the first
  // frame and the sixth, so a load that jumps to its end in one frame fails.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), progress.back());
  // 0.9 is where a load waits for leave to activate; the last tenth comes with activation, one
  // frame after the flag is set.
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  op->allowSceneActivation = true;
  h.frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(GameObject::find("inB"), nullptr);
}

TEST_F(SceneTest, SceneLoadedEventAndObjectsMadeDuringTheLoadBelongToTheNewScene) {
  std::string loaded;
  h.engine().sceneLoaded.add("t", [&](const std::string& n) { loaded = n; });
  h.engine().loadScene("A");
  h.frames(1);
  EXPECT_EQ(loaded, "A");
  // The object made by the builder already carries the new scene's id, so the id is switched
  // before the builder's objects are stamped.
  EXPECT_EQ(GameObject::find("inA")->scene(), h.engine().activeSceneId());
}

TEST(Resources, LoadsBuiltInTextByNameWithOrWithoutExtension) {
  harness::Harness h;
  const std::filesystem::path before = Application::resourcesPath();
  auto dir = harness::makeTempFolder("res");
  Application::setResourcesPath(dir);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line reads it.
  std::ofstream(dir / "chocodata.xml") << "<choco/>";
  // value_or turns a failed load into an empty string, which shows as a mismatch and not as an
  // exception.
  EXPECT_EQ(Resources::loadText("chocodata").value_or(""), "<choco/>");
  EXPECT_EQ(Resources::loadText("chocodata.xml").value_or(""), "<choco/>");
  EXPECT_FALSE(Resources::loadText("missing").has_value());
  EXPECT_FALSE(Resources::loadText("../etc/passwd").has_value()) << "names stay inside the resources folder";
  EXPECT_FALSE(Resources::loadText("/etc/passwd").has_value());
  Application::setResourcesPath(before);
  std::filesystem::remove_all(dir);
}

// A kept text is handed back only while its file is unchanged: a rewrite of the same size within one tick
// of the file clock must still be read, and a file long unchanged is not read again.
TEST(Resources, SharedTextIsKeptOnlyWhileItsFileIsUnchanged) {
  const auto before = Application::resourcesPath();
  auto dir = harness::makeTempFolder("res");
  Application::setResourcesPath(dir);
  auto write = [&](const char* text) { std::ofstream(dir / "levels.xml", std::ios::trunc) << text; };

  write("<a/>");
  auto first = Resources::sharedText("levels");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "<a/>");
  write("<b/>");  // same size, written at once: the file's times may not have moved
  auto second = Resources::sharedText("levels");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, "<b/>") << "a file written just now is read again";

  // Once a file's last change is old enough, asking again does not read it.
  Resources::setSettleTime(std::chrono::nanoseconds(0));
  auto kept = Resources::sharedText("levels");
  EXPECT_EQ(Resources::sharedText("levels"), kept) << "the same string, not a second read";
  // The new text is 9 bytes against 4, so the change can be seen from the size even if the file's
  // time has not moved.
  write("<longer/>");
  auto changed = Resources::sharedText("levels");
  ASSERT_TRUE(changed);
  EXPECT_EQ(*changed, "<longer/>");
  std::filesystem::remove(dir / "levels.xml");
  EXPECT_FALSE(Resources::sharedText("levels")) << "a file gone is not handed back from memory";
  // The setting outlasts the test, so the tests that follow must not be left with zero.
  Resources::setSettleTime(std::chrono::seconds(3));

  Application::setResourcesPath(before);
  std::filesystem::remove_all(dir);
}

// The file a name was found as is remembered, but only while it is still there, and only for its own
// resources folder.
TEST(Resources, SharedTextFindsANameAgainWhenItsFileMovesOrTheFolderChanges) {
  const auto before = Application::resourcesPath();
  auto one = harness::makeTempFolder("res");
  auto two = harness::makeTempFolder("res");
  // The same name has a different extension in each folder, so an answer remembered from one
  // folder cannot fit the other.
  std::ofstream(one / "doc.xml") << "<one/>";
  std::ofstream(two / "doc.txt") << "two";
  Application::setResourcesPath(one);
  auto first = Resources::sharedText("doc");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "<one/>");

  Application::setResourcesPath(two);
  auto other = Resources::sharedText("doc");
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, "two") << "another folder's file, not the one found before";

  Application::setResourcesPath(one);
  // The file goes before its replacement is written under another extension, so the remembered
  // file name is no longer valid and the search has to start afresh.
  std::filesystem::remove(one / "doc.xml");
  std::ofstream(one / "doc.json") << "{}";
  auto moved = Resources::sharedText("doc");
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, "{}") << "the name is found again once its file is gone";
  std::filesystem::remove(one / "doc.json");
  EXPECT_FALSE(Resources::sharedText("doc"));

  Application::setResourcesPath(before);
  std::filesystem::remove_all(one);
  std::filesystem::remove_all(two);
}

TEST(Application, DataFolderOpenUrlAndQuit) {
  harness::Harness h;
  EXPECT_EQ(Application::persistentDataPath(), h.dataFolder());
  Application::openURL("https://example.invalid/rate");
  // openURL adds the address to a list that can be read back. The size is asserted to be 1, so the
  // list must be empty when the test begins.
  ASSERT_EQ(Application::openedURLs().size(), 1u);
  int quits = 0;
  Application::quitting.add("t", [&] { ++quits; });
  Application::quit();
  // A second quit changes nothing: the request stands and the quitting event is not raised again,
  // so the count stays at 1.
  Application::quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(quits, 1);
}
