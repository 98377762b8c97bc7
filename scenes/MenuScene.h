#pragma once
namespace scenes {
// "Menu": the older main menu, with its character and the older exit page.
void buildMenuScene();
}
