#pragma once
// The scenes of the start-up: "GameConfig" (the first scene, with the maker's configuration object and the
// app-wide services), the logo splash "Splash", and the loading screen "Loading", which leads on to the menu.
namespace scenes {
void buildGameConfigScene();
void buildSplashScene();
void buildLoadingScene();
// The app-wide objects every start scene needs: found again when an earlier scene made them, else made.
void ensureServices();
}  // namespace scenes
