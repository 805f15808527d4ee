/*
 * Checks that a reference goes null when its owner dies and stays null when the owner's table slot
 * or memory is used again. A reference is tied to a slot index plus a generation, so neither an
 * equal index nor an equal address can bring an old one back to life.
 */
#include "engine/core/Handle.h"

#include <gtest/gtest.h>
#include <memory>
#include <new>

using namespace engine;

namespace {
struct Thing : HandleOwner {};

struct Listener {
  virtual ~Listener() = default;
};
struct OwnedListener : HandleOwner, Listener {};
struct LooseListener : Listener {};
} // namespace

TEST(Handles, AReusedSlotGetsANewGenerationSoOldRefsStayNull) {
  auto first = std::make_unique<Thing>();
  const HandleTable::Id firstId = first->Handle();
  Ref<Thing> old(first.get());
  first.reset();
  EXPECT_FALSE(old);

  auto second = std::make_unique<Thing>(); // takes the slot just freed
  // The checks below prove something only if the slot really was reused, so this one stops the
  // test.
  ASSERT_EQ(second->Handle().index, firstId.index);
  EXPECT_NE(second->Handle().generation, firstId.generation);
  EXPECT_FALSE(old) << "a ref to the old owner must not see the new one";
  EXPECT_EQ(HandleTable::Resolve(firstId), nullptr);
  Ref<Thing> fresh(second.get());
  EXPECT_EQ(fresh.Get(), second.get());

  // Releasing the stale id again must leave the new owner's slot alone.
  HandleTable::Release(firstId);
  EXPECT_EQ(fresh.Get(), second.get());
  // Had the stale release freed the slot, this owner would be given it while second still holds
  // it.
  auto third = std::make_unique<Thing>();
  EXPECT_NE(third->Handle().index, firstId.index) << "a slot in use was handed out twice";
}

TEST(Handles, AnOwnerBuiltAtTheSameAddressIsNotTheOldOne) {
  // Building in fixed storage forces both objects to one address, which two heap allocations could
  // not promise.
  alignas(Thing) unsigned char storage[sizeof(Thing)];
  Thing* a = new (storage) Thing;
  Ref<Thing> ref(a);
  a->~Thing();
  Thing* b = new (storage) Thing;
  ASSERT_EQ(static_cast<void*>(a), static_cast<void*>(b));
  EXPECT_FALSE(ref) << "the ref compared addresses only";
  EXPECT_EQ(Ref<Thing>(b).Get(), b);
  b->~Thing();
}

TEST(Handles, RefsToInterfacesFollowTheObjectBehindThem) {
  auto owned = std::make_unique<OwnedListener>();
  Ref<Listener> ref(static_cast<Listener*>(owned.get()));
  EXPECT_EQ(ref.Get(), owned.get());
  owned.reset();
  EXPECT_FALSE(ref);

  LooseListener loose;
  EXPECT_FALSE(Ref<Listener>(&loose)) << "nothing would tell such a ref that its target went";
  EXPECT_FALSE(Ref<Thing>(nullptr));
}
