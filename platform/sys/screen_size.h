// The game's logical screen: every picture, cursor position and draw call is laid out on it.
#pragma once

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
