#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "support/Harness.h"

using namespace engine;
namespace {

// Lists of a test's own, their chunks freed at its end.
struct FreeLists : detail::FreeLists {
  ~FreeLists() { releaseAll(); }
};

// Blocks handed out at once never overlap, are aligned to 16 and hold what was written to them, across a chunk
// boundary and for sizes that share a class or not.
TEST(BlockPool, BlocksHandedOutTogetherAreDistinctAlignedAndWhole) {
  FreeLists lists;
  struct Held {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Held> held;
  const std::size_t sizes[] = {1, 16, 17, 40, 48, 200, detail::FreeLists::kMaxBlock};
  for (int round = 0; round < 400; ++round)
    for (std::size_t size : sizes) {
      auto* p = static_cast<unsigned char*>(lists.take(size));
      const auto fill = static_cast<unsigned char>(held.size() * 7 + 1);
      std::memset(p, fill, size);
      held.push_back({p, size, fill});
    }
  for (const Held& h : held) {
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(h.at) % 16, 0u);
    ASSERT_TRUE(std::all_of(h.at, h.at + h.size, [&](unsigned char c) { return c == h.fill; }))
        << "a block of " << h.size << " bytes was overwritten by another";
  }
  auto byStart = held;
  std::sort(byStart.begin(), byStart.end(), [](const Held& a, const Held& b) { return a.at < b.at; });
  for (size_t i = 1; i < byStart.size(); ++i) ASSERT_LE(byStart[i - 1].at + byStart[i - 1].size, byStart[i].at);
  for (const Held& h : held) lists.give(h.at, h.size);
}

TEST(BlockPool, AFreedBlockComesBackForItsOwnSizeClassOnly) {
  FreeLists lists;
  void* a = lists.take(24);
  lists.give(a, 24);
  void* other = lists.take(64);
  EXPECT_NE(other, a) << "a block of 32 must not be handed out for 64";
  EXPECT_EQ(lists.take(32), a) << "24 and 32 share a class";
  lists.give(other, 64);
  lists.give(a, 32);
}

struct Payload : Component {
  std::vector<int> data = std::vector<int>(100, 5);
};

// Memory of destroyed objects is used again: the old handles still read null, the new objects are other
// objects (new ids), and their components start from their own initial values.
TEST(BlockPool, ObjectsMadeAfterADestroyAreNewObjectsAndOldHandlesStayNull) {
  harness::Harness h;
  std::vector<Ref<GameObject>> old;
  std::vector<Ref<Payload>> oldPayloads;
  std::vector<int64_t> oldIds;
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::create("old");
    auto* p = g->addComponent<Payload>();
    p->data.assign(3, 9);
    old.emplace_back(g);
    oldPayloads.emplace_back(p);
    oldIds.push_back(g->instanceId());
  }
  for (auto& r : old) destroy(r.get());
  h.frames(1);
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::create("new");
    auto* p = g->addComponent<Payload>();
    EXPECT_EQ(p->data, std::vector<int>(100, 5));
    EXPECT_EQ(std::count(oldIds.begin(), oldIds.end(), g->instanceId()), 0);
  }
  for (auto& r : old) EXPECT_EQ(r.get(), nullptr);
  for (auto& r : oldPayloads) EXPECT_EQ(r.get(), nullptr);
}

std::vector<Ref<GameObject>> heldWhenGone;
struct HoldsItsObjectWhenGone : Component {
  ~HoldsItsObjectWhenGone() override {
    for (int i = 0; i < 100; ++i) heldWhenGone.emplace_back(gameObject());
    for (int i = 0; i < 100; ++i) heldWhenGone.push_back(heldWhenGone[i]);
  }
};

// A handle's record lives as long as its last holder, whatever way the holders are copied, moved, assigned to
// themselves or dropped, and an object destroyed before any handle was asked for gives handles that read null.
TEST(BlockPool, HandlesOutliveTheirObjectInAnyOrderAndReadNull) {
  harness::Harness h;
  GameObject* g = GameObject::create("held");
  Ref<GameObject> a(g);
  Ref<GameObject> b = a;
  Ref<GameObject>& self = b;
  b = self;
  Ref<GameObject> c = std::move(b);
  EXPECT_EQ(c.get(), g);
  a = c;
  destroy(g);
  h.frames(1);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(c.get(), nullptr);
  a.reset();
  EXPECT_EQ(c.get(), nullptr);
  Ref<GameObject> d = c;
  c = Ref<GameObject>();
  EXPECT_FALSE(d);

  // Handles asked for once an object is really destroyed (here by a component's destructor) read null, and
  // dropping them, in any number, frees nothing.
  GameObject* late = GameObject::create("late");
  late->addComponent<HoldsItsObjectWhenGone>();
  destroy(late);
  h.frames(1);
  ASSERT_EQ(heldWhenGone.size(), 200u);
  for (auto& r : heldWhenGone) EXPECT_EQ(r.get(), nullptr);
  heldWhenGone.clear();
}

}  // namespace

namespace {
// Blocks freed in any number come back, all of them, before a new block is carved: a size's free blocks are
// kept whatever their count, and none is handed out twice.
TEST(BlockPool, EveryFreedBlockComesBackOnceBeforeNewOnes) {
  for (std::size_t size : {std::size_t{16}, std::size_t{48}, detail::FreeLists::kMaxBlock}) {
    SCOPED_TRACE(size);
    FreeLists lists;
    std::vector<void*> first;
    for (int i = 0; i < 1500; ++i) first.push_back(lists.take(size));
    void* otherSize = lists.take(size == 16 ? 32 : 16);
    for (void* p : first) lists.give(p, size);
    std::vector<void*> again;
    for (size_t i = 0; i < first.size(); ++i) again.push_back(lists.take(size));
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, first);
    EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
    void* fresh = lists.take(size);
    EXPECT_FALSE(std::binary_search(first.begin(), first.end(), fresh));
    EXPECT_NE(fresh, otherSize);
  }
}
}  // namespace
