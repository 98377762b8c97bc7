#pragma once
// The enumerations every part of the board shares; the numbers are the stored values.

enum class BoardType { Square = 0, Hexagon = 1 };

// The direction in which pieces fall.
enum class Gravity { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

enum class GameState { GameActive = 0, GameFinalizing = 1, GameOver = 2 };

// How empty cells are refilled.
enum class NewPieceMethod { Appear = 0, FallByGravity = 1 };

// A neighbour link of a cell.
enum class BoardDirection {
  Top = 0,
  Bottom = 1,
  Left = 2,
  Right = 3,
  BottomRight = 4,
  BottomLeft = 5,
  TopLeft = 6,
  TopRight = 7,
  None = 8
};

// The direction of a trial move in the swap and possible-move tests.
enum class Check { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, TopRight = 4, TopLeft = 5, BottomLeft = 6, BottomRight = 7 };

// The name of a state as the log shows it.
constexpr const char* toString(GameState s) {
  switch (s) {
    case GameState::GameActive:
      return "GameActive";
    case GameState::GameFinalizing:
      return "GameFinalizing";
    case GameState::GameOver:
      return "GameOver";
  }
  return "?";
}
