#pragma once
// Player-like nicknames for computer-controlled fighters, shown on their
// overhead labels so that bots read like other players.

#include <span>
#include <string>

namespace torvane {

class BotNicknameTable {
 public:
  BotNicknameTable() = delete;

  // The lists, filled on first use and never changed afterwards.
  static std::span<const std::string> ChineseNicknames();
  static std::span<const std::string> OtherNicknames();

  // One nickname drawn uniformly (with replacement) from the list of the game
  // language: the Chinese list for Chinese, the other list for anything else.
  static const std::string& PickName();
};

}  // namespace torvane
