#pragma once
namespace scenes {
// A small scene that shows the engine at work headless: objects, a routine, a delayed call by name.
void buildDemoScene();
}
