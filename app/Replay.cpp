#include "app/Replay.h"

#include <fstream>
#include <sstream>

namespace app {

std::string Replay::text() const {
  std::ostringstream out;
  out << "match3-replay 1\n";
  if (!note.empty()) out << "# " << note << "\n";
  out << "level " << level << "\nseed " << seed << "\nbot " << SwapBot::name(bot) << "\nmoves " << moves << "\n";
  if (boosters) out << "boosters 1\n";
  for (const ReplayMove& m : played)
    out << "swap " << m.frame << " " << m.swap.from[0] << " " << m.swap.from[1] << " " << m.swap.to[0] << " "
        << m.swap.to[1] << " " << m.score << "\n";
  return out.str();
}

std::optional<Replay> Replay::parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "match3-replay 1") {
    error = "not a match3 replay (first line)";
    return std::nullopt;
  }
  Replay r;
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    if (line[0] == '#') {
      r.note = line.size() > 2 ? line.substr(2) : "";
      continue;
    }
    std::istringstream words(line);
    std::string key, bot;
    words >> key;
    bool ok = true;
    if (key == "level") {
      ok = static_cast<bool>(words >> r.level);
    } else if (key == "seed") {
      ok = static_cast<bool>(words >> r.seed);
    } else if (key == "moves") {
      ok = static_cast<bool>(words >> r.moves);
    } else if (key == "boosters") {
      int on = 0;
      ok = static_cast<bool>(words >> on) && (on == 0 || on == 1);
      r.boosters = on == 1;
    } else if (key == "bot") {
      ok = static_cast<bool>(words >> bot) && (bot == "random" || bot == "greedy");
      r.bot = bot == "greedy" ? BotKind::Greedy : BotKind::Random;
    } else if (key == "swap") {
      ReplayMove m;
      ok = static_cast<bool>(words >> m.frame >> m.swap.from[0] >> m.swap.from[1] >> m.swap.to[0] >> m.swap.to[1] >>
                             m.score);
      r.played.push_back(m);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "replay line " + std::to_string(lineNo) + " not understood: " + line;
      return std::nullopt;
    }
  }
  return r;
}

bool Replay::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  out << text();
  return static_cast<bool>(out);
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream all;
  all << in.rdbuf();
  return parse(all.str(), error);
}

}  // namespace app
