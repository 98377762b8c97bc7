/*
 * Turns a dictionary into one fixed sequence of binary records and back. Writer and Reader handle
 * the little-endian primitives, and writeDictionaryRecord and readDictionaryRecord walk the same
 * sequence field by field, so a change to one needs the matching change in the other. Object ids
 * are constants up to the first pair and are counted upwards from there. The file functions wrap
 * these two: saving goes through a temporary file beside the target, and loading hands over a
 * dictionary only once the whole input has been accepted.
 */
#include "engine/platform/BinaryRecordFile.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::platform {

namespace {

// Record kinds of the format.
enum : uint8_t {
  // These values are the tag bytes stored in the file, so renumbering them would make existing
  // files unreadable.
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
};
// Member kinds and primitive kinds used by the shape.
enum : uint8_t { KindPrimitive = 0, KindString = 1, KindObject = 2, KindSystemClass = 3 };
enum : uint8_t { PrimInt32 = 8, PrimSingle = 11 };
enum : uint8_t { ArraySingle = 0 };

// The type names below are written out and compared byte for byte on reading, so even a changed
// space would refuse existing files. Their order matters too: later names are built from earlier
// ones, and these constants initialise from top to bottom.
constexpr const char* kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringType = std::string("[System.String, ") + kCore + "]";
const std::string kObjectType = std::string("[System.Object, ") + kCore + "]";
const std::string kDictType = "System.Collections.Generic.Dictionary`2[" + kStringType + "," + kObjectType + "]";
const std::string kComparerType = "System.Collections.Generic.GenericEqualityComparer`1[" + kStringType + "]";
const std::string kPairType = "System.Collections.Generic.KeyValuePair`2[" + kStringType + "," + kObjectType + "]";
const std::string kPairArrayType = kPairType + "[]";

// Object ids as the writer hands them out: the record, its library, the dictionary, its comparer and its
// pair array; the pairs and their texts follow in order.
constexpr int32_t kRootId = 1, kLibraryId = 2, kDictId = 3, kComparerId = 4, kArrayId = 5, kFirstPairId = 6;

// Finds the smallest odd prime that is at least count and at least 3, by trial division with odd
// divisors. For 8 it rejects 8 (even), 9 (3 × 3) and 10, and returns 11. An empty dictionary gives
// 0.
int32_t hashSizeFor(std::size_t count) {
  if (count == 0) return 0;
  for (int32_t n = std::max<int32_t>(3, static_cast<int32_t>(count));; ++n) {
    bool prime = n % 2 != 0;
    for (int32_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
    if (prime) return n;
  }
}

class Writer {
 public:
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void i32(int32_t v) {
    // Shifting an unsigned copy gives low byte first on any machine; -1 becomes four 0xFF bytes.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Stores the bit pattern, not a converted number, so the exact float comes back: 1.0f becomes 00
  // 00 80 3F.
  void f32(float v) { i32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }
  // The length goes first, seven bits per byte with the low group leading, and the top bit set
  // while more bytes follow. A text of 300 bytes starts with AC 02, since 300 = 2 × 128 + 44. The
  // loop runs at least once, so an empty text still writes a single zero byte.
  void text(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      u8(n ? static_cast<uint8_t>(b | 0x80) : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void string(int32_t id, std::string_view s) {
    u8(BinaryObjectString);
    i32(id);
    text(s);
  }
};

// A cursor over bytes it does not own, which must outlive it. Reads check the bytes left before
// touching them and return false on failure, so calls can be chained with && and stop at the first
// problem.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}
  bool failed() const { return !why.empty(); }
  std::size_t left() const { return b_.size() - at_; }
  std::string why;

  // Keeps only the first reason, since later ones are consequences of it. The offset is the
  // cursor's: after a mismatch it is already past the field, so a wrong first byte is reported at
  // byte 1.
  bool fail(std::string reason) {
    if (why.empty()) why = std::move(reason) + " at byte " + std::to_string(at_);
    return false;
  }
  bool u8(uint8_t& v) {
    if (left() < 1) return fail("truncated");
    v = b_[at_++];
    return true;
  }
  bool i32(int32_t& v) {
    if (left() < 4) return fail("truncated");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b_[at_ + i]) << (8 * i);
    at_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool f32(float& v) {
    int32_t raw = 0;
    if (!i32(raw)) return false;
    v = std::bit_cast<float>(static_cast<uint32_t>(raw));
    return true;
  }
  bool text(std::string& s) {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!u8(b)) return false;
      // A fifth byte may only add bits 28 to 30 and may not announce a sixth. That keeps the
      // length below 2^31 and ends the loop after five bytes at most.
      if (i == 4 && (b & 0xF8)) return fail("text length out of range");
      n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a false length can neither read past the end nor ask for a huge
    // allocation.
    if (n > left()) return fail("text longer than the file");
    s.assign(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return true;
  }
  bool expect8(uint8_t want, const char* what) {
    uint8_t v = 0;
    if (!u8(v)) return false;
    return v == want || fail(std::string("unexpected ") + what);
  }
  bool expect32(int32_t want, const char* what) {
    int32_t v = 0;
    if (!i32(v)) return false;
    return v == want || fail(std::string("unexpected ") + what);
  }
  bool expectText(std::string_view want, const char* what) {
    std::string s;
    if (!text(s)) return false;
    return s == want || fail(std::string("unexpected ") + what);
  }

 private:
  std::span<const uint8_t> b_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> writeDictionaryRecord(const RecordShape& shape, const RecordDictionary& dict) {
  Writer w;
  // The stream header: root id, header id, then major and minor version, all of which the reader
  // insists on.
  w.u8(SerializedStreamHeader);
  w.i32(kRootId);
  w.i32(-1);
  w.i32(1);
  w.i32(0);
  w.u8(BinaryLibrary);
  w.i32(kLibraryId);
  w.text(shape.libraryName);
  // The record: one member, the dictionary, by reference.
  w.u8(ClassWithMembersAndTypes);
  // The same id as the root named in the header, which makes this record the root object.
  w.i32(kRootId);
  w.text(shape.className);
  w.i32(1);
  w.text(shape.memberName);
  w.u8(KindSystemClass);
  w.text(kDictType);
  w.i32(kLibraryId);
  // Only the dictionary's id goes here; its own record follows.
  w.u8(MemberReference);
  w.i32(kDictId);
  // The dictionary as the platform serialises it: version, comparer, hash size, pairs.
  w.u8(SystemClassWithMembersAndTypes);
  w.i32(kDictId);
  w.text(kDictType);
  w.i32(4);
  // Names, kinds and type details come in three separate runs, each in member order, and the
  // values start only after all three.
  for (const char* m : {"Version", "Comparer", "HashSize", "KeyValuePairs"}) w.text(m);
  for (uint8_t k : {KindPrimitive, KindSystemClass, KindPrimitive, KindSystemClass}) w.u8(k);
  w.u8(PrimInt32);
  w.text(kComparerType);
  w.u8(PrimInt32);
  w.text(kPairArrayType);
  // The change count is not kept between runs; the size stands in for it.
  w.i32(static_cast<int32_t>(dict.size()));
  w.u8(MemberReference);
  w.i32(kComparerId);
  w.i32(hashSizeFor(dict.size()));
  w.u8(MemberReference);
  w.i32(kArrayId);
  // The comparer has no members.
  w.u8(SystemClassWithMembersAndTypes);
  w.i32(kComparerId);
  w.text(kComparerType);
  w.i32(0);
  // The pair array, its pairs inline (they are values).
  w.u8(BinaryArray);
  w.i32(kArrayId);
  w.u8(ArraySingle);
  w.i32(1);
  // The element count, which the reader relies on to know how many pairs follow.
  w.i32(static_cast<int32_t>(dict.size()));
  w.u8(KindSystemClass);
  w.text(kPairType);
  // Pairs, keys and text values each take the next id, while numbers and none take no id. With a
  // text value the first pair uses 6, 7 and 8 and the next starts at 9; with a number the next
  // starts at 8.
  int32_t id = kFirstPairId;
  bool first = true;
  for (const auto& [key, value] : dict) {
    // The first pair spells out its class; later pairs only name the first one's id and reuse that
    // description.
    if (first) {
      w.u8(SystemClassWithMembersAndTypes);
      w.i32(id++);
      w.text(kPairType);
      w.i32(2);
      w.text("key");
      w.text("value");
      w.u8(KindString);
      w.u8(KindObject);
      first = false;
    } else {
      w.u8(ClassWithId);
      w.i32(id++);
      w.i32(kFirstPairId);
    }
    w.string(id++, key);
    // The value member is declared as an object, so a number needs its own type tag here, unlike
    // the version and hash size, whose type was declared up front.
    if (const auto* i = std::get_if<int32_t>(&value)) {
      w.u8(MemberPrimitiveTyped);
      w.u8(PrimInt32);
      w.i32(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      w.u8(MemberPrimitiveTyped);
      w.u8(PrimSingle);
      w.f32(*f);
    } else if (const auto& t = std::get<RecordText>(value)) {
      // An empty text lands here too, with length 0; only a text that is none becomes a null
      // record.
      w.string(id++, *t);
    } else {
      w.u8(ObjectNull);
    }
  }
  w.u8(MessageEnd);
  // A member of a local is not moved on return by itself; without the explicit move the buffer
  // would be copied.
  return std::move(w.bytes);
}

std::optional<RecordDictionary> readDictionaryRecord(const RecordShape& shape, std::span<const uint8_t> bytes,
                                                     std::string* why) {
  Reader r(bytes);
  // Passes the reader's reason on when the caller asked for one. Below, the comma form records a
  // reason first and then returns this refusal.
  auto refused = [&]() -> std::optional<RecordDictionary> {
    if (why) *why = r.why.empty() ? std::string("refused") : r.why;
    return std::nullopt;
  };
  // The chain stops at the first mismatch, so the checks must stand in the exact order of the
  // bytes.
  bool ok = r.expect8(SerializedStreamHeader, "first record") && r.expect32(kRootId, "root id") &&
            r.expect32(-1, "header id") && r.expect32(1, "major version") && r.expect32(0, "minor version") &&
            r.expect8(BinaryLibrary, "library record") && r.expect32(kLibraryId, "library id") &&
            r.expectText(shape.libraryName, "library name") && r.expect8(ClassWithMembersAndTypes, "class record") &&
            r.expect32(kRootId, "record id") && r.expectText(shape.className, "class name") &&
            r.expect32(1, "member count") && r.expectText(shape.memberName, "member name") &&
            r.expect8(KindSystemClass, "member kind") && r.expectText(kDictType, "member type") &&
            r.expect32(kLibraryId, "library reference") && r.expect8(MemberReference, "member value") &&
            r.expect32(kDictId, "dictionary reference") && r.expect8(SystemClassWithMembersAndTypes, "dictionary record") &&
            r.expect32(kDictId, "dictionary id") && r.expectText(kDictType, "dictionary type") &&
            r.expect32(4, "dictionary member count");
  // Testing ok first keeps a reader that has already failed from consuming more.
  for (const char* m : {"Version", "Comparer", "HashSize", "KeyValuePairs"}) ok = ok && r.expectText(m, "dictionary member");
  for (uint8_t k : {KindPrimitive, KindSystemClass, KindPrimitive, KindSystemClass}) ok = ok && r.expect8(k, "dictionary member kind");
  int32_t version = 0, hashSize = 0, count = 0;
  ok = ok && r.expect8(PrimInt32, "version kind") && r.expectText(kComparerType, "comparer type") &&
       r.expect8(PrimInt32, "hash size kind") && r.expectText(kPairArrayType, "pair array type") && r.i32(version) &&
       r.expect8(MemberReference, "comparer value") && r.expect32(kComparerId, "comparer reference") &&
       r.i32(hashSize) && r.expect8(MemberReference, "pairs value") && r.expect32(kArrayId, "pairs reference") &&
       r.expect8(SystemClassWithMembersAndTypes, "comparer record") && r.expect32(kComparerId, "comparer id") &&
       r.expectText(kComparerType, "comparer type") && r.expect32(0, "comparer member count") &&
       r.expect8(BinaryArray, "pair array record") && r.expect32(kArrayId, "pair array id") &&
       r.expect8(ArraySingle, "array kind") && r.expect32(1, "array rank") && r.i32(count);
  if (!ok) return refused();
  // Only the sign of these two is checked and neither is used further, so the hash size need not
  // match the one the writer would pick.
  if (version < 0 || hashSize < 0) return r.fail("negative version or hash size"), refused();
  // Each pair takes at least 9 bytes, so a count beyond that is a lie about the length.
  if (count < 0 || static_cast<std::size_t>(count) > r.left() / 9) return r.fail("pair count out of range"), refused();
  if (!r.expect8(KindSystemClass, "element kind") || !r.expectText(kPairType, "element type")) return refused();

  RecordDictionary dict;
  // Counts in step with the writer: an id is used up for each pair, key and text value, so a gap
  // or a swapped id is refused.
  int32_t id = kFirstPairId;
  for (int32_t i = 0; i < count; ++i) {
    if (i == 0) {
      ok = r.expect8(SystemClassWithMembersAndTypes, "pair record") && r.expect32(id++, "pair id") &&
           r.expectText(kPairType, "pair type") && r.expect32(2, "pair member count") &&
           r.expectText("key", "pair member") && r.expectText("value", "pair member") &&
           r.expect8(KindString, "key kind") && r.expect8(KindObject, "value kind");
    } else {
      ok = r.expect8(ClassWithId, "pair record") && r.expect32(id++, "pair id") &&
           r.expect32(kFirstPairId, "pair class reference");
    }
    std::string key;
    ok = ok && r.expect8(BinaryObjectString, "key record") && r.expect32(id++, "key id") && r.text(key);
    uint8_t kind = 0;
    ok = ok && r.u8(kind);
    if (!ok) return refused();
    RecordValue value;
    if (kind == MemberPrimitiveTyped) {
      uint8_t prim = 0;
      if (!r.u8(prim)) return refused();
      if (prim == PrimInt32) {
        int32_t v = 0;
        if (!r.i32(v)) return refused();
        value = v;
      } else if (prim == PrimSingle) {
        float v = 0;
        if (!r.f32(v)) return refused();
        value = v;
      } else {
        return r.fail("unexpected value kind"), refused();
      }
    } else if (kind == BinaryObjectString) {
      std::string s;
      if (!r.expect32(id++, "value id") || !r.text(s)) return refused();
      value = RecordText(std::move(s));
    } else if (kind == ObjectNull) {
      // A default RecordText is none, which stays distinct from an empty text.
      value = RecordText();
    } else {
      return r.fail("unexpected value record"), refused();
    }
    // emplace does not overwrite, so a second pair with the same key is noticed and refuses the
    // whole input. The order of the keys is not checked.
    if (!dict.emplace(std::move(key), std::move(value)).second) return r.fail("repeated key"), refused();
  }
  if (!r.expect8(MessageEnd, "end record")) return refused();
  // The end record must also be the end of the input; appended data is refused.
  if (r.left() != 0) return r.fail("bytes after the end record"), refused();
  return dict;
}

bool saveDictionaryRecord(const std::filesystem::path& file, const RecordShape& shape, const RecordDictionary& dict) {
  auto bytes = writeDictionaryRecord(shape, dict);
  auto temp = file;
  temp += ".part";
  {
    // The enclosing block closes the file before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a failed write shows in the check below, before the
    // old file is replaced.
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// Changes out only when the outcome is Loaded, so a caller's defaults survive a missing or refused
// file.
LoadOutcome loadDictionaryRecord(const std::filesystem::path& file, const RecordShape& shape, RecordDictionary& out,
                                 std::string* why) {
  std::error_code ec;
  // A directory or other non-regular path also counts as not found, and why is left as it was.
  if (!std::filesystem::is_regular_file(file, ec)) return LoadOutcome::NotFound;
  auto size = std::filesystem::file_size(file, ec);
  // The size is checked before the buffer is allocated. ec comes first because the size means
  // nothing after an error.
  if (ec || size > maxFileBytes) {
    if (why) *why = ec ? ec.message() : "file too large";
    return LoadOutcome::Refused;
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches a file that could not be opened, or that turned out shorter than its measured size.
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    if (why) *why = "unreadable";
    return LoadOutcome::Refused;
  }
  auto dict = readDictionaryRecord(shape, bytes, why);
  if (!dict) return LoadOutcome::Refused;
  out = std::move(*dict);
  return LoadOutcome::Loaded;
}

}  // namespace engine::platform
