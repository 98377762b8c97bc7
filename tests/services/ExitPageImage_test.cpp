/*
 * Checks the exit page's promotion picture: what a tap reports, and how a downloaded picture
 * replaces the default sprite. The fixture sets up the configuration object, the image and a
 * receiver that records analytics messages. A test first puts an exitpopupimg element into the
 * configuration's document and then calls init(), which works from that document. Downloads are
 * answered by a local server on its own thread, and frames have to be stepped before a result
 * shows up on the main thread.
 */
#include "services/inhouse/ExitPageImage.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "services/inhouse/gameConfigs.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

namespace {

struct Scroller : engine::Component {
  std::vector<std::string> heard;
  // Messages arrive by method name, so the method has to be exposed under the name the sender
  // uses; otherwise `heard` would stay empty.
  Scroller() { expose("pluginAnalytics", &Scroller::pluginAnalytics); }
  void pluginAnalytics(std::string what) { heard.push_back(what); }
};

struct ExitImageTest : ::testing::Test {
  harness::Harness h;
  gameConfigs* config = nullptr;
  ExitPageImage* image = nullptr;
  Scroller* scroller = nullptr;
  void SetUp() override {
    gameConfigs::resetStatics();
    ExitPageImage::resetStatics();
    config = engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
    image = engine::GameObject::create("exitimage")->addComponent<ExitPageImage>();
    scroller = engine::GameObject::create("H_Scroller")->addComponent<Scroller>();
  }
  void TearDown() override {
    gameConfigs::resetStatics();
    ExitPageImage::resetStatics();
  }
  // Replaces the whole document, so nothing of the case before remains. A failed ASSERT here
  // leaves only this helper, not the test that called it.
  void document(const std::string& exitElement) {
    config->xmlDoc = std::make_unique<pugi::xml_document>();
    ASSERT_TRUE(config->xmlDoc->load_string(("<gameconfigs>" + exitElement + "</gameconfigs>").c_str()));
  }
};

}  // namespace

TEST_F(ExitImageTest, ATapReportsThePromotionOnlyWithALink) {
  struct Case {
    const char* element;
    bool reported;
  };
  // The first case has a link and a picture address where nothing listens: the tap is reported
  // although the download fails. "ab" is too short to count as a link.
  const Case cases[] = {{"<exitpopupimg linkto=\"market://x\" img=\"http://127.0.0.1:1/a.png\"/>", true},
                        {"<exitpopupimg linkto=\"ab\" img=\"\"/>", false},
                        {"<exitpopupimg img=\"\"/>", false},
                        {"", false}};
  for (const auto& c : cases) {
    scroller->heard.clear();
    document(c.element);
    image->init();
    image->onTapped();
    h.frames(2);
    // Equality with a one-element list also rules out a second report for the same tap.
    EXPECT_EQ(scroller->heard == std::vector<std::string>{"exitpromo"}, c.reported) << c.element;
    EXPECT_FALSE(image->picture) << "a failed download leaves the image alone";
  }
}

TEST_F(ExitImageTest, ADownloadedPictureBecomesTheImagesSprite) {
  httplib::Server server;
  // Atomic because the handlers count on the server's threads while the test reads on its own.
  std::atomic<int> served = 0;
  server.Get("/promo.png", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(harness::asText(harness::redPng3x2()), "image/png");
    ++served;
  });
  server.Get("/moved.png", [&](const httplib::Request&, httplib::Response& r) {
    // An HTML page labelled as a PNG, so the content type alone must not be enough to accept an
    // answer.
    r.set_content("<html>moved</html>", "image/png");
    ++served;
  });
  server.set_keep_alive_max_count(1);  // so that stopping does not wait out an idle connection
  // The port is bound before the thread starts, so the number is known when the addresses are
  // built.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  image->transform()->setParent(canvas->transform(), false);
  auto* ui = image->gameObject()->addComponent<engine::Image>();
  ui->sprite = "exit_promo_default";
  auto fetch = [&](const std::string& path) {
    document("<exitpopupimg linkto=\"market://x\" img=\"" + base + path + "\"/>");
    // Cleared so that the loop below waits for this fetch and not for a picture from the one
    // before.
    image->picture.reset();
    const int before = served;
    image->init();
    // Until answered, then a little more for the answer to reach the main thread.
    for (int i = 0, after = 0; i < 3000 && !image->picture && after < 100; ++i) {
      h.frames(1);
      // Adds one for each frame after the server has answered. An answer that yields no picture,
      // such as /moved.png, therefore ends the wait after 100 frames instead of running through
      // all 3000.
      after += served > before;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  fetch("/moved.png");
  EXPECT_FALSE(image->picture) << "an answer that is no picture is not shown";
  EXPECT_EQ(ui->sprite, "exit_promo_default");
  fetch("/promo.png");
  // Stopped and joined before the ASSERT below: leaving the test with a joinable std::thread would
  // end the whole program.
  server.stop();
  thread.join();
  ASSERT_TRUE(image->picture);
  EXPECT_EQ(image->picture->width, 3);
  EXPECT_EQ(ui->sprite, image->picture->sprite);
  bool drawn = false;
  for (const auto& item : engine::DrawList::build()) drawn |= item.sprite == image->picture->sprite;
  EXPECT_TRUE(drawn) << "the drawing data names the picture";
}
