/*
 * Turns pugixml nodes into plain Level and Grid values, stopping at the first thing that does not
 * read. The helpers return false after filling the shared Fault, and readLevel and readGrid turn
 * that into nullopt, so a half-filled value does not reach the caller. Both find their element
 * through firstNode, under the root element choco. A level names its boards by id, and each id is
 * then the key for a separate readGrid call.
 */
#include "board/LevelReader.h"

#include "board/LevelText.h"
#include "kinds/KindsTable.h"

namespace levelReader {
using levelText::parseInt;
using levelText::split;

namespace {

std::string levelTag(int n) { return "lv" + std::to_string(n); }

// Returns false so that a bool helper can end with it directly; the functions that return an
// optional discard that result with a comma and give nullopt. The text replaces an earlier one.
bool fail(Fault& f, std::string text) {
  f.text = std::move(text);
  return false;
}

// Reads a required or optional int attribute; an empty text counts as absent.
bool readInt(pugi::xml_node n, const char* name, std::optional<int>& out, Fault& f) {
  pugi::xml_attribute a = n.attribute(name);
  // An absent or empty attribute is a success that leaves out untouched, so the caller sees
  // nullopt as "not given" and a false return as "given but unreadable".
  if (a.empty() || !*a.value()) return true;
  out = parseInt(a.value());
  return out ? true : fail(f, std::string("attribute ") + name + " is not a number: \"" + a.value() + "\"");
}

bool require(pugi::xml_node n, const char* name, Fault& f) {
  return n.attribute(name).empty() ? fail(f, std::string("attribute ") + name + " is missing") : true;
}

bool readIntList(std::string_view text, std::vector<int>& out, const char* name, Fault& f) {
  for (const std::string& part : split(text, '_')) {
    // Empty parts are skipped, so "3__5_" gives 3 and 5, and an empty text gives an empty list.
    // readIntParts does not skip them, because there the position of a number decides its meaning.
    if (part.empty()) continue;
    auto v = parseInt(part);
    if (!v) return fail(f, std::string(name) + " holds a part that is not a number: \"" + part + "\"");
    out.push_back(*v);
  }
  return true;
}

// Up to `most` ints joined by '_'.
bool readIntParts(std::string_view text, size_t most, std::vector<int>& out, const char* name, Fault& f) {
  auto parts = split(text, '_');
  if (parts.size() > most) return fail(f, std::string(name) + " has too many parts: \"" + std::string(text) + "\"");
  for (const std::string& p : parts) {
    auto v = parseInt(p);
    if (!v) return fail(f, std::string(name) + " is not made of numbers: \"" + std::string(text) + "\"");
    out.push_back(*v);
  }
  return true;
}

bool readTreasures(pugi::xml_node n, Treasures& t, Fault& f) {
  std::string text = n.attribute("treasures").value();
  if (text.empty()) return true;
  if (text.find('_') == std::string::npos) {
    // A text without '_' does not refuse the level: it is only marked, and both numbers stay 0.
    // With "3_2" the count is 3 and the on-board limit 2.
    t.kind = Treasures::Malformed;
    return true;
  }
  std::vector<int> v;
  if (!readIntParts(text, 2, v, "treasures", f)) return false;
  if (v.size() != 2) return fail(f, "treasures needs a count and an on-board limit: \"" + text + "\"");
  t = {Treasures::Value, v[0], v[1]};
  return true;
}

bool readBoardRef(pugi::xml_node n, const char* idAttribute, BoardRef& b, Fault& f) {
  // The three attributes must be present, but treasures and collecttarget may be empty, which
  // means none.
  if (!require(n, idAttribute, f) || !require(n, "treasures", f) || !require(n, "collecttarget", f)) return false;
  b.id = n.attribute(idAttribute).value();
  // The id becomes a step of the path that readGrid searches, so a '/' or query characters in it
  // would change which element is found.
  if (!levelText::isElementName(b.id)) return fail(f, "board id \"" + b.id + "\" is not an element name");
  return readTreasures(n, b.treasures, f) &&
         readIntList(n.attribute("collecttarget").value(), b.collectTargets, "collecttarget", f);
}

bool readScore(pugi::xml_node n, Level& l, Fault& f) {
  std::string text = n.attribute("score").value();
  if (text.empty()) return true;
  auto x = text.find('X');
  // Only the part before the first 'X' is parsed: "5000X" gives 5000 as ScoreStarsOnly, "5000"
  // gives 5000 as ScorePlain. Without an 'X' the position is npos and substr takes the whole text.
  auto v = parseInt(std::string_view(text).substr(0, x));
  if (!v) return fail(f, "attribute score is not a number: \"" + text + "\"");
  l.scoreKind = x == std::string::npos ? Level::ScorePlain : Level::ScoreStarsOnly;
  l.scoreValue = *v;
  return true;
}

bool readGoals(pugi::xml_node n, Level& l, Fault& f) {
  if (pugi::xml_attribute m = n.attribute("meregethings"); !m.empty()) {
    // Presence alone switches this on; an empty attribute leaves mergeCount as nullopt, so the two
    // fields have to be read separately.
    l.hasMerge = true;
    if (!readInt(n, "meregethings", l.mergeCount, f)) return false;
  }
  if (std::string c = n.attribute("charCheck").value(); !c.empty()) {
    std::vector<int> v;
    if (!readIntParts(c, 2, v, "charCheck", f)) return false;
    // split keeps empty parts, so a non-empty text that passed readIntParts has given at least one
    // number, and v[0] exists here and for findCandy below.
    l.charCount = v[0];
    if (v.size() == 2) l.maxChars = v[1];
  }
  if (std::string c = n.attribute("cpt").value(); !c.empty()) {
    std::vector<int> counts(12, 0);
    for (const std::string& token : split(c, '_')) {
      if (token.empty()) continue;
      // Each token is a count followed by one letter from 'a' to 'l', the letter choosing the
      // slot: "3a_2c" sets slot 0 to 3 and slot 2 to 2. A repeated letter overwrites the earlier
      // count, and slots not named stay 0.
      char letter = token.back();
      auto count = parseInt(std::string_view(token).substr(0, token.size() - 1));
      if (!count || letter < 'a' || letter > 'l') return fail(f, "cpt token \"" + token + "\" does not read");
      counts[static_cast<size_t>(letter - 'a')] = *count;
    }
    l.collectPowerupTargets = counts;
  }
  if (std::string c = n.attribute("pFall").value(); !c.empty()) {
    for (const std::string& token : split(c, '_')) {
      if (token.empty()) continue;
      auto p = readPowerFall(token);
      if (!p) return fail(f, "pFall token \"" + token + "\" does not read");
      l.powerFalls.push_back(*p);
    }
  }
  if (std::string c = n.attribute("findCandy").value(); !c.empty()) {
    std::vector<int> v;
    if (!readIntParts(c, 3, v, "findCandy", f)) return false;
    l.hiddenCandies = v[0];
    if (v.size() > 1) l.fourCandies = v[1];
    if (v.size() > 2) l.twoCandies = v[2];
  }
  // The word ends at the first '_', or is the whole text when there is none.
  if (std::string w = n.attribute("word").value(); !w.empty()) l.word = w.substr(0, w.find('_'));
  return true;
}

}  // namespace

namespace {

// The first element, in document order, down a path of child names from `from`.
pugi::xml_node firstDown(pugi::xml_node from, const std::vector<std::string_view>& names, size_t depth) {
  // Depth first with backtracking: when one matching child does not lead to the full path, its
  // next sibling of the same name is tried. A document with two choco elements is therefore
  // searched through both.
  if (depth == names.size()) return from;
  const std::string name(names[depth]);
  for (pugi::xml_node c = from.child(name.c_str()); c; c = c.next_sibling(name.c_str()))
    if (c.type() == pugi::node_element)
      if (pugi::xml_node found = firstDown(c, names, depth + 1)) return found;
  return {};
}

}  // namespace

pugi::xml_node firstNode(const pugi::xml_document& doc, const std::string& path) {
  // A path of plain element names is walked child by child: what the XPath query finds, without compiling
  // one each time a level is read.
  std::vector<std::string_view> names;
  bool plain = !path.empty();
  // Cuts the path at each '/', and stops at the first step that is not a plain name. The views in
  // names point into path, which outlives the walk. When the last step is cut, to equals
  // path.size(), so from moves past it and the loop ends.
  for (size_t from = 0; plain && from <= path.size();) {
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string_view name(path.data() + from, to - from);
    plain = levelText::isElementName(name);
    names.push_back(name);
    from = to + 1;
  }
  if (plain) return firstDown(doc, names, 0);
  try {
    // Reached for paths with more than plain names, such as predicates. pugixml throws on a query
    // it cannot compile, and that becomes an empty node, the same result as no match.
    return doc.select_node(path.c_str()).node();
  } catch (const pugi::xpath_exception&) {
    return {};
  }
}

std::optional<PowerFall> readPowerFall(const std::string& token) {
  auto hash = token.find('#');
  // At least one character for the count and one for the letter must stand before '#'. For
  // "12b#40" the '#' is at 3, the letter at 2, and the result is kind 1, count 12, percent 40.
  if (hash == std::string::npos || hash < 2) return std::nullopt;
  char letter = token[hash - 1];
  auto count = parseInt(std::string_view(token).substr(0, hash - 1));
  auto percent = parseInt(std::string_view(token).substr(hash + 1));
  if (!count || !percent || letter < 'a' || letter > 'o') return std::nullopt;
  return PowerFall{letter - 'a', *count, *percent};
}

std::optional<Level> readLevel(const pugi::xml_document& doc, int levelNumber, Fault& f) {
  Level l;
  // Refused here because '-' is allowed inside an element name, so "lv-1" would otherwise be
  // searched for like any other level.
  if (levelNumber < 0) return fail(f, "level number is negative"), std::nullopt;
  pugi::xml_node n = firstNode(doc, "choco/" + levelTag(levelNumber));
  if (!n) return fail(f, "no element " + levelTag(levelNumber)), std::nullopt;
  for (const char* name : {"activeObj", "score", "moves", "timebase"})
    if (!require(n, name, f)) return std::nullopt;
  auto active = parseInt(n.attribute("activeObj").value());
  if (!active) return fail(f, "attribute activeObj is not a number"), std::nullopt;
  if (*active > kMaxColours) return fail(f, "activeObj " + std::to_string(*active) + " is more colours than there are"), std::nullopt;
  l.activeObj = *active;
  // The first board is described by the level element itself, through bid; further ones come from
  // its board children. That keeps it at index 0, and it counts towards kMaxBoards.
  BoardRef first;
  if (!readBoardRef(n, "bid", first, f)) return std::nullopt;
  l.boards.push_back(first);
  for (pugi::xml_node b = n.child("board"); b; b = b.next_sibling("board")) {
    if (static_cast<int>(l.boards.size()) >= kMaxBoards)
      return fail(f, "more than " + std::to_string(kMaxBoards) + " boards"), std::nullopt;
    BoardRef r;
    if (!readBoardRef(b, "id", r, f)) return std::nullopt;
    l.boards.push_back(r);
  }
  if (!readScore(n, l, f) || !readInt(n, "moves", l.moves, f) || !readInt(n, "timebase", l.timebase, f) ||
      !readInt(n, "showhelp", l.showhelp, f) || !readInt(n, "preMatch", l.preMatch, f) || !readGoals(n, l, f))
    return std::nullopt;
  return l;
}

std::optional<Grid> readGrid(const pugi::xml_document& doc, const std::string& boardId, bool withColours, Fault& f) {
  Grid g;
  g.id = boardId;
  // An id that is not a plain name gives an empty node, so it ends in the same fault as an id with
  // no element.
  pugi::xml_node n = levelText::isElementName(boardId) ? firstNode(doc, "choco/" + boardId) : pugi::xml_node();
  if (!n) return fail(f, "no grid element " + boardId), std::nullopt;
  size_t width = 0;
  for (pugi::xml_node r = n.first_child(); r; r = r.next_sibling()) {
    // Comments and text between the rows are passed over; the name of a row element is not
    // checked.
    if (r.type() != pugi::node_element) continue;
    if (static_cast<int>(g.rows.size()) >= kMaxBoardSide)
      return fail(f, "grid " + boardId + " has more than " + std::to_string(kMaxBoardSide) + " rows"), std::nullopt;
    // require has already written which attribute is missing, so the grid is appended to that text
    // instead of replacing it.
    for (const char* name : {"panels", "pStrength", "piecpowerary"})
      if (!require(r, name, f)) return f.text += " on a row of grid " + boardId, std::nullopt;
    if (withColours && !require(r, "pieceColor", f)) return f.text += " on a row of grid " + boardId, std::nullopt;
    // Without withColours a missing pieceColor is accepted and reads as an empty text, so colours
    // may then be shorter than the row.
    Row row{r.attribute("panels").value(), r.attribute("pStrength").value(), r.attribute("piecpowerary").value(),
            r.attribute("pieceColor").value()};
    if (g.rows.empty()) {
      // The first row's panels fix the width for the whole grid; panels, strengths and pieces of
      // every row must match it, the first row included.
      width = row.panels.size();
      g.gravity = r.attribute("gravity").empty() ? "1" : r.attribute("gravity").value();
      if (width == 0 || static_cast<int>(width) > kMaxBoardSide)
        return fail(f, "grid " + boardId + " has rows of " + std::to_string(width) + " cells"), std::nullopt;
    }
    if (row.panels.size() != width || row.strengths.size() != width || row.pieces.size() != width) {
      f.unequalRowsBoard = boardId;
      return fail(f, "grid " + boardId + " has rows of unequal length"), std::nullopt;
    }
    // Longer colour texts are accepted, and only the first width characters are checked below.
    if (withColours && row.colours.size() < width)
      return fail(f, "grid " + boardId + " has a pieceColor shorter than its row"), std::nullopt;
    for (size_t i = 0; i < width; ++i) {
      // A '9' in the first column is checked as if it were '0'; the stored row keeps the '9', so
      // users of the grid still see it.
      char p = (i == 0 && row.panels[0] == '9') ? '0' : row.panels[i];
      // The order matters: isCodeChar must pass before codeValue is used as a position in the
      // kinds tables. Colours may run from '0' up to kMaxColours.
      bool ok = levelText::isCodeChar(p) && kinds::panelKindIndex(levelText::codeValue(p)) < kinds::panelKindCount &&
                levelText::isDigit(row.strengths[i]) && levelText::isCodeChar(row.pieces[i]) &&
                levelText::codeValue(row.pieces[i]) < kinds::pieceKindCount &&
                (!withColours || (levelText::isDigit(row.colours[i]) && row.colours[i] - '0' <= kMaxColours));
      if (!ok)
        return fail(f, "grid " + boardId + " has a code outside the kinds tables in row " +
                           std::to_string(g.rows.size() + 1)),
               std::nullopt;
    }
    g.rows.push_back(std::move(row));
  }
  if (g.rows.empty()) return fail(f, "grid " + boardId + " has no rows"), std::nullopt;
  return g;
}

}  // namespace levelReader
