#pragma once
// The developer level-test screens, in developer builds only (MATCH3_DEVELOPER); no screen of the
// player's flow leads to them: they open by name ("--scene TestXMLURL", "--scene testlevels").
namespace engine {
class Engine;
}

namespace dev {
void registerDeveloperScenes(engine::Engine& engine);
}
