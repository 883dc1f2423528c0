/*
 * Checks ownership among components: an owner frees its components in reverse order of creation,
 * and one deleted earlier drops out of the owner's list.
 */
#include "rtl/TComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Recorder : TComponent {
    Recorder(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), name(std::move(name)), log(log) {}
    // Runs before the base class destructor, so a component logs its own name before those it
    // owns: "second", then "inner".
    ~Recorder() override { log.push_back(name); }
    std::string name;
    std::vector<std::string>& log;
};
} // namespace

TEST(TComponent, OwnerFreesWhatItOwnsNewestFirst) {
    std::vector<std::string> log;
    {
        TComponent owner(nullptr);
        new Recorder(&owner, "first", log);
        auto* second = new Recorder(&owner, "second", log);
        new Recorder(second, "inner", log);
        new Recorder(&owner, "third", log);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "inner", "first"}));
}

TEST(TComponent, FreedEarlyLeavesItsOwner) {
    // Declared before the owner, whose destructor still writes "late" into it.
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* early = new Recorder(&owner, "early", log);
    new Recorder(&owner, "late", log);
    delete early;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(static_cast<Recorder*>(owner.Components(0))->name, "late");
}
