#include "services/inhouse/ExitPageImage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"

namespace {

struct Scroller : engine::Component {
  std::vector<std::string> heard;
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
    EXPECT_EQ(scroller->heard == std::vector<std::string>{"exitpromo"}, c.reported) << c.element;
    EXPECT_TRUE(image->picture.empty()) << "a failed download leaves the image alone";
  }
}
