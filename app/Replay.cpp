/*
 * Writes a played game as lines of text and reads it back. Replay::text and Replay::parse mirror
 * each other, so a key added to one has to be added to the other; save and load put a file around
 * them. readReplayText handles the header, the note and the line numbers, and leaves the meaning
 * of each key to its callback.
 */
#include "app/Replay.h"

#include <fstream>
#include <sstream>

namespace app {

std::string Replay::text() const {
  std::ostringstream out;
  out << "match3-replay 1\n";
  // The note must be a single line: anything after a line break in it would be read back as a
  // keyed line.
  if (!note.empty()) out << "# " << note << "\n";
  out << "level " << level << "\nseed " << seed << "\nbot " << SwapBot::name(bot) << "\nmoves " << moves << "\n";
  if (boosters) out << "boosters 1\n";
  for (const ReplayMove& m : played)
    out << "swap " << m.frame << " " << m.swap.from[0] << " " << m.swap.from[1] << " " << m.swap.to[0] << " "
        << m.swap.to[1] << " " << m.score << "\n";
  return out.str();
}

bool readReplayText(const std::string& text, const std::string& header, const std::string& what, std::string& note,
                    const std::function<bool(const std::string& key, std::istringstream& words)>& line,
                    std::string& error) {
  std::istringstream in(text);
  std::string l;
  if (!std::getline(in, l) || l != header) {
    error = "not " + what + " (first line)";
    return false;
  }
  for (int lineNo = 2; std::getline(in, l); ++lineNo) {
    if (l.empty()) continue;
    if (l[0] == '#') {
      // Drops "# "; a bare "#" gives an empty note, and a later comment line replaces an earlier
      // one.
      note = l.size() > 2 ? l.substr(2) : "";
      continue;
    }
    std::istringstream words(l);
    std::string key, rest;
    words >> key;
    // The callback must take its words first, because one left over fails the line: "level 5 6" is
    // refused over the 6.
    if (!line(key, words) || (words >> rest)) {
      error = "replay line " + std::to_string(lineNo) + " not understood: " + l;
      return false;
    }
  }
  return true;
}

// Keys may come in any order, and a missing one keeps its default. A repeated key overwrites,
// while each swap is appended.
std::optional<Replay> Replay::parse(const std::string& text, std::string& error) {
  Replay r;
  const auto line = [&r](const std::string& key, std::istringstream& words) {
    std::string bot;
    if (key == "level") return static_cast<bool>(words >> r.level);
    if (key == "seed") return static_cast<bool>(words >> r.seed);
    if (key == "moves") return static_cast<bool>(words >> r.moves);
    if (key == "boosters") {
      int on = 0;
      const bool ok = static_cast<bool>(words >> on) && (on == 0 || on == 1);
      r.boosters = on == 1;
      return ok;
    }
    if (key == "bot") {
      const bool ok = static_cast<bool>(words >> bot) && (bot == "random" || bot == "greedy");
      r.bot = bot == "greedy" ? BotKind::Greedy : BotKind::Random;
      return ok;
    }
    if (key == "swap") {
      ReplayMove m;
      const bool ok = static_cast<bool>(words >> m.frame >> m.swap.from[0] >> m.swap.from[1] >> m.swap.to[0] >>
                                        m.swap.to[1] >> m.score);
      // Added even when a number failed to read; the false result makes parse drop the whole
      // Replay.
      r.played.push_back(m);
      return ok;
    }
    return false;
  };
  if (!readReplayText(text, "match3-replay 1", "a match3 replay", r.note, line, error)) return std::nullopt;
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
  // An empty file gives an empty text, which parse refuses at the first line.
  all << in.rdbuf();
  return parse(all.str(), error);
}

}  // namespace app
